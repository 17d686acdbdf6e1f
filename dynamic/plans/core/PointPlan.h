#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/CareKind.h"
#include "plans/core/PlanRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace tarvel {

// The changes a point plan window makes to its newest month (spot inspection, condition
// monitoring, lubrication): deleting the month, machines or single rows, and moving a row's
// planned day. Executed rows ("已实施", "已实施但有问题") are never deleted, so no delete has to
// move a definition's last date back. Each runs in one transaction and refuses a month that is
// not the newest (kOlderMonthRefusal).

enum class DeleteOutcome {
    Deleted,
    Refused, // executed rows are in the way; nothing deleted
    Failed,  // `error`; nothing deleted
};

struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::Failed;
    qorva::DbError error;
    bool machineLeft = false; // a row delete took the machine's last row of the month
};

// Whether the month has an executed row.
bool hasExecutedRows(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err = nullptr);

// The month's header with all its rows, while its header is the one listed (`dates`, the
// PlanListEntry's): a month another program deleted, or deleted and made again under its number,
// is DbError::rowGone() and nothing is deleted.
DeleteResult deletePlan(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates);

// The rows of the machines `machines` (as the window listed them: key and number), in order; a
// machine with an executed row keeps all its rows and is listed as refused. The machines that
// passed stay deleted when others were refused. A machine another program deleted or renumbered
// since it was listed is DbError::rowGone() and nothing is deleted.
struct MachinesDeleted {
    qorva::DbError error; // then nothing is deleted
    QList<qint32> deleted;
    QList<qint32> refused;
};
MachinesDeleted deletePlanMachines(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                                   const MachineRows &machines);

// One row, by its key, while it is the row the window read (its machine and point number): a row
// another program deleted, renumbered or replaced under its key is DbError::rowGone() and nothing
// is deleted.
DeleteResult deletePlanRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                           const PlanRowRead &row);

// The planned date of one row, by its key (executed rows too); nothing else is written, and the
// date only when it differs from `read` (the row as the dialog read it, MonthRow::read, with the
// machine and point number the window read). A date the user left as the dialog showed it (`date`
// empty) stays as stored. A date changed in the table since then is not overwritten: nothing is
// written and `conflicts` names it (by `caption`). A row another program deleted, or one that is
// no longer the row read (another machine or point under its key), is DbError::rowGone(), also
// when nothing was to write.
qorva::DbError setPlannedDate(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                              qint32 mainId, const qorva::RowSnapshot &read, const std::optional<QDate> &date,
                              const QString &caption,
                              QList<qorva::FieldConflict> *conflicts);

// A forecast with its rows; any forecast, not only the newest, while its header is the one listed
// (`dates`); otherwise DbError::rowGone() and nothing is deleted.
qorva::DbError deleteForecast(const QSqlDatabase &db, const ForecastKind &kind, qint32 jhbh, const QStringList &dates);

} // namespace tarvel
