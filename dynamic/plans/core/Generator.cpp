/*
 * Generates a new monthly plan. monthHeaderSql supplies the query for the newest month date and
 * the header insert. generateMonth checks the requested month against that date, writes the
 * header, hands the rows to the kind's writer, and commits, all in one transaction.
 */
#include "plans/core/Generator.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/CarePlan.h"
#include "plans/core/MonthRecords.h"

using namespace qorva;

namespace tarvel {

MonthHeaderSql monthHeaderSql(const CareKind &kind)
{
    return {QStringLiteral("SELECT max(jhsj) FROM %1").arg(kind.header),
            QStringLiteral("INSERT INTO %1 (jhbh,jhsj,bz) VALUES (?,?,?)").arg(kind.header)};
}

GenerateResult generateMonth(const QSqlDatabase &db, const CareKind &kind, int year, int month, const QString &remark,
                             const QDate &today)
{
    GenerateResult r;
    const QDate monthEnd = lastDayOfMonth(year, month);
    const MonthHeaderSql sql = monthHeaderSql(kind);

    Transaction t(db);
    if (!t.ok()) {
        r.error = t.error();
        return r;
    }
    const QDate newest = parseDate(sql::scalar(db, sql.newest, {}, &r.error).toString());
    if (r.error)
        return r;
    // With no month yet, max returns null and the date is invalid, so any month is accepted.
    // Otherwise the new month must end after the newest: with the newest at 2024-03-31, March 2024
    // and earlier are refused and April is accepted.
    if (newest.isValid() && monthEnd <= newest) {
        r.outcome = GenerateOutcome::Refused;
        return r;
    }
    r.jhbh = qint32(sql::nextKey(t, kind.header.toString(), QStringLiteral("jhbh"), &r.error));
    if (r.error)
        return r;
    if ((r.error = sql::exec(db, sql.insert, {r.jhbh, toIsoDate(monthEnd), asText(remark)})))
        return r;
    r.dates = {toIsoDate(monthEnd)};

    // Intactness and running hours write their own month records; every other kind writes plan
    // rows through writeCarePlan, which also receives today's date.
    switch (kind.id) {
    case Care::Whqk:
        // The previous month is the one with the largest number; the first month has none.
        r.error = writeIntactnessMonth(t, r.jhbh, r.jhbh - 1, &r.rows);
        break;
    case Care::Tsqk:
        r.error = writeHoursMonth(t, r.jhbh, monthEnd, &r.rows);
        break;
    default:
        r.error = writeCarePlan(t, kind, r.jhbh, monthEnd, today, &r.rows);
        break;
    }
    // The commit is attempted only once the header and all rows are written without error.
    if (!r.error)
        r.error = t.commit();
    if (!r.error)
        r.outcome = GenerateOutcome::Done;
    return r;
}

} // namespace tarvel
