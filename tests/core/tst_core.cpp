// The database layer, the in-use lock, the login hand-over and the small calculation helpers.
#include "core/Clock.h"
#include "core/DrawnKeys.h"
#include "core/DateMath.h"
#include "core/Gbk.h"
#include "core/InUseLock.h"
#include "core/JetPattern.h"
#include "core/LoginHandover.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/RowEdit.h"
#include "core/Schema.h"
#include "core/Transaction.h"
#include "fixture/OrdinaryUser.h"
#include "fixture/TempBase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlRecord>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;
using namespace qorva::test;

namespace {
// The child half of the two-writer test: insert one row into `fujian` of the database at argv[2].
int childWrite(const QString &path)
{
    // Each exit code tells the parent which step failed: 2 open, 3 begin, 4 insert, 5 commit, 0
    // all done. Only 0 passes the parent's check.
    DbError e;
    Connection c = Connection::open(path, &e);
    if (e)
        return 2;
    // The parent holds an open write transaction, so this begin waits until that transaction ends.
    Transaction t(c.db());
    if (!t.ok())
        return 3;
    // sql::exec returns a DbError that is true on failure, so a true result here means the insert
    // failed.
    if (sql::exec(c.db(), QStringLiteral("INSERT INTO fujian (equid, mingcheng) VALUES (2, 'child')")))
        return 4;
    return t.commit() ? 5 : 0;
}
} // namespace

// Each slot makes its own TempBase. Every _data slot feeds rows to the slot of the same name,
// which reads them with QFETCH.
class TstCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nestedTransactions();
    void secondWriterWaits();
    void dbErrorKinds();
    void engineFaultsInWords_data();
    void engineFaultsInWords();
    void inUseLock();
    void loginHandover();
    void gbkLengths_data();
    void gbkLengths();
    void pickListEntry();
    void dayCarry_data();
    void dayCarry();
    void jetPatterns_data();
    void jetPatterns();
    void ansiPatterns_data();
    void ansiPatterns();
    void numbers_data();
    void numbers();
    void rowEditKeepsOtherChanges_data();
    void rowEditKeepsOtherChanges();
    void keyGivenAgainIsGone_data();
    void keyGivenAgainIsGone();
    void drawnKeyAboveNamingRows_data();
    void drawnKeyAboveNamingRows();
    void everyNamingColumnCountsThroughAnIndex();
    void olderFileDrawsAboveNamingRows();
};

void TstCore::nestedTransactions()
{
    TempBase t;
    QSqlDatabase db = t.equipment();
    // Counts the rows of fujian on the same connection, so work not yet committed is counted too.
    auto rows = [&] { return count(db, QStringLiteral("fujian")); };
    {
        // outer opens the real transaction. Each Transaction made on the same connection inside it
        // is nested, and the depth is counted per connection.
        Transaction outer(db);
        QVERIFY(outer.ok());
        mustExec(db, QStringLiteral("INSERT INTO fujian (equid) VALUES (1)"));
        {
            Transaction inner(db);
            QVERIFY(inner.isNested());
            mustExec(db, QStringLiteral("INSERT INTO fujian (equid) VALUES (2)"));
            // A nested commit reports no error but makes nothing lasting on its own.
            QVERIFY(!inner.commit());
        }
        {
            Transaction undone(db);
            mustExec(db, QStringLiteral("INSERT INTO fujian (equid) VALUES (3)"));
            undone.rollback(); // only the inner work goes
        }
        // Rows 1 and 2 remain, and row 3 went with its rollback. Only the outer level is still
        // open.
        QCOMPARE(rows(), 2);
        QCOMPARE(Transaction::depth(db), 1);
        // outer goes out of scope uncommitted: everything, the committed inner work too, is undone
    }
    // Leaving the outer scope closed the last level.
    QCOMPARE(Transaction::depth(db), 0);
    QCOMPARE(rows(), 0);

    {
        // Here the inner level commits first and then the outer, so rows 4 and 5 both last.
        Transaction outer(db);
        mustExec(db, QStringLiteral("INSERT INTO fujian (equid) VALUES (4)"));
        Transaction inner(db);
        mustExec(db, QStringLiteral("INSERT INTO fujian (equid) VALUES (5)"));
        QVERIFY(!inner.commit());
        QVERIFY(!outer.commit());
    }
    QCOMPARE(rows(), 2);
}

void TstCore::secondWriterWaits()
{
    TempBase t;
    QSqlDatabase db = t.equipment();
    QProcess child;
    {
        Transaction tx(db);
        QVERIFY(tx.ok());
        mustExec(db, QStringLiteral("INSERT INTO fujian (equid, mingcheng) VALUES (1, 'parent')"));
        // The child is this same test program started with --child-write and the file's path. main
        // handles that before any test runs.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child-write"), equipmentDbPath(t.base())});
        QVERIFY(child.waitForStarted());
        // The child blocks on its BEGIN IMMEDIATE while this transaction is open.
        QVERIFY(!child.waitForFinished(800));
        // The commit releases the file, and the child's insert then goes through.
        QVERIFY(!tx.commit());
    }
    // Up to 20 seconds for the child; exit code 0 means each of its steps worked.
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    // The parent's row and the child's row are both there.
    QCOMPARE(count(db, QStringLiteral("fujian")), 2);
}

void TstCore::dbErrorKinds()
{
    TempBase t;
    // The machine's number is A-1, so the insert of a-1 clashes with it.
    t.addMachine(QStringLiteral("A-1"));
    DbError e = sql::exec(t.equipment(),
                          QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO) VALUES (99, 'a-1')"));
    QVERIFY(e);
    QVERIFY2(e.isUniqueViolation(), qPrintable(e.text)); // numbers compare without case
    QVERIFY(!e.isBusy());
    // A successful statement gives a false DbError.
    QVERIFY(!sql::exec(t.equipment(), QStringLiteral("SELECT 1")));

    // A writer still held off when its wait is over is told why, beside the engine's text.
    Connection other = Connection::open(equipmentDbPath(t.base()), &e);
    QVERIFY(!e);
    mustExec(other.db(), QStringLiteral("PRAGMA busy_timeout=0"));
    Transaction holding(t.equipment());
    QVERIFY(holding.ok());
    e = sql::exec(other.db(), QStringLiteral("INSERT INTO fujian (equid) VALUES (1)"));
    QVERIFY(e.isBusy());
    // The message starts with the Chinese cause and keeps the engine's own text after it.
    QVERIFY2(e.text.startsWith(QStringLiteral("数据库正被其他程序写入")) && e.text.contains(QLatin1String("database is locked")),
             qPrintable(e.text));
}

void TstCore::engineFaultsInWords_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    // Each row names a way to make the engine fail and the Chinese text its message must begin
    // with.
    QTest::newRow("full") << "full" << "磁盘已满，请腾出空间或换一个磁盘（database or disk is full）";
    QTest::newRow("read-only") << "readonly" << "数据库文件是只读的，不能写入（attempt to write a readonly database）";
    QTest::newRow("cannot open") << "cantopen" << "不能打开数据库文件，请检查该文件或文件夹是否存在、能否访问";
    QTest::newRow("not a database") << "notadb" << "该文件不是数据库文件（file is not a database）";
}

void TstCore::engineFaultsInWords()
{
    // The faults of the disk and the file reach the user in Chinese, the engine's text kept
    // beside the cause.
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    TempBase t;
    QTemporaryDir dir;
    DbError e;
    // The attached side file is capped at 3 pages, so a 100000-byte blob cannot fit and the insert
    // reports a full database.
    if (fault == QLatin1String("full")) {
        Connection c = Connection::open(equipmentDbPath(t.base()), &e);
        QVERIFY(!e);
        mustExec(c.db(), QStringLiteral("ATTACH DATABASE ? AS side"), {dir.filePath(QStringLiteral("side.db"))});
        mustExec(c.db(), QStringLiteral("CREATE TABLE side.t (x)"));
        mustExec(c.db(), QStringLiteral("PRAGMA side.max_page_count = 3"));
        e = sql::exec(c.db(), QStringLiteral("INSERT INTO side.t VALUES (zeroblob(100000))"));
    } else if (fault == QLatin1String("readonly")) {
        // A connection opened read only cannot insert.
        Connection c = Connection::open(equipmentDbPath(t.base()), &e, OpenMode::ReadOnly);
        QVERIFY(!e);
        e = sql::exec(c.db(), QStringLiteral("INSERT INTO fujian (equid) VALUES (1)"));
    } else if (fault == QLatin1String("cantopen")) {
        // The folder 无 does not exist inside the temporary folder, so the attach cannot open its
        // file.
        e = sql::exec(t.equipment(), QStringLiteral("ATTACH DATABASE ? AS side"), {dir.filePath(QStringLiteral("无/side.db"))});
    } else {
        // 4096 bytes of 'j' make a file without a database header.
        const QString junk = dir.filePath(QStringLiteral("junk.db"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'j')) == 4096);
        f.close();
        e = sql::exec(t.equipment(), QStringLiteral("ATTACH DATABASE ? AS side"), {junk});
        if (!e) // the header is read at the first use
            e = sql::exec(t.equipment(), QStringLiteral("SELECT count(*) FROM side.sqlite_master"));
    }
    QVERIFY(e);
    // Only the start is compared, so the engine text may follow the cause.
    QVERIFY2(e.text.startsWith(cause), qPrintable(e.text));
}

void TstCore::inUseLock()
{
    TempBase t;
    const QString path = equipmentDbPath(t.base());
    {
        // Two shared marks can be held at once and keep out an exclusive one. Both are released
        // when the block ends.
        auto a = InUseLock::tryAcquire(path, InUseLock::Mode::Shared);
        auto b = InUseLock::tryAcquire(path, InUseLock::Mode::Shared);
        QVERIFY(a && b);
        QVERIFY(!InUseLock::tryAcquire(path, InUseLock::Mode::Exclusive));
    }
    // An exclusive mark keeps out shared ones, and holdEquipment then refuses with the
    // backup-or-restore message.
    auto ex = InUseLock::tryAcquire(path, InUseLock::Mode::Exclusive);
    QVERIFY(ex);
    QVERIFY(!InUseLock::tryAcquire(path, InUseLock::Mode::Shared));
    DbError e;
    QVERIFY(!InUseLock::holdEquipment(t.base(), &e));
    QCOMPARE(e.text, QStringLiteral("数据库正在备份或恢复，请稍后再试！"));
    // Once the exclusive mark is released, holdEquipment succeeds with no error.
    ex.reset();
    QVERIFY(InUseLock::holdEquipment(t.base(), &e) && !e);
    // A base folder that does not exist is refused with a file-not-found message.
    QVERIFY(!InUseLock::holdEquipment(t.base() + QStringLiteral("/nowhere"), &e));
    QVERIFY(e.text.startsWith(QStringLiteral("找不到数据库文件")));

    // A folder where the mark's file cannot be made: a writing program says so; one that only
    // reads goes without the mark.
    TempBase readOnly;
    const QString data = dataDir(readOnly.base());
    // By Qt's permission bits, the base folder keeps write for its owner only, and the data folder
    // loses write for everyone.
    QVERIFY(QFile::setPermissions(readOnly.base(), QFile::Permissions(0x7555)));
    QVERIFY(QFile::setPermissions(data, QFile::Permissions(0x5555)));
    {
        // While user.ok() holds inside this scope, a writer cannot make the mark file and is
        // refused, and a reader goes on without the mark and reports no error.
        OrdinaryUser user;
        QVERIFY(user.ok());
        QVERIFY(!InUseLock::holdEquipment(readOnly.base(), &e));
        QVERIFY2(e.text.startsWith(QStringLiteral("不能建立数据库的使用标记文件")), qPrintable(e.text));
        QVERIFY(!InUseLock::holdEquipmentForReading(readOnly.base(), &e) && !e);
    }
    // a mark's file that is there but may not be opened: the reader says so too
    QFile mark(equipmentDbPath(readOnly.base()) + QStringLiteral(".lock"));
    // Write is given back just long enough to create the mark file. Its permission bits are then
    // all cleared, and the folder is locked again.
    QVERIFY(QFile::setPermissions(data, QFile::Permissions(0x7755)));
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.close();
    QVERIFY(mark.setPermissions(QFile::Permissions()));
    QVERIFY(QFile::setPermissions(data, QFile::Permissions(0x5555)));
    {
        OrdinaryUser user;
        QVERIFY(user.ok());
        // A mark file that exists but cannot be opened refuses the reader too, unlike a mark file
        // that cannot be made.
        QVERIFY(!InUseLock::holdEquipmentForReading(readOnly.base(), &e));
        QVERIFY2(e.text.startsWith(QStringLiteral("不能打开数据库的使用标记文件")), qPrintable(e.text));
    }
    // Write is given back to the data folder at the end.
    QVERIFY(QFile::setPermissions(data, QFile::Permissions(0x7755)));
}

void TstCore::loginHandover()
{
    TempBase t;
    // A fresh TempBase holds no login.
    QVERIFY(!readLogin());
    writeLogin({QStringLiteral("zhang"), QStringLiteral("张三"), QStringLiteral("2026.12.13")});
    // The three fields written come back unchanged.
    const auto got = readLogin();
    QVERIFY(got);
    QCOMPARE(got->number, QStringLiteral("zhang"));
    QCOMPARE(got->name, QStringLiteral("张三"));
    QCOMPARE(got->date, QStringLiteral("2026.12.13"));

    t.addUser(QStringLiteral("zhang"));
    // The user lookup ignores case. System is found without being added, and a quoted text built
    // to match every row finds no one.
    QVERIFY(loginUserExists(t.users(), QStringLiteral("ZHANG")));
    QVERIFY(loginUserExists(t.users(), QStringLiteral("System")));
    QVERIFY(!loginUserExists(t.users(), QStringLiteral("x' or '1'='1")));
}

void TstCore::gbkLengths_data()
{
    // ASCII characters count one byte, and Chinese and full-width characters two each: C620车床-1 is
    // 4 + 4 + 2 = 10.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << QStringLiteral("CA6140") << 6;
    QTest::newRow("chinese") << QStringLiteral("车床") << 4;
    QTest::newRow("mixed") << QStringLiteral("C620车床-1") << 10;
    QTest::newRow("full-width digit") << QStringLiteral("１") << 2;
}

void TstCore::gbkLengths()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(gbkLength(text), bytes);
    // The text fits in exactly its own byte length and, unless it is empty, not in one byte less.
    QVERIFY(fitsBytes(text, bytes));
    QVERIFY(bytes == 0 || !fitsBytes(text, bytes - 1));
    // Cutting to one byte less never leaves more bytes than that limit.
    QCOMPARE(gbkLength(gbkLeft(text, bytes - 1)) <= bytes - 1 || bytes == 0, true);
}

void TstCore::pickListEntry()
{
    // The number is padded to 12 bytes before the name: A01 gets nine spaces, and 车01, which is 4
    // bytes, gets eight.
    QCOMPARE(qorva::pickListEntry(QStringLiteral("A01"), QStringLiteral("车床")), QStringLiteral("A01         车床"));
    QCOMPARE(qorva::pickListEntry(QStringLiteral("车01"), QStringLiteral("x")), QStringLiteral("车01        x"));
    // gbkLeft never splits a character: 3 bytes keep only the 2-byte 车.
    QCOMPARE(gbkLeft(QStringLiteral("车床AB"), 3), QStringLiteral("车"));
}

void TstCore::dayCarry_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QDate>("expected");
    // A day the next month lacks spills over: 31 January 2003 plus one month is 31 February, which
    // becomes 3 March, or 2 March in the leap year 2004.
    QTest::newRow("31 Jan + 1 month") << QDate(2003, 1, 31) << 1 << "月" << QDate(2003, 3, 3);
    QTest::newRow("31 Jan + 1 month, leap") << QDate(2004, 1, 31) << 1 << "月" << QDate(2004, 3, 2);
    QTest::newRow("29 Feb + 1 year") << QDate(2004, 2, 29) << 1 << "年" << QDate(2005, 3, 1);
    QTest::newRow("31 Oct + 14 months") << QDate(2003, 10, 31) << 14 << "月" << QDate(2004, 12, 31);
    QTest::newRow("15 Mar - 3 months") << QDate(2003, 3, 15) << -3 << "月" << QDate(2002, 12, 15);
    QTest::newRow("days") << QDate(2003, 12, 30) << 3 << "天" << QDate(2004, 1, 2);
    // An unknown unit gives an invalid date.
    QTest::newRow("unknown unit") << QDate(2003, 1, 1) << 1 << "周" << QDate();
}

void TstCore::dayCarry()
{
    QFETCH(QDate, from);
    QFETCH(int, count);
    QFETCH(QString, unit);
    QFETCH(QDate, expected);
    QCOMPARE(addCycle(from, count, unit), expected);
    // These fixed checks repeat for every row of the table.
    QCOMPARE(lastDayOfMonth(2004, 2), QDate(2004, 2, 29));
    QCOMPARE(lastDayOfMonth(2003, 12), QDate(2003, 12, 31));
    QCOMPARE(dateSerial(2003, 13, 1), QDate(2004, 1, 1));
    // Month 0 is December 2002, and day 0 is the day before its 1st, which is 30 November.
    QCOMPARE(dateSerial(2003, 0, 0), QDate(2002, 11, 30));
}

void TstCore::jetPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // Matching ignores case, since A* matches abc. # stands for a digit, [!...] negates a class,
    // [*] is a literal star, and % and ' are plain characters.
    QTest::newRow("star") << "A*" << "abc" << true;
    QTest::newRow("star no") << "A*" << "bac" << false;
    QTest::newRow("question") << "A?C" << "ABC" << true;
    QTest::newRow("question one only") << "A?C" << "ABBC" << false;
    QTest::newRow("digit") << "##" << "12" << true;
    QTest::newRow("digit no") << "##" << "1a" << false;
    QTest::newRow("class") << "[a-c]1" << "B1" << true;
    QTest::newRow("negated class") << "[!a-c]1" << "B1" << false;
    QTest::newRow("negated class yes") << "[!a-c]1" << "D1" << true;
    QTest::newRow("literal star") << "A[*]" << "A*" << true;
    QTest::newRow("literal star no") << "A[*]" << "AB" << false;
    QTest::newRow("quote is plain") << "x'*" << "x' or 1=1" << true;
    QTest::newRow("percent is plain in jet") << "5%" << "5%" << true;
    QTest::newRow("percent is plain in jet 2") << "5%" << "50" << false;
    QTest::newRow("chinese") << "车*" << "车床" << true;
    QTest::newRow("dash in class") << "[a-]" << "-" << true;
    QTest::newRow("caret in class") << "[^]" << "^" << true;
}

// Whether `text` matches the typed `pattern` read in `dialect`, as the database decides.
static bool patternMatches(const QString &pattern, PatternDialect dialect, const QString &text)
{
    // A refused pattern stops the whole run with qFatal, so every row's pattern must convert.
    const auto glob = jetPatternToGlob(pattern, dialect);
    if (!glob)
        qFatal("pattern %s refused", qPrintable(pattern));
    TempBase t;
    // SQLite's GLOB decides the match, so each conversion is checked against the engine itself.
    return sql::scalar(t.equipment(), QStringLiteral("SELECT ? GLOB ?"), {text, *glob}).toBool();
}

void TstCore::jetPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(patternMatches(pattern, PatternDialect::Jet, text), matches);
    TempBase t;
    // A class left unclosed is refused.
    QVERIFY(!jetPatternToGlob(QStringLiteral("[ab")));
    // In the Ansi dialect, % becomes the glob's *.
    QCOMPARE(*jetPatternToGlob(QStringLiteral("3%"), PatternDialect::Ansi), QStringLiteral("3*"));
    // globContains makes the wildcard characters of *B?[C literal and matches them anywhere,
    // regardless of case, inside a*b?[c.
    const QVariant lit = sql::scalar(t.equipment(), QStringLiteral("SELECT ? GLOB ?"),
                                     {QStringLiteral("a*b?[c]"), globContains(QStringLiteral("*B?[C"))});
    QVERIFY(lit.toBool());
}

// The style with "%" and "_" (the equipment condition picker): "*", "?" and "#" are ordinary
// characters there, "[...]" keeps its meaning.
void TstCore::ansiPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // % matches any run and case is ignored; in this dialect # is a plain character, not a digit.
    QTest::newRow("percent") << "c%" << "C#12" << true;
    QTest::newRow("underscore") << "A_C" << "abc" << true;
    QTest::newRow("underscore one only") << "A_C" << "ABBC" << false;
    QTest::newRow("hash is plain") << "C#%" << "C#12" << true;
    QTest::newRow("hash is no digit") << "C#%" << "C112" << false;
    QTest::newRow("star is plain") << "A*" << "A*" << true;
    QTest::newRow("star is no wildcard") << "A*" << "AB" << false;
    QTest::newRow("question mark is plain") << "A?" << "AB" << false;
    QTest::newRow("class") << "[a-c]%" << "B1" << true;
    QTest::newRow("negated class") << "[!a-c]%" << "B1" << false;
}

void TstCore::ansiPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(patternMatches(pattern, PatternDialect::Ansi, text), matches);
}

int main(int argc, char **argv)
{
    // The --child-write form runs only the child half and exits with its code; any other start
    // runs the tests.
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--child-write") == 0)
        return childWrite(QString::fromLocal8Bit(argv[2]));
    TstCore tc;
    return QTest::qExec(&tc, argc, argv);
}

void TstCore::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("number"); // invalid: refused
    QTest::addColumn<QVariant>("whole");  // whole number in the 32-bit range, invalid: refused
    // 3.0 and 1e3 count as whole numbers. 1e20 is a number but past the 32-bit range, and 1e400
    // overflows a double and is refused as both.
    QTest::newRow("integer") << "12" << QVariant(12.0) << QVariant(qint64(12));
    QTest::newRow("blanks and sign") << " -3 " << QVariant(-3.0) << QVariant(qint64(-3));
    QTest::newRow("plus") << "+7" << QVariant(7.0) << QVariant(qint64(7));
    QTest::newRow("fraction") << "2.5" << QVariant(2.5) << QVariant();
    QTest::newRow("point first") << ".5" << QVariant(0.5) << QVariant();
    QTest::newRow("whole with point") << "3.0" << QVariant(3.0) << QVariant(qint64(3));
    QTest::newRow("exponent") << "1e3" << QVariant(1000.0) << QVariant(qint64(1000));
    QTest::newRow("beyond 32 bits") << "1e20" << QVariant(1e20) << QVariant();
    QTest::newRow("overflow") << "1e400" << QVariant() << QVariant();
    QTest::newRow("infinity") << "inf" << QVariant() << QVariant();
    QTest::newRow("nan") << "nan" << QVariant() << QVariant();
    QTest::newRow("empty") << "" << QVariant() << QVariant();
    QTest::newRow("two points") << "1..2" << QVariant() << QVariant();
    QTest::newRow("group separator") << "1,000" << QVariant() << QVariant();
    QTest::newRow("letters") << "12a" << QVariant() << QVariant();
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << QVariant() << QVariant();
}

void TstCore::numbers()
{
    QFETCH(QString, text);
    QFETCH(QVariant, number);
    QFETCH(QVariant, whole);
    const std::optional<double> n = num::parseNumber(text);
    QCOMPARE(n.has_value(), number.isValid());
    if (n)
        QCOMPARE(*n, number.toDouble());
    const std::optional<qint64> w = num::parseWhole(text);
    QCOMPARE(w.has_value(), whole.isValid());
    if (w)
        QCOMPARE(*w, whole.toLongLong());
    // The two extra arguments bound the value: 5 is refused with an upper bound of 4, and 4 itself
    // passes.
    QVERIFY(!num::parseNumber("5", 0, 4));
    QVERIFY(num::parseNumber("4", 0, 4));
}

// A window reads a row, another program writes it, then the window saves: only what the user
// changed is written, and a field changed on both sides is named instead of overwritten.
void TstCore::rowEditKeepsOtherChanges_data()
{
    QTest::addColumn<QString>("otherSets");    // what the other program writes meanwhile
    QTest::addColumn<QString>("mineA");        // the user's a ("" = left as read)
    QTest::addColumn<double>("mineB");         // the user's b (-1 = left as read)
    QTest::addColumn<QStringList>("conflicts"); // columns named on the first save
    QTest::addColumn<int>("answer");           // 0 keep mine, 1 take stored
    QTest::addColumn<QString>("finalA");
    QTest::addColumn<double>("finalB");
    QTest::addColumn<QString>("finalC");

    // read: a = 'x', b = 1, c = 'm'
    QTest::newRow("other field kept") << "c = 'other'" << "mine" << -1.0 << QStringList() << 0 << "mine" << 1.0 << "other";
    QTest::newRow("untouched field not written back") << "b = 7" << "mine" << -1.0 << QStringList() << 0 << "mine" << 7.0 << "m";
    QTest::newRow("same field, keep mine") << "a = 'other', c = 'o'" << "mine" << -1.0 << QStringList{"a"} << 0 << "mine" << 1.0 << "o";
    QTest::newRow("same field, take stored") << "a = 'other', b = 3" << "mine" << 2.0 << QStringList{"a", "b"} << 1 << "other" << 3.0 << "m";
    QTest::newRow("both set the same value") << "a = 'mine'" << "mine" << -1.0 << QStringList() << 0 << "mine" << 1.0 << "m";
    // The other program's 1.0 equals the 1 that was read, so b is not in conflict and the user's 2
    // is written.
    QTest::newRow("a number read as text alike") << "b = 1.0" << "" << 2.0 << QStringList() << 0 << "x" << 2.0 << "m";
    QTest::newRow("set to Null meanwhile") << "a = NULL" << "mine" << -1.0 << QStringList{"a"} << 0 << "mine" << 1.0 << "m";
}

void TstCore::rowEditKeepsOtherChanges()
{
    QFETCH(QString, otherSets);
    QFETCH(QString, mineA);
    QFETCH(double, mineB);
    QFETCH(QStringList, conflicts);
    QFETCH(int, answer);
    QFETCH(QString, finalA);
    QFETCH(double, finalB);
    QFETCH(QString, finalC);

    TempBase t;
    QSqlDatabase db = t.equipment();
    mustExec(db, QStringLiteral("CREATE TABLE edit_t (id INTEGER PRIMARY KEY, a TEXT, b REAL, c TEXT)"));
    mustExec(db, QStringLiteral("INSERT INTO edit_t VALUES (1, 'x', 1, 'm')"));
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT a, b, c FROM edit_t WHERE id = 1"));
    QVERIFY(q.next());
    // The snapshot of the values read is the baseline every save compares against.
    RowSnapshot read(q.record());
    // Releases the read statement before the other connection writes.
    q = QSqlQuery();

    DbError e;
    Connection other = Connection::open(equipmentDbPath(t.base()), &e);
    QVERIFY(!e);
    // The other program's write lands between the read and the first save.
    mustExec(other.db(), QStringLiteral("UPDATE edit_t SET %1 WHERE id = 1").arg(otherSets));

    QList<std::pair<QString, QVariant>> written;
    // Each save builds a RowEdit from the snapshot and gives every field its current value, the
    // unchanged ones as read. It applies inside a transaction, commits only when there is neither
    // an error nor a conflict, and records in written what it wrote.
    const auto save = [&] {
        RowEdit edit(QStringLiteral("edit_t"), QStringLiteral("id = ?"), {1}, read);
        edit.field(QStringLiteral("a"), QStringLiteral("甲"), mineA.isEmpty() ? read.value(QStringLiteral("a")) : QVariant(mineA));
        edit.field(QStringLiteral("b"), QStringLiteral("乙"), mineB < 0 ? read.value(QStringLiteral("b")) : QVariant(mineB));
        edit.field(QStringLiteral("c"), QStringLiteral("丙"), read.value(QStringLiteral("c")));
        Transaction tx(db);
        RowEdit::Result r = edit.apply(db);
        if (!r.error && r.conflicts.isEmpty())
            r.error = tx.commit();
        written = edit.written();
        return r;
    };
    RowEdit::Result r = save();
    QVERIFY2(!r.error, qPrintable(r.error.text));
    QStringList named;
    for (const FieldConflict &c : r.conflicts)
        named << c.column;
    QCOMPARE(named, conflicts);
    // On a conflict nothing was written. settle takes the stored values when answer is 1 and keeps
    // the user's otherwise, and the second save then goes through.
    if (!r.conflicts.isEmpty()) {
        QVERIFY(!r.written);
        read.settle(r.conflicts, answer == 1);
        r = save();
        QVERIFY(!r.error);
        QVERIFY(r.conflicts.isEmpty());
    }
    const QList<QVariantList> rows = sql::readRows(db, QStringLiteral("SELECT a, b, c FROM edit_t"));
    QCOMPARE(rows.value(0).value(0).toString(), finalA);
    QCOMPARE(rows.value(0).value(1).toDouble(), finalB);
    QCOMPARE(rows.value(0).value(2).toString(), finalC);

    // A window that stays open takes what it wrote as read, and no field stays taken: the user's
    // next change of a is written, and a change back to the value read before is too.
    read.saved(written);
    // Setting a back to x, the value first read, is still written, because saved() made the
    // written values the new baseline.
    for (const QString &next : {QStringLiteral("again"), QStringLiteral("x")}) {
        mineA = next;
        r = save();
        QVERIFY(!r.error && r.conflicts.isEmpty());
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT a FROM edit_t")).toString(), next);
        read.saved(written);
    }

    // 否 given up a value, then the save failed and the window stayed open: the value given up
    // is still not saved, a value typed afterwards is (compared with what the file holds).
    mustExec(other.db(), QStringLiteral("UPDATE edit_t SET a = 'theirs'"));
    mineA = QStringLiteral("given up");
    r = save();
    QCOMPARE(r.conflicts.size(), 1);
    // settle with true gives up the user's value for theirs, so the next save leaves theirs in
    // place.
    read.settle(r.conflicts, true);
    QVERIFY(save().conflicts.isEmpty());
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT a FROM edit_t")).toString(), QStringLiteral("theirs"));
    mineA = QStringLiteral("typed after");
    QVERIFY(save().conflicts.isEmpty());
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT a FROM edit_t")).toString(), mineA);

    // A row another program deleted is not reported as saved, nor passed over when nothing was
    // changed in it and the save asks.
    mustExec(other.db(), QStringLiteral("DELETE FROM edit_t"));
    // An empty snapshot with no field changed: apply finds nothing to write and reports no error,
    // while applyChecked looks for the row and finds it gone.
    RowEdit gone(QStringLiteral("edit_t"), QStringLiteral("id = ?"), {1}, RowSnapshot());
    QVERIFY(!gone.apply(db).error);
    QVERIFY(gone.applyChecked(db).rowGone);
    // Once a field is changed, apply itself reports the row gone, with kRowGoneText, and writes
    // nothing.
    gone.changed(QStringLiteral("a"), QString(), QStringLiteral("late"));
    const RowEdit::Result g = gone.apply(db);
    QVERIFY(g.rowGone);
    QVERIFY(g.error.isRowGone());
    QCOMPARE(g.error.text, kRowGoneText);
    QVERIFY(!g.written);
}

void TstCore::keyGivenAgainIsGone_data()
{
    QTest::addColumn<QString>("meanwhile"); // what another program does after the read
    QTest::addColumn<bool>("gone");

    QTest::newRow("untouched") << QString() << false;
    // 'a3' differs only in case, which the NOCASE column ignores, so the row still counts as the
    // one read.
    QTest::newRow("number case only") << "UPDATE item_t SET num = 'a3'" << false;
    QTest::newRow("deleted, key given to another owner's row")
        << "DELETE FROM item_t; INSERT INTO item_t VALUES (1, 143, 'A3', 'x')" << true;
    QTest::newRow("deleted, key given to the same owner's next item")
        << "DELETE FROM item_t; INSERT INTO item_t VALUES (1, 142, '0099', 'x')" << true;
    QTest::newRow("renumbered") << "UPDATE item_t SET num = 'A4'" << true;
    QTest::newRow("deleted") << "DELETE FROM item_t" << true;
}

// A key is given again once its row is deleted: a save, a delete or a mark by key reaches the row
// only while its owner and number are those read.
void TstCore::keyGivenAgainIsGone()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, gone);

    TempBase t;
    QSqlDatabase db = t.equipment();
    mustExec(db, QStringLiteral("CREATE TABLE item_t (id INTEGER PRIMARY KEY, owner INTEGER, num TEXT COLLATE NOCASE, who TEXT)"));
    mustExec(db, QStringLiteral("INSERT INTO item_t VALUES (1, 142, 'A3', 'x')"));
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT owner, num, who FROM item_t WHERE id = 1"));
    QVERIFY(q.next());
    const RowSnapshot read(q.record());
    q = QSqlQuery();
    if (!meanwhile.isEmpty())
        QVERIFY(!sql::execScript(db, meanwhile));
    // The rows as they stand before any save, compared later to show that a gone row leaves
    // everything unwritten.
    const QList<QVariantList> before = sql::readRows(db, QStringLiteral("SELECT * FROM item_t"));

    // A RowKey by id that also requires owner and num to equal the values read.
    const auto rowKey = [&] {
        RowKey key(QStringLiteral("item_t"), QStringLiteral("id = ?"), {1});
        key.asRead(QStringLiteral("owner"), read.value(QStringLiteral("owner")))
            .asRead(QStringLiteral("num"), read.value(QStringLiteral("num")));
        return key;
    };
    const auto expectGone = [&](const DbError &e) {
        QCOMPARE(e.isRowGone(), gone);
        if (gone) {
            QCOMPARE(e.text, kRowGoneText);
            QCOMPARE(sql::readRows(db, QStringLiteral("SELECT * FROM item_t")), before); // nothing written
        } else {
            QVERIFY2(!e, qPrintable(e.text));
        }
    };

    // The save of a field, the save of none, and the statements a save runs by itself.
    {
        // Each block opens its own transaction and leaves it uncommitted, so it is rolled back and
        // the next block starts from the same rows.
        Transaction tx(db);
        RowEdit edit(QStringLiteral("item_t"), QStringLiteral("id = ?"), {1}, read);
        edit.asRead(QStringLiteral("owner")).asRead(QStringLiteral("num"));
        edit.field(QStringLiteral("who"), QStringLiteral("责任人"), QStringLiteral("赵九"));
        const RowEdit::Result r = edit.apply(db);
        QCOMPARE(r.rowGone, gone);
        QVERIFY(r.conflicts.isEmpty());
        expectGone(r.error);
    }
    {
        Transaction tx(db);
        RowEdit none(rowKey(), read);
        expectGone(none.applyChecked(db).error);
        expectGone(rowKey().stillThere(db));
        expectGone(rowKey().update(db, QStringLiteral("who = ?"), {QStringLiteral("赵九")}));
    }
    {
        Transaction tx(db);
        expectGone(rowKey().remove(db));
        // While the row still matches, remove deletes it, and the table is left empty.
        if (!gone)
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM item_t")).toInt(), 0);
    }
}

void TstCore::drawnKeyAboveNamingRows_data()
{
    QTest::addColumn<QString>("key");    // table.column drawn
    QTest::addColumn<qint64>("first");   // the first key of the table
    QTest::addColumn<qint64>("largest"); // the largest key the table holds
    QTest::addColumn<QString>("naming"); // table.column of a row left naming a key
    QTest::addColumn<QVariant>("named");
    QTest::addColumn<qint64>("expected");
    // The first keys of the separately numbered ranges, used to place named values inside or
    // outside each range.
    const qint64 accident = numbering::kAccidentFirst, fault = numbering::kFaultFirst;
    const qint64 annual = numbering::kAnnualPlanFirst, monthly = numbering::kMonthlyPlanFirst;
    // a deleted machine's rows
    for (const char *naming : {"fujian.equid", "yizhuang.yz_equipmentid", "huifu_zhejiu.equipmentid", "equipmentstate.EQUIPMENTID",
                               "EquState_back.EQUIPMENTID", "deptable.equipmentid", "FoundMachines.EQUIPMENTID", "whqk_qk.sbnm",
                               "byjh2_qk.sbnm", "rh_rhddy.sbnm", "sg_sgqkb.sbnm", "wx_ndwxjh.sbnm", "wx_wxd.sbnm"})
        QTest::addRow("machine named by %s", naming) << "basedata.EQUIPMENTID" << qint64(1) << qint64(2000) << naming
                                                     << QVariant(2001) << qint64(2002);
    // A name below the largest key changes nothing, so the next key is 2001.
    QTest::newRow("machine named below the largest") << "basedata.EQUIPMENTID" << qint64(1) << qint64(2000) << "fujian.equid"
                                                     << QVariant(1500) << qint64(2001);
    // A text that is not a number names no key.
    QTest::newRow("machine named by a text") << "basedata.EQUIPMENTID" << qint64(1) << qint64(2000) << "fujian.equid"
                                             << QVariant("x3000") << qint64(2001);
    // The fraction 2001.5 counts, so the next key is 2002.
    QTest::newRow("machine named by a fraction") << "basedata.EQUIPMENTID" << qint64(1) << qint64(2000) << "yizhuang.yz_equipmentid"
                                                 << QVariant(2001.5) << qint64(2002);
    QTest::newRow("machine named by a whole real") << "basedata.EQUIPMENTID" << qint64(1) << qint64(2000) << "deptable.equipmentid"
                                                   << QVariant(2001.0) << qint64(2002);
    // With no machine at all, a row naming 7 still makes the next key 8.
    QTest::newRow("first machine, a row left") << "basedata.EQUIPMENTID" << qint64(1) << qint64(0) << "fujian.equid"
                                               << QVariant(7) << qint64(8);
    QTest::newRow("department named by a machine") << "department.bmnm" << qint64(1) << qint64(3) << "basedata.BMNM"
                                                   << QVariant(9) << qint64(10);
    QTest::newRow("department named by a snapshot") << "department.bmnm" << qint64(1) << qint64(3) << "EquState_back.BMNM"
                                                    << QVariant(9) << qint64(10);
    for (const char *naming : {"rh_rhddy.rhclnm", "rh_mbmx.rhclnm", "rhjh_mx.rhclnm", "rhjh_mx.sjrhcl", "rhjh_mx_yc.rhclnm",
                               "rhjh_mx_yyyc.rhclnm"})
        QTest::addRow("material named by %s", naming) << "rh_cldy.clnm" << qint64(1) << qint64(3) << naming << QVariant(9)
                                                      << qint64(10);
    QTest::newRow("accident record, origin of a plan") << "sg_sgqkb.nm" << accident << qint64(3) << "wx_ydwxjh.nynm"
                                                       << QVariant(9) << qint64(10);
    // A fault-range number in wx_ndwxjh.nynm does not count for accident keys, so the next key
    // after the largest, 3, is 4.
    QTest::newRow("accident record, a fault's plan") << "sg_sgqkb.nm" << accident << qint64(3) << "wx_ndwxjh.nynm"
                                                     << QVariant(fault + 8) << qint64(4);
    QTest::newRow("fault record, origin of a plan") << "gz_gzqkb.nm" << fault << fault + 2 << "wx_ndwxjh.nynm"
                                                    << QVariant(fault + 8) << fault + 9;
    // A typed origin number lies outside the fault range, so fault keys go on from fault + 2 to
    // fault + 3.
    QTest::newRow("fault record, a typed origin") << "gz_gzqkb.nm" << fault << fault + 2 << "wx_ydwxjh.nynm"
                                                  << QVariant(numbering::kTypedOriginFirst) << fault + 3;
    QTest::newRow("annual plan of a record") << "wx_ndwxjh.jhdnm" << annual << annual + 2 << "sg_sgqkb.jhnm"
                                             << QVariant(annual + 8) << annual + 9;
    // A monthly plan number does not count for annual keys, so the next key is annual + 3.
    QTest::newRow("annual plan, a record's monthly plan") << "wx_ndwxjh.jhdnm" << annual << annual + 2 << "gz_gzqkb.jhnm"
                                                          << QVariant(monthly + 8) << annual + 3;
    // With no monthly plan at all, a record naming monthly + 8 makes the next key monthly + 9.
    QTest::newRow("monthly plan of a record") << "wx_ydwxjh.jhdnm" << monthly << qint64(0) << "gz_gzqkb.jhnm"
                                              << QVariant(monthly + 8) << monthly + 9;
    QTest::newRow("monthly plan of an order") << "wx_ydwxjh.jhdnm" << monthly << monthly + 2 << "wx_wxd.ydjhdnm"
                                              << QVariant(monthly + 8) << monthly + 9;
    QTest::newRow("repair order, condition items") << "wx_wxd.wxdnm" << qint64(1) << qint64(3) << "wx_jszk.wxdid"
                                                   << QVariant(9) << qint64(10);
    QTest::newRow("repair order, spare parts") << "wx_wxd.wxdnm" << qint64(1) << qint64(3) << "bj_gh.wxdid" << QVariant(9)
                                               << qint64(10);
}

// A key drawn as largest + 1 never goes to a new row while a row of the file still names it: a
// deleted machine's attachments, moves and records, a deleted plan's record, an emptied table's
// items. Only numbers name a key (an import may leave a text), each in its own range.
void TstCore::drawnKeyAboveNamingRows()
{
    QFETCH(QString, key);
    QFETCH(qint64, first);
    QFETCH(qint64, largest);
    QFETCH(QString, naming);
    QFETCH(QVariant, named);
    QFETCH(qint64, expected);
    TempBase t;
    QSqlDatabase db = t.equipment();
    const QStringList parent = key.split(u'.'), row = naming.split(u'.');
    // A largest of 0 means the key's own table gets no row.
    if (largest)
        mustExec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(parent.at(0), parent.at(1)), {largest});
    mustExec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(row.at(0), row.at(1)), {named});
    Transaction tx(db);
    DbError e;
    // first is the lowest key the draw may give when neither its table nor any naming row holds a
    // higher one.
    QCOMPARE(sql::nextKey(tx, parent.at(0), parent.at(1), &e, first), expected);
    QVERIFY2(!e, qPrintable(e.text));
    // the statement is kept for the next draw, and holds nothing open
    QVERIFY(sql::openStatements(db).isEmpty());
    // A second draw without an insert gives the same key, so drawing itself writes nothing.
    QCOMPARE(sql::nextKey(tx, parent.at(0), parent.at(1), &e, first), expected);
}

// Every column of the schema that names a machine counts for a new machine's key, and every
// column a draw looks at is read from the end of an index, so a draw costs a few lookups however
// large the plant.
void TstCore::everyNamingColumnCountsThroughAnIndex()
{
    TempBase t;
    QSqlDatabase db = t.equipment();
    QSet<QString> counted;
    // The columns that count for a machine key, lowered so that the names compare regardless of
    // case.
    for (const KeyColumn &c : keyColumns(QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID")))
        counted.insert((c.table + u'.' + c.column).toLower());
    static const QSet<QString> machineColumns{"sbnm", "equipmentid", "equid", "yz_equipmentid"};
    // Every column of every table that bears a machine-key name must be among those counted.
    for (const QVariantList &r :
         sql::readRows(db, QStringLiteral("SELECT m.name, p.name FROM sqlite_schema m, pragma_table_info(m.name) p "
                                          "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'"))) {
        const QString column = (r.at(0).toString() + u'.' + r.at(1).toString()).toLower();
        if (machineColumns.contains(r.at(1).toString().toLower()))
            QVERIFY2(counted.contains(column), qPrintable(column));
    }
    QList<KeyColumn> looked;
    for (const DrawnKey &k : drawnKeys())
        looked << keyColumns(k.table, k.column);
    for (const KeyColumn &c : looked) {
        // For each looked-at column, the draw's query must plan as a single SEARCH step using an
        // index, not a SCAN.
        const QList<QVariantList> plan = sql::readRows(
            db, QStringLiteral("EXPLAIN QUERY PLAN SELECT \"%1\" FROM \"%2\" WHERE \"%1\" BETWEEN ? AND ? ORDER BY \"%1\" DESC LIMIT 1")
                    .arg(c.column, c.table),
            {c.low, c.high});
        QCOMPARE(plan.size(), 1);
        // The plan's last column holds its text.
        const QString detail = plan.first().last().toString();
        QVERIFY2(detail.startsWith(QLatin1String("SEARCH")) && detail.contains(QLatin1String(" USING ")), qPrintable(detail));
    }
}

// A file made before a draw looked at the naming rows, and a backup of one, holds no indexes on
// some naming columns and may hold rows naming keys above every key of their table: opened for
// writing it gets the indexes, and the next key goes above those rows.
void TstCore::olderFileDrawsAboveNamingRows()
{
    TempBase t;
    {
        QSqlDatabase db = t.equipment();
        // Dropping these four indexes and planting rows above their tables' keys imitates an older
        // file.
        for (const char *index : {"ix_whqk_qk_sbnm", "ix_rhjh_mx_sjrhcl", "ix_EquState_back_BMNM", "ix_sg_sgqkb_jhnm"})
            mustExec(db, QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
        mustExec(db, QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO) VALUES (5, 'A5')"));
        mustExec(db, QStringLiteral("INSERT INTO whqk_qk (sbnm) VALUES (40)"));
        mustExec(db, QStringLiteral("INSERT INTO rhjh_mx (sjrhcl) VALUES (30)"));
        mustExec(db, QStringLiteral("INSERT INTO EquState_back (BMNM) VALUES (20)"));
    }
    t.closeEquipment();
    DbError e;
    // Opening for writing builds the four dropped indexes again.
    Connection c = Connection::openEquipment(t.base(), &e);
    QVERIFY(!e);
    QCOMPARE(sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name IN "
                                                "('ix_whqk_qk_sbnm', 'ix_rhjh_mx_sjrhcl', 'ix_EquState_back_BMNM', "
                                                "'ix_sg_sgqkb_jhnm')"))
                 .toInt(),
             4);
    {
        Transaction tx(c.db());
        // Machine key 5 is below whqk_qk's 40, so the next is 41. rh_cldy has no rows, but the 30
        // named in rhjh_mx gives 31. EquState_back's 20 gives department 21.
        QCOMPARE(sql::nextKey(tx, QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID")), 41);
        QCOMPARE(sql::nextKey(tx, QStringLiteral("rh_cldy"), QStringLiteral("clnm")), 31);
        QCOMPARE(sql::nextKey(tx, QStringLiteral("department"), QStringLiteral("bmnm"), nullptr, 1), 21);
    }
    // The statements kept for the draws go with their connection: the file is closed.
    const auto filesOpen = [&] {
        int n = 0;
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            n += fd.symLinkTarget() == QFileInfo(equipmentDbPath(t.base())).canonicalFilePath() ? 1 : 0;
        return n;
    };
    QVERIFY(filesOpen() > 0);
    // Closing the connection leaves no descriptor on the file, although draws kept statements.
    c.close();
    QCOMPARE(filesOpen(), 0);
}

#include "tst_core.moc"
