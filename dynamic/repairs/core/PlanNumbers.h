#pragma once
#include "core/DbError.h"
#include "core/DrawnKeys.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace qorva { class Transaction; }

namespace tarvel {

// The number ranges that tie repair plans to where they came from. Record numbers: accidents
// from 1, faults from 200000001. Plan numbers (`jhdnm`): annual plans from 300000001, monthly
// plans from 400000001, each the largest of its own table plus one. Origin numbers (`nynm`): the
// accident or fault record a plan was made from, or a number from 500000001 for a plan typed in
// a plan window; the plans that share one origin number form a chain.
// The ranges live beside the registry of drawn keys, which tells the records and plans a number
// names by them.
inline constexpr qint64 kAccidentFirst = qorva::numbering::kAccidentFirst;
inline constexpr qint64 kFaultFirst = qorva::numbering::kFaultFirst;
inline constexpr qint64 kAnnualPlanFirst = qorva::numbering::kAnnualPlanFirst;
inline constexpr qint64 kMonthlyPlanFirst = qorva::numbering::kMonthlyPlanFirst;
inline constexpr qint64 kTypedOriginFirst = qorva::numbering::kTypedOriginFirst;
inline constexpr qint64 kTypedOriginLast = qorva::numbering::kTypedOriginLast;

enum class RepairPlanKind { Annual, Monthly };

QString repairPlanTable(RepairPlanKind kind); // "wx_ndwxjh" / "wx_ydwxjh"
qint64 firstRepairPlanNumber(RepairPlanKind kind);
// The kind of plan a number names (a record's `jhnm`): nothing for 0 and numbers outside both ranges.
std::optional<RepairPlanKind> repairPlanKindOf(qint64 jhdnm);

enum class PlanOrigin { None, Accident, Fault, Typed };
// Where a plan with origin number `nynm` came from; Null, 0 and numbers of no range are None.
PlanOrigin planOriginOf(const QVariant &nynm);
// The record table an accident or fault origin number points into; empty for other numbers.
QString originRecordTable(qint64 nynm);

// A new plan number of `kind`, drawn inside the transaction that writes the plan, above every
// plan number a record or an order still names.
qint64 nextRepairPlanNumber(const qorva::Transaction &t, RepairPlanKind kind, qorva::DbError *err = nullptr);
// A new origin number for a typed plan: the largest typed origin number of both plan tables plus
// one, 500000001 for the first, drawn inside the transaction that writes the plan. So no two
// chains share one. Numbers of other ranges, and texts, do not count.
qint64 nextTypedOrigin(const qorva::Transaction &t, qorva::DbError *err = nullptr);

} // namespace tarvel
