/*
 * Decides keystroke by keystroke whether a decimal entry takes a key, judging only from the
 * current text, the selection flag and the key itself.
 */
#include "core/EntryKeys.h"

namespace qorva {

DecimalKey decimalKey(const QString &text, int places, bool hasSelection, QChar key)
{
    if (key == kBackspace)
        return DecimalKey::Take;
    if (key == QChar(0x3002)) // the ideographic full stop
        return DecimalKey::RefuseWithHint;
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QLatin1Char('.'))
        return DecimalKey::Refuse;
    const int point = int(text.indexOf(QLatin1Char('.')));
    // For example, with places 2 the text "3.14" has size 4, which equals 1 + 1 + 2, so another
    // digit is refused. "3.1" or any selection takes it.
    if (point < 0 || hasSelection || text.size() != point + 1 + places)
        return DecimalKey::Take;
    return DecimalKey::Refuse;
}

} // namespace qorva
