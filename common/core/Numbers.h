#pragma once
#include <QString>

#include <limits>
#include <optional>

namespace qorva::num {

// The largest quantity, amount or count a figure field takes (hours, money in yuan, quotas,
// counts): far beyond any real figure, yet sums over a whole plant, the rates computed from them
// and money rounded to cents stay finite and exact to the cent.
inline constexpr double kMaxFigure = 1e12;

// The refusal of a typed figure outside its field's range: “本次增值”的数值超出允许的范围！
inline QString outOfRange(const QString &caption)
{
    return QStringLiteral("“%1”的数值超出允许的范围！").arg(caption);
}

// The refusal of a typed text that is no number: “计划保养费用”的值“abc”不是有效的数字
inline QString notANumber(const QString &caption, const QString &text)
{
    return QStringLiteral("“%1”的值“%2”不是有效的数字").arg(caption, text);
}

// The refusal of a typed text that is no whole number from 0 to `max`.
inline QString notAWhole(const QString &caption, const QString &text, qint64 max)
{
    return QStringLiteral("“%1”的值“%2”不是0到%3之间的整数").arg(caption, text).arg(max);
}

// The one reading of a number that a user typed or a file supplied. Blanks around the text are
// ignored; the text is a plain decimal number with an optional sign, decimal point and exponent
// ("12", "-3.5", ".5", "1e3"). Infinity, NaN, an overflow, an empty text and anything else are
// refused (nullopt), so such a value never reaches the database.
std::optional<double> parseNumber(const QString &text);

// As parseNumber, and also refused outside [min, max].
std::optional<double> parseNumber(const QString &text, double min, double max);

// A whole number in [min, max]: the text must read as a number without a fractional part
// ("12", "+7", "-3"); "2.5" and "1e20" for a 32-bit field are refused.
std::optional<qint64> parseWhole(const QString &text, qint64 min = std::numeric_limits<int>::min(),
                                 qint64 max = std::numeric_limits<int>::max());

} // namespace qorva::num
