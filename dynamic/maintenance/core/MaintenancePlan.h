#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/CareKind.h"
#include "plans/core/MonthList.h"
#include "plans/core/PlanRows.h"
#include "plans/core/PointPlan.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>


namespace tarvel {

// The monthly maintenance plans of both levels (byjh1_* / byjh2_*, configured by the kind
// careKind(Care::Byjh1) or careKind(Care::Byjh2)): one row per machine, addressed by plan and
// machine. Every change runs in one transaction on the plan as the window listed it (`dates`,
// PlanListEntry::dates: a plan another program deleted, or deleted and made again under its
// number, is DbError::rowGone() and nothing is written) and refuses a plan that is not the newest
// of its level (kOlderMonthRefusal). A change for a machine names it as the window listed it (key
// and number): a machine another program deleted or renumbered meanwhile is DbError::rowGone().

// How a change of a plan moves the machine's last maintenance date in the schedule. Level 1 has
// no execution, so its schedule follows the plan; level 2 moves its date only when the execution
// is recorded, never here.
//
//   change                                  level 1                     level 2
//   plan generated                          := the row's planned date   kept
//   machines added by hand                  kept (row keeps it as its previous date)
//   row edited                              := the new planned date     kept
//   several rows: planned date changed      := the new planned date     kept
//   several rows: category only             kept                        kept
//   machine deleted from the plan           := the row's previous date  kept
//   plan deleted                            := each row's previous date kept
//
// A previous date that is empty is never written back: the schedule keeps its date.
enum class PlanChange { Generated, MachinesAdded, RowEdited, DatesEdited, CategoriesEdited, MachineDeleted, PlanDeleted };
enum class LastDateMove { Keep, ToPlanned, ToPrevious };
LastDateMove lastDateMove(const CareKind &kind, PlanChange change);

// Where the plan window's grid reads its rows: the whole plan in equipment-number order, each
// row with its machine key as point number and its status.
RowSource maintenanceRowSource(const CareKind &kind);

// One row as the row editor opens it: the machine (its department as the row records it), the
// category, the planned date and the plan's month end; `found` false when the row is gone.
struct MaintenanceRow {
    bool found = false;
    QString no;
    QString name;
    QString model;
    QString pattern;
    QString department;
    QString category;
    QString status;
    QDate planned;
    QDate actual; // level 2 only
    QDate monthEnd;
    qorva::RowSnapshot read; // the category, planned date, status and actual date as read
};
MaintenanceRow readMaintenanceRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qint32 sbnm,
                                  qorva::DbError *err = nullptr);

// The row editor: planned date and category of one machine's row, each written when it differs
// from `read` (MaintenanceRow::read), the schedule's last date with the planned date. A planned
// date the user left as the editor showed it (`planned` empty) stays as stored, also one the
// editor could not show (none, or outside the month). A field changed in the table since the read
// is not overwritten: nothing is written and `conflicts` names it (the date by `dateCaption`). A
// row another program deleted is DbError::rowGone(), also when nothing was to write.
qorva::DbError editPlanRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                           const MachineRow &machine, const qorva::RowSnapshot &read, const std::optional<QDate> &planned,
                           const QString &category,
                           const QString &dateCaption, QList<qorva::FieldConflict> *conflicts);

// The batch editor: the category, the planned date or both of the machines `machines`, in order.
// A machine whose row another program deleted is DbError::rowGone() and nothing is written.
struct PlanMachinesEdit {
    bool setCategory = false;
    QString category;
    bool setDate = false;
    QDate planned;
};
qorva::DbError editPlanMachines(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                                const MachineRows &machines, const PlanMachinesEdit &edit);

// The plan with its rows. Level 2 refuses while a row is executed (Refused).
DeleteResult deleteMaintenancePlan(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates);
// One machine's row and the items recorded for it. An executed row is refused.
DeleteResult deleteMaintenanceMachine(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                                      const MachineRow &machine);

} // namespace tarvel
