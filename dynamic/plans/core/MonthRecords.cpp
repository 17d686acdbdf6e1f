/*
 * Builds and runs the statements that fill a new intactness month or running-hours month inside a
 * caller's Transaction. intactnessMonthSql and hoursMonthSql only put together statement text and
 * binds. writeIntactnessMonth and writeHoursMonth run those statements against t.db() in a fixed
 * order and add each statement's changed-row count into an optional `rows`. For hours, the machine
 * rows are inserted first. The accident and fault downtimes and the computed indicators are then
 * written onto those rows, and the department totals are taken last from the finished rows.
 */
#include "plans/core/MonthRecords.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/HoursIndicators.h"
#include "scope/DongtaiScope.h"
#include "shared/MachineRows.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

// Runs a prepared statement with `binds`; counts the rows it changed into `rows`.
DbError runCounted(const QSqlDatabase &db, const SqlStatement &s, int *rows)
{
    DbError err;
    QSqlQuery q = sql::run(db, s.sql, s.binds, &err);
    // The count is added to, not set, so the caller starts it at zero. A statement that reports an
    // error adds nothing.
    if (!err && rows)
        *rows += sql::affected(q);
    return err;
}

} // namespace

// Each copy statement binds the new month first, for the selected `?` column, and the previous
// month second, in the WHERE. The scope is read here even for a later month, and a failed read is
// reported through `err`.
IntactnessMonthSql intactnessMonthSql(const QSqlDatabase &db, qint32 jhbh, qint32 previous, DbError *err)
{
    IntactnessMonthSql s;
    // The inner joins drop any previous row whose machine is no longer in BASEDATA or whose
    // department code has no Department row. ORDER BY main_id inserts the copies in the previous
    // month's key order.
    s.copyRows = {QStringLiteral("INSERT INTO whqk_mx (jhbh,sbnm,EQUIPMENTNO,sybm,SORT1,LABEL,CHARACTER1,zxs,fxs,wh,zt,bz) "
                                 "SELECT ?,p.sbnm,p.EQUIPMENTNO,Department.Department,BASEDATA.\"SORT\",BASEDATA.\"LABEL\","
                                 "BASEDATA.\"CHARACTER\",p.zxs,p.fxs,p.wh,p.zt,'' FROM whqk_mx p,BASEDATA,Department "
                                 "WHERE p.jhbh=? AND BASEDATA.EQUIPMENTID=p.sbnm AND BASEDATA.BMNM=Department.bmnm "
                                 "ORDER BY p.main_id"),
                  {jhbh, previous}};
    s.copyItems = {QStringLiteral("INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,whbz,zx,wh,bz) "
                                  "SELECT ?,sbnm,xmbh,xmmc,whbz,zx,wh,'' FROM whqk_qk WHERE jhbh=? ORDER BY main_id"),
                   {jhbh, previous}};
    // An empty scope leaves `first` empty, and a first month then gets no rows at all.
    const SqlCondition scope = dongtaiScope(db, err);
    if (!scope.isEmpty()) {
        // The text ends in "AND " so that the appended scope completes the WHERE. wh and zt both
        // take the literal '是'; the criteria counts zxs and fxs are not listed and keep their
        // column defaults.
        s.first = {QStringLiteral("INSERT INTO whqk_mx (jhbh,sbnm,EQUIPMENTNO,sybm,SORT1,LABEL,CHARACTER1,wh,zt,bz) "
                                  "SELECT ?,BASEDATA.EQUIPMENTID,BASEDATA.EQUIPMENTNO,Department.Department,"
                                  "BASEDATA.\"SORT\",BASEDATA.\"LABEL\",BASEDATA.\"CHARACTER\",'是','是','' "
                                  "FROM BASEDATA,Department WHERE BASEDATA.BMNM=Department.bmnm AND "),
                   {jhbh}};
        s.first.append(scope).append(kOrderByEquipmentNo);
    }
    return s;
}

DbError writeIntactnessMonth(const Transaction &t, qint32 jhbh, qint32 previous, int *rows)
{
    const QSqlDatabase db = t.db();
    DbError err;
    const IntactnessMonthSql s = intactnessMonthSql(db, jhbh, previous, &err);
    if (err)
        return err;
    int written = 0;
    // A previous month below 1 (0 or negative) means a first month. With previous 7, the machine
    // rows are copied from month 7, then its items.
    if (previous < 1) {
        if (!s.first.isEmpty())
            err = runCounted(db, s.first, &written);
    } else {
        // Items are copied only after the machine rows succeed. The total sums both counts: 40
        // machine rows and 300 items give 340.
        err = runCounted(db, s.copyRows, &written);
        if (!err)
            err = runCounted(db, s.copyItems, &written);
    }
    // The count is reported even after an error, covering the statements that ran before it.
    if (rows)
        *rows = written;
    return err;
}

HoursMonthSql hoursMonthSql()
{
    HoursMonthSql s;
    // Definitions whose machine is missing from BASEDATA or has no department are skipped. The
    // rows follow the ts_dy rowid order.
    s.machines = QStringLiteral("INSERT INTO ts_qk_mx (jhbh,sbnm,sybm,jhts,zdts) "
                                "SELECT ?,ts_dy.sbnm,Department.Depart,ts_dy.jhts,ts_dy.zdts FROM ts_dy,Department,BASEDATA "
                                "WHERE BASEDATA.BMNM=Department.bmnm AND ts_dy.sbnm=BASEDATA.EQUIPMENTID ORDER BY ts_dy.rowid");
    // In SQLite, total() returns 0.0 rather than NULL. GLOB with the "yyyy.MM*" pattern matches
    // dates that begin with the month.
    s.accidents = QStringLiteral("SELECT sbnm,total(tjts),count(sbnm) FROM sg_sgqkb WHERE fsrq GLOB ? GROUP BY sbnm");
    s.setAccidents = QStringLiteral("UPDATE ts_qk_mx SET sgtj=?,sgcs=? WHERE jhbh=? AND sbnm=?");
    s.faults = QStringLiteral("SELECT sbnm,total(tjts) FROM gz_gzqkb WHERE fsrq GLOB ? GROUP BY sbnm");
    s.setFaults = QStringLiteral("UPDATE ts_qk_mx SET gztj=? WHERE jhbh=? AND sbnm=?");
    s.figures = QStringLiteral("SELECT main_id,jhts,zdts,gztj,sgtj FROM ts_qk_mx WHERE jhbh=?");
    s.setFigures = QStringLiteral("UPDATE ts_qk_mx SET sbklyl=?,sblyl=?,gzpl=? WHERE main_id=?");
    // The indicators are plain per-department averages of the machine rows, not weighted by hours.
    s.departments = QStringLiteral("INSERT INTO ts_qk_mx_bm (jhbh,sybm,jhts,zdts,gztj,sgtj,sgcs,sbklyl,sblyl,gzpl) "
                                   "SELECT ?,sybm,sum(jhts),sum(zdts),sum(gztj),sum(sgtj),sum(sgcs),avg(sbklyl),avg(sblyl),"
                                   "avg(gzpl) FROM ts_qk_mx WHERE jhbh=? GROUP BY sybm");
    return s;
}

namespace {

// Reads every row of `select` (bound to `binds`) and runs `update` with the values `valuesOf`
// makes of each row. The rows are read to the end before the first update.
template <class ValuesOf>
DbError updateEach(const QSqlDatabase &db, const QString &select, const QVariantList &binds, const QString &update,
                   ValuesOf valuesOf)
{
    QList<QVariantList> values;
    {
        DbError err;
        QSqlQuery q = sql::run(db, select, binds, &err);
        if (err)
            return err;
        while (q.next())
            values.append(valuesOf(q));
    }
    QSqlQuery u(db);
    // One prepared update is reused for every row, and each value is bound by its position.
    if (!u.prepare(update))
        return DbError::fromSql(u.lastError());
    for (const QVariantList &v : std::as_const(values)) {
        for (int i = 0; i < v.size(); ++i)
            u.bindValue(i, v.at(i));
        // Stops at the first failing row; updates that already ran stay in the caller's
        // transaction.
        if (!u.exec())
            return DbError::fromSql(u.lastError());
    }
    // An empty select runs no update and succeeds.
    return {};
}

} // namespace

DbError writeHoursMonth(const Transaction &t, qint32 jhbh, const QDate &monthEnd, int *rows)
{
    const QSqlDatabase db = t.db();
    const HoursMonthSql s = hoursMonthSql();
    // A month ending in March gives "yyyy.03*", so a record dated on any day of that month
    // matches.
    const QString month = toDotMonth(monthEnd) + QLatin1Char('*');
    int written = 0;
    // Returns before the count is stored, so `*rows` is left untouched on this failure.
    if (DbError err = runCounted(db, {s.machines, {jhbh}}, &written))
        return err;
    // The values bind in the order sgtj, sgcs, jhbh, sbnm. A machine with accidents but no row in
    // this month updates nothing.
    DbError err = updateEach(db, s.accidents, {month}, s.setAccidents, [jhbh](const QSqlQuery &q) {
        return QVariantList{q.value(1).toDouble(), q.value(2).toLongLong(), jhbh, q.value(0)};
    });
    if (!err) {
        err = updateEach(db, s.faults, {month}, s.setFaults, [jhbh](const QSqlQuery &q) {
            return QVariantList{q.value(1).toDouble(), jhbh, q.value(0)};
        });
    }
    if (!err) {
        // This must follow both downtime updates so that firstIndicators sees this month's gztj
        // and sgtj.
        err = updateEach(db, s.figures, {jhbh}, s.setFigures, [](const QSqlQuery &q) {
            const FirstIndicators f =
                firstIndicators(q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble());
            return QVariantList{f.sbklyl, f.sblyl, f.gzpl, q.value(0)};
        });
    }
    if (!err)
        err = runCounted(db, {s.departments, {jhbh, jhbh}}, &written);
    if (rows)
        *rows = written;
    return err;
}

} // namespace tarvel
