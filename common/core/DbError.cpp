#include "core/DbError.h"

#include <QSqlError>

namespace qorva {

namespace {
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteConstraintUnique = 2067;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteBusySnapshot = 517;

// What a user is told beside the engine's text when the file is held by another writer.
QString causeOf(int code)
{
    if (code == kSqliteBusySnapshot)
        return QStringLiteral("数据已被其他程序修改，本窗口读到的内容已过时，请刷新后重试");
    switch (code & 0xff) {
    case kSqliteBusy:
        return QStringLiteral("数据库正被其他程序写入，等候超时仍未能写入，请稍后重试");
    case kSqliteLocked:
        return QStringLiteral("数据库正被本程序的另一操作占用");
    default:
        return {};
    }
}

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

bool DbError::isBusySnapshot() const { return code == kSqliteBusySnapshot; }

DbError DbError::fromEngine(int code, const QString &engineText)
{
    const QString cause = causeOf(code);
    return DbError{code, cause.isEmpty() ? engineText : cause + QStringLiteral("（") + engineText + QStringLiteral("）")};
}

DbError DbError::fromSql(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return {};
    bool isNumber = false;
    int code = e.nativeErrorCode().toInt(&isNumber);
    if (!isNumber || code == 0)
        code = 1; // SQLITE_ERROR: something failed, the engine gave no code
    QString text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return fromEngine(code, text);
}

} // namespace qorva
