#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "picker/SqlCondition.h"
#include "picker/TermCondition.h"
#include "repairs/core/PlanNumbers.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvel {

// The repair plans of one table as the plan windows and the order window list them: each plan
// joined with its machine and the machine's department (a plan whose machine has no department
// row is not listed), the newest period first and within a period the highest number first.
struct PlanRow {
    qint64 jhdnm = 0;
    qint32 sbnm = 0;
    QString equipmentNo;
    QString equipmentName;
    QString model;
    QString depart;
    QString jhnd;
    QString jhny;
    QString jhrq;
    QString wxnb;
    QVariant jhfy; // Null stays Null
    QVariant jhtjds;
    QVariant jhwxgs;
    QString ssbm;
    bool ifwx = false;
    bool ifhg = false;
    QString jhdbh;
    QVariant nynm;
};

} // namespace tarvel

Q_DECLARE_TYPEINFO(tarvel::PlanRow, Q_RELOCATABLE_TYPE);

namespace tarvel {

// The list's column headers: 设备编号, 设备名称, 型号, 使用部门, the period (`periodLabel`),
// 计划来源, 计划维修日期, 维修类别, the three amounts, 实施部门, 维修与否, 计划单编号.
QStringList planColumnCaptions(const QString &periodLabel);
inline constexpr int kPlanDepartColumn = 3;
inline constexpr int kPlanFirstAmountColumn = 8;
inline constexpr int kPlanExecutingColumn = 11;
inline constexpr int kPlanAmountCount = 3;
inline constexpr int kPlanRepairedColumn = 12;

// The fields of the plan windows' free condition, in the list's order; the repair flag is the
// yes/no field "是否维修", the two departments come from the department list.
QList<qorva::picker::TermField> planFields(const QString &periodLabel);

// The plans of `kind` narrowed by `condition` (over the plan, its machine and department).
QList<PlanRow> readPlans(const QSqlDatabase &db, RepairPlanKind kind, const qorva::SqlCondition &condition = {},
                         qorva::DbError *err = nullptr);
qorva::SqlStatement planListStatement(RepairPlanKind kind, const qorva::SqlCondition &condition = {});
// The same list read by key, as the plan windows show it: the plan numbers in list order, then
// the rows of some numbers (in any order).
QList<qint64> readPlanKeys(const QSqlDatabase &db, RepairPlanKind kind, const qorva::SqlCondition &condition = {},
                           qorva::DbError *err = nullptr);
qorva::SqlStatement planKeysStatement(RepairPlanKind kind, const qorva::SqlCondition &condition = {});
QList<PlanRow> readPlansByKey(const QSqlDatabase &db, RepairPlanKind kind, const QList<qint64> &keys,
                              qorva::DbError *err = nullptr);
// The first plan of that list whose period is not later than `period`; 0 for none.
qint64 firstPlanUpTo(const QSqlDatabase &db, RepairPlanKind kind, const qorva::SqlCondition &condition,
                     const QString &period, qorva::DbError *err = nullptr);
// The distinct non-empty values of a field's column among the listed plans, as texts.
QStringList distinctPlanValues(const QSqlDatabase &db, RepairPlanKind kind, const QString &column,
                               qorva::DbError *err = nullptr);
// The distinct non-empty plan sources of the table, sorted.
QStringList readPlanSources(const QSqlDatabase &db, RepairPlanKind kind, qorva::DbError *err = nullptr);

// A plan as a window read it. Plan numbers are drawn as the largest plus one, so the number of the
// newest plan deleted goes to the next plan made: the number names the plan read only while its
// machine, its sheet number and its origin are still those read (each as stored: a Null only
// while it is still Null).
qorva::RowKey planRowKey(RepairPlanKind kind, qint64 jhdnm, const QVariant &sbnm, const QString &jhdbh,
                         const QVariant &nynm);
qorva::RowKey planRowKey(RepairPlanKind kind, const PlanRow &row);

// What the detail tab holds when a plan is saved; the amounts as typed.
struct PlanInput {
    QString equipmentNo; // the equipment box
    qint32 sbnm = 0;     // the machine chosen
    QString jhnd;
    QString jhrq;
    QString jhdbh;
    QString jhfy;
    QString jhtjds;
    QString jhwxgs;
    QString wxnb;
    QString ssbm;
    QString jhny;
};

enum class PlanEntry { Equipment, Category, Department, Sheet };

struct PlanSaveResult {
    enum class Status { Saved, Refused, Conflict, Failed };
    Status status = Status::Failed;
    QString message; // a refusal's message
    PlanEntry focus = PlanEntry::Equipment;
    qint64 jhdnm = 0;         // the plan saved
    bool newCategory = false; // the repair category was appended to its list
    bool machineGone = false; // the machine chosen was deleted meanwhile (error is DbError::rowGone())
    QList<qorva::FieldConflict> conflicts; // Conflict: changed meanwhile by another program; nothing was written
    qorva::DbError error;
};

// The plan being edited as the window showed it when editing began: the row as read and the
// detail tab as shown then. Only what the user changed since is saved.
struct PlanEdit {
    qint64 jhdnm = 0;
    qorva::RowSnapshot read;
    PlanInput shown;
};

// What the window read of a plan: the list's row (its machine, sheet number and origin too, which
// name it with its number).
qorva::RowSnapshot planSnapshot(const PlanRow &row);

// Checks the detail tab (machine, category, department and sheet number must not be blank; the
// sheet number must not stand in the table yet, letter case aside; an amount typed must be in
// range, an edited plan's amount left as shown is not checked again), then in one transaction
// appends a new repair category and writes the plan: a new plan (`editing` without a number) with
// the next plan number and an origin number of its own, or the fields of the edited plan that
// the user changed, its sheet number tested only when it differs from the one shown. A field
// another program changed meanwhile too makes the save a Conflict that writes nothing, until the
// user has settled it in `editing.read`. An edited plan no longer the one read, and a machine
// chosen that is no longer there (`machineGone`), are DbError::rowGone(): nothing is written.
PlanSaveResult savePlan(const QSqlDatabase &db, RepairPlanKind kind, const PlanInput &in, const PlanEdit &editing = {});

// Deletes the plan of `row` with its chain (PlanChains), in one transaction, only while the plan
// is the one read: else DbError::rowGone() and nothing is deleted.
qorva::DbError deletePlan(const QSqlDatabase &db, RepairPlanKind kind, const PlanRow &row);

// The delete question of the plan windows.
inline const QString kPlanDeleteQuestion =
    QStringLiteral("警告：该维修计划一旦删除，与之相关的维修计划及维修单将一并删除，继续吗？");

} // namespace tarvel
