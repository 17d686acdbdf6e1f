#pragma once
#include "core/DbError.h"
#include "basecodes/Refusal.h"

#include <QSqlDatabase>
#include <QString>

namespace qorva::ledger {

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

    DbError add(const QString &number, const QString &name) const;
    DbError update(qint64 rowid, const QString &number, const QString &name) const;
    DbError remove(qint64 rowid) const;

private:
    Check checkParentAndUnique(const QString &number, qint64 exceptRowid, DbError *err) const;
    bool exists(const QString &number, qint64 exceptRowid, DbError *err) const;
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
