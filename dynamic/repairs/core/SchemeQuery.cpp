/*
 * Builds a search over earlier repair orders from the keyword box's text and an optional part
 * number, then reads the matching orders sorted by equipment. schemeKeywords splits the text into
 * keywords. schemeCondition joins one LIKE term per keyword and one EXISTS term with AND.
 * findSchemes passes that condition to readOrders.
 */
#include "repairs/core/SchemeQuery.h"

namespace tarvel {

using namespace qorva;

QStringList schemeKeywords(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Empty pieces stay, and inner blanks are kept: " x, y " is trimmed to "x, y", which gives "x"
    // and " y", and "a,,b" gives three keywords.
    return t.split(QLatin1Char(','));
}

SqlCondition schemeCondition(const QStringList &keywords, const QString &partNumber)
{
    SqlCondition out;
    // " AND " goes in only once `out` holds a term, so the condition never starts with AND; with
    // no keyword and no part number it stays empty.
    for (const QString &k : keywords) {
        if (!out.isEmpty())
            out.append(QStringLiteral(" AND "));
        // The % on both sides lets the keyword occur anywhere in wxgjc.
        out.append(QStringLiteral("wx_wxd.wxgjc LIKE ? ESCAPE '\\'"),
                   {QLatin1Char('%') + likeLiteral(k) + QLatin1Char('%')});
    }
    if (!partNumber.isEmpty()) {
        if (!out.isEmpty())
            out.append(QStringLiteral(" AND "));
        // The subquery goes from the order through bj_gh to the catalogue row whose bh equals the
        // number exactly.
        out.append(QStringLiteral("EXISTS (SELECT 1 FROM bj_gh, bjlb WHERE bj_gh.wxdid = wx_wxd.wxdnm "
                                  "AND bjlb.id = bj_gh.bjid AND bjlb.bh = ?)"),
                   {partNumber});
    }
    return out;
}

QList<OrderRow> findSchemes(const QSqlDatabase &db, const QString &keywordText, const QString &partNumber, DbError *err)
{
    return readOrders(db, schemeCondition(schemeKeywords(keywordText), partNumber), OrderSort::ByEquipment, err);
}

} // namespace tarvel
