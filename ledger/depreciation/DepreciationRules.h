#pragma once
#include <QString>
#include <QVariant>

#include <optional>

namespace qorva::ledger {

// What a month's depreciation reads of one machine.
struct DepreciationInput {
    std::optional<double> value;     // VALUE, acquisition value
    double pure = 0;                 // PUREVALUE, net value
    double depreciated = 0;          // DEPRECIATEDVALUE, accumulated depreciation
    std::optional<double> canzhi;    // residual rate in percent; none counts as 0
    std::optional<qint64> lifespan;  // LIFESPAN, service life in years
    QString sort;                    // SORT
    QString label;                   // LABEL
};

// What it writes.
struct MonthDepreciation {
    double monthly = 0;     // MONTHDEPRECIATIONVALUE
    double pure = 0;        // PUREVALUE
    double depreciated = 0; // DEPRECIATEDVALUE
    double newness = 0;     // NEWQUOTIETY, net value / acquisition value
    double rate = 0;        // MONTHDEPRECIATIONRATE, the month's amount / acquisition value
};

// The factor of the marked machines: K of the parameters, 1 when it is empty or 0. It is held in
// single precision, as the ledger always kept it.
float depreciationFactor(const QVariant &k);

// One month of straight-line depreciation over the service life, down to the residual value
// (acquisition value times the residual rate). A marked machine (last LABEL character "8")
// spreads it over `k` times its life, unless its SORT begins with "A" or "B". Every step is
// rounded by round_to_digits: money and the newness to 2 places, the rate to 6. Nothing (the
// machine stays as it is) without a service life or an acquisition value.
std::optional<MonthDepreciation> depreciateMonth(const DepreciationInput &in, float k);

// The net value the run starts from: acquisition value − accumulated depreciation, to 2 places.
double recomputedNetValue(double value, double depreciated);

// Periods "yyyy.mm" (the month may also be written without its leading zero, 2003.9).
// The month after `period`: 2003.12 gives 2004.01, 2003.9 gives 2003.10.
// The period with a two-digit month: 2003.9 gives 2003.09.
// Both are empty when `period` is not a year, a point and a month 1 to 12.
QString periodAfter(const QString &period);
QString periodKey(const QString &period);

// A total as the run window shows it: rounded to 2 places, plain decimal text without
// separators or trailing zeros ("59208.33", "100000"); "0" when there is none.
QString totalText(const QVariant &sum);
// The newness of the totals from the shown net and acquisition values: "0" when the acquisition
// value is 0, else their quotient to 2 places ("0.59").
QString totalNewnessText(const QVariant &pure, const QVariant &value);

} // namespace qorva::ledger
