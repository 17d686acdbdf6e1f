#pragma once
#include "shared/AddEquipment.h"
#include "shared/MachineRows.h"

#include <QDate>
#include <QList>
#include <functional>

namespace tarvel {

// The starting rows a definition window's new machine gets from the add-equipment picker:
// placeholders the user completes in the window (a schedule with cycle 0, the item group "00",
// the checkpoint or lubrication point "00", the criteria row, hours 0). Dates are `today`.
qorva::DbError insertDefinitionStart(const QSqlDatabase &db, AddTag tag, const QString &level, qint32 key,
                                     const QDate &today);

// Adds the starting rows of every machine of `machines` (as the picker listed them: key and
// number), in order, in one transaction. `added` runs after the rows of each machine are written,
// `beforeCommit` once after the last one, both inside the transaction: they must neither show a
// box nor call into a window that may (other programs' writes wait while the transaction is
// open). On an error everything is rolled back and the error returned; a machine another program
// deleted or renumbered meanwhile is DbError::rowGone() (MachineRows.h, machineAsListed).
struct AddHooks {
    std::function<void(qint32 key)> added;
    std::function<void()> beforeCommit;
};
qorva::DbError addDefinitionStarts(const QSqlDatabase &db, AddTag tag, const QString &level, const MachineRows &machines,
                                   const QDate &today, const AddHooks &hooks = {});

} // namespace tarvel
