/*
 * Turns stored cycles, units and last dates into due dates for plans and forecasts. Steps use the
 * carrying month and year arithmetic of DateMath. forecastDate repeats single steps from the last
 * date, and skipAhead jumps many steps at once wherever that cannot change the result.
 */
#include "plans/core/CycleDates.h"

#include "core/DateMath.h"

#include <algorithm>
#include <cmath>

using namespace qorva;

namespace tarvel {

namespace {

enum class Unit { None, Day, Month, Year };

Unit unitOf(QStringView unit, bool dayStep)
{
    if (unit == u"月")
        return Unit::Month;
    if (unit == u"年")
        return Unit::Year;
    // A day unit is recognised only where dayStep is set; elsewhere 天 yields Unit::None and so no
    // step.
    if (dayStep && unit == u"天")
        return Unit::Day;
    return Unit::None;
}

QDate step(const QDate &d, int cycle, Unit u)
{
    switch (u) {
    case Unit::Day:
        return d.addDays(cycle);
    case Unit::Month:
        return addMonthsCarry(d, cycle);
    case Unit::Year:
        return addYearsCarry(d, cycle);
    case Unit::None:
        break;
    }
    return d;
}

// Moves `n` on by whole cycles while that changes nothing but the count of steps: a day step
// straight to the first date on or after `start`, a month or year step to just before it once
// the day can no longer carry. The caller steps the rest.
QDate skipAhead(const QDate &n, int cycle, Unit u, const QDate &start)
{
    if (u == Unit::Day) {
        const qint64 gap = n.daysTo(start);
        // Rounds the gap up to whole cycles. Example: n 2024-01-01, cycle 10, start 2024-01-25
        // gives a gap of 24, which becomes 30, so the result is 2024-01-31.
        return n.addDays((gap + cycle - 1) / cycle * cycle);
    }
    // Days up to 28 never carry, so k cycles at once equal k single steps, and one cycle is held
    // back to stay short of start. Example: n 2020-01-15, cycle 3, start 2024-06-01 gives 53
    // months and k 16, so n becomes 2024-01-15 and the caller steps on.
    if (u == Unit::Month && n.day() <= 28) {
        const int months = (start.year() - n.year()) * 12 + start.month() - n.month();
        const int k = months / cycle - 1;
        return k > 0 ? addMonthsCarry(n, k * cycle) : n;
    }
    // Under a year step only 29 February carries, so every other date may jump.
    if (u == Unit::Year && !(n.month() == 2 && n.day() == 29)) {
        const int k = (start.year() - n.year()) / cycle - 1;
        return k > 0 ? addYearsCarry(n, k * cycle) : n;
    }
    return n;
}

} // namespace

std::optional<int> wholeCycle(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    double d = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        d = value.toDouble(&ok);
        break;
    default:
        d = value.toString().trimmed().toDouble(&ok);
    }
    // The bound keeps the later int conversion in range.
    if (!ok || !std::isfinite(d) || std::abs(d) > 1e6)
        return std::nullopt;
    return int(std::nearbyint(d));
}

QDate lastDateOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QString text = value.toString();
    // Stored dates are "yyyy-MM-dd"; other forms take the general reading.
    if (text.size() == 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        // A text of the stored shape that is no valid date, such as 2024-02-30, falls through to
        // parseDate below.
        if (d.isValid())
            return d;
    }
    return parseDate(text);
}

std::optional<QDate> stepCycle(const QDate &date, int cycle, QStringView unit, bool dayStep)
{
    const Unit u = unitOf(unit, dayStep);
    if (u == Unit::None)
        return std::nullopt;
    return step(date, cycle, u);
}

QDate nextDueDate(const QDate &last, int cycle, QStringView unit, bool dayStep)
{
    return stepCycle(last, cycle, unit, dayStep).value_or(last);
}

QDate plannedDate(const QDate &monthEnd, const QDate &today)
{
    // dateSerial carries: today the 31st and a plan month ending 2024-04-30 give 2024-05-01.
    return dateSerial(monthEnd.year(), monthEnd.month(), today.day());
}

int dayDialogStart(const QDate &monthEnd, const QDate &today, const QDate &rowDate)
{
    const QDate first(monthEnd.year(), monthEnd.month(), 1);
    if (!rowDate.isValid())
        return std::min(today.day(), monthEnd.day());
    if (rowDate < first)
        return 1;
    // Example with month end 2024-02-29: a carried row date of 2024-03-01 starts at 29, and a
    // January date starts at 1.
    return rowDate > monthEnd ? monthEnd.day() : rowDate.day();
}

std::optional<QDate> forecastDate(const QDate &last, int cycle, QStringView unit, bool dayStep, const QDate &start,
                                  const QDate &end)
{
    const Unit u = unitOf(unit, dayStep);
    QDate n = last;
    // The first step is always taken, so the last date itself is not returned while a step exists.
    // The cycle test keeps the loop able to reach start.
    if (u != Unit::None && cycle > 0) {
        n = step(n, cycle, u);
        while (n < start) {
            n = skipAhead(n, cycle, u, start);
            if (n < start)
                n = step(n, cycle, u);
        }
    }
    // A unit without a step keeps the last date even when it lies before start.
    if (n > end)
        return std::nullopt;
    return n;
}

} // namespace tarvel
