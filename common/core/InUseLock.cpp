/*
 * Implements the in-use mark as a flock on a sidecar file beside the database. acquire opens or
 * creates that file and takes a non-blocking shared or exclusive lock, and the object keeps the
 * descriptor until its destructor unlocks and closes it. hold wraps acquire for the equipment
 * database: it first refuses when the database file is missing, then turns a lock held elsewhere
 * or a file fault into a DbError.
 */
#include "core/InUseLock.h"

#include "core/FileGuard.h"
#include "core/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qorva {

namespace {

QString lockPathOf(const QString &databasePath) { return databasePath + QStringLiteral(".lock"); }

// The refusal when there is no database at `path`, or no error.
DbError missingDatabase(const QString &path)
{
    if (QFileInfo(path).isFile())
        return {};
    return DbError::make(SQLITE_CANTOPEN, QStringLiteral("找不到数据库文件：%1").arg(path)); // as opening would say
}

} // namespace

std::unique_ptr<InUseLock> InUseLock::acquire(const QString &databasePath, Mode mode, bool readOnlyFile, int *error)
{
    auto fail = [&](int code) {
        if (error)
            *error = code;
        return std::unique_ptr<InUseLock>();
    };
    const QByteArray lockPath = QFile::encodeName(lockPathOf(databasePath));
    // O_CREAT makes the lock file on first use. O_CLOEXEC keeps programs this process starts from
    // inheriting the descriptor, and with it the lock.
    int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock needs no right to write: a lock file that may only be read still carries the mark.
    if (fd < 0 && readOnlyFile)
        fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    // LOCK_NB makes flock fail with EWOULDBLOCK instead of waiting. The loop retries only when a
    // signal interrupts the call.
    const int op = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc;
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is saved before close, which may overwrite it.
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (error)
        *error = 0;
    return std::unique_ptr<InUseLock>(new InUseLock(fd, mode));
}

std::unique_ptr<InUseLock> InUseLock::tryAcquire(const QString &databasePath, Mode mode, int *error)
{
    return acquire(databasePath, mode, false, error);
}

std::unique_ptr<InUseLock> InUseLock::hold(const QString &base, DbError *err, bool forReading)
{
    const QString path = equipmentDbPath(base);
    DbError e = missingDatabase(path);
    std::unique_ptr<InUseLock> lock;
    if (!e) {
        int code = 0;
        lock = acquire(path, Mode::Shared, forReading, &code);
        // EWOULDBLOCK on a shared request means another program holds the exclusive lock, which is
        // reported as a backup or restore in progress with SQLITE_BUSY.
        if (!lock && code == EWOULDBLOCK)
            e = DbError::make(SQLITE_BUSY, QStringLiteral("数据库正在备份或恢复，请稍后再试！"));
        else if (!lock && (!forReading || QFileInfo::exists(lockPathOf(path))))
            // a reader goes without the mark only where there is none and none can be made
            e = files::osError(code,
                               QFileInfo::exists(lockPathOf(path)) ? QStringLiteral("不能打开数据库的使用标记文件")
                                                                   : QStringLiteral("不能建立数据库的使用标记文件"),
                               lockPathOf(path));
    }
    // err is written on every path, so a null lock with an empty error tells the caller it may go
    // on without the mark.
    if (err)
        *err = e;
    return lock;
}

std::unique_ptr<InUseLock> InUseLock::holdEquipment(const QString &base, DbError *err) { return hold(base, err, false); }

std::unique_ptr<InUseLock> InUseLock::holdEquipmentForReading(const QString &base, DbError *err)
{
    return hold(base, err, true);
}

InUseLock::~InUseLock()
{
    // A lock object is only built around a descriptor that was opened and locked. The system also
    // drops the lock when the process ends.
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}

} // namespace qorva
