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
QVariantList executedValues() { return {kDone.toString(), kDoneWithProblem.toString()}; }

bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT EXISTS(%1)").arg(sql), binds, err).toBool();
}

DeleteResult failed(const DbError &e) { return {DeleteOutcome::Failed, e, false}; }

} // namespace

bool hasExecutedRows(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err)
{
    return exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE jhbh=?").arg(kind.rows) + executedCondition(kind),
                  QVariantList{jhbh} + executedValues(), err);
}

DeleteResult deletePlan(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh)
{
    Transaction t(db);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh))
        return failed(e);
    DbError err;
    if (hasExecutedRows(db, kind, jhbh, &err))
        return {DeleteOutcome::Refused, {}, false};
    if (err)
        return failed(err);
    if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}))
        return failed(e);
    if (DbError e = t.commit())
        return failed(e);
    return {DeleteOutcome::Deleted, {}, false};
}

MachinesDeleted deletePlanMachines(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QList<qint32> &keys)
{
    MachinesDeleted r;
    Transaction t(db);
    if ((r.error = beginOnNewestMonth(t, kind, jhbh)))
        return r;
    const QString executed =
        QStringLiteral("SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=?").arg(kind.rows) + executedCondition(kind);
    const QString remove = QStringLiteral("DELETE FROM %1 WHERE jhbh=? AND sbnm=?").arg(kind.rows);
    for (const qint32 key : keys) {
        DbError err;
        const bool held = exists(db, executed, QVariantList{jhbh, key} + executedValues(), &err);
        if (!err && !held)
            err = sql::exec(db, remove, {jhbh, key});
        if (err) {
            r = MachinesDeleted{err, {}, {}};
            return r;
        }
        (held ? r.refused : r.deleted) << key;
    }
    if ((r.error = t.commit())) {
        r.deleted.clear();
        r.refused.clear();
    }
    return r;
}

DeleteResult deletePlanRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qint32 mainId)
{
    Transaction t(db);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh))
        return failed(e);
    DbError err;
    const QVariant sbnm =
        sql::scalar(db, QStringLiteral("SELECT sbnm FROM %1 WHERE main_id=? AND jhbh=?").arg(kind.rows), {mainId, jhbh}, &err);
    if (err)
        return failed(err);
    // A row another program deleted is gone already; its machine keeps whatever rows it has.
    if (sbnm.isNull())
        return {DeleteOutcome::Deleted, {}, false};
    if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE main_id=?").arg(kind.rows) + executedCondition(kind),
               QVariantList{mainId} + executedValues(), &err))
        return {DeleteOutcome::Refused, {}, false};
    if (err)
        return failed(err);
    if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE main_id=?").arg(kind.rows), {mainId}))
        return failed(e);
    const bool left = !exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=?").arg(kind.rows),
                              {jhbh, sbnm}, &err);
    if (err)
        return failed(err);
    if (DbError e = t.commit())
        return failed(e);
    return {DeleteOutcome::Deleted, {}, left};
}

DbError setPlannedDate(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qint32 mainId, const RowSnapshot &read,
                       const std::optional<QDate> &date, const QString &caption, QList<FieldConflict> *conflicts)
{
    conflicts->clear();
    Transaction t(db);
    if (DbError e = beginOnNewestMonth(t, kind, jhbh))
        return e;
    RowEdit edit(kind.rows.toString(), QStringLiteral("main_id=? AND jhbh=?"), {mainId, jhbh}, read);
    if (date)
        edit.field(kind.plannedDate.toString(), caption, toIsoDate(*date));
    const RowEdit::Result r = edit.applyChecked(db);
    if (r.error)
        return r.error;
    if (!r.conflicts.isEmpty()) {
        *conflicts = r.conflicts;
        return {};
    }
    return t.commit();
}

DbError deleteForecast(const QSqlDatabase &db, const ForecastKind &kind, qint32 jhbh)
{
    return inTransaction(db, [&] { return sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}); });
}

} // namespace tarvel
