/*
 * Carries out the plan window's changes to the monthly maintenance plans of both levels. Each runs
 * in one Transaction that first passes beginOnNewestMonth and, for a single machine,
 * machineAsListed; a failed check returns before anything is written or committed. The CareKind
 * supplies every table and column name. lastDateMove decides, per change, whether the schedule's
 * last date follows the new planned date (moveToPlanned), goes back to the previous date the row
 * keeps (moveToPrevious), or stays. Restoring previous dates always happens before rows are
 * deleted, because moveToPrevious reads them from those rows.
 */
#include "maintenance/core/MaintenancePlan.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/MonthList.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The schedule's last date of machine `sbnm` := `date`.
DbError moveToPlanned(const QSqlDatabase &db, const CareKind &kind, qint32 sbnm, const QDate &date)
{
    // In SQL an UPDATE that matches no schedule row still succeeds, so a machine without one is
    // left as it is and no error results.
    return sql::exec(db, QStringLiteral("UPDATE %1 SET %2=? WHERE sbnm=?").arg(kind.definitions, kind.lastDate),
                     {toIsoDate(date), sbnm});
}

// The schedule's last date of every machine of plan `jhbh` (or of machine `sbnm` alone) := the
// previous date its row keeps, where the row keeps one.
DbError moveToPrevious(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qint32 sbnm = -1)
{
    // Only machines whose plan row keeps a non-empty previous date are updated, so the SET
    // subquery below always finds a date and an empty one is never written back.
    QString rows = QStringLiteral("SELECT sbnm FROM %1 WHERE jhbh=? AND ifnull(%2,'')<>''").arg(kind.rows, kind.previousDate);
    // The binds follow the placeholders' order in the final statement. The first jhbh fills
    // r.jhbh=? in the SET subquery, which comes before the WHERE. The second fills this IN
    // subquery's jhbh=?, and an optional sbnm then fills its sbnm=?.
    QVariantList binds{jhbh, jhbh};
    if (sbnm >= 0) {
        rows += QStringLiteral(" AND sbnm=?");
        binds << sbnm;
    }
    // If the plan holds several rows for a machine, the one with the lowest main_id that has a
    // previous date supplies it.
    return sql::exec(db,
                     QStringLiteral("UPDATE %1 SET %2=(SELECT r.%3 FROM %4 r WHERE r.jhbh=? AND r.sbnm=%1.sbnm AND "
                                    "ifnull(r.%3,'')<>'' ORDER BY r.main_id LIMIT 1) WHERE sbnm IN (%5)")
                         .arg(kind.definitions, kind.lastDate, kind.previousDate, kind.rows, rows),
                     binds);
}

// This is paired with the binds kDone and kDoneWithProblem: a row counts as executed when its
// status is either one.
QString executedCondition(const CareKind &kind) { return QStringLiteral(" AND %1 IN (?,?)").arg(kind.status); }

DeleteResult failed(const DbError &e) { return {DeleteOutcome::Failed, e, false}; }

} // namespace

LastDateMove lastDateMove(const CareKind &kind, PlanChange change)
{
    // A kind whose plan does not move the last date keeps it for every change. The return after
    // the switch also covers a value outside the enum.
    if (!kind.planMovesLastDate)
        return LastDateMove::Keep;
    switch (change) {
    case PlanChange::Generated:
    case PlanChange::RowEdited:
    case PlanChange::DatesEdited:
        return LastDateMove::ToPlanned;
    case PlanChange::MachineDeleted:
    case PlanChange::PlanDeleted:
        return LastDateMove::ToPrevious;
    case PlanChange::MachinesAdded:
    case PlanChange::CategoriesEdited:
        break;
    }
    return LastDateMove::Keep;
}

RowSource maintenanceRowSource(const CareKind &kind)
{
    return {kind.rows, u"sbnm", kind.status, u" JOIN BASEDATA ON BASEDATA.EQUIPMENTID=r.sbnm", kByMachineNumber};
}

MaintenanceRow readMaintenanceRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qint32 sbnm, DbError *err)
{
    MaintenanceRow out;
    out.monthEnd = readMonthEnd(db, kind, jhbh, err);
    // A kind without an actual-date column selects NULL in its place, so the query always has nine
    // columns and q.value(8) can always be read.
    const QString actual = kind.actualDate.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("r.%1").arg(kind.actualDate);
    // The department comes from the row's sybm, not from BASEDATA. If there are several rows, only
    // the one with the lowest main_id is read.
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME,BASEDATA.MODEL,BASEDATA.PATTERN,"
                                          "r.sybm,r.sslb,r.%1,r.%2,%3 FROM %4 r JOIN BASEDATA ON BASEDATA.EQUIPMENTID=r.sbnm "
                                          "WHERE r.jhbh=? AND r.sbnm=? ORDER BY r.main_id LIMIT 1")
                               .arg(kind.status, kind.plannedDate, actual, kind.rows),
                           {jhbh, sbnm}, err);
    if (q.next()) {
        out.found = true;
        out.no = text(q.value(0));
        out.name = text(q.value(1));
        out.model = text(q.value(2));
        out.pattern = text(q.value(3));
        out.department = text(q.value(4));
        out.category = text(q.value(5));
        out.status = text(q.value(6));
        out.planned = parseDate(text(q.value(7)));
        out.actual = parseDate(text(q.value(8)));
        // The snapshot is keyed by column name, so that editPlanRow's RowEdit can compare what it
        // writes with what the editor showed. The actual date is added only for a kind that has
        // that column.
        out.read.set(QStringLiteral("sslb"), q.value(5));
        out.read.set(kind.status.toString(), q.value(6));
        out.read.set(kind.plannedDate.toString(), q.value(7));
        if (!kind.actualDate.isEmpty())
            out.read.set(kind.actualDate.toString(), q.value(8));
    }
    return out;
}

DbError editPlanRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                    const MachineRow &machine, const RowSnapshot &read, const std::optional<QDate> &planned,
                    const QString &category, const QString &dateCaption, QList<FieldConflict> *conflicts)
{
    conflicts->clear();
    const qint32 sbnm = machine.id;
    Transaction t(db);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh, dates))
        return e;
    if (DbError e = machineAsListed(db, machine))
        return e;
    const QString plannedColumn = kind.plannedDate.toString();
    RowEdit edit(kind.rows.toString(), QStringLiteral("jhbh=? AND sbnm=?"), {jhbh, sbnm}, read);
    if (planned)
        edit.field(plannedColumn, dateCaption, toIsoDate(*planned));
    edit.field(QStringLiteral("sslb"), QStringLiteral("实施类别"), asText(category));
    const RowEdit::Result r = edit.applyChecked(db);
    if (r.error)
        return r.error;
    // With conflicts, nothing is committed and no error is returned. The caller tells this case
    // from success only by `conflicts` being non-empty.
    if (!r.conflicts.isEmpty()) {
        *conflicts = r.conflicts;
        return {};
    }
    // The schedule follows a planned date the user changed.
    if (edit.columns().contains(plannedColumn) && lastDateMove(kind, PlanChange::RowEdited) == LastDateMove::ToPlanned) {
        if (DbError e = moveToPlanned(db, kind, sbnm, *planned))
            return e;
    }
    return t.commit();
}

DbError editPlanMachines(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                         const MachineRows &machines, const PlanMachinesEdit &edit)
{
    Transaction t(db);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh, dates))
        return e;
    // The call is made for its error alone; its returned machine list is discarded.
    DbError listed;
    (void)machinesToWrite(db, machines, nullptr, &listed);
    if (listed)
        return listed;
    const bool moveDate = edit.setDate && lastDateMove(kind, PlanChange::DatesEdited) == LastDateMove::ToPlanned;
    // The machines are handled in order, and any failure returns before commit. A row found gone
    // for a later machine therefore leaves the earlier machines' updates uncommitted too.
    for (const MachineRow &machine : machines) {
        const qint32 key = machine.id;
        if (DbError e = stillThere(db, kind.rows.toString(), QStringLiteral("jhbh=? AND sbnm=?"), {jhbh, key}))
            return e;
        if (edit.setCategory) {
            if (DbError e = sql::exec(db, QStringLiteral("UPDATE %1 SET sslb=? WHERE jhbh=? AND sbnm=?").arg(kind.rows),
                                      {asText(edit.category), jhbh, key}))
                return e;
        }
        if (edit.setDate) {
            if (DbError e = sql::exec(db, QStringLiteral("UPDATE %1 SET %2=? WHERE jhbh=? AND sbnm=?").arg(kind.rows, kind.plannedDate),
                                      {toIsoDate(edit.planned), jhbh, key}))
                return e;
        }
        if (moveDate) {
            if (DbError e = moveToPlanned(db, kind, key, edit.planned))
                return e;
        }
    }
    return t.commit();
}

DeleteResult deleteMaintenancePlan(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates)
{
    Transaction t(db);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh, dates))
        return failed(e);
    // `err` stays untouched when the kind has no actual date, because && then skips
    // hasExecutedRows. It is tested after the refusal so that a lookup failure is still reported.
    DbError err;
    // Only a level with an execution step has executed rows to keep.
    if (!kind.actualDate.isEmpty() && hasExecutedRows(db, kind, jhbh, &err))
        return {DeleteOutcome::Refused, {}, false};
    if (err)
        return failed(err);
    // This must come before the header is removed, because the rows it reads the previous dates
    // from go with the header.
    if (lastDateMove(kind, PlanChange::PlanDeleted) == LastDateMove::ToPrevious) {
        if (DbError e = moveToPrevious(db, kind, jhbh))
            return failed(e);
    }
    // The rows and the items recorded for them go with their header.
    if (DbError e = headerKey(kind.header, jhbh, dates).remove(db))
        return failed(e);
    if (DbError e = t.commit())
        return failed(e);
    return {DeleteOutcome::Deleted, {}, false};
}

DeleteResult deleteMaintenanceMachine(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                                      const MachineRow &machine)
{
    const qint32 sbnm = machine.id;
    Transaction t(db);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh, dates))
        return failed(e);
    if (DbError e = machineAsListed(db, machine))
        return failed(e);
    DbError err;
    const bool executed =
        sql::scalar(db,
                    QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=?%2)").arg(kind.rows, executedCondition(kind)),
                    {jhbh, sbnm, kDone.toString(), kDoneWithProblem.toString()}, &err)
            .toBool();
    if (err)
        return failed(err);
    if (executed)
        return {DeleteOutcome::Refused, {}, false};
    // This runs before the DELETEs below, which remove the row that moveToPrevious takes the
    // previous date from.
    if (lastDateMove(kind, PlanChange::MachineDeleted) == LastDateMove::ToPrevious) {
        if (DbError e = moveToPrevious(db, kind, jhbh, sbnm))
            return failed(e);
    }
    // The plan rows and the table named by kind.key plus "_qk" each lose this machine's entries
    // for this plan, inside the same transaction.
    for (const QString &table : {kind.rows.toString(), kind.key.toString() + QStringLiteral("_qk")}) {
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE jhbh=? AND sbnm=?").arg(table), {jhbh, sbnm}))
            return failed(e);
    }
    if (DbError e = t.commit())
        return failed(e);
    return {DeleteOutcome::Deleted, {}, true};
}

} // namespace tarvel
