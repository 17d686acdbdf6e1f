/*
 * Records level-2 maintenance results for a plan's machines, each public call inside one
 * Transaction. Every call first opens the transaction on the newest month and checks the plan and
 * machines as listed. saveMaintenanceItems and recordMaintenanceRow collect field conflicts and
 * return them before writing anything, while recordMaintenanceMachines walks its machines in turn.
 * writeResult is the shared step: it updates the row's status and date by the ResultWrite, then
 * moves the schedule's last date to the actual date or back to the row's previous one. reported
 * turns conflicts into the caller's list or one error.
 */
#include "maintenance/core/MaintenanceExecution.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "maintenance/core/MaintenanceItems.h"
#include "maintenance/core/MaintenancePlan.h"
#include "plans/core/Execution.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

using LastDate = ResultWrite::LastDate;

// Every write here uses the level-2 tables and columns this kind names.
const CareKind &level2() { return careKind(Care::Byjh2); }

// Writes `w` for the row of machine `sbnm` in `plan` that has status `from` (nothing when there is
// none); `moved` tells whether the row took a new status.
DbError writeResult(const QSqlDatabase &db, qint32 plan, qint32 sbnm, const QString &from, const QString &to,
                    const QDate &actual, const ResultWrite &w, bool *moved = nullptr)
{
    const CareKind &k = level2();
    DbError err;
    QString previous;
    // The previous date is read before the update, which may change the row; the first row by
    // main_id with status from is used.
    if (w.lastDate == LastDate::ToPrevious) {
        previous = sql::scalar(db,
                               QStringLiteral("SELECT %1 FROM %2 WHERE jhbh=? AND sbnm=? AND %3=? ORDER BY main_id LIMIT 1")
                                   .arg(k.previousDate, k.rows, k.status),
                               {plan, sbnm, from}, &err)
                       .toString();
        if (err)
            return err;
    }
    QVariantList binds;
    // resultSetList fills binds with the SET values, which therefore come before the WHERE binds
    // below.
    const QString set = resultSetList(k, w, to, actual, binds);
    if (set.isEmpty()) {
        // The row keeps its date (the user left or took it); the schedule still follows it.
        if (w.lastDate == LastDate::Keep)
            return {};
        // Even with no row field to write, the schedule is updated, but only if a row with status
        // from exists; otherwise nothing happens and no error is given.
        const bool held = sql::scalar(db, QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=? AND %2=?)")
                                              .arg(k.rows, k.status),
                                      {plan, sbnm, from}, &err)
                              .toBool();
        if (err || !held)
            return err;
    } else {
        QSqlQuery q = sql::run(db, QStringLiteral("UPDATE %1 SET %2 WHERE jhbh=? AND sbnm=? AND %3=?").arg(k.rows, set, k.status),
                               binds + QVariantList{plan, sbnm, from}, &err);
        if (err)
            return err;
        // No row with status from: nothing moved and the schedule is left alone, without an error.
        if (sql::affected(q) < 1)
            return {};
    }
    // moved is set only once a row was found and written, or found when nothing was to be written.
    if (moved)
        *moved = w.setsStatus;
    // The schedule's last date; a row without a previous date leaves it as it is.
    QVariant last;
    // ToActual writes the actual date; ToPrevious writes the previous date read above, and nothing
    // when that was empty.
    if (w.lastDate == LastDate::ToActual)
        last = toIsoDate(actual);
    else if (w.lastDate == LastDate::ToPrevious && !previous.isEmpty())
        last = previous;
    if (!last.isValid())
        return {};
    // The last date is updated for the machine in the definitions table, across all plans.
    return sql::exec(db, QStringLiteral("UPDATE %1 SET %2=? WHERE sbnm=?").arg(k.definitions, k.lastDate), {last, sbnm});
}

// DbError::rowGone() when machine `sbnm` has no row in `plan` any more.
DbError machineStillListed(const QSqlDatabase &db, qint32 plan, qint32 sbnm)
{
    // stillThere gives rowGone when no row has this plan and machine.
    return stillThere(db, level2().rows.toString(), QStringLiteral("jhbh=? AND sbnm=?"), {plan, sbnm});
}

// Conflicts found: handed over, or an error where the caller takes none.
DbError reported(const QList<RowConflicts> &found, QList<RowConflicts> *conflicts)
{
    // With a list the conflicts are handed over and no error is returned, so callers must check
    // the list.
    if (conflicts) {
        *conflicts = found;
        return {};
    }
    // Without a list the conflicts become one error with code 1, their details dropped.
    return DbError::make(1, QStringLiteral("该设备的保养情况已被其他用户或程序修改，未保存。"));
}

} // namespace

DbError saveMaintenanceItems(const QSqlDatabase &db, MaintenanceItemsModel &items, QList<RowConflicts> *conflicts)
{
    if (conflicts)
        conflicts->clear();
    Transaction t(db);
    // Each step returns on its first error without committing.
    if (DbError e = beginOnNewestMonth(t, level2(), items.plan(), items.planDates()))
        return e;
    // no item is written for a machine another program deleted or renumbered, or whose row it deleted
    if (DbError e = machineAsListed(db, items.machineRow()))
        return e;
    if (DbError e = machineStillListed(db, items.plan(), items.machine()))
        return e;
    DbError err;
    // Conflicts are checked before any write, so a reported conflict leaves the tables untouched.
    const QList<RowConflicts> found = items.conflicts(t, &err);
    if (err)
        return err;
    if (!found.isEmpty())
        return reported(found, conflicts);
    bool gone = false;
    if (DbError e = items.save(t, &gone))
        return e;
    if (DbError e = t.commit())
        return e;
    // The rest is committed even if some item had gone; rowGone then tells the dialog to read the
    // items again.
    return gone ? DbError::rowGone() : DbError{};
}

DbError recordMaintenanceRow(const QSqlDatabase &db, qint32 plan, const QStringList &dates, const MachineRow &machine,
                             const MaintenanceResult &result, MaintenanceItemsModel *items, QList<RowConflicts> *conflicts)
{
    if (conflicts)
        conflicts->clear();
    const CareKind &k = level2();
    const qint32 sbnm = machine.id;
    Transaction t(db);
    // No machineStillListed here: a missing row shows up as an empty read below.
    if (DbError e = beginOnNewestMonth(t, k, plan, dates))
        return e;
    if (DbError e = machineAsListed(db, machine))
        return e;
    DbError err;
    // Without an item list only the row's own conflicts count.
    QList<RowConflicts> found = items ? items->conflicts(t, &err) : QList<RowConflicts>{};
    if (err)
        return err;
    // The row's current status and actual date, read inside the transaction, for settleResult to
    // compare with what the dialog read.
    const QList<QVariantList> stored =
        sql::readRows(db,
                      QStringLiteral("SELECT %1,%2 FROM %3 WHERE jhbh=? AND sbnm=? ORDER BY main_id LIMIT 1")
                          .arg(k.status, k.actualDate, k.rows),
                      {plan, sbnm}, &err);
    if (err)
        return err;
    if (stored.isEmpty())
        return DbError::rowGone();
    const QString status = stored.first().value(0).toString();
    const QDate storedActual = parseDate(stored.first().value(1).toString());

    RowSnapshot &read = *result.read;
    // settleResult fixes the final status, date and write rules from the user's choice, the
    // dialog's snapshot and the stored values.
    const SettledResult settled = settleResult(k, read, status, storedActual, result.to, result.actual, result.statusEdited,
                                               result.dayEdited, ResultScope::Machines);
    const QString &to = settled.to;
    const QDate &actual = settled.actual;
    const ResultWrite &w = settled.write;
    // The edit is keyed by plan and machine and compared with the dialog's snapshot.
    RowEdit edit(k.rows.toString(), QStringLiteral("jhbh=? AND sbnm=?"), {plan, sbnm}, read);
    addResultFields(edit, k, settled, result.statusCaption, result.dateCaption);
    const QList<FieldConflict> own = edit.conflicts(db, &err);
    if (err)
        return err;
    // The row's own conflicts come first, before those of the items.
    if (!own.isEmpty())
        found.prepend(RowConflicts{&read, own});
    if (!found.isEmpty())
        return reported(found, conflicts);

    // The item list is this dialog's own field: it is saved in every case.
    bool gone = false;
    if (items) {
        if (DbError e = items->save(t, &gone))
            return e;
    }
    // from is the status just read, so the update matches the row as it stands now.
    if (DbError e = writeResult(db, plan, sbnm, status, to, actual, w))
        return e;
    if (DbError e = t.commit())
        return e;
    return gone ? DbError::rowGone() : DbError{};
}

MachinesRecorded recordMaintenanceMachines(const QSqlDatabase &db, qint32 plan, const QStringList &dates,
                                           const MachineRows &machines, const QString &from, const QString &to,
                                           const QDate &actual)
{
    MachinesRecorded r;
    // The write rules depend only on from and to; when they write no row, an empty result is
    // returned without opening a transaction.
    const ResultWrite w = resultWrite(from, to, ResultScope::Machines);
    if (!w.writesRows())
        return r;
    Transaction t(db);
    if ((r.error = beginOnNewestMonth(t, level2(), plan, dates)))
        return r;
    (void)machinesToWrite(db, machines, nullptr, &r.error);
    if (r.error)
        return r;
    // Machines are written in list order; the first error stops the loop.
    for (const MachineRow &machine : machines) {
        const qint32 key = machine.id;
        if ((r.error = machineStillListed(db, plan, key)))
            break;
        bool moved = false;
        if ((r.error = writeResult(db, plan, key, from, to, actual, w, &moved)))
            break;
        if (moved)
            r.moved << key;
    }
    if (!r.error)
        r.error = t.commit();
    // Nothing was committed on an error, so moved is cleared to match.
    if (r.error)
        r.moved.clear();
    return r;
}

} // namespace tarvel
