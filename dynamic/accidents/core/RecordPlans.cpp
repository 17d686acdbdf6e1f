/*
 * Finds the repair plan now in force for a record. For each plan table in turn, it takes the
 * record's first row, by jhdnm, that was not carried over. The kind of the plan number picks the
 * tables: an annual plan searches the annual table and then the monthly one, and a monthly plan
 * searches only the monthly one.
 */
#include "accidents/core/RecordPlans.h"

#include "core/Database.h"
#include "repairs/core/PlanNumbers.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

PlanInForce readPlanInForce(const QSqlDatabase &db, qint64 nm, qint64 jhnm, DbError *err)
{
    PlanInForce out;
    const std::optional<RepairPlanKind> made = repairPlanKindOf(jhnm);
    // A plan number of no known kind gives found false and leaves err as passed in.
    if (!made)
        return out;
    QList<RepairPlanKind> look{RepairPlanKind::Monthly};
    if (*made == RepairPlanKind::Annual)
        look.prepend(RepairPlanKind::Annual);
    for (const RepairPlanKind kind : look) {
        DbError e;
        QSqlQuery q = sql::run(db,
                               QStringLiteral("SELECT jhdbh, jhnd, jhrq, ifwx FROM %1 WHERE nynm = ? AND ifhg = 0 "
                                              "ORDER BY jhdnm LIMIT 1")
                                   .arg(repairPlanTable(kind)),
                               {nm}, &e);
        // A failed query stops the search and passes its error out with an empty result.
        if (e) {
            if (err)
                *err = e;
            return out;
        }
        if (q.next()) {
            out = PlanInForce{true, kind == RepairPlanKind::Monthly, q.value(0).toString(), q.value(1).toString(),
                              q.value(2).toString(), q.value(3).toInt() != 0};
            break;
        }
    }
    if (err)
        *err = {};
    return out;
}

} // namespace tarvel
