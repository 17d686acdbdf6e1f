/*
 * Turns engine and Qt SQL failures into a DbError holding a code and a message. The engine's text
 * is put after a cause for the user wherever one is known. Errors are sorted as unique violations,
 * busy, or busy-snapshot. fromSql reduces a QSqlError to a code and a text and passes them through
 * fromEngine.
 */
#include "core/DbError.h"

#include "core/FileGuard.h"

#include <QSqlError>

#include <cerrno>

namespace qorva {

namespace {
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteNoMem = 7;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteTooBig = 18;
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteConstraintUnique = 2067;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteBusySnapshot = 517;

// What a user is told beside the engine's text: the file held by another writer, and the
// faults of the disk and the file, in the words the file guard uses for the same causes.
QString causeOf(int code)
{
    // Extended codes keep the primary code in the low byte: 517 & 0xff is 5, busy. So
    // busy-snapshot is tested before the switch to get a text of its own.
    if (code == kSqliteBusySnapshot)
        return QStringLiteral("数据已被其他程序修改，本窗口读到的内容已过时，请刷新后重试");
    switch (code & 0xff) {
    case kSqliteBusy:
        return QStringLiteral("数据库正被其他程序写入，等候超时仍未能写入，请稍后重试");
    case kSqliteLocked:
        return QStringLiteral("数据库正被本程序的另一操作占用");
    case kSqliteFull:
        return files::osErrorText(ENOSPC);
    case kSqliteIoErr:
        return files::osErrorText(EIO);
    case kSqlitePerm:
        return files::osErrorText(EACCES);
    case kSqliteReadOnly:
        return QStringLiteral("数据库文件是只读的，不能写入");
    case kSqliteCantOpen:
        return QStringLiteral("不能打开数据库文件，请检查该文件或文件夹是否存在、能否访问");
    case kSqliteCorrupt:
        return QStringLiteral("数据库文件已损坏");
    case kSqliteNotADb:
        return QStringLiteral("该文件不是数据库文件");
    case kSqliteNoMem:
        return QStringLiteral("内存不足");
    case kSqliteTooBig:
        return QStringLiteral("数据太大，超出了数据库的限制");
    default:
        return {};
    }
}

} // namespace

bool DbError::isUniqueViolation() const
{
    if (code == kSqliteConstraintUnique || code == kSqliteConstraintPrimaryKey)
        return true;
    // A plain constraint code counts only when the engine's text names a UNIQUE constraint.
    return code == kSqliteConstraint && text.contains(QLatin1String("UNIQUE constraint"), Qt::CaseInsensitive);
}

bool DbError::isBusy() const
{
    const int primary = code & 0xff;
    // The text check also counts a locked database that is reported with some other code.
    return primary == kSqliteBusy || primary == kSqliteLocked
        || text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

bool DbError::isBusySnapshot() const { return code == kSqliteBusySnapshot; }

DbError DbError::fromEngine(int code, const QString &engineText)
{
    const QString cause = causeOf(code);
    // Example: code 13 with engine text T gives the ENOSPC cause text followed by T in full-width
    // parentheses; an unknown code gives T alone.
    return DbError{code, cause.isEmpty() ? engineText : cause + QStringLiteral("（") + engineText + QStringLiteral("）")};
}

DbError DbError::fromSql(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return {};
    bool isNumber = false;
    int code = e.nativeErrorCode().toInt(&isNumber);
    // A missing or non-numeric native code becomes 1, so the result never carries code 0.
    if (!isNumber || code == 0)
        code = 1; // SQLITE_ERROR: something failed, the engine gave no code
    // Prefers the database's text, then the driver's, then the combined text.
    QString text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return fromEngine(code, text);
}

} // namespace qorva
