#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace qorva::ledger {

// The totals of a search result: the count of equipment numbers and ten sums (Null when no row
// has a value), in the order of kSumColumns.
struct QueryTotals {
    qint64 count = 0;
    std::array<QVariant, 10> sums;
};
// VALUE, PUREVALUE, MACHINEQUOTIETY, ELECTRICQUOTIETY, TOTALPOWER, ELECTROMOTORNUMBER,
// DEPRECIATEDVALUE, MAINMOTORNUMBER, MAINMOTORPOWER, MONTHDEPRECIATIONVALUE
enum SumIndex { kSumValue, kSumPure, kSumFji, kSumFdian, kSumPower, kSumMotors, kSumDepreciated,
                kSumMainMotors, kSumMainPower, kSumMonthly };

// Reads the totals of the machines `where` finds (every machine with a department when empty).
QueryTotals readQueryTotals(const QSqlDatabase &db, const SqlCondition &where, DbError *err = nullptr);

// The twelve figures the tab "统计信息" shows, in its order: 台数, 原值, 净值, F 机, F 电,
// 电动机总功率, 电动机总台数, 已折旧额, 主电动机总台数, 主电动机总功率, 月折旧额, 新度系数.
// A sum is "0" when Null, else rounded half up to 3 places in plain decimal form.
QStringList queryTotalsTexts(const QueryTotals &totals);
// Stores the figures as shown in the one row of find_report (added when the table is empty).
DbError storeQueryTotals(const QSqlDatabase &db, const QueryTotals &totals);

// The newness of a set of machines, net value sum over value sum: "0" when the value sum is Null
// or 0; a quotient between 0 and 1 rounded half up to 2 places ("0.85", "0.8"; "1" or "0" when it
// rounds so); any other quotient unrounded in plain decimal form.
QString newnessText(const QVariant &pureSum, const QVariant &valueSum);
// A share in percent as the ledger prints write it: rounded half up to 2 places ("0.75", "50").
QString percentText(double share);

// The totals of the picked list (every picked machine, also one without a department), as the
// frame "所选设备统计" shows them: 台数, 原值, 净值, 新度系数, 已折旧额, 月折旧额; sums rounded
// half up to 2 places, "0" when Null.
QStringList pickedTotalsTexts(const QSqlDatabase &db, DbError *err = nullptr);

} // namespace qorva::ledger
