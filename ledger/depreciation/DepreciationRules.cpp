/*
 * Holds the arithmetic and text rules of one month's depreciation: reading and stepping "yyyy.mm"
 * periods, computing one machine's month from its DepreciationInput, and formatting totals for
 * display. Every money result passes through cents, so values written back stay at whole cents.
 * periodAfter and periodKey share readPeriod and both give an empty string for text it rejects;
 * both total formatters share plainCents. Nothing here touches the database: the run and the
 * windows pass in values they have read.
 */
#include "depreciation/DepreciationRules.h"

#include "core/Numbers.h"
#include "shared/Rounding.h"

namespace qorva::ledger {

namespace {

double cents(double v) { return round_to_digits(v, 2); }

struct Period {
    qint64 year = 0;
    qint64 month = 0;
};

// The text is trimmed and split at its first point only. The part before it goes to
// num::parseWhole with bounds 1 to 9999 and the part after it with bounds 1 to 12, so "2003" (no
// point) gives nothing at all.
std::optional<Period> readPeriod(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        return std::nullopt;
    const std::optional<qint64> year = num::parseWhole(t.left(point), 1, 9999);
    const std::optional<qint64> month = num::parseWhole(t.mid(point + 1), 1, 12);
    if (!year || !month)
        return std::nullopt;
    return Period{*year, *month};
}

QString periodText(qint64 year, qint64 month)
{
    return QStringLiteral("%1.%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

// Plain decimal text of a value with at most two decimals: no separators, no trailing zeros.
QString plainCents(double v)
{
    QString s = QString::number(cents(v), 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A value that rounds to zero from below prints as "-0.00", and the chops above reduce that to
    // "-0"; it is shown as "0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace

float depreciationFactor(const QVariant &k)
{
    const float f = k.isNull() ? 0.0f : k.toFloat();
    // A null parameter and an explicit 0 both give 1, so a missing factor leaves the marked
    // machines' life unchanged.
    return f == 0.0f ? 1.0f : f;
}

std::optional<MonthDepreciation> depreciateMonth(const DepreciationInput &in, float k)
{
    // A zero life would divide by zero below, and with no acquisition value there is nothing to
    // spread; both leave the machine untouched.
    if (!in.lifespan || *in.lifespan == 0 || !in.value)
        return std::nullopt;
    const double v = *in.value;
    const double r = in.canzhi.value_or(0.0) / 100.0;
    const QString first = in.sort.left(1).toUpper();
    const double f = first == QLatin1String("A") || first == QLatin1String("B") ? 1.0 : double(k);
    const bool marked = in.label.endsWith(QLatin1Char('8'));
    const double life = 12.0 * double(*in.lifespan);
    // Example: value 120000 with canzhi 5 gives r 0.05 and a depreciable amount of 114000; over 10
    // years (120 months) that is 950 a month, and a marked machine with k 2 gets 114000 / 240 =
    // 475.
    const double a = (v - r * v) / (marked ? life * f : life);
    const double d = in.pure - r * v;
    // d is what is left above the residual value. The month takes the smaller of the regular
    // amount and d, and never goes below 0, so the last month stops at the residual: pure 6500
    // with residual 6000 gives d 500, so 500 is taken rather than 950.
    double m = d > a ? a : d;
    if (m < 0)
        m = 0;
    m = cents(m);

    MonthDepreciation out;
    out.monthly = m;
    out.pure = cents(in.pure - m);
    out.depreciated = cents(in.depreciated + m);
    // With a zero acquisition value, newness and rate keep their 0 defaults instead of dividing;
    // newness is taken from the already rounded net value.
    if (v != 0) {
        out.newness = cents(out.pure / v);
        out.rate = round_to_digits(m / v, 6);
    }
    return out;
}

double recomputedNetValue(double value, double depreciated) { return cents(value - depreciated); }

QString periodAfter(const QString &period)
{
    const std::optional<Period> p = readPeriod(period);
    if (!p)
        return {};
    return p->month == 12 ? periodText(p->year + 1, 1) : periodText(p->year, p->month + 1);
}

QString periodKey(const QString &period)
{
    const std::optional<Period> p = readPeriod(period);
    return p ? periodText(p->year, p->month) : QString();
}

QString totalText(const QVariant &sum) { return sum.isNull() ? QStringLiteral("0") : plainCents(sum.toDouble()); }

QString totalNewnessText(const QVariant &pure, const QVariant &value)
{
    const double v = value.isNull() ? 0.0 : cents(value.toDouble());
    if (v == 0)
        return QStringLiteral("0");
    const double p = pure.isNull() ? 0.0 : cents(pure.toDouble());
    return plainCents(p / v);
}

} // namespace qorva::ledger
