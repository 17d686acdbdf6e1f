#include "core/FileGuard.h"

#include "core/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qorva::files {

namespace {

// The spare-parts program's yearly stores: <base>/<store 1 to 5>/<year>/ck.mdb.
const QRegularExpression kYearlyStore(QStringLiteral("^[1-5]/[0-9]{4}/ck\\.mdb$"));

QMutex &installationsLock()
{
    static QMutex m;
    return m;
}

QStringList &installations()
{
    static QStringList bases;
    return bases;
}

} // namespace

QString resolvedPath(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return fi.canonicalFilePath();
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : QDir(dir).filePath(fi.fileName());
}

bool samePath(const QString &a, const QString &b) { return resolvedPath(a) == resolvedPath(b); }

QStringList dataFiles(const QString &base)
{
    QStringList out;
    for (const QString &db : {equipmentDbPath(base), userDbPath(base)}) {
        out << db;
        for (const char *suffix : {"-wal", "-shm", "-journal", ".lock"})
            out << db + QLatin1String(suffix);
    }
    out << QDir(dataDir(base)).filePath(QStringLiteral("kfb.mdb"));
    return out;
}

bool isDataFile(const QString &path, const QString &base)
{
    const QString target = resolvedPath(path);
    const QStringList files = dataFiles(base);
    if (std::any_of(files.cbegin(), files.cend(), [&](const QString &f) { return resolvedPath(f) == target; }))
        return true;
    const QString root = resolvedPath(base);
    return target.startsWith(root + QLatin1Char('/')) && kYearlyStore.match(target.mid(root.size() + 1)).hasMatch();
}

void guardInstallation(const QString &base)
{
    const QString root = resolvedPath(base);
    const QMutexLocker lock(&installationsLock());
    if (!installations().contains(root))
        installations() << root;
}

bool isGuarded(const QString &path)
{
    QStringList bases;
    {
        const QMutexLocker lock(&installationsLock());
        bases = installations();
    }
    return std::any_of(bases.cbegin(), bases.cend(), [&](const QString &base) { return isDataFile(path, base); });
}

QString osErrorText(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限，请检查该文件或文件夹的访问权限");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘已满，请腾出空间或换一个磁盘");
    case EROFS:
        return QStringLiteral("磁盘是只读的，不能写入");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    case ENOTDIR:
        return QStringLiteral("路径中的一项不是文件夹");
    case EISDIR:
        return QStringLiteral("这是一个文件夹，不是文件");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正被使用");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case EFBIG:
        return QStringLiteral("文件太大，该磁盘不能存放");
    case EIO:
        return QStringLiteral("读写磁盘时出错");
    default:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(code));
}

DbError osError(int code, const QString &what, const QString &path)
{
    return DbError::make(code, QStringLiteral("%1：%2（%3）").arg(what, QDir::toNativeSeparators(path), osErrorText(code)));
}

} // namespace qorva::files
