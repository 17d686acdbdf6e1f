#include "core/ReadOnlyFolder.h"

#include "core/FileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace qorva;

namespace quillet {

namespace {

// Whether this user may do `how` (R_OK, W_OK, ...) on `path`, judged as the file system judges
// the user's own requests.
bool mayAccess(const QString &path, int how)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), how, AT_EACCESS) == 0;
}

// The size of `path`, or -1 when there is no such file.
qint64 sizeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return qint64(st.st_size);
}

bool writeBitsClear(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 0222) == 0;
}

QString nativeName(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace

DataFolderFacts dataFolderFacts(const QString &databasePath)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    const QString log = databasePath + QStringLiteral("-wal");
    const QString shm = databasePath + QStringLiteral("-shm");
    DataFolderFacts f;
    f.databaseReadable = mayAccess(databasePath, R_OK);
    f.logSize = sizeOf(log);
    f.logReadable = f.logSize < 0 || mayAccess(log, R_OK);
    f.sharedMemoryExists = sizeOf(shm) >= 0;
    f.sharedMemoryReadable = !f.sharedMemoryExists || mayAccess(shm, R_OK);
    f.journalExists = sizeOf(databasePath + QStringLiteral("-journal")) >= 0;
    f.folderWritable = mayAccess(folder, W_OK | X_OK);
    struct statvfs vfs {};
    f.readOnlyDisk = ::statvfs(QFile::encodeName(folder).constData(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0;
    f.writeProtected = writeBitsClear(folder);
    return f;
}

ReadOnlyFallback readOnlyFallback(const DataFolderFacts &f, const QString &databasePath, const DbError &engineError)
{
    const QString log = databasePath + QStringLiteral("-wal");
    const QString shm = databasePath + QStringLiteral("-shm");
    auto refuse = [](DbError e) { return ReadOnlyFallback{false, std::move(e)}; };
    if (!f.databaseReadable)
        return refuse(files::osError(EACCES, QStringLiteral("不能读取数据库文件"), databasePath));
    if (f.logSize >= 0 && !f.logReadable)
        return refuse(files::osError(EACCES, QStringLiteral("不能读取数据库的日志文件"), log));
    if (!f.sharedMemoryReadable)
        return refuse(files::osError(EACCES, QStringLiteral("不能读取数据库的共享内存文件"), shm));
    // In a folder that takes new files, with a rollback to be done, or with a program that has the
    // database open (its shared memory is there, and it may still write), the cause is not the
    // folder.
    if (f.folderWritable || f.journalExists || (f.sharedMemoryExists && !f.readOnlyDisk))
        return refuse(DbError::make(engineError.code, QStringLiteral("不能打开数据库：%1").arg(engineError.text)));
    const QString folder = nativeName(QFileInfo(databasePath).absolutePath());
    if (f.logSize > 0) {
        // Transactions not yet copied into the database: without the log's shared memory the
        // engine cannot read them, and reading the database alone would show an older state.
        return refuse(DbError::make(
            SQLITE_CANTOPEN,
            QStringLiteral("数据库的日志文件“%1”中有尚未写入数据库的数据，而数据文件夹“%2”不能写入，"
                           "无法建立读取这些数据所需的共享内存文件“%3”，数据库不能打开。")
                .arg(nativeName(log), folder, QFileInfo(shm).fileName())));
    }
    if (f.readOnlyDisk || f.writeProtected)
        return ReadOnlyFallback{true, {}};
    // Others may write here: a program that opens the database later would write into a log
    // that a reader without it never sees.
    return refuse(DbError::make(
        SQLITE_CANTOPEN,
        QStringLiteral("当前用户不能在数据文件夹“%1”中建立文件，无法建立数据库的日志文件“%2”和“%3”，"
                       "数据库不能打开。\n其他程序正在使用数据库时，本程序可以只读打开；"
                       "也可以请管理员给予该文件夹的写入权限。")
            .arg(folder, QFileInfo(log).fileName(), QFileInfo(shm).fileName())));
}

} // namespace quillet
