#pragma once
#include "core/DbError.h"
#include "plans/core/Execution.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tarvel {

class MaintenanceItemsModel;

// Recording the second-level maintenance of a plan's machines (byjh2_mx, one row per machine) by
// the rules of ResultRules.h, keyed by machine: the row's status and actual date (sjbysj), and the
// machine's last level-2 date in the schedule (by2_sbpymx.rq), which returns to the row's previous
// date (scbysj) when the row goes back to "未实施" and stays when the row has none. Each call is one
// transaction and refuses a plan that is not the newest (kOlderMonthRefusal).

// One machine, from the status its row has now to `to`, on `actual`. The item list `items` (may
// be null) is saved first, in the same transaction.
qorva::DbError recordMaintenanceRow(const QSqlDatabase &db, qint32 plan, qint32 sbnm, const QString &to,
                                    const QDate &actual, const MaintenanceItemsModel *items = nullptr);

// The item list alone, in its own transaction (the dialog's "添  加", "删  除" and "提  取").
qorva::DbError saveMaintenanceItems(const QSqlDatabase &db, const MaintenanceItemsModel &items);

// The machines `keys` whose rows have status `from`, to `to` on `actual`; `moved` lists those
// that took the new status.
MachinesRecorded recordMaintenanceMachines(const QSqlDatabase &db, qint32 plan, const QList<qint32> &keys,
                                           const QString &from, const QString &to, const QDate &actual);

} // namespace tarvel
