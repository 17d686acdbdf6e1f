#include "core/SafeFile.h"

#include "core/FileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qorva::files {

namespace {

int g_injectedFault = 0;

const QString kCannotWrite = QStringLiteral("不能写入文件");

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// The mode a file made anew gets: 0666 less the process's umask, read where the system shows it
// (changing the umask to read it would touch files other threads make meanwhile).
unsigned newFileMode()
{
    static const unsigned mode = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                bool ok = false;
                const unsigned mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
                if (ok)
                    return 0666u & ~mask;
            }
        }
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666u & ~unsigned(mask);
    }();
    return mode;
}

// A write that failed without saying why: a disk without a free block is full, anything else
// is a fault of the disk.
int guessedCause(const QString &folder)
{
    struct statvfs st {};
    if (::statvfs(nativePath(folder).constData(), &st) == 0 && st.f_bavail == 0)
        return ENOSPC;
    return EIO;
}

} // namespace

SafeFile::InjectedFault::InjectedFault(int code) : m_outer(g_injectedFault) { g_injectedFault = code; }
SafeFile::InjectedFault::~InjectedFault() { g_injectedFault = m_outer; }

SafeFile::SafeFile(const QString &target, Guard guard) : m_target(target), m_guard(guard) {}

SafeFile::~SafeFile()
{
    if (!m_committed)
        discard();
}

void SafeFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(nativePath(m_temporary).constData());
        // A database written under the temporary name keeps its journal, log and shared memory
        // beside it; one that failed may leave them there.
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            ::unlink(nativePath(m_temporary + QLatin1String(suffix)).constData());
        m_temporary.clear();
    }
}

bool SafeFile::failWith(int code, const QString &what)
{
    m_failed = true;
    m_error = osError(code, what, m_target);
    discard();
    return false;
}

bool SafeFile::open()
{
    if (m_guard == Guard::DataFiles && isGuarded(m_target)) {
        m_refused = true;
        m_failed = true;
        m_error = DbError::make(0, m_refusal.isEmpty() ? kDataFileRefused : m_refusal);
        return false;
    }
    const QFileInfo target(m_target);
    if (target.isDir())
        return failWith(EISDIR, kCannotWrite);
    QByteArray name = nativePath(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0)
        return failWith(errno, kCannotWrite);
    m_temporary = QFile::decodeName(name);
    return true;
}

bool SafeFile::write(const char *data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return false;
    if (g_injectedFault)
        return failWith(g_injectedFault, kCannotWrite);
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failWith(errno, kCannotWrite);
        done += n;
    }
    return true;
}

void SafeFile::fail(int code)
{
    if (!m_failed)
        failWith(code ? code : guessedCause(QFileInfo(m_target).absolutePath()), kCannotWrite);
}

bool SafeFile::commit()
{
    if (m_failed || m_fd < 0 || m_committed)
        return false;
    if (g_injectedFault)
        return failWith(g_injectedFault, kCannotWrite);
    // Whatever a library wrote by name sits in the same file, so this flush covers it as well.
    if (::fsync(m_fd) != 0)
        return failWith(errno, kCannotWrite);
    unsigned mode = 0;
    if (m_mode) {
        mode = *m_mode;
    } else {
        struct stat st {};
        mode = ::stat(nativePath(m_target).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : newFileMode();
    }
    if (::fchmod(m_fd, mode_t(mode)) != 0)
        return failWith(errno, kCannotWrite);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return failWith(errno, kCannotWrite);
    if (std::rename(nativePath(m_temporary).constData(), nativePath(m_target).constData()) != 0)
        return failWith(errno, kCannotWrite);
    m_temporary.clear();
    m_committed = true;
    // The new name itself reaches the disk with its folder.
    const int dir = ::open(nativePath(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

DbError writeFile(const QString &target, const QByteArray &bytes, std::optional<unsigned> mode)
{
    SafeFile out(target);
    if (mode)
        out.setMode(*mode);
    if (!out.open() || !out.write(bytes) || !out.commit())
        return out.error();
    return {};
}

} // namespace qorva::files
