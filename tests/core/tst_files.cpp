// The file guard, the writer that writes whole files or none, and the refusal of a database on
// a network share.
//
// Run as `tst_files --judge <base> <path>`, it prints what the guard makes of one path (see
// judge()): the way in for a child process that sees a folder bound where this one does not.
#include "core/FileGuard.h"
#include "core/LocalDisk.h"
#include "core/Paths.h"
#include "core/SafeFile.h"
#include "fixture/TempBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace qorva;
using namespace qorva::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// Every entry of a folder, hidden ones (the writer's temporary files) included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What the guard makes of `path` in the installation `base`, which is under the guard: whether
// it is a data file there and of any installation in use, and whether a file written to it was
// refused or written whole.
struct Verdict {
    bool dataFile = false;
    bool guarded = false;
    bool refused = false;
    bool written = false;
    QString error;

    QByteArray line() const
    {
        return QByteArray::number(dataFile) + ' ' + QByteArray::number(guarded) + ' ' + QByteArray::number(refused)
            + ' ' + QByteArray::number(written) + ' ' + error.toUtf8();
    }
    static Verdict fromLine(const QByteArray &line)
    {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        Verdict v;
        v.dataFile = parts.value(0) == "1";
        v.guarded = parts.value(1) == "1";
        v.refused = parts.value(2) == "1";
        v.written = parts.value(3) == "1";
        v.error = QString::fromUtf8(parts.mid(4).join(' '));
        return v;
    }
};

Verdict judge(const QString &path, const QString &base)
{
    files::guardInstallation(base);
    Verdict v;
    v.dataFile = files::isDataFile(path, base);
    v.guarded = files::isGuarded(path);
    files::SafeFile out(path);
    v.written = out.open() && out.write("new") && out.commit();
    v.refused = out.refused();
    v.error = out.error().text;
    return v;
}

// The mount point where a child process binds the data folder of the installation.
const QString kBound = QStringLiteral("bound");

} // namespace

class TstFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void guard_data();
    void guard();
    void failedWrite_data();
    void failedWrite();
    void modes();
    void networkFileSystems_data();
    void networkFileSystems();

private:
    std::optional<TempBase> m_plant; // an installation for the guard, with links into it
};

void TstFiles::initTestCase()
{
    TempBase &t = m_plant.emplace();
    t.equipment(); // opening the databases puts the installation under the guard
    const QDir base(t.base());
    QVERIFY(base.mkpath(QStringLiteral("work")));
    QVERIFY(base.mkpath(QStringLiteral("3/2024")));
    QVERIFY(base.mkpath(QStringLiteral("6/2024")));
    QVERIFY(base.mkpath(QStringLiteral("4/2023")));
    QVERIFY(base.mkpath(QStringLiteral("links")));
    writeAll(base.filePath(QStringLiteral("3/2024/ck.mdb")), "store");
    QVERIFY(QFile::link(dataDir(t.base()), base.filePath(QStringLiteral("linked"))));
    QVERIFY(QFile::link(userDbPath(t.base()), base.filePath(QStringLiteral("alias.xlsx"))));
    // Other names of data files: hard links, and a link to a journal not made yet.
    const auto hardLink = [](const QString &target, const QString &name) {
        return ::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
    };
    const QDir links(base.filePath(QStringLiteral("links")));
    const QString database = equipmentDbPath(t.base());
    QVERIFY(hardLink(database, links.filePath(QStringLiteral("report.pdf"))));
    QVERIFY(hardLink(database + QStringLiteral("-wal"), links.filePath(QStringLiteral("export.xlsx"))));
    QVERIFY(hardLink(base.filePath(QStringLiteral("3/2024/ck.mdb")), links.filePath(QStringLiteral("store.mdb"))));
    const QString journal = userDbPath(t.base()) + QStringLiteral("-journal");
    QVERIFY(!QFileInfo::exists(journal));
    QVERIFY(QFile::link(journal, links.filePath(QStringLiteral("journal.pdf"))));
    // A file of a data file's name that is another file.
    writeAll(links.filePath(QStringLiteral("equipmentdata.db")), "a copy");
    QVERIFY(base.mkpath(kBound));
}

void TstFiles::guard_data()
{
    // Below the base folder; "cwd:" paths are relative to <base>/work, "bound:" paths lie in the
    // data folder bound to <base>/bound (seen by a child process only).
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");
    QTest::newRow("equipment database") << "data/equipmentdata.db" << true;
    QTest::newRow("its log") << "data/equipmentdata.db-wal" << true;
    QTest::newRow("its shared memory") << "data/equipmentdata.db-shm" << true;
    QTest::newRow("its journal") << "data/equipmentdata.db-journal" << true;
    QTest::newRow("its lock") << "data/equipmentdata.db.lock" << true;
    QTest::newRow("user database") << "data/user.db" << true;
    QTest::newRow("user database's log") << "data/user.db-wal" << true;
    QTest::newRow("user database's journal") << "data/user.db-journal" << true;
    QTest::newRow("spare-parts database") << "data/kfb.mdb" << true;
    QTest::newRow("yearly store") << "3/2024/ck.mdb" << true;
    QTest::newRow("dots in the path") << "data/../data/./user.db" << true;
    QTest::newRow("relative with ..") << "cwd:../data/equipmentdata.db-shm" << true;
    QTest::newRow("linked folder") << "linked/equipmentdata.db-wal" << true;
    QTest::newRow("linked file") << "alias.xlsx" << true;
    QTest::newRow("link to a journal not made yet") << "links/journal.pdf" << true;
    QTest::newRow("hard link to the database") << "links/report.pdf" << true;
    QTest::newRow("hard link to its log") << "cwd:../links/export.xlsx" << true;
    QTest::newRow("hard link to a yearly store") << "links/store.mdb" << true;
    QTest::newRow("yearly store not made yet") << "4/2023/ck.mdb" << true;
    QTest::newRow("bind-mounted data folder") << "bound:equipmentdata.db" << true;
    QTest::newRow("journal not made yet, through a bind mount") << "bound:equipmentdata.db-journal" << true;
    QTest::newRow("workbook through a bind mount") << "bound:导出.xlsx" << false;
    QTest::newRow("workbook beside the databases") << "data/月报.xlsx" << false;
    QTest::newRow("database name outside data") << "equipmentdata.db" << false;
    QTest::newRow("another file of the database's name") << "links/equipmentdata.db" << false;
    QTest::newRow("not a store number") << "6/2024/ck.mdb" << false;
    QTest::newRow("ordinary relative file") << "cwd:report.pdf" << false;
}

// A target that is a data file of the suite, however it is written, is refused before anything
// is written; the data file keeps its bytes and no temporary file is left. Others are written.
void TstFiles::guard()
{
    QFETCH(QString, target);
    QFETCH(bool, refused);
    TempBase &t = *m_plant;
    const QDir base(t.base());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(base.filePath(QStringLiteral("work"))));
    const bool bound = target.startsWith(QLatin1String("bound:"));
    const QString name = target.mid(target.indexOf(QLatin1Char(':')) + 1);
    QString path = base.filePath(target);
    if (bound)
        path = base.filePath(kBound + QLatin1Char('/') + name);
    else if (target.startsWith(QLatin1String("cwd:")))
        path = name;
    const QString real = bound ? QDir(dataDir(t.base())).filePath(name) : files::resolvedPath(path);
    const bool existed = QFileInfo::exists(real);
    const QByteArray before = readAll(real);
    const QStringList folder = entries(QFileInfo(real).absolutePath());

    Verdict v;
    if (bound) {
        // A child process in a mount namespace of its own binds the data folder and judges.
        QDir::setCurrent(previous);
        QProcess child;
        child.start(QStringLiteral("unshare"),
                    {QStringLiteral("-rm"), QStringLiteral("--propagation"), QStringLiteral("private"),
                     QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount --bind \"$1\" \"$2\" || exit 3; exec \"$3\" --judge \"$4\" \"$5\""),
                     QStringLiteral("sh"), dataDir(t.base()), base.filePath(kBound),
                     QCoreApplication::applicationFilePath(), t.base(), path});
        if (!child.waitForStarted())
            QSKIP("unshare is not installed: no bind mount can be made here");
        QVERIFY(child.waitForFinished(30000));
        if (child.exitCode() != 0)
            QSKIP(qPrintable(QStringLiteral("no bind mount can be made here (unshare -rm, mount --bind): %1")
                                 .arg(QString::fromLocal8Bit(child.readAllStandardError()).trimmed())));
        v = Verdict::fromLine(child.readAllStandardOutput());
    } else {
        v = judge(path, t.base());
        QDir::setCurrent(previous);
    }

    QCOMPARE(v.dataFile, refused);
    QCOMPARE(v.guarded, refused);
    QCOMPARE(v.written, !refused);
    QCOMPARE(v.refused, refused);
    if (refused) {
        QCOMPARE(v.error, files::kDataFileRefused);
        QCOMPARE(QFileInfo::exists(real), existed);
        QCOMPARE(readAll(real), before);
        QCOMPARE(entries(QFileInfo(real).absolutePath()), folder);
    } else {
        QCOMPARE(readAll(real), QByteArray("new"));
    }
}

void TstFiles::failedWrite_data()
{
    QTest::addColumn<int>("fault"); // injected into every write and commit; 0: none
    QTest::addColumn<bool>("byName"); // written by a library through the temporary path
    QTest::addColumn<QString>("target"); // in the test's folder
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full while writing") << int(ENOSPC) << false << "a.xlsx" << "磁盘已满";
    QTest::newRow("disk full at the flush") << int(ENOSPC) << true << "a.xlsx" << "磁盘已满";
    QTest::newRow("no permission") << int(EACCES) << false << "a.xlsx" << "没有权限";
    QTest::newRow("read-only disk") << int(EROFS) << true << "a.xlsx" << "只读";
    QTest::newRow("missing folder") << 0 << false << "none/a.xlsx" << "不存在";
    QTest::newRow("a folder in the way") << 0 << false << "folder" << "文件夹";
}

// A failed write keeps the old file, leaves no temporary file and says why in Chinese.
void TstFiles::failedWrite()
{
    QFETCH(int, fault);
    QFETCH(bool, byName);
    QFETCH(QString, target);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(target);
    if (!QFileInfo(path).isDir() && QFileInfo(path).absoluteDir().exists())
        writeAll(path, "old contents");
    const QStringList before = entries(dir.path());

    files::SafeFile out(path);
    bool ok = false;
    {
        std::optional<files::SafeFile::InjectedFault> injected;
        if (fault)
            injected.emplace(fault);
        if (out.open()) {
            if (byName) {
                writeAll(out.temporaryPath(), "new contents"); // as a workbook library would
                ok = out.commit();
            } else {
                ok = out.write("new contents") && out.commit();
            }
        }
    }
    QVERIFY(!ok);
    QVERIFY(!out.refused());
    QVERIFY2(out.error().text.contains(cause), qPrintable(out.error().text));
    QVERIFY(out.error().text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(out.error().code != 0);
    QCOMPARE(entries(dir.path()), before);
    if (QFileInfo(path).isFile())
        QCOMPARE(readAll(path), QByteArray("old contents"));
    QVERIFY(!out.commit()); // a failed file is never committed later
}

// The finished file keeps the mode of the file it replaces unless the writer sets one.
void TstFiles::modes()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.db"));
    writeAll(kept, "old");
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    QVERIFY(!files::writeFile(kept, "new"));
    QCOMPARE(modeOf(kept), 0660u);

    const QString fresh = dir.filePath(QStringLiteral("new.xlsx"));
    QVERIFY(!files::writeFile(fresh, "new"));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(modeOf(fresh), 0666u & ~unsigned(mask));

    const QString own = dir.filePath(QStringLiteral("own.odt"));
    writeAll(own, "old");
    QVERIFY(!files::writeFile(own, "new", 0600));
    QCOMPARE(modeOf(own), 0600u);
    QCOMPARE(readAll(own), QByteArray("new"));
}

void TstFiles::networkFileSystems_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("NFS") << qint64(0x6969) << "NFS";
    QTest::newRow("SMB") << qint64(0x517B) << "SMB";
    QTest::newRow("CIFS") << qint64(0xFF534D42) << "CIFS";
    QTest::newRow("CIFS, sign-extended") << qint64(qint32(0xFF534D42)) << "CIFS";
    QTest::newRow("SMB2") << qint64(0xFE534D42) << "SMB2";
    QTest::newRow("9P") << qint64(0x01021997) << "9P";
    QTest::newRow("ext4") << qint64(0xEF53) << "";
    QTest::newRow("tmpfs") << qint64(0x01021994) << "";
    QTest::newRow("overlay") << qint64(0x794C7630) << "";
    QTest::newRow("unknown") << qint64(0) << "";
}

void TstFiles::networkFileSystems()
{
    QFETCH(qint64, type);
    QFETCH(QString, name);
    QCOMPARE(networkFileSystemName(type), name);
    const DbError e = localDiskCheck(QStringLiteral("/mnt/share/data/equipmentdata.db"), type);
    QCOMPARE(bool(e), !name.isEmpty());
    if (e) {
        QVERIFY(e.text.contains(name));
        QVERIFY(e.text.contains(QStringLiteral("网络")));
    }
    // The disk the tests run on is local: its databases open.
    QVERIFY(!localDiskCheck(QDir::tempPath(), fileSystemType(QDir::tempPath())));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--judge") == 0) {
        const QByteArray line = judge(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[2])).line();
        std::fputs(line.constData(), stdout);
        return 0;
    }
    TstFiles t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_files.moc"
