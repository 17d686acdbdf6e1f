#pragma once
#include "core/DbError.h"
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
    std::optional<Values> first(DbError *err) const;
    static Check check(const Values &v);
    DbError add(const Values &v) const;
    DbError updateFirst(const Values &v) const;
    DbError removeFirst() const;

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
