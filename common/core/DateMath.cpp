/*
 * Builds schedule dates, adds cycles by unit, and formats and reads the stored date texts. Every
 * builder goes through dateSerial, which normalises the month and lets the day run on with
 * addDays.
 */
#include "core/DateMath.h"

#include <QRegularExpression>

namespace qorva {

QDate dateSerial(int year, int month, int day)
{
    // Normalise the month into the year first (month 13 is January of the next year, month 0
    // December of the year before), then let the day run on from the first of that month.
    int m0 = month - 1;
    // Example: month 14 gives m0 13, year plus 1, month 2. Month 0 gives m0 -1, -((11+1)/12) = -1
    // year, and m0 11, which is December.
    year += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 = ((m0 % 12) + 12) % 12;
    return QDate(year, m0 + 1, 1).addDays(day - 1);
}

QDate addMonthsCarry(const QDate &date, int months)
{
    if (!date.isValid())
        return {};
    return dateSerial(date.year(), date.month() + months, date.day());
}

QDate addYearsCarry(const QDate &date, int years)
{
    if (!date.isValid())
        return {};
    return dateSerial(date.year() + years, date.month(), date.day());
}

QDate addCycle(const QDate &date, int count, const QString &unit)
{
    if (unit == QStringLiteral("天"))
        return date.isValid() ? date.addDays(count) : QDate();
    if (unit == QStringLiteral("月"))
        return addMonthsCarry(date, count);
    if (unit == QStringLiteral("年"))
        return addYearsCarry(date, count);
    return {};
}

// Day 0 is the day before the first, so lastDayOfMonth(2024, 2) is dateSerial(2024, 3, 0), 29
// February.
QDate lastDayOfMonth(int year, int month) { return dateSerial(year, month + 1, 0); }

QString toDotDate(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }
QString toDotMonth(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM")) : QString(); }
QString toIsoDate(const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

QDate parseDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})[.\\-/](\\d{1,2})[.\\-/](\\d{1,2})"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    // Only the start is anchored, so trailing text such as a time is ignored; 2023.02.30 gives an
    // invalid QDate.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QDate parseMonth(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})[.\\-/](\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
}

} // namespace qorva
