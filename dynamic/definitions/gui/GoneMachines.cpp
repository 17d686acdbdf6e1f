#include "definitions/gui/GoneMachines.h"

#include "openers/MachineList.h"

#include "core/DbError.h"
#include "gui/MessageBox.h"

#include <QSet>

namespace tarvel {

using namespace qorva;

void tellMachinesGone(QWidget *parent, MachineList *list, const QList<qint64> &gone)
{
    if (gone.isEmpty())
        return;
    msg::warning(parent, kRowGoneText, msg::kTitleOperation);
    if (!list)
        return;
    const QSet<qint64> dropped(gone.cbegin(), gone.cend());
    MachineListModel *entries = list->entries();
    QSet<qint32> ticked;
    for (qint32 key : entries->tickedKeys())
        ticked.insert(key);
    // The model removes its ticked entries: tick the gone ones alone, remove them, tick the others again.
    entries->setAllTicked(false);
    for (int row = 0; row < entries->count(); ++row) {
        if (dropped.contains(entries->key(row)))
            entries->setTicked(row, true);
    }
    entries->removeTicked();
    for (int row = 0; row < entries->count(); ++row) {
        if (ticked.contains(entries->key(row)))
            entries->setTicked(row, true);
    }
}

} // namespace tarvel
