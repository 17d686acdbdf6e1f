#include "core/DbError.h"

#include <QSqlError>

namespace qorva {

namespace {
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteConstraintUnique = 2067;
constexpr int kSqliteConstraintPrimaryKey = 1555;
} // namespace

bool DbError::isUniqueViolation() const
{
    if (code == kSqliteConstraintUnique || code == kSqliteConstraintPrimaryKey)
        return true;
    return code == kSqliteConstraint && text.contains(QLatin1String("UNIQUE constraint"), Qt::CaseInsensitive);
}

bool DbError::isBusy() const
{
    const int primary = code & 0xff;
    return primary == kSqliteBusy || primary == kSqliteLocked
        || text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

DbError DbError::fromSql(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return {};
    DbError out;
    bool isNumber = false;
    out.code = e.nativeErrorCode().toInt(&isNumber);
    if (!isNumber || out.code == 0)
        out.code = 1; // SQLITE_ERROR: something failed, the engine gave no code
    out.text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
    if (out.text.isEmpty())
        out.text = e.text();
    return out;
}

} // namespace qorva
