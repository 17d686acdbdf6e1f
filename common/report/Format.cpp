/*
 * Turns report values into printed text: formatValue picks a kind from the format text, then
 * prints the value as keyText gives it, as one of two yes/no texts, as a parsed date, or as
 * figures through numberText. Rounding works on the decimal value as printed with 15 significant
 * digits, so both rounding functions round what the user sees rather than the binary value just
 * beside it. realKeyText writes a real's text into a caller's buffer without building a QString.
 */
#include "report/Format.h"

#include "core/Numbers.h"
#include "report/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace qorva::report {

namespace {

// value × 10^places as printed with 15 significant digits: the decimal value the user sees.
double scaledDecimal(double value, int places)
{
    // 2.675 × 100 lies just below 267.5 in binary, but printed with 15 significant digits it reads
    // 267.5, which is what the rounding then works on.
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
    // Bool counts as a number: true gives 1, false 0.
    case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    default: {
        // Any other type is read from its text; on failure *out is left as it was.
        const std::optional<double> d = num::parseNumber(v.toString());
        if (d)
            *out = *d;
        return d.has_value();
    }
    }
}

// A date written year, month and day with "-", "." or "/" between them ("2024-03-05",
// "2024.3.5"); what follows the first ten characters is ignored.
QDate parseDateText(QStringView s)
{
    s = s.trimmed().left(10);
    auto digits = [&](qsizetype &i, int least, int most, int *out) {
        int n = 0, v = 0;
        // Only ASCII digits count, so other digit characters end the field.
        while (i < s.size() && n < most && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            v = v * 10 + (s.at(i).unicode() - '0');
            ++i;
            ++n;
        }
        *out = v;
        return n >= least;
    };
    qsizetype i = 0;
    int y = 0, m = 0, d = 0;
    if (!digits(i, 4, 4, &y) || i >= s.size())
        return {};
    const QChar sep = s.at(i++);
    if (sep != u'-' && sep != u'.' && sep != u'/')
        return {};
    // Month and day must use the same separator as after the year, and nothing may follow the day:
    // "2024-3/5" and "2024-03-5x" give no date. QDate rejects an impossible month or day, and the
    // caller then shows the value as text.
    if (!digits(i, 1, 2, &m) || i >= s.size() || s.at(i++) != sep || !digits(i, 1, 2, &d) || i != s.size())
        return {};
    return QDate(y, m, d);
}

QDate asDate(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return parseDateText(v.toString());
}

QString dateText(const QDate &d, const QString &format)
{
    // The common format is written digit by digit for four-digit years, skipping QDate::toString;
    // any other year or format goes through toString.
    if (format == QLatin1String("yyyy-MM-dd") && d.year() >= 1000 && d.year() <= 9999) {
        const int y = d.year(), m = d.month(), day = d.day();
        const char16_t text[] = {char16_t(u'0' + y / 1000),      char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                                 char16_t(u'0' + y % 10),        u'-',
                                 char16_t(u'0' + m / 10),        char16_t(u'0' + m % 10),       u'-',
                                 char16_t(u'0' + day / 10),      char16_t(u'0' + day % 10)};
        return QString(reinterpret_cast<const QChar *>(text), 10);
    }
    return d.toString(format);
}

QString numberText(double value, const QString &format)
{
    // literal prefix: a quoted text or any characters before the first digit placeholder
    QString prefix, body, suffix;
    int i = 0;
    // A quote with no closing quote takes the rest of the format as prefix.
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
    // "0.00%" with 0.125 prints 12.50%.
    if (suffix.contains(QLatin1Char('%')))
        value *= 100.0;

    const int dot = int(body.indexOf(QLatin1Char('.')));
    const int places = dot < 0 ? 0 : int(body.size()) - dot - 1;
    const bool grouping = body.contains(QLatin1Char(','));
    const double rounded = roundHalfAway(value, places);
    QString digits;
    if (grouping) {
        QLocale c(QLocale::C);
        // The C locale leaves out group separators by default; resetting the options brings the
        // commas back.
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        digits = c.toString(std::abs(rounded), 'f', places);
    } else {
        digits = QString::number(std::abs(rounded), 'f', places);
    }
    // The sign goes before the prefix: -1234.5 with "\"￥\"#,##0.00" prints -￥1,234.50. A value
    // that rounds to zero, such as -0.001 at 2 places, gives -0, which is not below 0 and so
    // prints without a minus.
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
    // Ties go to the even neighbour: 2.5 at 0 places stays 2, 3.5 becomes 4.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    r /= std::pow(10.0, places);
    return value < 0 ? -r : r;
}

int realKeyText(double d, char16_t *out)
{
    // the digits of a whole number below 10^15, with its sign
    auto digits = [](qint64 n, char16_t *at) {
        char16_t tmp[20];
        int k = 0;
        // Negating n + 1 before adding 1 keeps the most negative qint64 from overflowing.
        quint64 u = n < 0 ? quint64(-(n + 1)) + 1 : quint64(n);
        do {
            tmp[k++] = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u);
        int len = 0;
        if (n < 0)
            at[len++] = u'-';
        while (k)
            at[len++] = tmp[--k];
        return len;
    };
    // Whole values below 10^15 print as plain digits: 42.0 gives 42.
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
        return digits(qint64(d), out);
    // A value that is the nearest double to a decimal of at most 6 places and 15 significant
    // digits (and not below 1e-4, which prints with an exponent): rounded to 15 significant
    // digits it is that decimal, whose text is its digits without trailing zeros.
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (std::isfinite(d) && std::abs(d) >= 1e-4) {
        for (int k = 1; k <= 6; ++k) {
            const double scaled = d * kScale[k];
            if (!(std::abs(scaled) < 1e15))
                break;
            const qint64 n = qint64(std::llround(scaled));
            // A scale is taken only when it gives back the value exactly and leaves no trailing
            // zero: 3596960.6 matches at k = 1 with n = 35969606, giving 3596960.6.
            if (double(n) / kScale[k] != d || n % 10 == 0)
                continue;
            const qint64 whole = n / qint64(kScale[k]);
            qint64 fraction = std::abs(n % qint64(kScale[k]));
            int len = 0;
            if (n < 0)
                out[len++] = u'-';
            len += digits(std::abs(whole), out + len);
            out[len++] = u'.';
            // The fraction fills its k places from the right, keeping leading zeros: 0.05 gives n
            // = 5 at k = 2 and prints 0.05.
            for (int i = k - 1; i >= 0; --i) {
                out[len + i] = char16_t(u'0' + fraction % 10);
                fraction /= 10;
            }
            return len + k;
        }
    }
    const QString text = QString::number(d, 'g', 15);
    // The text is cut to the buffer's room.
    const int len = int(std::min<qsizetype>(text.size(), kRealTextRoom));
    std::copy_n(text.utf16(), len, out);
    return len;
}

FormatKind formatKind(const QString &format)
{
    if (format.isEmpty())
        return FormatKind::Plain;
    if (format == QStringLiteral("是/否"))
        return FormatKind::YesNo;
    // Any 'y' or 'd' anywhere in the format makes it a date format.
    if (format.contains(QLatin1Char('y')) || format.contains(QLatin1Char('d')))
        return FormatKind::Date;
    return FormatKind::Figures;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return {};
    const FormatKind kind = formatKind(format);
    if (kind == FormatKind::Plain)
        return keyText(value); // the value as it is, a whole real without decimals
    if (kind == FormatKind::YesNo) {
        double d = 0;
        if (isNumeric(value, &d))
            return d != 0 ? QStringLiteral("是") : QStringLiteral("否");
        // A value that is not a number is shown as its own text.
        return value.toString();
    }
    if (kind == FormatKind::Date) {
        // the rows of a plan mostly share their dates: the last one is kept
        thread_local QVariant lastValue;
        thread_local QString lastFormat, lastText;
        if (value == lastValue && format == lastFormat)
            return lastText;
        const QDate d = asDate(value);
        lastText = d.isValid() ? dateText(d, format) : value.toString();
        lastValue = value;
        lastFormat = format;
        return lastText;
    }
    double number = 0;
    if (!isNumeric(value, &number))
        return value.toString();
    return numberText(number, format);
}

} // namespace qorva::report
