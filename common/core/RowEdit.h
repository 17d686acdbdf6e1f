#pragma once
#include "core/DbError.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlRecord;

namespace qorva {

// The save of a row that a window read before the user edited it. Another window, program or
// instance may write the same row meanwhile, so the save writes only the fields the user
// changed, and a field that was also changed in the file since the window read it is never
// overwritten silently: the save writes nothing and names those fields, the window asks the
// user (gui::settleConflicts), and the save runs again with the user's choice.
//
// The window keeps a RowSnapshot from its read until its save:
//
//     RowSnapshot m_read;                      // filled when the row is shown
//     ...
//     for (;;) {
//         const Outcome out = store.save(m_read, values);    // runs a RowEdit in its transaction
//         if (out.conflicts.isEmpty()) break;
//         if (!gui::settleConflicts(this, m_read, out.conflicts)) return; // the user went back
//     }
//
// and the store, inside its writing transaction:
//
//     RowEdit edit(QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID = ?"), {id}, read);
//     edit.field(QStringLiteral("MODEL"), QStringLiteral("型号"), model);
//     ...
//     const RowEdit::Result r = edit.apply(db);

// Two values of one column alike as the file holds them: Null like Null or an empty text (a
// text box shows both alike), numbers by value (5 like 5.0), anything else by its text.
bool sameValue(const QVariant &a, const QVariant &b);

// One field changed both by the user and in the file since the window read it.
struct FieldConflict {
    QString column;
    QString caption; // the field's caption, as the window names it
    QVariant read;   // what the window read
    QVariant stored; // what the file holds now
    QVariant value;  // what the user saves
};

// What a window read of one row: column -> value. A row not yet in the file is a snapshot of
// Nulls (`absent`).
class RowSnapshot {
public:
    RowSnapshot() = default;
    // Every column of `record`.
    explicit RowSnapshot(const QSqlRecord &record);

    // Column names are taken without regard to case, as the engine takes them.
    void set(const QString &column, const QVariant &value);
    // Null for a column not read.
    QVariant value(const QString &column) const;
    bool contains(const QString &column) const;
    bool isEmpty() const { return m_values.isEmpty(); }
    void clear();

    // Whether the row was not in the file when the window read it.
    bool absent() const { return m_absent; }
    void setAbsent(bool absent) { m_absent = absent; }

    // After the user answered about `conflicts`: the stored values become what the window read,
    // so a later save compares with them; with `takeStored` the user's values of those fields
    // are given up and are no longer saved. A value the user gives the field afterwards (the
    // save failed and the window stayed open) is a new change and is saved.
    void settle(const QList<FieldConflict> &conflicts, bool takeStored);
    // Whether `value` is the one the user gave up for the stored value of `column` (it is not
    // saved; the window shows the stored value).
    bool givesUp(const QString &column, const QVariant &value) const;
    // After a save of `written` (columns and the values stored): those values become what the
    // window read, and no field stays taken, so a window that stays open compares its next save
    // with what the file now holds. A window whose boxes may still show a value the user gave up
    // (an answer 否) reads the row again instead.
    void saved(const QList<std::pair<QString, QVariant>> &written);

private:
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_taken; // column -> the value the user gave up
    bool m_absent = false;
};

// The conflicts of one of several rows saved together (the rows of a grid), with the snapshot
// of that row they settle.
struct RowConflicts {
    RowSnapshot *read = nullptr;
    QList<FieldConflict> conflicts;
};

// A row as a window read it, for the statements a save or delete runs by itself. Keys are given
// again: a table's rowid (an INTEGER PRIMARY KEY without AUTOINCREMENT) and a key drawn as
// "largest + 1" go to the next row added once the newest row is deleted (a drawn key once no row
// names it any more either, sql::nextKey). So a key names the row
// the window read only while the row's owner and number (or name) are still those read: each is
// added with `asRead`, and a row that no longer matches counts as gone.
//
//     RowKey row(QStringLiteral("djdy"), QStringLiteral("ID = ?"), {id});
//     row.asRead(QStringLiteral("sbnm"), sbnm).asRead(QStringLiteral("djbh"), number);
//     if (DbError e = row.remove(db)) ...             // DbError::rowGone() when not that row
class RowKey {
public:
    RowKey() = default;
    // `table` and `where` (with a `?` for each key) come from the caller's code, never from
    // input; `keys` are bound.
    RowKey(QString table, QString where, QVariantList keys);

    // The row is reached only while `column` holds `value` (compared as the engine compares the
    // column: a text key without regard to case; Null only with Null).
    RowKey &asRead(const QString &column, const QVariant &value);

    const QString &table() const { return m_table; }
    const QString &where() const { return m_where; }
    const QVariantList &binds() const { return m_binds; }

    // Inside the caller's writing transaction: DbError::rowGone(goneText) when the row is no
    // longer the one read, the engine's error when the check fails.
    DbError stillThere(const QSqlDatabase &db, const QString &goneText = kRowGoneText) const;
    // Deletes the row; DbError::rowGone(goneText) when it was no longer the one read.
    DbError remove(const QSqlDatabase &db, const QString &goneText = kRowGoneText) const;
    // Runs `UPDATE table SET <sets> WHERE <the row>` with `values` bound to `sets`' placeholders;
    // DbError::rowGone(goneText) when the row was no longer the one read.
    DbError update(const QSqlDatabase &db, const QString &sets, const QVariantList &values,
                   const QString &goneText = kRowGoneText) const;

private:
    QString m_table;
    QString m_where;
    QVariantList m_binds;
};

// Whether a row a save writes for (a header whose items it adds, a machine of a month) is still in
// the file, inside the caller's writing transaction: DbError::rowGone() when no row of `table`
// matches `where`, the engine's error when the check fails, none when it is there. `table` and
// `where` (with a `?` for each key) come from the caller's code, never from input.
DbError stillThere(const QSqlDatabase &db, const QString &table, const QString &where, const QVariantList &keys);
// The condition on basedata naming a machine as a window read it: its key, and its number as
// read, bound in that order. A Null number matches a Null or empty one on both sides (a box shows
// both alike, and an import may leave either); letters are compared without regard to case, as
// numbers are. Keys of deleted machines are not given again, but a program may still hold a key
// read before the machine was deleted and another added, so the key alone is not enough.
inline const QString kMachineAsReadWhere =
    QStringLiteral("EQUIPMENTID = ? AND IFNULL(EQUIPMENTNO, '') = IFNULL(?, '') COLLATE NOCASE");
// The machine `id` only while its number is still `number`, as a window read it.
RowKey machineAsRead(qint64 id, const QString &number);
// Whether the machine a write names is still the one the window showed (key and number), inside
// the caller's writing transaction: DbError::rowGone() when it is not.
DbError machineStillThere(const QSqlDatabase &db, qint64 equipmentId, const QString &number);

class RowEdit {
public:
    // `table` and `where` (with a `?` for each key) come from the caller's code, never from
    // input; `keys` are bound.
    RowEdit(QString table, QString where, QVariantList keys, RowSnapshot read);
    // The row `key` names, only while it is the one read.
    RowEdit(const RowKey &key, RowSnapshot read);

    // The row is reached only while `column` still holds what the window read (`read`'s value of
    // it): a key is given again after a delete, so the owner and number tell the row read from a
    // row added since under the same key. A row that no longer matches is gone.
    RowEdit &asRead(const QString &column);

    // A field the save writes when its value differs from what the window read and the user has
    // not taken the stored value. `also` lists columns written with it (figures that follow the
    // field), written only when the field is.
    RowEdit &field(const QString &column, const QString &caption, const QVariant &value,
                   const QList<std::pair<QString, QVariant>> &also = {});
    // A field the save writes whatever the window read (the user changed it), still compared
    // with the file.
    RowEdit &changed(const QString &column, const QString &caption, const QVariant &value,
                     const QList<std::pair<QString, QVariant>> &also = {});

    // Whether there is nothing to write.
    bool isEmpty() const { return m_fields.isEmpty(); }
    QStringList columns() const;
    // Every column the save writes with its value (the fields and those that follow them), for
    // RowSnapshot::saved once it is written.
    QList<std::pair<QString, QVariant>> written() const;

    struct Result {
        DbError error;
        QList<FieldConflict> conflicts; // nothing was written when there are some
        bool rowGone = false;           // the row is no longer in the file (error says so too)
        bool written = false;
    };

    // Run inside the caller's writing transaction, so no other program can write between the
    // comparison and the write: reads the stored values of the changed fields; when one differs
    // both from what the window read and from the user's value, writes nothing and returns the
    // conflicts; otherwise writes the changed fields (and those that follow them) in one UPDATE.
    // A row that is gone is DbError::rowGone(goneText).
    Result apply(const QSqlDatabase &db, const QString &goneText = kRowGoneText) const;

    // As apply, and a row that is gone is told also when the user changed nothing in it (a save
    // of a window that says "saved" or goes on with another step when nothing was to write).
    Result applyChecked(const QSqlDatabase &db, const QString &goneText = kRowGoneText) const;

    // The conflicts alone (inside the caller's transaction), for a save that writes by its own
    // statements; `*gone` tells a row no longer in the file.
    QList<FieldConflict> conflicts(const QSqlDatabase &db, DbError *err, bool *gone = nullptr) const;

private:
    struct Field {
        QString column, caption;
        QVariant read, value;
        QList<std::pair<QString, QVariant>> also;
    };
    QString m_table;
    QString m_where;
    QVariantList m_keys;
    RowSnapshot m_read;
    QList<Field> m_fields;
};

} // namespace qorva
