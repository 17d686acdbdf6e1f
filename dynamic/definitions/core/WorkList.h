#pragma once
#include "definitions/core/Kind.h"

#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>

namespace tarvel {

// The work list of a several-machine definition window (by1_temp for both maintenance levels):
// emptied and seeded with the group "00" at every opening. It holds the kind's stored columns.
qorva::DbError seedWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const QString &todayIso);

// multidefine: replaces the machine rows of every machine in `ids`, in that order, by the work
// list, in one transaction (a savepoint when a transaction is already open). Category rows and
// schedules are not touched. A machine another program deleted meanwhile is given no items:
// without `gone` it is DbError::rowGone() and nothing is written; with `gone` it is skipped and
// listed there, and the other machines take the list.
qorva::DbError applyWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const QList<qint64> &ids,
                             QList<qint64> *gone = nullptr);

// Inside a writing transaction: DbError::rowGone() when a machine of `ids` is no longer in the
// ledger (another program deleted it since the list was read), so no item is written for it.
qorva::DbError machinesStillThere(const QSqlDatabase &db, const QList<qint64> &ids);
// The machines of `ids` that are still in the ledger, in order; those no longer there are added
// to `gone`.
QList<qint64> machinesLeft(const QSqlDatabase &db, const QList<qint64> &ids, QList<qint64> *gone, qorva::DbError *err);

} // namespace tarvel
