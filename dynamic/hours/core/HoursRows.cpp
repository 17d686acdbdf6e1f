/*
 * Reads the rows of a running-hours month: machine rows of ts_qk_mx, joined with BASEDATA for
 * equipment number, name and model, and department rows of ts_qk_mx_bm. Both kinds go through
 * readFigures, which fills the figures, the indicators, the remark and a bitmask of the six
 * figures read Null. hoursSnapshot turns such a row into the RowSnapshot an edit window compares
 * its save with. Machine rows are read whole for a month, or by key: first the ordered keys, then
 * the rows of chosen keys, which come back in any order.
 */
#include "hours/core/HoursRows.h"

#include "core/Database.h"
#include "core/KeyedRows.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

// The figures, indicators and remark from column `c` on: jhts, zdts, sdts, gztj, sgtj, sgcs,
// sbklyl, sblyl, sbyxlyl, sgpl, gzpl, gztjl, bz.
const QString kFigureColumns = QStringLiteral("jhts,zdts,sdts,gztj,sgtj,sgcs,sbklyl,sblyl,sbyxlyl,sgpl,gzpl,gztjl,bz");

// Column `c` onward must follow the order of kFigureColumns and of machineSelect's m.jhts..m.bz. A
// Null figure reads as 0 here, so nullFigures is the only record of the Null; for example, sdts
// Null at c+2 sets bit 2 (value 4).
void readFigures(const QSqlQuery &q, int c, HoursRow *r)
{
    HoursFigures &f = r->figures;
    f.jhts = q.value(c).toDouble();
    f.zdts = q.value(c + 1).toDouble();
    f.sdts = q.value(c + 2).toDouble();
    f.gztj = q.value(c + 3).toDouble();
    f.sgtj = q.value(c + 4).toDouble();
    f.sgcs = q.value(c + 5).toDouble();
    // Cleared first, because the loop below only ever sets bits.
    r->nullFigures = 0;
    for (int i = 0; i < 6; ++i) {
        if (q.isNull(c + i))
            r->nullFigures |= quint8(1u << i);
    }
    HoursIndicators &i = r->indicators;
    i.sbklyl = q.value(c + 6).toDouble();
    i.sblyl = q.value(c + 7).toDouble();
    i.sbyxlyl = q.value(c + 8).toDouble();
    i.sgpl = q.value(c + 9).toDouble();
    i.gzpl = q.value(c + 10).toDouble();
    i.gztjl = q.value(c + 11).toDouble();
    r->bz = q.value(c + 12).toString();
}

// Columns 0 to 5 are key, machine, equipment number, name, model and department, with the figures
// from 6 on, as machineSelect lays them out. sybm reads a Null department as an empty string,
// while sybmRead keeps the Null.
HoursRow machineRow(const QSqlQuery &q)
{
    HoursRow r;
    r.mainId = q.value(0).toInt();
    r.sbnm = q.value(1).toInt();
    r.sbbh = q.value(2).toString();
    r.sbmc = q.value(3).toString();
    r.sbxh = q.value(4).toString();
    r.sybm = q.value(5).toString();
    r.sybmRead = q.value(5);
    readFigures(q, 6, &r);
    return r;
}

QString machineSelect()
{
    // The statement ends in "AND " so that each caller appends its own condition. The inner join
    // leaves out any machine row whose sbnm has no BASEDATA entry.
    return QStringLiteral("SELECT m.main_id,m.sbnm,BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME,BASEDATA.MODEL,m.sybm,"
                          "m.jhts,m.zdts,m.sdts,m.gztj,m.sgtj,m.sgcs,m.sbklyl,m.sblyl,m.sbyxlyl,m.sgpl,m.gzpl,m.gztjl,m.bz "
                          "FROM BASEDATA,ts_qk_mx m WHERE m.sbnm=BASEDATA.EQUIPMENTID AND ");
}

} // namespace

// Figures whose Null bit is set go in as a Null QVariant, not 0, so a save compares against what
// the table held. Only a machine row (mainId 0 or above) adds sbnm; a department row keeps mainId
// -1 and has none.
RowSnapshot hoursSnapshot(const HoursRow &row)
{
    RowSnapshot read;
    const char *const columns[] = {"jhts", "zdts", "sdts", "gztj", "sgtj", "sgcs"};
    const double figures[] = {row.figures.jhts, row.figures.zdts, row.figures.sdts,
                              row.figures.gztj, row.figures.sgtj, row.figures.sgcs};
    for (int i = 0; i < 6; ++i)
        read.set(QLatin1String(columns[i]), row.nullFigures & (1u << i) ? QVariant() : QVariant(figures[i]));
    read.set(QStringLiteral("bz"), row.bz);
    if (row.mainId >= 0)
        read.set(QStringLiteral("sbnm"), row.sbnm);
    return read;
}

QString hoursMachineRowsSql() { return machineSelect() + QStringLiteral("m.jhbh=? ORDER BY m.sybm,BASEDATA.EQUIPMENTNO"); }

QString hoursMachineKeysSql()
{
    // Same join and order as hoursMachineRowsSql, so the keys come in the order the full read
    // gives its rows.
    return QStringLiteral("SELECT m.main_id FROM BASEDATA,ts_qk_mx m WHERE m.sbnm=BASEDATA.EQUIPMENTID AND m.jhbh=? "
                          "ORDER BY m.sybm,BASEDATA.EQUIPMENTNO");
}

QString hoursDepartmentRowsSql()
{
    return QStringLiteral("SELECT sybm,%1 FROM ts_qk_mx_bm WHERE jhbh=? ORDER BY sybm").arg(kFigureColumns);
}

HoursRows readHoursMachineRows(const QSqlDatabase &db, qint32 jhbh, DbError *err)
{
    HoursRows rows;
    QSqlQuery q = sql::run(db, hoursMachineRowsSql(), {jhbh}, err);
    while (q.next())
        rows.append(machineRow(q));
    q.finish();
    return rows;
}

QList<qint64> readHoursMachineKeys(const QSqlDatabase &db, qint32 jhbh, DbError *err)
{
    return readKeys(db, hoursMachineKeysSql(), {jhbh}, err);
}

HoursRows readHoursMachineRowsByKey(const QSqlDatabase &db, const QList<qint64> &keys, DbError *err)
{
    HoursRows rows;
    // One placeholder per key, bound by keyBinds. There is no ORDER BY, so callers place the rows
    // by key themselves.
    QSqlQuery q = sql::run(db, machineSelect() + QStringLiteral("m.main_id IN (%1)").arg(placeholders(int(keys.size()))),
                           keyBinds(keys), err);
    while (q.next())
        rows.append(machineRow(q));
    return rows;
}

qint32 readHoursMachineKey(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, DbError *err)
{
    // min(main_id) picks the lowest key when the month holds several rows for the machine. It is
    // Null when there are none, and that is returned as -1.
    const QVariant key =
        sql::scalar(db, QStringLiteral("SELECT min(main_id) FROM ts_qk_mx WHERE jhbh=? AND sbnm=?"), {jhbh, sbnm}, err);
    return key.isNull() ? -1 : key.toInt();
}

std::optional<HoursRow> readHoursMachineRow(const QSqlDatabase &db, qint32 mainId, DbError *err)
{
    QSqlQuery q = sql::run(db, machineSelect() + QStringLiteral("m.main_id=?"), {mainId}, err);
    std::optional<HoursRow> r;
    // Only the first row the query returns is taken.
    if (q.next())
        r = machineRow(q);
    q.finish();
    return r;
}

HoursRows readHoursDepartmentRows(const QSqlDatabase &db, qint32 jhbh, DbError *err)
{
    HoursRows rows;
    QSqlQuery q = sql::run(db, hoursDepartmentRowsSql(), {jhbh}, err);
    while (q.next()) {
        HoursRow r;
        r.sybm = q.value(0).toString();
        r.sybmRead = q.value(0);
        readFigures(q, 1, &r);
        rows.append(r);
    }
    q.finish();
    return rows;
}

QList<DepartmentChoice> departmentsToAdd(const QSqlDatabase &db, qint32 jhbh, DbError *err)
{
    QList<DepartmentChoice> out;
    // Departments the month already has a non-Null row for are left out. The IS NOT NULL matters:
    // under SQL's NOT IN rule, a single Null sybm in the subquery would make the condition match
    // no department at all. The Number test leaves out the reserved department.
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT bmnm,Depart FROM Department WHERE Depart NOT IN (SELECT sybm FROM "
                                          "ts_qk_mx_bm WHERE jhbh=? AND sybm IS NOT NULL) AND Number<>'X@#' ORDER BY bmnm"),
                           {jhbh}, err);
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    q.finish();
    return out;
}

} // namespace tarvel
