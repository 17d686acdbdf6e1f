// The equipment search without windows: the conditions of "查  找" and of the free query, the
// orders, the totals and their row in find_report, the picked list, and the workbook export
// read back.
#include "core/Database.h"
#include "core/Paths.h"
#include "core/SafeFile.h"
#include "fixture/TempBase.h"
#include "picker/TermCondition.h"
#include "prints/LedgerFooter.h"
#include "search/FindCondition.h"
#include "search/FindResultModel.h"
#include "search/FindTotals.h"
#include "search/PickedList.h"
#include "search/QueryPrint.h"
#include "search/QueryReport.h"
#include "freereport/FreeReports.h"
#include "freereport/ReportStatement.h"
#include "search/ResultFields.h"
#include "search/ResultWorkbook.h"
#include "search/SortOrder.h"
#include "SearchPlant.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
using qorva::test::mustExec;
using qorva::test::TempBase;

namespace {

using D = SortKey::Direction;
// Default order of found(): by equipment number, so each expected list below is compared in a
// fixed, known order.
const SortOrder kByNumber{{QStringLiteral("EQUIPMENTNO"), D::Default}};

// The equipment numbers of the result of `where` in `order`.
QStringList found(const QSqlDatabase &db, const SqlCondition &where, const SortOrder &order = kByNumber)
{
    // The number column is looked up through resultFieldIndex, so the helper keeps working if the
    // grid's columns are reordered.
    FindResultModel model(resultGridColumns());
    // A failed requery returns a true DbError. qFatal stops the whole run, because QVERIFY returns
    // without a value and cannot be used in a function that returns a list.
    if (DbError e = model.requery(db, resultKeysStatement(where, order)))
        qFatal("%s", qPrintable(e.text));
    QStringList out;
    // Reads every row of the model, not just one page, so the list holds the whole result.
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.value(r, resultFieldIndex(QStringLiteral("EQUIPMENTNO"))).toString();
    return out;
}

// Builds a picker::Exclusion from Latin-1 literals; the code numbers and codes used here are plain
// digits and letters.
picker::Exclusion exclusion(picker::CodeColumn column, const char *codeNo, const char *code)
{
    return {column, QString::fromLatin1(codeNo), QString::fromLatin1(code)};
}

// The cells of the first sheet of an .xlsx workbook, row by row ("" for an empty cell), with
// "n:" before a number.
QList<QStringList> sheetCells(const QString &path)
{
    // `unzip -p` writes the one archive member to standard output. If unzip is missing, the output
    // is empty and the result has no rows, so callers check for the program first.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished(30000);
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    QList<QStringList> rows;
    QString type;
    int column = 0;
    // Turns the letter part of a cell reference into a zero-based column: "AB12" gives 1×26+2 =
    // 28, and so 27. It stops at the first digit and expects capital letters.
    auto columnOf = [](QStringView ref) {
        int c = 0;
        for (const QChar ch : ref) {
            if (!ch.isLetter())
                break;
            c = c * 26 + (ch.unicode() - 'A' + 1);
        }
        return c - 1;
    };
    // Only start elements matter; text is read through readElementText when a value element opens.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            // Each row element opens a new list. A cell appends to rows.last(), so a cell is
            // expected to come after its row.
            rows.append(QStringList());
        } else if (xml.name() == QLatin1String("c")) {
            // No type, or type "n", marks a number, and its text gets the "n:" prefix below. Any
            // other type keeps its text as it is.
            type = xml.attributes().value(QLatin1String("t")).toString();
            column = columnOf(xml.attributes().value(QLatin1String("r")));
            // Writers may leave empty cells out, so empty strings fill the gap and each value
            // keeps its position. A cell in column D after one in A adds two "".
            while (rows.last().size() < column)
                rows.last() << QString();
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
            // Both <v> and the inline-string <t> carry cell text; the type read from the cell's t
            // attribute decides the prefix.
            const QString text = xml.readElementText();
            rows.last() << (type.isEmpty() || type == QLatin1String("n") ? QStringLiteral("n:") + text : text);
        }
    }
    return rows;
}

} // namespace

// Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry these types in data rows.
Q_DECLARE_METATYPE(qorva::ledger::FindInput)
Q_DECLARE_METATYPE(qorva::SqlCondition)
Q_DECLARE_METATYPE(qorva::ledger::SortOrder)

class TstLedgerSearch : public QObject {
    Q_OBJECT
    // the plant the tests that only read share
    std::unique_ptr<TempBase> m_plant;

private Q_SLOTS:
    // One plant is built for all the tests that only read. Tests that write build their own
    // TempBase, so they cannot disturb the others.
    void initTestCase()
    {
        m_plant = std::make_unique<TempBase>();
        test::makeSearchPlant(*m_plant);
    }
    void findConditions_data();
    void findConditions();
    void badPatternRefused();
    void freeQueries_data();
    void freeQueries();
    void orders_data();
    void orders();
    void customSortChoice();
    void totals_data();
    void totals();
    void totalsStoredInOneRow();
    void totalsAfterFreeQuery();
    void pickedList();
    void pickedMarkReachesOnlyTheMachineRead_data();
    void pickedMarkReachesOnlyTheMachineRead();
    void resultPagesByKey();
    void ledgerPrintFooter_data();
    void ledgerPrintFooter();
    void queryReportWords_data();
    void queryReportWords();
    void queryReportOrder_data();
    void queryReportOrder();
    void workbookReadBack();
    void workbookCutsLongTexts();
    void workbookKeepsOldFileOnFailure();
};

// ---- conditions of "查  找" ----------------------------------------------------------------------

void TstLedgerSearch::findConditions_data()
{
    // Each row gives a search input and the equipment numbers it must find, in number order.
    QTest::addColumn<FindInput>("input");
    QTest::addColumn<QStringList>("numbers");
    using C = picker::CodeColumn;
    // Applies `set` to a default FindInput, so each row names only the fields it changes.
    auto in = [](auto &&set) {
        FindInput i;
        set(i);
        return i;
    };
    // "C%1" is a real equipment number that contains a percent sign; it tests escaping below.
    const QStringList all{"A01", "A02", "B01", "B02", "C%1"};
    // An empty input still yields a condition. The plant's orphan machine, which has no
    // department, is not in the list.
    QTest::newRow("nothing: every machine with a department") << FindInput{} << all;
    // With sub-departments on, department 01 takes in its section; the expected list leaves out
    // the machines of a sibling with the same name.
    QTest::newRow("workshop with its sections, not its namesake sibling")
        << in([](FindInput &i) { i.depart = "机修"; i.departNumber = "01"; i.withSubDepartments = true; })
        << QStringList{"A01", "A02"};
    QTest::newRow("workshop alone")
        << in([](FindInput &i) { i.depart = "机修"; i.departNumber = "01"; }) << QStringList{"A01"};
    QTest::newRow("section") << in([](FindInput &i) { i.depart = "机修-一班"; i.departNumber = "0101"; i.withSubDepartments = true; })
                             << QStringList{"A02"};
    // A lower-case "a" matches the A numbers, so the prefix match ignores letter case.
    QTest::newRow("number prefix, letter case ignored") << in([](FindInput &i) { i.number = "a"; })
                                                        << QStringList{"A01", "A02"};
    // "?" matches one character here: "?0" matches the first four numbers, but not C%1, whose
    // second character is "%".
    QTest::newRow("number with wildcard") << in([](FindInput &i) { i.number = "?0"; })
                                          << QStringList{"A01", "A02", "B01", "B02"};
    // A typed "%" matches only a literal percent sign, never any run of characters.
    QTest::newRow("engine wildcards typed are plain characters") << in([](FindInput &i) { i.number = "C%"; })
                                                                << QStringList{"C%1"};
    QTest::newRow("name with a quote") << in([](FindInput &i) { i.name = "O'N"; }) << QStringList{"B02"};
    QTest::newRow("name with % and _") << in([](FindInput &i) { i.name = "50%_"; }) << QStringList{"C%1"};
    QTest::newRow("start month") << in([](FindInput &i) { i.dateFrom = "2001"; }) << QStringList{"A01", "B01"};
    QTest::newRow("second sort position") << in([](FindInput &i) { i.sort[1] = "J"; })
                                          << QStringList{"A01", "A02", "B02"};
    QTest::newRow("first and third sort positions") << in([](FindInput &i) { i.sort[0] = "Y"; i.sort[2] = "Z"; })
                                                    << QStringList{"A01", "B01"};
    QTest::newRow("label and character positions") << in([](FindInput &i) { i.label[1] = "A"; i.character[0] = "T"; })
                                                   << QStringList{"A01", "C%1"};
    // Excluding label position 1 with code 1 drops B01 and nothing else.
    QTest::newRow("label state excluded")
        << in([&](FindInput &i) { i.excluded = {exclusion(C::Label, "1", "1")}; })
        << QStringList{"A01", "A02", "B02", "C%1"};
    QTest::newRow("exclusions at positions 2 and 3")
        << in([&](FindInput &i) { i.excluded = {exclusion(C::Character, "2", "N"), exclusion(C::Sort, "3", "Z")}; })
        << QStringList{"C%1"};
    // Every part must hold at once, so all the parts are combined with AND.
    QTest::newRow("everything at once")
        << in([&](FindInput &i) {
               i.depart = "机修"; i.departNumber = "01"; i.withSubDepartments = true;
               i.number = "A"; i.name = "车床"; i.sort[1] = "J";
               i.excluded = {exclusion(C::Label, "1", "3")};
           })
        << QStringList{"A01"};
}

void TstLedgerSearch::findConditions()
{
    QFETCH(FindInput, input);
    QFETCH(QStringList, numbers);
    // A refused pattern gives an empty optional; every row here must produce a condition.
    const std::optional<SqlCondition> where = findCondition(input);
    QVERIFY(where);
    QCOMPARE(found(m_plant->equipment(), *where), numbers);
}

void TstLedgerSearch::badPatternRefused()
{
    FindInput in;
    // An unclosed "[" is not a valid pattern.
    in.number = QStringLiteral("A[");
    QString error;
    // findCondition returns no condition and writes the error, which quotes the pattern as typed.
    QVERIFY(!findCondition(in, &error));
    QCOMPARE(error, QStringLiteral("“A[”不是有效的匹配模式！"));
}

// ---- free queries ---------------------------------------------------------------------------------

void TstLedgerSearch::freeQueries_data()
{
    // Each entry holds a join, a field caption, an operator with its spaces, and a value,
    // separated by "|".
    QTest::addColumn<QStringList>("rows"); // join|field|operator|value
    QTest::addColumn<bool>("excludeLabel1");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("numbers");
    // A Like value with no wildcard becomes a prefix match, so the shown text gets a trailing "*".
    QTest::newRow("prefix") << QStringList{"and|设备名称| Like |车床"} << false << "设备名称 Like '车床*'"
                            << QStringList{"A01", "A02"};
    // A value that already has a "*" is kept as typed, with nothing added.
    QTest::newRow("wildcard kept") << QStringList{"and|设备名称| Like |*床"} << false << "设备名称 Like '*床'"
                                   << QStringList{"A01", "B01", "B02"};
    QTest::newRow("number") << QStringList{"and|原值| > |10000"} << false << "原值 > 10000" << QStringList{"A02", "B01"};
    // The shown text quotes the value without doubling the quote; the query itself still matches
    // B02.
    QTest::newRow("quote and engine wildcards in a value")
        << QStringList{"and|设备名称| = |50%_off", "or|设备名称| Like |O'N"} << false
        << "设备名称 = '50%_off' Or 设备名称 Like 'O'N*'" << QStringList{"B02", "C%1"};
    // The two And terms group before the Or. The lower-case "c%1" still finds C%1, so "=" ignores
    // letter case.
    QTest::newRow("And binds before Or")
        << QStringList{"and|原值| > |15000", "and|设备名称| Like |车床", "or|设备编号| = |c%1"} << false
        << "原值 > 15000 And 设备名称 Like '车床*' Or 设备编号 = 'c%1'" << QStringList{"A02", "C%1"};
    QTest::newRow("equals compares the text typed")
        << QStringList{"and|设备编号| = |C*1", "or|设备名称| = |50%_OFF"} << false
        << "设备编号 = 'C*1' Or 设备名称 = '50%_OFF'" << QStringList{"C%1"};
    QTest::newRow("a star in an equals term is no wildcard")
        << QStringList{"and|设备编号| = |C*1"} << false << "设备编号 = 'C*1'" << QStringList{};
    QTest::newRow("department") << QStringList{"and|使用部门| = |铸造"} << false << "使用部门 = '铸造'"
                                << QStringList{"B02", "C%1"};
    // The exclusion is added after the free rows and removes B01 from what they found.
    QTest::newRow("exclusion after the free rows") << QStringList{"and|原值| >= |5000", "or|原值| < |2000"} << true
                                                   << "原值 >= 5000 Or 原值 < 2000" << QStringList{"A01", "A02", "B02", "C%1"};
    // No rows: the shown text is empty and every machine is found.
    QTest::newRow("nothing") << QStringList{} << false << "" << QStringList{"A01", "A02", "B01", "B02", "C%1"};
    QTest::newRow("exclusion alone") << QStringList{} << true << "" << QStringList{"A01", "A02", "B02", "C%1"};
}

void TstLedgerSearch::freeQueries()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, excludeLabel1);
    QFETCH(QString, shown);
    QFETCH(QStringList, numbers);
    picker::TermCondition free = freeQueryTerms();
    // The position of each operator here is the operator index passed to add; " >= " is index 3,
    // which totalsAfterFreeQuery also uses.
    const QStringList ops{" = ", " > ", " < ", " >= ", " <= ", " <> ", " Like ", " Not Like "};
    for (const QString &r : rows) {
        const QStringList p = r.split(QLatin1Char('|'));
        int field = 0;
        // Finds the field by its caption, so every caption in the data rows must be one of the
        // free-query fields.
        while (free.fields().at(field).caption != p.at(1))
            ++field;
        // add returns false when it refuses a term.
        QVERIFY(free.add(p.at(0) == QLatin1String("or") ? picker::Join::Or : picker::Join::And, field,
                         int(ops.indexOf(p.at(2))), p.at(3)));
    }
    QCOMPARE(free.shown(), shown);
    QList<picker::Exclusion> excluded;
    if (excludeLabel1)
        excluded << exclusion(picker::CodeColumn::Label, "1", "1");
    // freeQueryCondition joins the free terms' SQL with the exclusions.
    QCOMPARE(found(m_plant->equipment(), freeQueryCondition(free.sql(), excluded)), numbers);
}

// ---- orders ----------------------------------------------------------------------------------------

void TstLedgerSearch::orders_data()
{
    // An index into fixedSorts(); -1 selects the custom order built in orders().
    QTest::addColumn<int>("fixed"); // index of a fixed sort, -1 for the custom order below
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("按设备编号排序") << 0 << QStringList{"A01", "A02", "B01", "B02", "C%1"};
    QTest::newRow("按始用年月排序") << 2 << QStringList{"B02", "A01", "B01", "A02", "C%1"};
    QTest::newRow("按耐用年限排序") << 3 << QStringList{"C%1", "B01", "A01", "A02", "B02"};
    QTest::newRow("按设备原值排序") << 4 << QStringList{"B01", "A02", "A01", "B02", "C%1"};
    // Department number descending breaks no ties here; net value ascending then orders within a
    // department.
    QTest::newRow("department number descending, then net value") << -1
                                                                   << QStringList{"C%1", "B02", "B01", "A02", "A01"};
}

void TstLedgerSearch::orders()
{
    QFETCH(int, fixed);
    QFETCH(QStringList, numbers);
    // A fixed sort supplies its own SortOrder. The custom one uses NUMBER descending, then
    // PUREVALUE ascending.
    const SortOrder order = fixed >= 0 ? fixedSorts().at(fixed).order
                                       : SortOrder{{QStringLiteral("NUMBER"), D::Desc}, {QStringLiteral("PUREVALUE"), D::Asc}};
    QCOMPARE(found(m_plant->equipment(), {}, order), numbers);
}

void TstLedgerSearch::customSortChoice()
{
    CustomSortChoice c;
    // A new choice offers 31 candidates and refuses to give an order while nothing is chosen.
    QCOMPARE(c.candidates().size(), 31);
    QString refusal;
    QVERIFY(!c.order(&refusal));
    QCOMPARE(refusal, QStringLiteral("请选择排序字段！"));

    // 设备编号 ascending, 原值 descending, 型号 without a direction
    QVERIFY(c.choose(0));
    c.setDirection(0, D::Asc);
    // An entry is the caption, padding and a direction word. "设备编号" gets 10 spaces and "原值" gets
    // 14, so both fill 18 columns if each of these characters counts as two.
    QCOMPARE(c.chosenEntries().first(), QStringLiteral("设备编号") + QString(10, u' ') + QStringLiteral("升序"));
    // Finds the index of 原值 among the current candidates, since earlier choices have shifted it.
    const int value = int(std::find_if(c.candidates().begin(), c.candidates().end(),
                                       [](const SortCandidate &s) { return s.caption == QStringLiteral("原值"); })
                          - c.candidates().begin());
    QVERIFY(c.choose(value));
    c.setDirection(1, D::Asc);
    c.setDirection(1, D::Desc); // a direction replaces the one before
    QCOMPARE(c.chosenEntries().at(1), QStringLiteral("原值") + QString(14, u' ') + QStringLiteral("降序"));
    // After 设备编号 was taken, index 1 holds 型号.
    QVERIFY(c.choose(1)); // 型号, after 设备名称
    // A field with no direction shows only its caption.
    QCOMPARE(c.chosenEntries().at(2), QStringLiteral("型号"));
    // orderText joins the columns with commas and adds ASC or DESC only where a direction was set.
    QCOMPARE(orderText(*c.order()), QStringLiteral("EQUIPMENTNO ASC,VALUE DESC,MODEL"));

    // removing from the middle keeps the others in their order; the field can be chosen again
    c.remove(1);
    QCOMPARE(orderText(*c.order()), QStringLiteral("EQUIPMENTNO ASC,MODEL"));
    QCOMPARE(c.candidates().last().caption, QStringLiteral("原值"));
    // Chooses 原值 again from its new place at the end; it joins the order last and has no
    // direction, because the earlier one went with the removal.
    QVERIFY(c.choose(int(c.candidates().size()) - 1));
    QCOMPARE(orderText(*c.order()), QStringLiteral("EQUIPMENTNO ASC,MODEL,VALUE"));

    // at most ten
    while (c.chosenCount() < 10)
        QVERIFY(c.choose(0));
    // The eleventh choice is refused with a message, and the count stays at ten.
    QVERIFY(!c.choose(0, &refusal));
    QCOMPARE(refusal, QStringLiteral("选中的排序字段不可以超过10个！"));
    QCOMPARE(c.chosenCount(), 10);
}

// ---- totals ----------------------------------------------------------------------------------------

void TstLedgerSearch::totals_data()
{
    // newnessText divides net value by original value. Below 1 it rounds to two places and drops
    // trailing zeros (0.998 becomes "1", 0.004 becomes "0"). Above 1 it is not rounded. A zero or
    // null value gives "0".
    QTest::addColumn<QVariant>("pure");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("newness");
    QTest::newRow("0.85") << QVariant(850.0) << QVariant(1000.0) << "0.85";
    QTest::newRow("0.8") << QVariant(800.0) << QVariant(1000.0) << "0.8";
    QTest::newRow("rounds to 1") << QVariant(998.0) << QVariant(1000.0) << "1";
    QTest::newRow("rounds to 0") << QVariant(4.0) << QVariant(1000.0) << "0";
    QTest::newRow("above 1 unrounded") << QVariant(1234.5) << QVariant(1000.0) << "1.2345";
    QTest::newRow("no value") << QVariant(850.0) << QVariant(0.0) << "0";
    QTest::newRow("null value") << QVariant(850.0) << QVariant() << "0";
    QTest::newRow("null net") << QVariant() << QVariant(1000.0) << "0";
}

void TstLedgerSearch::totals()
{
    QFETCH(QVariant, pure);
    QFETCH(QVariant, value);
    QFETCH(QString, newness);
    QCOMPARE(newnessText(pure, value), newness);
}

void TstLedgerSearch::totalsStoredInOneRow()
{
    // A fresh base keeps find_report writes away from the shared plant.
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // an empty ledger: 0 everywhere, and the row appears
    QueryTotals t = readQueryTotals(db, {});
    QCOMPARE(queryTotalsTexts(t), QStringList(12, QStringLiteral("0")));
    // storeQueryTotals returns a DbError that is false on success; the first store creates the
    // single row.
    QVERIFY(!storeQueryTotals(db, t));
    QCOMPARE(test::count(db, QStringLiteral("find_report")), 1);

    const test::SearchPlant p = test::makeSearchPlant(tb);
    // Sets the same values on every machine, so each total is the count times the value.
    mustExec(db, QStringLiteral("UPDATE basedata SET MACHINEQUOTIETY = 1.23456, TOTALPOWER = 2.5, ELECTROMOTORNUMBER = 2"));
    FindInput in;
    in.depart = QStringLiteral("机修");
    in.departNumber = QStringLiteral("01");
    in.withSubDepartments = true;
    // Department 01 with its section finds A01 and A02. That gives 2×1.23456 = 2.46912, shown as
    // "2.469"; 2×2.5 = 5; 2×2 = 4; and 23000/30000 = 0.766…, shown as "0.77".
    t = readQueryTotals(db, *findCondition(in));
    QCOMPARE(queryTotalsTexts(t), (QStringList{"2", "30000", "23000", "2.469", "0", "5", "4", "0", "0", "0", "0", "0.77"}));
    // Storing again replaces the row; find_report still holds exactly one.
    QVERIFY(!storeQueryTotals(db, t));
    QCOMPARE(test::count(db, QStringLiteral("find_report")), 1);
    const QList<QVariantList> row = sql::readRows(
        db, QStringLiteral("SELECT taishu, yuanzhi, jingzhi, fji, gonglv1, dian1, xindu FROM find_report"));
    // The stored figures are the rounded ones, such as 2.469, not the raw sums.
    QCOMPARE(row.first(), (QVariantList{2, 30000.0, 23000.0, 2.469, 5.0, 4.0, 0.77}));
    // The plant's ids are not needed here; the plant is built only to fill the base.
    Q_UNUSED(p);
}

// ---- picked list -----------------------------------------------------------------------------------

// The sums of a hundred machines found by a free query: a double sums 0.1 a hundred times to
// 9.99999999999998; the totals show and keep the figure rounded to 3 places.
void TstLedgerSearch::totalsAfterFreeQuery()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 d = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    for (int i = 0; i < 100; ++i) {
        // Numbers M000 to M099, padded to three digits, so they sort in order.
        TempBase::Machine m{QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("车床"), d};
        m.value = 500000;
        const qint64 id = tb.addMachine(m);
        // Each machine adds 0.1, 0.7 and 1.1, so the hundred together sum to 10, 70 and 110.
        mustExec(db, QStringLiteral("UPDATE basedata SET TOTALPOWER = 0.1, MAINMOTORPOWER = 0.7, MACHINEQUOTIETY = 1.1 "
                                    "WHERE EQUIPMENTID = ?"), {id});
    }
    tb.addMachine(TempBase::Machine{QStringLiteral("X01"), QStringLiteral("车床"), d}); // 10000: not found
    picker::TermCondition free = freeQueryTerms();
    int value = 0;
    // Finds the free-query field bound to the VALUE column; the ops order in freeQueries gives
    // index 3 as " >= ".
    while (free.fields().at(value).column != QLatin1String("VALUE"))
        ++value;
    QVERIFY(free.add(picker::Join::And, value, 3, QStringLiteral("500000"))); // 原值 >= 500000
    const QueryTotals t = readQueryTotals(db, freeQueryCondition(free.sql(), {}));
    QCOMPARE(t.count, 100);
    const QStringList texts = queryTotalsTexts(t);
    QCOMPARE(texts.at(3), QStringLiteral("110"));  // F 机
    QCOMPARE(texts.at(5), QStringLiteral("10"));   // 电动机总功率
    QCOMPARE(texts.at(9), QStringLiteral("70"));   // 主电动机总功率
    QVERIFY(!storeQueryTotals(db, t));
    const QVariantList stored = sql::readRows(db, QStringLiteral("SELECT fji, gonglv1, gonglv2 FROM find_report")).value(0);
    QStringList exact;
    for (const QVariant &v : stored)
        exact << QString::number(v.toDouble(), 'g', 17);
    QCOMPARE(exact, (QStringList{"110", "10", "70"})); // the very figures, not doubles near them
}

void TstLedgerSearch::pickedList()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const test::SearchPlant p = test::makeSearchPlant(tb);
    // add reports Added, AlreadyPicked or Failed. remove and clear return a DbError that is false
    // on success.
    const PickedList picked(db);
    QCOMPARE(picked.add(p.b01, QStringLiteral("B01")), PickedList::Added::Added);
    QCOMPARE(picked.add(p.a01, QStringLiteral("A01")), PickedList::Added::Added);
    // Picking a machine twice is reported, and the list keeps one entry.
    QCOMPARE(picked.add(p.a01, QStringLiteral("A01")), PickedList::Added::AlreadyPicked);
    QCOMPARE(PickedList::alreadyPickedMessage(QStringLiteral("A01")), QStringLiteral("编号“A01”的设备已经存在，请另选设备添加！"));
    // The orphan machine, with no department, can still be picked.
    QCOMPARE(picked.add(p.orphan, QStringLiteral("Z99")), PickedList::Added::Added);

    // the list shows machines with a department; the totals count every picked machine
    FindResultModel model(pickedGridColumns());
    // Fixed sort 4, the value order, lists B01 before A01. The orphan is picked but not shown.
    QVERIFY(!model.requery(db, pickedKeysStatement(fixedSorts().at(4).order)));
    QCOMPARE(model.ids(), (QList<qint64>{p.b01, p.a01}));
    QCOMPARE(model.columnCount(), 37);
    QCOMPARE(model.headerData(25, Qt::Horizontal).toString(), QStringLiteral("重量（吨）"));
    // The totals count all three picked machines, the orphan included.
    QCOMPARE(pickedTotalsTexts(db), (QStringList{"3", "47000", "27000", "0.57", "0", "0"}));

    QVERIFY(!picked.remove(p.b01, QStringLiteral("B01")));
    // Removing B01 leaves two picked machines.
    QCOMPARE(pickedTotalsTexts(db).first(), QStringLiteral("2"));
    QVERIFY(!picked.clear());
    // After clear, all six totals are "0".
    QCOMPARE(pickedTotalsTexts(db), (QStringList{"0", "0", "0", "0", "0", "0"}));
}

void TstLedgerSearch::pickedMarkReachesOnlyTheMachineRead_data()
{
    // true means the machine starts picked and the test removes it; false means it starts unpicked
    // and the test adds it.
    QTest::addColumn<bool>("remove"); // 移 除 of a picked machine, else 添 加
    QTest::addColumn<QString>("other");
    // Two actions times three outside changes make six rows.
    for (const bool remove : {false, true}) {
        for (const char *other : {"deleted", "key given to a new machine", "renumbered"})
            QTest::addRow("%s, %s", remove ? "移除" : "添加", other) << remove << QString::fromLatin1(other);
    }
}

// The search showed machine Z99; another program deletes it and adds a machine under its key, or
// renumbers it: picking or unpicking Z99 marks no other machine, and says the one text.
void TstLedgerSearch::pickedMarkReachesOnlyTheMachineRead()
{
    QFETCH(bool, remove);
    QFETCH(QString, other);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const test::SearchPlant p = test::makeSearchPlant(tb);
    // Sets the starting mark so that the add or remove has something to change.
    mustExec(db, QStringLiteral("UPDATE basedata SET renxuan = ? WHERE EQUIPMENTID = ?"), {remove ? 1 : 0, p.orphan});
    DbError e;
    // A second connection to the same file stands for the other program.
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    // A renumber keeps the key with a new number; the other cases delete the row, and one then
    // reuses its key for N01.
    if (other == QLatin1String("renumbered")) {
        mustExec(second.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO = 'Z98' WHERE EQUIPMENTID = ?"), {p.orphan});
    } else {
        mustExec(second.db(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {p.orphan});
        if (other != QLatin1String("deleted"))
            mustExec(second.db(), QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, renxuan) VALUES (?, 'N01', ?)"),
                     {p.orphan, remove ? 1 : 0});
    }
    // Records each row's number and mark before the attempt, to prove afterwards that nothing
    // changed.
    const QStringList before = column(db, QStringLiteral("SELECT EQUIPMENTNO || '|' || renxuan FROM basedata ORDER BY EQUIPMENTID"));

    // The list is given both the key and the number Z99 that was read. After the outside change
    // they no longer match one row, so the call fails.
    const PickedList picked(db);
    if (remove) {
        e = picked.remove(p.orphan, QStringLiteral("Z99"));
    } else {
        QCOMPARE(picked.add(p.orphan, QStringLiteral("Z99"), &e), PickedList::Added::Failed);
    }
    // The failure is reported as a gone row with the shared text, in every case.
    QVERIFY(e.isRowGone());
    QCOMPARE(e.text, kRowGoneText);
    QCOMPARE(column(db, QStringLiteral("SELECT EQUIPMENTNO || '|' || renxuan FROM basedata ORDER BY EQUIPMENTID")), before);
}

void TstLedgerSearch::resultPagesByKey()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // A single department with key 1 lets every machine below count as having a department.
    mustExec(db, QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (1, '01', '车间', '车间')"));
    // Inserts 3000 machines N00001 to N03000, each with VALUE i×10.
    mustExec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, \"VALUE\", BMNM) "
                                "SELECT i, printf('N%05d', i), i * 10, 1 FROM n"));
    FindResultModel model(resultGridColumns());
    // Value descending puts N03000 first and N00001, with value 10, last.
    QVERIFY(!model.requery(db, resultKeysStatement({}, fixedSorts().at(4).order)));
    QCOMPARE(model.rowCount(), 3000);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("N03000"));
    // Column 14 shows the value with two decimals and thousands separators. Row 1500 is machine
    // 1500, worth 15000, so it shows "15,000.00".
    QCOMPARE(model.index(2999, 14).data().toString(), QStringLiteral("10.00"));
    QCOMPARE(model.index(1500, 14).data().toString(), QStringLiteral("15,000.00"));
    // The model keeps at most three pages of 128 rows while all 3000 keys stay listed.
    QVERIFY(model.heldRows() <= 3 * 128);
    // No statement is left open after the pages are read.
    QVERIFY(sql::openStatements(db).isEmpty());
    // a machine changed meanwhile shows its new values once its page is read again
    mustExec(db, QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = 1"));
    // Reads a row from every 128-row page, so the next read of row 2999 fetches its page anew.
    for (int r = 0; r < 3000; r += 128)
        model.index(r, 0).data();
    QCOMPARE(model.index(2999, 0).data().toString(), QString());
    // The key stays in the list while its cells come back empty.
    QCOMPARE(model.idAt(2999), 1);
}

// ---- prints -----------------------------------------------------------------------------------------

void TstLedgerSearch::ledgerPrintFooter_data()
{
    // machines counts those with a department; found counts how many of them are picked.
    QTest::addColumn<int>("machines"); // with a department
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("newness");
    // share is found/machines×100 to two places: 3/400 gives 0.75 and 1/3 gives 33.33. newness is
    // 50/100 = 0.5. Nothing picked gives "0", and no machines gives "".
    QTest::newRow("3 of 400") << 400 << 3 << "0.75" << "0.5";
    QTest::newRow("200 of 400") << 400 << 200 << "50" << "0.5";
    QTest::newRow("1 of 3") << 3 << 1 << "33.33" << "0.5";
    QTest::newRow("none of 3") << 3 << 0 << "0" << "0";
    QTest::newRow("no machine at all") << 0 << 0 << "0" << "";
}

void TstLedgerSearch::ledgerPrintFooter()
{
    QFETCH(int, machines);
    QFETCH(int, found);
    QFETCH(QString, share);
    QFETCH(QString, newness);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (1, '01', '车间', '车间')"));
    // `WHERE ? > 0` makes zero machines insert nothing, since the recursive series always starts
    // at 1.
    mustExec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                "INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, \"VALUE\", PUREVALUE, BMNM, renxuan) "
                                "SELECT i, printf('N%05d', i), 100, 50, 1, i <= ? FROM n WHERE ? > 0"),
             {machines, found, machines});
    FindInput in;
    // A start month of "none" matches no machine.
    in.dateFrom = QStringLiteral("none"); // finds nothing
    const SqlCondition nothing = *findCondition(in);
    for (bool picked : {true, false}) {
        // For the picked list, share and newness come from the picked machines. For the search,
        // the condition finds nothing, so share is "0".
        const LedgerFooter f = ledgerFooter(db, picked, picked ? SqlCondition{} : nothing, true);
        if (!picked) {
            QCOMPARE(f.share, QStringLiteral("0"));
            continue;
        }
        QCOMPARE(f.share, share);
        QCOMPARE(f.newness.value_or(QString()), newness);
        // With the last argument false, the footer carries no newness.
        QCOMPARE(ledgerFooter(db, picked, {}, false).newness.has_value(), false); // the main table has none
    }
    // Surrounding spaces are dropped before the period is formatted.
    QCOMPARE(depreciationPeriodText(QStringLiteral(" 2004.03 ")), QStringLiteral("2004年03月"));
    // A footer with no newness leaves out the Labelxishu label, but an empty title still gives
    // Labelbt.
    const QHash<QString, QString> labels = ledgerPrintLabels({QStringLiteral("50"), std::nullopt}, QString());
    QVERIFY(labels.contains(QStringLiteral("Labelbt"))); // an empty title prints an empty title line
    QVERIFY(!labels.contains(QStringLiteral("Labelxishu")));
}

// ---- the free-report form of the print ------------------------------------------------------------

void TstLedgerSearch::queryReportWords_data()
{
    // conditionInWords puts the bound values into the SQL text. Quotes are doubled, numbers are
    // bare and null becomes Null. A "?" inside quotes is text, not a placeholder. The result is
    // wrapped as " and (…)", and an empty condition gives "".
    QTest::addColumn<SqlCondition>("where");
    QTest::addColumn<QString>("words");
    QTest::newRow("none") << SqlCondition{} << QString();
    QTest::newRow("quote doubled") << SqlCondition{QStringLiteral("basedata.EQUIPMENTNAME GLOB ?"), {QStringLiteral("O'Neil*")}}
                                   << QStringLiteral(" and (basedata.EQUIPMENTNAME GLOB 'O''Neil*')");
    QTest::newRow("number, Null, mark in quotes")
        << SqlCondition{QStringLiteral("VALUE > ? AND MODEL IS ? AND NAME <> '?'"), {1000.5, QVariant()}}
        << QStringLiteral(" and (VALUE > 1000.5 AND MODEL IS Null AND NAME <> '?')");
}

void TstLedgerSearch::queryReportWords()
{
    QFETCH(SqlCondition, where);
    QFETCH(QString, words);
    QCOMPARE(conditionInWords(where), words);
}

void TstLedgerSearch::queryReportOrder_data()
{
    QTest::addColumn<SortOrder>("order");
    QTest::addColumn<QString>("words");
    using D = SortKey::Direction;
    // four machines of one value: the grid breaks the tie by key, downwards after a descending column
    QTest::newRow("按设备原值排序, ties") << fixedSorts().at(4).order << " ORDer by VALUE DESC";
    QTest::newRow("按设备编号排序") << fixedSorts().at(0).order << " ORDer by EQUIPMENTNO";
    // The clause keeps each direction as given, including a column that names no report field.
    QTest::newRow("department number, a column no report field names, then value")
        << SortOrder{{QStringLiteral("NUMBER"), D::Desc}, {QStringLiteral("VALUE"), D::Asc}}
        << " ORDer by NUMBER DESC,VALUE ASC";
}

// The free-report form prints the machines found in the very order of the search's grid.
void TstLedgerSearch::queryReportOrder()
{
    QFETCH(SortOrder, order);
    QFETCH(QString, words);
    TempBase tb;
    const test::SearchPlant p = test::makeSearchPlant(tb);
    QSqlDatabase db = tb.equipment();
    // A01 to B02 get the same value, so they tie under the value order.
    mustExec(db, QStringLiteral("UPDATE basedata SET \"VALUE\" = 473000 WHERE EQUIPMENTID IN (?, ?, ?, ?)"),
             {p.a01, p.a02, p.b01, p.b02});
    const SqlCondition where{QStringLiteral("basedata.\"VALUE\" > ?"), {500}};
    const FreeReports reports(db);
    // The report store must be prepared before a report can be kept.
    QVERIFY(reports.prepare().ok());
    // The kept query report replaces the stored condition and reads the found machines; it carries
    // no terms and no order of its own.
    const KeptReport k = queryReportOf(where, order);
    QCOMPARE(k.name, kQueryReport);
    QVERIFY(k.replaceCondition && k.found && k.terms.isEmpty() && k.order.isEmpty());
    QVERIFY(reports.keep(k).ok());
    const std::optional<FreeReport> r = readFreeReport(db, kQueryReport);
    QVERIFY(r && r->foundMachines);
    QCOMPARE(r->value(QStringLiteral("orderclause")).toString(), words);
    // The statement is built from the stored report, and its first field is the equipment number.
    const std::optional<SqlStatement> s = reportStatement(*r);
    QVERIFY(s);
    QStringList printed;
    for (const QVariantList &row : sql::readRows(db, s->sql, s->binds))
        printed << row.first().toString(); // the template's first field: the number
    // The report prints the machines in the same order as the grid, ties included.
    QCOMPARE(printed, found(db, where, order));
}

// ---- workbook --------------------------------------------------------------------------------------

void TstLedgerSearch::workbookReadBack()
{
    // The sheet is read through unzip, so without it the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed; the workbook is not read back");
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const test::SearchPlant p = test::makeSearchPlant(tb);
    mustExec(db, QStringLiteral("UPDATE basedata SET REMARK = '大修过', canzhi = 5 WHERE EQUIPMENTID = ?"), {p.b01});
    // The name carries the date as year-month-day.
    QCOMPARE(resultWorkbookName(QDate(2024, 3, 5)), QStringLiteral("设备查询结果_2024-03-05.xlsx"));
    const QString path = QDir(tb.base()).filePath(QStringLiteral("结果.xlsx"));
    QList<int> progress;
    // Rows follow the ids as given: B01, A01, C01. The callback gets 1, 2, 3 as each row is
    // written, and an empty string means success.
    QCOMPARE(writeResultWorkbook(db, path, {p.b01, p.a01, p.c01}, [&](int k) { progress << k; }), QString());
    QCOMPARE(progress, (QList<int>{1, 2, 3}));
    // Group and others cannot read the file.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    const QList<QStringList> cells = sheetCells(path);
    // One heading row plus three machines.
    QCOMPARE(cells.size(), 4);
    QCOMPARE(cells.at(0).size(), 36);
    QCOMPARE(cells.at(0).first(), QStringLiteral("设备编号"));
    QCOMPARE(cells.at(0).at(25), QStringLiteral("重量(kg)"));
    QCOMPARE(cells.at(0).last(), QStringLiteral("残值率"));
    QCOMPARE(cells.at(1).mid(0, 2), (QStringList{"B01", "铣床"}));
    QCOMPARE(cells.at(1).at(14), QStringLiteral("n:30000")); // VALUE, a number
    QCOMPARE(cells.at(1).at(15), QStringLiteral("机修二"));   // Depart
    QCOMPARE(cells.at(1).at(26), QStringLiteral("大修过"));
    QCOMPARE(cells.at(1).at(35), QStringLiteral("n:5"));
    QCOMPARE(cells.at(2).first(), QStringLiteral("A01"));
    // An empty remark may be left out of the sheet. sheetCells pads only before a cell that is
    // present, so the row can end early.
    QVERIFY(cells.at(2).size() < 27 || cells.at(2).at(26).isEmpty()); // a Null remark leaves its cell empty
    QCOMPARE(cells.at(3).first(), QStringLiteral("C%1"));

    // an empty result: the headings only
    QCOMPARE(writeResultWorkbook(db, path, {}), QString());
    QCOMPARE(sheetCells(path).size(), 1);
}

void TstLedgerSearch::workbookCutsLongTexts()
{
    // A remark of 40,000 characters: the cell takes what it holds, 32,767 characters, and the
    // export says which row was cut instead of leaving the cell empty.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed; the workbook is not read back");
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const test::SearchPlant p = test::makeSearchPlant(tb);
    const QString remark = QString(40000, QChar(u'修'));
    mustExec(db, QStringLiteral("UPDATE basedata SET REMARK = ? WHERE EQUIPMENTID = ?"), {remark, p.a01});
    const QString path = QDir(tb.base()).filePath(QStringLiteral("结果.xlsx"));
    // Row 1 holds the headings and B01 is row 2, so A01 is reported as row 3.
    QCOMPARE(writeResultWorkbook(db, path, {p.b01, p.a01}),
             QStringLiteral("工作簿已保存，但下列各行有文字超过了一个单元格能容纳的32767个字符，单元格中只写入了前32767个字符：\n"
                            "第3行（设备编号A01）"));
    const QList<QStringList> cells = sheetCells(path);
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells.at(2).first(), QStringLiteral("A01"));
    // The cell holds the first 32,767 characters.
    QCOMPARE(cells.at(2).at(26), remark.left(32767));
}

void TstLedgerSearch::workbookKeepsOldFileOnFailure()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const test::SearchPlant p = test::makeSearchPlant(tb);
    // the suite's own files are refused, also through a link
    const QString data = QDir(tb.base()).filePath(QStringLiteral("data/equipmentdata.db"));
    const QByteArray before = [&] { QFile f(data); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The database file, its -wal file and its .lock file are all refused with the same message.
    for (const QString &target : {data, data + QStringLiteral("-wal"), data + QStringLiteral(".lock")})
        QCOMPARE(writeResultWorkbook(db, target, {p.a01}), QStringLiteral("不能覆盖正在使用的数据库文件！"));
    const QString link = QDir(tb.base()).filePath(QStringLiteral("link.xlsx"));
    // A symbolic link to the database is refused too.
    QVERIFY(QFile::link(data, link));
    QCOMPARE(writeResultWorkbook(db, link, {p.a01}), QStringLiteral("不能覆盖正在使用的数据库文件！"));
    QFile f(data);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The database file keeps its size through all four refused writes.
    QCOMPARE(f.readAll().size(), before.size());

    // a write that fails (a full disk): the old file stays as it was, no temporary file is left,
    // and the cause is said
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    // files::writeFile returns false on success.
    QVERIFY(!files::writeFile(path, "old"));
    {
        // The injected ENOSPC lasts only for this block, so only this export sees a full disk.
        files::SafeFile::InjectedFault full(ENOSPC);
        const QString failure = writeResultWorkbook(db, path, {p.a01});
        QVERIFY2(failure.contains(QStringLiteral("磁盘已满")), qPrintable(failure));
    }
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old content is left in place.
    QCOMPARE(old.readAll(), QByteArray("old"));
    // Only old.xlsx remains in the folder; no temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("old.xlsx")});
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TstLedgerSearch)
#include "tst_ledger_search.moc"
