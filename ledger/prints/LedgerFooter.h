#pragma once
#include "prints/LedgerSelection.h"

namespace qorva::ledger {

// The footer rules of the ledger prints (main ledger and appendix).

// The base of the percentage: the machines with a department whose class (SORT) begins with
// neither "A" nor "B" (no houses or buildings).
qint64 percentageBase(const QSqlDatabase &db, DbError *err = nullptr);
// The print's rows as a percentage of the base, rounded half up to 2 places ("0.46", "1",
// "12.35", "100"); "0" for a base below 1.
QString percentText(qint64 rows, qint64 base);
// The newness coefficient Σ net value / Σ value: a ratio between 0 and 1 rounded half up to 2
// places ("0.85", "1", "0"), any other ratio unrounded; "0" when Σ value is 0 or less.
QString newnessText(double pureSum, double valueSum);

// "百分比" (Labelbfb) and, for the appendix, "新度系数总计" (Labelxishu) of a print whose totals
// (rows, Σ VALUE, Σ PUREVALUE) are given, against the percentage's base. With a base below 1 the
// percentage is 0 and the coefficient keeps its empty design.
QHash<QString, QString> ledgerFooterLabels(qint64 base, const SelectionTotals &totals, bool appendix);

// The depreciation period of the footers (Labelzhejiu): the last depreciation month "2005.03" of
// the depreciation parameters as "2005年03月"; a null text when no parameters are kept.
QString depreciationPeriod(const QSqlDatabase &db, DbError *err = nullptr);
QString depreciationPeriodText(const QString &lastdepreciated);

} // namespace qorva::ledger
