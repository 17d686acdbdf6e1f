#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "picker/SqlCondition.h"
#include "picker/TermCondition.h"
#include "repairs/core/RepairPlans.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvel {

// The repair orders: each closes one open monthly plan (and with it the plan's chain) and records
// the repair done on the plan's machine. The lists show an order together with its machine and
// the machine's department; an order whose machine or department row is gone is not listed.
struct OrderRow {
    qint64 wxdnm = 0;
    qint32 sbnm = 0;
    QVariant ydjhdnm; // the plan it was written against; Null stays Null
    QString equipmentNo;
    QString equipmentName;
    QString model;
    QString depart;
    QString wxrq;
    QString wxr;
    QVariant wxgs; // Null stays Null
    QVariant wxfy;
    QVariant tjts;
    QString wxgjc;
};

} // namespace tarvel

Q_DECLARE_TYPEINFO(tarvel::OrderRow, Q_RELOCATABLE_TYPE);

namespace tarvel {

// The order list's columns: 设备编号, 设备名称, 型号, 使用部门, 维修日期, 维修人, 维修工时,
// 维修费用, 停机台时, 维修内容的关键词. The scheme query leaves out 维修人.
QStringList orderColumnCaptions(bool withRepairer = true);
inline constexpr int kOrderDepartColumn = 3;

// The fields of the order search, in their order.
QList<qorva::picker::TermField> orderFields();

enum class OrderSort {
    Newest,      // newest repair date first, then the higher number
    ByEquipment, // by equipment number
};

// The orders narrowed by `condition` (over the order, its machine and department).
QList<OrderRow> readOrders(const QSqlDatabase &db, const qorva::SqlCondition &condition = {},
                           OrderSort sort = OrderSort::Newest, qorva::DbError *err = nullptr);
qorva::SqlStatement orderListStatement(const qorva::SqlCondition &condition = {}, OrderSort sort = OrderSort::Newest);
// The same list, newest first, read by key as the order window shows it: the order numbers in
// list order, then the rows of some numbers (in any order).
QList<qint64> readOrderKeys(const QSqlDatabase &db, const qorva::SqlCondition &condition = {}, qorva::DbError *err = nullptr);
qorva::SqlStatement orderKeysStatement(const qorva::SqlCondition &condition = {});
QList<OrderRow> readOrdersByKey(const QSqlDatabase &db, const QList<qint64> &keys, qorva::DbError *err = nullptr);
// An order as a window read it. Order numbers are drawn as the largest plus one, so the number of
// the newest order deleted goes to the next order written: the number names the order read only
// while its machine and its plan are still those read.
struct OrderKey {
    qint64 wxdnm = 0;
    QVariant sbnm;    // Null for an order without a machine
    QVariant ydjhdnm; // Null for an order without a plan
    // The order, for the statements a save or delete runs (RowKey::stillThere, remove, ...).
    qorva::RowKey rowKey() const;
};
OrderKey orderKey(const OrderRow &row);

// The repair scheme of an order, read when the order is shown.
QString readScheme(const QSqlDatabase &db, qint64 wxdnm, qorva::DbError *err = nullptr);
// The distinct non-empty values of a field's column among the listed orders, as texts.
QStringList distinctOrderValues(const QSqlDatabase &db, const QString &column, qorva::DbError *err = nullptr);

// The months that still have an open monthly plan (neither repaired nor carried over), newest first.
QStringList readOpenMonths(const QSqlDatabase &db, qorva::DbError *err = nullptr);
// The open monthly plans of `month` (all months when empty) whose machine has a department row.
QList<PlanRow> readOpenPlans(const QSqlDatabase &db, const QString &month, qorva::DbError *err = nullptr);
// The period of monthly plan `jhdnm`; empty when it is gone.
QString readPlanMonth(const QSqlDatabase &db, qint64 jhdnm, qorva::DbError *err = nullptr);

// What the details tab holds when an order is saved; the amounts as typed.
struct OrderInput {
    QString wxrq;
    QString wxgs;
    QString wxfy;
    QString tjts;
    QString wxgjc;
    QString wxfe;
    QString wxr;
};

struct OrderSaveResult {
    enum class Status { Saved, Refused, Conflict, Failed };
    Status status = Status::Failed;
    QString message; // the refusal's message
    qint64 wxdnm = 0;
    bool newPerson = false; // the repairer was appended to the persons
    QList<qorva::FieldConflict> conflicts; // Conflict: changed meanwhile by another program; nothing was written
    qorva::DbError error;
};

// The order being edited as the window showed it when editing began: the row as read and the
// details tab as shown then. Only what the user changed since is saved.
struct OrderEdit {
    qint64 wxdnm = 0;
    qorva::RowSnapshot read;
    OrderInput shown;
};

// What the window read of an order: the list's row (its machine and plan too, which name it with
// its number) and the scheme read when it was shown.
qorva::RowSnapshot orderSnapshot(const OrderRow &row, const QString &scheme);

// The plan a new order is written against, as it was when "添加" was pressed: its number names it
// only while its machine, sheet number and origin are those read (plan numbers are given again),
// and its machine is the one shown only while its number `equipmentNo` is that shown.
struct OrderTarget {
    qint64 jhdnm = 0;
    qint32 sbnm = 0;
    QString jhdbh;
    QVariant nynm;
    QString equipmentNo;
};
OrderTarget orderTarget(const PlanRow &plan);

// A new order's plan was closed by another order or carried over since "添加" was pressed.
inline const QString kOrderPlanClosed = QStringLiteral("该月度维修计划已被其他用户或程序编写维修单或转接，未保存。");

// Refuses a blank repairer and an amount typed out of range (an edited order's amount left as
// shown is not checked again), then in one transaction writes the order, appends a new repairer
// to the persons and, for a new order (`editing` without a number), numbers it the largest plus
// one and closes the chain of `target`: only while that plan is the one read and its machine is
// the one shown (else DbError::rowGone()) and still open (else Refused with kOrderPlanClosed). An edited
// order is written only while it is the one read (else DbError::rowGone()); it keeps its number, plan and
// machine, and only the fields the user changed are written; one another program changed
// meanwhile too makes the save a Conflict that writes nothing, until the user has settled it in
// `editing.read`.
OrderSaveResult saveOrder(const QSqlDatabase &db, const OrderInput &in, const OrderEdit &editing,
                          const OrderTarget &target = {});

// Deletes the order with its parts and condition items and reopens its plan's chain, in one
// transaction; `planJhdnm` receives the plan the order was written against. An order no longer
// the one read (deleted, or its number given to another order) is DbError::rowGone() and nothing
// is deleted.
qorva::DbError deleteOrder(const QSqlDatabase &db, const OrderKey &order, qint64 *planJhdnm = nullptr);

inline const QString kOrderDeleteQuestion = QStringLiteral("确实要删除该维修单吗？");

// The repair scheme written out as a document: the machine's number, name, model and department
// on one line, each followed by five blanks but the last, then "维修方案：" and the scheme.
QString schemeDocumentText(const QString &equipmentNo, const QString &equipmentName, const QString &model,
                           const QString &depart, const QString &scheme);

} // namespace tarvel
