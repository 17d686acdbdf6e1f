/*
 * Builds a care kind's plan SQL and writes the plan rows of a new month inside the caller's
 * transaction. writeCarePlan reads every definition row through readDueRows and keeps those that
 * isDueInMonth accepts, all with one shared planned date. It inserts them through insertDueRows,
 * which for level 1 calls back after each written row to move that definition's last date.
 */
#include "plans/core/CarePlan.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/CycleDates.h"
#include "plans/core/DueRows.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

CarePlanSql carePlanSql(const CareKind &k)
{
    CarePlanSql s;
    s.definitions = definitionRowsSql(k);
    // The join to BASEDATA and Department makes the SELECT yield nothing for a machine missing
    // from the ledger or without a department, so no row is inserted for it. The binds run jhbh,
    // then the planned-date ? inside planValues, then the key.
    s.insertRow = QStringLiteral("INSERT INTO %1 (jhbh,%2) SELECT ?,%3 FROM %4 d,BASEDATA,Department "
                                 "WHERE d.%5=? AND BASEDATA.EQUIPMENTID=d.sbnm AND BASEDATA.BMNM=Department.bmnm")
                      .arg(k.rows, k.planColumns,
                           k.planValues.toString().arg(QStringLiteral("Department.Department")), k.definitions,
                           k.definitionKey);
    if (k.planMovesLastDate)
        s.moveLastDate =
            QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(k.definitions, k.lastDate, k.definitionKey);
    return s;
}

bool isDueInMonth(const CareKind &kind, const QVariant &cycle, const QVariant &unit, const QVariant &lastDate,
                  const QDate &monthEnd)
{
    const std::optional<int> c = wholeCycle(cycle);
    const QDate last = lastDateOf(lastDate);
    if (!c || !last.isValid())
        return false;
    // The comparison is strict. Example: last date 2024-01-31 with cycle 1 and unit 月 steps to
    // 2024-03-02, which is not before the February month end 2024-02-29, so the row is not due in
    // February.
    return nextDueDate(last, *c, unit.toString(), kind.dayStep) < monthEnd;
}

DbError writeCarePlan(const Transaction &t, const CareKind &kind, qint32 jhbh, const QDate &monthEnd,
                      const QDate &today, int *rows)
{
    const QSqlDatabase db = t.db();
    const CarePlanSql s = carePlanSql(kind);
    // Every due row of the month gets this same date, computed once.
    const QDate planned = plannedDate(monthEnd, today);
    DbError err;
    const QList<DueRow> due = readDueRows(
        db, kind,
        [&](const QVariant &cycle, const QVariant &unit, const QVariant &last) -> std::optional<QDate> {
            if (isDueInMonth(kind, cycle, unit, last, monthEnd))
                return planned;
            return std::nullopt;
        },
        &err);
    if (err)
        return err;

    // Level 1: the schedule moves with the row it got, and only then (a machine without a
    // department gets no row, and nothing could restore its date when the plan is deleted).
    QSqlQuery move(db);
    // The update is prepared once, and only for level 1; for the other kinds the lambda returns
    // before using it.
    if (kind.planMovesLastDate && !move.prepare(s.moveLastDate))
        return DbError::fromSql(move.lastError());
    const QString plannedText = toIsoDate(planned);
    const auto moveLastDate = [&](const DueRow &row) -> DbError {
        if (!kind.planMovesLastDate)
            return {};
        move.bindValue(0, plannedText);
        move.bindValue(1, row.key);
        return move.exec() ? DbError{} : DbError::fromSql(move.lastError());
    };
    return insertDueRows(db, s.insertRow, jhbh, due, moveLastDate, rows);
}

} // namespace tarvel
