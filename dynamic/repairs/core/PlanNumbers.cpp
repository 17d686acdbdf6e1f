/*
 * Sorts plan and origin numbers into their kinds by the fixed ranges, names the table each plan
 * kind lives in, and draws new plan and typed-origin numbers inside the caller's transaction. The
 * range checks are pure. The two draws need a running Transaction, so a number is taken in the
 * same transaction that writes the plan.
 */
#include "repairs/core/PlanNumbers.h"

#include "core/Database.h"
#include "core/Transaction.h"

using namespace qorva;

namespace tarvel {

QString repairPlanTable(RepairPlanKind kind)
{
    return kind == RepairPlanKind::Annual ? QStringLiteral("wx_ndwxjh") : QStringLiteral("wx_ydwxjh");
}

qint64 firstRepairPlanNumber(RepairPlanKind kind)
{
    return kind == RepairPlanKind::Annual ? kAnnualPlanFirst : kMonthlyPlanFirst;
}

std::optional<RepairPlanKind> repairPlanKindOf(qint64 jhdnm)
{
    // The ranges are half-open, so kMonthlyPlanFirst itself is monthly, not annual. 0 and record
    // numbers reach nullopt.
    if (jhdnm >= kAnnualPlanFirst && jhdnm < kMonthlyPlanFirst)
        return RepairPlanKind::Annual;
    if (jhdnm >= kMonthlyPlanFirst && jhdnm < kTypedOriginFirst)
        return RepairPlanKind::Monthly;
    return std::nullopt;
}

PlanOrigin planOriginOf(const QVariant &nynm)
{
    if (nynm.isNull())
        return PlanOrigin::None;
    // A Null is settled above. Any value that converts to 0 lies below kAccidentFirst and so ends
    // as None.
    const qint64 n = nynm.toLongLong();
    if (n >= kAccidentFirst && n < kFaultFirst)
        return PlanOrigin::Accident;
    if (n >= kFaultFirst && n < kAnnualPlanFirst)
        return PlanOrigin::Fault;
    // Only the typed range is closed at both ends. A number above kTypedOriginLast is None.
    if (n >= kTypedOriginFirst && n <= kTypedOriginLast)
        return PlanOrigin::Typed;
    return PlanOrigin::None;
}

QString originRecordTable(qint64 nynm)
{
    switch (planOriginOf(nynm)) {
    case PlanOrigin::Accident:
        return QStringLiteral("sg_sgqkb");
    case PlanOrigin::Fault:
        return QStringLiteral("gz_gzqkb");
    default:
        return {};
    }
}

qint64 nextRepairPlanNumber(const Transaction &t, RepairPlanKind kind, DbError *err)
{
    // The kind's first number is passed so that the draw for an empty table starts at that kind's
    // own range.
    return sql::nextKey(t, repairPlanTable(kind), QStringLiteral("jhdnm"), err, firstRepairPlanNumber(kind));
}

qint64 nextTypedOrigin(const Transaction &t, DbError *err)
{
    QList<KeyColumn> origins;
    // Both plan tables are searched, limited to the typed range. A chain's origin is then unique
    // across annual and monthly plans, and accident or fault numbers in nynm never raise the draw.
    for (const RepairPlanKind kind : {RepairPlanKind::Annual, RepairPlanKind::Monthly})
        origins << KeyColumn(repairPlanTable(kind), QStringLiteral("nynm"), kTypedOriginFirst, kTypedOriginLast);
    return sql::nextKeyAbove(t, origins, err, kTypedOriginFirst);
}

} // namespace tarvel
