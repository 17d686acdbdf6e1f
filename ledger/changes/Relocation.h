#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "picker/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva::ledger {

// A machine that can be relocated: one with a department row.
struct RelocationMachine {
    qint64 id = 0;
    QString no, name, model, pattern;
    QString depart; // display name of its department
    QVariant bmnm;  // its department's key (basedata.BMNM)
};

// One move of `yizhuang`; departments are kept by display name.
struct Move {
    qint64 zdbh = 0;
    QString date; // "yyyy-mm-dd"
    QString zrr, depart1, depart2, memo;
};

// The relocation of machines between departments: the moves of a machine and their save, which
// also moves the machine to the department of its latest move.
class Relocation {
public:
    explicit Relocation(const QSqlDatabase &db) : m_db(db) {}

    // The machines joined with their department, in number order.
    QList<RelocationMachine> machines(DbError *err) const;
    // The same list by key, as the window reads it: the keys in number order (from the index on
    // number and department alone), then the machines of some keys (in any order).
    QList<qint64> machineKeys(DbError *err) const;
    QList<RelocationMachine> machines(const QList<qint64> &keys, DbError *err) const;
    std::optional<RelocationMachine> machine(qint64 id, DbError *err) const;
    // The first of those machines whose number begins with `text`.
    std::optional<qint64> find(const QString &text, DbError *err) const;
    // The display names of every department, the reserved row included, in number order.
    QStringList departments(DbError *err) const;
    // The names of the personnel list in the order of its numbers, empty names left out.
    QStringList persons(DbError *err) const;
    // The moves of a machine, earliest first (by date, then in the order entered).
    QList<Move> moves(qint64 machineId, DbError *err) const;

    struct SaveOutcome {
        // Conflict: a field the user changed was changed in the file too since the window read
        // the move; nothing was written (`conflicts` names the fields).
        enum class Status { Saved, EmptyPerson, EmptyDepartment, UnknownDepartment, Failed, Conflict };
        Status status = Status::Saved;
        QString message; // the message of a refusal
        qint64 zdbh = 0; // the saved move
        bool moved = false; // the machine now stands in the move's department
        DbError error;
        QList<FieldConflict> conflicts;        // of the move
        QList<FieldConflict> machineConflicts; // of the machine's department
    };
    // The columns of a move as `move` holds them, for a change of it.
    static RowSnapshot snapshot(const Move &move);
    // The machine's number and department as the window read them, for the move of the machine.
    static RowSnapshot machineSnapshot(const RelocationMachine &machine);
    // Adds a move (`move.zdbh` 0) or rewrites the move `move.zdbh` of the machine: of a move the
    // window read (`read`) and showed (`shown`), only the fields that differ from `shown`, and
    // the date when the user picked it (`datePicked`, even the date shown). The person must not
    // be blank; a new move's department, or one the user changed, must exist. A new move comes
    // from the department the machine stands in as the file holds it then (`move.depart1` is what
    // the window showed). A machine or a move another program deleted meanwhile, and a machine
    // renumbered since the window read it (`machineRead` holds its number), is said
    // (DbError::rowGone) and nothing is written. When the move is new or its department or date
    // is written, and it is the machine's latest move, the machine goes to the department the
    // move holds now: a field like any other, compared with what the window read of the machine
    // (`machineRead`). When a field the user changed was changed in the file too, nothing is
    // written and the conflicts name it. One transaction.
    SaveOutcome save(qint64 machineId, const Move &move, const RowSnapshot &read = {}, const Move &shown = {},
                     const RowSnapshot &machineRead = {}, bool datePicked = false) const;

private:
    QSqlDatabase m_db;
};

// The summary of every move, optionally within a period of move dates (texts compared).
struct MovePeriod {
    QString start; // "yyyy-mm-dd"
    QString end;
};
SqlStatement moveSummaryStatement(const std::optional<MovePeriod> &period);
// How many machines moved (within the period); moves of machines no longer in the ledger count.
qint64 movedMachineCount(const QSqlDatabase &db, const std::optional<MovePeriod> &period, DbError *err);
// The span of all recorded moves, or the work date "yyyy.mm.dd" twice when there is none.
std::pair<QDate, QDate> defaultMovePeriod(const QSqlDatabase &db, const QString &workDate, DbError *err);

} // namespace qorva::ledger
