#include "core/InUseLock.h"

#include "core/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qorva {

std::unique_ptr<InUseLock> InUseLock::tryAcquire(const QString &databasePath, Mode mode)
{
    const QByteArray lockPath = QFile::encodeName(databasePath + QStringLiteral(".lock"));
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    const int op = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc;
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InUseLock>(new InUseLock(fd, mode));
}

std::unique_ptr<InUseLock> InUseLock::holdEquipment(const QString &base, DbError *err)
{
    const QString path = equipmentDbPath(base);
    if (!QFileInfo(path).isFile()) {
        if (err)
            *err = DbError::make(14, QStringLiteral("找不到数据库文件：%1").arg(path)); // as opening would say
        return nullptr;
    }
    auto lock = tryAcquire(path, Mode::Shared);
    if (err)
        *err = lock ? DbError{} : DbError::make(5, QStringLiteral("数据库正在备份或恢复，请稍后再试！"));
    return lock;
}

InUseLock::~InUseLock()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}

} // namespace qorva
