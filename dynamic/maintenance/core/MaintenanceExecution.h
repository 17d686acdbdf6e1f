#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/Execution.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tarvel {

class MaintenanceItemsModel;

// Recording the second-level maintenance of a plan's machines (byjh2_mx, one row per machine) by
// the rules of ResultRules.h, keyed by machine: the row's status and actual date (sjbysj), and the
// machine's last level-2 date in the schedule (by2_sbpymx.rq), which returns to the row's previous
// date (scbysj) when the row goes back to "未实施" and stays when the row has none. Each call is one
// transaction on the plan as the window listed it (its header's `dates`) and on the machines as
// listed (key and number): a plan another program deleted, or deleted and made again under its
// number, or a machine it deleted or renumbered, is DbError::rowGone() and nothing is written. A
// plan that is not the newest is refused (kOlderMonthRefusal).

// What the record dialog of one machine gives: the status chosen and the actual date, and the
// row as the dialog read it (`read`: the status it showed and the actual date, MaintenanceRow::read).
// A status or date the result writes that was also changed in the table since the read is not
// overwritten silently; after the user's answer (read settled) a status taken from the table is
// kept, and an actual date taken is kept with the schedule's date following it; so is the stored
// actual date of a row that stays executed when the user left the day as shown (`dayEdited`
// false, settleResult). A status left as shown with the day (`statusEdited` and `dayEdited`
// false) is the one the table holds: another program's status is kept, not asked about.
struct MaintenanceResult {
    QString to;
    QDate actual;
    qorva::RowSnapshot *read = nullptr;
    QString statusCaption = QStringLiteral("保养情况");
    QString dateCaption = QStringLiteral("实际保养日期");
    bool dayEdited = true;
    bool statusEdited = true; // the user chose another status than the one shown
};

// One machine, from the status its row has now to `result.to`. The item list `items` (may be
// null) is saved first, in the same transaction. Fields changed both by the user and in the table
// since the dialog read them: nothing is written and `conflicts` names them with the snapshots
// they settle (without `conflicts`, an error). A row another program deleted is
// DbError::rowGone(), nothing written. An item another program deleted or renumbered is not
// written; the rest is, and the outcome is DbError::rowGone() too (the dialog says so and reads
// the items again).
qorva::DbError recordMaintenanceRow(const QSqlDatabase &db, qint32 plan, const QStringList &dates, const MachineRow &machine,
                                    const MaintenanceResult &result, MaintenanceItemsModel *items = nullptr,
                                    QList<qorva::RowConflicts> *conflicts = nullptr);

// The item list alone, in its own transaction (the dialog's "添  加", "删  除" and "提  取"),
// with the same conflicts, for the plan and machine the list was loaded for; a machine whose row
// another program deleted is DbError::rowGone(), nothing written; an item another program deleted
// or renumbered is DbError::rowGone() after the other items are written.
qorva::DbError saveMaintenanceItems(const QSqlDatabase &db, MaintenanceItemsModel &items,
                                    QList<qorva::RowConflicts> *conflicts = nullptr);

// The machines `machines` whose rows have status `from`, to `to` on `actual`; `moved` lists those
// that took the new status. A machine whose row another program deleted is DbError::rowGone()
// and nothing is written.
MachinesRecorded recordMaintenanceMachines(const QSqlDatabase &db, qint32 plan, const QStringList &dates,
                                           const MachineRows &machines, const QString &from, const QString &to,
                                           const QDate &actual);

} // namespace tarvel
