#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "basecodes/Refusal.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

namespace qorva::ledger {

// The company record: table Works, one row (the first the table returns counts).
class WorksRecord {
public:
    enum Field { WorksNO, WorksName, WorksAddress, Phone, Person };
    using Values = std::array<QString, 5>;

    explicit WorksRecord(const QSqlDatabase &db) : m_db(db) {}

    bool hasRow(DbError *err) const;
    // `read`, when given, receives the row's columns (its rowid among them) as read.
    std::optional<Values> first(DbError *err, RowSnapshot *read = nullptr) const;
    static Check check(const Values &v);
    // Adds the record after check(), while the table still has none: the checks run inside the
    // writing transaction (a record another program added meanwhile is not doubled); a refusal
    // writes nothing and is given in `refusal` (without it, as an error with its message).
    DbError add(const Values &v, Check *refusal = nullptr) const;
    // Whether the change of the fields of `given` to `v` may be stored: check() of those alone (a
    // field left alone keeps what is stored, its box may show it empty).
    static Check checkChange(const Values &v, const Given &given);
    // The change dialog's save of the row it read (`read`): the values of `v` of the fields in
    // `given` are written as typed, also those that end at the value read; the others keep what
    // is stored. One transaction; when one of them was changed in the file too since it was
    // read, nothing is written and `conflicts` names it. The row is reached only while it holds
    // the number and the name read: a row another program deleted (its rowid given to a record
    // added since) or renamed is DbError::rowGone(), nothing written.
    DbError updateFirst(const RowSnapshot &read, const Values &v, const Given &given, QList<FieldConflict> *conflicts) const;
    // Deletes the row read, with the same check.
    DbError remove(const RowSnapshot &read) const;
    // The row `read` (its rowid), only while it holds the number and the name read.
    static RowKey rowKey(const RowSnapshot &read);

    static inline const QString kRecordExists = QStringLiteral("单位信息已经存在！");

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
