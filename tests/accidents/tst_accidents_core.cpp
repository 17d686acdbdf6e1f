// Accident and fault records without windows: the term-by-term free condition, the list read by
// key against the whole list, the numbering and checks of a save with its appends to the name
// lists, the delete with its cascade, the document text, the plan in force and the type lists.
#include "AccidentPlant.h"

#include "accidents/core/RecordRowsModel.h"
#include "repairs/core/RepairOrders.h"
#include "repairs/core/RepairPlans.h"
#include "accidents/core/RecordDocument.h"
#include "accidents/core/RecordFields.h"
#include "accidents/core/RecordPlans.h"
#include "accidents/core/RecordStore.h"
#include "accidents/core/TypeLists.h"
#include "picker/TermCondition.h"
#include "repairs/core/Messages.h"
#include "repairs/core/NameLists.h"

#include <QTest>

#include <string_view>

using namespace qorva;
using namespace qorva::picker;
using namespace tarvel;
using qorva::test::count;
using qorva::test::mustExec;

// Each _data slot fills a table of rows, and QtTest runs the slot of the same name once for each
// row. QTEST_GUILESS_MAIN at the end runs the suite without a window system.
class TstAccidentsCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void terms_data();
    void terms();
    void conditionNarrowsRecords();
    void pagedListMatchesWholeRead();
    void listKeysFollowTheirIndex_data();
    void listKeysFollowTheirIndex();
    void numbering_data();
    void numbering();
    void saveRefusals_data();
    void saveRefusals();
    void saveAppendsNamesAndAmounts();
    void deleteCascade_data();
    void deleteCascade();
    void documentText();
    void planInForce();
    void typeLists();
    void editsKeepOtherChanges_data();
    void editsKeepOtherChanges();
    void keyGivenAgain_data();
    void keyGivenAgain();
};

namespace {

// A record as the record window shows it when editing begins.
RecordEdit shownRecord(const QSqlDatabase &db, const RecordKind &kind, qint64 nm)
{
    // Builds what editing starts from: the listed row, its long texts, and the entries as shown.
    // Null amounts become empty strings, not "0". editsKeepOtherChanges and keyGivenAgain pass the
    // result to saveRecord as the state the window read.
    const RecordRow row = readRecordsByKey(db, kind, {nm}).value(0);
    const RecordTexts texts = readRecordTexts(db, kind, nm);
    RecordInput shown{row.equipmentNo, row.sbnm, row.fsrq, row.sgnx, row.zrr, row.sgyy, texts.sgjg, texts.sgfx, {}};
    for (int i = 0; i < kAmountCount; ++i)
        shown.amounts[i] = row.amounts[i].isNull() ? QString() : row.amounts[i].toString();
    return RecordEdit{nm, recordSnapshot(row, texts), shown};
}

// "J|field|op|value": J is "&" (And) or "/" (Or); field and operator are indexes.
QList<QStringList> parseTerms(const QStringList &written)
{
    // Splits each written term into its four parts with no checks. terms() reads parts 0 to 3, so
    // every row must supply all four.
    QList<QStringList> out;
    for (const QString &s : written)
        out << s.split(QLatin1Char('|'));
    return out;
}

} // namespace

void TstAccidentsCore::terms_data()
{
    // "shown" is the readable condition, "sql" and "binds" the parameterised form, and "error" the
    // last message a refused term produced, or empty if every term was accepted.
    QTest::addColumn<QString>("fields"); // record, equipment, plans
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("binds");
    QTest::addColumn<QString>("error");

    const QString r = QStringLiteral("record");
    const QString eq = QStringLiteral("equipment");
    // As the rows show, field 8 of the record list is tjts and operator 1 is ">". A number field
    // binds its value as a double, so "8" becomes 8.0.
    QTest::newRow("number") << r << QStringList{"&|8|1|8"} << "停机台时 > 8" << "\"tjts\" > ?" << QVariantList{8.0} << "";
    // Operator 6 is Like: the shown text gets a trailing star, and the bind turns it into "%" with
    // a backslash escape, so "2003.05" binds "2003.05%".
    QTest::newRow("like gets a star") << r << QStringList{"&|4|6|2003.05"} << "发生日期 Like '2003.05*'"
                                      << "\"fsrq\" LIKE ? ESCAPE '\\'" << QVariantList{"2003.05%"} << "";
    // With "=" the typed star still becomes "%" in the bind, but equality has no wildcards, so it
    // matches only the literal text "a%b". conditionNarrowsRecords checks this against stored
    // rows.
    QTest::newRow("equals keeps star as engine wildcard")
        << r << QStringList{"&|6|0|a*b"} << "事故类型 = 'a*b'" << "\"sgnx\" = ? COLLATE NOCASE" << QVariantList{"a%b"} << "";
    // Terms are joined in the order given with no parentheses, so SQL's precedence makes the And
    // bind before the Or. Text equality carries COLLATE NOCASE.
    QTest::newRow("and binds before or")
        << r << QStringList{"&|0|0|A01", "/|8|1|5", "&|5|0|班长"}
        << "设备编号 = 'A01' Or 停机台时 > 5 And 责任人 = '班长'"
        << "\"EQUIPMENTNO\" = ? COLLATE NOCASE Or \"tjts\" > ? And \"zrr\" = ? COLLATE NOCASE"
        << QVariantList{"A01", 5.0, "班长"} << "";
    // A blank value shows as '' but is bound untrimmed as " ". For Like, the next row shows the
    // value is trimmed before the star is added.
    QTest::newRow("blank department") << r << QStringList{"&|3|0| "} << "使用部门 = ''"
                                      << "\"DEPART\" = ? COLLATE NOCASE" << QVariantList{" "} << "";
    QTest::newRow("department like trimmed") << r << QStringList{"&|3|6| 一车间 "} << "使用部门 Like '一车间*'"
                                             << "\"DEPART\" LIKE ? ESCAPE '\\'" << QVariantList{"一车间%"} << "";
    // A question mark becomes "_" in the bind, and a value that contains one gets no trailing
    // star.
    QTest::newRow("question mark, no star") << eq << QStringList{"&|1|6|车?"} << "设备名称 Like '车?'"
                                            << "\"EQUIPMENTNAME\" LIKE ? ESCAPE '\\'" << QVariantList{"车_"} << "";
    QTest::newRow("not like") << eq << QStringList{"&|1|7|车床"} << "设备名称 Not Like '车床*'"
                              << "\"EQUIPMENTNAME\" NOT LIKE ? ESCAPE '\\'" << QVariantList{"车床%"} << "";
    // A typed %, _ or backslash is escaped with a backslash so it matches literally, and the star
    // is still appended: "50%_\" binds "50\%\_\\%".
    QTest::newRow("engine wildcards typed are literal")
        << eq << QStringList{"&|1|6|50%_\\"} << "设备名称 Like '50%_\\*'" << "\"EQUIPMENTNAME\" LIKE ? ESCAPE '\\'"
        << QVariantList{"50\\%\\_\\\\%"} << "";
    // The quote is neither doubled in the shown text nor escaped in the bind, because the value
    // travels as a parameter.
    QTest::newRow("quote in value") << r << QStringList{"&|5|0|O'Neil"} << "责任人 = 'O'Neil'"
                                    << "\"zrr\" = ? COLLATE NOCASE" << QVariantList{"O'Neil"} << "";
    QTest::newRow("value and department, or") << eq << QStringList{"&|14|1|10000", "/|10|0|一车间"}
                                              << "原值 > 10000 Or 使用部门 = '一车间'"
                                              << "\"VALUE\" > ? Or \"DEPART\" = ? COLLATE NOCASE"
                                              << QVariantList{10000.0, "一车间"} << "";
    // In the fallback plan list, field 1 is a YesNo field, so the value for yes binds as 1.
    // Operator 5 is "<>".
    QTest::newRow("yes/no") << "plans" << QStringList{"&|1|5|是"} << "是否维修 <> '是'" << "\"ifwx\" <> ?"
                            << QVariantList{1} << "";
    // A refused term is not added: the first term remains alone in the shown text, the SQL and the
    // binds.
    QTest::newRow("letters in a number field") << r << QStringList{"&|0|0|A01", "&|8|1|8 or 1=1"} << "设备编号 = 'A01'"
                                               << "\"EQUIPMENTNO\" = ? COLLATE NOCASE" << QVariantList{"A01"}
                                               << QString(kValueNotANumber);
    QTest::newRow("empty number") << r << QStringList{"&|9|0|"} << "" << "" << QVariantList{} << QString(kValueNotANumber);
    // Like on a number field is refused with its own literal message, and no term is added.
    QTest::newRow("like on a number field") << r << QStringList{"&|8|6|5"} << "" << "" << QVariantList{}
                                            << QStringLiteral("无效的过程调用或参数！");
}

void TstAccidentsCore::terms()
{
    QFETCH(QString, fields);
    QFETCH(QStringList, terms);
    QFETCH(QString, shown);
    QFETCH(QString, sql);
    QFETCH(QVariantList, binds);
    QFETCH(QString, error);

    // Any field name other than "record" or "equipment" falls to the two-field plan list below.
    QList<TermField> list = fields == QStringLiteral("record")      ? recordFields(accidentRecords())
                            : fields == QStringLiteral("equipment") ? equipmentSearchFields()
                                                                    : QList<TermField>{};
    if (list.isEmpty())
        list = {{QStringLiteral("计划单编号"), QStringLiteral("jhdbh"), TermKind::Text},
                {QStringLiteral("是否维修"), QStringLiteral("ifwx"), TermKind::YesNo}};
    TermCondition c(list);
    QString lastError;
    // lastError keeps only the latest refusal; a later accepted term does not clear it.
    for (const QStringList &t : parseTerms(terms)) {
        QString e;
        if (!c.add(t.at(0) == QStringLiteral("/") ? Join::Or : Join::And, t.at(1).toInt(), t.at(2).toInt(), t.at(3), &e))
            lastError = e;
    }
    QCOMPARE(lastError, error);
    QCOMPARE(c.shown(), shown);
    QCOMPARE(c.sql().sql, sql);
    QCOMPARE(c.sql().binds, binds);
}

void TstAccidentsCore::conditionNarrowsRecords()
{
    AccidentPlant p;
    const RecordKind &k = accidentRecords();
    // The arguments are type, person, an empty cause and tjts, giving tjts 1, 9 and 2 for records
    // 1, 2 and 3. Record 4 uses the defaults.
    p.addRecord(k, 1, p.a01, QStringLiteral("2003.05.02"), QStringLiteral("机械"), QStringLiteral("班长"), {}, 1);
    p.addRecord(k, 2, p.a02, QStringLiteral("2003.05.20"), QStringLiteral("电气"), QStringLiteral("O'Neil"), {}, 9);
    p.addRecord(k, 3, p.a02, QStringLiteral("2003.06.01"), QStringLiteral("a%b"), QStringLiteral("班长"), {}, 2);
    p.addRecord(k, 4, p.b01, QStringLiteral("2003.05.03")); // no department: never listed

    auto numbers = [&](const TermCondition &c) {
        QList<qint64> out;
        for (const RecordRow &r : readRecords(p.db, k, c.sql()))
            out << r.nm;
        return out;
    };
    TermCondition c(recordFields(k));
    // An empty condition lists records 3, 2, 1, ordered by date from 2003.06.01 back to
    // 2003.05.02.
    QCOMPARE(numbers(c), (QList<qint64>{3, 2, 1})); // newest first
    // fsrq Like "2003.05*" drops record 3, dated in June.
    c.add(Join::And, 4, 6, QStringLiteral("2003.05"));
    QCOMPARE(numbers(c), (QList<qint64>{2, 1}));
    c.clear();
    // A01 = 'a01' Or tjts > 5 And zrr = '班长': the And binds first, so record 2 (9 hours, O'Neil) stays out
    c.add(Join::And, 0, 0, QStringLiteral("a01"));
    c.add(Join::Or, 8, 1, QStringLiteral("5"));
    c.add(Join::And, 5, 0, QStringLiteral("班长"));
    // The lower-case "a01" still matches A01 through COLLATE NOCASE.
    QCOMPARE(numbers(c), (QList<qint64>{1}));
    c.clear();
    c.add(Join::And, 5, 0, QStringLiteral("O'Neil"));
    QCOMPARE(numbers(c), (QList<qint64>{2}));
    c.clear();
    c.add(Join::And, 6, 0, QStringLiteral("a*b")); // compared as the text "a%b"
    QCOMPARE(numbers(c), (QList<qint64>{3}));
    c.clear();
    // Only A02 belongs to the second workshop, so its records 3 and 2 remain.
    c.add(Join::And, 3, 0, QStringLiteral("二车间"));
    QCOMPARE(numbers(c), (QList<qint64>{3, 2}));
}

namespace {

// The list read by key, as the window reads it, is the whole list: the same rows in the same
// order, each cell as shown. The rows are visited from the last page back to the first, then
// once more in order, so pages are read out of order and read again after they were let go.
void compareWithWholeRead(const QSqlDatabase &db, const RecordKind &k, const SqlCondition &condition)
{
    // The model gets 13 empty headers and, as its page reader, readRecordsByKey on the same
    // condition's keys. The backward pass steps by half a page from the last row, so each page is
    // reached from its end first.
    RecordRowsModel model(QStringList(13, QString()));
    model.setKeys(readRecordKeys(db, k, condition), [&](const QList<qint64> &keys, DbError *err) {
        return readRecordsByKey(db, k, keys, err);
    });
    const QList<RecordRow> whole = readRecords(db, k, condition);
    QCOMPARE(model.rowCount(), int(whole.size()));
    QList<int> visits;
    for (int r = int(whole.size()) - 1; r >= 0; r -= kKeyedPageRows / 2)
        visits << r;
    for (int r = 0; r < whole.size(); ++r)
        visits << r;
    for (const int r : std::as_const(visits)) {
        const RecordRow *row = model.row(r);
        QVERIFY2(row, qPrintable(QStringLiteral("row %1").arg(r)));
        QCOMPARE(row->nm, whole.at(r).nm);
        for (int c = 0; c < 13; ++c)
            QCOMPARE(model.text(r, c), RecordRowsModel::cellText(whole.at(r), c));
    }
    // After all visits the model holds no more than kPagesKept pages, so pages already let go have
    // been re-read rather than kept.
    QVERIFY(model.keyedRows().heldRows() <= KeyedRows<RecordRow>::kPagesKept * kKeyedPageRows);
    // No statement may stay open on the connection after the paged reads.
    QVERIFY2(sql::openStatements(db).isEmpty(), qPrintable(sql::openStatements(db).join(QLatin1Char('\n'))));
}

} // namespace

void TstAccidentsCore::pagedListMatchesWholeRead()
{
    AccidentPlant p;
    const RecordKind &k = accidentRecords();
    // Three pages and a half; many records share a day, every seventh is of the machine without
    // a department row and is never listed.
    for (int i = 1; i <= 3 * kKeyedPageRows + 80; ++i) {
        // Multiples of 7 go to B01, other odd numbers to A01 and even numbers to A02. Example: 14
        // goes to B01, 15 to A01 and 16 to A02. Record 15 is dated "2024.04.01" with tjts 5.
        const qint32 machine = i % 7 == 0 ? p.b01 : i % 2 ? p.a01 : p.a02;
        p.addRecord(k, i, machine, QStringLiteral("2024.%1.%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 3, 2, 10, QLatin1Char('0')),
                    QStringLiteral("机械"), QStringLiteral("张三"), QStringLiteral("磨损"), i % 10);
    }
    compareWithWholeRead(p.db, k, {});
    if (QTest::currentTestFailed())
        return;

    // after a search
    TermCondition c(recordFields(k));
    // The search is fsrq Like "2024.0*" Or tjts > 7.
    QVERIFY(c.add(Join::And, 4, 6, QStringLiteral("2024.0")));
    QVERIFY(c.add(Join::Or, 8, 1, QStringLiteral("7")));
    compareWithWholeRead(p.db, k, c.sql());
    if (QTest::currentTestFailed())
        return;

    // after a save that adds a row, which lands among the others
    RecordInput in{QStringLiteral("A02"), p.a02, QStringLiteral("2024.06.02"), QStringLiteral("电气"), QStringLiteral("李四"),
                   QStringLiteral("过载"), QStringLiteral("经过"), QStringLiteral("处理"), {}};
    // saveRecord without an edit adds a new record, numbered after the others and dated among
    // them.
    QCOMPARE(int(saveRecord(p.db, k, in).status), int(RecordSaveResult::Status::Saved));
    compareWithWholeRead(p.db, k, {});
    if (QTest::currentTestFailed())
        return;

    // after another program's commit: a record added, one deleted, a machine moved out of the list
    {
        // The second connection stands for another program. Moving A02 to department 99 drops
        // every A02 record from the list, and record 10 is an A02 record.
        DbError err;
        Connection other = Connection::openEquipment(p.base.base(), &err);
        QVERIFY(!err);
        mustExec(other.db(), QStringLiteral("INSERT INTO sg_sgqkb (nm, sbnm, fsrq, sgnx, zrr, sgyy) "
                                            "VALUES (9000, ?, '2024.06.02', '机械', '王五', '磨损')"), {p.a01});
        mustExec(other.db(), QStringLiteral("DELETE FROM sg_sgqkb WHERE nm = 10"));
        mustExec(other.db(), QStringLiteral("UPDATE basedata SET BMNM = 99 WHERE EQUIPMENTID = ?"), {p.a02});
    }
    compareWithWholeRead(p.db, k, {});
}

void TstAccidentsCore::listKeysFollowTheirIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("index");
    QTest::newRow("accidents") << recordKeysStatement(accidentRecords()).sql << "ix_sg_sgqkb_fsrq_nm_sbnm";
    QTest::newRow("faults") << recordKeysStatement(faultRecords()).sql << "ix_gz_gzqkb_fsrq_nm_sbnm";
    QTest::newRow("annual plans") << planKeysStatement(RepairPlanKind::Annual).sql << "ix_wx_ndwxjh_jhnd_jhdnm_sbnm";
    QTest::newRow("monthly plans") << planKeysStatement(RepairPlanKind::Monthly).sql << "ix_wx_ydwxjh_jhnd_jhdnm_sbnm";
    QTest::newRow("orders") << orderKeysStatement().sql << "ix_wx_wxd_wxrq_wxdnm_sbnm";
}

// The keys of a whole list come from its index alone, in the list's order: nothing is sorted.
void TstAccidentsCore::listKeysFollowTheirIndex()
{
    QFETCH(QString, sql);
    QFETCH(QString, index);
    AccidentPlant p;
    QStringList plan;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN rows is the detail text. A TEMP B-TREE step would
    // mean a sort, and the covering index means no table rows are read.
    for (const QVariantList &row : sql::readRows(p.db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        plan << row.value(3).toString();
    const QString text = plan.join(QLatin1Char('\n'));
    QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("USING COVERING INDEX ") + index), qPrintable(text));
}

void TstAccidentsCore::numbering_data()
{
    QTest::addColumn<bool>("fault");
    QTest::addColumn<qint64>("existing"); // 0: an empty table
    QTest::addColumn<qint64>("expected");
    // As these rows expect, accident numbers start at 1 and fault numbers at 200000001, and each
    // new number is one past the largest in the same table.
    QTest::newRow("first accident") << false << qint64(0) << qint64(1);
    QTest::newRow("next accident") << false << qint64(7) << qint64(8);
    QTest::newRow("first fault") << true << qint64(0) << qint64(200000001);
    QTest::newRow("next fault") << true << qint64(200000005) << qint64(200000006);
}

void TstAccidentsCore::numbering()
{
    QFETCH(bool, fault);
    QFETCH(qint64, existing);
    QFETCH(qint64, expected);
    AccidentPlant p;
    const RecordKind &k = fault ? faultRecords() : accidentRecords();
    const RecordKind &other = fault ? accidentRecords() : faultRecords();
    // If the other table counted, the first accident would be 200000901 and the first fault 901.
    p.addRecord(other, fault ? 900 : 200000900, p.a01, QStringLiteral("2024.01.01")); // the other table counts not
    if (existing)
        p.addRecord(k, existing, p.a01, QStringLiteral("2024.01.01"));
    RecordInput in{QStringLiteral("A02"), p.a02, QStringLiteral("2024.03.15"), QStringLiteral("机械"),
                   QStringLiteral("张三"), QStringLiteral("磨损"), QStringLiteral("经过"), QStringLiteral("处理"), {}};
    const RecordSaveResult r = saveRecord(p.db, k, in);
    QCOMPARE(int(r.status), int(RecordSaveResult::Status::Saved));
    QCOMPARE(r.nm, expected);
    // A record saved directly carries plan number 0.
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhnm FROM %1 WHERE nm=?").arg(k.table), {expected}).toInt(), 0);
}

void TstAccidentsCore::saveRefusals_data()
{
    // The index must equal the RecordEntry value, because focus is compared with it and entries[]
    // is indexed by it.
    QTest::addColumn<int>("blank"); // which entry is left blank
    QTest::addColumn<bool>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("equipment") << int(RecordEntry::Equipment) << false << "\"设备编号\"不能为空！";
    QTest::newRow("type") << int(RecordEntry::Type) << false << "\"事故类型\"不能为空！";
    QTest::newRow("fault type") << int(RecordEntry::Type) << true << "\"故障类型\"不能为空！";
    QTest::newRow("person, blanks only") << int(RecordEntry::Person) << false << "\"责任人\"不能为空！";
    QTest::newRow("fault cause") << int(RecordEntry::Cause) << true << "\"故障原因\"不能为空！";
    QTest::newRow("fault course") << int(RecordEntry::Course) << true << "\"故障经过\"不能为空！";
    QTest::newRow("handling") << int(RecordEntry::Handling) << false << "\"处理情况\"不能为空！";
}

void TstAccidentsCore::saveRefusals()
{
    QFETCH(int, blank);
    QFETCH(bool, fault);
    QFETCH(QString, message);
    AccidentPlant p;
    const RecordKind &k = fault ? faultRecords() : accidentRecords();
    RecordInput in{QStringLiteral("A01"), p.a01, QStringLiteral("2024.03.15"), QStringLiteral("机械"),
                   QStringLiteral("张三"), QStringLiteral("磨损"), QStringLiteral("经过"), QStringLiteral("处理"), {}};
    // Setting an entry to two spaces checks that blanks alone count as empty.
    QString *entries[] = {&in.equipmentNo, &in.sgnx, &in.zrr, &in.sgyy, &in.sgjg, &in.sgfx};
    *entries[blank] = QStringLiteral("  ");
    const RecordSaveResult r = saveRecord(p.db, k, in);
    QCOMPARE(int(r.status), int(RecordSaveResult::Status::Refused));
    QCOMPARE(r.message, message);
    QCOMPARE(int(r.focus), blank);
    QCOMPARE(count(p.db, k.table), 0);
    // A refused save writes nothing, and that includes the type and person name lists.
    QCOMPARE(count(p.db, QStringLiteral("sg_leixing")) + count(p.db, QStringLiteral("jcsj_RYK")), 0);

    // an amount too long to be held is refused, never stored as 0
    *entries[blank] = QStringLiteral("x");
    in.amounts[3] = QString(400, QLatin1Char('9'));
    const RecordSaveResult big = saveRecord(p.db, k, in);
    QCOMPARE(big.message, QStringLiteral("“维修费用”的数值超出允许的范围！"));
    QCOMPARE(int(big.focus), int(RecordEntry::Amount));
    QCOMPARE(big.amount, 3);
    QCOMPARE(count(p.db, k.table), 0);
}

void TstAccidentsCore::saveAppendsNamesAndAmounts()
{
    AccidentPlant p;
    const RecordKind &k = faultRecords();
    // a position that is no number (left by an import) counts for nothing
    mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, xuhao, lxqf) VALUES ('电气', 4, '故障'), ('机械', 9, '事故'), "
                                  "('旧', 'x9', '故障')"));
    mustExec(p.db, QStringLiteral("INSERT INTO jcsj_RYK (nm, xm, bh) VALUES (3, 'Zhang', '01')"));
    RecordInput in{QStringLiteral("A01"), p.a01, QStringLiteral("2024.03.15"), QStringLiteral("机械"),
                   QStringLiteral("Li"), QStringLiteral("过载"), QStringLiteral("经过"), QStringLiteral("处理"),
                   {QString(), QStringLiteral("12."), QStringLiteral("1.2."), QStringLiteral("3.25"), QStringLiteral(".5")}};
    RecordSaveResult r = saveRecord(p.db, k, in);
    QCOMPARE(int(r.status), int(RecordSaveResult::Status::Saved));
    // All three names are new: 机械 exists only as an accident type, 过载 as no fault cause, and Li as
    // no person.
    QVERIFY(r.newType && r.newCause && r.newPerson);
    // appended at the end of their own lists: fault type 机械 after 电气, cause first of its list
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT xuhao FROM sg_leixing WHERE lxqf='故障' AND lxmc='机械'")).toInt(), 5);
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT xuhao FROM sg_leixing WHERE lxqf='gzyy' AND lxmc='过载'")).toInt(), 1);
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT nm FROM jcsj_RYK WHERE xm='Li'")).toInt(), 4);
    const QList<RecordRow> rows = readRecords(p.db, k);
    QCOMPARE(rows.size(), 1);
    // The amounts "", "12.", "1.2.", "3.25" and ".5" are stored as 0, 12, 1.2, 3.25 and 0.5.
    const double amounts[] = {0, 12, 1.2, 3.25, 0.5};
    for (int i = 0; i < kAmountCount; ++i)
        QCOMPARE(rows.first().amounts[i].toDouble(), amounts[i]);

    // Edited with names already listed (letter case aside): nothing more is appended.
    in.zrr = QStringLiteral("zhang");
    in.sgnx = QStringLiteral("电气");
    in.fsrq = QStringLiteral("2024.03.16");
    r = saveRecord(p.db, k, in, shownRecord(p.db, k, rows.first().nm));
    QVERIFY(!r.newType && !r.newCause && !r.newPerson);
    // Counts: three type rows at the start, plus the fault type and the cause, give 5; one person
    // plus Li gives 2.
    QCOMPARE(count(p.db, QStringLiteral("sg_leixing")), 5);
    QCOMPARE(count(p.db, QStringLiteral("jcsj_RYK")), 2);
    QCOMPARE(readRecords(p.db, k).first().fsrq, QStringLiteral("2024.03.16"));
    QCOMPARE(count(p.db, k.table), 1);

    // A record deleted meanwhile is not saved as if it were there, changed or not.
    const RecordEdit shown = shownRecord(p.db, k, rows.first().nm);
    mustExec(p.db, QStringLiteral("DELETE FROM gz_gzqkb"));
    r = saveRecord(p.db, k, in, shown);
    QCOMPARE(int(r.status), int(RecordSaveResult::Status::Failed));
    QCOMPARE(count(p.db, k.table), 0);
}

void TstAccidentsCore::deleteCascade_data()
{
    QTest::addColumn<bool>("fault");
    QTest::addColumn<QString>("plan"); // none, annual, carried annual, monthly
    QTest::addColumn<int>("annualLeft");
    QTest::addColumn<int>("monthlyLeft");
    QTest::addColumn<int>("ordersLeft");
    // The chain of the record has at most: its annual plan, a carried monthly copy with one order
    // and the open monthly copy with one order (each order with a part and a condition item).
    // Another chain (one annual, one monthly plan with an order) is never touched.
    QTest::newRow("no plan") << false << "none" << 1 << 1 << 1;
    QTest::newRow("annual, not carried") << false << "annual" << 1 << 1 << 1;
    QTest::newRow("annual, carried") << false << "carried annual" << 1 << 1 << 2;
    QTest::newRow("monthly") << false << "monthly" << 1 << 1 << 2;
    QTest::newRow("fault, annual, carried") << true << "carried annual" << 1 << 1 << 2;
    QTest::newRow("fault, monthly") << true << "monthly" << 1 << 1 << 2;
}

void TstAccidentsCore::deleteCascade()
{
    QFETCH(bool, fault);
    QFETCH(QString, plan);
    QFETCH(int, annualLeft);
    QFETCH(int, monthlyLeft);
    QFETCH(int, ordersLeft);
    AccidentPlant p;
    const RecordKind &k = fault ? faultRecords() : accidentRecords();
    // The record's number and the other chain's number lie in the kind's own range.
    const qint64 nm = fault ? 200000003 : 3;
    const qint64 other = fault ? 200000004 : 4;
    // Each order is written with one part row and one condition item, all linked by wxdnm.
    auto order = [&](qint64 wxdnm, qint64 jhdnm) {
        mustExec(p.db, QStringLiteral("INSERT INTO wx_wxd (wxdnm, ydjhdnm, sbnm) VALUES (?,?,?)"), {wxdnm, jhdnm, p.a01});
        mustExec(p.db, QStringLiteral("INSERT INTO bj_gh (bjid, wxdid) VALUES (1, ?)"), {wxdnm});
        mustExec(p.db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (?, '主轴')"), {wxdnm});
    };
    // nynm ties a plan row to a record number, and ifhg marks a carried plan.
    auto planRow = [&](const char *table, qint64 jhdnm, qint64 nynm, int ifhg) {
        mustExec(p.db, QStringLiteral("INSERT INTO %1 (jhdnm, sbnm, nynm, ifhg) VALUES (?,?,?,?)").arg(QLatin1String(table)),
                 {jhdnm, p.a01, nynm, ifhg});
    };
    // the other chain
    planRow("wx_ndwxjh", 300000009, other, 1);
    planRow("wx_ydwxjh", 400000009, other, 0);
    order(9, 400000009);

    qint64 jhnm = 0;
    if (plan == QStringLiteral("annual")) {
        planRow("wx_ndwxjh", 300000001, nm, 0);
        jhnm = 300000001;
    } else if (plan == QStringLiteral("carried annual")) {
        planRow("wx_ndwxjh", 300000001, nm, 1);
        planRow("wx_ydwxjh", 400000001, nm, 1); // carried on again
        planRow("wx_ydwxjh", 400000002, nm, 0); // the open copy
        order(1, 400000001);
        order(2, 400000002);
        jhnm = 300000001;
    } else if (plan == QStringLiteral("monthly")) {
        planRow("wx_ydwxjh", 400000001, nm, 1);
        planRow("wx_ydwxjh", 400000002, nm, 0);
        order(1, 400000001);
        order(2, 400000002);
        jhnm = 400000001;
    }
    p.addRecord(k, nm, p.a01, QStringLiteral("2024.03.01"), QStringLiteral("机械"), QStringLiteral("张三"),
                QStringLiteral("磨损"), 1, jhnm);
    p.addRecord(k, other, p.a01, QStringLiteral("2024.03.02"), QStringLiteral("机械"), QStringLiteral("张三"),
                QStringLiteral("磨损"), 1, 300000009);

    // The list may be stale: the stored plan number counts.
    RecordRow listed = readRecordsByKey(p.db, k, {nm}).value(0);
    listed.jhnm = 0;
    // A null DbError means success. The counts show the cascade followed the stored plan number
    // even though listed.jhnm was cleared.
    QVERIFY(!deleteRecord(p.db, k, listed));
    QCOMPARE(count(p.db, k.table), 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh")), annualLeft);
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh")), monthlyLeft);
    QCOMPARE(count(p.db, QStringLiteral("wx_wxd")), ordersLeft);
    // no part or condition item outlives its order
    QCOMPARE(count(p.db, QStringLiteral("bj_gh")), ordersLeft);
    QCOMPARE(count(p.db, QStringLiteral("wx_jszk")), ordersLeft);
    // Order 2 is absent in every row: deleted with the open copy, or never created.
    QCOMPARE(count(p.db, QStringLiteral("wx_wxd"), QStringLiteral("wxdnm = 2")), 0);
}

void TstAccidentsCore::documentText()
{
    RecordDocumentValues v;
    v.equipmentNo = QStringLiteral("A01");
    v.equipmentName = QStringLiteral("卧式车床");
    v.fsrq = QStringLiteral("2024.03.15");
    v.sgnx = QStringLiteral("电气");
    v.amounts = {QStringLiteral("1.5"), QString(), QStringLiteral("2"), QString(), QStringLiteral("300")};
    v.sgjg = QStringLiteral("第一行\n第二行");
    v.sgfx = QStringLiteral("更换");
    // Amounts follow the order of their headings, so an empty amount leaves its heading bare. The
    // two-line course is split after its heading, and the fault kind supplies the words of the
    // heading.
    const QStringList lines = recordDocumentText(faultRecords(), v).split(QLatin1Char('\n'));
    const QStringList expected{"故障记录",   "设备编号：A01", "设备名称：卧式车床", "型号：",        "规格：",
                               "使用部门：", "发生日期：2024.03.15", "责任人：",      "故障类型：电气", "故障原因：",
                               "停机台时：1.5", "停机损失：",  "维修工时：2",     "维修费用：",    "故障损失：300",
                               "故障经过：", "第一行",         "第二行",          "处理情况：",    "更换"};
    QCOMPARE(lines, expected);
}

void TstAccidentsCore::planInForce()
{
    AccidentPlant p;
    // The annual plan for record 5 was carried into 400000001, which was carried again into the
    // open copy 400000002.
    mustExec(p.db, QStringLiteral("INSERT INTO wx_ndwxjh (jhdnm, jhnd, jhdbh, nynm, ifhg) VALUES (300000001, '2024', 'N1', 5, 1)"));
    mustExec(p.db, QStringLiteral("INSERT INTO wx_ydwxjh (jhdnm, jhnd, jhdbh, nynm, ifhg) VALUES (400000001, '2024.03', 'N1', 5, 1)"));
    mustExec(p.db, QStringLiteral("INSERT INTO wx_ydwxjh (jhdnm, jhnd, jhdbh, jhrq, nynm, ifhg, ifwx) "
                                  "VALUES (400000002, '2024.04', 'N1', '2024.04.02', 5, 0, 1)"));
    // Following the carried chain ends at the open monthly copy, with its month and repair flag.
    PlanInForce f = readPlanInForce(p.db, 5, 300000001);
    QVERIFY(f.found && f.monthly && f.ifwx);
    QCOMPARE(f.jhnd, QStringLiteral("2024.04"));
    mustExec(p.db, QStringLiteral("UPDATE wx_ndwxjh SET ifhg = 0"));
    f = readPlanInForce(p.db, 5, 300000001);
    QVERIFY(f.found && !f.monthly);
    QCOMPARE(f.jhnd, QStringLiteral("2024"));
    // A record number that does not match the plan's nynm, or plan number 0, finds nothing.
    QVERIFY(!readPlanInForce(p.db, 6, 400000001).found);
    QVERIFY(!readPlanInForce(p.db, 5, 0).found);
}

void TstAccidentsCore::typeLists()
{
    AccidentPlant p;
    const QString l = kAccidentCauses;
    using S = TypeEditResult::Status;
    QCOMPARE(int(addTypeEntry(p.db, l, QStringLiteral("  "), {}).status), int(S::EmptyName));
    // The name is stored with its spaces. The duplicate check at 966 ignores both spaces and case.
    TypeEditResult a = addTypeEntry(p.db, l, QStringLiteral(" Wear "), QStringLiteral("常见"));
    QCOMPARE(int(a.status), int(S::Done));
    QCOMPARE(a.xuhao, qint64(1));
    const qint64 b = addTypeEntry(p.db, l, QStringLiteral("O'Neil"), {}).xuhao;
    QCOMPARE(b, qint64(2));
    QCOMPARE(int(addTypeEntry(p.db, l, QStringLiteral(" wear "), {}).status), int(S::DuplicateName));
    QCOMPARE(int(addTypeEntry(p.db, kFaultCauses, QStringLiteral(" Wear "), {}).status), int(S::Done)); // another list

    // letter case alone: no duplicate check; a rename onto another entry is refused
    const RowSnapshot wear = typeEntrySnapshot({1, QStringLiteral(" Wear "), QStringLiteral("常见")});
    // Renaming an entry to its own name in another case is accepted, and the empty memo argument
    // clears the remark.
    QCOMPARE(int(editTypeEntry(p.db, l, 1, wear, QStringLiteral(" WEAR "), {}).status), int(S::Done));
    const RowSnapshot oneil = typeEntrySnapshot({2, QStringLiteral("O'Neil"), {}});
    QCOMPARE(int(editTypeEntry(p.db, l, 2, oneil, QStringLiteral(" wear "), {}).status), int(S::DuplicateName));
    // Deleting returns a null DbError on success, and the next add takes the freed position 2
    // again.
    QVERIFY(!deleteTypeEntry(p.db, l, TypeEntry{2, QStringLiteral("O'Neil"), {}}));
    // the largest position freed is taken again
    QCOMPARE(addTypeEntry(p.db, l, QStringLiteral("过载"), {}).xuhao, qint64(2));
    const QList<TypeEntry> entries = readTypeEntries(p.db, l);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().name, QStringLiteral(" WEAR "));
    QCOMPARE(entries.first().memo, QString()); // the remark was cleared by the edit
    // typeListMember looks up a list by its form name and supplies that list's message texts.
    QCOMPARE(typeListMember(QStringLiteral("FormWxlb"))->emptyName(), QStringLiteral("\"类型名称\"不能为空！"));
    QCOMPARE(typeListMember(QStringLiteral("FormSgyy"))->allDeleted(), QStringLiteral("提示：已删除了全部事故原因！"));
}

void TstAccidentsCore::editsKeepOtherChanges_data()
{
    QTest::addColumn<QString>("site"); // accident, fault, type
    QTest::addColumn<QString>("other"); // what another program does meanwhile: "field", "same field", "delete"
    QTest::addColumn<int>("answer");    // to the question about the same field: 1 take the stored value, 0 save mine;
                                        // to a delete: 1 the user changed nothing
    for (const char *site : {"accident", "fault", "type"}) {
        // the other field of a list entry is its name: renamed, it is no longer the entry read
        QTest::addRow("%s: %s", site, site == std::string_view("type") ? "renamed" : "another field") << site << "field" << -1;
        // Five rows per site give 15 rows in all.
        QTest::addRow("%s: same field, stored taken", site) << site << "same field" << 1;
        QTest::addRow("%s: same field, mine saved", site) << site << "same field" << 0;
        QTest::addRow("%s: deleted", site) << site << "delete" << 0;
        QTest::addRow("%s: deleted, nothing changed", site) << site << "delete" << 1;
    }
}

// A record or a list entry saves only the field the user changed: what another program changed
// in that row meanwhile stays, the field both changed is named and the user decides, and a row
// another program deleted is not saved as if it were there.
void TstAccidentsCore::editsKeepOtherChanges()
{
    QFETCH(QString, site);
    QFETCH(QString, other);
    QFETCH(int, answer);
    AccidentPlant p;
    // Record sites use the accident or fault kind. The type site edits the entry at position 3 in
    // the accident cause list.
    const bool record = site != QLatin1String("type");
    const RecordKind &k = site == QLatin1String("fault") ? faultRecords() : accidentRecords();
    // the row; the field the user types and one the user leaves alone
    QString table = k.table, key = QStringLiteral("nm = 7"), mine = QStringLiteral("sgfx"), untouched = QStringLiteral("wxfy");
    QString caption = QStringLiteral("处理情况");
    RecordEdit edit;
    RowSnapshot entryRead;
    if (record) {
        p.addRecord(k, 7, p.a01, QStringLiteral("2024.03.01"));
        edit = shownRecord(p.db, k, 7);
    } else {
        // For the entry, the user types the memo and leaves the name as it was read.
        mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('磨损', '常见', 3, ?)"), {kAccidentCauses});
        entryRead = typeEntrySnapshot(readTypeEntries(p.db, kAccidentCauses).value(0));
        table = QStringLiteral("sg_leixing");
        key = QStringLiteral("xuhao = 3");
        mine = QStringLiteral("memo");
        untouched = QStringLiteral("lxmc");
        caption = QStringLiteral("备注");
    }
    RowSnapshot &read = record ? edit.read : entryRead;
    // Only a delete with answer 1 types the value already read, so the user changed nothing.
    const bool unchanged = other == QLatin1String("delete") && answer == 1;
    const QString typed = unchanged ? read.value(mine).toString() : QStringLiteral("我的");
    // Returns the conflicts from one save and reports its error through err, so the test can save
    // again after settle.
    const auto save = [&](DbError *err) {
        if (record) {
            RecordInput in = edit.shown;
            in.sgfx = typed;
            const RecordSaveResult r = saveRecord(p.db, k, in, edit);
            *err = r.error;
            return r.conflicts;
        }
        const TypeEditResult r = editTypeEntry(p.db, kAccidentCauses, 3, read, QStringLiteral("磨损"), typed);
        *err = r.error;
        return r.conflicts;
    };
    const auto stored = [&](const QString &column) {
        return sql::scalar(p.db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, key)).toString();
    };

    DbError e;
    Connection second = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    // The second connection commits its change before the first save.
    if (other == QLatin1String("field"))
        mustExec(second.db(), QStringLiteral("UPDATE %1 SET %2 = '77' WHERE %3").arg(table, untouched, key));
    else if (other == QLatin1String("same field"))
        mustExec(second.db(), QStringLiteral("UPDATE %1 SET %2 = '别人的' WHERE %3").arg(table, mine, key));
    else
        mustExec(second.db(), QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, key));

    QList<FieldConflict> conflicts = save(&e);
    // A deleted row, or an entry whose name changed, is no longer the row read. Nothing is written
    // and the row-gone text is given.
    if (other == QLatin1String("delete") || (!record && other == QLatin1String("field"))) {
        // the one text for a row gone, with no error number before it, and nothing written
        QVERIFY(e.isRowGone());
        QCOMPARE(unknownErrorText(e), kRowGoneText);
        QCOMPARE(count(p.db, table), other == QLatin1String("delete") ? 0 : 1);
        QCOMPARE(count(p.db, table, mine + QStringLiteral(" = '我的'")), 0);
        return;
    }
    QVERIFY2(!e, qPrintable(e.text));
    // A change to another field yields no conflict, and both changes are kept.
    if (other == QLatin1String("field")) {
        QVERIFY(conflicts.isEmpty());
        QCOMPARE(stored(untouched), QStringLiteral("77"));
        QCOMPARE(stored(mine), QStringLiteral("我的"));
        return;
    }
    QCOMPARE(conflicts.size(), 1);
    QCOMPARE(conflicts.first().caption, caption);
    QCOMPARE(stored(mine), QStringLiteral("别人的")); // nothing written yet
    // settle with true takes the stored value and with false keeps the typed one, so the second
    // save finds nothing left to ask.
    read.settle(conflicts, answer == 1);
    conflicts = save(&e);
    QVERIFY(!e && conflicts.isEmpty());
    QCOMPARE(stored(mine), answer == 1 ? QStringLiteral("别人的") : QStringLiteral("我的"));
}

void TstAccidentsCore::keyGivenAgain_data()
{
    QTest::addColumn<QString>("site");
    // what another program does after the window read the row: "deleted"; "given again" (deleted,
    // and its number given to a record of another machine, or its position to another entry);
    // "renumbered" (the record's day or the entry's name changed); for the machine chosen (A02):
    // "machine deleted", "machine given again" (deleted, and its key given to another machine),
    // "machine renumbered"
    QTest::addColumn<QString>("other");
    QTest::newRow("accident saved, deleted") << "accident saved" << "deleted";
    QTest::newRow("accident saved, given again") << "accident saved" << "given again";
    QTest::newRow("accident saved, renumbered") << "accident saved" << "renumbered";
    QTest::newRow("fault deleted, given again") << "fault deleted" << "given again";
    QTest::newRow("fault deleted, renumbered") << "fault deleted" << "renumbered";
    for (const char *machine : {"machine deleted", "machine given again", "machine renumbered"}) {
        QTest::addRow("fault added, %s", machine) << "fault added" << machine;
        QTest::addRow("accident added, %s", machine) << "accident added" << machine;
        QTest::addRow("accident saved on another machine, %s", machine) << "accident moved" << machine;
    }
    QTest::newRow("entry saved, given again") << "entry saved" << "given again";
    QTest::newRow("entry deleted, given again") << "entry deleted" << "given again";
    QTest::newRow("entry deleted, renumbered") << "entry deleted" << "renumbered";
}

// A record or list entry named by a number the window read is written or deleted only while it is
// the one read: numbers and positions are given again once the newest is deleted, so another
// program that deletes it and adds another, or renames it, makes the save or delete the one text
// for a row gone, and nothing is written.
void TstAccidentsCore::keyGivenAgain()
{
    QFETCH(QString, site);
    QFETCH(QString, other);
    AccidentPlant p;
    const RecordKind &k = site.startsWith(QLatin1String("fault")) ? faultRecords() : accidentRecords();
    // The record nm is the newer of the two, dated 2024.03.01, and position 2 is the last entry.
    const qint64 nm = k.firstNumber + 4;
    p.addRecord(k, k.firstNumber, p.a01, QStringLiteral("2024.02.01"));
    p.addRecord(k, nm, p.a01, QStringLiteral("2024.03.01")); // the newest
    mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('磨损', '', 1, ?), ('老化', '', 2, ?)"),
             {kAccidentCauses, kAccidentCauses});
    const RecordEdit edit = shownRecord(p.db, k, nm);
    const RecordRow row = readRecordsByKey(p.db, k, {nm}).value(0);
    const TypeEntry entry = readTypeEntries(p.db, kAccidentCauses).value(1); // the last

    DbError e;
    Connection second = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    const QSqlDatabase o = second.db();
    // Only the "machine" rows touch A02, which the "added" and "moved" sites then choose.
    if (other == QLatin1String("machine deleted") || other == QLatin1String("machine given again")) {
        mustExec(o, QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {p.a02});
        if (other == QLatin1String("machine given again"))
            mustExec(o, QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, BMNM) VALUES (?, 'C07', '刨床', ?)"),
                     {p.a02, p.shop2});
    } else if (other == QLatin1String("machine renumbered")) {
        mustExec(o, QStringLiteral("UPDATE basedata SET EQUIPMENTNO = 'A02-1' WHERE EQUIPMENTID = ?"), {p.a02});
    } else if (site.startsWith(QLatin1String("entry"))) {
        if (other == QLatin1String("renumbered")) {
            mustExec(o, QStringLiteral("UPDATE sg_leixing SET lxmc = '过载' WHERE xuhao = 2"));
        } else {
            mustExec(o, QStringLiteral("DELETE FROM sg_leixing WHERE xuhao = 2"));
            mustExec(o, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('过载', '', 2, ?)"), {kAccidentCauses});
        }
    } else if (other == QLatin1String("renumbered")) {
        mustExec(o, QStringLiteral("UPDATE %1 SET fsrq = '2024.03.05' WHERE nm = ?").arg(k.table), {nm});
    } else {
        mustExec(o, QStringLiteral("DELETE FROM %1 WHERE nm = ?").arg(k.table), {nm});
        if (other == QLatin1String("given again"))
            mustExec(o, QStringLiteral("INSERT INTO %1 (nm, sbnm, fsrq, jhnm) VALUES (?, ?, '2024.03.01', 0)").arg(k.table),
                     {nm, p.a02});
    }
    // Dumps every row of the four tables in rowid order, with nulls written as "Null", so any
    // write shows up as a difference from before.
    const auto files = [&] {
        QStringList out;
        for (const QString &t : {accidentRecords().table, faultRecords().table, QStringLiteral("sg_leixing"), QStringLiteral("jcsj_RYK")}) {
            for (const QVariantList &r : sql::readRows(p.db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t))) {
                QStringList fields;
                for (const QVariant &v : r)
                    fields << (v.isNull() ? QStringLiteral("Null") : v.toString());
                out << t + QLatin1Char(':') + fields.join(QLatin1Char('|'));
            }
        }
        return out;
    };
    const QStringList before = files();

    // "moved" also puts the record on A02. machineGone is set only when another program touched
    // A02.
    if (site == QLatin1String("accident saved") || site == QLatin1String("accident moved")) {
        RecordInput in = edit.shown;
        in.sgfx = QStringLiteral("换轴承");
        if (site == QLatin1String("accident moved"))
            in.equipmentNo = QStringLiteral("A02"), in.sbnm = p.a02;
        const RecordSaveResult r = saveRecord(p.db, k, in, edit);
        QCOMPARE(r.machineGone, other.startsWith(QLatin1String("machine")));
        e = r.error;
    } else if (site == QLatin1String("fault deleted")) {
        e = deleteRecord(p.db, k, row);
    } else if (site.endsWith(QLatin1String("added"))) {
        RecordInput in = edit.shown;
        in.equipmentNo = QStringLiteral("A02"), in.sbnm = p.a02;
        const RecordSaveResult r = saveRecord(p.db, k, in);
        QVERIFY(r.machineGone);
        e = r.error;
    } else if (site == QLatin1String("entry saved")) {
        e = editTypeEntry(p.db, kAccidentCauses, entry.xuhao, typeEntrySnapshot(entry), entry.name, QStringLiteral("常见")).error;
    } else {
        e = deleteTypeEntry(p.db, kAccidentCauses, entry);
    }
    // Every row ends in the row-gone error with the single row-gone text and leaves all four
    // tables as they were.
    QVERIFY2(e.isRowGone(), qPrintable(e.text));
    QCOMPARE(unknownErrorText(e), kRowGoneText);
    QCOMPARE(files(), before);
}

QTEST_GUILESS_MAIN(TstAccidentsCore)
#include "tst_accidents_core.moc"
