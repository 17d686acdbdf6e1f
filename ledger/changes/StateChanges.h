#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "changes/MachineStates.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qorva::ledger {

// A machine of the state window's lists. `time` is the time of its first history row (of any
// state) for a machine in the state; `hasHistory` is false when it has none.
struct StateMachineRow {
    qint64 id = 0;
    QString no;
    QString name;
    QString time;
    bool hasHistory = false;
};

// One row of the state history `equipmentstate` (a Null text reads as empty).
struct StateHistoryRow {
    qint64 rowid = 0;
    QString time;
    QString memo;
    QString state;
    QString explain;
};

// A history entry of a list: the time filled to a width in bytes of code page 936, then the
// explanation; `memoRow` is the first row of the history with the same time and explanation,
// whose memo the entry shows.
struct HistoryEntry {
    QString text;
    qint64 memoRow = 0;
};
QList<HistoryEntry> historyEntries(const QList<StateHistoryRow> &rows, int timeWidth);

// What the state window's dialog of a state change edits: the machine's newest change into the
// state and its history of the state (changes and reversals).
struct StateEditData {
    std::optional<StateHistoryRow> newest;
    QList<StateHistoryRow> history;
};

// What the state window's edit dialog saves: time and memo of the newest change it read
// (`newestRow`; none: the machine had no change row, and a new one is made) and the memo of one
// row of the history (`historyRow`, when given), each row with its time and memo as read.
struct StateEdit {
    std::optional<qint64> newestRow;
    RowSnapshot newestRead;
    QString time;
    QString memo;
    std::optional<qint64> historyRow;
    RowSnapshot historyRead;
    QString historyMemo;
};
// The fields of a StateEdit that were changed in the file too since the dialog read them.
struct StateEditConflicts {
    QList<FieldConflict> newest;
    QList<FieldConflict> history;
    bool isEmpty() const { return newest.isEmpty() && history.isEmpty(); }
};

// The state changes on the ledger: machines into a state (with a snapshot of their ledger row)
// and out of it again (writing the snapshot back), the history, its edit and the machine's
// delete. Each change runs in one transaction.
class StateChanges {
public:
    explicit StateChanges(const QSqlDatabase &db) : m_db(db) {}

    // A machine's number and name.
    std::optional<StateMachineRow> machine(qint64 id, DbError *err) const;
    // The machines in no state, in number order.
    QList<StateMachineRow> machinesInNoState(const QList<MachineState> &states, DbError *err) const;
    // The same list read by key, as the windows read it: the keys in number order, then number
    // and name of the machines of some keys (in any order).
    QList<qint64> machineKeysInNoState(const QList<MachineState> &states, DbError *err) const;
    QList<StateMachineRow> machines(const QList<qint64> &keys, DbError *err) const;
    // The machines in `state`, in number order, with the time of their first history row. A
    // machine without any history row gets one holding only its key.
    QList<StateMachineRow> machinesInState(const MachineState &state, DbError *err) const;
    // The first machine in no state, in number order, whose number begins with `text`.
    std::optional<qint64> findInNoState(const QList<MachineState> &states, const QString &text, DbError *err) const;

    struct Outcome {
        QList<StateMachineRow> done; // machines changed, in order
        QString refusal;             // the incomplete-code message that stopped the run
        DbError error;               // nothing of the run was written
        // Some machines were passed over: another program deleted or renumbered them since the
        // window listed them (the others are done).
        bool gone = false;
    };
    // Puts the machines `machines` (key and number as listed; still in no state, others are passed
    // over) into `state`, in order: a snapshot of the row, the new code (and for a sealing state
    // the sealing month), a history row. A machine deleted or renumbered meanwhile is passed over
    // (`gone`). A code of the wrong length stops the run; the machines before it are done.
    Outcome execute(const QList<MachineState> &states, const MachineState &state, const QString &name,
                    const QList<StateMachineRow> &machines, const QString &time, const QString &memo) const;
    // Takes machine `id` (numbered `number` as listed) out of `state`: writes back its first
    // snapshot (or blanks the state's position when it has none), counts the sealing months up to
    // `workDate` for a sealing state and appends the reversal row. A machine deleted or
    // renumbered meanwhile is DbError::rowGone(), and nothing is written.
    Outcome reverse(const MachineState &state, const QString &name, qint64 id, const QString &number,
                    const QString &time, const QString &memo, const QString &workDate) const;

    // The history of one machine: all of it (`keyPrefix` empty) or that of one state, ordered by
    // time text, then key.
    QList<StateHistoryRow> history(qint64 id, const QString &keyPrefix, DbError *err) const;
    StateEditData editData(qint64 id, const QString &key, DbError *err) const;
    // A history row's time and memo, and its state key, as read, for a change of it.
    static RowSnapshot snapshot(const StateHistoryRow &row);
    // Saves the edit dialog: the memo of the history row (when given), then time and memo of the
    // newest change (a new change row when there was none and still is none), and for a sealing
    // state the sealing month with the time. Of a row read only the fields that differ from what
    // was read are written; the newest change's memo, when changed, wins over the history's memo
    // of the same row. One transaction; when a field the user changed was changed in the file
    // too since it was read, nothing is written and `conflicts` names it. The machine (`number` as
    // listed) and each row read are reached only while they are those read; otherwise
    // DbError::rowGone() and nothing is written.
    DbError saveEdit(qint64 id, const QString &number, const MachineState &state, const QString &name,
                     const StateEdit &edit, StateEditConflicts *conflicts) const;

    // Deletes the machine as listed with its history, snapshots and value additions; one that a
    // care definition uses stays (`inUse` gets the reason). CardStore::deleteMachine.
    DbError deleteMachine(qint64 id, const QString &number, QString *inUse) const;

    // The incomplete-code message of a machine.
    static QString incompleteCode(const QString &no);

private:
    QStringList ledgerColumns(DbError *err) const;

    QSqlDatabase m_db;
};

// The rows of the state print: the history of the state of every machine now in it, by machine
// number, time text and key.
SqlStatement statePrintStatement(const MachineState &state);

} // namespace qorva::ledger
