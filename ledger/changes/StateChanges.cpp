/*
 * Applies and reverses machine states on basedata. Putting a machine in a state first copies its
 * whole row into EquState_back, then writes the state's code character into its code column and
 * appends an equipmentstate history row. Reversing restores the earliest copy, or blanks the
 * character when there is none, and logs a "取消" row whose key ends in '#'. Listing reads machines
 * in a state or in none, and history rows can be edited with field-level conflict checks. execute,
 * reverse and saveEdit each run in one transaction and first check that the listed key still names
 * the number the window read.
 */
#include "changes/StateChanges.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Gbk.h"
#include "core/Transaction.h"
#include "card/CardStore.h"
#include "shared/NumberSearch.h"

namespace qorva::ledger {

namespace {

// The trailing blank lets callers append "WHERE ..." directly; the column order must match
// historyRow.
const QString kHistoryColumns =
    QStringLiteral("SELECT rowid, EQUIPMENTTIME, EQUIPMENTMEMO, EQUIPMENTSTATE, EXPLAIN FROM equipmentstate ");

StateHistoryRow historyRow(const QSqlQuery &q)
{
    return StateHistoryRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString()};
}

// Each history row carries the machine key, the time text, the memo, the state key such as "L3"
// (or "L3#" for a reversal) and the state's name.
DbError appendHistory(const QSqlDatabase &db, qint64 id, const QString &time, const QString &memo, const QString &key,
                      const QString &explain)
{
    return sql::exec(db,
                     QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTMEMO, "
                                    "EQUIPMENTSTATE, EXPLAIN) VALUES (?, ?, ?, ?, ?)"),
                     {id, time, memo, key, explain});
}

DbError endSealing(const QSqlDatabase &db, qint64 id, int months)
{
    // COALESCE makes NULL counters count as 0. SEALEDONCE NULL and SEALEDTOTAL 5 with 4 months
    // give 1 and 9. SEALEDDATE becomes empty text, not NULL.
    return sql::exec(db,
                     QStringLiteral("UPDATE basedata SET SEALEDNOW = 0, SEALEDONCE = COALESCE(SEALEDONCE, 0) + 1, "
                                    "SEALEDTOTAL = COALESCE(SEALEDTOTAL, 0) + ?, SEALEDDATE = '' WHERE EQUIPMENTID = ?"),
                     {months, id});
}

// The code with the character at `position` (1-based) replaced.
QString withCode(const QString &code, int position, const QString &c)
{
    // Code "1 2", position 2 and character "3" give "132". Callers first check that the code has
    // the state's full width.
    return code.left(position - 1) + c + code.mid(position);
}

QString quoted(const QStringList &columns)
{
    QStringList q;
    for (const QString &c : columns)
        q << QLatin1Char('"') + c + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

DbError machineGone() { return DbError::rowGone(); }

// A history row of machine `id` as read: a rowid is given again once the newest row is deleted,
// so the row is reached only while its machine and state key are those read.
RowKey historyRowAsRead(qint64 id, qint64 rowid, const RowSnapshot &read)
{
    // Matching also on EQUIPMENTID means a rowid reused by another machine's row is not reached.
    // The state key is added only when the read snapshot holds it.
    RowKey key(QStringLiteral("equipmentstate"), QStringLiteral("rowid = ?"), {rowid});
    key.asRead(QStringLiteral("EQUIPMENTID"), id);
    if (read.contains(QStringLiteral("EQUIPMENTSTATE")))
        key.asRead(QStringLiteral("EQUIPMENTSTATE"), read.value(QStringLiteral("EQUIPMENTSTATE")));
    return key;
}

} // namespace

QList<HistoryEntry> historyEntries(const QList<StateHistoryRow> &rows, int timeWidth)
{
    QList<HistoryEntry> out;
    // Each entry's memoRow is the rowid of the first row in list order with the same time and
    // explanation. Two rows (t1, 封存) with rowids 7 and 9 both point to 7, so duplicates share the
    // earliest row's memo.
    for (const StateHistoryRow &r : rows) {
        HistoryEntry e{gbkPadRight(r.time, timeWidth) + r.explain, r.rowid};
        for (const StateHistoryRow &first : rows) {
            if (first.time == r.time && first.explain == r.explain) {
                e.memoRow = first.rowid;
                break;
            }
        }
        out << e;
    }
    return out;
}

QString StateChanges::incompleteCode(const QString &no)
{
    return QStringLiteral("设备编号为 ") + no + QStringLiteral(" 的标识不完整，请修改后再进行该操作！");
}

QStringList StateChanges::ledgerColumns(DbError *err) const
{
    QStringList out;
    // Column 1 of table_info is the name, in the table's definition order. reverse() treats the
    // first name as the key and restores only the others.
    QSqlQuery q = sql::run(m_db, QStringLiteral("PRAGMA table_info(basedata)"), {}, err);
    while (q.next())
        out << q.value(1).toString();
    return out;
}

std::optional<StateMachineRow> StateChanges::machine(qint64 id, DbError *err) const
{
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTNAME FROM basedata WHERE EQUIPMENTID = ?"),
                           {id}, err);
    if (!q.next())
        return std::nullopt;
    // The time stays empty and hasHistory false, since this reads only basedata.
    return StateMachineRow{id, q.value(0).toString(), q.value(1).toString(), {}, false};
}

QList<StateMachineRow> StateChanges::machinesInNoState(const QList<MachineState> &states, DbError *err) const
{
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME FROM basedata"), {}};
    // With no states the condition is empty and every machine is listed.
    const SqlCondition where = noStateCondition(states);
    if (!where.isEmpty())
        s.append(QStringLiteral(" WHERE ")).append(where);
    s.append(QStringLiteral(" ORDER BY EQUIPMENTNO"));
    QList<StateMachineRow> out;
    QSqlQuery q = sql::run(m_db, s.sql, s.binds, err);
    while (q.next())
        out << StateMachineRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), {}, false};
    return out;
}

QList<qint64> StateChanges::machineKeysInNoState(const QList<MachineState> &states, DbError *err) const
{
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTID FROM basedata"), {}};
    const SqlCondition where = noStateCondition(states);
    if (!where.isEmpty())
        s.append(QStringLiteral(" WHERE ")).append(where);
    s.append(QStringLiteral(" ORDER BY EQUIPMENTNO"));
    return readKeys(m_db, s.sql, s.binds, err);
}

QList<StateMachineRow> StateChanges::machines(const QList<qint64> &keys, DbError *err) const
{
    QList<StateMachineRow> out;
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME FROM basedata WHERE EQUIPMENTID IN (%1)")
                               .arg(placeholders(int(keys.size()))),
                           keyBinds(keys), err);
    while (q.next())
        out << StateMachineRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), {}, false};
    return out;
}

QList<StateMachineRow> StateChanges::machinesInState(const MachineState &state, DbError *err) const
{
    // The subqueries give each machine's first history time by rowid and whether any history row
    // exists; a machine without one has no time.
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, "
                                  "(SELECT EQUIPMENTTIME FROM equipmentstate WHERE equipmentstate.EQUIPMENTID = "
                                  "basedata.EQUIPMENTID ORDER BY equipmentstate.rowid LIMIT 1), "
                                  "EXISTS (SELECT 1 FROM equipmentstate WHERE equipmentstate.EQUIPMENTID = "
                                  "basedata.EQUIPMENTID) FROM basedata WHERE "),
                   {}};
    s.append(state.inState()).append(QStringLiteral(" ORDER BY EQUIPMENTNO"));
    QList<StateMachineRow> out;
    QList<StateMachineRow> withoutHistory;
    {
        DbError e;
        QSqlQuery q = sql::run(m_db, s.sql, s.binds, &e);
        while (q.next()) {
            StateMachineRow r{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toBool()};
            if (!r.hasHistory)
                withoutHistory << r;
            out << r;
        }
        // A failed read returns an empty list with the error, before any insert.
        if (e) {
            if (err)
                *err = e;
            return {};
        }
    }
    // A machine in the state without any history row gets a row holding only its key: the machine
    // read, still without a history row (another program may have deleted it, or added a row).
    const DbError e = withoutHistory.isEmpty() ? DbError{} : inTransaction(m_db, [&]() -> DbError {
        for (const StateMachineRow &r : withoutHistory) {
            // The placeholders of kMachineAsReadWhere are bound with the id and number read, and
            // NOT EXISTS skips a machine that gained a history row since. The inserted row holds
            // only the key, so on the next read the machine has history but an empty time.
            if (DbError x = sql::exec(m_db,
                                      QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID) SELECT EQUIPMENTID FROM "
                                                     "basedata WHERE %1 AND NOT EXISTS (SELECT 1 FROM equipmentstate WHERE "
                                                     "equipmentstate.EQUIPMENTID = basedata.EQUIPMENTID)")
                                          .arg(kMachineAsReadWhere),
                                      {r.id, r.no}))
                return x;
        }
        return {};
    });
    // The insert's error is reported even though the list is still returned; with no machine
    // lacking history, err is reset to no error.
    if (err)
        *err = e;
    return out;
}

std::optional<qint64> StateChanges::findInNoState(const QList<MachineState> &states, const QString &text,
                                                  DbError *err) const
{
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE "), {}};
    // The prefix and the no-state terms together pick the lowest-numbered matching machine that is
    // in no state.
    s.append(numberBeginsWith(text));
    const SqlCondition where = noStateCondition(states);
    if (!where.isEmpty())
        s.append(QStringLiteral(" AND ")).append(where);
    s.append(QStringLiteral(" ORDER BY EQUIPMENTNO LIMIT 1"));
    return firstKey(m_db, s, err);
}

StateChanges::Outcome StateChanges::execute(const QList<MachineState> &states, const MachineState &state,
                                            const QString &name, const QList<StateMachineRow> &machines,
                                            const QString &time, const QString &memo) const
{
    Outcome out;
    Transaction t(m_db);
    if (!t.ok()) {
        out.error = t.error();
        return out;
    }
    // The column list is read once inside the transaction. The copy statement needs EquState_back
    // to have every basedata column under the same names.
    const QStringList columns = ledgerColumns(&out.error);
    if (out.error)
        return out;
    const QString snapshot = QStringLiteral("INSERT INTO EquState_back (%1) SELECT %1 FROM basedata WHERE EQUIPMENTID = ?")
                                 .arg(quoted(columns));
    const bool sealing = isSealingState(name);
    const SqlCondition noState = noStateCondition(states);
    // The rollback undoes every machine in done, so the list is cleared with the error.
    auto fail = [&out](const DbError &e) {
        out.error = e;
        out.done.clear();
        return out;
    };

    for (const StateMachineRow &listed : machines) {
        const qint64 id = listed.id;
        // The machine listed: its key may have gone to a machine added since.
        DbError e = machineAsRead(id, listed.no).stillThere(m_db);
        // A machine whose key now names another number sets gone and is skipped, and the others
        // are still processed.
        if (e.isRowGone()) {
            out.gone = true;
            continue;
        }
        if (e)
            return fail(e);
        SqlStatement s{QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTNAME, ") + state.columnSql()
                           + QStringLiteral(" FROM basedata WHERE EQUIPMENTID = ?"),
                       {id}};
        // The no-state test is repeated inside the transaction, so a machine put into a state
        // meanwhile is skipped with no message.
        if (!noState.isEmpty())
            s.append(QStringLiteral(" AND ")).append(noState);
        QSqlQuery q = sql::run(m_db, s.sql, s.binds, &e);
        if (e)
            return fail(e);
        if (!q.next())
            continue; // no longer in no state
        const StateMachineRow row{id, q.value(0).toString(), q.value(1).toString(), time, true};
        const QString code = q.value(2).toString();
        // The read is released before the writes on the same connection.
        q.finish();
        // A code shorter or longer than the state's width stops the loop with a refusal. Machines
        // handled before it stay in done and are committed below. LABEL "12" for a width of 3 is
        // refused.
        if (code.size() != state.width) {
            out.refusal = incompleteCode(row.no);
            break;
        }
        // The copy is taken before the update, so reverse() can restore the row as it was before
        // the state.
        if ((e = sql::exec(m_db, snapshot, {id})))
            return fail(e);
        SqlStatement update{QStringLiteral("UPDATE basedata SET ") + quoted({state.column}) + QStringLiteral(" = ?"),
                            {withCode(code, state.position, state.code)}};
        // SEALEDDATE keeps the year and month: time "2024.03.15" gives "2024.03".
        if (sealing)
            update.append(QStringLiteral(", SEALEDDATE = ?"), {time.left(7)});
        update.append(QStringLiteral(" WHERE EQUIPMENTID = ?"), {id});
        if ((e = sql::exec(m_db, update.sql, update.binds)) || (e = appendHistory(m_db, id, time, memo, state.key, name)))
            return fail(e);
        out.done << row;
    }
    if (DbError e = t.commit())
        return fail(e);
    return out;
}

StateChanges::Outcome StateChanges::reverse(const MachineState &state, const QString &name, qint64 id,
                                            const QString &number, const QString &time, const QString &memo,
                                            const QString &workDate) const
{
    Outcome out;
    Transaction t(m_db);
    if (!t.ok()) {
        out.error = t.error();
        return out;
    }
    // The machine listed: its key may have gone to a machine added since.
    if ((out.error = machineAsRead(id, number).stillThere(m_db)))
        return out;
    const bool sealing = isSealingState(name);
    QString no, code, sealedDate;
    {
        // SEALEDDATE is read before any write, because endSealing clears it and the months are
        // counted from it.
        QSqlQuery q = sql::run(m_db,
                               QStringLiteral("SELECT EQUIPMENTNO, ") + state.columnSql()
                                   + QStringLiteral(", SEALEDDATE FROM basedata WHERE EQUIPMENTID = ?"),
                               {id}, &out.error);
        if (out.error)
            return out;
        if (!q.next()) {
            out.error = machineGone();
            return out;
        }
        no = q.value(0).toString();
        code = q.value(1).toString();
        sealedDate = q.value(2).toString();
    }
    const int months = sealing ? sealedMonths(workDate, sealedDate) : 0;
    const QStringList columns = ledgerColumns(&out.error);
    if (out.error)
        return out;

    // The first snapshot of the machine, every column but the key.
    qint64 snapshotRow = 0;
    QVariantList values;
    {
        // The earliest copy by rowid is taken, whatever state it was made for. A machine put into
        // state A then B gets back, on any reversal, the row from before A.
        QSqlQuery q = sql::run(m_db,
                               QStringLiteral("SELECT rowid, %1 FROM EquState_back WHERE EQUIPMENTID = ? ORDER BY rowid LIMIT 1")
                                   .arg(quoted(columns.mid(1))),
                               {id}, &out.error);
        if (out.error)
            return out;
        if (q.next()) {
            snapshotRow = q.value(0).toLongLong();
            // Index c of the query matches index c of columns because rowid takes index 0, the
            // place of the skipped key.
            for (int c = 1; c < columns.size(); ++c)
                values << q.value(c);
        }
    }

    DbError e;
    // Without a copy only the state's character is blanked, which needs a code of full width;
    // otherwise nothing is written and the refusal is returned.
    if (snapshotRow == 0) {
        if (code.size() != state.width) {
            out.refusal = incompleteCode(no);
            return out;
        }
        e = sql::exec(m_db, QStringLiteral("UPDATE basedata SET ") + quoted({state.column}) + QStringLiteral(" = ? WHERE EQUIPMENTID = ?"),
                      {withCode(code, state.position, QStringLiteral(" ")), id});
    } else {
        QStringList sets;
        for (const QString &c : columns.mid(1))
            sets << QLatin1Char('"') + c + QStringLiteral("\" = ?");
        e = sql::exec(m_db, QStringLiteral("UPDATE basedata SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE EQUIPMENTID = ?"),
                      values + QVariantList{id});
        // The copy is deleted once restored, so the next reversal uses the next copy.
        if (!e)
            e = sql::exec(m_db, QStringLiteral("DELETE FROM EquState_back WHERE rowid = ?"), {snapshotRow});
    }
    if (!e && sealing)
        e = endSealing(m_db, id, months);
    if (!e)
        e = appendHistory(m_db, id, time, memo, state.key + QLatin1Char('#'), QStringLiteral("取消") + name);
    StateMachineRow row{id, {}, {}, {}, true};
    if (!e) {
        // The row is re-read after the writes so the window shows the number and name now stored;
        // the time stays empty.
        if (const std::optional<StateMachineRow> now = machine(id, &e))
            row = *now;
    }
    if (!e)
        e = t.commit();
    // On any error nothing is committed and done stays empty.
    if (e) {
        out.error = e;
        return out;
    }
    out.done << row;
    return out;
}

QList<StateHistoryRow> StateChanges::history(qint64 id, const QString &keyPrefix, DbError *err) const
{
    SqlStatement s{kHistoryColumns + QStringLiteral("WHERE EQUIPMENTID = ?"), {id}};
    if (!keyPrefix.isEmpty())
        s.append(QStringLiteral(" AND EQUIPMENTSTATE LIKE ? ESCAPE '\\'"), {likeLiteral(keyPrefix) + QLatin1Char('%')});
    s.append(QStringLiteral(" ORDER BY EQUIPMENTTIME, EQUIPMENTSTATE, rowid"));
    QList<StateHistoryRow> out;
    QSqlQuery q = sql::run(m_db, s.sql, s.binds, err);
    while (q.next())
        out << historyRow(q);
    return out;
}

StateEditData StateChanges::editData(qint64 id, const QString &key, DbError *err) const
{
    StateEditData d;
    DbError e;
    {
        // The exact, case-insensitive key match leaves out "L3#" reversal rows, which history()
        // below includes through its prefix match. The newest row is the one with the latest time,
        // then the highest rowid.
        QSqlQuery q = sql::run(m_db,
                               kHistoryColumns
                                   + QStringLiteral("WHERE EQUIPMENTID = ? AND EQUIPMENTSTATE = ? COLLATE NOCASE "
                                                    "ORDER BY EQUIPMENTTIME DESC, rowid DESC LIMIT 1"),
                               {id, key}, &e);
        if (q.next())
            d.newest = historyRow(q);
    }
    if (!e)
        d.history = history(id, key, &e);
    // err gets the first error or none, even when the caller passed one in.
    if (err)
        *err = e;
    return d;
}

RowSnapshot StateChanges::snapshot(const StateHistoryRow &row)
{
    RowSnapshot s;
    // These column names match those saveEdit writes, so the snapshot serves as the RowEdit
    // baseline.
    s.set(QStringLiteral("EQUIPMENTTIME"), row.time);
    s.set(QStringLiteral("EQUIPMENTMEMO"), row.memo);
    s.set(QStringLiteral("EQUIPMENTSTATE"), row.state);
    return s;
}

DbError StateChanges::saveEdit(qint64 id, const QString &number, const MachineState &state, const QString &name,
                               const StateEdit &edit, StateEditConflicts *conflicts) const
{
    *conflicts = {};
    const QString memoCaption = QStringLiteral("备注");
    const QString historyCaption = QStringLiteral("历史") + name + memoCaption;
    return inTransaction(m_db, [&]() -> DbError {
        // The machine listed: its key may have gone to a machine added since.
        DbError e = machineAsRead(id, number).stillThere(m_db);
        if (e)
            return e;
        // The window may have read no change row; one may have been added since, so it is looked
        // up again inside the transaction.
        std::optional<qint64> newest = edit.newestRow;
        if (!newest) {
            // A change row made meanwhile is edited like a row read empty.
            const StateEditData d = editData(id, state.key, &e);
            if (e)
                return e;
            if (d.newest)
                newest = d.newest->rowid;
        }
        // With no change row at all, the history memo is written first under a conflict check, and
        // only then is a new change row appended.
        if (!newest) {
            if (edit.historyRow) {
                RowEdit history(historyRowAsRead(id, *edit.historyRow, edit.historyRead), edit.historyRead);
                history.field(QStringLiteral("EQUIPMENTMEMO"), historyCaption, edit.historyMemo);
                const RowEdit::Result r = history.applyChecked(m_db);
                conflicts->history = r.conflicts;
                if (r.error || !r.conflicts.isEmpty())
                    return r.error;
            }
            e = appendHistory(m_db, id, edit.time, edit.memo, state.key, name);
            // A sealing state also sets the sealing month from the new time, e.g. "2024.03".
            if (!e && isSealingState(name))
                e = sql::exec(m_db, QStringLiteral("UPDATE basedata SET SEALEDDATE = ? WHERE EQUIPMENTID = ?"), {edit.time.left(7), id});
            return e;
        }
        // The change row is reached only while it still belongs to this machine and holds the key
        // read.
        RowEdit change(historyRowAsRead(id, *newest, edit.newestRead), edit.newestRead);
        change.field(QStringLiteral("EQUIPMENTTIME"), name + QStringLiteral("时间"), edit.time);
        change.field(QStringLiteral("EQUIPMENTMEMO"), memoCaption, edit.memo);
        // Taken after both fields are set, so only values that differ from the baseline count as
        // written.
        const bool memoWritten = change.columns().contains(QStringLiteral("EQUIPMENTMEMO"));
        const bool timeWritten = change.columns().contains(QStringLiteral("EQUIPMENTTIME"));
        RowEdit history(historyRowAsRead(id, edit.historyRow.value_or(0), edit.historyRead), edit.historyRead);
        // When the history row is the change row and its memo is already written, the history memo
        // is not set. This keeps a single write of EQUIPMENTMEMO, the change memo.
        if (edit.historyRow && !(*edit.historyRow == *newest && memoWritten))
            history.field(QStringLiteral("EQUIPMENTMEMO"), historyCaption, edit.historyMemo);
        // Both rows are compared before either is written.
        bool gone1 = false, gone2 = false;
        // Both edits are checked for conflicts and for gone rows before either is applied, so
        // neither row is written if the other conflicts or is gone.
        conflicts->history = history.conflicts(m_db, &e, &gone1);
        if (!e)
            conflicts->newest = change.conflicts(m_db, &e, &gone2);
        // A read row that is gone is reported as DbError::rowGone, not as a conflict.
        if (!e && (gone1 || gone2))
            e = DbError::rowGone();
        if (e || !conflicts->isEmpty())
            return e;
        // A row read that is gone is said also when nothing in it was to write.
        RowEdit::Result r = edit.historyRow ? history.applyChecked(m_db) : history.apply(m_db);
        if (!r.error && edit.newestRow)
            r = change.applyChecked(m_db);
        else if (!r.error)
            r = change.apply(m_db);
        // SEALEDDATE follows the change time only when the time was written and the state is a
        // sealing one.
        if (!r.error && timeWritten && isSealingState(name))
            r.error = sql::exec(m_db, QStringLiteral("UPDATE basedata SET SEALEDDATE = ? WHERE EQUIPMENTID = ?"),
                                {edit.time.left(7), id});
        return r.error;
    });
}

DbError StateChanges::deleteMachine(qint64 id, const QString &number, QString *inUse) const
{
    return CardStore(m_db).deleteMachine(id, number, inUse);
}

SqlStatement statePrintStatement(const MachineState &state)
{
    // The join lists only machines now in the state, with every history row whose key begins with
    // the state key, so both setting rows and "#" reversal rows appear. Machines no longer in the
    // state are left out with all their rows.
    SqlStatement s{QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTNAME, MODEL, EQUIPMENTTIME, EXPLAIN, EQUIPMENTMEMO FROM "
                                  "basedata, equipmentstate WHERE basedata.EQUIPMENTID = equipmentstate.EQUIPMENTID AND "),
                   {}};
    s.append(state.inState());
    s.append(QStringLiteral(" AND equipmentstate.EQUIPMENTSTATE LIKE ? ESCAPE '\\' ORDER BY EQUIPMENTNO, EQUIPMENTTIME, "
                            "equipmentstate.EQUIPMENTSTATE"),
             {likeLiteral(state.key) + QLatin1Char('%')});
    return s;
}

} // namespace qorva::ledger
