#pragma once
#include "shared/AddEquipment.h"
#include "shared/DefinitionAdd.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace tarvel {

// Adding machines to the plan or month a plan window shows. The new rows copy the machine's
// current definitions inside the database (INSERT ... SELECT), carry the planned date and the
// status "未实施"; intactness and running-hours months copy the machine's codes or hours.

// The planned date of new spot-inspection, condition-monitoring and lubrication rows: the year
// and month of the plan header's date with today's day number (a day past the month's end carries
// into the next month).
QDate pointPlanDate(const QSqlDatabase &db, AddTag tag, qint32 plan, const QDate &today, qorva::DbError *err = nullptr);

// The date of a level-1 or level-2 maintenance plan (the last day of its month); invalid when the
// plan has none.
QDate maintenancePlanDate(const QSqlDatabase &db, AddTag tag, qint32 plan, qorva::DbError *err = nullptr);

// "是"/"否" of the intactness and standstill columns for the caption of the month window's tab.
struct IntactnessState {
    QString wh;
    QString zt;
};
IntactnessState intactnessStateOfTab(const QString &caption);

// The header table of the plan or month a plan tag adds to ("djjh_ml", "whqk_ml", ...).
QString planHeaderTable(AddTag tag);

struct PlanAddInput {
    AddTag tag = AddTag::Djjh;
    qint32 plan = -1;
    QStringList dates;   // the plan's header dates as the opener listed them (PlanNumberHolder::il_dates)
    QDate plannedDate;   // maintenance and point plans
    QString tabCaption;  // intactness months: caption of the opener's current tab
};

struct PlanAddResult {
    qorva::DbError error;
    QList<qint32> added;        // machines that got rows, in order
    QList<qint32> noDepartment; // machines left out for want of a department row
    bool committed = false;     // the rows of `added` are in the plan
};

// Adds the machines of `machines` (as the picker listed them: key and number) in order, in one
// transaction. A machine without a department row gets no row: in maintenance plans and in months
// the others are added, in point plans (whose rows name the department) nothing is written.
// Either way those machines are listed in the result. The plan is the one the opener listed
// (`input.plan` with `input.dates`): one another program deleted, or deleted and made again under
// its number, is DbError::rowGone(), an older one kOlderMonthRefusal; a machine another program
// deleted or renumbered since the picker listed it is DbError::rowGone(); nothing is written then.
// `hooks` run inside the transaction (DefinitionAdd.h): no box, no call into a window that may show
// one.
PlanAddResult addToPlan(const QSqlDatabase &db, const PlanAddInput &input, const MachineRows &machines,
                        const AddHooks &hooks = {});

} // namespace tarvel
