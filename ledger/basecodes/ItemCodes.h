#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "basecodes/Refusal.h"

#include <QSqlDatabase>
#include <QStringList>

namespace qorva::ledger {

// One classification code (a row of itemcode).
struct ItemCode {
    qint64 rowid = 0;
    QString item;   // "类别", "标识" or "特征"
    QString codeNo; // position
    QString code;
    QString explain;
    bool ifzhejiu = false;
    bool ifhuizong = false;
    bool ifdongtai = false;
    bool ifdantai = false;
    bool ifdelete = false; // delivered with the database: never deleted, item, code and position fixed
};

// The rules of the classification-code dialogs. A code character occurs once per item whatever
// its position; codes compare without regard to letter case.
class ItemCodes {
public:
    enum Field { Item, Code, Explain, CodeNo };

    explicit ItemCodes(const QSqlDatabase &db) : m_db(db) {}

    static const QStringList &items();
    // The position field takes "0" to "3" ("0" to "2" for 特征) and backspace, and only once an
    // item is chosen.
    static bool positionKeyAllowed(const QString &item, QChar key);
    // The refusal of the delete button for a delivered code.
    static QString deliveredMessage(const ItemCode &c);

    // `read`, when given, receives the row's columns as read.
    std::optional<ItemCode> find(const QString &item, const QString &code, DbError *err, RowSnapshot *read = nullptr) const;

    Check checkAdd(const ItemCode &c, DbError *err) const;
    // `loaded` is the row as the change dialog read it.
    Check checkEdit(const ItemCode &loaded, const ItemCode &c, DbError *err) const;
    // Stores a new code after the checks of checkAdd, run inside the writing transaction; a
    // refusal writes nothing and is given in `refusal` (without it, as an error with its message).
    DbError add(const ItemCode &c, Check *refusal = nullptr) const;
    // The change dialog's save of the row `shown.rowid`: after the checks of checkEdit (against
    // `shown`), run inside the writing transaction and given in `refusal` as add does, only the
    // fields of `c` that differ from `shown` (the row as the dialog showed it) are written, in one
    // transaction; when one of them was changed in the file too since `read`, nothing is written
    // and `conflicts` names it. A row that no longer holds the item and the code read is
    // DbError::rowGone().
    DbError update(const RowSnapshot &read, const ItemCode &shown, const ItemCode &c, QList<FieldConflict> *conflicts,
                   Check *refusal = nullptr) const;
    // Deletes the code `loaded` as the delete dialog read it; DbError::rowGone() when the row is
    // no longer that code (deleted, or its item or character changed by another program).
    DbError remove(const ItemCode &loaded) const;
    // The row of `loaded` (its rowid), only while it holds the item and the code read.
    static RowKey rowKey(const ItemCode &loaded);

private:
    Check checkFields(const ItemCode &c) const;
    Check checkUnique(const ItemCode &c, qint64 exceptRowid, DbError *err) const;
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
