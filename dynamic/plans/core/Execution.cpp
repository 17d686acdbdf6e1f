/*
 * Records execution results on plan rows, either one row from a dialog or all rows of listed
 * machines at one status. settleResult decides the final status, actual date and ResultWrite from
 * what was stored, what the dialog read and what the user edited, and resultSetList turns that
 * into SET clauses. The record functions then check that the row or machines still match the
 * window, write the rows, move the definitions' last date, and commit the Transaction begun on the
 * newest month.
 */
#include "plans/core/Execution.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/MonthList.h"
#include "plans/core/PlanRows.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

using Actual = ResultWrite::Actual;
using LastDate = ResultWrite::LastDate;

} // namespace

// Placeholders and `binds` are appended in the same order, so callers can add their own columns
// after them. A Keep actual adds nothing, and the result may be empty.
QString resultSetList(const CareKind &kind, const ResultWrite &w, const QString &to, const QDate &actual, QVariantList &binds)
{
    QStringList set;
    if (w.setsStatus) {
        set << QStringLiteral("%1=?").arg(kind.status);
        binds << to;
    }
    if (w.actual == Actual::Set) {
        set << QStringLiteral("%1=?").arg(kind.actualDate);
        binds << toIsoDate(actual);
    } else if (w.actual == Actual::Clear) {
        set << QStringLiteral("%1=NULL").arg(kind.actualDate);
    }
    return set.join(QLatin1Char(','));
}

SettledResult settleResult(const CareKind &kind, const RowSnapshot &read, const QString &from, const QDate &storedActual,
                           const QString &to, const QDate &actual, bool statusEdited, bool dayEdited, ResultScope scope)
{
    const QString statusColumn = kind.status.toString();
    const QString actualColumn = kind.actualDate.toString();
    SettledResult s;
    // What the user took from the table, or left as shown with the day, stays as it is.
    s.to = (!statusEdited && !dayEdited) || read.givesUp(statusColumn, to) ? from : to;
    // The date follows the status: given up with either, as the day or cleared. A row that stays
    // executed keeps its date when the user left the day as shown.
    const bool actualTaken = read.givesUp(actualColumn, toIsoDate(actual)) || read.givesUp(actualColumn, QVariant());
    const bool keepActual = actualTaken || (!dayEdited && isExecuted(from) && isExecuted(s.to));
    s.actual = keepActual ? storedActual : actual;
    s.write = resultWrite(from, s.to, scope);
    // When the date is kept, nothing is written to the actual column. A move of the last date to
    // the actual is dropped when there is no stored actual to move to.
    if (keepActual) {
        s.write.actual = Actual::Keep;
        if (s.write.lastDate == LastDate::ToActual && !s.actual.isValid())
            s.write.lastDate = LastDate::Keep;
    }
    return s;
}

// Registers the same status and date columns that resultSetList writes, so the conflict check
// covers what will be updated.
void addResultFields(RowEdit &edit, const CareKind &kind, const SettledResult &s, const QString &statusCaption,
                     const QString &dateCaption)
{
    if (s.write.setsStatus)
        edit.changed(kind.status.toString(), statusCaption, s.to);
    if (s.write.actual == Actual::Set)
        edit.changed(kind.actualDate.toString(), dateCaption, toIsoDate(s.actual));
    else if (s.write.actual == Actual::Clear)
        edit.changed(kind.actualDate.toString(), dateCaption, QVariant());
}

DbError recordRowResult(const QSqlDatabase &db, const CareKind &kind, const RowResult &result, QList<FieldConflict> *conflicts)
{
    // Cleared first so that an early return leaves no stale conflicts for the caller.
    conflicts->clear();
    Transaction t(db);
    // The row the dialog read: its key, machine and point number as read.
    const RowKey key = planRowKey(kind, result.plan, result.mainId, result.read);
    if (DbError e = beginOnNewestMonth(t, kind, result.plan, result.dates, key))
        return e;
    // The machine as the window listed it: its definition's last date moves.
    if (DbError e = machineStillThere(db, result.read.value(QStringLiteral("sbnm")).toLongLong(), result.machineNo))
        return e;
    DbError err;
    QSqlQuery row = sql::run(db,
                             QStringLiteral("SELECT sbnm,%1,%2,%3,%4 FROM %5 WHERE %6")
                                 .arg(kind.point, kind.status, kind.previousDate, kind.actualDate, kind.rows, key.where()),
                             key.binds(), &err);
    if (err)
        return err;
    if (!row.next())
        return DbError::rowGone();
    // The decision uses the status, previous date and actual as now stored, not as the dialog read
    // them.
    const qint32 sbnm = row.value(0).toInt();
    const QVariant point = row.value(1); // as stored: a Null point finds its definition by Null
    const QString from = row.value(2).toString();
    const QString previous = row.value(3).toString();
    const QDate storedActual = parseDate(row.value(4).toString());
    row.finish();

    const SettledResult settled = settleResult(kind, result.read, from, storedActual, result.to, result.actual,
                                               result.statusEdited, result.dayEdited, ResultScope::OneRow);
    const QString &to = settled.to;
    const QDate &actual = settled.actual;
    const ResultWrite &w = settled.write;
    RowEdit edit(key, result.read);
    addResultFields(edit, kind, settled, result.statusCaption, result.dateCaption);
    QList<FieldValue> fields;
    if (w.writesFields) {
        for (const FieldValue &f : result.fields) {
            // Only fields the read snapshot does not give up are both written and checked for
            // conflicts.
            if (!result.read.givesUp(f.column, f.value)) {
                edit.changed(f.column, f.caption, f.value);
                fields << f;
            }
        }
    }
    *conflicts = edit.conflicts(db, &err);
    // Conflicts return with no error and nothing written; the caller reads them from `conflicts`.
    if (err || !conflicts->isEmpty())
        return err;

    QVariantList binds;
    QString set = resultSetList(kind, w, to, actual, binds);
    for (const FieldValue &f : std::as_const(fields)) {
        set += (set.isEmpty() ? QString() : QStringLiteral(",")) + f.column + QStringLiteral("=?");
        binds << f.value;
    }
    // An empty SET, with no status, date or field to change, skips the update.
    if (!set.isEmpty()) {
        if ((err = key.update(db, set, binds)))
            return err;
    }
    // The last date falls back to the row's previous date only when the row has one.
    QVariant last;
    if (w.lastDate == LastDate::ToActual)
        last = toIsoDate(actual);
    else if (w.lastDate == LastDate::ToPrevious && !previous.isEmpty())
        last = previous;
    // The definition is found by machine and point; IS also matches a stored Null point.
    if (last.isValid()) {
        if ((err = sql::exec(db,
                             QStringLiteral("UPDATE %1 SET %2=? WHERE sbnm=? AND %3 IS ?")
                                 .arg(kind.definitions, kind.lastDate, kind.point),
                             {last, sbnm, point})))
            return err;
    }
    return t.commit();
}

MachinesRecorded recordMachineResults(const QSqlDatabase &db, const CareKind &kind, qint32 plan,
                                      const QStringList &dates, const MachineRows &machines, const QString &from,
                                      const QString &to, const QDate &actual)
{
    MachinesRecorded r;
    const ResultWrite w = resultWrite(from, to, ResultScope::Machines);
    // When the move writes no rows, no transaction is opened and an empty result returns.
    if (!w.writesRows())
        return r;
    Transaction t(db);
    if ((r.error = beginOnNewestMonth(t, kind, plan, dates)))
        return r;
    // The machines as the window listed them: one deleted or renumbered since stops the write.
    (void)machinesToWrite(db, machines, nullptr, &r.error);
    // Only the error of machinesToWrite is used; its return value is discarded.
    if (r.error)
        return r;

    // The definitions first, while the rows still carry the status that selects them.
    const auto rowsOfMachine = [&kind](const QString &more) {
        return QStringLiteral("SELECT %1 FROM %2 WHERE jhbh=? AND sbnm=? AND %3=?").arg(kind.point, kind.rows, kind.status)
            + more;
    };
    const auto hasPrevious = [&kind](const QString &prefix) {
        return QStringLiteral(" AND ifnull(%1%2,'')<>''").arg(prefix, kind.previousDate);
    };
    QString moveLast;
    // Both moves run per machine before its rows change. ToActual binds the actual date and the
    // machine, then the IN subquery's plan, machine and status. ToPrevious binds the correlated
    // subquery's plan and status, then machine, plan, machine and status. Its IN clause limits the
    // update to points whose row has a previous date, so the subquery finds a date for each
    // updated definition.
    if (w.lastDate == LastDate::ToActual) {
        moveLast = QStringLiteral("UPDATE %1 SET %2=? WHERE sbnm=? AND %3 IN (%4)")
                       .arg(kind.definitions, kind.lastDate, kind.point, rowsOfMachine({}));
    } else if (w.lastDate == LastDate::ToPrevious) {
        // each definition takes the previous date of its row; one without a previous date keeps its own
        moveLast = QStringLiteral("UPDATE %1 SET %2=(SELECT r.%3 FROM %4 r WHERE r.jhbh=? AND r.sbnm=%1.sbnm AND "
                                  "r.%5=%1.%5 AND r.%6=?%7 ORDER BY r.main_id LIMIT 1) WHERE sbnm=? AND %5 IN (%8)")
                       .arg(kind.definitions, kind.lastDate, kind.previousDate, kind.rows, kind.point, kind.status,
                            hasPrevious(QStringLiteral("r.")), rowsOfMachine(hasPrevious({})));
    }
    QVariantList setBinds;
    const QString set = resultSetList(kind, w, to, actual, setBinds);
    // Only rows still at the old status move; rows at another status are left alone.
    const QString moveRows =
        QStringLiteral("UPDATE %1 SET %2 WHERE jhbh=? AND sbnm=? AND %3=?").arg(kind.rows, set, kind.status);

    for (const MachineRow &machine : machines) {
        const qint32 key = machine.id;
        // Any listed machine with no row in this plan stops the whole write with that error.
        if ((r.error = stillThere(db, kind.rows.toString(), QStringLiteral("jhbh=? AND sbnm=?"), {plan, key})))
            break;
        if (w.lastDate == LastDate::ToActual)
            r.error = sql::exec(db, moveLast, {toIsoDate(actual), key, plan, key, from});
        else if (w.lastDate == LastDate::ToPrevious)
            r.error = sql::exec(db, moveLast, {plan, from, key, plan, key, from});
        if (r.error)
            break;
        QSqlQuery q = sql::run(db, moveRows, setBinds + QVariantList{plan, key, from}, &r.error);
        if (r.error)
            break;
        // A machine counts as moved only when the update changed its status on at least one row.
        if (w.setsStatus && sql::affected(q) > 0)
            r.moved << key;
    }
    if (!r.error)
        r.error = t.commit();
    // A failed write or commit reports no machine as moved.
    if (r.error)
        r.moved.clear();
    return r;
}

} // namespace tarvel
