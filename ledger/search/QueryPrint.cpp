/*
 * Builds what the search's prints read: the SQL tail that picks a ledger's machines, the footer
 * figures, the label map and the statement for the statistics print. ledgerFooter runs two
 * queries. The first gets the count and sums of the selection, the second the count of all
 * machines with a department. On an error, or when there are no such machines, it returns the
 * share "0" and no newness.
 */
#include "search/QueryPrint.h"

#include "core/Database.h"
#include "search/FindTotals.h"

namespace qorva::ledger {

namespace {

const QString kFrom = QStringLiteral(" FROM basedata, department WHERE basedata.BMNM = department.bmnm");

QString whereText(bool picked, const SqlCondition &where)
{
    // A picked print ignores `where` and its binds and keeps only the machines marked renxuan = 1.
    if (picked)
        return QStringLiteral(" AND basedata.renxuan = 1");
    // The parentheses keep an OR inside the condition from splitting away from the department join
    // before it.
    return where.isEmpty() ? QString() : QStringLiteral(" AND (") + where.sql + QLatin1Char(')');
}

} // namespace

LedgerSelection ledgerPrintSelection(bool picked, const SqlCondition &where)
{
    return LedgerSelection{true, picked ? SqlCondition{QStringLiteral("basedata.renxuan = 1"), {}} : where};
}

LedgerFooter ledgerFooter(const QSqlDatabase &db, bool picked, const SqlCondition &where, bool appendix, DbError *err)
{
    // This default is what every early return hands back.
    LedgerFooter out{QStringLiteral("0"), std::nullopt};
    DbError e;
    const QList<QVariantList> rows =
        sql::readRows(db,
                      QStringLiteral("SELECT count(basedata.EQUIPMENTNO), sum(basedata.\"VALUE\"), sum(basedata.PUREVALUE)")
                          + kFrom + whereText(picked, where),
                      picked ? QVariantList() : where.binds, &e);
    // The total is asked for only when the first query succeeded. It counts the whole join, so it
    // needs no binds.
    const qint64 all = e ? 0 : sql::scalar(db, QStringLiteral("SELECT count(basedata.EQUIPMENTNO)") + kFrom, {}, &e).toLongLong();
    if (err)
        *err = e;
    // A zero total would make the share divide by zero.
    if (e || rows.isEmpty() || all == 0)
        return out;
    const QVariantList &r = rows.first();
    const double n = r.at(0).toDouble();
    // sum() over no rows gives Null, which counts as 0 here.
    const double v = r.at(1).isNull() ? 0.0 : r.at(1).toDouble();
    if (appendix)
        out.newness = v <= 0 ? QStringLiteral("0") : newnessText(r.at(2), v);
    // For example, 25 found among 200 gives 25 × 100 / 200 = 12.5, which goes to percentText.
    out.share = percentText(n * 100.0 / double(all));
    return out;
}

QHash<QString, QString> ledgerPrintLabels(const LedgerFooter &footer, const QString &title)
{
    QHash<QString, QString> labels{{QStringLiteral("Labelbfb"), footer.share}, {QStringLiteral("Labelbt"), title}};
    if (footer.newness)
        labels.insert(QStringLiteral("Labelxishu"), *footer.newness);
    return labels;
}

SqlStatement statisticsRows()
{
    return SqlStatement{QStringLiteral("SELECT * FROM find_report ORDER BY rowid LIMIT 1"), {}};
}

} // namespace qorva::ledger
