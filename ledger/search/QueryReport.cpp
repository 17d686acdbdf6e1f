#include "search/QueryReport.h"

#include "freereport/ReportCatalogue.h"
#include "search/FindCondition.h"

namespace qorva::ledger {

QString conditionInWords(const SqlCondition &where)
{
    if (where.isEmpty())
        return {};
    QString out;
    bool quoted = false;
    qsizetype bind = 0;
    for (const QChar c : where.sql) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c != QLatin1Char('?') || quoted) {
            out += c;
            continue;
        }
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
    QList<ReportOrder> byFields;
    for (const SortKey &k : order) {
        const int p = cataloguePosition(k.column);
        if (p >= 0)
            byFields.append(ReportOrder{reportCatalogue().at(p).column, k.direction == SortKey::Direction::Desc});
    }
    // The report sorts by itself; the keys go in by key.
    return queryResultReport(resultKeysStatement(where, {}), byFields, conditionInWords(where));
}

} // namespace qorva::ledger
