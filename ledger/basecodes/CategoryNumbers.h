#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "basecodes/Refusal.h"

#include <QSqlDatabase>
#include <QString>

namespace qorva::ledger {

// A row of jcsj_nbk as a window read it.
struct CategoryRow {
    qint64 rowid = 0;
    QString number; // nbbh
    QString name;   // nbmc
};

// The rules of the category-number dialogs (table jcsj_nbk). A number of 1, 2 or 3 characters
// is a category of that level; the parent of a number is the number one character shorter, and a
// number is stored only under an existing parent. Numbers compare without regard to letter case.
class CategoryNumbers {
public:
    enum Field { Number, Name };

    explicit CategoryNumbers(const QSqlDatabase &db) : m_db(db) {}

    // Before the delete dialog opens: a number with sub-numbers, or a 3-character number that
    // begins an equipment number, stays.
    Check checkDelete(const QString &number, DbError *err) const;

    Check checkAdd(const QString &number, DbError *err) const;
    // `loadedRowid` and `loadedNumber` are the row the change dialog read.
    Check checkEdit(qint64 loadedRowid, const QString &loadedNumber, const QString &number, DbError *err) const;

    // Stores a new number after the checks of checkAdd, run inside the writing transaction; a
    // refusal writes nothing and is given in `refusal` (without it, as an error with its message).
    DbError add(const QString &number, const QString &name, Check *refusal = nullptr) const;
    // The row's columns as `row` holds them, for a change of it.
    static RowSnapshot snapshot(const CategoryRow &row);
    // The change dialog's save of the row `loaded.rowid` (as the dialog read it): the number and
    // the name each only when in `given` (Number, Name), as typed, also when it ends at the value
    // read; a field left alone keeps what is stored. A number given passes the checks of
    // checkEdit, run inside the writing transaction and given in `refusal` as add does. One
    // transaction; when a field written was changed in the file too since `read`, nothing is
    // written and `conflicts` names it. A row that no longer holds the number read (deleted, or
    // renumbered by another program) is DbError::rowGone().
    DbError update(const RowSnapshot &read, const CategoryRow &loaded, const QString &number, const QString &name,
                   const Given &given, QList<FieldConflict> *conflicts, Check *refusal = nullptr) const;
    // Deletes the row `rowid` holding `number` after the checks of checkDelete, run again inside the
    // writing transaction (another program may have added a sub-number or a machine since the
    // dialog opened); a refusal deletes nothing and is given in `refusal`. DbError::rowGone() when
    // the row no longer holds `number`.
    DbError remove(qint64 rowid, const QString &number, Check *refusal) const;

private:
    Check checkParentAndUnique(const QString &number, qint64 exceptRowid, DbError *err) const;
    bool exists(const QString &number, qint64 exceptRowid, DbError *err) const;
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
