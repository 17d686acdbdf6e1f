#pragma once
#include "shared/MachineRows.h"

#include <QList>

class QWidget;

namespace tarvel {

class MachineList;

// After a save found machines that another program deleted or renumbered since `list` listed
// them (and wrote for the others): says so once, with the one text of a gone row, and reads their
// entries again (rereadMachineEntries): a deleted machine leaves the list, a renumbered one shows
// its number now, unticked; the other entries keep their ticks, so that a later save does not
// meet them again. Nothing is shown when `gone` is empty. Never call it while a write transaction
// is open. True when the list's current entry left or changed.
bool tellMachinesGone(QWidget *parent, MachineList *list, const QList<qint64> &gone);
// Takes the entries of `keys` out of `list`, the other entries keeping their ticks (a machine whose
// row the list stands for is gone, the machine itself maybe not).
void dropMachineEntries(MachineList *list, const QList<qint64> &keys);

} // namespace tarvel
