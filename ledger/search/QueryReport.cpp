/*
 * Turns the search's bound condition back into readable SQL text, and uses that text together with
 * the statement of the result places and the order in words to build the kept "查询结果报表".
 */
#include "search/QueryReport.h"

#include "search/FindCondition.h"

namespace qorva::ledger {

QString conditionInWords(const SqlCondition &where)
{
    if (where.isEmpty())
        return {};
    QString out;
    bool quoted = false;
    qsizetype bind = 0;
    // Each single quote flips `quoted`, so a "?" inside a literal stays as text. For example,
    // "NAME = ? AND X = '?'" with the bind "a'b" gives "NAME = 'a''b' AND X = '?'".
    for (const QChar c : where.sql) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c != QLatin1Char('?') || quoted) {
            out += c;
            continue;
        }
        // When there are more "?" than binds, the extra ones read as Null.
        const QVariant v = bind < where.binds.size() ? where.binds.at(bind) : QVariant();
        ++bind;
        if (v.isNull())
            out += QStringLiteral("Null");
        else if (v.typeId() == QMetaType::QString)
            out += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            out += v.toString();
    }
    return QStringLiteral(" and (") + out + QLatin1Char(')');
}

KeptReport queryReportOf(const SqlCondition &where, const SortOrder &order)
{
    // The machines go in with their places in the search's order, which the report keeps.
    return queryResultReport(resultPlacesStatement(where, order), conditionInWords(where),
                             QStringLiteral(" ORDer by ") + orderText(order));
}

} // namespace qorva::ledger
