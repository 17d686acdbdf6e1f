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

// Inside a writing transaction, the machines of `ids` a write for several machines reaches, in
// order. A machine no longer in the ledger (another program deleted it since the list was read)
// is given nothing: with `gone` it is left out and added there; without, the write is refused with
// DbError::rowGone().
QList<qint64> machinesToWrite(const QSqlDatabase &db, const QList<qint64> &ids, QList<qint64> *gone,
                              qorva::DbError *err);

} // namespace tarvel
