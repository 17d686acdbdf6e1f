#pragma once
#include "shared/MachineRows.h"

#include <QList>

class QWidget;

namespace tarvel {

class MachineList;

// After a save found ticked machines that another program deleted meanwhile (and wrote for the
// others): says so once, with the one text of a gone row, and takes them out of `list`, the
// other entries keeping their ticks, so that a later save does not meet them again. Nothing is
// shown when `gone` is empty. Never call it while a write transaction is open.
void tellMachinesGone(QWidget *parent, MachineList *list, const QList<qint64> &gone);

} // namespace tarvel
