#include "core/FileGuard.h"

#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace qorva::files {

namespace {

// The spare-parts program's yearly stores: <base>/<store 1 to 5>/<year>/ck.mdb.
const QRegularExpression kYearlyStore(QStringLiteral("^[1-5]/[0-9]{4}/ck\\.mdb$"));
constexpr int kFirstStore = 1;
constexpr int kLastStore = 5;
// Links followed from a link that leads nowhere before it counts as a loop (the system's own limit).
constexpr int kMaxLinks = 40;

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

// A file on its disk, as stat() tells it (following links, opening nothing).
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId &) const = default;
};

// The file `path` names, or nothing with the system's error number in `error`.
std::optional<FileId> fileId(const QString &path, int *error = nullptr)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    return FileId{st.st_dev, st.st_ino};
}

// Where a file not made yet would be made: a symbolic link that leads nowhere, followed to the
// name it leads to.
QString linkEnd(const QString &path)
{
    QString end = path;
    for (int n = 0; n < kMaxLinks; ++n) {
        const QFileInfo link(end);
        if (!link.isSymLink())
            break;
        end = link.symLinkTarget();
    }
    return end;
}

// A path's folder as the system reads it (a ".." after a link leads from the link's target)
// and its last name.
QString folderPart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString namePart(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The yearly stores there are in `base`.
QStringList yearlyStores(const QString &base)
{
    QStringList out;
    for (int n = kFirstStore; n <= kLastStore; ++n) {
        const QDir store(QDir(base).filePath(QString::number(n)));
        const QStringList years =
            store.entryList({QStringLiteral("[0-9][0-9][0-9][0-9]")}, QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &year : years)
            out << store.filePath(year + QStringLiteral("/ck.mdb"));
    }
    return out;
}

// Whether `path` is where a yearly store of `base` lies or would be made.
bool atStorePlace(const QString &path, const QString &base)
{
    const QStringList parts = resolvedPath(linkEnd(path)).split(QLatin1Char('/'));
    if (parts.size() < 4 || !kYearlyStore.match(parts.mid(parts.size() - 3).join(QLatin1Char('/'))).hasMatch())
        return false;
    const QString root = parts.mid(0, parts.size() - 3).join(QLatin1Char('/'));
    return sameFile(root.isEmpty() ? QStringLiteral("/") : root, base);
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

bool sameFile(const QString &a, const QString &b)
{
    int errorA = 0;
    int errorB = 0;
    const std::optional<FileId> idA = fileId(a, &errorA);
    const std::optional<FileId> idB = fileId(b, &errorB);
    if (idA && idB)
        return *idA == *idB;
    if (idA || idB) {
        // One is there; the other is not, or could not be looked at (then its path tells).
        const int error = idA ? errorB : errorA;
        return error != ENOENT && error != ENOTDIR && resolvedPath(a) == resolvedPath(b);
    }
    // Neither is there yet: one file when both would be made under one name in one folder.
    const QString endA = linkEnd(a);
    const QString endB = linkEnd(b);
    if (namePart(endA) != namePart(endB))
        return false;
    const std::optional<FileId> folderA = fileId(folderPart(endA));
    const std::optional<FileId> folderB = fileId(folderPart(endB));
    if (folderA && folderB)
        return *folderA == *folderB;
    return resolvedPath(endA) == resolvedPath(endB);
}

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
    const QStringList files = dataFiles(base) + yearlyStores(base);
    return std::any_of(files.cbegin(), files.cend(), [&](const QString &f) { return sameFile(path, f); })
        || atStorePlace(path, base);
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
