#include "report/Format.h"

#include "core/Numbers.h"
#include "report/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace qorva::report {

namespace {

// value × 10^places as printed with 15 significant digits: the decimal value the user sees.
double scaledDecimal(double value, int places)
{
    return QString::number(value * std::pow(10.0, places), 'g', 15).toDouble();
}

bool isNumeric(const QVariant &v, double *out)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    default: {
        const std::optional<double> d = num::parseNumber(v.toString());
        if (d)
            *out = *d;
        return d.has_value();
    }
    }
}

QDate asDate(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed().left(10);
    for (const char *f : {"yyyy-MM-dd", "yyyy.MM.dd", "yyyy/MM/dd", "yyyy-M-d", "yyyy.M.d", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

QString numberText(double value, const QString &format)
{
    // literal prefix: a quoted text or any characters before the first digit placeholder
    QString prefix, body, suffix;
    int i = 0;
    while (i < format.size() && !QStringLiteral("#0.,").contains(format.at(i))) {
        if (format.at(i) == QLatin1Char('"')) {
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            prefix += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? int(format.size()) : end + 1;
        } else {
            prefix += format.at(i++);
        }
    }
    while (i < format.size() && QStringLiteral("#0.,").contains(format.at(i)))
        body += format.at(i++);
    suffix = format.mid(i).remove(QLatin1Char('"'));
    if (suffix.contains(QLatin1Char('%')))
        value *= 100.0;

    const int dot = int(body.indexOf(QLatin1Char('.')));
    const int places = dot < 0 ? 0 : int(body.size()) - dot - 1;
    const bool grouping = body.contains(QLatin1Char(','));
    const double rounded = roundHalfAway(value, places);
    QString digits;
    if (grouping) {
        QLocale c(QLocale::C);
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        digits = c.toString(std::abs(rounded), 'f', places);
    } else {
        digits = QString::number(std::abs(rounded), 'f', places);
    }
    return (rounded < 0 ? QStringLiteral("-") : QString()) + prefix + digits + suffix;
}

} // namespace

double roundHalfAway(double value, int places)
{
    const double s = scaledDecimal(std::abs(value), places);
    const double r = std::floor(s + 0.5) / std::pow(10.0, places);
    return value < 0 ? -r : r;
}

double roundHalfEven(double value, int places)
{
    const double s = scaledDecimal(std::abs(value), places);
    double r = std::floor(s);
    const double frac = s - r;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    r /= std::pow(10.0, places);
    return value < 0 ? -r : r;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (format.isEmpty())
        return keyText(value); // the value as it is, a whole real without decimals
    if (format == QStringLiteral("是/否")) {
        double d = 0;
        if (isNumeric(value, &d))
            return d != 0 ? QStringLiteral("是") : QStringLiteral("否");
        return value.toString();
    }
    if (format.contains(QLatin1Char('y')) || format.contains(QLatin1Char('d'))) {
        const QDate d = asDate(value);
        return d.isValid() ? d.toString(format) : value.toString();
    }
    double number = 0;
    if (!isNumeric(value, &number))
        return value.toString();
    return numberText(number, format);
}

} // namespace qorva::report
