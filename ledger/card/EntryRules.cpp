#include "card/EntryRules.h"

namespace qorva::ledger {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
} // namespace

MonthKey monthMaskKey(const QString &text, bool hasSelection, QChar key)
{
    if (hasSelection)
        return {};
    const int n = int(text.size());
    if (key == kBackspace) {
        // A year and its point go together.
        if (n == 5 && text.endsWith(QLatin1Char('.')))
            return {MonthKey::Replace, text.left(3)};
        return {};
    }
    if (!isDigit(key) && key != QLatin1Char('.'))
        return {MonthKey::Refuse, {}};
    switch (n) {
    case 3: // the fourth digit of the year writes the point too
        return {MonthKey::Replace, text + key + QLatin1Char('.')};
    case 5: // a month digit from 2 to 9 is the month 0x
        if (key > QLatin1Char('1'))
            return {MonthKey::Replace, text + QLatin1Char('0') + key};
        return {};
    case 6: // a month beginning with 1 can only be 10, 11 or 12
        if (text.at(5) != QLatin1Char('0') && key > QLatin1Char('2'))
            return {MonthKey::Refuse, {}};
        return {};
    default:
        if (n >= 7)
            return {MonthKey::Refuse, {}};
        return {};
    }
}

std::optional<QString> checkMonth(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return raw;
    QString month;
    if (text.size() == 7 && text.at(4) == QLatin1Char('.'))
        month = text;
    else if (text.size() == 6 && text.at(4) == QLatin1Char('.'))
        month = text.left(5) + QLatin1Char('0') + text.at(5);
    else
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6}) {
        if (!isDigit(month.at(i)))
            return std::nullopt;
    }
    const int m = QStringView(month).mid(5, 2).toInt();
    if (m < 1 || m > 12)
        return std::nullopt;
    return month == text ? raw : month;
}

bool wholeNumberKey(QChar key) { return key == kBackspace || isDigit(key); }

} // namespace qorva::ledger
