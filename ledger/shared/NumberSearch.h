#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"

#include <QSqlDatabase>

#include <optional>

namespace qorva::ledger {

// The find boxes of the machine lists: "EQUIPMENTNO LIKE ? ESCAPE '\'" with the typed text bound
// as a literal prefix (numbers that begin with it, letters without regard to case).
SqlCondition numberBeginsWith(const QString &text);
// The first column of the first row of `s` as a key, or nothing.
std::optional<qint64> firstKey(const QSqlDatabase &db, const SqlStatement &s, DbError *err);

} // namespace qorva::ledger
