#pragma once
#include "picker/CombinedCondition.h"
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace qorva::ledger {

// A state a machine can be in (scrapped, transferred, sealed, ...): one code character at a fixed
// position of SORT, LABEL or CHARACTER. Every itemcode row flagged ifhuizong is a state.
struct MachineState {
    QString code;      // the code character
    picker::CodeColumn kind = picker::CodeColumn::Label;
    QString column;    // "SORT", "LABEL" or "CHARACTER"
    int width = 3;     // 3, or 2 for CHARACTER
    int position = 1;  // 1-based
    QString key;       // "S", "L" or "C" followed by the code: "L3"
    QString entryText; // code, "、", explanation: "3、封存设备"

    // The pattern of the column in the old wildcard form: position − 1 "?", the code, and
    // width − position "?" ("3??").
    QString pattern() const;
    // "LABEL LIKE ? ESCAPE '\'" (or NOT LIKE) with the pattern bound. A Null column satisfies
    // neither; a code column of another length satisfies only the negative term.
    SqlCondition inState() const;
    SqlCondition notInState() const;
    // The column in SQL: BASEDATA."LABEL".
    QString columnSql() const;
};

// The flag of itemcode that selects code characters: the states (ifhuizong), or the codes that
// keep a machine out of depreciation (ifzhejiu).
enum class CodeFlag { State, NoDepreciation };

// The flagged codes in the order of the itemcode query (Item, CodeNo, code). Rows whose item or
// position names no code position are left out.
QList<MachineState> readFlaggedCodes(const QSqlDatabase &db, CodeFlag flag, DbError *err);
// The states: the codes flagged ifhuizong.
inline QList<MachineState> readStates(const QSqlDatabase &db, DbError *err)
{
    return readFlaggedCodes(db, CodeFlag::State, err);
}

// The condition of the machines in no state: the negative terms of every state joined with
// " And "; empty when there are no states.
SqlCondition noStateCondition(const QList<MachineState> &states);

// The name of a state from its entry text: the characters from the third up to the first "设备"
// ("3、封存设备" gives 封存), else the third and fourth ("1、报废" gives 报废); an entry of two
// characters or fewer keeps `previous`.
QString stateName(const QString &entryText, const QString &previous);
// A state whose name contains "封存" keeps the sealing counters.
bool isSealingState(const QString &name);

// The months a machine was sealed, counted on the reversal: from the year and month of the
// sealing month "yyyy.mm" to those of the work date "yyyy.mm.dd"; 0 when there is no sealing month.
int sealedMonths(const QString &workDate, const QString &sealedDate);

// List entries, filled with blanks in bytes of code page 936: a machine in no state is its
// number filled to 12 bytes and its name; a machine in the state its number filled to 11, its
// name filled to 17 and the time of its first history row (without a history row: the number
// filled to 11 and the name).
QString noStateEntry(const QString &no, const QString &name);
QString inStateEntry(const QString &no, const QString &name, const QString &time, bool hasHistory);

} // namespace qorva::ledger
