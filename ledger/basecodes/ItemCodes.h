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
    enum Field { Item, Code, Explain, CodeNo, IfZhejiu, IfHuizong, IfDongtai, IfDantai };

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
    // The code a change saves: the fields of `given` as `c` holds them, the others as `loaded`
    // (the row as the change dialog read it) holds them.
    static ItemCode merged(const ItemCode &loaded, const ItemCode &c, const Given &given);
    // The checks of a change of `loaded` to the fields of `given` in `c`: only those fields are
    // checked for being empty; the duplicate test takes the code as it is saved.
    Check checkEdit(const ItemCode &loaded, const ItemCode &c, const Given &given, DbError *err) const;
    // Stores a new code after the checks of checkAdd, run inside the writing transaction; a
    // refusal writes nothing and is given in `refusal` (without it, as an error with its message).
    DbError add(const ItemCode &c, Check *refusal = nullptr) const;
    // The change dialog's save of the row `loaded.rowid` (as the dialog read it): after the checks
    // of checkEdit, run inside the writing transaction and given in `refusal` as add does, the
    // fields of `given` are written as `c` holds them (also those that end at the value read), in
    // one transaction; the others keep what is stored. When one of them was changed in the file
    // too since `read`, nothing is written and `conflicts` names it. A row that no longer holds
    // the item and the code read is DbError::rowGone().
    DbError update(const RowSnapshot &read, const ItemCode &loaded, const ItemCode &c, const Given &given,
                   QList<FieldConflict> *conflicts, Check *refusal = nullptr) const;
    // Deletes the code `loaded` as the delete dialog read it; DbError::rowGone() when the row is
    // no longer that code (deleted, or its item or character changed by another program).
    DbError remove(const ItemCode &loaded) const;
    // The row of `loaded` (its rowid), only while it holds the item and the code read.
    static RowKey rowKey(const ItemCode &loaded);

private:
    // The empty checks of the fields of `given` (every field when null).
    Check checkFields(const ItemCode &c, const Given *given) const;
    Check checkUnique(const ItemCode &c, qint64 exceptRowid, DbError *err) const;
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
