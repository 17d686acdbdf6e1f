/*
 * Builds the prefix match on EQUIPMENTNO used by the find boxes, and reads a statement's first
 * value as a key.
 */
#include "shared/NumberSearch.h"

#include "core/Database.h"

namespace qorva::ledger {

SqlCondition numberBeginsWith(const QString &text)
{
    // The trailing % turns the bound text into a prefix.
    return SqlCondition{QStringLiteral("EQUIPMENTNO LIKE ? ESCAPE '\\'"), {likeLiteral(text) + QLatin1Char('%')}};
}

std::optional<qint64> firstKey(const QSqlDatabase &db, const SqlStatement &s, DbError *err)
{
    const QVariant v = sql::scalar(db, s.sql, s.binds, err);
    // No value read gives nothing; any error is left in `err`.
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace qorva::ledger
