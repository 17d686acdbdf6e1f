#include "hours/core/HoursEdits.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Transaction.h"
#include "plans/core/MonthList.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

const CareKind &hoursKind() { return careKind(Care::Tsqk); }

// Runs `work` in one transaction on the newest month `jhbh`, the month as listed (`dates`);
// refuses an older month. A work that reaches one row by its key names it (`row`): a row that is
// no longer the one read is told first.
template <class Work>
DbError onNewest(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, Work work, const RowKey *row = nullptr)
{
    Transaction t(db);
    if (DbError e = row ? beginOnNewestMonth(t, hoursKind(), jhbh, dates, *row)
                        : beginOnNewestMonth(t, hoursKind(), jhbh, dates))
        return e;
    if (DbError e = work())
        return e;
    return t.commit();
}

QVariantList indicatorValues(const HoursIndicators &i)
{
    return {i.sbklyl, i.sblyl, i.sbyxlyl, i.sgpl, i.gzpl, i.gztjl};
}

const QString kSetIndicators = QStringLiteral("sbklyl=?,sblyl=?,sbyxlyl=?,sgpl=?,gzpl=?,gztjl=?");

// A machine's row by its key, while its machine is the one read.
RowKey machineKey(qint32 jhbh, qint32 mainId, const QVariant &sbnm)
{
    RowKey row(QStringLiteral("ts_qk_mx"), QStringLiteral("main_id=? AND jhbh=?"), {mainId, jhbh});
    row.asRead(QStringLiteral("sbnm"), sbnm);
    return row;
}

// A department's row: the month and the department's name are its key, the name compared as the
// row holds it (a Null name with Null).
RowKey departmentKey(qint32 jhbh, const QVariant &sybm)
{
    return RowKey(QStringLiteral("ts_qk_mx_bm"), QStringLiteral("jhbh=?"), {jhbh}).asRead(QStringLiteral("sybm"), sybm);
}

// A statement prepared once and run with new values many times.
class Prepared {
public:
    Prepared(const QSqlDatabase &db, const QString &text) : m_q(db)
    {
        m_q.setForwardOnly(true);
        if (!m_q.prepare(text))
            m_error = DbError::fromSql(m_q.lastError());
    }
    // Runs the statement with `values`; a select is then read with query().
    DbError run(const QVariantList &values)
    {
        if (m_error)
            return m_error;
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values.at(i));
        return m_q.exec() ? DbError{} : DbError::fromSql(m_q.lastError());
    }
    QSqlQuery &query() { return m_q; }

private:
    QSqlQuery m_q;
    DbError m_error;
};

// The indicators of the rows of one table that a key finds: the figures read completely, then
// each row's six indicators written.
class Recalc {
public:
    // `table` from a fixed list; `where` the key's condition, e.g. "jhbh=? AND sbnm=?".
    Recalc(const QSqlDatabase &db, const QString &table, const QString &where)
        : m_select(db, QStringLiteral("SELECT jhts,zdts,sdts,gztj,sgtj,sgcs FROM %1 WHERE %2").arg(table, where)),
          m_update(db, QStringLiteral("UPDATE %1 SET sbklyl=?,sblyl=?,sbyxlyl=?,sgpl=?,gzpl=?,gztjl=? WHERE %2").arg(table, where))
    {
    }
    DbError run(const QVariantList &key)
    {
        QList<HoursFigures> rows;
        if (DbError e = m_select.run(key))
            return e;
        QSqlQuery &q = m_select.query();
        while (q.next())
            rows.append({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                         q.value(4).toDouble(), q.value(5).toDouble()});
        q.finish();
        for (const HoursFigures &f : std::as_const(rows)) {
            if (DbError e = m_update.run(indicatorValues(hoursIndicators(f)) + key))
                return e;
        }
        return {};
    }

private:
    Prepared m_select;
    Prepared m_update;
};

} // namespace

DbError deleteHoursMonth(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates)
{
    const RowKey header = headerKey(hoursKind().header, jhbh, dates);
    return onNewest(db, jhbh, dates, [&] { return header.remove(db); });
}

DbError deleteHoursMachine(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const MachineRow &machine,
                           qint32 mainId)
{
    RowKey row(QStringLiteral("ts_qk_mx"), QStringLiteral("jhbh=? AND sbnm=?"), {jhbh, machine.id});
    row.asRead(QStringLiteral("main_id"), mainId);
    return onNewest(
        db, jhbh, dates,
        [&] {
            // The machine as the window listed it.
            if (DbError e = machineAsListed(db, machine))
                return e;
            return row.remove(db);
        },
        &row);
}

DbError deleteHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const QVariant &sybm)
{
    const RowKey row = departmentKey(jhbh, sybm);
    return onNewest(db, jhbh, dates, [&] { return row.remove(db); }, &row);
}

namespace {

// The fields of `values` in the row `row`, compared with `read`.
DbError writeEdited(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const RowKey &row,
                    const RowSnapshot &read, const QList<HoursEditValue> &values, QList<FieldConflict> *conflicts)
{
    static const QStringList columns{QStringLiteral("jhts"), QStringLiteral("zdts"), QStringLiteral("sdts"),
                                     QStringLiteral("gztj"), QStringLiteral("sgtj"), QStringLiteral("sgcs"),
                                     QStringLiteral("bz")};
    conflicts->clear();
    RowEdit edit(row, read);
    for (const HoursEditValue &v : values) {
        if (columns.contains(v.column)) // the columns come from this list only
            edit.field(v.column, v.caption, v.value);
    }
    return onNewest(
        db, jhbh, dates,
        [&] {
            const RowEdit::Result r = edit.applyChecked(db);
            *conflicts = r.conflicts;
            return r.error;
        },
        &row);
}

} // namespace

DbError writeHoursMachine(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, qint32 mainId,
                          const RowSnapshot &read, const QList<HoursEditValue> &values, QList<FieldConflict> *conflicts)
{
    return writeEdited(db, jhbh, dates, machineKey(jhbh, mainId, read.value(QStringLiteral("sbnm"))), read, values,
                       conflicts);
}

DbError writeHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const QVariant &sybm,
                             const RowSnapshot &read, const QList<HoursEditValue> &values, QList<FieldConflict> *conflicts)
{
    return writeEdited(db, jhbh, dates, departmentKey(jhbh, sybm), read, values, conflicts);
}

DbError calcHoursMachine(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, qint32 mainId, const QVariant &sbnm)
{
    const RowKey row = machineKey(jhbh, mainId, sbnm);
    return onNewest(db, jhbh, dates, [&] { return Recalc(db, row.table(), row.where()).run(row.binds()); }, &row);
}

DbError calcHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const QVariant &sybm)
{
    const RowKey row = departmentKey(jhbh, sybm);
    return onNewest(db, jhbh, dates, [&] { return Recalc(db, row.table(), row.where()).run(row.binds()); }, &row);
}

namespace {

// The indicator `values[0]` (0 sbklyl .. 5 gztjl) of the figures jhts, zdts, sdts, gztj, sgtj, sgcs
// that follow it: the one calculation, for a statement over many rows.
double indicatorOfFigures(const double *values)
{
    const HoursIndicators i = hoursIndicators({values[1], values[2], values[3], values[4], values[5], values[6]});
    const double all[] = {i.sbklyl, i.sblyl, i.sbyxlyl, i.sgpl, i.gzpl, i.gztjl};
    const int which = int(values[0]);
    return which >= 0 && which < 6 ? all[which] : 0;
}

// The keys as one value: a JSON array that json_each() reads back.
QString keyArray(const MachineRows &machines)
{
    QStringList texts;
    texts.reserve(machines.size());
    for (const MachineRow &m : machines)
        texts << QString::number(m.id);
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

DbError setActualHours(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const MachineRows &listed,
                       double sdts)
{
    // One statement for the hours and one for the indicators, whatever the number of machines.
    if (DbError e = sql::defineNumberFunction(db, "qorva_hours_indicator", 7, &indicatorOfFigures))
        return e;
    const QString machines = QStringLiteral(" WHERE jhbh=? AND sbnm IN (SELECT value FROM json_each(?))");
    const QVariantList where{jhbh, keyArray(listed)};
    QSet<qint32> keys;
    for (const MachineRow &m : listed)
        keys.insert(m.id);
    QStringList sets;
    const char *indicators[] = {"sbklyl", "sblyl", "sbyxlyl", "sgpl", "gzpl", "gztjl"};
    for (int i = 0; i < 6; ++i)
        sets << QStringLiteral("%1=qorva_hours_indicator(%2,jhts,zdts,sdts,gztj,sgtj,sgcs)").arg(QLatin1String(indicators[i])).arg(i);
    return onNewest(db, jhbh, dates, [&] {
        DbError err;
        // The machines as listed: one another program deleted or renumbered gets nothing.
        (void)machinesToWrite(db, listed, nullptr, &err);
        if (err)
            return err;
        const QVariant rows =
            sql::scalar(db, QStringLiteral("SELECT count(DISTINCT sbnm) FROM ts_qk_mx") + machines, where, &err);
        if (err)
            return err;
        if (rows.toLongLong() < keys.size())
            return DbError::rowGone();
        if (DbError e = sql::exec(db, QStringLiteral("UPDATE ts_qk_mx SET sdts=?") + machines, QVariantList{sdts} + where))
            return e;
        return sql::exec(db, QStringLiteral("UPDATE ts_qk_mx SET ") + sets.join(QLatin1Char(',')) + machines, where);
    });
}

std::optional<double> batchActualHours(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0.0;
    // A number too long to be held is out of range too.
    const std::optional<double> n = num::parseNumber(m.captured(1), 0, num::kMaxFigure);
    if (!n)
        return std::nullopt;
    return roundToWhole(*n);
}

DbError addHoursDepartments(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates,
                            const QList<DepartmentChoice> &departments)
{
    return onNewest(db, jhbh, dates, [&] {
        for (const DepartmentChoice &d : departments) {
            DbError err;
            // A department another program added to the month meanwhile keeps its one row as it is.
            const bool listed = sql::scalar(db, QStringLiteral("SELECT EXISTS(SELECT 1 FROM ts_qk_mx_bm WHERE jhbh=? AND sybm=?)"),
                                            {jhbh, d.depart}, &err)
                                    .toBool();
            if (err)
                return err;
            if (listed)
                continue;
            if (DbError e = sql::exec(db, QStringLiteral("INSERT INTO ts_qk_mx_bm (jhbh,sybm) VALUES (?,?)"), {jhbh, d.depart}))
                return e;
            const QList<QVariantList> sums =
                sql::readRows(db,
                              QStringLiteral("SELECT total(ts_dy.jhts),total(ts_dy.zdts) FROM ts_dy,BASEDATA "
                                             "WHERE BASEDATA.EQUIPMENTID=ts_dy.sbnm AND BASEDATA.BMNM=?"),
                              {d.bmnm}, &err);
            if (err)
                return err;
            const double a = sums.value(0).value(0).toDouble();
            const double b = roundToWhole(sums.value(0).value(1).toDouble());
            const double r = b != 0 ? a / b : 0;
            if (DbError e = sql::exec(db,
                                      QStringLiteral("UPDATE ts_qk_mx_bm SET jhts=?,zdts=?,sbklyl=1,sblyl=? "
                                                     "WHERE jhbh=? AND sybm=?"),
                                      {a, b, r, jhbh, d.depart}))
                return e;
        }
        return DbError{};
    });
}

DbError calculateDepartments(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates)
{
    return onNewest(db, jhbh, dates, [&] {
        DbError err;
        const QList<QVariantList> groups =
            sql::readRows(db,
                          QStringLiteral("SELECT sum(jhts),sum(zdts),sum(sdts),sum(gztj),sum(sgtj),sum(sgcs),avg(sbklyl),"
                                         "avg(sblyl),avg(sbyxlyl),avg(sgpl),avg(gzpl),avg(gztjl),sybm FROM ts_qk_mx "
                                         "WHERE jhbh=? GROUP BY sybm"),
                          {jhbh}, &err);
        if (err)
            return err;
        // the department as the machines' rows hold it: a Null one is the row whose sybm is Null
        const QString update = QStringLiteral("UPDATE ts_qk_mx_bm SET jhts=?,zdts=?,sdts=?,gztj=?,sgtj=?,sgcs=?,%1 "
                                              "WHERE jhbh=? AND sybm IS ?")
                                   .arg(kSetIndicators);
        for (QVariantList values : groups) {
            const QVariant sybm = values.takeLast();
            for (QVariant &v : values) {
                if (v.isNull())
                    v = 0; // a figure never written reads 0
            }
            if (DbError e = sql::exec(db, update, values + QVariantList{jhbh, sybm}))
                return e;
        }
        return DbError{};
    });
}

std::optional<double> parseEditedFigure(const QString &text, bool whole)
{
    if (whole) {
        const std::optional<qint64> n = num::parseWhole(text, 0);
        return n ? std::optional<double>(double(*n)) : std::nullopt;
    }
    return num::parseNumber(text, 0, num::kMaxFigure);
}

} // namespace tarvel
