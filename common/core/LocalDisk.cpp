#include "core/LocalDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

namespace qorva {

namespace {

constexpr int kCantOpen = 14; // SQLite's "unable to open database file"

struct NetworkType {
    quint32 magic;
    const char *name;
};

// statfs(2) f_type of the file systems that reach another computer (linux/magic.h).
constexpr NetworkType kNetworkTypes[] = {
    {0x6969, "NFS"},
    {0x517B, "SMB"},
    {0xFF534D42, "CIFS"},
    {0xFE534D42, "SMB2"},
    {0x5346414F, "AFS"},
    {0x6B414653, "AFS"},
    {0x73757245, "Coda"},
    {0x564C, "NCP"},
    {0x01021997, "9P"},
    {0x00C36400, "Ceph"},
    {0x0BD00BD0, "Lustre"},
};

} // namespace

QString networkFileSystemName(qint64 type)
{
    // f_type is a signed word: a magic number with its top bit set may come back negative.
    const auto magic = quint32(quint64(type));
    for (const NetworkType &t : kNetworkTypes) {
        if (t.magic == magic)
            return QString::fromLatin1(t.name);
    }
    return {};
}

qint64 fileSystemType(const QString &path)
{
    const QFileInfo fi(path);
    const QString where = fi.exists() ? fi.absoluteFilePath() : fi.absolutePath();
    struct statfs st {};
    if (::statfs(QFile::encodeName(where).constData(), &st) != 0)
        return 0;
    return qint64(st.f_type);
}

DbError localDiskCheck(const QString &path, qint64 type)
{
    const QString name = networkFileSystemName(type);
    if (name.isEmpty())
        return {};
    return DbError::make(kCantOpen,
                         QStringLiteral("数据库文件在网络共享文件夹（%1）上，不能打开：%2\n"
                                        "本系统的数据文件夹必须放在运行程序的这台计算机的磁盘上，"
                                        "多台计算机不能通过网络共用一个数据文件夹。")
                             .arg(name, QDir::toNativeSeparators(path)));
}

} // namespace qorva
