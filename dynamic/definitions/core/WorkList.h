#pragma once
#include "definitions/core/Kind.h"

#include "core/DbError.h"
#include "shared/MachineRows.h"

#include <QList>
#include <QSqlDatabase>

namespace tarvel {

// The work list of a several-machine definition window (by1_temp for both maintenance levels):
// emptied and seeded with the group "00" at every opening. It holds the kind's stored columns.
qorva::DbError seedWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const QString &todayIso);

// multidefine: replaces the machine rows of every machine of `machines` (as the definition
// window listed them: key and number), in that order, by the work list, in one transaction (a
// savepoint when a transaction is already open). Category rows and schedules are not touched. A
// machine another program deleted or renumbered meanwhile is given no items: without `gone` it is
// DbError::rowGone() and nothing is written; with `gone` it is skipped and listed there, and the
// other machines take the list (machinesToWrite, shared/MachineRows.h).
qorva::DbError applyWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const MachineRows &machines,
                             QList<qint64> *gone = nullptr);

} // namespace tarvel
