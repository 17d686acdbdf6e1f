#pragma once
#include <QString>
#include <QVariant>

namespace qorva::report {

// Rounding on the decimal digits as printed, so 2.675 at 2 places is 2.68 although the binary
// value lies just below.
double roundHalfAway(double value, int places);
double roundHalfEven(double value, int places);

// The text of a value in a report field format:
//   ""                          the value as it is; a whole real without decimals
//   "0", "0.0", "0.00", ...     a number with that many decimals, rounded half away from zero
//   "#,##0.00", "\"￥\"#,##0.00" with digit grouping and a literal prefix in double quotes
//   "0.00%"                     a fraction shown as a percentage
//   "yyyy-MM-dd", "yyyy年M月"   a date (a date value or a text "yyyy-MM-dd" or "yyyy.MM.dd")
//   "是/否"                     a yes/no value (1 or 0) as one of the two texts
// Null gives an empty text; a value that does not fit its format is shown as it is.
QString formatValue(const QVariant &value, const QString &format);

// What a format prints a value as: as it is (no format), "是" or "否", a date (the format holds
// "y" or "d"), or figures (a number with its decimals, prefix and suffix).
enum class FormatKind { Plain, YesNo, Date, Figures };
FormatKind formatKind(const QString &format);

// The text keyText() gives a real (what formatValue() prints for it without a format), written
// into `out` (room for kRealTextRoom characters) without making a QString; its length. Whole
// numbers and the decimals of money and measures are written directly, other values as
// QString::number() writes them.
inline constexpr int kRealTextRoom = 40;
int realKeyText(double value, char16_t *out);

} // namespace qorva::report
