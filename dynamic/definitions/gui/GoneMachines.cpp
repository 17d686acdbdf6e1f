/*
 * Reports machines found gone and takes them out of a MachineList. tellMachinesGone() shows the
 * message and then has the list read those entries again. dropMachineEntries() removes entries by
 * key and keeps the ticks of the rest.
 */
#include "definitions/gui/GoneMachines.h"

#include "openers/MachineList.h"

#include "core/DbError.h"
#include "gui/MessageBox.h"

#include <QSet>

namespace tarvel {

using namespace qorva;

bool tellMachinesGone(QWidget *parent, MachineList *list, const QList<qint64> &gone)
{
    // Returns false when nothing is gone or there is no list. The message is still shown when
    // there is no list.
    if (gone.isEmpty())
        return false;
    msg::warning(parent, kRowGoneText, msg::kTitleOperation);
    if (!list)
        return false;
    QList<qint32> keys;
    // Keys are narrowed to the list's 32-bit keys.
    for (const qint64 k : gone)
        keys << qint32(k);
    return rereadMachineEntries(list, keys);
}

void dropMachineEntries(MachineList *list, const QList<qint64> &keys)
{
    if (!list || keys.isEmpty())
        return;
    // The ticks are saved by key, so they survive the row shifts caused by the removal. For
    // example, with 5 and 7 ticked and 7 dropped, only 7 is ticked and removed, and then 5 is
    // ticked again.
    const QSet<qint64> dropped(keys.cbegin(), keys.cend());
    MachineListModel *entries = list->entries();
    QSet<qint32> ticked;
    for (qint32 key : entries->tickedKeys())
        ticked.insert(key);
    // The model removes its ticked entries: tick the dropped ones alone, remove them, tick the
    // others again.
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
