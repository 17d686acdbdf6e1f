/*
 * Builds a forecast of upcoming care work for a date range. forecastSql assembles the header,
 * definition and row statements, and forecastRowDate decides whether and when one definition row
 * falls due in the range. generateForecast runs them inside one transaction: it writes the header,
 * reads the due rows through a callback that applies forecastRowDate, then inserts them under the
 * new header number. Any error returns before the commit is reached.
 */
#include "plans/core/Forecast.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/CycleDates.h"
#include "plans/core/DueRows.h"

using namespace qorva;

namespace tarvel {

ForecastSql forecastSql(const ForecastKind &f)
{
    const CareKind &k = careKind(f.care);
    ForecastSql s;
    s.header = QStringLiteral("INSERT INTO %1 (jhbh,jhsj,qssj,jssj) VALUES (?,?,?,?)").arg(f.header);
    s.definitions = definitionRowsSql(k);
    // The row insert copies the forecast columns from the definition joined to BASEDATA and
    // Department, so a definition whose machine is not in the ledger, or has no matching
    // department, yields no row.
    s.insertRow = QStringLiteral("INSERT INTO %1 (jhbh,%2) SELECT ?,%3 FROM %4 d,BASEDATA,Department "
                                 "WHERE d.%5=? AND BASEDATA.EQUIPMENTID=d.sbnm AND BASEDATA.BMNM=Department.bmnm")
                      .arg(f.rows, k.forecastColumns, k.forecastValues, k.definitions, k.definitionKey);
    return s;
}

std::optional<QDate> forecastRowDate(const CareKind &kind, const QVariant &cycle, const QVariant &unit,
                                     const QVariant &lastDate, const QDate &start, const QDate &end)
{
    const std::optional<int> c = wholeCycle(cycle);
    const QDate last = lastDateOf(lastDate);
    // A cycle that is not whole, a cycle of 0 or below, or a last date that does not parse gives
    // no row.
    if (!c || *c <= 0 || !last.isValid())
        return std::nullopt;
    return forecastDate(last, *c, unit.toString(), kind.dayStep, start, end);
}

GenerateResult generateForecast(const QSqlDatabase &db, const ForecastKind &fk, const QDate &start, const QDate &end,
                                const QDate &today)
{
    GenerateResult r;
    // Refused before any transaction begins, so nothing is read or written.
    if (start > end) {
        r.outcome = GenerateOutcome::Refused;
        return r;
    }
    const CareKind &kind = careKind(fk.care);
    const ForecastSql s = forecastSql(fk);

    Transaction t(db);
    if (!t.ok()) {
        r.error = t.error();
        return r;
    }
    r.jhbh = qint32(sql::nextKey(t, fk.header.toString(), QStringLiteral("jhbh"), &r.error));
    if (r.error)
        return r;
    if ((r.error = sql::exec(db, s.header, {r.jhbh, toIsoDate(today), toIsoDate(start), toIsoDate(end)})))
        return r;
    // Same order as readForecastList keeps them (jhsj, qssj, jssj), so the result can be matched
    // against a listed entry's dates.
    r.dates = {toIsoDate(today), toIsoDate(start), toIsoDate(end)};
    const QList<DueRow> due = readDueRows(
        db, kind,
        [&](const QVariant &cycle, const QVariant &unit, const QVariant &last) {
            return forecastRowDate(kind, cycle, unit, last, start, end);
        },
        &r.error);
    if (r.error)
        return r;
    if ((r.error = insertDueRows(db, s.insertRow, r.jhbh, due, {}, &r.rows)))
        return r;
    // The outcome stays Failed unless the commit itself succeeds.
    if (!(r.error = t.commit()))
        r.outcome = GenerateOutcome::Done;
    return r;
}

} // namespace tarvel
