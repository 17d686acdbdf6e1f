#pragma once
#include <QChar>
#include <QString>

namespace qorva {

// Key rules of entries that take numbers, asked key by key by the windows' key filters;
// kBackspace stands for the backspace key.
inline constexpr QChar kBackspace = QChar(0x08);

// Amount and decimal entries with `places` digits after the point: backspace, digits and "."
// pass, except that no digit or point passes once `places` characters follow the point and
// nothing is selected; the full-width point "。" is refused with kFullStopMessage, every other key
// silently.
enum class DecimalKey { Take, Refuse, RefuseWithHint };
DecimalKey decimalKey(const QString &text, int places, bool hasSelection, QChar key);
inline const QString kFullStopMessage = QStringLiteral("提示：小数点为“.”而不应为“。”！");

} // namespace qorva
