/*
 * Reads and writes the per-machine hours definitions in ts_dy. readHoursDefinition returns the
 * figures and a snapshot of the row that includes its rowid. saveHoursDefinition hands that
 * snapshot to RowEdit, which writes only changed fields and reports conflicts. The batch writes
 * first filter their machines through machinesToWrite, each inside one transaction.
 */
#include "hours/core/HoursDefinitions.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>

using namespace qorva;

namespace tarvel {

MachineRows definedMachines(const QSqlDatabase &db, DbError *err)
{
    // The subquery keeps only machines that have a ts_dy row.
    return readMachineKeys(db,
                           QStringLiteral("SELECT EQUIPMENTID FROM BASEDATA WHERE EQUIPMENTID IN (SELECT sbnm FROM ts_dy)")
                               + kOrderByEquipmentNo,
                           {}, err);
}

HoursMachineHeading readHoursHeading(const QSqlDatabase &db, qint32 sbnm, DbError *err)
{
    HoursMachineHeading h;
    // The department is joined in the WHERE clause, so a machine whose BMNM matches no Department
    // row returns nothing and `h` stays empty.
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME,BASEDATA.MODEL,BASEDATA.PATTERN,"
                                          "Department.Depart FROM BASEDATA,Department WHERE BASEDATA.BMNM=Department.bmnm "
                                          "AND EQUIPMENTID=?"),
                           {sbnm}, err);
    if (q.next())
        h = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString()};
    // finish() releases the result set before the query goes out of scope.
    q.finish();
    return h;
}

std::optional<HoursDefinition> readHoursDefinition(const QSqlDatabase &db, qint32 sbnm, DbError *err, RowSnapshot *read)
{
    // The snapshot is reset as absent first, so a missing row or a failed query leaves it absent.
    if (read) {
        read->clear();
        read->setAbsent(true);
    }
    // rowid last: it tells the row read from one another program made after deleting it
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT jhts,zdts,rowid FROM ts_dy WHERE sbnm=?"), {sbnm}, err);
    std::optional<HoursDefinition> d;
    if (q.next()) {
        d = HoursDefinition{q.value(0).toDouble(), q.value(1).toDouble()};
        if (read)
            *read = RowSnapshot(q.record());
    }
    q.finish();
    return d;
}

std::optional<qint64> parseHoursFigure(const QString &text, const QString &caption, QString *refusal)
{
    const QString t = text.trimmed();
    // Blank or spaces-only text counts as 0 without a refusal.
    if (t.isEmpty())
        return 0;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    std::optional<qint64> n;
    // Signs, inner spaces and points fail the pattern; "-5" or "1.5" gets the caption's refusal.
    if (!digits.match(t).hasMatch()) {
        if (refusal)
            *refusal = QStringLiteral("%1必须为阿拉伯数字！").arg(caption);
    } else if (!(n = num::parseWhole(t, 0, std::numeric_limits<qint32>::max())) && refusal) {
        *refusal = QStringLiteral("台时不能超过%1！").arg(std::numeric_limits<qint32>::max());
    }
    return n;
}

DbError saveHoursDefinition(const QSqlDatabase &db, const MachineRow &machine, const RowSnapshot &read,
                            const HoursDefinitionEdit &d, QList<FieldConflict> *conflicts)
{
    // `conflicts` must be non-null. It is cleared so that an error before the edit leaves it
    // empty.
    conflicts->clear();
    RowKey row(QStringLiteral("ts_dy"), QStringLiteral("sbnm=?"), {machine.id});
    row.asRead(QStringLiteral("rowid"), read.value(QStringLiteral("rowid")));
    RowEdit edit(row, read);
    // A figure without a value adds no field; with neither, applyChecked still runs and still
    // checks the row.
    if (d.jhts)
        edit.field(QStringLiteral("jhts"), QStringLiteral("计划工作台时"), *d.jhts);
    if (d.zdts)
        edit.field(QStringLiteral("zdts"), QStringLiteral("制度工作台时"), *d.zdts);
    return inTransaction(db, [&] {
        // The machine check and the row write run in the same transaction, so both are judged
        // against the same table state.
        if (DbError e = machineAsListed(db, machine))
            return e;
        const RowEdit::Result r = edit.applyChecked(db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

DbError setHoursFigure(const QSqlDatabase &db, HoursFigure figure, double value, const MachineRows &machines,
                       QList<qint64> *gone)
{
    // The column comes from one of two fixed statements, and both values are bound.
    const QString update = figure == HoursFigure::Planned ? QStringLiteral("UPDATE ts_dy SET jhts=? WHERE sbnm=?")
                                                          : QStringLiteral("UPDATE ts_dy SET zdts=? WHERE sbnm=?");
    return inTransaction(db, [&] {
        DbError err;
        // `left` holds only the machines still as listed; how the others are reported depends on
        // `gone`.
        const MachineRows left = machinesToWrite(db, machines, gone, &err);
        if (err)
            return err;
        for (const MachineRow &m : left) {
            // The first failing update ends the loop and its error is returned from the
            // transaction's work.
            if (DbError e = sql::exec(db, update, {value, m.id}))
                return e;
        }
        return DbError{};
    });
}

DbError deleteHoursDefinitions(const QSqlDatabase &db, const MachineRows &machines, QList<qint64> *gone)
{
    return inTransaction(db, [&] {
        DbError err;
        const MachineRows left = machinesToWrite(db, machines, gone, &err);
        if (err)
            return err;
        for (const MachineRow &m : left) {
            // A machine without a ts_dy row deletes nothing, and that is not an error here.
            if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM ts_dy WHERE sbnm=?"), {m.id}))
                return e;
        }
        return DbError{};
    });
}

} // namespace tarvel
