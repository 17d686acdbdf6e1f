// The query program's rules without a window: the periods of the daily-work check, the lists and
// pages it reads, paging by key against a whole read, the side bar's geometry, the read-only
// connection beside a program that writes, and how a folder it may only read is opened.
#include "QueryPlant.h"
#include "core/DailyWork.h"
#include "core/Database.h"
#include "core/MachineList.h"
#include "core/MachinePages.h"
#include "core/PagedRows.h"
#include "core/ReadOnlyFolder.h"
#include "core/ReadSession.h"
#include "core/SideBarRules.h"
#include "core/Submain.h"

#include <QTest>

using namespace qorva;
using namespace qorva::test;
using namespace quillet;

Q_DECLARE_METATYPE(quillet::DataFolderFacts)

namespace {

// Every row of a paged model, reading its pages out of order (last, middle, first, then all).
QStringList pagedRows(PagedRowsModel &m, int column)
{
    const int n = m.rowCount();
    QStringList out(n);
    for (int r : {n - 1, n / 2, 0}) {
        if (r >= 0 && r < n)
            out[r] = m.value(r, column).toString();
    }
    for (int r = 0; r < n; ++r)
        out[r] = m.value(r, column).toString();
    return out;
}

QStringList listNumbers(const QSqlDatabase &db, const SqlCondition &c, MachineSort sort)
{
    PagedRowsModel m;
    const DbError e = m.reload(db, machineListSource(c, sort));
    if (e)
        return {QStringLiteral("ERROR ") + e.text};
    return pagedRows(m, m.fieldIndex(QStringLiteral("equipmentno")));
}

} // namespace

class TestQueryCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setPeriod_data();
    void setPeriod();
    void pagedMatchesWholeRead_data();
    void pagedMatchesWholeRead();
    void machineList();
    void dailyPages_data();
    void dailyPages();
    void machinePages();
    void sideBarRows_data();
    void sideBarRows();
    void sideBarStacksAndScrolls();
    void readOnlyBesideAWriter();
    void readOnlyFallback_data();
    void readOnlyFallback();
};

void TestQueryCore::setPeriod_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    const Period none{QDate(2000, 1, 1), QDate(2000, 1, 2)};
    QTest::newRow("today") << "tian" << QDate(2026, 12, 14) << QDate(2026, 12, 14) << QDate(2026, 12, 14);
    QTest::newRow("week on a Sunday") << "zhou" << QDate(2026, 12, 13) << QDate(2026, 12, 13) << QDate(2026, 12, 19);
    QTest::newRow("week on a Saturday") << "zhou" << QDate(2026, 12, 19) << QDate(2026, 12, 13) << QDate(2026, 12, 19);
    QTest::newRow("week across February") << "zhou" << QDate(2027, 3, 2) << QDate(2027, 2, 28) << QDate(2027, 3, 6);
    QTest::newRow("week across a leap February") << "zhou" << QDate(2032, 3, 2) << QDate(2032, 2, 29) << QDate(2032, 3, 6);
    QTest::newRow("week across the year") << "zhou" << QDate(2026, 1, 1) << QDate(2025, 12, 28) << QDate(2026, 1, 3);
    QTest::newRow("leap month") << "yue" << QDate(2028, 2, 10) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    QTest::newRow("December") << "yue" << QDate(2026, 12, 14) << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    QTest::newRow("quarter in February") << "jidu" << QDate(2027, 2, 10) << QDate(2027, 1, 1) << QDate(2027, 3, 31);
    QTest::newRow("quarter in May") << "jidu" << QDate(2027, 5, 31) << QDate(2027, 4, 1) << QDate(2027, 6, 30);
    QTest::newRow("quarter in December") << "jidu" << QDate(2026, 12, 14) << QDate(2026, 10, 1) << QDate(2026, 12, 31);
    QTest::newRow("custom") << "custom" << QDate(2026, 12, 14) << QDate(3000, 1, 1) << QDate(3000, 1, 1);
    QTest::newRow("other key keeps the period") << "nian" << QDate(2026, 12, 14) << none.start << none.end;
}

void TestQueryCore::setPeriod()
{
    QFETCH(QString, key);
    QFETCH(QDate, today);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    const Period p = set_period(key, today, Period{QDate(2000, 1, 1), QDate(2000, 1, 2)});
    QCOMPARE(p.start, start);
    QCOMPARE(p.end, end);
}

void TestQueryCore::pagedMatchesWholeRead_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("filtered");
    QTest::newRow("database order") << int(MachineSort::None) << false;
    QTest::newRow("number") << int(MachineSort::Number) << false;
    QTest::newRow("name, with Null names") << int(MachineSort::Name) << false;
    QTest::newRow("department, with a Null number") << int(MachineSort::Department) << false;
    QTest::newRow("name, filtered") << int(MachineSort::Name) << true;
}

// A list of several pages, with repeated and Null names and a department without a number, read
// page by page in any order, holds the rows of the whole ordered query; no statement stays open.
void TestQueryCore::pagedMatchesWholeRead()
{
    QFETCH(int, sort);
    QFETCH(bool, filtered);
    TempBase base;
    const QSqlDatabase db = base.equipment();
    const qint64 d1 = base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 d2 = base.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    mustExec(db, QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (50, NULL, '外协', '外协')"));
    mustExec(db, QStringLiteral("BEGIN"));
    for (int i = 0; i < 700; ++i) {
        const qint64 dept = i % 7 == 0 ? 50 : (i % 2 ? d1 : d2);
        const QVariant name = i % 11 == 0 ? QVariant() : QVariant(QStringLiteral("机床%1").arg(i % 13));
        mustExec(db, QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, BMNM) VALUES (?, ?, ?, ?)"),
                 {1000 - i, QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), name, dept});
    }
    mustExec(db, QStringLiteral("COMMIT"));
    const SqlCondition c = filtered ? SqlCondition{QStringLiteral("basedata.EQUIPMENTNAME LIKE ?"), {QStringLiteral("机床1%")}}
                                    : SqlCondition{};
    const PagedSource s = machineListSource(c, MachineSort(sort));
    const QStringList whole = column(db, QStringLiteral("SELECT basedata.equipmentno FROM %1 WHERE %2 ORDER BY %3")
                                             .arg(s.from.sql, s.where.sql, s.keys.join(QStringLiteral(", "))),
                                     s.where.binds);
    QVERIFY(whole.size() > PagedRowsModel::kPageRows);
    PagedRowsModel m;
    QVERIFY(!m.reload(db, s));
    QCOMPARE(pagedRows(m, m.fieldIndex(QStringLiteral("equipmentno"))), whole);
    QVERIFY(m.heldRows() <= 16 * PagedRowsModel::kPageRows);
    QCOMPARE(sql::openStatements(db), QStringList());
}

void TestQueryCore::machineList()
{
    QueryPlant plant;
    const QSqlDatabase db = plant.base.equipment();
    // An inner join with the departments: X01 has no department row; "使用部门" orders by number.
    QCOMPARE(listNumbers(db, {}, MachineSort::Department), (QStringList{"A02", "C01", "B01", "A01"}));
    QCOMPARE(listNumbers(db, {}, MachineSort::Number), (QStringList{"A01", "A02", "B01", "C01"}));
    // A condition with " or " stays inside its parentheses, and a quote is a value.
    const SqlCondition either{QStringLiteral("basedata.EQUIPMENTNAME = ? or Department.Depart = ?"),
                              {QStringLiteral("O'Neil"), QStringLiteral("O'Neil车间")}};
    QCOMPARE(listNumbers(db, either, MachineSort::Number), (QStringList{"A01", "A02"}));
    QCOMPARE(listNumbers(db, {QStringLiteral("basedata.EQUIPMENTNAME = ?"), {QStringLiteral("'")}}, MachineSort::None),
             QStringList());
    QCOMPARE(machineCaption(QStringLiteral("A01"), QStringLiteral("车床"), QVariant()),
             QStringLiteral("设备查询        A01  车床  "));
    QVERIFY(!sortOfCaption(QString()));
}

void TestQueryCore::dailyPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("rows");
    // December 2026; each row as number and the page's own last column.
    QTest::newRow("first level: every row in the period, both ends") << "一级保养" << QStringList{"A01 2026-12-01", "B01 2026-12-31"};
    QTest::newRow("second level: open rows only") << "二级保养" << QStringList{"A01 未实施"};
    QTest::newRow("spot inspection") << "点检" << QStringList{"B01 未实施"};
    QTest::newRow("condition monitoring") << "状态检测" << QStringList{"B01 未实施"};
    QTest::newRow("lubrication, whatever its material") << "润滑" << QStringList{"A01 未实施", "A01 未实施"};
    QTest::newRow("repairs: a shared plan once, no state test")
        << "维修" << QStringList{"A01 机修车间", "A01 机修车间", "B01 机修车间"};
}

void TestQueryCore::dailyPages()
{
    QFETCH(QString, page);
    QFETCH(QStringList, rows);
    QueryPlant plant;
    const std::optional<PagedSource> s = dailyPageSource(page, Period{QDate(2026, 12, 1), QDate(2026, 12, 31)});
    QVERIFY(s);
    PagedRowsModel m;
    QVERIFY(!m.reload(plant.base.equipment(), *s));
    QStringList got;
    for (int r = 0; r < m.rowCount(); ++r)
        got << m.value(r, 0).toString() + QLatin1Char(' ') + m.value(r, m.columnCount() - 1).toString();
    got.sort();
    QCOMPARE(got, rows);
    // An end before the start lists nothing.
    QVERIFY(!m.reload(plant.base.equipment(), *dailyPageSource(page, Period{QDate(2026, 12, 31), QDate(2026, 12, 1)})));
    QCOMPARE(m.rowCount(), 0);
}

void TestQueryCore::machinePages()
{
    QueryPlant plant;
    const QSqlDatabase db = plant.base.equipment();
    const auto rows = [&](const QString &page, int source, qint64 key) {
        const SqlStatement s = machinePageStatements(page, key).value(source);
        return sql::readRows(db, s.sql, s.binds);
    };
    QCOMPARE(machinePageStatements(QStringLiteral("设备列表"), plant.a01).size(), 0);
    QCOMPARE(machinePageStatements(QStringLiteral("一级保养"), plant.a01).size(), 3);
    // The machine's own items only; a point or record whose material is no material row is left out.
    QCOMPARE(rows(QStringLiteral("一级保养"), 1, plant.a01).size(), 1);
    QCOMPARE(rows(QStringLiteral("设备润滑"), 0, plant.a01).size(), 1);
    QCOMPARE(rows(QStringLiteral("设备润滑"), 1, plant.a01).size(), 2);
    QCOMPARE(rows(QStringLiteral("设备润滑"), 1, plant.a01).first().at(2).toString(), QStringLiteral("机油"));
    QCOMPARE(rows(QStringLiteral("设备台时"), 1, plant.a01).first().first().toString(), QStringLiteral("2026-12-31"));
    QCOMPARE(rows(QStringLiteral("资产情况"), 1, plant.a01).first().first().toString(), QStringLiteral("O'Neil车间"));
    // The empty list's key finds nothing on any page.
    for (const QString &page : machinePageCaptions()) {
        for (const SqlStatement &s : machinePageStatements(page, -1))
            QCOMPARE(sql::readRows(db, s.sql, s.binds).size(), 0);
    }
}

void TestQueryCore::sideBarRows_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("down");
    // Two headers of 24 pixels, rows of 52, five buttons in the open group.
    QTest::newRow("too low for the headers: taken as one row") << 40 << 1 << true;
    QTest::newRow("room for no row") << 48 + 51 << 0 << true;
    QTest::newRow("two rows") << 48 + 104 << 2 << true;
    QTest::newRow("every row") << 48 + 5 * 52 << 5 << false;
}

void TestQueryCore::sideBarRows()
{
    QFETCH(int, height);
    QFETCH(int, rows);
    QFETCH(bool, down);
    SideBarRules bar({1, 5}, 24);
    bar.setBarSize(100, height);
    bar.setArrowSize(20, 20);
    bar.Command_head_Click(1);
    bar.Picture1_Resize();
    QCOMPARE(bar.rows_visible(), rows);
    QCOMPARE(bar.downVisible(), down);
    QVERIFY(!bar.upVisible());
    int shown = 0;
    for (int b = 0; b < 5; ++b)
        shown += bar.buttonVisible(1, b) ? 1 : 0;
    QCOMPARE(shown, std::min(rows, 5));
}

void TestQueryCore::sideBarStacksAndScrolls()
{
    SideBarRules bar({1, 5}, 24);
    bar.setBarSize(100, 500);
    bar.setArrowSize(20, 20);
    bar.Picture1_Resize();
    // At start: the first header on top with its toolbar, the second at the bottom edge.
    QCOMPARE(bar.headerTop(0), 0);
    QCOMPARE(bar.headerTop(1), 500 - 24);
    QVERIFY(bar.toolbarVisible(0) && !bar.toolbarVisible(1));
    bar.Command_head_Click(1);
    QCOMPARE(bar.headerTop(1), 24);
    QVERIFY(bar.headerInUpperStack(1) && !bar.toolbarVisible(0) && bar.toolbarVisible(1));
    QCOMPARE(bar.toolbarPos().y(), 48);
    QCOMPARE(bar.downPos().y(), 500 - 20);
    bar.Command_head_Click(0);
    QCOMPARE(bar.headerTop(1), 500 - 24);
    QVERIFY(!bar.headerInUpperStack(1));

    // Two rows of five: the arrows page through them; a taller bar shows every button again.
    bar.Command_head_Click(1);
    bar.setBarSize(100, 48 + 104);
    bar.Picture1_Resize();
    bar.Command_down_Click();
    bar.Command_down_Click();
    QCOMPARE(bar.first_row(), 3);
    QVERIFY(bar.upVisible() && bar.downVisible());
    QVERIFY(!bar.buttonVisible(1, 1) && bar.buttonVisible(1, 2) && bar.buttonVisible(1, 3) && !bar.buttonVisible(1, 4));
    bar.Command_down_Click();
    QVERIFY(!bar.downVisible());
    bar.setBarSize(100, 500);
    bar.Picture1_Resize();
    for (int b = 0; b < 5; ++b)
        QVERIFY(bar.buttonVisible(1, b));
    QVERIFY(!bar.upVisible() && !bar.downVisible());
}

// The engine refuses every write on quillet's connection; it reads what a writer commits, also
// with no writer open (so it opens the log's shared memory itself), and holds nothing open that
// would keep the writer's checkpoint from completing.
void TestQueryCore::readOnlyBesideAWriter()
{
    QueryPlant plant;
    plant.base.closeEquipment();
    DbError err;
    std::unique_ptr<ReadSession> session = ReadSession::open(plant.base.base(), &err);
    QVERIFY2(session, qPrintable(err.text));
    const QSqlDatabase db = shared_connection();
    QCOMPARE(db.connectionName(), session->db().connectionName());
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM basedata")).toInt(), 5);

    const DbError refused = sql::exec(db, QStringLiteral("INSERT INTO department (bmnm, Number) VALUES (77, '77')"));
    QVERIFY(refused);
    QCOMPARE(refused.code & 0xff, 8); // SQLITE_READONLY
    QVERIFY(sql::exec(db, QStringLiteral("UPDATE basedata SET EQUIPMENTNAME = 'x'")));

    PagedRowsModel list;
    QVERIFY(!list.reload(db, machineListSource({}, MachineSort::Number)));
    QCOMPARE(list.value(3, 1).toString(), QStringLiteral("C01"));
    const QSqlDatabase writer = plant.base.equipment();
    plant.base.addMachine(QStringLiteral("D01"), 1); // committed by the writer
    QCOMPARE(sql::openStatements(db), QStringList());
    const QList<QVariantList> checkpoint = sql::readRows(writer, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QCOMPARE(checkpoint.value(0).value(0).toInt(), 0); // not busy: no reader holds an old state
    QVERIFY(!list.reload(db, machineListSource({}, MachineSort::Number)));
    QCOMPARE(list.rowCount(), 5);
    QCOMPARE(list.value(4, 1).toString(), QStringLiteral("D01"));
}

// When the read-only open failed in a folder that gets no new files: the database is read as
// it stands only where nothing can change it and its log holds nothing; otherwise the message
// names the cause.
void TestQueryCore::readOnlyFallback_data()
{
    QTest::addColumn<DataFolderFacts>("facts");
    QTest::addColumn<QString>("refusal"); // the message's start; empty: opened as it stands

    DataFolderFacts cannotWrite;
    cannotWrite.folderWritable = false;
    auto with = [&](auto change) {
        DataFolderFacts f = cannotWrite;
        change(f);
        return f;
    };
    QTest::newRow("read-only disk") << with([](auto &f) { f.readOnlyDisk = true; }) << QString();
    QTest::newRow("read-only disk, empty log")
        << with([](auto &f) { f.readOnlyDisk = true; f.logSize = 0; }) << QString();
    QTest::newRow("folder without write permission") << with([](auto &f) { f.writeProtected = true; }) << QString();
    QTest::newRow("others may write the folder") << cannotWrite << QStringLiteral("当前用户不能在数据文件夹");
    QTest::newRow("folder without write permission, database in use")
        << with([](auto &f) { f.writeProtected = true; f.sharedMemoryExists = true; })
        << QStringLiteral("不能打开数据库：disk I/O error");
    QTest::newRow("read-only disk, log holding data")
        << with([](auto &f) { f.readOnlyDisk = true; f.logSize = 4152; }) << QStringLiteral("数据库的日志文件");
    QTest::newRow("database not readable")
        << with([](auto &f) { f.readOnlyDisk = true; f.databaseReadable = false; }) << QStringLiteral("不能读取数据库文件");
    QTest::newRow("log not readable")
        << with([](auto &f) { f.readOnlyDisk = true; f.logSize = 0; f.logReadable = false; })
        << QStringLiteral("不能读取数据库的日志文件");
    QTest::newRow("shared memory not readable")
        << with([](auto &f) { f.writeProtected = true; f.sharedMemoryExists = true; f.sharedMemoryReadable = false; })
        << QStringLiteral("不能读取数据库的共享内存文件");
    QTest::newRow("rollback left to do") << with([](auto &f) { f.readOnlyDisk = true; f.journalExists = true; })
                                         << QStringLiteral("不能打开数据库：disk I/O error");
    QTest::newRow("folder writable: not the folder's fault")
        << DataFolderFacts{} << QStringLiteral("不能打开数据库：disk I/O error");
}

void TestQueryCore::readOnlyFallback()
{
    QFETCH(DataFolderFacts, facts);
    QFETCH(QString, refusal);
    const QString path = QStringLiteral("/media/cdrom/data/equipmentdata.db");
    const ReadOnlyFallback f = quillet::readOnlyFallback(facts, path, DbError::make(10, QStringLiteral("disk I/O error")));
    QCOMPARE(f.unchanging, refusal.isEmpty());
    QVERIFY2(f.refusal.text.startsWith(refusal), qPrintable(f.refusal.text));
    QCOMPARE(f.refusal.ok(), refusal.isEmpty());
    if (f.refusal.text.contains(QStringLiteral("文件夹")))
        QVERIFY(f.refusal.text.contains(QStringLiteral("/media/cdrom/data")));
}

QTEST_GUILESS_MAIN(TestQueryCore)
#include "tst_query_core.moc"
