/*
 * Escapes each "\", "%" and "_" with a backslash so that, under ESCAPE '\', the pattern matches
 * only the text itself; "a_b%" becomes "a\_b\%".
 */
#include "SqlCondition.h"

namespace qorva {

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace qorva
