#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace tarvel {

// The repair-plan chains and what hangs on them. The plans that share one origin number form a
// chain: the plan first made with it and the monthly copies the carry-over made of it. Each entry
// below is one step of the user (deleting a record, a plan, writing or deleting an order) and runs
// in one transaction: a savepoint when the caller's transaction is running.
//
// Orders always go with their replaced spare parts (bj_gh) and technical-condition items
// (wx_jszk), so an order that later takes a freed number inherits nothing. The open copy of a
// chain is its first monthly plan (by plan number) not carried over; deleting along a chain takes
// the open copy's orders.
class PlanChains {
public:
    explicit PlanChains(const QSqlDatabase &db) : m_db(db) {}

    // After accident or fault record `nm` was deleted, by the plan number `jhnm` it kept: for an
    // annual plan, the annual plans of the chain and, when the first of them was carried over, the
    // open copy's orders and the chain's monthly plans; for a monthly plan, the open copy's orders
    // and the chain's monthly plans; for no plan, nothing.
    qorva::DbError recordDeleted(qint64 nm, qint64 jhnm) const;

    // Annual plan `jhdnm` and its chain: the plan itself; for an accident or fault origin the
    // record's `jhnm` becomes 0; when the plan was carried over and it has an accident, fault or
    // typed origin, the open copy's orders and every monthly plan of the chain. Other annual plans
    // of the origin stay.
    qorva::DbError deleteAnnualPlan(qint64 jhdnm) const;

    // Monthly plan `jhdnm` and its chain: for an accident or fault origin the record's `jhnm`
    // becomes 0, the open copy's orders go, then every monthly and every annual plan of the chain;
    // for a typed origin the open copy's orders and every monthly plan of the chain (the annual
    // plans stay); without an origin the plan and the orders written against it.
    qorva::DbError deleteMonthlyPlan(qint64 jhdnm) const;

    // A repair order written against monthly plan `jhdnm` closes its chain: `ifwx` becomes Yes
    // on every annual and monthly plan of the origin, or on the plan alone without an origin.
    // Deleting the order reopens them (`repaired` false).
    qorva::DbError setRepaired(qint64 jhdnm, bool repaired) const;

    // Deletes repair order `wxdnm` with its parts and condition items, and reopens the chain of
    // the plan it was written against. `planJhdnm` receives that plan's number.
    qorva::DbError deleteOrder(qint64 wxdnm, qint64 *planJhdnm = nullptr) const;

private:
    QSqlDatabase m_db;
};

// The origin number of a plan as the cascades read it: 0 when it names no chain (a Null, or a
// fraction or a text another program left, which is not made the number of another record's chain).
qint64 originNumber(const QVariant &nynm);

} // namespace tarvel
