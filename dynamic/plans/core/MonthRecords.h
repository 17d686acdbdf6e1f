#pragma once
#include "SqlCondition.h"
#include "core/DbError.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace qorva { class Transaction; }

namespace tarvel {

// The rows of a new intactness month, inside `t`. The first month (`previous` 0) lists every
// machine under dynamic management that has a department, intact and running, with its number,
// department and codes. A later month copies the previous month's machines that are still in the
// ledger with a department: verdicts (wh, zt) and criteria counts (zxs, fxs) carried, department
// and codes taken again, remark emptied, the other criteria at their defaults; then it copies the
// previous month's item results with empty remarks.
qorva::DbError writeIntactnessMonth(const qorva::Transaction &t, qint32 jhbh, qint32 previous, int *rows = nullptr);

// The rows of a new running-hours month, inside `t`: one row per running-hours definition whose
// machine has a department (planned and system hours, the department's display name); the
// month's accident downtime and count and fault downtime from the records whose date begins with
// the month ("yyyy.MM"); the first indicators (HoursIndicators.h); and one row per department
// with the sums of the hours, downtimes and counts and the plain averages of the indicators.
qorva::DbError writeHoursMonth(const qorva::Transaction &t, qint32 jhbh, const QDate &monthEnd, int *rows = nullptr);

// The statements, for the benchmark that replays them. The first month's statement selects the
// machines of the dynamic-management scope, which it reads; empty when nothing is in scope.
struct IntactnessMonthSql {
    qorva::SqlStatement first;
    qorva::SqlStatement copyRows;
    qorva::SqlStatement copyItems;
};
IntactnessMonthSql intactnessMonthSql(const QSqlDatabase &db, qint32 jhbh, qint32 previous,
                                      qorva::DbError *err = nullptr);

struct HoursMonthSql {
    QString machines;    // binds: jhbh
    QString accidents;   // binds: month pattern (GLOB); sbnm, sum, count
    QString setAccidents;// binds: sgtj, sgcs, jhbh, sbnm
    QString faults;      // binds: month pattern (GLOB); sbnm, sum
    QString setFaults;   // binds: gztj, jhbh, sbnm
    QString figures;     // binds: jhbh; main_id, jhts, zdts, gztj, sgtj
    QString setFigures;  // binds: sbklyl, sblyl, gzpl, main_id
    QString departments; // binds: jhbh, jhbh
};
HoursMonthSql hoursMonthSql();

} // namespace tarvel
