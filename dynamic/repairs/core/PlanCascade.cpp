/*
 * Deletes repair orders and plans that hang off a plan chain, meaning the plan rows that share one
 * nynm origin number. Everything goes through the caller's Transaction. Each function stops at the
 * first failing statement and returns its error, leaving the rollback to the caller.
 */
#include "repairs/core/PlanCascade.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "repairs/core/PlanNumbers.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

DbError deleteRepairOrders(const Transaction &t, const QString &where, const QVariantList &binds)
{
    const QSqlDatabase db = t.db();
    // The child tables are cleared first because they are found through the wx_wxd subquery;
    // deleting wx_wxd first would leave their rows out of reach.
    for (const char *table : {"bj_gh", "wx_jszk"}) {
        if (DbError e = sql::exec(db,
                                  QStringLiteral("DELETE FROM %1 WHERE wxdid IN (SELECT wxdnm FROM wx_wxd WHERE %2)")
                                      .arg(QLatin1String(table), where),
                                  binds))
            return e;
    }
    return sql::exec(db, QStringLiteral("DELETE FROM wx_wxd WHERE ") + where, binds);
}

DbError deleteOpenCopyOrders(const Transaction &t, qint64 origin)
{
    DbError e;
    const QVariant copy = sql::scalar(t.db(),
                                      QStringLiteral("SELECT jhdnm FROM wx_ydwxjh WHERE nynm = ? AND ifhg = 0 "
                                                     "ORDER BY jhdnm LIMIT 1"),
                                      {origin}, &e);
    // With no open copy there is nothing to delete, and no error results.
    if (e || !copy.isValid())
        return e;
    return deleteRepairOrders(t, QStringLiteral("ydjhdnm = ?"), {copy});
}

DbError deletePlansOfRecord(const Transaction &t, qint64 nm, qint64 jhnm)
{
    const QSqlDatabase db = t.db();
    const std::optional<RepairPlanKind> kind = repairPlanKindOf(jhnm);
    // A jhnm that names no plan kind, such as 0, deletes nothing.
    if (!kind)
        return {};
    DbError e;
    if (*kind == RepairPlanKind::Annual) {
        QSqlQuery first = sql::run(db, QStringLiteral("SELECT ifhg FROM wx_ndwxjh WHERE nynm = ? ORDER BY jhdnm LIMIT 1"),
                                   {nm}, &e);
        // If no annual plan carries this origin, nothing is deleted, not even monthly plans.
        if (e || !first.next())
            return e;
        const bool carried = first.value(0).toInt() != 0;
        // Releases the query's result before further statements run on the same connection.
        first.finish();
        if (carried) {
            if ((e = deleteOpenCopyOrders(t, nm)))
                return e;
            if ((e = sql::exec(db, QStringLiteral("DELETE FROM wx_ydwxjh WHERE nynm = ?"), {nm})))
                return e;
        }
        return sql::exec(db, QStringLiteral("DELETE FROM wx_ndwxjh WHERE nynm = ?"), {nm});
    }
    // The open copy's orders go first because the copy is found through wx_ydwxjh, whose rows the
    // next statement removes.
    if ((e = deleteOpenCopyOrders(t, nm)))
        return e;
    return sql::exec(db, QStringLiteral("DELETE FROM wx_ydwxjh WHERE nynm = ?"), {nm});
}

} // namespace tarvel
