#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "card/CardColumns.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace qorva::ledger {

class DepartmentList;

// What stands on the card: the 23 text fields, the department box and the eight position boxes.
struct CardValues {
    std::array<QString, kCardFieldCount> text;
    QString department;
    std::array<QString, kPositionBoxCount> positions;

    ComposedCodes codes() const;
};

// Focus targets besides the 23 fields.
inline constexpr int kFocusDepartment = 100;
inline constexpr int kFocusFirstSortBox = 101;

// The boxes the user typed in or picked from while editing a machine. Such a box is the user's
// change even when it ends at what it showed (a department or code the card could not show,
// picked and put back); a box the card rewrote by itself (a month written out when it is left)
// is none.
struct CardTouched {
    std::array<bool, kCardFieldCount> text{};
    bool department = false;
    std::array<bool, kPositionBoxCount> positions{};
};

struct SaveRequest {
    enum class Mode { Add, Edit };
    Mode mode = Mode::Add;
    qint64 id = 0; // the machine edited
    CardValues values;
    bool trimTexts = true;          // the ledger card trims texts; the single-machine card keeps blanks
    double depreciatedAtEdit = 0.0; // numeric value of 已折旧额 when editing began
    // Editing: the machine's row as the card read it and the card as it showed that row. Only
    // the fields the user changed are written: those whose text differs from what was shown, and
    // those the user touched.
    RowSnapshot read;
    CardValues shown;
    CardTouched touched;
};

struct SaveOutcome {
    // Conflict: a field the user changed was changed in the file too since the card read it;
    // nothing was written (`conflicts` names the fields).
    enum class Status { Saved, Refused, Duplicate, Failed, Conflict };
    Status status = Status::Saved;
    QString message; // the message to show for Refused, Duplicate and Failed
    int focus = -1;  // field (0..22) or kFocusDepartment / kFocusFirstSortBox
    bool selectAll = false;
    QStringList notices; // warnings shown before the outcome (the save goes on after them)
    DbError error;
    qint64 id = 0; // the saved machine
    QList<FieldConflict> conflicts;
    // The department picked is no longer the one the card's list read (deleted, renamed, or its
    // key given to another department): nothing was written, `error` is DbError::rowGone().
    bool departmentGone = false;
};

// The clipboard row as stored: every value as it is (Null stays Null).
struct ClipboardRow {
    std::array<QVariant, kCardFieldCount> text;
    QVariant department;
    QVariant sort, label, character;
};

// The equipment card's work on the database: reading the machine shown, saving, deleting and the
// card clipboard (the one row of ZanCun, shared with the service-age summary). Every statement
// but a save's stands on its own.
class CardStore {
public:
    explicit CardStore(const QSqlDatabase &db) : m_db(db) {}

    // The 23 field columns, BMNM, SORT, LABEL and CHARACTER of one machine; nothing when it is gone.
    std::optional<QSqlRecord> machine(qint64 id, DbError *err) const;

    // The checks and the write of a save. `departments` is the card's department list; the
    // department picked from it is written only while its key still names the department read
    // (SaveOutcome::departmentGone otherwise). An edit writes, in one transaction, only the fields
    // the user changed, and nothing when one of them was also changed in the file since the card
    // read it (Status::Conflict).
    SaveOutcome save(const SaveRequest &request, const DepartmentList &departments) const;

    // Deletes the machine a window read (`number` as read) and its rows of state history, state
    // snapshots and value additions, in one transaction; its attachments stay. A machine a care
    // definition still uses stays, and `inUse` gets the reason (the caller shows it once the
    // transaction has ended). A machine another program deleted or renumbered meanwhile is
    // DbError::rowGone(), and nothing is deleted.
    DbError deleteMachine(qint64 id, const QString &number, QString *inUse) const;
    // After the last machine of the ledger went: empties the state history, the snapshots, the
    // value additions and every department but the reserved row, in one transaction; nothing
    // when another program has added a machine meanwhile.
    DbError clearAfterLastMachine() const;
    bool ledgerIsEmpty(DbError *err) const;

    bool clipboardHasRow(DbError *err) const;
    DbError copyToClipboard(const CardValues &values) const;
    std::optional<ClipboardRow> readClipboard(DbError *err) const;

private:
    bool numberTaken(const QVariant &number, qint64 id) const;
    QSqlDatabase m_db;
};

// A machine as a window listed it: its key and its number as read.
struct ListedMachine {
    qint64 id = 0;
    QString number;
};

// "错误:  " + number + two blanks + description; a machine another program deleted meanwhile is
// told by its text alone.
QString cardErrorText(const DbError &e);
// The numeric value of a field's text as the card compares it: what cannot be read is 0.
double looseNumber(const QString &text);
// A stored number as the card shows it: plain decimal text, no thousands separators.
QString plainNumberText(const QVariant &v);
// The 23 field texts the card shows for a machine's row (CardStore::machine).
std::array<QString, kCardFieldCount> cardTexts(const QSqlRecord &machine);

} // namespace qorva::ledger
