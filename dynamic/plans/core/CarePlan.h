#pragma once
#include "core/DbError.h"
#include "plans/core/CareKind.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace qorva { class Transaction; }

namespace tarvel {

// The plan rows of a new care month (levels 1 and 2, spot inspection, condition monitoring,
// lubrication). Every definition row with a cycle and a last date that falls due before the
// month's end gets one plan row (its columns: CareKind::planColumns), planned on today's day of
// the plan month, as long as its machine is in the ledger with a department. Level 1 moves the
// schedule's last date to the planned date, and only for the rows that were written; the row
// keeps the date before in scbysj. Runs inside `t`; `rows` counts the plan rows.
qorva::DbError writeCarePlan(const qorva::Transaction &t, const CareKind &kind, qint32 jhbh, const QDate &monthEnd,
                             const QDate &today, int *rows = nullptr);

// Whether a definition row (its cycle, unit and last date as stored) is due before `monthEnd`.
bool isDueInMonth(const CareKind &kind, const QVariant &cycle, const QVariant &unit, const QVariant &lastDate,
                  const QDate &monthEnd);

// The statements of the care plan, for the benchmark that replays them.
struct CarePlanSql {
    QString definitions;  // key, cycle, unit, last date of every definition row
    QString insertRow;    // binds: jhbh, planned date, key
    QString moveLastDate; // level 1 only; binds: planned date, key
};
CarePlanSql carePlanSql(const CareKind &kind);

} // namespace tarvel
