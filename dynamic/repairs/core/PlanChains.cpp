/*
 * Carries out PlanChains' edits, each in its own transaction on m_db. These are deleting a
 * record's plans, an annual or a monthly plan, or an order, and setting the repaired flag. The
 * plans of one chain share nynm, the origin number, and planOriginOf of that number decides how
 * far a deletion reaches. The helpers in the unnamed namespace take the connection directly.
 * deleteOrder calls setRepaired from inside its own transaction.
 */
#include "repairs/core/PlanChains.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "repairs/core/PlanNumbers.h"
#include "repairs/core/RowSave.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

// A value that is not a stored whole number counts as origin 0, meaning no chain.
qint64 originNumber(const QVariant &nynm) { return storedWholeNumber(nynm).value_or(0); }

namespace {

// The orders that `where` selects (a condition over wx_wxd written in code, its values in
// `binds`), their parts and condition items first.
DbError deleteOrders(const QSqlDatabase &db, const QString &where, const QVariantList &binds)
{
    // Parts and condition items go before their orders; otherwise the subquery through wx_wxd
    // could no longer find them.
    for (const char *table : {"bj_gh", "wx_jszk"}) {
        if (DbError e = sql::exec(db,
                                  QStringLiteral("DELETE FROM %1 WHERE wxdid IN (SELECT wxdnm FROM wx_wxd WHERE %2)")
                                      .arg(QLatin1String(table), where),
                                  binds))
            return e;
    }
    return sql::exec(db, QStringLiteral("DELETE FROM wx_wxd WHERE ") + where, binds);
}

DbError deleteOpenCopyOrders(const QSqlDatabase &db, qint64 origin)
{
    DbError e;
    const QVariant copy = sql::scalar(db,
                                      QStringLiteral("SELECT jhdnm FROM wx_ydwxjh WHERE nynm = ? AND ifhg = 0 "
                                                     "ORDER BY jhdnm LIMIT 1"),
                                      {origin}, &e);
    // No open copy means no orders to delete and no error.
    if (e || !copy.isValid())
        return e;
    return deleteOrders(db, QStringLiteral("ydjhdnm = ?"), {copy});
}

// The open copy's orders, then the monthly plans of the chain.
DbError deleteMonthlyChain(const QSqlDatabase &db, qint64 origin)
{
    // Orders first, because the open copy is looked up in wx_ydwxjh, which the following delete
    // empties for this chain.
    if (DbError e = deleteOpenCopyOrders(db, origin))
        return e;
    return sql::exec(db, QStringLiteral("DELETE FROM wx_ydwxjh WHERE nynm = ?"), {origin});
}

// The record an accident or fault origin names no longer has a plan; run while the chain's plans
// are still there. Record numbers are given again once the newest record is deleted: a record
// that took the origin's number since keeps its own plan number, which is none of the chain's.
DbError releaseRecord(const QSqlDatabase &db, qint64 origin)
{
    const QString table = originRecordTable(origin);
    // An origin that names no accident or fault record has no record to release.
    if (table.isEmpty())
        return {};
    // The record is cleared only when its jhnm is still one of this chain's plan numbers. The
    // three binds are the record key and the origin for each subquery.
    return sql::exec(db,
                     QStringLiteral("UPDATE %1 SET jhnm = 0 WHERE nm = ? AND jhnm IN (SELECT jhdnm FROM wx_ndwxjh WHERE nynm = ? "
                                    "UNION ALL SELECT jhdnm FROM wx_ydwxjh WHERE nynm = ?)")
                         .arg(table),
                     {origin, origin, origin});
}

// found stays false when no plan row exists; origin is 0 for a Null or non-whole nynm.
struct StoredPlan {
    bool found = false;
    qint64 origin = 0;
    bool carried = false;
};

StoredPlan readPlan(const QSqlDatabase &db, RepairPlanKind kind, qint64 jhdnm, DbError *err)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT nynm, ifhg FROM %1 WHERE jhdnm = ?").arg(repairPlanTable(kind)),
                           {jhdnm}, err);
    // On an error q.next() is false as well, so the caller checks err before found.
    if (!q.next())
        return {};
    return StoredPlan{true, originNumber(q.value(0)), q.value(1).toInt() != 0};
}

} // namespace

DbError PlanChains::recordDeleted(qint64 nm, qint64 jhnm) const
{
    const std::optional<RepairPlanKind> kind = repairPlanKindOf(jhnm);
    if (!kind)
        return {};
    return inTransaction(m_db, [&]() -> DbError {
        if (*kind == RepairPlanKind::Monthly)
            return deleteMonthlyChain(m_db, nm);
        DbError e;
        const QVariant carried = sql::scalar(
            m_db, QStringLiteral("SELECT ifhg FROM wx_ndwxjh WHERE nynm = ? ORDER BY jhdnm LIMIT 1"), {nm}, &e);
        // With no annual plan for this origin nothing is deleted.
        if (e || !carried.isValid())
            return e;
        if (carried.toInt() != 0 && (e = deleteMonthlyChain(m_db, nm)))
            return e;
        return sql::exec(m_db, QStringLiteral("DELETE FROM wx_ndwxjh WHERE nynm = ?"), {nm});
    });
}

DbError PlanChains::deleteAnnualPlan(qint64 jhdnm) const
{
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        const StoredPlan plan = readPlan(m_db, RepairPlanKind::Annual, jhdnm, &e);
        if (e || !plan.found)
            return e;
        // The record is released before the delete, because releaseRecord matches jhnm against the
        // chain's plans and would miss this annual plan once it is gone.
        if (planOriginOf(plan.origin) != PlanOrigin::None && (e = releaseRecord(m_db, plan.origin)))
            return e;
        if ((e = sql::exec(m_db, QStringLiteral("DELETE FROM wx_ndwxjh WHERE jhdnm = ?"), {jhdnm})))
            return e;
        // A plan without an origin has no chain, so deleting it alone is enough.
        if (planOriginOf(plan.origin) == PlanOrigin::None)
            return {};
        // The monthly chain goes only when this annual plan was carried over.
        return plan.carried ? deleteMonthlyChain(m_db, plan.origin) : DbError{};
    });
}

DbError PlanChains::deleteMonthlyPlan(qint64 jhdnm) const
{
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        const StoredPlan plan = readPlan(m_db, RepairPlanKind::Monthly, jhdnm, &e);
        if (e || !plan.found)
            return e;
        // None deletes this plan and its orders. Typed deletes the whole monthly chain and keeps
        // annual plans. Accident and Fault also release the record and delete the origin's annual
        // plans.
        switch (planOriginOf(plan.origin)) {
        case PlanOrigin::None:
            if ((e = deleteOrders(m_db, QStringLiteral("ydjhdnm = ?"), {jhdnm})))
                return e;
            return sql::exec(m_db, QStringLiteral("DELETE FROM wx_ydwxjh WHERE jhdnm = ?"), {jhdnm});
        case PlanOrigin::Typed:
            return deleteMonthlyChain(m_db, plan.origin);
        case PlanOrigin::Accident:
        case PlanOrigin::Fault:
            break;
        }
        if ((e = releaseRecord(m_db, plan.origin)) || (e = deleteMonthlyChain(m_db, plan.origin)))
            return e;
        return sql::exec(m_db, QStringLiteral("DELETE FROM wx_ndwxjh WHERE nynm = ?"), {plan.origin});
    });
}

DbError PlanChains::setRepaired(qint64 jhdnm, bool repaired) const
{
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        const StoredPlan plan = readPlan(m_db, RepairPlanKind::Monthly, jhdnm, &e);
        if (e || !plan.found)
            return e;
        const int flag = repaired ? 1 : 0;
        // Without an origin only this plan is flagged. Otherwise every plan with its nynm in both
        // tables gets the flag; for origin 7, all rows with nynm 7.
        if (plan.origin == 0)
            return sql::exec(m_db, QStringLiteral("UPDATE wx_ydwxjh SET ifwx = ? WHERE jhdnm = ?"), {flag, jhdnm});
        for (const RepairPlanKind kind : {RepairPlanKind::Monthly, RepairPlanKind::Annual}) {
            if ((e = sql::exec(m_db, QStringLiteral("UPDATE %1 SET ifwx = ? WHERE nynm = ?").arg(repairPlanTable(kind)),
                               {flag, plan.origin})))
                return e;
        }
        return {};
    });
}

DbError PlanChains::deleteOrder(qint64 wxdnm, qint64 *planJhdnm) const
{
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        // The plan as stored: a Null, a fraction or a text names no plan to reopen.
        const std::optional<qint64> plan = storedWholeNumber(
            sql::scalar(m_db, QStringLiteral("SELECT ydjhdnm FROM wx_wxd WHERE wxdnm = ?"), {wxdnm}, &e));
        if (e)
            return e;
        // The caller gets 0 when the order names no plan.
        if (planJhdnm)
            *planJhdnm = plan.value_or(0);
        if ((e = deleteOrders(m_db, QStringLiteral("wxdnm = ?"), {wxdnm})))
            return e;
        // The order's plan, and its chain, becomes not repaired again; a plan number with no row
        // makes setRepaired do nothing.
        return plan ? setRepaired(*plan, false) : DbError{};
    });
}

} // namespace tarvel
