/*
 * Deletes whole plan months, a month's machines or single rows, and sets a row's planned date.
 * Each change runs in its own Transaction, started by beginOnNewestMonth with the listed month's
 * dates so that it acts only on the month as listed. A row whose status is done or done with a
 * problem counts as executed. Such rows make deletePlan and deletePlanRow refuse, and make
 * deletePlanMachines skip that machine while it deletes the others. Any early return happens
 * before t.commit(), so nothing it changed is committed.
 */
#include "plans/core/PointPlan.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/MonthList.h"

using namespace qorva;

namespace tarvel {

namespace {

// " AND jcqk IN (?,?)" with its two values.
QString executedCondition(const CareKind &kind) { return QStringLiteral(" AND %1 IN (?,?)").arg(kind.status); }
// These fill the two placeholders that executedCondition adds.
QVariantList executedValues() { return {kDone.toString(), kDoneWithProblem.toString()}; }

bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, DbError *err)
{
    // Wrapping the query in EXISTS makes the scalar 0 or 1, whatever the inner query selects.
    return sql::scalar(db, QStringLiteral("SELECT EXISTS(%1)").arg(sql), binds, err).toBool();
}

// The last field is false, which deletePlanRow otherwise uses for `left`.
DeleteResult failed(const DbError &e) { return {DeleteOutcome::Failed, e, false}; }

} // namespace

bool hasExecutedRows(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err)
{
    return exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE jhbh=?").arg(kind.rows) + executedCondition(kind),
                  QVariantList{jhbh} + executedValues(), err);
}

DeleteResult deletePlan(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates)
{
    Transaction t(db);
    // The header key is built before the transaction starts, and it is removed only after the
    // executed check passes.
    const RowKey header = headerKey(kind.header, jhbh, dates);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh, dates))
        return failed(e);
    DbError err;
    // Refusal is checked first; a failed check returns false and is caught by the error test that
    // follows.
    if (hasExecutedRows(db, kind, jhbh, &err))
        return {DeleteOutcome::Refused, {}, false};
    if (err)
        return failed(err);
    if (DbError e = header.remove(db))
        return failed(e);
    if (DbError e = t.commit())
        return failed(e);
    return {DeleteOutcome::Deleted, {}, false};
}

MachinesDeleted deletePlanMachines(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                                   const MachineRows &machines)
{
    MachinesDeleted r;
    Transaction t(db);
    // The month as listed: a month made again under its number may hold the same machines.
    if ((r.error = beginOnNewestMonth(t, kind, jhbh, dates)))
        return r;
    // The machines as listed.
    (void)machinesToWrite(db, machines, nullptr, &r.error);
    if (r.error)
        return r;
    const QString executed =
        QStringLiteral("SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=?").arg(kind.rows) + executedCondition(kind);
    const QString remove = QStringLiteral("DELETE FROM %1 WHERE jhbh=? AND sbnm=?").arg(kind.rows);
    for (const MachineRow &machine : machines) {
        const qint32 key = machine.id;
        DbError err;
        // Each machine is checked and then deleted on its own. Any error replaces `r` and drops
        // the lists gathered so far.
        const bool held = exists(db, executed, QVariantList{jhbh, key} + executedValues(), &err);
        if (!err && !held)
            err = sql::exec(db, remove, {jhbh, key});
        if (err) {
            r = MachinesDeleted{err, {}, {}};
            return r;
        }
        (held ? r.refused : r.deleted) << key;
    }
    // On a failed commit both lists are cleared, so none of the machines is reported as handled.
    if ((r.error = t.commit())) {
        r.deleted.clear();
        r.refused.clear();
    }
    return r;
}

DeleteResult deletePlanRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                           const PlanRowRead &row)
{
    Transaction t(db);
    // A row another program deleted, or a row now under its key that is not the one read, is
    // told; nothing is deleted for it.
    const RowKey key = planRowKey(kind, jhbh, row);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh, dates, key))
        return failed(e);
    DbError err;
    // The executed check uses main_id alone; `key` has already tied that row to the machine and
    // point that were read.
    if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE main_id=?").arg(kind.rows) + executedCondition(kind),
               QVariantList{row.mainId} + executedValues(), &err))
        return {DeleteOutcome::Refused, {}, false};
    if (err)
        return failed(err);
    if (DbError e = key.remove(db))
        return failed(e);
    // `left` is true when no row of the machine remains in the month after the delete.
    const bool left = !exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=?").arg(kind.rows),
                              {jhbh, row.sbnm}, &err);
    if (err)
        return failed(err);
    if (DbError e = t.commit())
        return failed(e);
    return {DeleteOutcome::Deleted, {}, left};
}

DbError setPlannedDate(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates, qint32 mainId,
                       const RowSnapshot &read, const std::optional<QDate> &date, const QString &caption,
                       QList<FieldConflict> *conflicts)
{
    // `conflicts` must not be null; it is emptied before anything else.
    conflicts->clear();
    Transaction t(db);
    const RowKey row = planRowKey(kind, jhbh, mainId, read);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh, dates, row))
        return e;
    RowEdit edit(row, read);
    // Without a date, no field is queued on the edit.
    if (date)
        edit.field(kind.plannedDate.toString(), caption, toIsoDate(*date));
    const RowEdit::Result r = edit.applyChecked(db);
    if (r.error)
        return r.error;
    // Conflicts are handed back with no error and without commit.
    if (!r.conflicts.isEmpty()) {
        *conflicts = r.conflicts;
        return {};
    }
    return t.commit();
}

DbError deleteForecast(const QSqlDatabase &db, const ForecastKind &kind, qint32 jhbh, const QStringList &dates)
{
    return inTransaction(db, [&] { return headerKey(kind.header, jhbh, dates).remove(db); });
}

} // namespace tarvel
