#pragma once
#include "core/DbError.h"
#include "repairs/core/PlanNumbers.h"

#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// A new repair plan as the new-plan dialogs make it: the plan row with its number, period,
// planned date, sheet number, machine and source; every other column keeps its default (not
// repaired, not carried over). A plan made from an accident or fault record carries the record's
// number as its origin, and the record gets the new plan's number in `jhnm`.
struct RepairPlanInput {
    RepairPlanKind kind = RepairPlanKind::Annual;
    QString period; // jhnd: "yyyy" (annual) or "yyyy.mm" (monthly)
    QString date;   // jhrq: "yyyy.mm.dd"
    QString sheet;  // jhdbh as typed
    qint32 sbnm = 0;
    QString jhny;     // the plan's source text
    qint64 origin = 0; // an accident or fault number, or 0: no origin (Null)
    QString originDay; // the record's day of occurrence (fsrq) as the record window read it
    QString equipmentNo; // the number of machine `sbnm` as the window showed it
};

inline const QString kSheetEmpty = QStringLiteral("\"计划单编号\"不能为空！");
inline const QString kSheetTaken = QStringLiteral("\"计划单编号\"不能重复！");
// The record got a plan from another window or program since the record window read it.
inline const QString kRecordPlannedMeanwhile = QStringLiteral("该记录已被其他用户或程序添加了维修计划，未保存。");

struct RepairPlanResult {
    enum class Status { Created, SheetEmpty, SheetTaken, RecordPlanned, Failed };
    Status status = Status::Failed;
    qint64 jhdnm = 0; // the new plan's number
    qorva::DbError error;
    QString message() const; // the text to show for every status but Created
};

// Checks the sheet number (not blank; not yet in the plan table, letter case aside), then in one
// transaction draws the plan number, writes the plan and, for a plan from a record, the record's
// `jhnm`: all of it or nothing. A plan is made only while its machine is the one shown (its key
// and its number `equipmentNo`; a key may have been given to another machine), and a plan from a
// record only while the record is the one read, on that machine and day (record numbers are given
// again; else DbError::rowGone()), and has no plan yet (else RecordPlanned), as the transaction
// finds it.
RepairPlanResult createRepairPlan(const QSqlDatabase &db, const RepairPlanInput &in);

} // namespace tarvel
