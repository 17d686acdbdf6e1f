#pragma once
#include "core/EntryKeys.h"

#include <QChar>
#include <QString>

#include <optional>

namespace qorva::ledger {

// What may be typed into the card's fields, key by key. The window's key filters ask these and
// do what they answer; kBackspace stands for the backspace key.
using qorva::kBackspace;

// Month fields "yyyy.mm". When text is selected every key is taken as usual.
struct MonthKey {
    enum Kind { Take, Refuse, Replace } kind = Take;
    QString text; // the field's new text for Replace (the caret then goes to the end)
};
MonthKey monthMaskKey(const QString &text, bool hasSelection, QChar key);

// Leaving a month field: nothing when the text must be typed again ("请确定日期的格式为“####.##”！"),
// else the text the field keeps (empty, "yyyy.mm", or "yyyy.m" written as "yyyy.0m"). A month
// needs four digits, a point and a month 01 to 12.
std::optional<QString> checkMonth(const QString &text);
inline const QString kMonthFormatMessage = QStringLiteral("请确定日期的格式为“####.##”！");

// Decimal fields with `places` digits after the point (the suite's one rule).
using qorva::DecimalKey;
using qorva::decimalKey;
using qorva::kFullStopMessage;

// Whole-number fields: digits and backspace.
bool wholeNumberKey(QChar key);

} // namespace qorva::ledger
