#pragma once
#include "definitions/core/ItemRowsModel.h"
#include "definitions/core/Kind.h"

#include "core/DbError.h"

#include <QObject>
#include <QSqlDatabase>

#include <utility>

namespace tarvel {

// Whose items are edited: one machine, one category, or the work list of the several-machine
// window. `None` shows nothing and writes nothing. A machine is named as the window listed it, by
// its key and its number (`no`): every write for its items checks that the ledger still holds the
// key with that number (machineStillThere), so a machine another program deleted or renumbered
// meanwhile gets nothing.
struct ItemOwner {
    enum Kind { None, Machine, Category, WorkList };
    Kind kind = None;
    qint64 sbnm = -1;
    QString nbbh;
    QString no; // the machine's number as listed

    static ItemOwner machine(qint64 sbnm, const QString &no) { return {Machine, sbnm, {}, no}; }
    static ItemOwner category(const QString &nbbh) { return {Category, -1, nbbh.trimmed(), {}}; }
    static ItemOwner workList() { return {WorkList, -1, {}, {}}; }
};

// What an operation came to. A refusal carries the rule's message (an information box titled
// "提示信息"); a failure the engine's error (a warning titled "操作提示"). `focus` is the
// field that takes the focus afterwards, -1 for none.
//
// A save of an item read earlier writes only the fields the user changed; when one of them was
// also changed in the file meanwhile (another window, program or instance), nothing is written
// and the outcome is Conflicted: the window asks the user (gui::settleConflicts with the editor's
// snapshot) and saves again, or stays with the input kept when the user goes back (取消).
struct EditOutcome {
    enum Status { Done, Refused, Failed, Conflicted };
    Status status = Done;
    QString message;
    qorva::DbError error;
    int focus = -1;
    QList<qorva::FieldConflict> conflicts;

    bool done() const { return status == Done; }
    static EditOutcome ok(int focus = -1) { return {Done, {}, {}, focus, {}}; }
    static EditOutcome refused(const QString &text, int focus = 0) { return {Refused, text, {}, focus, {}}; }
    static EditOutcome failed(const qorva::DbError &e) { return {Failed, e.text, e, -1, {}}; }
    static EditOutcome conflicted(const QList<qorva::FieldConflict> &c) { return {Conflicted, {}, {}, -1, c}; }
};

// The editing of one owner's definition items, without a window: the rows in number order,
// the current row, the entry fields' values and the states of the commands. Windows bind their
// grid and entry fields to it; tests drive it directly.
//
// The fields hold texts (number, texts, numbers and choices), a QDate for a date field (an
// invalid one for a stored date that is empty or unreadable; today for a new item) and the
// stored value of a field without an entry (a key).
class ItemEditor : public QObject {
    Q_OBJECT
public:
    ItemEditor(const DefinitionKind &kind, const NumberTexts &texts, QObject *parent = nullptr);

    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    QSqlDatabase database() const { return m_db; }
    const DefinitionKind &kind() const { return m_kind; }
    ItemRowsModel *model() { return &m_model; }
    const ItemOwner &owner() const { return m_owner; }

    // Loads the owner's rows in number order (the loaders retrieve_*), makes the first row
    // current and, while `moveComplete` is set, copies it into the fields. On error the rows
    // shown before stay.
    qorva::DbError load(const ItemOwner &owner);
    qorva::DbError reload() { return load(m_owner); }
    // Shows rows that are not edited here (a machine's effective items); the owner becomes None.
    qorva::DbError showReadOnly(const QString &select, const QVariantList &binds);

    int current() const { return m_current; }
    void setCurrent(int row); // the grid's row change: copies the row while moveComplete is set

    // The protocol's flags: ib_move_complete and ib_save_add.
    bool moveComplete() const { return *m_moveComplete; }
    void setMoveComplete(bool on) { *m_moveComplete = on; }
    bool saveAddFlag() const { return *m_saveAdd; }
    void setSaveAddFlag(bool on) { *m_saveAdd = on; }
    // Keeps the flags in the window's own public members, where the shared dialogs set them
    // (a null pointer keeps that flag here).
    void bindFlags(bool *moveComplete, bool *saveAdd);

    // Whether the fields are open for editing (changes count only then).
    bool editing() const { return m_editing; }
    void setEditing(bool on);

    QVariant field(int i) const { return m_fields.value(i); }
    const QVariantList &fields() const { return m_fields; }
    // A change the user made in field `i`. Counts only while editing; an unchanged value is no change.
    // A field the user changed is the user's from then on, also when it ends at what it showed.
    void userEdit(int i, const QVariant &value);
    // The user picked or typed in field `i` and it still shows what it showed (a choice picked
    // again). Where the field shows a value in place of the stored one that value is the user's
    // change; a field showing its stored value stays as it is.
    void userPicked(int i);
    // Empties the fields (texts empty, first choice, today, a key its first value) without
    // counting a change.
    void clearFields();
    // Copies the current row into the fields (or empties them without rows).
    void fillFromCurrent();

    // Command states while editing: 保存/取消, 添加/删除, the grid.
    bool pending() const { return m_pending; }
    bool canAddDelete() const { return m_editing && !m_pending; }
    bool canDelete() const { return canAddDelete() && m_model.rowCount() > 0; }
    // The grid stays enabled after 添加 until the new item's first change.
    bool gridEnabled() const { return !m_pending || !m_counted; }
    // Drops a pending change and returns to the idle editing state (返回, an applied template).
    void resetState();

    // 添加: a new item is typed.
    void startAdd();
    // 保存 while an existing item is edited (Conflicted: see EditOutcome). A field is written only
    // when the user changed what its entry shows: a figure the entry cannot keep as stored (a
    // quota of more places, a cycle with a fraction), a date it cannot show (none) or an empty
    // entry over a Null stays as stored, and is not checked again. After the save the rows are
    // read again, the saved item current where it still is.
    EditOutcome saveEdit();
    // What the current item held when it was read: settled with the user's answer about the
    // fields another program changed meanwhile.
    qorva::RowSnapshot &currentSnapshot() { return m_model.snapshot(m_current); }
    // save_add: stores the new item and makes it current.
    EditOutcome saveNew();
    // 取消: the current row back into the fields.
    EditOutcome undo();
    // 删除 in two steps: the rules (a refusal, or Done: ask the question), then the delete of the
    // row read, by its key (another item with the same number stays). An item another program
    // deleted or renumbered meanwhile is not deleted: its outcome is the row-gone failure, and the
    // rows are read again (also after a save that meets such an item: the change typed for it is
    // dropped, so no later save repeats the message).
    EditOutcome checkDelete() const;
    EditOutcome deleteCurrent();

    // The row `row` of the owner's table (or of the work list) by its key, reached only while it
    // still belongs to the owner read and has the number read: the keys are rowids, given again
    // to the next row added once the newest row is deleted, whoever owns it. The owner and the
    // number are compared as the row holds them (a Null number with Null, never converted).
    qorva::RowKey rowKey(int row) const;

    // Whether a write since the last call found the machine owner no longer the one listed
    // (another program deleted or renumbered it): the window then reads its list again.
    bool takeOwnerGone() { return std::exchange(m_ownerGone, false); }

Q_SIGNALS:
    void fieldsFilled();  // the window puts fields() into its controls
    void stateChanged();  // command states changed
    void currentChanged(int row);
    void rowsLoaded();

private:
    QVariantList valuesToStore() const; // every field as the row holds it after a save
    QVariantList storedValues() const;  // the stored fields as they are written
    // A number field that is not a plain number, or too large; a field the user left as filled
    // from the current row is not checked.
    EditOutcome checkMalformed() const;
    // Whether field `i` still shows what it was filled with from the current row, and the user
    // has not changed it since.
    bool untouched(int i) const;
    // A change the user made counts: 保存 on (for a new item, the grid off after its first change).
    void countChange();
    // After the current item turned out gone: the pending change is dropped and the rows are
    // read again, so the gone item leaves the grid; `err` is the outcome.
    EditOutcome dropGone(const qorva::DbError &err, qint64 key, int row);
    // The owner's rows, read again; the current row is left to the caller.
    qorva::DbError loadRows(const ItemOwner &owner);
    // The current owner's rows read again, the row keyed `key` current where it still is, else
    // the row at `row` (or the last).
    qorva::DbError reloadKeeping(qint64 key, int row);
    // The select (and its binds) of an owner's rows; false for an owner without rows.
    bool ownerSelect(const ItemOwner &owner, QString *select, QVariantList *binds) const;
    // The current owner's rows as the file holds them, into `rows` (inside a writing transaction,
    // where the number rules are checked again).
    qorva::DbError readFileRows(ItemRowsModel *rows) const;
    // Inside a writing transaction: a machine owner that is no longer the machine listed is
    // DbError::rowGone().
    qorva::DbError ownerStillThere() const;
    QVariant fieldFromValue(int i, const QVariant &stored) const;
    QVariant storedFromField(int i) const;
    void setState(bool pending);

    const DefinitionKind &m_kind;
    NumberTexts m_texts;
    QSqlDatabase m_db;
    ItemRowsModel m_model;
    ItemOwner m_owner;
    QVariantList m_fields;
    QVariantList m_shown; // the fields as filled from the row keyed m_shownKey; empty after clearFields
    QList<bool> m_touched; // by field: the user changed or picked it since the fields were filled
    qint64 m_shownKey = 0;
    int m_current = -1;
    bool m_ownMoveComplete = true;
    bool m_ownSaveAdd = true;
    bool *m_moveComplete = &m_ownMoveComplete;
    bool *m_saveAdd = &m_ownSaveAdd;
    bool m_editing = false;
    bool m_pending = false;
    bool m_counted = false; // a change was typed since the last save, undo or 添加
    mutable bool m_ownerGone = false;
};

// The largest whole number a digit field's column holds (32-bit columns).
inline constexpr qint64 kMaxWholeField = 2147483647;

// Leading digits of a typed number, as the definition windows store cycles and planned
// values: "12" 12, "" 0; with `decimals`, one point is read too ("12.5" 12.5, "." 0).
QVariant numberFromText(const QString &text, bool decimals);
// Whether the number numberFromText() reads from `text` is one its field holds: a whole number
// up to kMaxWholeField, a decimal up to num::kMaxFigure. A longer run of digits is refused
// before it is stored (it would read as another number, or overflow).
bool numberFits(const QString &text, bool decimals);
// The same, rounded to `places` decimal places (halves away from zero, on the decimal digits)
// when `places` is 0 or more.
QVariant numberFromText(const QString &text, bool decimals, int places);
// Whether `text` (blanks around it aside) is digits with, where `decimals`, at most one point,
// and at least one digit: "12", "1.5", ".5", "3." yes; "", ".", "1.2.3", "1a" no.
bool isPlainNumber(const QString &text, bool decimals);

} // namespace tarvel
