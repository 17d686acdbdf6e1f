#include "core/Numbers.h"

#include <QLocale>

#include <cmath>

namespace qorva::num {

std::optional<double> parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only digits, signs, one point and an exponent: QLocale::c() alone would also take "inf" and "nan".
    for (const QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'+' && c != u'-' && c != u'e' && c != u'E')
            return std::nullopt;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> parseNumber(const QString &text, double min, double max)
{
    const std::optional<double> v = parseNumber(text);
    if (!v || *v < min || *v > max)
        return std::nullopt;
    return v;
}

std::optional<qint64> parseWhole(const QString &text, qint64 min, qint64 max)
{
    const std::optional<double> v = parseNumber(text);
    if (!v || std::trunc(*v) != *v)
        return std::nullopt;
    // Compare as doubles first: a huge value must not be converted to an integer that overflows.
    if (*v < double(min) || *v > double(max))
        return std::nullopt;
    const auto w = static_cast<qint64>(*v);
    if (w < min || w > max)
        return std::nullopt;
    return w;
}

} // namespace qorva::num
