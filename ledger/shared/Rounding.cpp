#include "shared/Rounding.h"

#include <QLocale>

#include <cmath>

namespace qorva::ledger {

namespace {

constexpr int kFractionDigits = 9;
constexpr int kSignificantDigits = 15; // what a double holds reliably

// A string of decimal digits with one added at its last digit, carrying through the digits.
QString plusOneUnit(QString digits)
{
    int i = int(digits.size()) - 1;
    while (i >= 0) {
        if (digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        }
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    return digits;
}

// The magnitude as decimal text "<integer digits>.<fraction digits>", at most nine fraction digits
// rounded half up at the ninth, trailing zeros dropped; the integer part is empty below 1.
QString decimalText(double magnitude)
{
    // First the value as far as a double knows it, so 1.005 reads 1.005 and not 1.00499999...
    const int intDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    const int decimals = std::max(0, kSignificantDigits - intDigits);
    QString text = QLocale::c().toString(magnitude, 'f', decimals);
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    int point = int(text.indexOf(QLatin1Char('.')));
    QString intPart = text.left(point);
    QString frac = text.mid(point + 1);
    if (frac.size() > kFractionDigits) {
        const bool up = frac.at(kFractionDigits) >= QLatin1Char('5');
        frac.truncate(kFractionDigits);
        if (up) {
            const QString digits = plusOneUnit(intPart + frac);
            intPart = digits.left(digits.size() - kFractionDigits);
            frac = digits.right(kFractionDigits);
        }
    }
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (intPart == QLatin1String("0"))
        intPart.clear();
    return intPart + QLatin1Char('.') + frac;
}

} // namespace

double round_to_digits(double value, int places, bool *refused)
{
    if (refused)
        *refused = places < 0;
    if (places < 0)
        return 0.0;
    if (!std::isfinite(value))
        return value;

    const bool negative = value < 0;
    const QString text = decimalText(std::fabs(value));
    const int point = int(text.indexOf(QLatin1Char('.')));
    const QString head = text.left(point);
    const QString tail = text.mid(point + 1);
    if (places >= kFractionDigits)
        return value; // finer than the decimal text reads
    if (places >= tail.size()) {
        // Nothing to cut: the value as its decimal text reads, without the binary noise a sum
        // leaves past the ninth place (82940.7000000002 gives 82940.7).
        QString figure = head.isEmpty() ? QStringLiteral("0") : head;
        if (!tail.isEmpty())
            figure += QLatin1Char('.') + tail;
        const double exact = figure.toDouble();
        return negative ? -exact : exact;
    }

    // The kept digits, one unit more at the last kept place when the first digit cut off is 5 or
    // more, read back from their text so the result is the double nearest the decimal figure.
    QString digits = head + tail.left(places);
    if (tail.at(places) >= QLatin1Char('5'))
        digits = plusOneUnit(digits.isEmpty() ? QStringLiteral("0") : digits);
    const qsizetype intDigits = digits.size() - places;
    QString figure = intDigits > 0 ? digits.left(intDigits) : QStringLiteral("0");
    if (places > 0)
        figure += QLatin1Char('.') + digits.right(places);
    const double result = figure.toDouble();
    return negative ? -result : result;
}

QString roundedText(double value, int places)
{
    QString s = QLocale::c().toString(round_to_digits(value, std::max(0, places)), 'f', std::max(0, places));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace qorva::ledger
