#pragma once
// Reading and ticking a machine list of tarvel in a test, by equipment number.
#include "openers/MachineList.h"

#include <QStringList>

namespace qorva::test {

// The equipment numbers the list shows (only the ticked ones with `tickedOnly`), in its order.
inline QStringList numbersOf(const tarvel::MachineList *list, bool tickedOnly = false)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (!tickedOnly || list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text().section(QLatin1Char(' '), 0, 0);
    }
    return out;
}

// Ticks exactly the machines numbered `numbers`.
inline void tick(tarvel::MachineList *list, const QStringList &numbers)
{
    for (int i = 0; i < list->count(); ++i) {
        const bool on = numbers.contains(list->item(i)->text().section(QLatin1Char(' '), 0, 0));
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace qorva::test
