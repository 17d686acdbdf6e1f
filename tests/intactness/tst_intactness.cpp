// Intactness without a window: the verdict of the criteria, the items taken into a month and the
// verdict stored from them, the ledger condition rebuilt from its columns, the yearly ledger and
// the monthly report with its workbook.
#include "fixture/ListedMachines.h"
#include "fixture/TempBase.h"

#include "core/Database.h"
#include "intactness/core/LedgerDefinition.h"
#include "intactness/core/LedgerPrint.h"
#include "intactness/core/LedgerStore.h"
#include "intactness/core/MonthReport.h"
#include "intactness/core/MonthStatus.h"
#include "intactness/core/MonthWorkbook.h"
#include "intactness/core/OwnerCriteria.h"
#include "intactness/core/Verdict.h"
#include "core/Paths.h"
#include "plans/core/MonthList.h"
#include "reports/core/NoticeQueries.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;
using namespace qorva::test;
using namespace tarvel;
using qorva::test::listedMachines;

// Registering these two types lets verdict_data keep them as QTest data columns, which are held as
// QVariant values.
Q_DECLARE_METATYPE(tarvel::Criteria)
Q_DECLARE_METATYPE(tarvel::ItemTally)

namespace {

// A month dated `jhsj` (its last day) with number `jhbh`.
void month(const QSqlDatabase &db, int jhbh, const QString &jhsj)
{
    mustExec(db, QStringLiteral("INSERT INTO whqk_ml (jhbh,jhsj,bz) VALUES (?,?,'')"), {jhbh, jhsj});
}

// A machine's row of a month, with the number and codes stored in it.
void monthRow(const QSqlDatabase &db, int jhbh, qint64 sbnm, const QString &no, const QString &sybm, const QString &wh,
              const QString &zt = QStringLiteral("是"), const QString &sort = QStringLiteral("YJZ"),
              const QString &label = QStringLiteral("   "))
{
    // CHARACTER1 is always two blanks here. The sort and label default to fixed three-character
    // codes, the shape that the ledger's position patterns such as '_D_' or '3__' are matched
    // against.
    mustExec(db,
             QStringLiteral("INSERT INTO whqk_mx (jhbh,sbnm,EQUIPMENTNO,sybm,SORT1,LABEL,CHARACTER1,wh,zt,bz) "
                            "VALUES (?,?,?,?,?,?,'  ',?,?,'')"),
             {jhbh, sbnm, no, sybm, sort, label, wh, zt});
}

// The month row of machine `sbnm` as the month window lists it now: the month's date, the
// machine's number and the row's key as stored.
MonthRowRead listedRow(const QSqlDatabase &db, qint32 jhbh, qint64 sbnm)
{
    // An invalid result from sql::scalar, when there is no month or no row, turns into an empty
    // date or a key of -1. The functions under test then meet a row that is not there, and the
    // helper itself does not fail.
    const QVariant jhsj = sql::scalar(db, QStringLiteral("SELECT jhsj FROM whqk_ml WHERE jhbh=?"), {jhbh});
    const QVariant key = sql::scalar(db, QStringLiteral("SELECT main_id FROM whqk_mx WHERE jhbh=? AND sbnm=?"), {jhbh, sbnm});
    // The number comes from the machine as listed now, not from the month row. So after a
    // renumbering the row carries the new number, while the month row keeps the old one.
    return MonthRowRead{jhbh, {jhsj.isNull() ? QString() : jhsj.toString()}, qint32(sbnm), listedMachine(db, sbnm).no,
                        key.isValid() ? key.toInt() : -1};
}

// The machine's stored verdict for that month, which autoCalc and saveMachineVerdict write.
QString whOf(const QSqlDatabase &db, int jhbh, qint64 sbnm)
{
    return sql::scalar(db, QStringLiteral("SELECT wh FROM whqk_mx WHERE jhbh=? AND sbnm=?"), {jhbh, sbnm}).toString();
}

// A member of an .xlsx package as text.
QString packageMember(const QString &file, const QString &member)
{
    QProcess unzip;
    // Runs the external unzip tool with -p, which writes the member to standard output. If the
    // tool or the member is missing, the text is empty and the cell checks that follow fail.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The cells of the first sheet: reference → value, shared strings resolved.
QHash<QString, QString> sheetCells(const QString &file)
{
    QStringList strings;
    const QString shared = packageMember(file, QStringLiteral("xl/sharedStrings.xml"));
    // Each match is appended in document order, so a string's place in the list is the index that
    // a shared-string cell refers to.
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
    for (auto m = si.globalMatch(shared); m.hasNext();)
        strings << m.next().captured(1);
    QHash<QString, QString> cells;
    const QString sheet = packageMember(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The match needs the r attribute first and a <v> child, so cells without a stored value are
    // not collected at all.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)><v>([^<]*)</v></c>"));
    for (auto m = c.globalMatch(sheet); m.hasNext();) {
        const auto hit = m.next();
        // t="s" marks a shared-string index. Any other cell keeps its written value, for example
        // "0.9" for a number.
        const bool isString = hit.captured(2).contains(QStringLiteral("t=\"s\""));
        cells.insert(hit.captured(1), isString ? strings.value(hit.captured(3).toInt()) : hit.captured(3));
    }
    return cells;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestIntactness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verdict_data();
    void verdict();
    void monthItemsAndVerdict();
    void severalMachinesCriterion();
    void rowOfAnotherIsGone_data();
    void rowOfAnotherIsGone();
    void notAsListed_data();
    void notAsListed();
    void ledgerCondition_data();
    void ledgerCondition();
    void ledgerSelectsBound();
    void ledgerPivot();
    void monthReport();
};

void TestIntactness::verdict_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<ItemTally>("tally");
    // The Criteria fields, in order, are read as: method 1's main and auxiliary thresholds and its
    // switch, then method 2's main threshold, its score threshold and its switch. This order
    // matches the wh_bz columns zxs, fxs, if_choose, zxs1, fs and if_choose1 copied in
    // monthItemsAndVerdict.
    QTest::addColumn<int>("expected"); // 1 intact, 0 not intact, -1 left as it is

    // The first two ItemTally values are the failed main and failed auxiliary items, and the third
    // is the score sum. A count that reaches its threshold makes the machine not intact: here 1
    // failed main item against threshold 1.
    const Criteria m1{1, 0, true, 0, 0, false};
    QTest::newRow("method 1: one main item fails") << m1 << ItemTally{1, 0, 100, 5} << 0;
    // An auxiliary threshold of 0 is off, so nine failed auxiliary items still leave the machine
    // intact.
    QTest::newRow("method 1: auxiliary items alone never") << m1 << ItemTally{0, 9, 100, 12} << 1;
    QTest::newRow("method 1: auxiliary threshold") << Criteria{0, 2, true, 0, 0, false} << ItemTally{0, 2, 0, 4} << 0;
    const Criteria m2{0, 0, false, 0, 60, true};
    QTest::newRow("method 2: total 59 below 60") << m2 << ItemTally{0, 0, 59, 3} << 0;
    QTest::newRow("method 2: total 60") << m2 << ItemTally{0, 0, 60, 3} << 1;
    // Scores are rounded before the comparison. 59.5 goes up to 60 while 58.5 goes down to 58, so
    // a half goes to the even neighbour.
    QTest::newRow("method 2: 59.5 rounds to 60") << m2 << ItemTally{0, 0, 59.5, 3} << 1;
    QTest::newRow("method 2: 58.5 rounds to 58") << m2 << ItemTally{0, 0, 58.5, 3} << 0;
    // A score threshold of 0 switches the score test off, even though the score sum is 0.
    QTest::newRow("method 2: score 0 not tested") << Criteria{0, 0, false, 0, 0, true} << ItemTally{0, 0, 0, 3} << 1;
    QTest::newRow("method 2: main items") << Criteria{0, 0, false, 2, 0, true} << ItemTally{2, 0, 100, 3} << 0;
    // Method 2's main threshold is rounded too: 2.5 becomes 2, and two failed main items reach it.
    QTest::newRow("method 2 threshold 2.5 rounds to 2")
        << Criteria{0, 0, false, 2.5, 0, true} << ItemTally{2, 0, 0, 3} << 0;
    QTest::newRow("auxiliary threshold 0.5 rounds to 0: off")
        << Criteria{0, 0.5, true, 0, 0, false} << ItemTally{0, 5, 0, 6} << 1;
    // Method 1's main threshold is not rounded. 1 failed item ≥ 0.5 fails; if the threshold were
    // rounded to 0, the test would be switched off and the result would be intact.
    QTest::newRow("main threshold of method 1 as it is")
        << Criteria{0.5, 0, true, 0, 0, false} << ItemTally{1, 0, 0, 3} << 0;
    // Method 1 passes (0 failed main items against 5), but method 2's score of 10 is below 60. One
    // failing method is enough.
    QTest::newRow("either method says not intact")
        << Criteria{5, 0, true, 0, 60, true} << ItemTally{0, 0, 10, 3} << 0;
    // With both switches off, no verdict is given at all, even though every count exceeds its
    // threshold.
    QTest::newRow("neither method in force") << Criteria{1, 1, false, 1, 60, false} << ItemTally{9, 9, 0, 18} << -1;
}

void TestIntactness::verdict()
{
    QFETCH(Criteria, criteria);
    QFETCH(ItemTally, tally);
    QFETCH(int, expected);
    const std::optional<bool> v = intactVerdict(tally, criteria);
    // An empty optional is mapped to -1 so that all three outcomes fit one int column.
    QCOMPARE(v.has_value() ? int(*v) : -1, expected);
}

// "提取项目" takes the category's items and criteria, the verdict follows each item result and is
// stored at once; "删除项目" resets the criteria and leaves the verdict; older months refuse.
void TestIntactness::monthItemsAndVerdict()
{
    TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 m = base.addMachine(QStringLiteral("121-01"));
    base.addCategory(QStringLiteral("12"), QStringLiteral("车床"));
    // Category 12's items: 00 and 02 are auxiliary, 01 and its sub-item 0101 are main, with scores
    // 0, 40, 30 and 30.
    for (const auto &[xmbh, zx, fs] : {std::tuple{"00", "否", 0}, {"01", "是", 40}, {"0101", "是", 30}, {"02", "否", 30}})
        mustExec(db, QStringLiteral("INSERT INTO wh_xmdy (nbbh,xmbh,xmmc,whbz,zx,fs) VALUES ('12',?,'项','标准',?,?)"),
                 {QString::fromUtf8(xmbh), QString::fromUtf8(zx), fs});
    // The score threshold stored for the category is 90.5; the copy into the month keeps 90.
    mustExec(db, QStringLiteral("INSERT INTO wh_bz (nbbh,zxs,fxs,if_choose,zxs1,fs,if_choose1) VALUES ('12',1,0,1,0,90.5,1)"));
    month(db, 1, QStringLiteral("2026-03-31"));
    // Month 2 is the newest; month 1 stays older and is refused further down.
    month(db, 2, QStringLiteral("2026-04-30"));
    monthRow(db, 1, m, QStringLiteral("121-01"), QStringLiteral("一车间"), QStringLiteral("是"));
    // Month 2 starts as not intact, so the later 是 can only come from autoCalc.
    monthRow(db, 2, m, QStringLiteral("121-01"), QStringLiteral("一车间"), QStringLiteral("否"));
    // One result already there keeps its value.
    mustExec(db, QStringLiteral("INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,whbz,zx,wh,fs,bz) "
                                "VALUES (2,?,'02','项','标准','否','否',25,'')"),
             {m});

    // the number as stored, with a blank before it: the category is found without it
    mustExec(db, QStringLiteral("UPDATE basedata SET EQUIPMENTNO=' 121-01' WHERE EQUIPMENTID=?"), {m});
    const MonthRowRead row = listedRow(db, 2, m);
    const ExtractResult x = extractItems(db, row);
    QVERIFY2(!x.error, qPrintable(x.error.text));
    // Only three items are added: 02 already has a result in month 2 and is not taken again, so
    // its score stays 25 instead of the definition's 30.
    QCOMPARE(x.added, 3);
    const Criteria copied = readMonthCriteria(db, 2, qint32(m));
    QCOMPARE(copied, (Criteria{1, 0, true, 0, 90, true})); // the score threshold as a whole number
    // The criteria just copied count (scores 0+40+30+25 = 95 ≥ 90, no main item failed).
    CalcResult c = autoCalc(db, row);
    QVERIFY(!c.error);
    QCOMPARE(c.intact, std::optional<bool>(true));
    QCOMPARE(whOf(db, 2, m), QStringLiteral("是"));

    // Item 0101 is a main item, so failing it trips method 1's threshold of 1.
    const qint32 main0101 =
        sql::scalar(db, QStringLiteral("SELECT main_id FROM whqk_qk WHERE jhbh=2 AND xmbh='0101'")).toInt();
    QSqlQuery item = sql::run(db, QStringLiteral("SELECT wh,bz,fs FROM whqk_qk WHERE main_id=?"), {main0101});
    QVERIFY(item.next());
    // These values, as read before the edit, are what the save measures the stored row against;
    // nothing changed in between, so no conflicts are expected.
    const RowSnapshot read(item.record());
    QList<FieldConflict> conflicts;
    QVERIFY(!saveItemResult(db, row, {main0101, qint32(m), QStringLiteral("0101")}, read,
                            ItemResult{QStringLiteral("否"), QStringLiteral("漏油"), scoreFromText(QStringLiteral("30.5分"))}, &conflicts));
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT fs FROM whqk_qk WHERE main_id=?"), {main0101}).toDouble(), 30.0);
    c = autoCalc(db, row);
    // The score sum is still 95 ≥ 90, but one failed main item reaches threshold 1, so method 1
    // alone makes the machine not intact, and the 否 is stored.
    QCOMPARE(c.intact, std::optional<bool>(false));
    QCOMPARE(whOf(db, 2, m), QStringLiteral("否"));

    QVERIFY(!deleteItems(db, row));
    // Deleting the items resets the month row's criteria to all zeros and both switches off.
    QCOMPARE(readMonthCriteria(db, 2, qint32(m)), Criteria{});
    QCOMPARE(count(db, QStringLiteral("whqk_qk"), QStringLiteral("jhbh=2")), 0);
    QCOMPARE(whOf(db, 2, m), QStringLiteral("否"));
    // The optional is empty, so no verdict is computed and the stored 否 stays.
    QVERIFY(!autoCalc(db, row).intact); // no items: nothing computed

    // The older month is read-only.
    const ExtractResult old = extractItems(db, listedRow(db, 1, m));
    // The refusal for month 1 comes with the fixed text, and no item is written into it.
    QCOMPARE(old.error.text, QString(kOlderMonthRefusal));
    QCOMPARE(count(db, QStringLiteral("whqk_qk"), QStringLiteral("jhbh=1")), 0);

    // A machine of no defined category.
    const qint64 other = base.addMachine(QStringLiteral("999"));
    monthRow(db, 2, other, QStringLiteral("999"), QStringLiteral("一车间"), QStringLiteral("是"));
    // No error is raised for this case; the result only flags that no definition exists.
    QVERIFY(extractItems(db, listedRow(db, 2, other)).noDefinition);
}

// One criterion of the ticked machines: its value and its method's switch, the rest kept; a
// machine without a criteria row is passed over.
void TestIntactness::severalMachinesCriterion()
{
    TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 a = base.addMachine(QStringLiteral("A1"));
    const qint64 b = base.addMachine(QStringLiteral("B1"));
    const qint64 c = base.addMachine(QStringLiteral("C1"));
    // Machine a has criteria with both switches off; b has an all-zero row; c has no row at all.
    mustExec(db, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs,if_choose,zxs1,fs,if_choose1) VALUES (?,3,4,0,5,0,0),(?,0,0,0,0,0,0)"),
             {a, b});
    // Setting the score to 60 for a and c changes a's score and turns on method 2's switch,
    // keeping 3, 4 and 5. c is skipped and no row is made for it.
    QVERIFY(!setMachinesCriterion(db, *criterionOfTag(QStringLiteral("fs")), criterionFromText(QStringLiteral("60")),
                                  listedMachines(db, {a, c})));
    QCOMPARE(readOwnerCriteria(db, ItemOwner::machine(qint32(a), QStringLiteral("A1"))), (Criteria{3, 4, false, 5, 60, true}));
    // b was not among the ticked machines, so its row stays all zeros.
    QCOMPARE(readOwnerCriteria(db, ItemOwner::machine(qint32(b), QStringLiteral("B1"))), Criteria{});
    bool found = true;
    readOwnerCriteria(db, ItemOwner::machine(qint32(c), QStringLiteral("C1")), &found);
    QVERIFY(!found);
    // Setting the main threshold turns on method 1's switch for b as well.
    QVERIFY(!setMachinesCriterion(db, Criterion::Zxs, 2, listedMachines(db, {a, b})));
    QCOMPARE(readOwnerCriteria(db, ItemOwner::machine(qint32(b), QStringLiteral("B1"))), (Criteria{2, 0, true, 0, 0, false}));
    QCOMPARE(emptyCriterionRefusal(Criterion::Zxs), QStringLiteral("请输入主项不合格数！"));
    QCOMPARE(emptyCriterionRefusal(Criterion::Fxs), QStringLiteral("请输入辅项不合格数！"));
    // An empty score has no refusal text, unlike the two item counts.
    QVERIFY(emptyCriterionRefusal(Criterion::Fs).isEmpty());
    QVERIFY(!criterionOfTag(QStringLiteral("xx")));
}

void TestIntactness::rowOfAnotherIsGone_data()
{
    // The row under test: an item result of machine A1, or A1's criteria row.
    QTest::addColumn<QString>("row"); // "item" or "criteria"
    QTest::addColumn<QString>("meanwhile");
    // the item 02 is the newest result: deleted, its key goes to the next one added (another machine's)
    QTest::newRow("item, key given to another machine's item")
        << "item" << "DELETE FROM whqk_qk WHERE xmbh='02'; "
                     "INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,zx,wh,fs,bz) SELECT 1,sbnm,'05','外观','否','是',0,'' "
                     "FROM whqk_mx WHERE EQUIPMENTNO='B1'";
    // The row stays under its key but has another item number, so it no longer matches what was
    // read.
    QTest::newRow("item renumbered") << "item" << "UPDATE whqk_qk SET xmbh='03' WHERE xmbh='02'";
    QTest::newRow("item deleted") << "item" << "DELETE FROM whqk_qk WHERE xmbh='02'";
    // The owner gets a criteria row again, with a new key and other values than the one read.
    QTest::newRow("criteria deleted and made again")
        << "criteria" << "DELETE FROM wh_bz WHERE sbnm=(SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO='A1'); "
                         "INSERT INTO wh_bz (sbnm,zxs,fxs) SELECT EQUIPMENTID,0,0 FROM basedata WHERE EQUIPMENTNO='A1'";
}

// Another program deletes the row the window read and adds another that takes its key, or
// renumbers it, or makes the owner's criteria row again: the save says the one text and writes
// nothing.
void TestIntactness::rowOfAnotherIsGone()
{
    QFETCH(QString, row);
    QFETCH(QString, meanwhile);
    TempBase base;
    const QSqlDatabase db = base.equipment();
    const qint64 a = base.addMachine(QStringLiteral("A1"));
    const qint64 b = base.addMachine(QStringLiteral("B1"));
    month(db, 1, QStringLiteral("2026-03-31"));
    monthRow(db, 1, a, QStringLiteral("A1"), QStringLiteral("一车间"), QStringLiteral("是"));
    monthRow(db, 1, b, QStringLiteral("B1"), QStringLiteral("一车间"), QStringLiteral("是"));
    // Two results for machine A1. Item 02 is inserted last, so it holds the newest key.
    mustExec(db, QStringLiteral("INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,zx,wh,fs,bz) VALUES (1,?,'01','精度','是','是',50,''),"
                                "(1,?,'02','油路','否','是',50,'')"),
             {a, a});
    // Criteria rows for both machines; only A1's is read and written below.
    mustExec(db, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs,if_choose) VALUES (?,1,0,1),(?,0,0,0)"), {a, b});
    const qint32 item = sql::scalar(db, QStringLiteral("SELECT main_id FROM whqk_qk WHERE xmbh='02'")).toInt();
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT wh,bz,fs FROM whqk_qk WHERE main_id=?"), {item});
    QVERIFY(q.next());
    const RowSnapshot itemRead(q.record());
    // The query is finished before another connection writes, so this connection holds no open
    // read while the other program's statements run.
    q.finish();
    RowSnapshot criteriaRead;
    bool found = false;
    readOwnerCriteria(db, ItemOwner::machine(qint32(a), QStringLiteral("A1")), &found, nullptr, &criteriaRead);
    QVERIFY(found);

    DbError e;
    // A second connection to the same base plays the other program, writing between the read and
    // the save.
    Connection other = Connection::openEquipment(base.base(), &e);
    QVERIFY(!e);
    // Each data row's changes are separated by "; ", and the statements run one by one.
    for (const QString &statement : meanwhile.split(QStringLiteral("; ")))
        mustExec(other.db(), statement);
    // Every stored value of both tables is joined into one string per row, so any write by the
    // save shows up as a difference.
    const auto stored = [&] {
        return column(db, QStringLiteral("SELECT main_id||sbnm||xmbh||wh||fs||bz FROM whqk_qk ORDER BY main_id"))
            + column(db, QStringLiteral("SELECT ifnull(sbnm,'')||zxs||fxs||if_choose||zxs1||fs||if_choose1 FROM wh_bz ORDER BY sbnm"));
    };
    const QStringList before = stored();

    QList<FieldConflict> conflicts;
    if (row == QLatin1String("item"))
        e = saveItemResult(db, listedRow(db, 1, a), {item, qint32(a), QStringLiteral("02")}, itemRead,
                           ItemResult{QStringLiteral("否"), QStringLiteral("漏油"), 30.0}, &conflicts);
    else
        e = writeOwnerCriteria(db, ItemOwner::machine(qint32(a), QStringLiteral("A1")), criteriaRead, Criteria{2, 0, true, 0, 0, false}, {},
                               &conflicts);
    // The error must both be of the row-gone kind and carry the one shared text.
    QVERIFY2(e.isRowGone() && e.text == kRowGoneText, qPrintable(e.text));
    QCOMPARE(stored(), before);
}

void TestIntactness::notAsListed_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("renumbered"); // A1 renumbered, not the month made again
    // Every month write is tried against both changes, the renumbered machine and the month made
    // again, which gives twelve rows.
    for (const bool renumbered : {false, true}) {
        for (const char *write : {"remove machine", "verdict", "extract items", "delete items", "item result", "auto calc"})
            QTest::addRow("%s, %s", write, renumbered ? "machine renumbered" : "month made again")
                << QString::fromUtf8(write) << renumbered;
    }
    // The two criteria writes do not touch the month, so they are tried only against the
    // renumbered machine.
    QTest::newRow("criteria, machine renumbered") << "criteria" << true;
    QTest::newRow("several machines' criterion, machine renumbered") << "criterion" << true;
}

// The month window lists March with machine A1's row; another program deletes the month and makes
// April under its number with the same rows under the same keys, or gives A1 another number. Each
// write for A1 or into the month says the one text and changes nothing.
void TestIntactness::notAsListed()
{
    QFETCH(QString, write);
    QFETCH(bool, renumbered);
    TempBase base;
    const QSqlDatabase db = base.equipment();
    const qint64 a = base.addMachine(QStringLiteral("A1"));
    const qint64 b = base.addMachine(QStringLiteral("B1"));
    month(db, 1, QStringLiteral("2026-03-31"));
    monthRow(db, 1, a, QStringLiteral("A1"), QStringLiteral("一车间"), QStringLiteral("是"));
    mustExec(db, QStringLiteral("INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,zx,wh,fs,bz) VALUES (1,?,'01','精度','是','否',50,'')"),
             {a});
    // An item definition kept for machine A1 itself, so that extracting items would have something
    // to add.
    mustExec(db, QStringLiteral("INSERT INTO wh_xmdy (sbnm,xmbh,xmmc,zx,fs) VALUES (?,'02','油路','否',50)"), {a});
    mustExec(db, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs,if_choose) VALUES (?,1,0,1),(?,1,0,1)"), {a, b});
    // The month rows carry criteria, so deleting items or calculating would change them if
    // allowed.
    mustExec(db, QStringLiteral("UPDATE whqk_mx SET zxs=1,if_choose=1"));
    // The row is read while March is listed, with A1's number and March's date; the changes below
    // make both disagree with it.
    const MonthRowRead row = listedRow(db, 1, a);
    const qint32 item = sql::scalar(db, QStringLiteral("SELECT main_id FROM whqk_qk")).toInt();
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT wh,bz,fs FROM whqk_qk WHERE main_id=?"), {item});
    QVERIFY(q.next());
    const RowSnapshot itemRead(q.record());
    q.finish();
    RowSnapshot criteriaRead;
    readOwnerCriteria(db, ItemOwner::machine(qint32(a), QStringLiteral("A1")), nullptr, nullptr, &criteriaRead);
    // The machine's verdict, state and remark as the window would have shown them before the edit.
    RowSnapshot monthRead;
    monthRead.set(QStringLiteral("wh"), QStringLiteral("是"));
    monthRead.set(QStringLiteral("zt"), QStringLiteral("是"));
    monthRead.set(QStringLiteral("bz"), QString());
    // The machines are listed with their numbers as they stand now, before A1 is renumbered.
    const MachineRows machines = listedMachines(db, {b, a});

    DbError e;
    Connection other = Connection::openEquipment(base.base(), &e);
    QVERIFY(!e);
    if (renumbered) {
        mustExec(other.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO='A9' WHERE EQUIPMENTID=?"), {a});
    } else {
        // The copies are temporary tables of the other connection, kept so the same rows can be
        // put back under the same keys.
        mustExec(other.db(), QStringLiteral("CREATE TEMP TABLE m AS SELECT * FROM whqk_mx"));
        mustExec(other.db(), QStringLiteral("CREATE TEMP TABLE q AS SELECT * FROM whqk_qk"));
        mustExec(other.db(), QStringLiteral("DELETE FROM whqk_ml WHERE jhbh=1"));
        // The month returns under number 1 but dated in April, so only the date separates it from
        // the row that was read.
        mustExec(other.db(), QStringLiteral("INSERT INTO whqk_ml (jhbh,jhsj,bz) VALUES (1,'2026-04-30','')"));
        mustExec(other.db(), QStringLiteral("INSERT INTO whqk_mx SELECT * FROM m"));
        mustExec(other.db(), QStringLiteral("INSERT INTO whqk_qk SELECT * FROM q"));
    }
    // Month rows, item results and criteria rows are all compared, since the writes under test
    // reach each of them.
    const auto stored = [&] {
        return column(db, QStringLiteral("SELECT main_id||sbnm||wh||zt||ifnull(bz,'')||zxs||if_choose FROM whqk_mx ORDER BY main_id"))
            + column(db, QStringLiteral("SELECT main_id||sbnm||xmbh||wh||fs||ifnull(bz,'') FROM whqk_qk ORDER BY main_id"))
            + column(db, QStringLiteral("SELECT sbnm||zxs||fxs||if_choose||ifnull(fs,'') FROM wh_bz ORDER BY sbnm"));
    };
    const QStringList before = stored();

    QList<FieldConflict> conflicts;
    if (write == QLatin1String("remove machine"))
        e = removeMonthMachine(db, row);
    else if (write == QLatin1String("verdict"))
        e = saveMachineVerdict(db, row, monthRead, {QStringLiteral("否"), QStringLiteral("否"), QStringLiteral("漏油")}, &conflicts);
    else if (write == QLatin1String("extract items"))
        e = extractItems(db, row).error;
    else if (write == QLatin1String("delete items"))
        e = deleteItems(db, row);
    else if (write == QLatin1String("item result"))
        e = saveItemResult(db, row, {item, qint32(a), QStringLiteral("01")}, itemRead,
                           ItemResult{QStringLiteral("是"), QStringLiteral("好"), 60.0}, &conflicts);
    else if (write == QLatin1String("auto calc"))
        e = autoCalc(db, row).error;
    else if (write == QLatin1String("criteria"))
        e = writeOwnerCriteria(db, ItemOwner::machine(qint32(a), QStringLiteral("A1")), criteriaRead,
                               Criteria{2, 0, true, 0, 0, false}, {}, &conflicts);
    else
        e = setMachinesCriterion(db, Criterion::Zxs, 3, machines);
    QVERIFY2(e.isRowGone() && e.text == kRowGoneText, qPrintable(e.text));
    QCOMPARE(stored(), before);
}

void TestIntactness::ledgerCondition_data()
{
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("sorts");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QStringList>("leftOut"); // DONGTAI entries
    QTest::addColumn<QString>("hztj");

    // Only the deepest category level given counts, with its code taken before "、". A left-out
    // entry such as "3LABEL1" is the value, the column and the position: 3 in position 1 of LABEL
    // gives '3__'. The sort D in position 2 gives '_D_'.
    QTest::newRow("the worked example")
        << QStringList{QStringLiteral("1、机械"), QStringLiteral("12、车床"), QString()} << QStringList{QString(), QStringLiteral("D、大型"), QString()}
        << QStringList{"", "", ""} << QStringList{"", ""} << QStringList{QStringLiteral("3LABEL1")}
        << QStringLiteral("EQUIPMENTNO like '12%' And LABEL not like '3__' And SORT1 like '_D_'");
    // Level 3 is set while level 2 is empty, and no category term is made, not even one for level
    // 1.
    QTest::newRow("levels 1 and 3 without 2: no category term")
        << QStringList{QStringLiteral("1"), QString(), QStringLiteral("123")} << QStringList{"", "", ""}
        << QStringList{"", "", ""} << QStringList{"", ""} << QStringList{} << QString();
    QTest::newRow("特征 left out in position 2")
        << QStringList{"", "", ""} << QStringList{"", "", ""} << QStringList{"", "", ""} << QStringList{"", ""}
        << QStringList{QStringLiteral("xCHARACTER12")} << QStringLiteral("CHARACTER1 not like '_x'");
    // Terms follow in this order, joined by " And ": the category, then the left-out codes in the
    // order given, then sort, label and character patterns. Each position that is not set is
    // written as '_'.
    QTest::newRow("all three levels, every pattern")
        << QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123、镗床")}
        << QStringList{QStringLiteral("Y"), QString(), QStringLiteral("G")} << QStringList{QString(), QString(), QStringLiteral("9")}
        << QStringList{QStringLiteral("A"), QString()} << QStringList{QStringLiteral("GSORT13"), QStringLiteral("4LABEL1")}
        << QStringLiteral("EQUIPMENTNO like '123%' And SORT1 not like '__G' And LABEL not like '4__' And SORT1 like 'Y_G' "
                          "And LABEL like '__9' And CHARACTER1 like 'A_'");
}

// The condition as the Part's text, stored with its columns and rebuilt from them alone.
void TestIntactness::ledgerCondition()
{
    QFETCH(QStringList, categories);
    QFETCH(QStringList, sorts);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, characters);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, hztj);
    LedgerChoices ch;
    for (int i = 0; i < 3; ++i) {
        ch.categories[i] = categories.at(i);
        ch.sorts[i] = sorts.at(i);
        ch.labels[i] = labels.at(i);
    }
    ch.characters[0] = characters.at(0);
    ch.characters[1] = characters.at(1);
    // Each comma-separated entry must give one code; the join must also come back unchanged as the
    // stored DONGTAI text.
    ch.leftOut = parseLeftOut(leftOut.join(QLatin1Char(',')));
    QCOMPARE(ch.leftOut.size(), leftOut.size());
    const LedgerColumns built = buildLedger(ch);
    QCOMPARE(built.hztj, hztj);
    QCOMPARE(built.dongtai, leftOut.join(QLatin1Char(',')));

    TempBase base;
    QSqlDatabase db = base.equipment();
    QVERIFY(!saveLedger(db, kNotIntactLedger, built));
    // The saved columns are read back under the not-intact ledger's name, and the rebuilt
    // condition must equal the one built before saving.
    const std::optional<LedgerColumns> read = readLedger(db, kNotIntactLedger);
    QVERIFY(read);
    QCOMPARE(*read, built);
    // The stored text is only shown: what is run comes from the columns.
    LedgerColumns tampered = *read;
    tampered.hztj = QStringLiteral("1=1) OR (1=1");
    // The condition text is rebuilt from the terms, so the injected hztj text has no effect on it.
    QCOMPARE(conditionText(ledgerTerms(tampered)), hztj);
}

// The rebuilt condition selects with bound values, a quote or a wildcard in a code matching only
// itself; the ledger names are bound too.
void TestIntactness::ledgerSelectsBound()
{
    TempBase base;
    QSqlDatabase db = base.equipment();
    month(db, 1, QStringLiteral("2026-01-31"));
    const QStringList numbers{QStringLiteral("12-1"), QStringLiteral("12-2"), QStringLiteral("13-1"), QStringLiteral("12-3")};
    // 12-2's label begins with 3 and 12-3's with a quote. Both are then left out by the codes set
    // below.
    const QStringList labels{QStringLiteral("   "), QStringLiteral("3  "), QStringLiteral("   "), QStringLiteral("'  ")};
    for (int i = 0; i < numbers.size(); ++i)
        monthRow(db, 1, base.addMachine(numbers.at(i)), numbers.at(i), QStringLiteral("一车间"), QStringLiteral("是"),
                 QStringLiteral("是"), QStringLiteral("YDZ"), labels.at(i));
    LedgerChoices ch;
    ch.categories[0] = QStringLiteral("1");
    ch.categories[1] = QStringLiteral("12");
    ch.sorts[1] = QStringLiteral("D");
    // The second code is a single quote, matched as a bound value rather than written into the
    // text.
    ch.leftOut = {LeftOutCode{QStringLiteral("LABEL"), 1, QStringLiteral("3")}, LeftOutCode{QStringLiteral("LABEL"), 1, QStringLiteral("'")}};
    const QString name = QStringLiteral("O'Neil台帐");
    QVERIFY(!addLedger(db, name));
    QVERIFY(!saveLedger(db, name, buildLedger(ch)));
    DbError ce;
    const LedgerCount c = countLedger(db, name, 2026, &ce);
    QVERIFY2(!ce, qPrintable(ce.text));
    // Only 12-1 remains: 13-1 fails '12%', and 12-2 and 12-3 are left out by their labels.
    QCOMPARE(c.count, 1);
    QCOMPARE(c.smallest, QStringLiteral("12-1"));
    const SqlCondition bound = tarvel::ledgerCondition(buildLedger(ch));
    QVERIFY(!bound.sql.contains(QStringLiteral("12")));
    // Four values are bound: the category, the two left-out codes and the sort, none of them
    // written into the text.
    QCOMPARE(bound.binds.size(), 4);
    // Year 2025 has no month, so nothing is counted.
    QCOMPARE(countLedger(db, name, 2025).count, 0);
    QCOMPARE(proposedLedgerName(ledgerNames(db, false)), QStringLiteral("新建台帐1"));
}

// A year of months: one line per machine (a renumbered machine keeps one, with its current
// number), states and marks per month, months without a row Null.
void TestIntactness::ledgerPivot()
{
    TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 a = base.addMachine(QStringLiteral("A-02"));
    const qint64 b = base.addMachine(QStringLiteral("B-01"));
    for (int m = 1; m <= 3; ++m)
        month(db, m, QStringLiteral("2026-%1-28").arg(m, 2, 10, QLatin1Char('0')));
    month(db, 4, QStringLiteral("2025-12-31"));
    // Machine a was "A-01" until March, when it was renumbered "A-02".
    monthRow(db, 1, a, QStringLiteral("A-01"), QStringLiteral("一车间"), QStringLiteral("是"), QStringLiteral("是"), QStringLiteral("YJZ"), QStringLiteral("3  "));
    monthRow(db, 2, a, QStringLiteral("A-01"), QStringLiteral("一车间"), QStringLiteral("否"), QStringLiteral("是"), QStringLiteral("YJZ"), QStringLiteral("5  "));
    monthRow(db, 3, a, QStringLiteral("A-02"), QStringLiteral("二车间"), QStringLiteral("否"), QStringLiteral("是"), QStringLiteral("YJZ"), QStringLiteral("4  "));
    // Machine a's March row gets state 否, which shows as 停 in the ledger.
    mustExec(db, QStringLiteral("UPDATE whqk_mx SET zt='否' WHERE jhbh=3"));
    monthRow(db, 2, b, QStringLiteral("B-01"), QStringLiteral("二车间"), QStringLiteral("是"), QStringLiteral("是"), QStringLiteral("YJZ"), QStringLiteral(""));
    // b's not-intact row lies in 2025, so it never shows in 2026.
    monthRow(db, 4, b, QStringLiteral("B-01"), QStringLiteral("二车间"), QStringLiteral("否"));

    const LedgerCount all = countLedger(db, kShopLedger, 2026);
    QCOMPARE(all.count, 2);
    // The smallest number comes from the month rows, which still hold A-01, and not from the
    // machine's current number.
    QCOMPARE(all.smallest, QStringLiteral("A-01"));
    QCOMPARE(all.largest, QStringLiteral("B-01"));
    QCOMPARE(rangeRefusal(QStringLiteral("A-00"), QStringLiteral("B-01"), all, true),
             QStringLiteral("“A-00”无效，请输入位于A-01至B-01之间的有效编号！"));
    QCOMPARE(rangeRefusal(QStringLiteral("B-01"), QStringLiteral("A-01"), all, true), QStringLiteral("“B-01”大于“A-01”,请重新输入"));
    // With the last flag false, no range check is made and no text is given.
    QVERIFY(rangeRefusal(QStringLiteral("A-00"), QStringLiteral("Z"), all, false).isEmpty());

    auto fill = [&](const QString &ledger, const QString &department = {}) {
        DbError e;
        // Each call fills the ledger table again for 2026 across the counted range of numbers. It
        // returns the number of lines, and an error only becomes a warning.
        const int n = fillLedger(db, LedgerRequest{ledger, 2026, all.smallest, all.largest, department}, {}, &e);
        if (e)
            qWarning("%s", qPrintable(e.text));
        return n;
    };
    // The line is found by main_id, and value(0) gives an empty list when no such line exists.
    auto line = [&](int mainId) {
        return sql::readRows(db, QStringLiteral("SELECT sbbh,sybm,wh_1,wh_2,wh_3,wh_4,fc_1,fc_2,fc_3 FROM wh_tz_temp2 "
                                                "WHERE main_id=?"),
                             {mainId})
            .value(0);
    };
    QCOMPARE(fill(kShopLedger, kAllDepartments), 2);
    // By department first: a's first row (一车间) comes before b's (二车间).
    const QVariantList la = line(1);
    QCOMPARE(la.at(0).toString(), QStringLiteral("A-02"));
    QCOMPARE(la.at(1).toString(), QStringLiteral("一车间"));
    // An intact month shows an empty string, which is kept apart from a Null month.
    QCOMPARE(la.at(2).toString(), QString(""));
    QVERIFY(!la.at(2).isNull());
    // February was not intact (病); March shows 停 from its state; April has no row, so it is Null.
    QCOMPARE(la.at(3).toString(), QStringLiteral("病"));
    QCOMPARE(la.at(4).toString(), QStringLiteral("停"));
    QVERIFY(la.at(5).isNull());
    // In the traced rows, label 3 gives 封, 5 an empty mark and 4 gives 闲.
    QCOMPARE(la.at(6).toString(), QStringLiteral("封"));
    QCOMPARE(la.at(7).toString(), QString(""));
    QCOMPARE(la.at(8).toString(), QStringLiteral("闲"));
    const QVariantList lb = line(2);
    QCOMPARE(lb.at(0).toString(), QStringLiteral("B-01"));
    // b has no January row, so wh_1 is Null. Its intact February shows the empty string.
    QVERIFY(lb.at(2).isNull());
    QCOMPARE(lb.at(3).toString(), QString(""));

    QCOMPARE(fill(kShopLedger, QStringLiteral("二车间")), 2); // a's March row is in 二车间 too
    // The department is matched per month row: a's January row is in 一车间 and stays out, while its
    // March row, in 二车间, brings a in.
    QCOMPARE(count(db, QStringLiteral("wh_tz_temp2"), QStringLiteral("wh_1 IS NOT NULL")), 0);

    // Only the months not intact.
    QCOMPARE(countLedger(db, kNotIntactLedger, 2026).count, 1);
    QCOMPARE(fill(kNotIntactLedger), 1);
    const QVariantList ln = line(1);
    // In the not-intact ledger, a's intact January is Null rather than an empty string.
    QVERIFY(ln.at(2).isNull());
    QCOMPARE(ln.at(3).toString(), QStringLiteral("病"));
    QCOMPARE(ln.at(4).toString(), QStringLiteral("停"));

    // A year without months.
    QCOMPARE(countLedger(db, kShopLedger, 2024).count, 0);
    // With no months in the year, the range is empty as well as the count.
    QVERIFY(countLedger(db, kShopLedger, 2024).smallest.isEmpty());
}

// The counts per department, the rates in single precision and the workbook read back.
void TestIntactness::monthReport()
{
    TempBase base;
    QSqlDatabase db = base.equipment();
    month(db, 5, QStringLiteral("2026-03-31"));
    month(db, 6, QStringLiteral("2026-04-30"));
    // 一车间: 7 machines, 6 intact; 0-01 is a precision machine, 2-01 a large one.
    const QList<std::tuple<QString, QString, QString>> shop{
        {"0-01", "是", "YJG"}, {"0-02", "是", "YJZ"}, {"1-01", "是", "YJZ"}, {"2-01", "否", "YDZ"},
        {"2-02", "是", "YJZ"}, {"5-01", "是", "YJZ"}, {"9-01", "是", "YDG"}};
    for (const auto &[no, wh, sort] : shop)
        monthRow(db, 5, base.addMachine(no), no, QStringLiteral("一车间"), wh, QStringLiteral("是"), sort);
    // Three intact machines of a department whose name holds a quote, all with the default sort
    // YJZ.
    for (const QString no : {"0-11", "7-11", "7-12"})
        monthRow(db, 5, base.addMachine(no), no, QStringLiteral("O'Neil车间"), QStringLiteral("是"));

    QVERIFY(!reportMonth(db, 2026, 2));
    // The month is found by its year and month in the date, which gives its number 5; February has
    // none.
    QCOMPARE(reportMonth(db, 2026, 3), std::optional<qint32>(5));
    DbError e;
    const QList<ReportLine> lines = fillMonthReport(db, 5, {}, &e);
    QVERIFY2(!e, qPrintable(e.text));
    QCOMPARE(lines.size(), 2);
    const QList<ReportLine> stored = readMonthReport(db);
    QCOMPARE(stored.size(), 2);
    // The order of the stored lines is not relied on.
    const ReportLine &s = stored.at(1).department == QStringLiteral("一车间") ? stored.at(1) : stored.at(0);
    // The values are read as pairs of machines and intact machines. First the department's 7 and
    // 6. Then the ten groups by first digit, for example group 2 with 2-01 and 2-02 giving 2 and
    // 1. Last come the sorts ending in G (0-01 and 9-01, 2 and 2) and the sorts with D in the
    // middle (2-01 and 9-01, 2 and 1).
    const std::array<int, 26> expected{7, 6, 2, 2, 1, 1, 2, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 1};
    QCOMPARE(s.counts, expected);
    // 6 of 7 is 85.714285…, kept to five decimals.
    QCOMPARE(s.rate, 85.71429);
    const std::array<float, 13> rates = plantRates(stored);
    // Index 10 is the whole plant: 9 of 10 machines intact.
    QCOMPARE(percentText(rates[10]), QStringLiteral("90.00%"));
    QCOMPARE(hundredText(rates[10]), QStringLiteral("90.00"));
    QCOMPARE(percentText(rates[2]), QStringLiteral("50.00%"));
    QCOMPARE(percentText(rates[3]), QStringLiteral("0.00%")); // a group without machines
    // Group 7 holds only 7-11 and 7-12 of the second department, both intact. Index 11 is the G
    // sorts and index 12 the D sorts.
    QCOMPARE(percentText(rates[7]), QStringLiteral("100.00%"));
    QCOMPARE(percentText(rates[11]), QStringLiteral("100.00%"));
    QCOMPARE(percentText(rates[12]), QStringLiteral("50.00%"));

    // A month without machines empties the table; every rate is 0.
    QVERIFY(fillMonthReport(db, 6).isEmpty());
    QCOMPARE(count(db, QStringLiteral("wh_yb_temp")), 0);
    QCOMPARE(percentText(plantRates({})[10]), QStringLiteral("0.00%"));

    // The workbook: written whole under its name, an existing file replaced, the live base never.
    QTemporaryDir dir;
    const QString file = dir.filePath(monthWorkbookName(QDate(2026, 3, 31)));
    // The file name carries the month's last date.
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("设备完好月报_2026-03-31.xlsx"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QCOMPARE(writeMonthWorkbook(file, stored, 2026, 3), QString());
    // After the write only one file remains in the folder, with no hidden leftover beside the
    // replaced file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    const QHash<QString, QString> cells = sheetCells(file);
    QCOMPARE(cells.value(QStringLiteral("O3")), QStringLiteral("(2026年3月)"));
    // Data rows start at row 11 in the order the lines were stored, and column A numbers them from
    // 1.
    const int r = stored.at(0).department == QStringLiteral("一车间") ? 11 : 12;
    QCOMPARE(cells.value(QStringLiteral("A%1").arg(r)), QString::number(r - 10));
    QCOMPARE(cells.value(QStringLiteral("B%1").arg(r)), QStringLiteral("一车间"));
    QCOMPARE(cells.value(QStringLiteral("C%1").arg(r)), QStringLiteral("7"));
    QCOMPARE(cells.value(QStringLiteral("D%1").arg(r)), QStringLiteral("6"));
    // Counts run from column C onward, one per value: Y is the 23rd value (2 precision machines)
    // and AB the last (1 large machine intact).
    QCOMPARE(cells.value(QStringLiteral("Y%1").arg(r)), QStringLiteral("2"));
    QCOMPARE(cells.value(QStringLiteral("AB%1").arg(r)), QStringLiteral("1"));
    QCOMPARE(cells.value(QStringLiteral("AC%1").arg(r)).toDouble(), 85.71429);
    // The other department's line fills the row below, so row 12 has a rate too.
    QVERIFY(cells.contains(QStringLiteral("AC12")));
    // the print's closing rows: the sums, then the rates as numbers shown as percentages
    QCOMPARE(cells.value(QStringLiteral("A13")), QStringLiteral("合计"));
    QCOMPARE(cells.value(QStringLiteral("C13")), QStringLiteral("10"));
    QCOMPARE(cells.value(QStringLiteral("D13")), QStringLiteral("9"));
    QCOMPARE(cells.value(QStringLiteral("AB13")), QStringLiteral("1"));
    QCOMPARE(cells.value(QStringLiteral("A14")), QStringLiteral("完好率"));
    QCOMPARE(cells.value(QStringLiteral("C14")).toDouble(), 0.9);
    QCOMPARE(cells.value(QStringLiteral("I14")).toDouble(), 0.5); // group 2
    QCOMPARE(cells.value(QStringLiteral("K14")).toDouble(), 0.0); // group 3 has no machine
    QCOMPARE(cells.value(QStringLiteral("AA14")).toDouble(), 0.5);
    QCOMPARE(cells.value(QStringLiteral("AC14")).toDouble(), 90.0);
    // Nothing is written below the rate row.
    QVERIFY(!cells.contains(QStringLiteral("A15")));
    QVERIFY(packageMember(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"0.00%\"")));

    const QString live = equipmentDbPath(base.base());
    // With the live base given both as the target and as the path to guard, a refusal text comes
    // back. The base file is left in place, still larger than 1000 bytes.
    QVERIFY(!writeMonthWorkbook(live, stored, 2026, 3, live).isEmpty());
    QVERIFY(QFileInfo(live).size() > 1000);
}

// The tests run without a GUI application object. The moc output must be included because the test
// class with Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIntactness)
#include "tst_intactness.moc"
