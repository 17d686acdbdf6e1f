#pragma once
#include "core/DbError.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace tarvel {

// The monthly intactness report: per department of a month's record, the machines and the
// intact ones overall, in each of the ten groups of the first digit of the equipment number, and
// among precision (SORT1 "__G") and large machines (SORT1 "_D_"), with the department's rate.
// Equipment numbers and codes are those stored in the month rows.

// The month whose date is the last day of `year`/`month`; nothing when there is none.
std::optional<qint32> reportMonth(const QSqlDatabase &db, int year, int month, qorva::DbError *err = nullptr);

// One line of wh_yb_temp. Counts in column order: zs, wh, zs_0, wh_0 ... zs_9, wh_9, zs_jm,
// wh_jm, zs_dx, wh_dx.
struct ReportLine {
    int number = 0; // main_id: 1, 2, ... in department order
    QString department;
    std::array<int, 26> counts{};
    double rate = 0; // whl: 100 × wh ÷ zs in single precision
};
inline constexpr int kReportCounts = 26;
// The count columns in order, for statements and sheets.
const QStringList &reportCountColumns();
// The headings of the ten digit groups: "金切设备" (0) ... "其它动力" (9).
const QStringList &reportGroupNames();

// The rate of `intact` among `all` in single precision: 0 when `all` is 0.
float singleRate(int intact, int all);
// A single-precision figure as stored and shown: its shortest text of at most 7 significant
// digits (85.71429).
double singleValue(float value);

// Refills wh_yb_temp for month `jhbh` in one transaction: all counts of every department in one
// grouped query. `progress` hears of each department before the transaction begins (nothing it
// does runs while the transaction is open). Returns the lines; on error the table is as it was
// and the list is empty.
using ReportProgress = std::function<void(int line, int lines, const QString &department)>;
QList<ReportLine> fillMonthReport(const QSqlDatabase &db, qint32 jhbh, const ReportProgress &progress = {},
                                  qorva::DbError *err = nullptr);
// The lines of wh_yb_temp as they stand.
QList<ReportLine> readMonthReport(const QSqlDatabase &db, qorva::DbError *err = nullptr);

// The plant's footer rates over the lines: for k 0 ... 9 the digit groups, 10 all machines,
// 11 precision, 12 large; each 0 when the group has no machine.
std::array<float, 13> plantRates(const QList<ReportLine> &lines);
// A rate as a percentage with two decimals and "%" ("85.71%", "0.00%").
QString percentText(float rate);
// 100 × rate with two decimals ("85.71").
QString hundredText(float rate);

} // namespace tarvel
