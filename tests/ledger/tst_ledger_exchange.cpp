// The ledger's data exchange without windows: the take-over of the previous version's database
// (from a database in memory, and the Access reader on real files), the import of dBASE files
// written here with shapelib, the conversions of codes and months, and the emptying of the
// database.
#include "core/Database.h"
#include "core/FileGuard.h"
#include "core/Gbk.h"
#include "core/Paths.h"
#include "core/SafeFile.h"
#include "core/SheetText.h"
#include "core/Transaction.h"
#include "fixture/DataLocks.h"
#include "fixture/TempBase.h"
#include "DbaseFile.h"
#include "LedgerRows.h"
#include "exchange/DatabaseEmptying.h"
#include "exchange/DbaseImport.h"
#include "exchange/DbaseRules.h"
#include "exchange/LedgerExport.h"
#include "exchange/OldDatabase.h"
#include "exchange/OldVersionImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
using qorva::test::count;
using qorva::test::DbfField;
using qorva::test::mustExec;
using qorva::test::TempBase;
using qorva::test::text;
using qorva::test::writeDbf;

namespace {

// The folder of the Access sample files, given by the QORVA_FIXTURE_DATA macro.
const QString kFixture = QStringLiteral(QORVA_FIXTURE_DATA);

QStringList oldBasedataColumns()
{
    // OldVersionImport's machine columns plus useddepartment and canzhi. oldImport shows that
    // neither is copied as stored: the department is matched by name, and the rate comes from the
    // parameter table.
    return OldVersionImport::machineColumns() + QStringList{"useddepartment", "canzhi"};
}

// An old machine: the named values, every other column Null.
QVariantList oldMachine(const QVariantHash &values)
{
    // Cells follow oldBasedataColumns' order. A column missing from `values` gets QHash::value's
    // default, an invalid QVariant, which reads as Null.
    QVariantList row;
    for (const QString &c : oldBasedataColumns())
        row << values.value(c);
    return row;
}

// A previous version's database with a row or two in every table it copies.
MemoryOldDatabase oldDatabase(const QVariant &residualRate = 4.0)
{
    MemoryOldDatabase old;
    // The level-2 department 0101 comes before its level-1 01, and one department has no Number.
    // The import has to order them by number and build 0101's display name from 01's.
    old.add("department", {{"Number", "Department", "memo"},
                           {{"0101", "一班", "班组"}, {"01", "一车间", ""}, {QVariant(), "无号部门", QVariant()}, {"02", "二车间", QVariant()}}});
    // A01 names the department 一班 and has its own canzhi 9. A02 names a department that does not
    // exist, and A03 names none. A01's VALUE is the text 1500.5, which the import turns into a
    // number.
    old.add("basedata", {oldBasedataColumns(),
                         {oldMachine({{"EQUIPMENTID", 5}, {"EQUIPMENTNO", "A01"}, {"VALUE", "1500.5"}, {"renxuan", "1"},
                                      {"useddepartment", "一班"}, {"canzhi", 9}}),
                          oldMachine({{"EQUIPMENTID", 9}, {"EQUIPMENTNO", "A02"}, {"useddepartment", "不存在"}}),
                          oldMachine({{"EQUIPMENTID", 12}, {"EQUIPMENTNO", "A03"}})}});
    old.add("EquipmentState", {{"EQUIPMENTID", "EQUIPMENTTIME", "EQUIPMENTMEMO", "EQUIPMENTSTATE", "EXPLAIN"},
                               {{5, "2001.03", "报废了", "L1", "报废"}}});
    old.add("fujian", {{"equid", "xuhao", "mingcheng", "xinghao", "guige", "changming", "riqi", "value", "gonglv",
                        "waixing", "zhongliang", "beizhu"},
                       {{5, 1, "电机", "", "", "", "2001.01", 300, 5.5, "", 20, ""}}});
    // incident has its columns but no rows, so the import copies nothing into it.
    old.add("incident", {{"incidentreason", "incidentkind", "incidentno", "incidentnumber", "do", "undo", "stoptime",
                          "stoplost", "fixfare", "memory", "niandu"},
                         {}});
    old.add("maintain", {{"myno", "name", "number", "main_good_total", "main_good_rate", "main_badnumber",
                          "main_stopnumber", "fix_oneyear", "fix_halfyear", "memory", "niandu"},
                         {{"00", "合计", 3, 2, 66.67, 1, 0, 0, 0, "", "2005"}}});
    old.add("deptable", {{"equipmentid", "adddate", "addvalue", "equipmentmemo"}, {{9, "2004.05", 100, "加装"}}});
    // yebianju and works have two rows each; oldImport checks that only the first is kept.
    old.add("yebianju", {{"Left", "Right", "Top", "Bottom"}, {{10, 10, 20, 20}, {1, 1, 1, 1}}});
    old.add("works", {{"WorksNO", "WorksName", "WorksAddress", "Phone", "Person"},
                      {{"001", "机械厂", "", "", ""}, {"002", "第二个", "", "", ""}}});
    old.add("valuechange", {{"changename", "changedate", "changereason"}, {{"变更1", "2003.01", "评估"}}});
    // The parameter row carries the canzhi that every imported machine receives. A Null
    // residualRate checks that an empty rate is written as empty.
    old.add("parameter", {{"lastdepreciated", "K", "zjrq", "canzhi"}, {{"2005.12", 1.5, "2000.01", residualRate}}});
    return old;
}

// Passing all these tables to run means every emptying question was answered yes.
QStringList allTables() { return OldVersionImport::questionTables(); }

QVariant at(const QSqlDatabase &db, const QString &select, const QVariantList &binds = {})
{
    return sql::scalar(db, select, binds);
}

// The rows of the equipment database an import or emptying must not lose.
QString snapshot(const QSqlDatabase &db)
{
    // One line per table, with rows in rowid order, cells joined by '|' and rows by ';'. <null>
    // marks Null so an empty string and a Null differ. Two equal snapshots mean no insert, delete
    // or change happened in these six tables.
    QStringList out;
    for (const char *t : {"basedata", "department", "equipmentstate", "Works", "parameter", "maintain"}) {
        QStringList rows;
        for (const QVariantList &r : sql::readRows(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QLatin1String(t)))) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            rows << cells.join(u'|');
        }
        out << QLatin1String(t) + QLatin1Char(':') + rows.join(u';');
    }
    return out.join(u'\n');
}

// A dBASE ledger file's columns (the marker "封存年月" among them), with BMXH.
QList<DbfField> ledgerFields()
{
    // 14 columns. 已折旧年月 is a date field; dbaseLedgerFile shows it stored as a month in
    // DEPRECIATEDTIME.
    return {text("设备编号", 10), text("设备名称"), text("使用部门"), text("BMXH", 4), DbfField{"原值", 'N', 12, 2},
            text("生产年月", 7), text("生产国别"), DbfField{"耐用年限", 'N', 3, 0}, text("类别", 3), text("特征", 2),
            text("标识", 3), text("备注"), text("封存年月", 7), DbfField{"已折旧年月", 'D', 8, 0}};
}

// Scripted replies for DbaseImport's hooks, and a record of what the run asked and reported. The
// hook lambdas capture `this`, so a Scripted must outlive every run its hooks are given to.
struct Scripted {
    // Overwrite replies are used in turn. Once the list is empty, every further question is
    // answered No.
    QList<OverwriteAnswer> answers;
    QStringList asked;
    QList<DbaseStepError> failed;
    int stopAfter = -1; // a stop request after this many rows stored
    // The reply to the stop confirmation.
    bool confirm = true;
    int stopsAsked = 0;
    // Counts yield calls. When the count reaches stopAfter the run is asked to stop. The default
    // -1 is never reached by counting up from 1, so no stop is requested.
    int storedSeen = 0;

    DbaseImport::Hooks hooks(DbaseImport &run)
    {
        DbaseImport::Hooks h;
        h.askOverwrite = [this](const QString &q) {
            asked << q;
            return answers.isEmpty() ? OverwriteAnswer::No : answers.takeFirst();
        };
        h.confirmStop = [this] {
            ++stopsAsked;
            return confirm;
        };
        // `run` is captured by reference, so requestStop reaches the same DbaseImport the hooks
        // are passed to.
        h.yield = [this, &run] {
            if (++storedSeen == stopAfter)
                run.requestStop();
        };
        h.stepFailed = [this](const DbaseStepError &e) { failed << e; };
        return h;
    }
};

// The cells of the workbook's sheet: reference -> text, as the export writes them (texts inline).
QHash<QString, QString> sheetCells(const QString &file)
{
    // unzip -p writes one member of the .xlsx archive to standard output, so the sheet XML is read
    // without unpacking to disk. Every test that calls this first skips when unzip is missing.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished();
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    QHash<QString, QString> cells;
    // A cell holds either a <v> value or an inline <is><t> string, and whichever capture matched
    // is kept. The expression is static, so it is built once for all calls.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*>(?:<v>([^<]*)</v>|<is><t[^>]*>([^<]*)</t></is>)</c>"));
    for (auto m = c.globalMatch(sheet); m.hasNext();) {
        const auto hit = m.next();
        cells.insert(hit.captured(1), hit.captured(2).isEmpty() ? hit.captured(3) : hit.captured(2));
    }
    return cells;
}

// The files in a folder, passing files included.
QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An empty array when the file cannot be opened, so a missing file compares as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // qFatal ends the test run when the file cannot be opened or is written short.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A little-endian number of `size` bytes at `at` of a dBASE header.
quint32 headerNumber(const QByteArray &b, int at, int size)
{
    // Little-endian: the loop starts at the highest byte and shifts each lower one in beneath it.
    // Example: bytes 0x41 then 0x01 give 0x0141 = 321.
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | uchar(b.at(at + i));
    return v;
}

void setHeaderNumber(QByteArray &b, int at, int size, quint32 v)
{
    // The inverse of headerNumber: byte i takes bits 8i to 8i+7 of v, lowest byte first. Bits
    // beyond `size` bytes are dropped.
    for (int i = 0; i < size; ++i)
        b[at + i] = char(v >> (8 * i) & 0xff);
}

} // namespace

// Slots paired with a _data slot run once per data row. Each slot that touches a database builds
// its own TempBase, and file tests use their own QTemporaryDir.
class TstLedgerExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeConversions_data();
    void codeConversions();
    void fileKinds_data();
    void fileKinds();
    void fileSizes();

    void oldImport_data();
    void oldImport();
    void oldImportClearOfRowsLeft();
    void oldQuestions();
    void oldImportChangesNothingOnFailure_data();
    void oldImportChangesNothingOnFailure();
    void oldCheck_data();
    void oldCheck();
    void accessReader();
    void accessReaderRefuses_data();
    void accessReaderRefuses();

    void dbaseLedgerFile();
    void dbaseScrappedAndTransferred();
    void dbaseOverwrite_data();
    void dbaseOverwrite();
    void dbaseStop_data();
    void dbaseStop();
    void dbaseRefusals_data();
    void dbaseRefusals();
    void dbaseHeaderChecks_data();
    void dbaseHeaderChecks();
    void dbaseFileEndsDuringRun();
    void dbaseMemoFields();
    void dbaseUnreadableMemos_data();
    void dbaseUnreadableMemos();
    void dbaseUnknownFieldType();
    void dbaseRefusesDataFiles_data();
    void dbaseRefusesDataFiles();
    void dbaseMissingColumns();

    void emptying();
    void emptyingFailsWhole();

    void exportDatabase();
    void exportDatabaseOnFullDisk_data();
    void exportDatabaseOnFullDisk();
    void exportWorkbook();
    void exportWorkbookCutsLongTexts();
    void exportWorkbookStopped();
    void exportRefusesDataFiles_data();
    void exportRefusesDataFiles();
};

void TstLedgerExchange::codeConversions_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected"); // "<fail>" when there is no conversion, "<none>" when not written

    const QVariant null;
    // SORT and LEDGER codes are three characters wide and CHARACTER two. Shorter inputs are placed
    // by character, as the rows show: 1Z becomes "1 Z", A8 becomes " A8" and 38 becomes "3 8". An
    // input longer than the width fails.
    QTest::newRow("class null") << "SORT" << null << "   ";
    QTest::newRow("class 1Z") << "SORT" << QVariant("1Z") << "1 Z";
    QTest::newRow("class YJG") << "SORT" << QVariant("YJG") << "YJG";
    QTest::newRow("class 1S3") << "SORT" << QVariant("1S3") << "1 S";
    QTest::newRow("class 123") << "SORT" << QVariant("123") << "123";
    QTest::newRow("class Y") << "SORT" << QVariant("Y") << "Y  ";
    QTest::newRow("class too long") << "SORT" << QVariant("1234") << "<fail>";
    QTest::newRow("feature null") << "CHARACTER" << null << "  ";
    QTest::newRow("feature N") << "CHARACTER" << QVariant("N") << " N";
    QTest::newRow("feature NT") << "CHARACTER" << QVariant("NT") << " N";
    QTest::newRow("feature T") << "CHARACTER" << QVariant("T") << "T ";
    QTest::newRow("feature too long") << "CHARACTER" << QVariant("TNX") << "<fail>";
    QTest::newRow("ledger null") << "LEDGER" << null << "   ";
    QTest::newRow("ledger 3A8") << "LEDGER" << QVariant("3A8") << "3A8";
    QTest::newRow("ledger A8") << "LEDGER" << QVariant("A8") << " A8";
    QTest::newRow("ledger 8") << "LEDGER" << QVariant("8") << "  8";
    QTest::newRow("ledger X") << "LEDGER" << QVariant("X") << "  X";
    QTest::newRow("ledger 38") << "LEDGER" << QVariant("38") << "3 8";
    QTest::newRow("ledger 4") << "LEDGER" << QVariant("4") << "4  ";
    QTest::newRow("ledger too long") << "LEDGER" << QVariant("3A8X") << "<fail>";
    // SCRAPPED and TRANSFERRED share stateLabel, with the first character fixed to '1' or '2'. A
    // leading digit of the input gives way to it and the letters follow: 3A8 gives 1A8 and 4 gives
    // "1  ". Null gives "1  ", but an empty string is not written at all.
    QTest::newRow("scrapped null") << "SCRAPPED" << null << "1  ";
    QTest::newRow("scrapped 3A") << "SCRAPPED" << QVariant("3A") << "1A ";
    QTest::newRow("scrapped A") << "SCRAPPED" << QVariant("A") << "1A ";
    QTest::newRow("scrapped 4") << "SCRAPPED" << QVariant("4") << "1  ";
    QTest::newRow("scrapped AB") << "SCRAPPED" << QVariant("AB") << "1AB";
    QTest::newRow("scrapped 3A8") << "SCRAPPED" << QVariant("3A8") << "1A8";
    QTest::newRow("scrapped empty") << "SCRAPPED" << QVariant("") << "<none>";
    QTest::newRow("transferred 0X") << "TRANSFERRED" << QVariant("0X") << "2X ";
    QTest::newRow("transferred too long") << "TRANSFERRED" << QVariant("0XXX") << "<fail>";
    // In these rows only a dotted month with one digit is zero-filled: 1998.5 becomes 1998.05.
    // 199805 and 1998.5a pass unchanged, and Null stays Null.
    QTest::newRow("month 1998.5") << "MONTH" << QVariant("1998.5") << "1998.05";
    QTest::newRow("month 1998.12") << "MONTH" << QVariant("1998.12") << "1998.12";
    QTest::newRow("month 199805") << "MONTH" << QVariant("199805") << "199805";
    QTest::newRow("month 1998.5a") << "MONTH" << QVariant("1998.5a") << "1998.5a";
    QTest::newRow("month null") << "MONTH" << null << "<null>";
}

void TstLedgerExchange::codeConversions()
{
    QFETCH(QString, rule);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // MONTH returns a QVariant, not a CodeResult, so it is checked on its own and the slot returns
    // early.
    if (rule == QLatin1String("MONTH")) {
        const QVariant v = monthZeroFill(value);
        QCOMPARE(v.isNull() ? QStringLiteral("<null>") : v.toString(), expected);
        return;
    }
    CodeResult r;
    if (rule == QLatin1String("SORT"))
        r = sortCode(value);
    else if (rule == QLatin1String("CHARACTER"))
        r = characterCode(value);
    else if (rule == QLatin1String("LEDGER"))
        r = ledgerLabel(value);
    else
        r = stateLabel(value, rule == QLatin1String("SCRAPPED") ? QLatin1Char('1') : QLatin1Char('2'));
    // failed is tested before written, so a failed conversion reads <fail> whatever written holds.
    QCOMPARE(r.failed ? QStringLiteral("<fail>") : !r.written ? QStringLiteral("<none>") : r.code, expected);
}

void TstLedgerExchange::fileKinds_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("kind");
    QTest::newRow("ledger") << QStringList{"设备编号", "封存年月"} << int(DbaseKind::Ledger);
    QTest::newRow("scrapped") << QStringList{"设备编号", "报废日期", "备注"} << int(DbaseKind::Scrapped);
    // The kind comes from the first marker column met in the file's column order. The same two
    // markers in the other order give Ledger.
    QTest::newRow("first marker wins") << QStringList{"调拨日期", "封存年月"} << int(DbaseKind::Transferred);
    QTest::newRow("other order") << QStringList{"封存年月", "调拨日期"} << int(DbaseKind::Ledger);
    QTest::newRow("none") << QStringList{"设备编号", "设备名称"} << int(DbaseKind::None);
}

void TstLedgerExchange::fileKinds()
{
    QFETCH(QStringList, columns);
    QFETCH(int, kind);
    QCOMPARE(int(dbaseKindOf(columns)), kind);
}

void TstLedgerExchange::fileSizes()
{
    // 1000 bytes count as a kb, and the size never shows as 0: 0 bytes give 1kb and 1499 give 2kb.
    // 1234567 gives 1,235kb, with a thousands separator; 1024-byte kb would give about 1,206.
    QCOMPARE(dbaseFileSize(0), QStringLiteral("1kb"));
    QCOMPARE(dbaseFileSize(1499), QStringLiteral("2kb"));
    QCOMPARE(dbaseFileSize(2600), QStringLiteral("3kb"));
    QCOMPARE(dbaseFileSize(1234567), QStringLiteral("1,235kb"));
}

void TstLedgerExchange::oldImport_data()
{
    QTest::addColumn<QVariant>("rate");
    QTest::newRow("residual rate") << QVariant(4.0);
    QTest::newRow("no residual rate") << QVariant(); // written as empty, not a failed statement
}

void TstLedgerExchange::oldImport()
{
    QFETCH(QVariant, rate);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // The reserved row holds a key that the old numbering would meet.
    mustExec(db, QStringLiteral("UPDATE department SET bmnm = 7 WHERE Number = 'X@#'"));
    // OLD1 and the factory row 旧厂 are gone in the results below, so the run replaces the rows of
    // the tables it copies.
    tb.addMachine(QStringLiteral("OLD1"));
    mustExec(db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('旧厂')"));
    MemoryOldDatabase old = oldDatabase(rate);
    OldVersionImport import(db);
    // check returns a DbError that converts to false when the old database has every table and
    // column the import needs.
    QVERIFY(!OldVersionImport::check(old));
    QStringList statuses;
    const DbError e = import.run(old, allTables(), [&](const QString &s) { statuses << s; });
    QVERIFY2(!e, qPrintable(e.text));
    QCOMPARE(statuses.size(), 10); // every table but `maintain` sets the status line
    // The second status line adds three dots to the first, so progress shows without a counter.
    QCOMPARE(statuses.first(), QStringLiteral("正在导入数据，请稍侯..."));
    QCOMPARE(statuses.at(1), QStringLiteral("正在导入数据，请稍侯......"));

    // departments numbered above every key, in the order of their numbers, the display name by rule
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT bmnm || ':' || COALESCE(Number, '') || ':' || Depart "
                                                    "FROM department ORDER BY bmnm")),
             (QStringList{"7:X@#:X@#", "8::无号部门", "9:01:一车间", "10:0101:一车间-一班", "11:02:二车间"}));
    // After the reserved row's 7, the department without a Number takes 8 and keeps a Null Number.
    // A01's useddepartment 一班 matches 0101's Department, so A01 gets BMNM 10, while 不存在 and an
    // empty name give 0.
    QVERIFY(at(db, QStringLiteral("SELECT Number FROM department WHERE bmnm = 8")).isNull());
    // machines keep their keys; the department by its own name, 0 without a match
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTID || ':' || EQUIPMENTNO || ':' || BMNM FROM basedata "
                                                    "ORDER BY EQUIPMENTID")),
             (QStringList{"5:A01:10", "9:A02:0", "12:A03:0"}));
    // The text 1500.5 is stored as a number, and renxuan is copied as 1.
    QCOMPARE(column(db, 5, QStringLiteral("VALUE")).toDouble(), 1500.5);
    QCOMPARE(column(db, 5, QStringLiteral("renxuan")).toInt(), 1);
    // every machine gets the old residual rate (its own is not copied), or none
    for (qint64 id : {5, 9, 12}) {
        const QVariant v = column(db, id, QStringLiteral("canzhi"));
        QCOMPARE(v.isNull(), rate.isNull());
        QCOMPARE(v.toDouble(), rate.toDouble());
    }
    // the state history without state codes; first rows only of the one-row tables
    QCOMPARE(at(db, QStringLiteral("SELECT EQUIPMENTTIME || EQUIPMENTMEMO || COALESCE(EQUIPMENTSTATE, '-') FROM equipmentstate")).toString(),
             QStringLiteral("2001.03报废了-"));
    QCOMPARE(at(db, QStringLiteral("SELECT group_concat(WorksName) FROM Works")).toString(), QStringLiteral("机械厂"));
    QCOMPARE(at(db, QStringLiteral("SELECT group_concat(\"Left\") FROM yebianju")).toString(), QStringLiteral("10.0"));
    // The parameter columns are copied as they are: 2005.12, 1.5 and 2000.01 joined.
    QCOMPARE(at(db, QStringLiteral("SELECT lastdepreciated || K || zjrq FROM parameter")).toString(), QStringLiteral("2005.121.52000.01"));
    QCOMPARE(count(db, QStringLiteral("fujian")), 1);
    QCOMPARE(count(db, QStringLiteral("maintain")), 1);
    QCOMPARE(count(db, QStringLiteral("incident")), 0);
}

// Rows the take-over leaves (a deleted machine's move, a depreciation backup) may name the old
// machines' keys: the machines move above every key named, their state history, attachments and
// value additions with them, and the rows left name no machine of the old file.
void TstLedgerExchange::oldImportClearOfRowsLeft()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date) VALUES (9, '2003-01-05')"));
    // The rows left name keys 9 and 20, the largest being 20. In the result each positive old key
    // is raised by 20 (5, 9 and 12 become 25, 29 and 32), so none lands on a key named by these
    // rows.
    mustExec(db, QStringLiteral("INSERT INTO huifu_zhejiu (zjrq, equipmentid, yizje) VALUES ('2003.01', 20, 100)"));
    MemoryOldDatabase old = oldDatabase();
    // a machine numbered 0 with an attachment, and one without a key: above every other
    old.find("basedata")->rows << oldMachine({{"EQUIPMENTID", 0}, {"EQUIPMENTNO", "A04"}})
                               << oldMachine({{"EQUIPMENTNO", "A05"}});
    // Key 0 raised by 20 would land on 20, and the keyless machine has nothing to raise. Both take
    // the next keys above the raised ones, 33 and 34, and the attachment of key 0 follows it to
    // 33.
    old.find("fujian")->rows << QVariantList{0, 1, "泵", "", "", "", "", 10, 1, "", 1, ""};
    const DbError e = OldVersionImport(db).run(old, allTables());
    QVERIFY2(!e, qPrintable(e.text));
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTID || ':' || EQUIPMENTNO FROM basedata ORDER BY EQUIPMENTID")),
             (QStringList{"25:A01", "29:A02", "32:A03", "33:A04", "34:A05"}));
    // The dependent rows follow the same mapping: the state row of 5 now names 25, and the
    // deptable row of 9 names 29.
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTID FROM equipmentstate")), QStringList{"25"});
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT equid || ':' || mingcheng FROM fujian ORDER BY equid")),
             (QStringList{"25:电机", "33:泵"}));
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT equipmentid FROM deptable")), QStringList{"29"});
    QCOMPARE(at(db, QStringLiteral("SELECT COUNT(*) FROM basedata WHERE EQUIPMENTID IN "
                                   "(SELECT yz_equipmentid FROM yizhuang UNION SELECT equipmentid FROM huifu_zhejiu)")).toInt(),
             0);
}

// askToEmpty returns the tables to empty. It returns an empty list when no table has rows beyond
// the reserved department, and no value once an answer is No.
void TstLedgerExchange::oldQuestions()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    OldVersionImport import(db);
    QStringList asked;
    DbError e;
    // a delivered database, its reserved department only: nothing to ask
    QCOMPARE(import.askToEmpty([&](const QString &q) { return asked << q, true; }, &e), std::optional<QStringList>(QStringList{}));
    // The lambdas use the comma operator: they record the question, then return true.
    QVERIFY(asked.isEmpty());

    tb.addMachine(QStringLiteral("Q1"));
    mustExec(db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('厂')"));
    mustExec(db, QStringLiteral("INSERT INTO department (bmnm, Number, Department) VALUES (3, NULL, '无号')"));
    // One question per table holding rows, in the order basedata, Works, department. department
    // counts because of the added row 3.
    QCOMPARE(import.askToEmpty([&](const QString &q) { return asked << q, true; }, &e),
             std::optional<QStringList>(QStringList{"basedata", "Works", "department"}));
    QCOMPARE(asked, (QStringList{"提示：系统检测到数据库中的basedata表中已有数据，要清空吗？",
                                 "提示：系统检测到数据库中的Works表中已有数据，要清空吗？",
                                 "提示：系统检测到数据库中的department表中已有数据，要清空吗？"}));
    // No ends the questions, and nothing is deleted
    const QString before = snapshot(db);
    asked.clear();
    // The second answer is No, since asked.size() is 2 by then. The questions stop there, and the
    // table already answered Yes is not emptied either.
    QVERIFY(!import.askToEmpty([&](const QString &q) { return asked << q, asked.size() < 2; }, &e));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(snapshot(db), before);
}

void TstLedgerExchange::oldImportChangesNothingOnFailure_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("duplicate equipment number") << "duplicate" << 2067;
    QTest::newRow("value that is no number") << "value" << int(olderr::kBadValue);
    QTest::newRow("table written since the question") << "written" << 3197;
}

void TstLedgerExchange::oldImportChangesNothingOnFailure()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 id = tb.addMachine(QStringLiteral("OLD1"), dept);
    mustExec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTSTATE) VALUES (?, 'L3')"), {id});
    const QString before = snapshot(db);

    MemoryOldDatabase old = oldDatabase();
    QStringList agreed = allTables();
    // a01 differs from the file's A01 only in letter case and counts as a duplicate. The text 十万
    // cannot be turned into a number. In the third case Works is left out of the agreed tables and
    // then written, so the run finds rows in a table it was not allowed to empty.
    if (fault == QLatin1String("duplicate"))
        old.find("basedata")->rows << oldMachine({{"EQUIPMENTID", 30}, {"EQUIPMENTNO", "a01"}});
    else if (fault == QLatin1String("value"))
        old.find("basedata")->rows << oldMachine({{"EQUIPMENTID", 30}, {"EQUIPMENTNO", "Z9"}, {"VALUE", "十万"}});
    else
        agreed.removeAll(QStringLiteral("Works")), mustExec(db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('新写入')"));
    // In the written case the expected state is taken after the write, so only the import's own
    // changes are measured.
    const QString expected = fault == QLatin1String("written") ? snapshot(db) : before;
    const DbError e = OldVersionImport(db).run(old, agreed);
    QCOMPARE(e.code, code);
    // Whichever step fails, the database matches the snapshot: the run changes all or nothing.
    QCOMPARE(snapshot(db), expected);
}

void TstLedgerExchange::oldCheck_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("dropColumn");
    QTest::addColumn<int>("code");
    QTest::newRow("table missing") << "fujian" << "" << int(olderr::kTableMissing);
    QTest::newRow("department name missing") << "basedata" << "useddepartment" << int(olderr::kColumnMissing);
    QTest::newRow("residual rate missing") << "parameter" << "canzhi" << int(olderr::kColumnMissing);
}

void TstLedgerExchange::oldCheck()
{
    QFETCH(QString, table);
    QFETCH(QString, dropColumn);
    QFETCH(int, code);
    MemoryOldDatabase complete = oldDatabase();
    MemoryOldDatabase old;
    // The complete old database is copied table by table. The named table is left out, or, when
    // dropColumn is set, only that column and the matching cell of every row.
    for (const QString &name : complete.tables()) {
        if (name == table && dropColumn.isEmpty())
            continue;
        MemoryOldDatabase::Table t = *complete.find(name);
        if (name == table) {
            const int i = int(t.columns.indexOf(dropColumn));
            t.columns.removeAt(i);
            for (QVariantList &r : t.rows)
                r.removeAt(i);
        }
        old.add(name, t);
    }
    const DbError e = OldVersionImport::check(old);
    QCOMPARE(e.code, code);
    // The error text names what is missing: the column when one was dropped, otherwise the table.
    QVERIFY(e.text.contains(dropColumn.isEmpty() ? table : dropColumn));
}

void TstLedgerExchange::accessReader()
{
    // Jet 4
    DbError e;
    // The Jet 4 sample is read through the same OldDatabase and OldTable interface as the memory
    // database above.
    std::unique_ptr<OldDatabase> jet4 = openAccessDatabase(kFixture + QStringLiteral("/access-sample.mdb"), &e);
    QVERIFY2(jet4, qPrintable(e.text));
    std::unique_ptr<OldTable> dates = jet4->table(QStringLiteral("datetest"), &e);
    QVERIFY(dates);
    QVariantList row;
    QVERIFY(dates->next(&row, &e));
    QCOMPARE(row.at(int(dates->columns().indexOf("IDCol"))).toString(), QStringLiteral("1"));
    QCOMPARE(row.at(int(dates->columns().indexOf("ShortTextCol"))).toString(), QStringLiteral("Hello"));

    // Jet 3, with a name rewritten in code page 936 in a copy
    QTemporaryDir dir;
    QFile sample(kFixture + QStringLiteral("/jet3-sample.mdb"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QByteArray bytes = sample.readAll();
    // The replacement must have the same byte length so no offset in the file moves. 设备号 is six
    // bytes in code page 936, as many as "Speedy".
    const QByteArray speedy("Speedy Express");
    const QByteArray chinese = toGbk(QStringLiteral("设备号")) + " Express";
    QCOMPARE(chinese.size(), speedy.size());
    const qsizetype where = bytes.indexOf(speedy);
    QVERIFY(where > 0);
    bytes.replace(where, speedy.size(), chinese);
    const QString patched = dir.filePath(QStringLiteral("old.mdb"));
    QFile out(patched);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    // The same reads run on the unchanged sample and on the patched copy. Only the first shipper's
    // company name differs, decoded from code page 936 in the copy.
    for (const QString &path : {kFixture + QStringLiteral("/jet3-sample.mdb"), patched}) {
        std::unique_ptr<OldDatabase> jet3 = openAccessDatabase(path, &e);
        QVERIFY2(jet3, qPrintable(e.text));
        QVERIFY(jet3->tables().contains(QStringLiteral("Shippers")));
        std::unique_ptr<OldTable> shippers = jet3->table(QStringLiteral("Shippers"), &e);
        QVERIFY(shippers);
        const QStringList cols = shippers->columns();
        QStringList read;
        while (shippers->next(&row, &e))
            read << row.at(int(cols.indexOf("ShipperID"))).toString() + QLatin1Char(':')
                    + row.at(int(cols.indexOf("CompanyName"))).toString() + QLatin1Char(':') + row.at(int(cols.indexOf("Phone"))).toString();
        QCOMPARE(read.size(), 3);
        QCOMPARE(read.first(), (path == patched ? QStringLiteral("1:设备号 Express") : QStringLiteral("1:Speedy Express"))
                                   + QStringLiteral(":(503) 555-9831"));
        // a file of another program is refused before anything is asked
        QCOMPARE(OldVersionImport::check(*jet3).code, int(olderr::kTableMissing));
    }
}

void TstLedgerExchange::accessReaderRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("missing") << "missing" << int(olderr::kFileNotFound);
    QTest::newRow("not an Access file") << "text" << int(olderr::kNotADatabase);
    QTest::newRow("damaged") << "damaged" << int(olderr::kNotADatabase);
    // never opened: closing it would drop the program's database locks
    QTest::newRow("the database in use") << "in use" << int(olderr::kFileInUse);
    QTest::newRow("the database in use, by another name") << "in use, linked" << int(olderr::kFileInUse);
}

void TstLedgerExchange::accessReaderRefuses()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("old.mdb"));
    std::optional<TempBase> tb;
    // The in-use cases open a TempBase's equipment database first, so the file is live in this
    // process.
    if (kind.startsWith(QLatin1String("in use"))) {
        tb.emplace();
        tb->equipment();
        // In the linked case, ::link makes a second directory entry for the same file, so the
        // reader has to recognise the file itself, not its path.
        if (kind == QLatin1String("in use"))
            path = equipmentDbPath(tb->base());
        else // a hard link: another name of the same file
            QVERIFY(::link(QFile::encodeName(equipmentDbPath(tb->base())).constData(),
                           QFile::encodeName(path).constData()) == 0);
    } else if (kind != QLatin1String("missing")) {
        // The text case writes 4096 'x' bytes; the damaged case keeps only the first 2048 bytes of
        // the Jet 3 sample.
        QFile sample(kFixture + QStringLiteral("/jet3-sample.mdb"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        // a damaged file: its first page only
        const QByteArray bytes = kind == QLatin1String("text") ? QByteArray(4096, 'x') : sample.read(2048);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }
    DbError e;
    QVERIFY(!openAccessDatabase(path, &e));
    QCOMPARE(e.code, code);
}

void TstLedgerExchange::dbaseLedgerFile()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    // A department 仓库 without a Number at bmnm 20. The file's row B2 names it with the number 03.
    mustExec(db, QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (20, NULL, '仓库', '仓库')"));
    // B0's L1 state row must survive the import of other machines.
    const qint64 old = tb.addMachine(QStringLiteral("B0"));
    mustExec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTSTATE, EXPLAIN) "
                                "VALUES (?, '1990.01', 'L1', '报废')"),
             {old});
    // a deleted machine's attachment and move
    mustExec(db, QStringLiteral("INSERT INTO fujian (equid, mingcheng) VALUES (?, '电机')"), {old + 3});
    // The attachment names B0's key + 3 and the move B0's key + 1, keys with no machine. New
    // machines must start above both.
    mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date) VALUES (?, '2003-01-05')"), {old + 1});
    QTemporaryDir dir;
    const QString file = writeDbf(dir.filePath(QStringLiteral("taizhang.dbf")), ledgerFields(),
                                  {{"B1", "车床", "一班", "0101", "15000.50", "1998.5", "", "", "1Z", "N", "3A8", "修过", "2001.3", "20030415"},
                                   {"B2", "", "仓库", "03", "", "", "日本", "12", "YJ", "", "A8", "", "", ""},
                                   {"B3", "铣床", "", "", "", "1998.12", "", "", "", "", "", "", "", ""}});
    DbaseImport run(db);
    Scripted s;
    // A Scripted with no answers would say No to any overwrite, but none of B1 to B3 exists yet.
    const DbaseImport::Outcome o = run.run(file, QStringLiteral("taizhang"), s.hooks(run));
    QCOMPARE(int(o.end), int(DbaseImport::End::Done));
    QCOMPARE(o.stored, 3);
    // the file lacks several columns: told once, and nothing else failed
    QCOMPARE(s.failed.size(), 1);
    QVERIFY(s.failed.first().missingColumn);

    // new keys above the largest and above every key the deleted machine's rows name; columns by
    // their rules
    const qint64 b1 = old + 4;
    // B1, B2 and B3 take consecutive keys from B0 + 4, in file order.
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO IN ('B1','B2','B3') "
                                                    "ORDER BY EQUIPMENTID")),
             (QStringList{QString::number(b1), QString::number(b1 + 1), QString::number(b1 + 2)}));
    // c0v0 receives the same figure as VALUE.
    QCOMPARE(column(db, b1, QStringLiteral("VALUE")).toDouble(), 15000.5);
    QCOMPARE(column(db, b1, QStringLiteral("c0v0")).toDouble(), 15000.5);
    // From the file: 1998.5 is zero-filled to 1998.05, an empty 生产国别 is stored as '' rather than
    // Null, and an empty 耐用年限 becomes 99. The date 20030415 of 已折旧年月 becomes 2003.04.
    QCOMPARE(column(db, b1, QStringLiteral("PRODUCEDDATE")).toString(), QStringLiteral("1998.05"));
    QCOMPARE(column(db, b1, QStringLiteral("PRODUCEDNATIONALITY")).toString(), QString());
    QVERIFY(!column(db, b1, QStringLiteral("PRODUCEDNATIONALITY")).isNull());
    QCOMPARE(column(db, b1, QStringLiteral("DATEFROM")).toString(), QString());
    QCOMPARE(column(db, b1, QStringLiteral("LIFESPAN")).toInt(), 99);
    QCOMPARE(column(db, b1 + 1, QStringLiteral("LIFESPAN")).toInt(), 12);
    // SORT 1Z gives "1 Z", CHARACTER N gives " N", and LABEL 3A8 stays as it is, so the three
    // joined read "1 Z N3A8".
    QCOMPARE(column(db, b1, QStringLiteral("SORT")).toString() + column(db, b1, QStringLiteral("CHARACTER")).toString()
                 + column(db, b1, QStringLiteral("LABEL")).toString(),
             QStringLiteral("1 Z N3A8"));
    QCOMPARE(column(db, b1 + 1, QStringLiteral("LABEL")).toString(), QStringLiteral(" A8"));
    QCOMPARE(column(db, b1, QStringLiteral("SEALEDDATE")).toString(), QStringLiteral("2001.03"));
    QCOMPARE(column(db, b1, QStringLiteral("DEPRECIATEDTIME")).toString(), QStringLiteral("2003.04"));
    QCOMPARE(column(db, b1, QStringLiteral("BMXH")).toString(), QStringLiteral("0101"));

    // a department made under its level-1 department; one without a number gets the file's
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT COALESCE(Number, '') || ':' || Depart FROM department "
                                                    "WHERE Number IS NOT 'X@#' ORDER BY bmnm")),
             (QStringList{"01:一车间", "03:仓库", "0101:一车间-一班"}));
    // B1's 一班 with BMXH 0101 is created under 01 as bmnm 21, above the existing 20. B2's 仓库
    // matches bmnm 20, which takes the file's number 03.
    QCOMPARE(column(db, b1, QStringLiteral("BMNM")).toLongLong(), 21);
    QCOMPARE(column(db, b1 + 1, QStringLiteral("BMNM")).toLongLong(), 20);
    // B3 names no department and gets 0. The state check that follows shows sealed B1 with an L3
    // row holding 封存年月 as written (2001.3) and its 备注 as memo.
    QCOMPARE(column(db, b1 + 2, QStringLiteral("BMNM")).toLongLong(), 0);

    // the sealed machine's state row; the other machine's history is kept
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTID || ':' || COALESCE(EQUIPMENTTIME, '') || ':' || "
                                                    "COALESCE(EQUIPMENTMEMO, '') || ':' || EQUIPMENTSTATE || EXPLAIN "
                                                    "FROM equipmentstate ORDER BY rowid")),
             (QStringList{QStringLiteral("%1:1990.01::L1报废").arg(old), QStringLiteral("%1:2001.3:修过:L3封存").arg(b1)}));
}

void TstLedgerExchange::dbaseScrappedAndTransferred()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 kept = tb.addMachine(QStringLiteral("C1"));
    mustExec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTSTATE) VALUES (?, '1999.09', 'L3')"), {kept});
    QTemporaryDir dir;
    const QString scrapped = writeDbf(dir.filePath(QStringLiteral("baofei.dbf")),
                                      {text("设备编号", 10), text("标识", 3), DbfField{"报废日期", 'D', 8, 0}, text("备注")},
                                      {{"C1", "3A", "20020105", "锈蚀"}});
    const QString transferred = writeDbf(dir.filePath(QStringLiteral("diaobo.DBF")),
                                         {text("设备编号", 10), text("标识", 3), text("调拨日期", 7), text("调拨去向"),
                                          DbfField{"调拨价", 'N', 10, 2}, text("备注")},
                                         {{"C2", "4", "2003.7", "二厂", "5000.00", "旧"}, {"C3", "", "", "", "", ""},
                                          {"C4", "", "", "", "1234.50", ""}});
    DbaseImport run(db);
    Scripted s;
    // The scrapped file's C1 exists, so one question is asked and the Yes overwrites it. Label 3A
    // becomes "1A ".
    s.answers = {OverwriteAnswer::Yes};
    QCOMPARE(int(run.run(scrapped, QStringLiteral("baofei"), s.hooks(run)).end), int(DbaseImport::End::Done));
    QCOMPARE(s.asked, QStringList{QStringLiteral("设备编号C1已存在，覆盖它吗？")});
    QCOMPARE(column(db, kept, QStringLiteral("LABEL")).toString(), QStringLiteral("1A "));
    // The same Scripted is reused with an empty answer list. The transferred machines are all new,
    // so nothing is asked.
    QCOMPARE(int(run.run(transferred, QStringLiteral("diaobo"), s.hooks(run)).end), int(DbaseImport::End::Done));
    // C2 to C4 take the keys after C1's, in file order. Labels 4 and empty both give "2  ".
    const qint64 c2 = kept + 1;
    QCOMPARE(column(db, c2, QStringLiteral("LABEL")).toString(), QStringLiteral("2  "));
    QCOMPARE(column(db, c2 + 1, QStringLiteral("LABEL")).toString(), QStringLiteral("2  "));
    // C1 keeps its L3 row and gains an L1 row dated 2002.01 from 20020105, with the remark as
    // memo. For transfers, 2003.7 becomes 2003.07. The memo is built from destination, price and
    // remark on CRLF-separated lines, blank parts left out but the CRLF before the price kept.
    // Prices lose trailing zeros: 5000.00 gives 5000.
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTID || ':' || COALESCE(EQUIPMENTTIME, '') || ':' || "
                                                    "COALESCE(EQUIPMENTMEMO, '') || ':' || EQUIPMENTSTATE || COALESCE(EXPLAIN, '') "
                                                    "FROM equipmentstate ORDER BY rowid")),
             (QStringList{QStringLiteral("%1:1999.09::L3").arg(kept), QStringLiteral("%1:2002.01:锈蚀:L1报废").arg(kept),
                          QStringLiteral("%1:2003.07:调拨去向：二厂\r\n调拨价：5000\r\n备注：旧:L2调拨").arg(c2),
                          QStringLiteral("%1:::L2调拨").arg(c2 + 1), QStringLiteral("%1::\r\n调拨价：1234.5:L2调拨").arg(c2 + 2)}));
}

void TstLedgerExchange::dbaseOverwrite_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("names"); // the names of D1..D3 afterwards
    QTest::addColumn<int>("end");
    using A = OverwriteAnswer;
    const int done = int(DbaseImport::End::Done);
    // asked counts questions for D1 to D3. AllYes and AllNo end the questions. Closed ends the
    // whole run as Cancelled, with D1 overwritten and D2 and D3 untouched.
    QTest::newRow("yes, no, yes") << QList<int>{int(A::Yes), int(A::No), int(A::Yes)} << 3 << "新,旧,新" << done;
    QTest::newRow("all yes") << QList<int>{int(A::AllYes)} << 1 << "新,新,新" << done;
    QTest::newRow("yes, then all no") << QList<int>{int(A::Yes), int(A::AllNo)} << 2 << "新,旧,旧" << done;
    QTest::newRow("closed") << QList<int>{int(A::Yes), int(A::Closed)} << 2 << "新,旧,旧" << int(DbaseImport::End::Cancelled);
}

void TstLedgerExchange::dbaseOverwrite()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, asked);
    QFETCH(QString, names);
    QFETCH(int, end);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    QList<qint64> ids;
    // D1 to D3 exist with the name 旧, so each row of the file with that number raises the
    // overwrite question.
    for (const char *no : {"D1", "D2", "D3"}) {
        ids << tb.addMachine(QString::fromLatin1(no));
        mustExec(db, QStringLiteral("UPDATE basedata SET EQUIPMENTNAME = '旧' WHERE EQUIPMENTID = ?"), {ids.last()});
    }
    QTemporaryDir dir;
    // X9 is first in the file and new, so it is stored before any question, in every data row
    // including Closed.
    const QString file = writeDbf(dir.filePath(QStringLiteral("t.dbf")), ledgerFields(),
                                  {{"X9", "新"}, {"D1", "新"}, {"D2", "新"}, {"D3", "新"}});
    DbaseImport run(db);
    Scripted s;
    for (int a : answers)
        s.answers << OverwriteAnswer(a);
    // Any answers left unused stay in the list, and questions beyond it get No.
    const DbaseImport::Outcome o = run.run(file, QStringLiteral("t"), s.hooks(run));
    QCOMPARE(int(o.end), end);
    QCOMPARE(s.asked.size(), asked);
    QStringList got;
    for (qint64 id : ids)
        got << column(db, id, QStringLiteral("EQUIPMENTNAME")).toString();
    QCOMPARE(got.join(u','), names);
    QCOMPARE(count(db, QStringLiteral("basedata"), QStringLiteral("EQUIPMENTNO = 'X9'")), 1);
}

void TstLedgerExchange::dbaseStop_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("end");
    // The stop requested after the 4th stored row either ends the run with those 4 (confirmed) or
    // is withdrawn, and all 10 are stored.
    QTest::newRow("stop confirmed") << true << 4 << int(DbaseImport::End::Stopped);
    QTest::newRow("stop withdrawn") << false << 10 << int(DbaseImport::End::Done);
}

void TstLedgerExchange::dbaseStop()
{
    QFETCH(bool, confirm);
    QFETCH(int, stored);
    QFETCH(int, end);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    QList<QStringList> rows;
    for (int i = 0; i < 10; ++i)
        rows << QStringList{QStringLiteral("E%1").arg(i), QStringLiteral("机床")};
    QTemporaryDir dir;
    const QString file = writeDbf(dir.filePath(QStringLiteral("t.dbf")), ledgerFields(), rows);
    DbaseImport run(db);
    Scripted s;
    // The yield hook counts calls and requests the stop on the 4th. The run then asks confirmStop
    // exactly once.
    s.stopAfter = 4;
    s.confirm = confirm;
    const DbaseImport::Outcome o = run.run(file, QStringLiteral("t"), s.hooks(run));
    QCOMPARE(int(o.end), end);
    QCOMPARE(s.stopsAsked, 1);
    QCOMPARE(o.stored, stored);
    // the machines stored before the stop stay, committed
    QCOMPARE(count(db, QStringLiteral("basedata")), stored);
    // No transaction is left open after either ending.
    QCOMPARE(Transaction::depth(db), 0);
}

void TstLedgerExchange::dbaseRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // A file whose columns name no kind and a file that is not dBASE get the same structure
    // message. A ledger file without 设备编号 gets the unknown-field message. An empty ledger file
    // ends Done with no message.
    QTest::newRow("no kind") << "nokind" << "“t”表的结构不符合转换要求，数据无法导入！";
    QTest::newRow("not a dBASE file") << "text" << "“t”表的结构不符合转换要求，数据无法导入！";
    QTest::newRow("no equipment number") << "nonumber" << "系统在“t”表中发现了无法确认的字段，数据转换过程将被终止！";
    QTest::newRow("no rows") << "empty" << "";
}

void TstLedgerExchange::dbaseRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const QString before = snapshot(db);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    // A 使用部门 column is present in the first two refused files, so a refusal must come before any
    // department is made.
    if (kind == QLatin1String("nokind")) {
        writeDbf(path, {text("设备编号", 10), text("使用部门")}, {{"F1", "新部门"}});
    } else if (kind == QLatin1String("nonumber")) {
        writeDbf(path, {text("编号", 10), text("使用部门"), text("封存年月", 7)}, {{"F1", "新部门", ""}});
    } else if (kind == QLatin1String("empty")) {
        writeDbf(path, ledgerFields(), {});
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a table");
    }
    DbaseImport run(db);
    Scripted s;
    const DbaseImport::Outcome o = run.run(path, QStringLiteral("t"), s.hooks(run));
    // An empty message means Done, any other means Failed.
    QCOMPARE(int(o.end), int(message.isEmpty() ? DbaseImport::End::Done : DbaseImport::End::Failed));
    QCOMPARE(o.message, message);
    QCOMPARE(snapshot(db), before); // not even a department
}

void TstLedgerExchange::dbaseHeaderChecks_data()
{
    QTest::addColumn<QString>("lie");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a true header, a text field 255 wide") << "none" << false;
    QTest::newRow("a width of 0 that the record length still counts") << "width0" << true;
    QTest::newRow("a field beyond the record") << "beyond" << true;
    QTest::newRow("a header too short for its descriptors") << "shortheader" << true;
    QTest::newRow("descriptors without their end mark") << "noend" << true;
    QTest::newRow("a file shorter than its records") << "shortfile" << true;
}

void TstLedgerExchange::dbaseHeaderChecks()
{
    QFETCH(QString, lie);
    QFETCH(bool, refused);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    tb.addMachine(QStringLiteral("KEEP"));
    const QString before = snapshot(db);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    const QString remark = QString(127, QChar(u'修')) + QLatin1Char('X'); // 255 bytes
    writeDbf(path, {text("设备编号", 10), text("设备名称"), text("备注", 255), text("封存年月", 7)},
             {{"H1", "车床", remark, ""}, {"H2", "铣床", "", ""}});
    QByteArray bytes = fileBytes(path);
    // dBASE layout: a 32-byte file header, then one 32-byte descriptor per field with the width at
    // byte 16. The second field's descriptor starts at 64, so its width sits at 80.
    constexpr int nameWidth = 32 + 32 + 16; // the width in the second field's descriptor
    // After 4 descriptors the 0x0D end mark is at 32 + 4 × 32 = 160.
    constexpr int endMark = 32 + 4 * 32;
    QCOMPARE(int(bytes.at(endMark)), 0x0d);
    // Bytes 8–9 hold the header length and bytes 10–11 the record length, both little-endian.
    // Taking 5 from the record length puts the last field past the record's end. Taking 32 from
    // the header length leaves no room for the fourth descriptor and its end mark. Chopping 10
    // bytes leaves the last record incomplete.
    if (lie == QLatin1String("width0"))
        bytes[nameWidth] = 0; // the name's 20 bytes are still in every record
    else if (lie == QLatin1String("beyond"))
        setHeaderNumber(bytes, 10, 2, headerNumber(bytes, 10, 2) - 5);
    else if (lie == QLatin1String("shortheader"))
        setHeaderNumber(bytes, 8, 2, headerNumber(bytes, 8, 2) - 32);
    else if (lie == QLatin1String("noend"))
        bytes[endMark] = ' ';
    else if (lie == QLatin1String("shortfile"))
        bytes.chop(10);
    putFileBytes(path, bytes);

    DbaseImport run(db);
    Scripted s;
    const DbaseImport::Outcome o = run.run(path, QStringLiteral("t"), s.hooks(run));
    // A refused file writes nothing, not even a department, and KEEP stays as it was.
    if (refused) {
        QCOMPARE(int(o.end), int(DbaseImport::End::Failed));
        QCOMPARE(o.message, QStringLiteral("“t”表的结构不符合转换要求，数据无法导入！"));
        QCOMPARE(snapshot(db), before); // nothing written
        return;
    }
    QCOMPARE(int(o.end), int(DbaseImport::End::Done));
    QCOMPARE(o.stored, 2);
    // The unaltered file is read whole, including the 255-byte remark of 255-wide text.
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTNO || ':' || EQUIPMENTNAME || ':' || COALESCE(REMARK, '') "
                                                    "FROM basedata WHERE EQUIPMENTNO LIKE 'H%' ORDER BY EQUIPMENTNO")),
             (QStringList{QStringLiteral("H1:车床:") + remark, QStringLiteral("H2:铣床:")}));
}

void TstLedgerExchange::dbaseFileEndsDuringRun()
{
    // A file cut short after its header was checked (another program still writing it): the
    // machines stored before stay, and the message says how many.
    TempBase tb;
    // 120 rows, so the file reaches well past the cut made below.
    QSqlDatabase db = tb.equipment();
    QList<QStringList> rows;
    for (int i = 0; i < 120; ++i)
        rows << QStringList{QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("机床")};
    QTemporaryDir dir;
    const QString path = writeDbf(dir.filePath(QStringLiteral("t.dbf")), ledgerFields(), rows);
    const QByteArray head = fileBytes(path).left(12);
    // The cut keeps the header and exactly 50 whole records: header length + 50 × record length.
    const qint64 cut = headerNumber(head, 8, 2) + 50 * qint64(headerNumber(head, 10, 2));
    DbaseImport run(db);
    Scripted s;
    DbaseImport::Hooks hooks = s.hooks(run);
    bool truncated = false;
    // This hook replaces Scripted's yield and truncates on its first call only. `truncated`
    // records that the resize succeeded.
    hooks.yield = [&] {
        if (!truncated)
            truncated = QFile::resize(path, cut);
    };
    const DbaseImport::Outcome o = run.run(path, QStringLiteral("t"), hooks);
    QVERIFY(truncated);
    QCOMPARE(int(o.end), int(DbaseImport::End::Failed));
    // The 50 stored machines are committed and stay. The message names record 51, where the file
    // now ends.
    QCOMPARE(o.stored, 50);
    QCOMPARE(o.message, QStringLiteral("“t”表的结构不符合转换要求，数据无法导入！\n"
                                       "文件在第51条记录处提前结束，此前导入的50台设备已存入数据库。"));
    QCOMPARE(count(db, QStringLiteral("basedata")), 50);
    QCOMPARE(Transaction::depth(db), 0);
}

void TstLedgerExchange::dbaseMemoFields()
{
    QTemporaryDir dir;
    const QList<DbfField> fields{text("设备编号", 10), text("设备名称"), DbfField{"备注", 'M', 10, 0}, text("标识", 3),
                                 text("封存年月", 7)};
    const QString path = dir.filePath(QStringLiteral("tz.dbf"));
    const QString longText = QString(300, QChar(u'长')) + QStringLiteral("尾\r\n第二行"); // over two blocks
    // writeDbt returns the block number of each text, and the memo column stores that number as
    // text. The memo file's name is upper-case beside a lower-case table.
    const QList<int> blocks = qorva::test::writeDbt(dir.filePath(QStringLiteral("TZ.DBT")), {longText, QStringLiteral("修过")});
    writeDbf(path, fields,
             {{"M1", "车床", QString::number(blocks.at(0)), "3", "2001.03"}, {"M2", "铣床", "", "", ""},
              {"M3", "刨床", QString::number(blocks.at(1)), "", ""}});
    const auto remarks = [](const QSqlDatabase &db) {
        return qorva::test::column(db, QStringLiteral("SELECT COALESCE(REMARK, '<null>') FROM basedata ORDER BY EQUIPMENTNO"));
    };
    {
        // the texts come from the memo file beside the table (its name's letter case aside)
        TempBase tb;
        // The run is given the database directly, with no snapshot; each block below uses a
        // TempBase of its own.
        DbaseImport run(tb.equipment());
        Scripted s;
        QStringList notices;
        DbaseImport::Hooks hooks = s.hooks(run);
        // notice collects messages that do not stop the run. None is expected while the memo file
        // is found.
        hooks.notice = [&](const QString &t) { notices << t; };
        QCOMPARE(int(run.run(path, QStringLiteral("tz"), hooks).end), int(DbaseImport::End::Done));
        QCOMPARE(remarks(tb.equipment()), (QStringList{longText, "<null>", "修过"}));
        // M1 is sealed, so its state row gets the remark as memo, the long text in full.
        QCOMPARE(at(tb.equipment(), QStringLiteral("SELECT EQUIPMENTMEMO FROM equipmentstate")).toString(), longText);
        QVERIFY(notices.isEmpty());
    }
    {
        // a dBASE IV memo file: blocks of the length its header says, each text after its length
        const QList<int> at4 = qorva::test::writeDbt(dir.filePath(QStringLiteral("t4.dbt")), {longText, QStringLiteral("修过")}, 64);
        // The same rows, pointing at the blocks of the 64-byte memo file.
        const QString path4 = writeDbf(dir.filePath(QStringLiteral("t4.dbf")), fields,
                                       {{"M1", "车床", QString::number(at4.at(0)), "3", "2001.03"}, {"M2", "铣床", "", "", ""},
                                        {"M3", "刨床", QString::number(at4.at(1)), "", ""}});
        TempBase tb;
        DbaseImport run(tb.equipment());
        Scripted s;
        QCOMPARE(int(run.run(path4, QStringLiteral("t4"), s.hooks(run)).end), int(DbaseImport::End::Done));
        QCOMPARE(remarks(tb.equipment()), (QStringList{longText, "<null>", "修过"}));
    }
    // without the memo file: the memo columns stay empty, and the user is told once
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("TZ.DBT"))));
    TempBase tb;
    DbaseImport run(tb.equipment());
    Scripted s;
    QStringList notices;
    DbaseImport::Hooks hooks = s.hooks(run);
    hooks.notice = [&](const QString &t) { notices << t; };
    const DbaseImport::Outcome o = run.run(path, QStringLiteral("tz"), hooks);
    QCOMPARE(int(o.end), int(DbaseImport::End::Done));
    QCOMPARE(o.stored, 3);
    // All three REMARK values stay Null. The notice names the memo file in lower case, tz.dbt,
    // after the table's name, and is given once for the table.
    QCOMPARE(remarks(tb.equipment()), (QStringList{"<null>", "<null>", "<null>"}));
    QCOMPARE(notices, QStringList{QStringLiteral("“tz”表的备注型字段（备注）的内容存放在文件“tz.dbt”中，该文件找不到，这些字段将不导入内容。")});
}

void TstLedgerExchange::dbaseUnreadableMemos_data()
{
    QTest::addColumn<int>("blockSize"); // 0: dBASE III
    QTest::addColumn<QString>("number"); // the second row's block: "<wrap>" lands on the first row's memo
    // Each bad number is tried with dBASE III, 512-byte blocks, and with dBASE IV, 64-byte blocks.
    for (const int size : {0, 64}) {
        const char *version = size ? "dBASE IV" : "dBASE III";
        QTest::addRow("%s, a number too long for any file", version) << size << "99999999999999999999";
        QTest::addRow("%s, a number whose offset wraps round", version) << size << "<wrap>";
        QTest::addRow("%s, a block past the end", version) << size << "<end>";
        QTest::addRow("%s, no number", version) << size << "12AB";
    }
}

// A memo whose block number cannot be a block of its file (a crafted or damaged file) is imported
// empty, never as the text of another row; the other memos are read, and the closing message
// says how many stayed empty.
void TstLedgerExchange::dbaseUnreadableMemos()
{
    QFETCH(int, blockSize);
    QFETCH(QString, number);
    QTemporaryDir dir;
    const QList<int> blocks = qorva::test::writeDbt(dir.filePath(QStringLiteral("t.dbt")), {QStringLiteral("第一台的备注"), QStringLiteral("第三台")}, blockSize);
    const qint64 length = QFileInfo(dir.filePath(QStringLiteral("t.dbt"))).size();
    // Worked number: 2^58 × 64 = 2^64 and 2^55 × 512 = 2^64. The number's byte offset, taken
    // modulo 2^64, therefore equals the first memo's. The <end> case asks for the block three past
    // the last that the file's length holds.
    if (number == QLatin1String("<wrap>")) // times the block length, 2^64 more than the first memo's offset
        number = QString::number((qint64(1) << (blockSize ? 58 : 55)) + blocks.at(0));
    else if (number == QLatin1String("<end>"))
        number = QString::number(length / (blockSize ? blockSize : 512) + 3);
    const QString path = writeDbf(dir.filePath(QStringLiteral("t.dbf")),
                                  {text("设备编号", 10), DbfField{"备注", 'M', 20, 0}, text("封存年月", 7)},
                                  {{"U1", QString::number(blocks.at(0)), ""}, {"U2", number, ""}, {"U3", QString::number(blocks.at(1)), ""}});
    TempBase tb;
    DbaseImport run(tb.equipment());
    Scripted s;
    const DbaseImport::Outcome o = run.run(path, QStringLiteral("t"), s.hooks(run));
    QCOMPARE(int(o.end), int(DbaseImport::End::Done));
    QCOMPARE(o.stored, 3);
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT COALESCE(REMARK, '<null>') FROM basedata ORDER BY EQUIPMENTNO")),
             (QStringList{"第一台的备注", "<null>", "第三台"}));
    // Only U2's memo counts as unreadable; U1 and U3 are read normally.
    QCOMPARE(o.unreadableMemos, 1);
    QCOMPARE(o.memoNotice, QStringLiteral("“t”表有1个备注型字段的内容在文件“t.dbt”中无法读取，这些字段未导入内容。"));
}

// A field of a type this reader does not know holds text in code page 936, as the text fields do.
void TstLedgerExchange::dbaseUnknownFieldType()
{
    QTemporaryDir dir;
    const QString path = writeDbf(dir.filePath(QStringLiteral("t.dbf")),
                                  {text("设备编号", 10), DbfField{"设备名称", 'X', 20, 0}, DbfField{"型号", 'X', 10, 0}, text("封存年月", 7)},
                                  {{"K1", "数控车床", " C6140", ""}, {"K2", "", "", ""}});
    TempBase tb;
    DbaseImport run(tb.equipment());
    Scripted s;
    QCOMPARE(int(run.run(path, QStringLiteral("t"), s.hooks(run)).end), int(DbaseImport::End::Done));
    // The leading space of " C6140" is kept. Empty fields of the unknown type become Null.
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT COALESCE(EQUIPMENTNAME, '<null>') || '|' || "
                                                                "COALESCE(MODEL, '<null>') FROM basedata ORDER BY EQUIPMENTNO")),
             (QStringList{"数控车床| C6140", "<null>|<null>"}));
}

void TstLedgerExchange::dbaseRefusesDataFiles_data()
{
    QTest::addColumn<QString>("link");   // the file beside the table that is a link
    QTest::addColumn<QString>("target"); // to this file of the data
    QTest::addColumn<bool>("refused");
    QTest::newRow("the table") << "t.dbf" << "equipmentdata.db" << true;
    QTest::newRow("its memo file") << "t.dbt" << "equipmentdata.db-shm" << true;
    // looked for by the reading library; the texts are read as code page 936 whatever it says
    QTest::newRow("a code page file beside it") << "t.cpg" << "equipmentdata.db" << false;
}

// A table, or a file read with it, that is a data file of the suite (a link to the database in
// use) is never opened: closing it would drop this process's SQLite locks, and another program
// could then delete the log under it. The user is told as every reader tells it.
void TstLedgerExchange::dbaseRefusesDataFiles()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, refused);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const QString data = equipmentDbPath(tb.base());
    // The database and its shared-memory file, whose locks are counted before and after the
    // import.
    const QStringList dataFiles{data, data + QStringLiteral("-shm")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    writeDbf(path, {text("设备编号", 10), DbfField{"备注", 'M', 10, 0}, text("封存年月", 7)}, {{"L1", "", ""}});
    // writeDbf made a real t.dbf. It is removed first because QFile::link does not overwrite an
    // existing file; for t.dbt and t.cpg the removal finds nothing.
    QFile::remove(dir.filePath(link));
    QVERIFY(QFile::link(QFileInfo(data).dir().filePath(target), dir.filePath(link)));
    const QString before = snapshot(db);

    // another connection of the program reads, holding SQLite's locks on the database and its
    // shared memory
    DbError e;
    // A second Connection with an open read transaction holds SQLite's locks on the database and
    // its -shm file. `held` is their count before the import.
    Connection reader = Connection::open(data, &e);
    QVERIFY2(reader.isOpen(), qPrintable(e.text));
    QSqlQuery read(reader.db());
    QVERIFY(read.exec(QStringLiteral("BEGIN")));
    QVERIFY(read.exec(QStringLiteral("SELECT COUNT(*) FROM basedata")) && read.next());
    const int held = qorva::test::locksHeld(dataFiles);
    QVERIFY(qorva::test::locksHeld({data}) > 0 && qorva::test::locksHeld({data + QStringLiteral("-shm")}) > 0);

    DbaseImport run(db);
    Scripted s;
    const DbaseImport::Outcome o = run.run(path, QStringLiteral("t"), s.hooks(run));
    // An unchanged count in every row means the import did not drop any lock this process held,
    // whether it refused the file or read it.
    QCOMPARE(qorva::test::locksHeld(dataFiles), held);
    if (refused) {
        QCOMPARE(int(o.end), int(DbaseImport::End::Failed));
        QCOMPARE(o.message, files::kDataFileNotRead);
        QCOMPARE(snapshot(db), before);
    } else {
        QCOMPARE(int(o.end), int(DbaseImport::End::Done));
        QCOMPARE(o.stored, 1);
    }
    // finish releases the reader's statement once the checks are done.
    read.finish();
}

void TstLedgerExchange::dbaseMissingColumns()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    QTemporaryDir dir;
    // no 生产国别, 耐用年限, 使用部门, 类别 (their Null rules apply), no 型号 (left alone)
    const QString file = writeDbf(dir.filePath(QStringLiteral("t.dbf")),
                                  {text("设备编号", 10), text("封存年月", 7), DbfField{"原值", 'N', 8, 0}},
                                  {{"G1", "", "abc"}, {"G2", "", "12"}});
    DbaseImport run(db);
    Scripted s;
    QCOMPARE(int(run.run(file, QStringLiteral("t"), s.hooks(run)).end), int(DbaseImport::End::Done));
    // G1's key is looked up by number. G2 was stored right after it and is read at g1 + 1.
    const qint64 g1 = at(db, QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO = 'G1'")).toLongLong();
    QCOMPARE(column(db, g1, QStringLiteral("PRODUCEDNATIONALITY")).toString(), QString());
    QCOMPARE(column(db, g1, QStringLiteral("LIFESPAN")).toInt(), 99);
    QCOMPARE(column(db, g1, QStringLiteral("BMNM")).toInt(), 0);
    QCOMPARE(column(db, g1, QStringLiteral("SORT")).toString(), QStringLiteral("   "));
    QVERIFY(column(db, g1, QStringLiteral("MODEL")).isNull());
    // a value that is no number is reported for its step; the machine is still stored
    QVERIFY(column(db, g1, QStringLiteral("VALUE")).isNull());
    QCOMPARE(column(db, g1 + 1, QStringLiteral("VALUE")).toDouble(), 12.0);
    int missing = 0;
    QStringList others; // a missing column is told once per run
    // Missing columns come as one step error with missingColumn set. Every other error is turned
    // into its message for the checks below.
    for (const DbaseStepError &e : s.failed) {
        if (e.missingColumn)
            ++missing;
        else
            others << DbaseImport::stepErrorMessage(e);
    }
    QCOMPARE(missing, 1);
    QCOMPARE(others.size(), 2); // VALUE and c0v0 of G1
    // The message starts with the code 3421 and ends with the notice that the import goes on with
    // the other machines.
    QVERIFY(others.first().startsWith(QStringLiteral("异常错误 3421")));
    QVERIFY(others.first().endsWith(QStringLiteral("\n本台设备可能无法导入，系统继续导入其它设备！")));
}

void TstLedgerExchange::emptying()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    mustExec(db, QStringLiteral("INSERT INTO department (bmnm, Number, Department) VALUES (50, NULL, '无号')"));
    tb.addMachine(QStringLiteral("H1"), dept);
    tb.addCategory(QStringLiteral("9"));
    mustExec(db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('厂')"));
    mustExec(db, QStringLiteral("INSERT INTO parameter (lastdepreciated) VALUES ('2005.01')"));
    mustExec(db, QStringLiteral("INSERT INTO byjh1_ml (jhbh) VALUES (1)"));
    mustExec(db, QStringLiteral("INSERT INTO byjh1_mx (jhbh, sbnm) VALUES (1, 1)"));
    mustExec(db, QStringLiteral("INSERT INTO whqk_ml (jhbh) VALUES (1)"));
    mustExec(db, QStringLiteral("INSERT INTO whqk_qk (jhbh, sbnm) VALUES (1, 1)"));
    // Counts taken before emptying, for the three tables the emptying must leave as they were.
    const qint64 codes = count(db, QStringLiteral("itemcode"));
    const qint64 ledgers = count(db, QStringLiteral("taizhang_shezhi"));
    const qint64 templates = count(db, QStringLiteral("maintain_moban"));

    // run returns a DbError that is false on success.
    QVERIFY(!DatabaseEmptying(db).run());
    QCOMPARE(DatabaseEmptying::tables().size(), 52);
    // For department only rows other than the reserved X@# row are counted, since that row stays.
    for (const QString &t : DatabaseEmptying::tables())
        QCOMPARE(count(db, t, t == QLatin1String("department") ? QStringLiteral("Number IS NOT 'X@#'") : QString()), 0);
    QCOMPARE(count(db, QStringLiteral("department")), 1); // the reserved row only
    QCOMPARE(count(db, QStringLiteral("byjh1_mx")), 0);   // rows go with their headers
    QCOMPARE(count(db, QStringLiteral("whqk_qk")), 0);
    QCOMPARE(count(db, QStringLiteral("itemcode")), codes);
    // jcsj_nbk holds one row afterwards.
    QCOMPARE(count(db, QStringLiteral("jcsj_nbk")), 1);
    QCOMPARE(count(db, QStringLiteral("taizhang_shezhi")), ledgers);
    QCOMPARE(count(db, QStringLiteral("maintain_moban")), templates);
    // the relations are checked again afterwards; an empty database empties again
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    // A second run on the now empty database also succeeds.
    QVERIFY(!DatabaseEmptying(db).run());
}

void TstLedgerExchange::emptyingFailsWhole()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    tb.addMachine(QStringLiteral("H1"), tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间")));
    mustExec(db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('厂')"));
    mustExec(db, QStringLiteral("DROP TABLE ts_dy")); // the last table of the list
    const QString before = snapshot(db);
    // The missing ts_dy fails the emptying at the end of the list, yet the snapshot is unchanged:
    // the deletions of the earlier tables are undone with it.
    const DbError e = DatabaseEmptying(db).run();
    QVERIFY(e);
    QVERIFY(e.text.contains(QLatin1String("ts_dy")));
    QCOMPARE(snapshot(db), before);
}

void TstLedgerExchange::exportDatabase()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    tb.addMachine(QStringLiteral("X1"), dept);
    tb.addMachine(QStringLiteral("X2")); // no department: copied all the same
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("equipmentdata.db"));
    QFile old(path);
    // An existing file at the target, which the export must replace.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file") > 0);
    old.close();

    QVERIFY(!LedgerExport(db).toDatabase(path));
    // Only the new file is left in the folder, with no other file beside it.
    QCOMPARE(filesIn(dir.path()), QStringList{"equipmentdata.db"});
    // Neither the group nor others may read the exported file.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    DbError e;
    Connection exported = Connection::open(path, &e, OpenMode::ReadOnly);
    QVERIFY2(!e, qPrintable(e.text));
    QCOMPARE(qorva::test::column(exported.db(), QStringLiteral("SELECT EQUIPMENTID || EQUIPMENTNO || BMNM FROM basedata ORDER BY 1")),
             qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTID || EQUIPMENTNO || BMNM FROM basedata ORDER BY 1")));
    // In the exported file the reserved department has bmnm -1, and the real one keeps its own
    // key.
    QCOMPARE(qorva::test::column(exported.db(), QStringLiteral("SELECT bmnm || Number || Depart FROM department ORDER BY bmnm")),
             (QStringList{"-1X@#X@#", QStringLiteral("%1").arg(dept) + "01一车间"}));
    // the equipment database is free again for the next export
    QCOMPARE(sql::readRows(db, QStringLiteral("PRAGMA database_list")).size(), qsizetype(2)); // main and temp
    // A second export over the file just written also succeeds.
    QVERIFY(!LedgerExport(db).toDatabase(path));
}

void TstLedgerExchange::exportDatabaseOnFullDisk_data()
{
    QTest::addColumn<int>("remark"); // characters of every machine's remark
    // The whole new file waits in the engine's page cache and meets the full disk when it is
    // committed.
    QTest::newRow("at the commit") << 200;
    // The new file outgrows the page cache, which spills into it before the commit: the engine's
    // journal of the new file is on the disk when the disk refuses the pages.
    QTest::newRow("while the cache spills") << 3000;
}

void TstLedgerExchange::exportDatabaseOnFullDisk()
{
    // The export's new database meets a disk that takes no more (a file size limit of the
    // process stands in for a full disk): the cause is said in Chinese, the file it was to
    // replace stays as it was, and nothing it wrote is left in the folder.
    QFETCH(int, remark);
    // 300 machines in one department, each with the same remark whose length comes from the data
    // row.
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    for (int i = 0; i < 300; ++i)
        tb.addMachine(QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0')), dept);
    mustExec(db, QStringLiteral("UPDATE basedata SET REMARK = ?"), {QString(remark, QChar(u'备'))});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("equipmentdata.db"));
    // The old file's contents, which must survive the failed export byte for byte.
    QVERIFY(!files::writeFile(path, "an older file"));

    DbError e;
    {
        // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the
        // process.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        // RLIMIT_FSIZE of 32 KiB limits every file this process writes. Both the limit and the
        // signal handler are restored right after the export.
        small.rlim_cur = 32 * 1024;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        e = LedgerExport(db).toDatabase(path);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
    }
    QVERIFY(e);
    // The error text starts with the system's text for ENOSPC or for EIO.
    QVERIFY2(e.text.startsWith(files::osErrorText(ENOSPC)) || e.text.startsWith(files::osErrorText(EIO)), qPrintable(e.text));
    QCOMPARE(filesIn(dir.path()), QStringList{"equipmentdata.db"});
    QCOMPARE(fileBytes(path), QByteArray("an older file"));
    // the equipment database is free for the next export
    QCOMPARE(sql::readRows(db, QStringLiteral("PRAGMA database_list")).size(), qsizetype(2));
    // No transaction remains open, and the next export, with the limit lifted, succeeds.
    QCOMPARE(Transaction::depth(db), 0);
    QVERIFY(!LedgerExport(db).toDatabase(path));
}

void TstLedgerExchange::exportWorkbook()
{
    // The workbook is read back through unzip, so the test is skipped without it.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed; the workbook is not read back");
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 m1 = tb.addMachine(QStringLiteral("M1"), dept);
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 100.5, canzhi = NULL WHERE EQUIPMENTID = ?"), {m1});
    tb.addMachine(QStringLiteral("M2"), dept);
    tb.addMachine(QStringLiteral("M0"));     // no department: not in the workbook
    tb.addMachine(QStringLiteral("M3"), 99); // a department that is gone: not either
    // Month and day are written without zero-fill, so 15 January and 5 November of 2003 both give
    // basedata_2003115.xlsx.
    QCOMPARE(LedgerExport::workbookName(QDate(2003, 1, 15)), QStringLiteral("basedata_2003115.xlsx"));
    QCOMPARE(LedgerExport::workbookName(QDate(2003, 11, 5)), QStringLiteral("basedata_2003115.xlsx"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    QStringList machines;
    LedgerExport::SheetHooks hooks;
    // The machine hook is called once per exported row in sheet order, here for M1 and M2 only.
    hooks.machine = [&](const QString &no, const QString &) { machines << no; };
    bool stopped = true;
    QVERIFY(!LedgerExport(db).toWorkbook(path, hooks, &stopped));
    QVERIFY(!stopped);
    QCOMPARE(machines, (QStringList{"M1", "M2"}));
    QCOMPARE(filesIn(dir.path()), QStringList{"out.xlsx"});
    const QHash<QString, QString> cells = sheetCells(path);
    QCOMPARE(cells.value("A1"), QStringLiteral("设备编号"));
    QCOMPARE(cells.value("P1"), QStringLiteral("使用部门"));
    // Row 1 holds the captions. AS, the 45th column (26 for A–Z, 19 more for AA–AS), is the last.
    QCOMPARE(cells.value("AS1"), QStringLiteral("残值率"));
    QVERIFY(!cells.contains("AT1"));
    QCOMPARE(cells.value("A2"), QStringLiteral("M1"));
    // O, the 15th column, holds VALUE as 100.5, and P holds the department's name.
    QCOMPARE(cells.value("O2"), QStringLiteral("100.5"));
    QCOMPARE(cells.value("P2"), QStringLiteral("一车间"));
    QVERIFY(!cells.contains("AS2")); // an empty value leaves the cell empty
    QCOMPARE(cells.value("A3"), QStringLiteral("M2"));
    QVERIFY(!cells.contains("A4"));
    // sheetHasRows is true while any machine has a department that exists, and false once every
    // BMNM is 0.
    QVERIFY(LedgerExport(db).sheetHasRows(nullptr));
    mustExec(db, QStringLiteral("UPDATE basedata SET BMNM = 0"));
    QVERIFY(!LedgerExport(db).sheetHasRows(nullptr));
}

void TstLedgerExchange::exportWorkbookCutsLongTexts()
{
    // A remark longer than a cell holds: the cell takes its first 32,767 characters (a character
    // of two UTF-16 units at the limit is left out whole), and the row is named for the user.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed; the workbook is not read back");
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    tb.addMachine(QStringLiteral("L1"), dept);
    const qint64 l2 = tb.addMachine(QStringLiteral("L2"), dept);
    const QString head(32766, QLatin1Char('x'));
    // The remark is 32766 x's, then an emoji taking UTF-16 units 32767 and 32768, then 8000 y's.
    mustExec(db, QStringLiteral("UPDATE basedata SET REMARK = ? WHERE EQUIPMENTID = ?"),
             {head + QStringLiteral("😀") + QString(8000, QLatin1Char('y')), l2});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    bool stopped = false;
    QStringList cut;
    QVERIFY(!LedgerExport(db).toWorkbook(path, {}, &stopped, &cut));
    // Row 3, because row 1 holds the captions and L1 takes row 2.
    QCOMPARE(cut, QStringList{QStringLiteral("第3行（设备编号L2）")});
    const QHash<QString, QString> cells = sheetCells(path);
    QCOMPARE(cells.value("A3"), QStringLiteral("L2"));
    // AA, the 27th column, holds REMARK, cut to the 32766 x's.
    QCOMPARE(cells.value("AA3"), head);
    QCOMPARE(workbook::cutRowsNote(cut),
             QStringLiteral("工作簿已保存，但下列各行有文字超过了一个单元格能容纳的32767个字符，单元格中只写入了前32767个字符：\n"
                            "第3行（设备编号L2）"));
}

void TstLedgerExchange::exportWorkbookStopped()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed; the workbook is not read back");
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    for (const char *no : {"S1", "S2", "S3"})
        tb.addMachine(QString::fromLatin1(no), dept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    int cells = 0;
    LedgerExport::SheetHooks hooks;
    // Worked number: a row has 45 cells, so 57 = 45 + 12 lets row 2 finish and stops 12 cells into
    // row 3. running is checked against the count that yield raises.
    hooks.running = [&] { return cells < 57; }; // row 2 whole, twelve cells of row 3
    hooks.yield = [&] { ++cells; };
    bool stopped = false;
    // A stopped export still saves the workbook with what was written, and stopped reports the
    // stop.
    QVERIFY(!LedgerExport(db).toWorkbook(path, hooks, &stopped));
    QVERIFY(stopped);
    const QHash<QString, QString> sheet = sheetCells(path);
    QCOMPARE(sheet.value("A2"), QStringLiteral("S1"));
    QCOMPARE(sheet.value("A3"), QStringLiteral("S2"));
    QCOMPARE(sheet.value("O2"), QStringLiteral("10000"));
    QCOMPARE(sheet.value("J3"), QStringLiteral("2000.01")); // the 10th cell
    QVERIFY(!sheet.contains("O3"));                          // the 15th was not reached
    QVERIFY(!sheet.contains("A4"));
}

void TstLedgerExchange::exportRefusesDataFiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("the equipment database") << "equipment";
    QTest::newRow("its log") << "wal";
    QTest::newRow("the user database") << "user";
    QTest::newRow("the equipment database by a link") << "link";
}

void TstLedgerExchange::exportRefusesDataFiles()
{
    QFETCH(QString, target);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    tb.users();
    tb.addMachine(QStringLiteral("R1"), tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间")));
    QTemporaryDir dir;
    QString path = equipmentDbPath(tb.base());
    // Each target is a data file of the suite: the database's log, the user database, or a symlink
    // whose own name is not the database's.
    if (target == QLatin1String("wal"))
        path += QStringLiteral("-wal");
    else if (target == QLatin1String("user"))
        path = userDbPath(tb.base());
    else if (target == QLatin1String("link")) {
        path = dir.filePath(QStringLiteral("copy.db"));
        QVERIFY(QFile::link(equipmentDbPath(tb.base()), path));
    }
    LedgerExport exporter(db);
    // toDatabase and toWorkbook both return kDataFileRefused for every target.
    QCOMPARE(exporter.toDatabase(path).text, files::kDataFileRefused);
    bool stopped = false;
    QCOMPARE(exporter.toWorkbook(path, {}, &stopped).text, files::kDataFileRefused);
    // the live database is whole and in use
    QCOMPARE(count(db, QStringLiteral("basedata")), 1);
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    // No temporary file with the .XXXXXX pattern is left in the data folder.
    QCOMPARE(filesIn(dataDir(tb.base())).filter(QStringLiteral(".XXXXXX")).size(), 0);
}

QTEST_MAIN(TstLedgerExchange)
#include "tst_ledger_exchange.moc"
