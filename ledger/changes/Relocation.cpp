/*
 * Serves the relocation window and its summary. It reads the machines joined with their
 * departments, the department and person lists, and a machine's moves from yizhuang. It saves a
 * move in one transaction: the person and department are checked, then a new row is inserted or
 * only the changed fields of an existing one are written with conflict checks. When the saved move
 * is the machine's latest, basedata.BMNM is moved to that move's department. Free functions build
 * the summary query, the count of moved machines and the default date span from the same table.
 */
#include "changes/Relocation.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Transaction.h"
#include "card/CardStore.h"
#include "shared/NumberSearch.h"

namespace qorva::ledger {

namespace {

// The inner join leaves out machines whose BMNM has no department row. Callers append " AND ..."
// terms, which relies on this WHERE already being present.
const QString kMachines =
    QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, MODEL, PATTERN, Depart, basedata.BMNM FROM basedata, "
                   "department WHERE basedata.BMNM = department.bmnm");

RelocationMachine machineRow(const QSqlQuery &q)
{
    // The value order must match the column order of kMachines. The department key is kept as a
    // QVariant so its stored type carries into machineSnapshot and the BMNM write.
    return RelocationMachine{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6)};
}

// A date text "yyyy-mm-dd" (or "yyyy.mm.dd") read by the positions of its parts.
QDate dateOfText(const QString &t)
{
    // "2024-03-15" gives QDate(2024, 3, 15); the separators are not checked. Text that is too
    // short or not numeric yields zeros and so an invalid QDate, which defaultMovePeriod replaces
    // with the work date.
    return QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
}

} // namespace

QList<RelocationMachine> Relocation::machines(DbError *err) const
{
    QList<RelocationMachine> out;
    QSqlQuery q = sql::run(m_db, kMachines + QStringLiteral(" ORDER BY EQUIPMENTNO"), {}, err);
    while (q.next())
        out << machineRow(q);
    return out;
}

QList<qint64> Relocation::machineKeys(DbError *err) const
{
    // Filters with IN instead of joining, so each key appears once even if a bmnm occurs in
    // several department rows. The unary plus on BMNM keeps SQLite from using an index on BMNM for
    // that term.
    return readKeys(m_db,
                    QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE +BMNM IN (SELECT bmnm FROM department) "
                                   "ORDER BY EQUIPMENTNO"),
                    {}, err);
}

QList<RelocationMachine> Relocation::machines(const QList<qint64> &keys, DbError *err) const
{
    QList<RelocationMachine> out;
    // There is no ORDER BY, so callers must match rows to keys by id.
    QSqlQuery q = sql::run(m_db, kMachines + QStringLiteral(" AND EQUIPMENTID IN (%1)").arg(placeholders(int(keys.size()))),
                           keyBinds(keys), err);
    while (q.next())
        out << machineRow(q);
    return out;
}

std::optional<RelocationMachine> Relocation::machine(qint64 id, DbError *err) const
{
    // Returns nullopt both when the machine or its department row is missing and when the query
    // fails; only err tells these cases apart.
    QSqlQuery q = sql::run(m_db, kMachines + QStringLiteral(" AND EQUIPMENTID = ?"), {id}, err);
    if (!q.next())
        return std::nullopt;
    return machineRow(q);
}

std::optional<qint64> Relocation::find(const QString &text, DbError *err) const
{
    SqlStatement s{kMachines + QStringLiteral(" AND "), {}};
    // ORDER BY before LIMIT 1 makes the lowest matching number win when several numbers share the
    // prefix.
    s.append(numberBeginsWith(text)).append(QStringLiteral(" ORDER BY EQUIPMENTNO LIMIT 1"));
    return firstKey(m_db, s, err);
}

QStringList Relocation::departments(DbError *err) const
{
    QStringList out;
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT Depart FROM department ORDER BY Number"), {}, err);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList Relocation::persons(DbError *err) const
{
    QStringList out;
    // NULL names are dropped in SQL and empty strings in the loop; names made only of blanks are
    // kept.
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT xm FROM jcsj_RYK WHERE xm IS NOT NULL ORDER BY bh"), {}, err);
    while (q.next()) {
        const QString xm = q.value(0).toString();
        if (!xm.isEmpty())
            out << xm;
    }
    return out;
}

QList<Move> Relocation::moves(qint64 machineId, DbError *err) const
{
    QList<Move> out;
    // Dates are compared as text, so the order is chronological only while every date keeps the
    // "yyyy-mm-dd" form. zdbh breaks ties between moves of the same date.
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT zdbh, yz_date, yz_zrr, yz_depart1, yz_depart2, yz_memo FROM yizhuang "
                                          "WHERE yz_equipmentid = ? ORDER BY yz_date, zdbh"),
                           {machineId}, err);
    while (q.next())
        out << Move{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString()};
    return out;
}

RowSnapshot Relocation::snapshot(const Move &move)
{
    RowSnapshot s;
    // These column names must match those save() passes to RowEdit, since the snapshot is the
    // baseline RowEdit compares the file against.
    s.set(QStringLiteral("yz_date"), move.date);
    s.set(QStringLiteral("yz_zrr"), move.zrr);
    s.set(QStringLiteral("yz_depart1"), move.depart1);
    s.set(QStringLiteral("yz_depart2"), move.depart2);
    s.set(QStringLiteral("yz_memo"), move.memo);
    return s;
}

RowSnapshot Relocation::machineSnapshot(const RelocationMachine &machine)
{
    RowSnapshot s;
    s.set(QStringLiteral("EQUIPMENTNO"), machine.no);
    s.set(QStringLiteral("BMNM"), machine.bmnm);
    return s;
}

Relocation::SaveOutcome Relocation::save(qint64 machineId, const Move &move, const RowSnapshot &read, const Move &shown,
                                         const RowSnapshot &machineRead, bool datePicked) const
{
    using Status = SaveOutcome::Status;
    SaveOutcome out;
    // Both checks run before the transaction opens, so a refusal writes nothing; a person or
    // department of only blanks counts as empty.
    if (move.zrr.trimmed().isEmpty())
        return SaveOutcome{Status::EmptyPerson, QStringLiteral("\"责任人\"不能为空！"), 0, false, {}, {}, {}};
    if (move.depart2.trimmed().isEmpty())
        return SaveOutcome{Status::EmptyDepartment, QStringLiteral("\"现使用部门\"不能为空！"), 0, false, {}, {}, {}};

    // When several department rows share the display name, the one with the lowest Number wins.
    // The code below treats an invalid result as no such department.
    const auto departmentKey = [this](const QString &depart, DbError *e) {
        return sql::scalar(m_db, QStringLiteral("SELECT bmnm FROM department WHERE Depart = ? ORDER BY Number LIMIT 1"),
                           {depart}, e);
    };
    const bool adding = move.zdbh == 0;
    // Only what the user changed is written: another window may edit the same move.
    RowEdit edit(QStringLiteral("yizhuang"), QStringLiteral("yz_equipmentid = ? AND zdbh = ?"), {machineId, move.zdbh}, read);
    if (!adding) {
        // The three arrays are paired by index: column, caption and Move member. They, and the
        // loop bound of 5, must stay in the same order and length.
        const std::pair<const char *, const char *> columns[] = {
            {"yz_date", "移装日期"}, {"yz_zrr", "责任人"}, {"yz_depart1", "原使用部门"},
            {"yz_depart2", "现使用部门"}, {"yz_memo", "移装原因"}};
        const QString Move::*const fields[] = {&Move::date, &Move::zrr, &Move::depart1, &Move::depart2, &Move::memo};
        for (int i = 0; i < 5; ++i) {
            // A date the user picked is written even when it is the date shown.
            if (i == 0 && datePicked)
                edit.changed(QLatin1String(columns[i].first), QString::fromUtf8(columns[i].second), move.*fields[i]);
            else if (move.*fields[i] != shown.*fields[i])
                edit.field(QLatin1String(columns[i].first), QString::fromUtf8(columns[i].second), move.*fields[i]);
        }
    }
    // The machine's department follows the move only when the move is new or its department or
    // date is written.
    const QStringList written = edit.columns();
    // Computed from what the edit will write, so a change to only the person or memo leaves the
    // machine's department untouched.
    const bool placesMachine =
        adding || written.contains(QStringLiteral("yz_depart2")) || written.contains(QStringLiteral("yz_date"));
    // Set inside the lambda when the department lookup finds nothing. The lambda then returns no
    // error, so the code after it must skip the commit and report the refusal on this flag.
    bool unknown = false;
    const auto run = [&]() -> DbError {
        DbError x;
        // The department picked is looked up; one stored earlier is not, so a move whose department
        // was renamed since can still have its other fields corrected.
        QVariant bmnm;
        // A move whose department text is unchanged keeps bmnm invalid, and the department is
        // looked up later only if the machine is to move.
        if (adding || move.depart2 != shown.depart2) {
            bmnm = departmentKey(move.depart2, &x);
            if (x)
                return x;
            if (!bmnm.isValid()) {
                unknown = true;
                return {};
            }
        }
        // Without the window's read of the machine, its department as stored now stands for it.
        RowSnapshot machineWas = machineRead;
        // With no BMNM in machineRead, the value stored now becomes the baseline, so only a change
        // made after this read can conflict.
        if (!machineWas.contains(QStringLiteral("BMNM")))
            machineWas.set(QStringLiteral("BMNM"),
                           sql::scalar(m_db, QStringLiteral("SELECT BMNM FROM basedata WHERE EQUIPMENTID = ?"), {machineId}, &x));
        // The machine the window read: its key may have gone to a machine added since.
        const RowKey machineKey = machineWas.contains(QStringLiteral("EQUIPMENTNO"))
            ? machineAsRead(machineId, machineWas.value(QStringLiteral("EQUIPMENTNO")).toString())
            : RowKey(QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID = ?"), {machineId});
        // The error of the BMNM read above is tested here too, before stillThere is asked; any
        // error, such as the row being gone, ends the save.
        if (x || (x = machineKey.stillThere(m_db)))
            return x;
        // Built before the move is written, with the machine as read as its baseline; its BMNM
        // field is added only if the machine is to move.
        RowEdit machine(machineKey, machineWas);
        if (adding) {
            // The move starts where the machine stands now, also when another program moved it
            // since the window read it.
            const QString from = sql::scalar(m_db,
                                             QStringLiteral("SELECT Depart FROM basedata, department WHERE "
                                                            "basedata.BMNM = department.bmnm AND EQUIPMENTID = ? "
                                                            "ORDER BY Number LIMIT 1"),
                                             {machineId}, &x)
                                     .toString();
            if (x)
                return x;
            // The order matches the INSERT column list. The origin department is the one read just
            // above, not move.depart1.
            const QVariantList values{move.date, move.zrr, from, move.depart2, move.memo, machineId};
            QSqlQuery q = sql::run(m_db,
                                   QStringLiteral("INSERT INTO yizhuang (yz_date, yz_zrr, yz_depart1, yz_depart2, "
                                                  "yz_memo, yz_equipmentid) VALUES (?, ?, ?, ?, ?, ?)"),
                                   values, &x);
            if (x)
                return x;
            // The new zdbh is needed below to tell whether this move is the machine's latest.
            out.zdbh = q.lastInsertId().toLongLong();
        } else {
            const RowEdit::Result r = edit.applyChecked(m_db);
            // A conflict returns no error, so the commit test after run() sees the conflicts and
            // leaves the insert or update uncommitted.
            if (r.error || !r.conflicts.isEmpty()) {
                out.conflicts = r.conflicts;
                return r.error;
            }
            out.zdbh = move.zdbh;
        }
        if (!placesMachine)
            return {};
        // Only the latest move says where the machine stands now.
        const QVariant latest = sql::scalar(
            m_db, QStringLiteral("SELECT zdbh FROM yizhuang WHERE yz_equipmentid = ? ORDER BY yz_date DESC, zdbh DESC LIMIT 1"),
            {machineId}, &x);
        // A later move (by date, then by higher zdbh) leaves the machine where it is. For example,
        // saving a move dated 2023-05-01 when one dated 2024-01-10 exists moves nothing. x is
        // empty here unless the query failed.
        if (x || latest.toLongLong() != out.zdbh)
            return x;
        // The machine follows the department the move holds now, others' changes included.
        const QString depart =
            sql::scalar(m_db, QStringLiteral("SELECT yz_depart2 FROM yizhuang WHERE zdbh = ?"), {out.zdbh}, &x).toString();
        // A department text set by another program, or one the user did not change, is looked up
        // now. When it no longer names a department, bmnm stays invalid and the machine is not
        // moved, though the move is still saved.
        if (!x && (!bmnm.isValid() || depart != move.depart2))
            bmnm = departmentKey(depart, &x);
        if (x || !bmnm.isValid())
            return x;
        machine.field(QStringLiteral("BMNM"), QStringLiteral("设备的使用部门"), bmnm);
        const RowEdit::Result r = machine.apply(m_db);
        out.machineConflicts = r.conflicts;
        // moved also depends on machineWas.givesUp for BMNM with the new key, besides a write with
        // no error or conflict.
        out.moved = !r.error && r.conflicts.isEmpty() && !machineWas.givesUp(QStringLiteral("BMNM"), bmnm);
        return r.error;
    };
    Transaction tr(m_db);
    // If the transaction could not begin, run() is skipped and that error is reported as Failed.
    DbError e = tr.error();
    if (!e)
        e = run();
    // A conflict writes nothing: a move written before it goes back with the transaction.
    if (!e && !unknown && out.conflicts.isEmpty() && out.machineConflicts.isEmpty())
        e = tr.commit();
    // The unknown department is reported with an empty outcome, dropping any zdbh found, since
    // nothing was committed.
    if (unknown)
        return SaveOutcome{Status::UnknownDepartment, QStringLiteral("该部门不存在！"), 0, false, {}, {}, {}};
    out.error = e;
    // An error outranks conflicts, and moved is cleared in both cases because nothing was
    // committed.
    if (out.error) {
        out.status = Status::Failed;
        out.moved = false;
    } else if (!out.conflicts.isEmpty() || !out.machineConflicts.isEmpty()) {
        out.status = Status::Conflict;
        out.moved = false;
    }
    return out;
}

SqlStatement moveSummaryStatement(const std::optional<MovePeriod> &period)
{
    // The join with basedata leaves out moves of machines no longer in the ledger, unlike
    // movedMachineCount.
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTNAME, MODEL, PATTERN, yz_date, yz_zrr, yz_depart1, "
                                  "yz_depart2, yz_memo FROM yizhuang, basedata WHERE yizhuang.yz_equipmentid = "
                                  "basedata.EQUIPMENTID"),
                   {}};
    if (period)
        s.append(QStringLiteral(" AND yz_date >= ? AND yz_date <= ?"), {period->start, period->end});
    s.append(QStringLiteral(" ORDER BY EQUIPMENTNO, yz_date, zdbh"));
    return s;
}

qint64 movedMachineCount(const QSqlDatabase &db, const std::optional<MovePeriod> &period, DbError *err)
{
    // The GROUP BY in the subquery makes COUNT(*) count distinct machines; it reads yizhuang
    // alone, so moves of deleted machines count too.
    SqlStatement s{QStringLiteral("SELECT COUNT(*) FROM (SELECT yz_equipmentid FROM yizhuang"), {}};
    if (period)
        s.append(QStringLiteral(" WHERE yz_date >= ? AND yz_date <= ?"), {period->start, period->end});
    s.append(QStringLiteral(" GROUP BY yz_equipmentid)"));
    // A failed query gives an invalid value, whose toLongLong is 0.
    return sql::scalar(db, s.sql, s.binds, err).toLongLong();
}

std::pair<QDate, QDate> defaultMovePeriod(const QSqlDatabase &db, const QString &workDate, DbError *err)
{
    const QDate work = dateOfText(workDate);
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT MIN(yz_date), MAX(yz_date) FROM yizhuang"), {}, err);
    // With no moves MIN is NULL, so the span is the work date at both ends.
    if (!q.next() || q.value(0).isNull())
        return {work, work};
    const QDate first = dateOfText(q.value(0).toString());
    const QDate last = dateOfText(q.value(1).toString());
    // Each bound falls back to the work date on its own when its text does not parse.
    return {first.isValid() ? first : work, last.isValid() ? last : work};
}

} // namespace qorva::ledger
