/*
 * Reads the rows of a plan or forecast table for the windows. Statement text is built from the
 * table and column names in RowSource and CareKind, and only values are bound. The statement
 * builders are public so that they can be replayed on their own, and the readers call them and
 * then parse the rows. Every grid query returns key, point, status and then the grid's cells,
 * which readRows relies on. A whole month can be read at once, or as ordered keys from
 * readMonthKeys followed by slices from readMonthRowsByKey. planRowKey makes a RowKey that reaches
 * a row only while its machine and point are still the ones read.
 */
#include "plans/core/PlanRows.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/KeyedRows.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace qorva;

namespace tarvel {

namespace {

// A NULL column becomes a null QString rather than going through toString.
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

QString planMachinesSql(QStringView rows, QStringView statusColumn)
{
    QString where = QStringLiteral("r.jhbh=?");
    // The status condition is added only for a non-empty column name. readPlanMachines adds the
    // status bind under the same test, so the placeholders and binds always match.
    if (!statusColumn.isEmpty())
        where += QStringLiteral(" AND r.%1=?").arg(statusColumn);
    // The keys alone, in number order along the index on the number: no equipment row is read.
    return QStringLiteral("SELECT EQUIPMENTID FROM BASEDATA WHERE EQUIPMENTID IN (SELECT r.sbnm FROM %1 r WHERE %2) "
                          "ORDER BY BASEDATA.EQUIPMENTNO")
        .arg(rows, where);
}

MachineRows readPlanMachines(const QSqlDatabase &db, QStringView rows, qint32 jhbh, QStringView statusColumn,
                             const QString &status, DbError *err)
{
    QVariantList binds{jhbh};
    if (!statusColumn.isEmpty())
        binds << status;
    return readMachineKeys(db, planMachinesSql(rows, statusColumn), binds, err);
}

QString machineLabelsSql(QStringView rows)
{
    // jhbh is not bound, so LIMIT 1 takes any row of the machine in any month.
    return QStringLiteral("SELECT r.sybm,BASEDATA.MODEL,BASEDATA.PATTERN FROM BASEDATA,%1 r WHERE "
                          "BASEDATA.EQUIPMENTID=r.sbnm AND r.sbnm=? LIMIT 1")
        .arg(rows);
}

MachineLabels readMachineLabels(const QSqlDatabase &db, QStringView rows, qint32 sbnm, DbError *err)
{
    QSqlQuery q = sql::run(db, machineLabelsSql(rows), {sbnm}, err);
    MachineLabels l;
    if (q.next())
        l = {text(q.value(1)), text(q.value(2)), text(q.value(0))};
    return l;
}

MachineHeading readMachineHeading(const QSqlDatabase &db, qint32 sbnm, DbError *err)
{
    // The inner join with Department gives an empty heading when the machine has no department.
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT Department.Department,BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME,"
                                          "BASEDATA.MODEL,BASEDATA.PATTERN FROM BASEDATA,Department WHERE "
                                          "BASEDATA.EQUIPMENTID=? AND BASEDATA.BMNM=Department.bmnm"),
                           {sbnm}, err);
    MachineHeading h;
    if (q.next())
        h = {text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4)), text(q.value(0))};
    return h;
}

namespace {

// The rows of `r` selected by `where`: row key, point number, status, then the grid's columns
// (only the key when `columns` is null).
QString rowsSql(const RowSource &source, const std::span<const GridColumn> *columns, const QString &where,
                const QString &order)
{
    QString select = QStringLiteral("r.main_id");
    if (columns) {
        // The point is always column 1. A missing status column becomes the literal '' so that the
        // cells stay at column 3 and after.
        select += QStringLiteral(",r.%1,").arg(source.point);
        select += source.status.isEmpty() ? QStringLiteral("''") : QStringLiteral("r.%1").arg(source.status);
        for (const GridColumn &c : *columns)
            select += QLatin1Char(',') + c.expr.toString();
    }
    // The join is placed right after the alias, so it must start with its own space. For example,
    // rows "djjh_mx" with no join and where "r.jhbh=?" give "SELECT r.main_id FROM djjh_mx r WHERE
    // r.jhbh=?".
    QString sql = QStringLiteral("SELECT %1 FROM %2 r%3 WHERE %4").arg(select, source.rows, source.join, where);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY %1,r.main_id").arg(order);
    return sql;
}

QString monthOrder(const RowSource &source)
{
    return source.order.isEmpty() ? QStringLiteral("r.%1").arg(source.point) : source.order.toString();
}

QString statusCondition(const RowSource &source, bool byStatus)
{
    // Callers pass true only when the source has a status column; otherwise the text would name an
    // empty column.
    return byStatus ? QStringLiteral(" AND r.%1=?").arg(source.status) : QString();
}

// `columns` must equal the span size used to build the SQL, because the cells are read from column
// 3 onward.
PlanGridRows readRows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, int columns, DbError *err)
{
    QSqlQuery q = sql::run(db, sql, binds, err);
    PlanGridRows out;
    while (q.next()) {
        PlanGridRow r;
        r.mainId = q.value(0).toInt();
        r.point = text(q.value(1));
        r.status = text(q.value(2));
        r.cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            r.cells << q.value(3 + c);
        out << std::move(r);
    }
    return out;
}

} // namespace

QString planRowsSql(const RowSource &source, std::span<const GridColumn> columns, bool byStatus)
{
    return rowsSql(source, &columns, QStringLiteral("r.jhbh=? AND r.sbnm=?") + statusCondition(source, byStatus),
                   QStringLiteral("r.%1").arg(source.point));
}

QString monthRowsSql(const RowSource &source, std::span<const GridColumn> columns, bool byStatus)
{
    return rowsSql(source, &columns, QStringLiteral("r.jhbh=?") + statusCondition(source, byStatus), monthOrder(source));
}

QString monthKeysSql(const RowSource &source, bool byStatus)
{
    const QString where = QStringLiteral("r.jhbh=?") + statusCondition(source, byStatus);
    // The order is matched by exact text, so only the kByMachineNumber value takes this path.
    if (source.order == kByMachineNumber) {
        // The number index walked in order and each machine's rows found through (jhbh, sbnm): no
        // equipment row is read.
        return QStringLiteral("SELECT r.main_id FROM BASEDATA CROSS JOIN %1 r WHERE r.sbnm=BASEDATA.EQUIPMENTID AND %2 "
                              "ORDER BY BASEDATA.EQUIPMENTNO,r.main_id")
            .arg(source.rows, where);
    }
    return rowsSql(source, nullptr, where, monthOrder(source));
}

PlanGridRows readPlanRows(const QSqlDatabase &db, const RowSource &source, std::span<const GridColumn> columns,
                      qint32 jhbh, qint32 sbnm, const QString &status, DbError *err)
{
    // The status filter applies only when the source has a status column and the caller gives a
    // status, so forecasts ignore `status`.
    const bool byStatus = !source.status.isEmpty() && !status.isEmpty();
    QVariantList binds{jhbh, sbnm};
    if (byStatus)
        binds << status;
    return readRows(db, planRowsSql(source, columns, byStatus), binds, int(columns.size()), err);
}

PlanGridRows readMonthRows(const QSqlDatabase &db, const RowSource &source, std::span<const GridColumn> columns,
                           qint32 jhbh, const QString &status, DbError *err)
{
    const bool byStatus = !source.status.isEmpty() && !status.isEmpty();
    QVariantList binds{jhbh};
    if (byStatus)
        binds << status;
    return readRows(db, monthRowsSql(source, columns, byStatus), binds, int(columns.size()), err);
}

QList<qint64> readMonthKeys(const QSqlDatabase &db, const RowSource &source, qint32 jhbh, const QString &status,
                            DbError *err)
{
    const bool byStatus = !source.status.isEmpty() && !status.isEmpty();
    QVariantList binds{jhbh};
    if (byStatus)
        binds << status;
    return readKeys(db, monthKeysSql(source, byStatus), binds, err);
}

PlanGridRows readMonthRowsByKey(const QSqlDatabase &db, const RowSource &source, std::span<const GridColumn> columns,
                                const QList<qint64> &keys, DbError *err)
{
    // The IN list gets one placeholder per key, and no ORDER BY is added, so the rows return in
    // any order.
    return readRows(db,
                    rowsSql(source, &columns, QStringLiteral("r.main_id IN (%1)").arg(placeholders(int(keys.size()))), {}),
                    keyBinds(keys), int(columns.size()), err);
}

qint32 readMonthKeyOfPoint(const QSqlDatabase &db, const RowSource &source, qint32 jhbh, const QString &status,
                           const QString &point, DbError *err)
{
    const bool byStatus = !source.status.isEmpty() && !status.isEmpty();
    // The bind order jhbh, point, status follows the placeholders in the statement.
    QVariantList binds{jhbh, point};
    if (byStatus)
        binds << status;
    const QVariant key = sql::scalar(
        db,
        QStringLiteral("SELECT min(main_id) FROM %1 r WHERE r.jhbh=? AND r.%2=?").arg(source.rows, source.point)
            + statusCondition(source, byStatus),
        binds, err);
    // min() yields NULL when no row matches, which becomes -1.
    return key.isNull() ? -1 : key.toInt();
}

QDate readMonthEnd(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err)
{
    return parseDate(text(sql::scalar(db, QStringLiteral("SELECT jhsj FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}, err)));
}

MonthRow readMonthRow(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qint32 mainId,
                      std::initializer_list<QStringView> dateColumns, DbError *err)
{
    MonthRow out;
    // The month's end is read first and is returned even when the row itself is gone.
    out.monthEnd = readMonthEnd(db, kind, jhbh, err);
    // The columns come in the order point, point name, status, the date columns, then sbnm. sbnm
    // is read only for the snapshot.
    QString select = QStringLiteral("%1,%2,%3").arg(kind.point, kind.pointName, kind.status);
    for (const QStringView c : dateColumns)
        select += QLatin1Char(',') + c.toString();
    select += QStringLiteral(",sbnm");
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT %1 FROM %2 WHERE main_id=?").arg(select, kind.rows), {mainId}, err);
    if (q.next()) {
        out.point = text(q.value(0));
        out.pointName = text(q.value(1));
        out.status = text(q.value(2));
        for (int i = 0; i < int(dateColumns.size()); ++i)
            out.dates << text(q.value(3 + i));
        // The whole record is kept so that the second planRowKey can take sbnm and the point from
        // it.
        out.read = RowSnapshot(q.record());
    }
    return out;
}

RowKey planRowKey(const CareKind &kind, qint32 jhbh, const PlanRowRead &row)
{
    // The key selects the row by main_id and jhbh. asRead adds sbnm, and the point when the kind
    // has one, as values the row must still hold.
    RowKey key(kind.rows.toString(), QStringLiteral("main_id=? AND jhbh=?"), {row.mainId, jhbh});
    key.asRead(QStringLiteral("sbnm"), row.sbnm);
    if (!kind.point.isEmpty())
        key.asRead(kind.point.toString(), row.point);
    return key;
}

RowKey planRowKey(const CareKind &kind, qint32 jhbh, qint32 mainId, const RowSnapshot &read)
{
    RowKey key(kind.rows.toString(), QStringLiteral("main_id=? AND jhbh=?"), {mainId, jhbh});
    key.asRead(QStringLiteral("sbnm"), read.value(QStringLiteral("sbnm")));
    if (!kind.point.isEmpty())
        key.asRead(kind.point.toString(), read.value(kind.point.toString()));
    return key;
}

QStringList readRowDepartments(const QSqlDatabase &db, QStringView rows, qint32 jhbh, QStringView statusColumn,
                               const QString &status, bool descending, DbError *err)
{
    // The status filter is added only with a status column, keeping the binds in step. DISTINCT
    // lists each department once, in ascending or descending order.
    QString where = QStringLiteral("jhbh=?");
    QVariantList binds{jhbh};
    if (!statusColumn.isEmpty()) {
        where += QStringLiteral(" AND %1=?").arg(statusColumn);
        binds << status;
    }
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT DISTINCT sybm FROM %1 WHERE %2 ORDER BY sybm%3")
                               .arg(rows, where, descending ? QStringLiteral(" DESC") : QString()),
                           binds, err);
    QStringList out;
    while (q.next())
        out << text(q.value(0));
    return out;
}

} // namespace tarvel
