/*
 * Shares the definition walk of plans and forecasts. All definition rows are read and filtered in
 * memory before any insert runs, then one prepared insert runs per kept row.
 */
#include "plans/core/DueRows.h"

#include "core/Database.h"
#include "core/DateMath.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

QString definitionRowsSql(const CareKind &k)
{
    // The column order is fixed (key, cycle, unit, last date) to match the value indexes that
    // readDueRows reads. Ordering by rowid keeps table order.
    return QStringLiteral("SELECT %1,%2,%3,%4 FROM %5 ORDER BY rowid")
        .arg(k.definitionKey, k.cycle, k.unit, k.lastDate, k.definitions);
}

QList<DueRow> readDueRows(const QSqlDatabase &db, const CareKind &kind, const DateOf &dateOf, DbError *err)
{
    QList<DueRow> out;
    QSqlQuery q = sql::run(db, definitionRowsSql(kind), {}, err);
    while (q.next()) {
        if (const std::optional<QDate> d = dateOf(q.value(1), q.value(2), q.value(3)))
            out.append({q.value(0), *d});
    }
    return out;
}

DbError insertDueRows(const QSqlDatabase &db, const QString &insert, qint32 jhbh, const QList<DueRow> &rows,
                      const std::function<DbError(const DueRow &)> &written, int *count)
{
    QSqlQuery q(db);
    if (!q.prepare(insert))
        return DbError::fromSql(q.lastError());
    int n = 0;
    for (const DueRow &r : rows) {
        q.bindValue(0, jhbh);
        q.bindValue(1, toIsoDate(r.date));
        q.bindValue(2, r.key);
        if (!q.exec())
            return DbError::fromSql(q.lastError());
        // An insert whose SELECT matched nothing is not counted and gets no callback.
        if (q.numRowsAffected() < 1)
            continue;
        ++n;
        if (written) {
            if (DbError e = written(r))
                return e;
        }
    }
    // `count` is set only when every row succeeded.
    if (count)
        *count = n;
    return {};
}

} // namespace tarvel
