/*
 * Turns the new-equipment print's year choice or month span into a condition on basedata.DATEFROM,
 * together with the period text for the page header. Months are padded to two digits so that the
 * "yyyy.mm" strings compare correctly as text.
 */
#include "prints/NewEquipmentPeriod.h"

namespace qorva::ledger {

namespace {
QString month(const QString &typed, const char *empty)
{
    const QString m = typed.trimmed();
    if (m.isEmpty())
        return QString::fromLatin1(empty);
    // "3" becomes "03", an empty box takes the given default, and longer texts are kept as typed.
    return m.size() == 1 ? QLatin1Char('0') + m : m;
}

const QString kOpenEnd(7, QLatin1Char(' '));
} // namespace

bool isEmptySpan(const NewEquipmentRequest &r)
{
    return r.span && r.fromYear.trimmed().isEmpty() && r.toYear.trimmed().isEmpty();
}

NewEquipmentPeriod newEquipmentPeriod(const NewEquipmentRequest &r)
{
    if (!r.span) {
        const QString y = r.year.trimmed();
        if (y.isEmpty())
            return {};
        // A single year, for example "2005", binds "2005.01" and "2005.12".
        return {SqlCondition{QStringLiteral("basedata.DATEFROM >= ? AND basedata.DATEFROM <= ?"),
                             {y + QStringLiteral(".01"), y + QStringLiteral(".12")}},
                y + QStringLiteral("年度")};
    }
    const QString y1 = r.fromYear.trimmed(), y2 = r.toYear.trimmed();
    // Both ends are built even when their year is empty; each one is used only when its year is
    // given.
    const QString start = y1 + QLatin1Char('.') + month(r.fromMonth, "01");
    const QString end = y2 + QLatin1Char('.') + month(r.toMonth, "12");
    if (!y1.isEmpty() && !y2.isEmpty())
        return {SqlCondition{QStringLiteral("basedata.DATEFROM >= ? AND basedata.DATEFROM <= ?"), {start, end}},
                start + QStringLiteral(" - ") + end};
    if (!y1.isEmpty())
        return {SqlCondition{QStringLiteral("basedata.DATEFROM >= ?"), {start}}, start + QStringLiteral(" - ") + kOpenEnd};
    if (!y2.isEmpty())
        return {SqlCondition{QStringLiteral("basedata.DATEFROM <= ?"), {end}}, kOpenEnd + QStringLiteral(" - ") + end};
    // When both years are empty there is no condition and no text, which is the case isEmptySpan
    // detects.
    return {};
}

} // namespace qorva::ledger
