// The summaries without windows: the figures of each summary on a plant known by hand, its closing
// rows, the grouped reading against one query per cell, a cancelled run, the summary definitions,
// the annual returns' counts and rates, and the summary by main items.
#include "SummaryPlant.h"
#include "core/Paths.h"
#include "shared/Rounding.h"
#include "summaries/AnnualReports.h"
#include "summaries/BigSortSummary.h"
#include "summaries/DefinitionStore.h"
#include "summaries/GeneralSummary.h"
#include "summaries/MainItemSummary.h"
#include "summaries/MonthlyAssetsSummary.h"
#include "summaries/ServiceYearSummary.h"
#include "summaries/XishuSummary.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using namespace qorva::test;

namespace {

// A run over an emptied result table, as the window runs it once the question is answered.
RunEnd run(const QSqlDatabase &db, Summary &s, bool own = false, const RunHooks &hooks = {})
{
    // The error from emptying the result table is handed on to runSummary, which may replace it
    // with its own. Whatever error is left is only printed, so callers judge the run by the
    // returned RunEnd alone.
    DbError e = deleteResults(db, s);
    // own is passed straight through. In the department summaries, false pools each level-two
    // department into its level-one row, and true gives every department its own row.
    const RunEnd end = runSummary(db, s, own, hooks, &e);
    if (e)
        qWarning("%s", qPrintable(e.text));
    return end;
}

// Cells compared as written: both empty, or the same number.
void compareRows(const QList<QVariantList> &actual, const QList<QVariantList> &expected)
{
    // The row counts must match first. A failed QCOMPARE leaves this helper at once, so the loop
    // below never reads past either list.
    QCOMPARE(actual.size(), expected.size());
    for (int r = 0; r < actual.size(); ++r)
        for (int c = 0; c < expected.at(r).size(); ++c) {
            const QVariant a = actual.at(r).value(c), b = expected.at(r).at(c);
            // Column 0 is the row's label and is compared as text. Every other cell must be empty
            // on both sides or hold the same double, so 0 and an empty cell differ; that is why
            // expected counts go through n0.
            const bool same = c == 0 ? a.toString() == b.toString()
                                     : (a.isNull() && b.isNull()) || (!a.isNull() && !b.isNull() && a.toDouble() == b.toDouble());
            // QFAIL ends only this helper, and the calling test is already marked failed. The
            // message names the first differing cell, e.g. "row 2 column 5: 3, per cell 4".
            if (!same)
                QFAIL(qPrintable(QStringLiteral("row %1 column %2: %3, per cell %4").arg(r).arg(c).arg(a.toString(), b.toString())));
        }
}

// One aggregate query per cell, as the summaries were first computed.
QVariant cell(const QSqlDatabase &db, const QString &aggregate, const QStringList &terms)
{
    // The LEFT JOIN keeps machines without a department, so terms that do not name department
    // columns still count them. A term on department.Number is NULL for such machines and drops
    // them. For instance, terms {"1", "SORT GLOB '[Yy]*'"} give "... WHERE 1 AND SORT GLOB
    // '[Yy]*'".
    return sql::scalar(db, QStringLiteral("SELECT %1 FROM basedata LEFT JOIN department ON basedata.BMNM = department.bmnm WHERE %2")
                               .arg(aggregate, terms.join(QStringLiteral(" AND "))));
}

// Turns a stored category text into GLOB terms joined by OR. For example, "EQUIPMENTNO like '1*'
// Or EQUIPMENTNO like '2*'" becomes "(EQUIPMENTNO GLOB '1*' OR EQUIPMENTNO GLOB '2*')". The OR
// counts a number once even when prefixes overlap, as '2*' and '21*' do in the generated plant.
QString prefixTerm(const QString &lbhz)
{
    // The plant only stores texts that parse, so value() is taken directly. An empty text parses
    // to an empty list.
    const QStringList prefixes = parseCategory(lbhz).value();
    QStringList t;
    for (const QString &p : prefixes)
        t << QStringLiteral("EQUIPMENTNO GLOB '%1*'").arg(p);
    // An empty prefix list yields "1", so a category with no condition, like 3.全部, takes every
    // machine.
    return t.isEmpty() ? QStringLiteral("1") : QLatin1Char('(') + t.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString leftOutTerm(const QString &dt)
{
    QStringList t;
    for (const LeftOutCode &c : parseLeftOut(dt)) {
        // CHARACTER is compared two characters wide, and every other column three, so a pattern
        // only matches values of exactly that width.
        QString p(c.column == QLatin1String("CHARACTER") ? 2 : 3, QLatin1Char('?'));
        p[c.position - 1] = c.code.at(0);
        t << QStringLiteral("basedata.%1 NOT GLOB '%2'").arg(c.column, p);
    }
    // With no codes the term is "1" and excludes nothing.
    return t.isEmpty() ? QStringLiteral("1") : t.join(QStringLiteral(" AND "));
}

// Rounds through the same roundedCell the summaries write with, so expected and written figures
// round alike.
QVariant r2(const QVariant &v, int places) { return roundedCell(v, places); }
// A count of zero becomes an empty cell, matching the summaries, which leave zero counts blank;
// the earlier figures tests check that such keys are absent.
QVariant n0(const QVariant &v) { return v.toLongLong() ? v : QVariant(); }

// NOT IN gives NULL for a NULL country, so a machine with no country is not imported. trim maps an
// all-blank country to '', which is listed, while " 德国 " trims to a name outside the list and
// counts as imported.
const QString kImported = QStringLiteral("trim(PRODUCEDNATIONALITY) NOT IN ('国产','中国','自制','')");

// A plant of a few hundred machines with every kind of code, date, country and department.
void generatePlant(TempBase &tb)
{
    // The fixed seed 7 makes the plant identical on every run, so a mismatch repeats.
    QRandomGenerator rnd(7);
    QList<qint64> deps;
    // Four level-one departments, 01 to 04, each with a level-two child 0101 to 0401; deps holds
    // all eight ids.
    for (int d = 1; d <= 4; ++d) {
        const QString n = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        deps << tb.addDepartment(n, QStringLiteral("车间%1").arg(d));
        deps << tb.addDepartment(n + QStringLiteral("01"), QStringLiteral("班组%1").arg(d));
    }
    // The codes reach every GLOB class the expectations use: a leading Y, F or N; a D in second
    // place; a G in third; A and B for the left-out ASORT1 and the asset classes; and "Y G" with a
    // blank inside.
    const QStringList sorts{QStringLiteral("YJZ"), QStringLiteral("YDG"), QStringLiteral("FJS"), QStringLiteral("NAA"),
                            QStringLiteral("A  "), QStringLiteral("B  "), QStringLiteral("Y G"), QStringLiteral("XDG")};
    // Labels 1, 2 and 3 meet the left-out codes 1LABEL1, 2LABEL1 and 3LABEL1. The blank label
    // meets none, while the null one is dropped by any expected NOT GLOB on LABEL.
    const QStringList labels{QStringLiteral("   "), QStringLiteral("1  "), QStringLiteral("2  "), QStringLiteral("3  "), QString()};
    const QStringList countries{QStringLiteral("国产"), QStringLiteral("自制"), QStringLiteral(" 德国 "), QStringLiteral("  "), QString()};
    // Months sit on both sides of the 1959/1960 and 1989/1990 band edges. The null month falls in
    // no band, and the empty one in the first band.
    const QStringList dates{QStringLiteral("1955.03"), QStringLiteral("1959.12"), QStringLiteral("1960.01"), QStringLiteral("1978.06"),
                            QStringLiteral("1989.12"), QStringLiteral("1990.01"), QStringLiteral("2003.07"), QString(), QStringLiteral("")};
    for (int i = 0; i < 300; ++i) {
        // A random leading digit is followed by the four-digit index: i = 42 with digit 3 gives
        // "30042". Numbers stay unique, while the first digit spreads machines over the category
        // prefixes.
        const QString no = QStringLiteral("%1%2").arg(rnd.bounded(10)).arg(i, 4, 10, QLatin1Char('0'));
        QVariantMap m{{QStringLiteral("SORT"), sorts.at(rnd.bounded(int(sorts.size())))},
                      {QStringLiteral("LABEL"), labels.at(rnd.bounded(int(labels.size())))},
                      {QStringLiteral("CHARACTER"), rnd.bounded(3) == 0 ? QStringLiteral("TN") : QStringLiteral("  ")},
                      {QStringLiteral("PRODUCEDNATIONALITY"), countries.at(rnd.bounded(int(countries.size())))},
                      {QStringLiteral("DATEFROM"), dates.at(rnd.bounded(int(dates.size())))},
                      {QStringLiteral("VALUE"), double(rnd.bounded(1, 500000))},
                      {QStringLiteral("PUREVALUE"), double(rnd.bounded(0, 300000))},
                      {QStringLiteral("MONTHDEPRECIATIONVALUE"), rnd.bounded(0, 4000) / 4.0},
                      {QStringLiteral("MACHINEQUOTIETY"), rnd.bounded(0, 40) / 2.0},
                      {QStringLiteral("ELECTRICQUOTIETY"), rnd.bounded(0, 40) / 2.0}};
        // Null strings (label, country, month) become null QVariants so those columns hold NULL.
        // The empty month "" and the blank strings stay strings, and the two cases fall
        // differently in the terms above.
        for (auto it = m.begin(); it != m.end(); ++it)
            if (it.value().typeId() == QMetaType::QString && it.value().toString().isNull())
                it.value() = QVariant();
        // About one machine in ten gets department 0, i.e. none. The department rows must leave
        // these machines out, while the category rows still count them.
        addMachineWith(tb, no, rnd.bounded(10) == 0 ? 0 : deps.at(rnd.bounded(int(deps.size()))), m);
    }
    // Category 2's prefixes overlap ('2*' and '21*'), and 3.全部 has no condition at all; both must
    // count each machine once.
    addCategoryItem(tb, QStringLiteral("shezhi_serviceyear"), QStringLiteral("1.金切"), QStringLiteral("EQUIPMENTNO like '0*'"));
    addCategoryItem(tb, QStringLiteral("shezhi_serviceyear"), QStringLiteral("2.锻压运输"),
                    QStringLiteral("EQUIPMENTNO like '1*' Or EQUIPMENTNO like '2*' Or EQUIPMENTNO like '21*'"));
    addCategoryItem(tb, QStringLiteral("shezhi_serviceyear"), QStringLiteral("3.全部"), QString());
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("A"), QStringLiteral("EQUIPMENTNO like '3*' Or EQUIPMENTNO like '4*'"));
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("B"), QString());
    // One left-out setting for each summary compared; leftOutTerm is later fed the same texts.
    leaveOut(tb, QStringLiteral("serviceyear_dt"), QStringLiteral("1LABEL1,2LABEL1"));
    leaveOut(tb, QStringLiteral("general_dt"), QStringLiteral("ASORT1"));
    leaveOut(tb, QStringLiteral("xishu_dt"), QStringLiteral("3LABEL1"));
    leaveOut(tb, QStringLiteral("bigsort_dt"), QStringLiteral("TCHARACTER1"));
}

// Drops the closing rows (two for total and percentage, or one for a total alone), so only
// category or department rows are compared. For example, three categories give five rows, and
// mid(0, 3) keeps the first three.
QList<QVariantList> dataRows(const QSqlDatabase &db, const QString &table, int closing)
{
    QList<QVariantList> rows = resultRows(db, table);
    return rows.mid(0, rows.size() - closing);
}

} // namespace

// Each slot builds its own TempBase, so no test sees another's data.
class TestSummaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serviceYearFigures();
    void closingNames_data();
    void closingNames();
    void generalFigures();
    void slotTotalsTakeEverySlot();
    void departmentsPooledByLevelOne();
    void cancelKeepsSavedRowsOnly();
    void groupedEqualsPerCell();
    void definitionTexts();
    void definitionStore();
    void definitionSaveKeepsOtherChanges();
    void definitionItemsReachedOnlyAsRead_data();
    void definitionItemsReachedOnlyAsRead();
    void equipmentAmount_data();
    void equipmentAmount();
    void annualReturnRows();
    void mainItemKinds();
};

// Eight machines known by hand. Category 1.金切 (0*) holds 01001 (1959.12, 20000, Y, imported),
// 01002 (1960.01, 15000), 01003 (1990.05, 5000, Y, blank country) and the left-out 01004. Category
// 2.其他 holds 11001, 21001 with an empty month and 21002 with none; 31001 falls in no category.
// Values are shown in units of 10000, so 20000 becomes 2.0.
void TestSummaries::serviceYearFigures()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    addCategoryItem(tb, QStringLiteral("shezhi_serviceyear"), QStringLiteral("1.金切"), QStringLiteral("EQUIPMENTNO like '0*'"));
    addCategoryItem(tb, QStringLiteral("shezhi_serviceyear"), QStringLiteral("2.其他"),
                    QStringLiteral(" EQUIPMENTNO like '1*' Or EQUIPMENTNO like '2*' "));
    const auto m = [&](const QString &no, const QVariant &from, double value, const QString &sort, const QVariant &country,
                       const QString &label = QStringLiteral("   ")) {
        addMachineWith(tb, no, 0,
                       {{QStringLiteral("DATEFROM"), from}, {QStringLiteral("VALUE"), value}, {QStringLiteral("SORT"), sort},
                        {QStringLiteral("PRODUCEDNATIONALITY"), country}, {QStringLiteral("LABEL"), label}});
    };
    m(QStringLiteral("01001"), QStringLiteral("1959.12"), 20000, QStringLiteral("YJZ"), QStringLiteral("德国"));
    m(QStringLiteral("01002"), QStringLiteral("1960.01"), 15000, QStringLiteral("FJZ"), QStringLiteral("国产"));
    m(QStringLiteral("01003"), QStringLiteral("1990.05"), 5000, QStringLiteral("YJZ"), QStringLiteral("   "));
    m(QStringLiteral("01004"), QStringLiteral("1975.01"), 7000, QStringLiteral("YJZ"), QStringLiteral("德国"), QStringLiteral("1  "));
    m(QStringLiteral("11001"), QStringLiteral("2003.01"), 10000, QStringLiteral("FJZ"), QVariant());
    m(QStringLiteral("21001"), QStringLiteral(""), 30000, QStringLiteral("YAA"), QStringLiteral("日本"));
    m(QStringLiteral("21002"), QVariant(), 99999, QStringLiteral("YAA"), QStringLiteral("日本"));
    m(QStringLiteral("31001"), QStringLiteral("1980.01"), 1000, QStringLiteral("YAA"), QStringLiteral("日本"));
    leaveOut(tb, QStringLiteral("serviceyear_dt"), QStringLiteral("1LABEL1"));

    ServiceYearSummary s(QStringLiteral("1950"));
    // run empties serviceyear before the summary writes it.
    QCOMPARE(run(db, s), RunEnd::Completed);
    const QString t = QStringLiteral("serviceyear");
    const QVariantMap cat1 = resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("1.金切"));
    const QVariantMap expected1{{QStringLiteral("Sort"), QStringLiteral("1.金切")},
                                {QStringLiteral("fifty_sum_number"), 1.0}, {QStringLiteral("fifty_sum_value"), 2.0},
                                {QStringLiteral("fifty_main_number"), 1.0}, {QStringLiteral("fifty_main_value"), 2.0},
                                {QStringLiteral("fifty_import_number"), 1.0}, {QStringLiteral("fifty_import_value"), 2.0},
                                {QStringLiteral("sixty_sum_number"), 1.0}, {QStringLiteral("sixty_sum_value"), 1.5},
                                {QStringLiteral("ninty_sum_number"), 1.0}, {QStringLiteral("ninty_sum_value"), 0.5},
                                {QStringLiteral("ninty_main_number"), 1.0}, {QStringLiteral("ninty_main_value"), 0.5},
                                {QStringLiteral("total_number"), 3.0}, {QStringLiteral("total_value"), 4.0}};
    QCOMPARE(cat1, expected1); // 1959.12 in the first band, 1960.01 in the second, a left-out 1975 machine nowhere
    const QVariantMap cat2 = resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("2.其他"));
    QCOMPARE(cat2.value(QStringLiteral("fifty_import_value")), QVariant(3.0)); // an empty start month is in the first band
    QCOMPARE(cat2.value(QStringLiteral("ninty_sum_number")), QVariant(1.0));
    QVERIFY(!cat2.contains(QStringLiteral("ninty_import_number"))); // no country: not imported
    QCOMPARE(cat2.value(QStringLiteral("total_number")), QVariant(2.0)); // no start month: in no band

    // The total row sums both categories: fifty_sum_number 01001 + 21001 = 2, fifty_sum_value 2.0
    // + 3.0 = 5.0, and total_value 4.0 + 4.0 = 8.0. Its name comes from closingNames of the last
    // category.
    const QVariantMap total = resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("3.合    计"));
    QCOMPARE(total.value(QStringLiteral("fifty_sum_number")), QVariant(2.0));
    QCOMPARE(total.value(QStringLiteral("fifty_sum_value")), QVariant(5.0));
    QCOMPARE(total.value(QStringLiteral("total_value")), QVariant(8.0));
    // Shares are taken of the total row: 2 of 5 machines is 40, 5.0 of 8.0 is 62.5, 1.5 / 8.0 is
    // 18.75 and 0.5 / 8.0 is 6.25. The total count is 5 = 3 + 2, since only band counts feed
    // totals.
    const QVariantMap share = resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("4.占百分比 %"));
    QCOMPARE(share.value(QStringLiteral("fifty_sum_number")), QVariant(40.0));
    QCOMPARE(share.value(QStringLiteral("fifty_sum_value")), QVariant(62.5));
    QCOMPARE(share.value(QStringLiteral("sixty_sum_value")), QVariant(18.75));
    QCOMPARE(share.value(QStringLiteral("ninty_main_value")), QVariant(6.25));
    QCOMPARE(share.value(QStringLiteral("total_number")), QVariant(100.0));
    QCOMPARE(share.value(QStringLiteral("total_value")), QVariant(100.0));
    // Two category rows and two closing rows.
    QCOMPARE(resultRows(db, t).size(), 4);
    // The start decade given to the constructor is stored and read back after the run.
    QCOMPARE(readStartDecade(db), QStringLiteral("1950"));
    QCOMPARE(count(db, QStringLiteral("ZanCun")), 1); // an empty table gets a row holding the decade
}

void TestSummaries::closingNames_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("percentage");
    // The closing names number on from the last category's leading integer: "9.其他" gives 10 and
    // 11, "12金切" without a dot still gives 13, and "4.5其它" takes 4 and gives 5 and 6.
    QTest::newRow("9") << QStringLiteral("9.其他") << QStringLiteral("10.合    计") << QStringLiteral("11.占百分比 %");
    QTest::newRow("12") << QStringLiteral("12金切") << QStringLiteral("13.合    计") << QStringLiteral("14.占百分比 %");
    QTest::newRow("fraction") << QStringLiteral("4.5其它") << QStringLiteral("5.合    计") << QStringLiteral("6.占百分比 %");
    // Without a leading number, or with a leading 0, the closing rows carry no number.
    QTest::newRow("none") << QStringLiteral("其他") << QStringLiteral("合    计") << QStringLiteral("占百分比 %");
    QTest::newRow("zero") << QStringLiteral("0.类") << QStringLiteral("合    计") << QStringLiteral("占百分比 %");
}

void TestSummaries::closingNames()
{
    QFETCH(QString, last);
    // Only total and percentage are checked; the last name is the input.
    const ClosingNames n = ledger::closingNames(last);
    QTEST(n.total, "total");
    QTEST(n.percentage, "percentage");
}

void TestSummaries::generalFigures()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    // 2.空 matches no machine and shows how an empty category is written.
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("1.金切设备"), QStringLiteral("EQUIPMENTNO like '0*'"));
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("2.空"), QStringLiteral("EQUIPMENTNO like '9*'"));
    // Ten machines under 0*, each of value 1000: four YDG with pure value 500 and six FJZ with
    // none. Only machine 00 has character "T ", and all are 国产.
    for (int i = 0; i < 10; ++i)
        addMachineWith(tb, QStringLiteral("0%1").arg(i), 0,
                       {{QStringLiteral("SORT"), i < 4 ? QStringLiteral("YDG") : QStringLiteral("FJZ")},
                        {QStringLiteral("VALUE"), 1000.0}, {QStringLiteral("PUREVALUE"), i < 4 ? 500.0 : 0.0},
                        {QStringLiteral("CHARACTER"), i == 0 ? QStringLiteral("T ") : QStringLiteral("  ")},
                        {QStringLiteral("PRODUCEDNATIONALITY"), QStringLiteral("国产")}});
    GeneralSummary s;
    QCOMPARE(run(db, s), RunEnd::Completed);
    const QString t = QStringLiteral("generaltable");
    const QVariantMap cat = resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("1.金切设备"));
    QCOMPARE(cat.value(QStringLiteral("sum_number")), QVariant(10.0));
    QCOMPARE(cat.value(QStringLiteral("main_number")), QVariant(4.0));
    QCOMPARE(cat.value(QStringLiteral("big_value")), QVariant(4000.0)); // ?D*
    QCOMPARE(cat.value(QStringLiteral("precision_number")), QVariant(4.0)); // ??G
    QCOMPARE(cat.value(QStringLiteral("special_number")), QVariant(1.0)); // T*
    QCOMPARE(cat.value(QStringLiteral("new_xishu")), QVariant(0.2));      // 2000 / 10000
    // main_new_xishu is taken over the Y machines only: 2000 / 4000 = 0.5.
    QCOMPARE(cat.value(QStringLiteral("main_new_xishu")), QVariant(0.5));
    // Every machine is 国产, so the imported count stays empty and resultRow omits it.
    QVERIFY(!cat.contains(QStringLiteral("import_number")));
    QCOMPARE(resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("2.空")).size(), 1); // a category without machines: its name only
    const QVariantMap share = resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("4.占百分比 %"));
    QCOMPARE(share.value(QStringLiteral("sum_number")), QVariant(100.0));
    // 4 main machines out of 10 gives 40.
    QCOMPARE(share.value(QStringLiteral("main_number")), QVariant(40.0));
    // The percentage row carries no coefficient.
    QVERIFY(!share.contains(QStringLiteral("new_xishu")));
    // The total row does carry coefficients, here the same 0.5, since one category holds every
    // machine.
    QCOMPARE(resultRow(db, t, QStringLiteral("Sort"), QStringLiteral("3.合    计")).value(QStringLiteral("main_new_xishu")), QVariant(0.5));
}

void TestSummaries::slotTotalsTakeEverySlot()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    const qint64 d = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    // The delivered slots: 4* is slot 5 of the coefficients and slot 4 of the main categories.
    addMachineWith(tb, QStringLiteral("41001"), d,
                   {{QStringLiteral("SORT"), QStringLiteral("YJZ")}, {QStringLiteral("MACHINEQUOTIETY"), 2.5},
                    {QStringLiteral("ELECTRICQUOTIETY"), 1.0}, {QStringLiteral("PRODUCEDNATIONALITY"), QVariant()}});
    addMachineWith(tb, QStringLiteral("01001"), d,
                   {{QStringLiteral("SORT"), QStringLiteral("FJZ")}, {QStringLiteral("MACHINEQUOTIETY"), 7.5},
                    {QStringLiteral("PRODUCEDNATIONALITY"), QStringLiteral("自制")}});
    // loadSlots reads the slot settings and must succeed before a run; it is also what refuses
    // settings of another size below.
    XishuSummary x;
    QVERIFY(x.loadSlots(db));
    QCOMPARE(run(db, x), RunEnd::Completed);
    const QVariantMap total = resultRow(db, QStringLiteral("xishu"), QStringLiteral("department"), QStringLiteral("合计："));
    // zhuanye_ji is the slot of 41001 alone. heji_ji sums every slot, 2.5 + 7.5 = 10, not just the
    // main one.
    QCOMPARE(total.value(QStringLiteral("zhuanye_ji")), QVariant(2.5));
    QCOMPARE(total.value(QStringLiteral("heji_ji")), QVariant(10.0));
    QCOMPARE(total.value(QStringLiteral("heji_ji_per")), QVariant(100.0));
    const QVariantMap dept = resultRow(db, QStringLiteral("xishu"), QStringLiteral("department"), QStringLiteral("一车间"));
    // qizhong_ji takes the Y machine only, 41001's 2.5. One department holds everything, so its
    // electric share is 100.
    QCOMPARE(dept.value(QStringLiteral("qizhong_ji")), QVariant(2.5));
    QCOMPARE(dept.value(QStringLiteral("heji_dian_per")), QVariant(100.0));
    const QVariantMap share = resultRow(db, QStringLiteral("xishu"), QStringLiteral("department"), QStringLiteral("占百分比（%）"));
    // The two slots holding machines split the whole, 2.5 / 10 = 25 and 7.5 / 10 = 75. The share
    // row has no share of the shares.
    QCOMPARE(share.value(QStringLiteral("zhuanye_ji")).toDouble() + share.value(QStringLiteral("metal_ji")).toDouble(), 100.0);
    QVERIFY(!share.contains(QStringLiteral("heji_ji_per")));

    BigSortSummary b;
    QVERIFY(b.loadSlots(db));
    QCOMPARE(run(db, b), RunEnd::Completed);
    const QVariantMap row = resultRow(db, QStringLiteral("bigsort"), QStringLiteral("department"), QStringLiteral("一车间"));
    // 41001 is the one main (Y) machine; 01001 is F and 自制.
    QCOMPARE(row.value(QStringLiteral("main_xiaoji")), QVariant(1));
    QVERIFY(!row.contains(QStringLiteral("main_zizhi")) && !row.contains(QStringLiteral("main_waigou"))); // a Null country is neither
    QCOMPARE(row.value(QStringLiteral("nomal_zizhi")), QVariant(1));
    // The total counts 41001 in the slot of 4* under the main class.
    QCOMPARE(resultRow(db, QStringLiteral("bigsort"), QStringLiteral("department"), QStringLiteral("总计："))
                 .value(QStringLiteral("zhuanye_main")),
             QVariant(1));

    // Settings of another size, or none, keep the window from opening.
    mustExec(db, QStringLiteral("DELETE FROM shezhi_xishu WHERE sstno = 11"));
    // With one coefficient setting gone, loadSlots refuses the shortened list.
    QVERIFY(!x.loadSlots(db));
    mustExec(db, QStringLiteral("DELETE FROM shezhi_bigsort"));
    QVERIFY(!b.loadSlots(db));
}

void TestSummaries::departmentsPooledByLevelOne()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 d0101 = tb.addDepartment(QStringLiteral("0101"), QStringLiteral("甲组"));
    const qint64 d02 = tb.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    const auto m = [&](const QString &no, qint64 dep, const QString &sort, const QVariant &label, double value) {
        addMachineWith(tb, no, dep,
                       {{QStringLiteral("SORT"), sort}, {QStringLiteral("LABEL"), label}, {QStringLiteral("VALUE"), value},
                        {QStringLiteral("MONTHDEPRECIATIONVALUE"), 1.005}, {QStringLiteral("PUREVALUE"), value / 2}});
    };
    m(QStringLiteral("0001"), d0101, QStringLiteral("YJZ"), QStringLiteral("   "), 100); // only in the level-2 department
    m(QStringLiteral("0002"), d0101, QStringLiteral("A  "), QStringLiteral("3  "), 50);   // sealed counts
    m(QStringLiteral("0003"), d02, QStringLiteral("FJZ"), QStringLiteral("1  "), 999);    // out of use
    m(QStringLiteral("0004"), d02, QStringLiteral("FJZ"), QVariant(), 999);               // no state: left out too
    MonthlyAssetsSummary s;
    // Pooled: 甲组's machines land in 一车间. Row 0 holds 0001 (100, depreciation 1.005 shown as 1.01,
    // pure 50), then the A class 0002 (50, 1.01, 25), then the sums of the rounded parts: 150,
    // 2.02 and 75. Rounding the raw 2.01 would have stayed 2.01.
    QCOMPARE(run(db, s, false), RunEnd::Completed);
    QList<QVariantList> rows = resultRows(db, QStringLiteral("gdzc_ybtj"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), (QVariantList{QStringLiteral("一车间"), 100.0, 1.01, 50.0, 50.0, 1.01, 25.0, 150.0, 2.02, 75.0}));
    // Both of 二车间's machines are out, one with label "1  " and one with a NULL label. The row
    // still appears, with zeros rather than empty cells.
    QCOMPARE(rows.at(1), (QVariantList{QStringLiteral("二车间"), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
    QCOMPARE(rows.at(2).at(0), QVariant(QStringLiteral("合计：")));
    QCOMPARE(rows.at(2).at(8), QVariant(2.02));

    QCOMPARE(run(db, s, true), RunEnd::Completed); // each department on its own
    rows = resultRows(db, QStringLiteral("gdzc_ybtj"));
    // Own rows give three rows again, with the level-two department named after its parent.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(0), QVariant(QStringLiteral("一车间-甲组")));
}

void TestSummaries::cancelKeepsSavedRowsOnly()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    for (const char *name : {"1.a", "2.b", "3.c"})
        addCategoryItem(tb, QStringLiteral("shezhi_general"), QString::fromLatin1(name), QString());
    tb.addMachine(QStringLiteral("0001"));
    GeneralSummary s;
    RunHooks hooks;
    int polls = 0;
    // running is polled during the run, and returning true lets it go on. It turns false once two
    // category rows are stored.
    hooks.running = [&] {
        ++polls;
        return resultRowCount(db, s) < 2; // cancelled once two rows are saved
    };
    // run passes the hooks on. The run ends Cancelled, keeping the rows already written and adding
    // no closing rows.
    QCOMPARE(run(db, s, false, hooks), RunEnd::Cancelled);
    QCOMPARE(column(db, QStringLiteral("SELECT Sort FROM generaltable ORDER BY rowid")), (QStringList{QStringLiteral("1.a"), QStringLiteral("2.b")}));
    // 24 polls per row matches a row's 18 queried figures (value, count and pure value for six
    // subsets, as in groupedEqualsPerCell) plus its six coefficients. The 49th poll is the third
    // row's first and sees two rows saved.
    QCOMPARE(polls, 2 * 24 + 1); // every query of a row and each coefficient polls; the third row's first poll stops
}

// Every figure of each summary on the generated plant is recomputed with one aggregate query per
// cell and must equal what the grouped run wrote.
void TestSummaries::groupedEqualsPerCell()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    generatePlant(tb);

    // The service-age summary.
    ServiceYearSummary sy(QStringLiteral("1950"));
    QCOMPARE(run(db, sy), RunEnd::Completed);
    QList<QVariantList> expected;
    const QString syLeft = leftOutTerm(QStringLiteral("1LABEL1,2LABEL1"));
    for (const CategoryItem &c : readCategories(db, SummaryKind::ServiceYear)) {
        QVariantList row{c.leibie};
        double tn = 0, tv = 0;
        // Bands compare the month's first four characters as text. '' sorts before '1959' and so
        // lands in the first band, while a NULL month fails every band.
        const QStringList bands{QStringLiteral("substr(DATEFROM,1,4) <= '1959'"),
                                QStringLiteral("substr(DATEFROM,1,4) >= '1960' AND substr(DATEFROM,1,4) <= '1969'"),
                                QStringLiteral("substr(DATEFROM,1,4) >= '1970' AND substr(DATEFROM,1,4) <= '1979'"),
                                QStringLiteral("substr(DATEFROM,1,4) >= '1980' AND substr(DATEFROM,1,4) <= '1989'"),
                                QStringLiteral("substr(DATEFROM,1,4) >= '1990'")};
        for (const QString &band : bands)
            for (const QString &kind : {QStringLiteral("1"), QStringLiteral("SORT GLOB '[Yy]*'"), kImported}) {
                const QStringList terms{prefixTerm(c.lbhz), syLeft, band, kind};
                const QVariant n = n0(cell(db, QStringLiteral("COUNT(EQUIPMENTNO)"), terms));
                const QVariant v = r2(cell(db, QStringLiteral("SUM(VALUE) / 10000.0"), terms), 2);
                row << n << v;
                // Only the all-machines kind feeds the totals. It sums the already rounded band
                // values, so the total value is a rounded sum of rounded cells.
                if (kind == QLatin1String("1")) {
                    tn += n.toDouble();
                    tv += v.toDouble();
                }
            }
        row << n0(tn) << r2(tv, 2);
        expected << row;
    }
    compareRows(dataRows(db, QStringLiteral("serviceyear"), 2), expected);

    // The general summary.
    GeneralSummary g;
    QCOMPARE(run(db, g), RunEnd::Completed);
    expected.clear();
    const QStringList subsets{QStringLiteral("1"), QStringLiteral("SORT GLOB '[Yy]*'"), QStringLiteral("SORT GLOB '?[Dd]*'"),
                              QStringLiteral("SORT GLOB '??[Gg]'"), QStringLiteral("CHARACTER GLOB '[Tt]*'"), kImported};
    for (const CategoryItem &c : readCategories(db, SummaryKind::General)) {
        QVariantList row{c.leibie}, pure, coefficients;
        // The written row is the label, a value and count per subset, then the six pure sums, then
        // the six coefficients.
        for (const QString &s : subsets) {
            const QStringList terms{prefixTerm(c.lbhz), leftOutTerm(QStringLiteral("ASORT1")), s};
            const QVariant v = r2(cell(db, QStringLiteral("SUM(VALUE)"), terms), 2);
            const QVariant p = r2(cell(db, QStringLiteral("SUM(PUREVALUE)"), terms), 2);
            row << v << n0(cell(db, QStringLiteral("COUNT(EQUIPMENTNO)"), terms));
            pure << p;
            // A coefficient is empty when either sum is; otherwise it divides the rounded sums.
            // VALUE is at least 1 in the plant, so a present sum is never zero.
            coefficients << (v.isNull() || p.isNull() ? QVariant() : r2(p.toDouble() / v.toDouble(), 2));
        }
        expected << row + pure + coefficients;
    }
    compareRows(dataRows(db, QStringLiteral("generaltable"), 2), expected);

    // The department summaries, pooled and on their own.
    for (const bool own : {false, true}) {
        const QList<SummaryDepartment> deps = departmentRows(db, own);
        QVERIFY(!deps.isEmpty());
        // Own rows match a department number exactly, while pooled rows take every number with
        // that prefix, so "01" also takes 0101. Machines with no department match neither.
        auto depTerm = [own](const SummaryDepartment &d) {
            return own ? QStringLiteral("upper(department.Number) = '%1'").arg(d.number)
                       : QStringLiteral("department.Number GLOB '%1*'").arg(d.number);
        };
        XishuSummary x;
        QVERIFY(x.loadSlots(db));
        QCOMPARE(run(db, x, own), RunEnd::Completed);
        expected.clear();
        for (const SummaryDepartment &d : deps) {
            QVariantList row{d.name};
            double hj = 0, hd = 0;
            // Each slot's condition is read like a category text and gives machine and electric
            // sums rounded to one place.
            for (const Slot &slot : x.slots()) {
                const QStringList terms{depTerm(d), leftOutTerm(QStringLiteral("3LABEL1")), prefixTerm(slot.condition)};
                const QVariant j = r2(cell(db, QStringLiteral("SUM(MACHINEQUOTIETY)"), terms), 1);
                const QVariant e = r2(cell(db, QStringLiteral("SUM(ELECTRICQUOTIETY)"), terms), 1);
                row << j << e;
                hj += j.toDouble();
                hd += e.toDouble();
            }
            const QStringList main{depTerm(d), leftOutTerm(QStringLiteral("3LABEL1")), QStringLiteral("SORT GLOB '[Yy]*'")};
            // The heji cells sum the rounded slot figures and round again. The main sums use the Y
            // machines under the same left-out term.
            row << r2(hj, 1) << r2(hd, 1) << QVariant() << QVariant() // the shares come with the closing rows
                << r2(cell(db, QStringLiteral("SUM(MACHINEQUOTIETY)"), main), 1) << r2(cell(db, QStringLiteral("SUM(ELECTRICQUOTIETY)"), main), 1);
            expected << row;
        }
        QList<QVariantList> actual = dataRows(db, QStringLiteral("xishu"), 2);
        // The two share cells are blanked in the actual rows, since the expected row leaves them
        // empty.
        for (QVariantList &r : actual)
            r[25] = r[26] = QVariant();
        compareRows(actual, expected);

        BigSortSummary b;
        QVERIFY(b.loadSlots(db));
        QCOMPARE(run(db, b, own), RunEnd::Completed);
        expected.clear();
        // Classes by the first SORT character: Y, F and N.
        const QStringList classes{QStringLiteral("SORT GLOB '[Yy]*'"), QStringLiteral("SORT GLOB '[Ff]*'"), QStringLiteral("SORT GLOB '[Nn]*'")};
        const QString left = leftOutTerm(QStringLiteral("TCHARACTER1"));
        for (const SummaryDepartment &d : deps) {
            QVariantList row{d.name};
            for (const QString &cls : classes)
                for (const QString &made : {QStringLiteral("1"), QStringLiteral("trim(PRODUCEDNATIONALITY) = '自制'"),
                                            QStringLiteral("trim(PRODUCEDNATIONALITY) <> '自制'")})
                    row << n0(cell(db, QStringLiteral("COUNT(EQUIPMENTNO)"), {depTerm(d), left, cls, made}));
            for (const Slot &slot : b.slots())
                for (const QString &cls : classes)
                    row << n0(cell(db, QStringLiteral("COUNT(EQUIPMENTNO)"), {depTerm(d), left, cls, prefixTerm(slot.condition)}));
            expected << row;
        }
        // bigsort ends with one closing row.
        compareRows(dataRows(db, QStringLiteral("bigsort"), 1), expected);

        MonthlyAssetsSummary ma;
        QCOMPARE(run(db, ma, own), RunEnd::Completed);
        expected.clear();
        // Out of use means a label starting 1 or 2. A NULL label fails both NOT GLOB terms and is
        // dropped as well; no left-out setting applies here.
        const QString inUse = QStringLiteral("LABEL NOT GLOB '1*' AND LABEL NOT GLOB '2*'");
        for (const SummaryDepartment &d : deps) {
            QVariantList row{d.name};
            QList<double> parts;
            for (const QString &cls : {QStringLiteral("SORT NOT GLOB '[Aa]*' AND SORT NOT GLOB '[Bb]*'"),
                                       QStringLiteral("(SORT GLOB '[Aa]*' OR SORT GLOB '[Bb]*')")})
                for (const QString &f : {QStringLiteral("VALUE"), QStringLiteral("MONTHDEPRECIATIONVALUE"), QStringLiteral("PUREVALUE")}) {
                    const double v = round_to_digits(cell(db, QStringLiteral("SUM(%1)").arg(f), {depTerm(d), inUse, cls}).toDouble(), 2);
                    row << v;
                    parts << v;
                }
            // The totals add the rounded parts, then round again.
            for (int f = 0; f < 3; ++f)
                row << round_to_digits(parts.at(f) + parts.at(3 + f), 2);
            expected << row;
        }
        compareRows(dataRows(db, QStringLiteral("gdzc_ybtj"), 1), expected);
    }
}

void TestSummaries::definitionTexts()
{
    const QList<LeftOutCode> codes = parseLeftOut(QStringLiteral("1LABEL1,ASORT1,NCHARACTER2,9LABEL7,xFOO1"));
    QCOMPARE(codes.size(), 3); // an unknown column or position is skipped
    QCOMPARE(inclusionText(codes), QStringLiteral("LABEL not like '1?\?' And SORT not like 'A?\?' And CHARACTER not like '?N'"));
    // leftOutList writes back only the kept codes, in their order.
    QCOMPARE(leftOutList(codes), QStringLiteral("1LABEL1,ASORT1,NCHARACTER2"));
    QCOMPARE(categoryText({QStringLiteral("312"), QStringLiteral("5")}), QStringLiteral("EQUIPMENTNO like '312*' Or EQUIPMENTNO like '5*'"));
    // The display form names the column 设备编号 but keeps the same prefixes.
    QCOMPARE(categoryDisplay({QStringLiteral("312"), QStringLiteral("5")}), QStringLiteral("设备编号 like '312*' Or 设备编号 like '5*'"));
    // Blanks around the text are ignored. An empty text parses to an empty list, which means every
    // machine.
    QCOMPARE(parseCategory(QStringLiteral(" EQUIPMENTNO like '312*' Or EQUIPMENTNO like '5*' ")),
             std::optional<QStringList>({QStringLiteral("312"), QStringLiteral("5")}));
    QCOMPARE(parseCategory(QString()), std::optional<QStringList>(QStringList{}));
    // Stored texts of another form are never run: the run refuses them.
    for (const char *bad : {"EQUIPMENTNO like '1*' Or ", "EQUIPMENTNO like '1*' or 1=1", "EQUIPMENTNO like '1'' OR ''a*'", "SORT like 'Y*'"})
        QVERIFY2(!parseCategory(QString::fromLatin1(bad)), bad);
    // Matching ignores case and tests a prefix: "0a" matches "0A1", and "012" cannot match the
    // shorter "01".
    QVERIFY(matchesCategory({QStringLiteral("0a")}, QStringLiteral("0A1")));
    QVERIFY(!matchesCategory({QStringLiteral("012")}, QStringLiteral("01")));

    TempBase tb;
    // The candidates: every code of the first 标识 position and the codes flagged ifdantai.
    QStringList candidates;
    for (const Candidate &c : leftOutCandidates(tb.equipment()))
        candidates << c.code.entry() + c.text;
    QVERIFY2(candidates.contains(QStringLiteral("ASORT1A、房屋")) && candidates.contains(QStringLiteral("BSORT1B、建筑物")),
             qPrintable(candidates.join(u' ')));
    // A condition with an extra term is stored. The run must refuse it, fail, and leave
    // generaltable empty.
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("x"), QStringLiteral("EQUIPMENTNO like '1*' or 1=1"));
    tb.addMachine(QStringLiteral("1"));
    GeneralSummary g;
    DbError e;
    QCOMPARE(runSummary(tb.equipment(), g, false, {}, &e), RunEnd::Failed);
    QVERIFY(e.text.startsWith(kUnreadableCategory));
    QCOMPARE(count(tb.equipment(), QStringLiteral("generaltable")), 0);
}

void TestSummaries::definitionStore()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    DefinitionStore store(db);
    for (const char *n : {"新建类别项1", "新建类别项2", "新建类别项4"})
        addCategoryItem(tb, QStringLiteral("shezhi_general"), QString::fromUtf8(n), QString());
    // The proposed name takes the lowest missing number: 1, 2 and 4 exist, so 3.
    QCOMPARE(store.proposeName(SummaryKind::General), QStringLiteral("新建类别项3"));
    DbError e;
    // Adding an existing name, or renaming onto one, changes nothing and reports Exists.
    QCOMPARE(store.add(SummaryKind::General, QStringLiteral("新建类别项2"), &e), DefinitionStore::Outcome::Exists);
    QCOMPARE(store.rename(SummaryKind::General, QStringLiteral("新建类别项1"), QStringLiteral("新建类别项4"), &e),
             DefinitionStore::Outcome::Exists);
    QCOMPARE(store.rename(SummaryKind::BigSort, QStringLiteral("金切设备"), QStringLiteral("金属切削"), &e), DefinitionStore::Outcome::Done);
    QCOMPARE(readCategories(db, SummaryKind::BigSort).first().leibie, QStringLiteral("金属切削")); // the slot keeps its place

    // Two codes: LABEL with 1 at position 1, and SORT with A at position 1.
    const QList<LeftOutCode> codes{{QStringLiteral("LABEL"), 1, QStringLiteral("1")}, {QStringLiteral("SORT"), 1, QStringLiteral("A")}};
    QList<FieldConflict> conflicts;
    const auto edit = [&](SummaryKind kind, const QString &name, const QString &condition, const QString &display) {
        // The Edit holds the new codes, an empty shown list, the left-out row as read, the name,
        // the new condition and display, an empty shown condition and display, and the item as
        // read.
        return DefinitionStore::Edit{codes, {}, store.readLeftOutRow(kind, &e), name, condition, display, {}, {},
                                     store.readItem(kind, name, &e)};
    };
    QCOMPARE(store.save(SummaryKind::General,
                        edit(SummaryKind::General, QStringLiteral("新建类别项1"), categoryText({QStringLiteral("5")}),
                             categoryDisplay({QStringLiteral("5")})),
                        &conflicts, &e),
             DefinitionStore::Outcome::Done);
    QVERIFY(conflicts.isEmpty());
    // The save writes both the condition derived from the codes and the code list itself to
    // shezhi_bbaohan.
    QCOMPARE(column(db, QStringLiteral("SELECT general_tj || '|' || general_dt FROM shezhi_bbaohan")),
             QStringList{QStringLiteral("LABEL not like '1?\?' And SORT not like 'A?\?'|1LABEL1,ASORT1")});
    QCOMPARE(readLeftOut(db, SummaryKind::General), codes);
    // An item another user has deleted meanwhile: nothing is written.
    QCOMPARE(store.save(SummaryKind::ServiceYear, edit(SummaryKind::ServiceYear, QStringLiteral("不存在"), QString(), QString()),
                        &conflicts, &e),
             DefinitionStore::Outcome::Missing);
    // No other column is touched: serviceyear_dt stays empty.
    QVERIFY(column(db, QStringLiteral("SELECT serviceyear_dt FROM shezhi_bbaohan")).first().isEmpty());
}

// Another window writes the definitions while this one shows them: a save of the ticks keeps
// the item's condition written meanwhile; ticks changed on both sides are named.
void TestSummaries::definitionSaveKeepsOtherChanges()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("甲"), QStringLiteral("EQUIPMENTNO like '1*'"));
    leaveOut(tb, QStringLiteral("general_dt"), QStringLiteral("ASORT1"));
    const DefinitionStore store(db);
    DbError e;
    // A second connection on the same file plays the other window.
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    const QList<LeftOutCode> shown = readLeftOut(db, SummaryKind::General);
    // The ticks add 1LABEL1 to what was shown. The condition and display equal the ones shown, so
    // this save leaves the item's own fields as they are.
    DefinitionStore::Edit edit{shown + QList<LeftOutCode>{{QStringLiteral("LABEL"), 1, QStringLiteral("1")}},
                               shown,
                               store.readLeftOutRow(SummaryKind::General, &e),
                               QStringLiteral("甲"),
                               QStringLiteral("EQUIPMENTNO like '1*'"),
                               QString(),
                               QStringLiteral("EQUIPMENTNO like '1*'"),
                               QString(),
                               store.readItem(SummaryKind::General, QStringLiteral("甲"), &e)};
    // The other connection rewrites 甲's condition and display after this window has read them.
    mustExec(other.db(), QStringLiteral("UPDATE shezhi_general SET lbhz = 'EQUIPMENTNO like ''5*''', lbxianshi = '五'"));
    QList<FieldConflict> conflicts;
    QCOMPARE(store.save(SummaryKind::General, edit, &conflicts, &e), DefinitionStore::Outcome::Done);
    QVERIFY(!e && conflicts.isEmpty());
    // Fields left as shown keep what the other window wrote. general_dt, unchanged there, takes
    // the new tick after the shown one.
    QCOMPARE(column(db, QStringLiteral("SELECT lbhz || '|' || lbxianshi FROM shezhi_general")),
             QStringList{QStringLiteral("EQUIPMENTNO like '5*'|五")});
    QCOMPARE(column(db, QStringLiteral("SELECT general_dt FROM shezhi_bbaohan")), QStringList{QStringLiteral("ASORT1,1LABEL1")});

    // The window shows what it saved; the ticks changed here and there are named.
    edit.leftOutRead = store.readLeftOutRow(SummaryKind::General, &e);
    edit.shownLeftOut = edit.leftOut;
    edit.leftOut = shown;
    mustExec(other.db(), QStringLiteral("UPDATE shezhi_bbaohan SET general_dt = 'CSORT1'"));
    QCOMPARE(store.save(SummaryKind::General, edit, &conflicts, &e), DefinitionStore::Outcome::Done);
    QCOMPARE(conflicts.size(), 1);
    QCOMPARE(conflicts.first().column, QStringLiteral("general_dt"));
    QCOMPARE(column(db, QStringLiteral("SELECT general_dt FROM shezhi_bbaohan")), QStringList{QStringLiteral("CSORT1")});
}

void TestSummaries::definitionItemsReachedOnlyAsRead_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("other"); // another program, between the window's read and its write
    // Each SQL statement runs on a second connection after the window has read 甲. It deletes 甲,
    // renames it, swaps names with 乙, or REPLACEs at 甲's rowid so that the rowid now holds 丙.
    const struct {
        const char *name;
        const char *sql;
    } others[] = {
        {"deleted", "DELETE FROM shezhi_general WHERE leibie = '甲'"},
        {"renamed", "UPDATE shezhi_general SET leibie = '甲改' WHERE leibie = '甲'"},
        // The name read now names another item: the one read renamed, another given its name.
        {"name given to another item",
         "UPDATE shezhi_general SET leibie = CASE leibie WHEN '甲' THEN '甲改' ELSE '甲' END WHERE leibie IN ('甲', '乙')"},
        {"deleted, its rowid given to a new item", "REPLACE INTO shezhi_general (rowid, leibie) SELECT rowid, '丙' FROM shezhi_general WHERE leibie = '甲'"},
    };
    // Three actions against four changes give twelve rows.
    for (const char *action : {"rename", "delete", "save"}) {
        for (const auto &o : others)
            QTest::addRow("%s, %s", action, o.name) << QString::fromLatin1(action) << QString::fromUtf8(o.sql);
    }
}

// The definitions window read item 甲 (its rowid and name); another program changes the items:
// renaming, deleting or saving 甲 reaches no other item, and nothing is written.
void TestSummaries::definitionItemsReachedOnlyAsRead()
{
    QFETCH(QString, action);
    QFETCH(QString, other);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("甲"), QStringLiteral("EQUIPMENTNO like '1*'"));
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("乙"), QStringLiteral("EQUIPMENTNO like '2*'"));
    const DefinitionStore store(db);
    DbError e;
    CategoryItem read;
    for (const CategoryItem &i : readCategories(db, SummaryKind::General, &e)) {
        if (i.leibie == QStringLiteral("甲"))
            read = i;
    }
    // A positive rowid shows 甲 was found.
    QVERIFY(read.rowid > 0);
    // The edit carries both the rowid and the name as read, so the store can require both to still
    // match.
    const DefinitionStore::Edit edit{{},   {}, store.readLeftOutRow(SummaryKind::General, &e), read.leibie,
                                     categoryText({QStringLiteral("5")}), categoryDisplay({QStringLiteral("5")}), read.lbhz, read.lbxianshi,
                                     store.readItem(SummaryKind::General, read.leibie, &e), read.rowid};
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), other);
    // The snapshot is taken after the other change, so the final check is that the action itself
    // writes nothing.
    const QStringList before = column(db, QStringLiteral("SELECT rowid || '|' || leibie || '|' || ifnull(lbhz, '') FROM shezhi_general ORDER BY rowid"));

    if (action == QLatin1String("rename")) {
        QCOMPARE(store.rename(SummaryKind::General, read.leibie, QStringLiteral("丁"), &e, read.rowid), DefinitionStore::Outcome::Missing);
    } else if (action == QLatin1String("delete")) {
        // remove returns its error. A vanished row reports isRowGone with kRowGoneText, which is
        // expected here, so e is cleared before the shared check.
        e = store.remove(SummaryKind::General, read.leibie, read.rowid);
        QVERIFY(e.isRowGone());
        QCOMPARE(e.text, kRowGoneText);
        e = {};
    } else {
        QList<FieldConflict> conflicts;
        QCOMPARE(store.save(SummaryKind::General, edit, &conflicts, &e), DefinitionStore::Outcome::Missing);
        QVERIFY(conflicts.isEmpty());
    }
    // Rename and save must report Missing without setting an error.
    QVERIFY(!e);
    QCOMPARE(column(db, QStringLiteral("SELECT rowid || '|' || leibie || '|' || ifnull(lbhz, '') FROM shezhi_general ORDER BY rowid")),
             before);
}

void TestSummaries::equipmentAmount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("00 all main") << QStringLiteral("00") << qint64(8);
    QTest::newRow("15 without 008") << QStringLiteral("15") << qint64(1);
    QTest::newRow("16 numerical control") << QStringLiteral("16") << qint64(1);
    QTest::newRow("60 range 6-7") << QStringLiteral("60") << qint64(2);
    QTest::newRow("80 four, five, nine") << QStringLiteral("80") << qint64(3);
    QTest::newRow("unknown") << QStringLiteral("99") << qint64(0);
}

void TestSummaries::equipmentAmount()
{
    QFETCH(QString, code);
    QFETCH(qint64, expected);
    TempBase tb;
    const auto m = [&](const QString &no, const QString &sort, const QVariant &label, const QString &character = QStringLiteral("  ")) {
        addMachineWith(tb, no, 0, {{QStringLiteral("SORT"), sort}, {QStringLiteral("LABEL"), label}, {QStringLiteral("CHARACTER"), character}});
    };
    // Ten Y machines and one F. 9002's label starts with 1 and 9003's with 2; 0012 has a NULL
    // label and character TN; 0081's label is empty.
    m(QStringLiteral("0011"), QStringLiteral("YJS"), QStringLiteral("   "));
    m(QStringLiteral("0081"), QStringLiteral("YJS"), QString(QLatin1String(""))); // 008*: not in line 15
    m(QStringLiteral("0012"), QStringLiteral("YJZ"), QVariant(), QStringLiteral("TN"));
    m(QStringLiteral("6001"), QStringLiteral("YJZ"), QStringLiteral("3  "));
    m(QStringLiteral("7001"), QStringLiteral("YJZ"), QStringLiteral("   "));
    m(QStringLiteral("8001"), QStringLiteral("FJZ"), QStringLiteral("   "));
    m(QStringLiteral("4001"), QStringLiteral("YJZ"), QStringLiteral("   "));
    m(QStringLiteral("5001"), QStringLiteral("YJZ"), QStringLiteral("   "));
    m(QStringLiteral("9001"), QStringLiteral("YDZ"), QStringLiteral("   "));
    m(QStringLiteral("9002"), QStringLiteral("YDZ"), QStringLiteral("1  ")); // out of use
    m(QStringLiteral("9003"), QStringLiteral("YDZ"), QStringLiteral("2AA"));
    // The single-code count and the map of all codes must agree. value() on an absent key gives 0,
    // so the unknown code 99 passes when the map lacks it.
    QCOMPARE(equipment_amount(tb.equipment(), code), expected);
    QCOMPARE(equipmentAmounts(tb.equipment()).value(code), expected);
}

void TestSummaries::annualReturnRows()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    // 45 of 52 is 0.86538..., shown as a percentage rounded to two places: 86.54.
    QCOMPARE(intactnessRate(45, 52), 86.54);
    for (int i = 0; i < 3; ++i)
        addMachineWith(tb, QStringLiteral("010%1").arg(i), 0, {{QStringLiteral("SORT"), QStringLiteral("YJZ")}});
    // These functions return an error value, so !result means success. writeYear copies the
    // template rows of maintain_moban into the year.
    QVERIFY(!writeYear(db, repairReturn(), QStringLiteral("2006")));
    const qint64 lines = count(db, QStringLiteral("maintain_moban"));
    QCOMPARE(yearRowCount(db, repairReturn(), QStringLiteral("2006")), lines);
    mustExec(db, QStringLiteral("DELETE FROM maintain WHERE niandu = '2006' AND myno = '05'"));
    QVERIFY(!writeYear(db, repairReturn(), QStringLiteral("2006"))); // a year with rows is not copied again
    QCOMPARE(yearRowCount(db, repairReturn(), QStringLiteral("2006")), lines - 1);

    mustExec(db, QStringLiteral("UPDATE maintain SET number = 7 WHERE myno IN ('02', '20')"));
    mustExec(db, QStringLiteral("UPDATE maintain SET main_good_total = 2 WHERE myno IN ('00', '02')"));
    QVERIFY(!countMachines(db, QStringLiteral("2006")));
    QCOMPARE(column(db, QStringLiteral("SELECT number FROM maintain WHERE myno IN ('00', '02', '10', '20') ORDER BY myno")),
             (QStringList{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("7")})); // a count of 0 keeps the number
    QVERIFY(!computeRates(db, QStringLiteral("2006")));
    // Rates are good over number, in percent: 2 / 3 = 66.67 and 2 / 7 = 28.57.
    QCOMPARE(column(db, QStringLiteral("SELECT main_good_rate FROM maintain WHERE myno IN ('00', '02') ORDER BY myno")),
             (QStringList{QStringLiteral("66.67"), QStringLiteral("28.57")}));
    QCOMPARE(returnYears(db, repairReturn()), QStringList{QStringLiteral("2006")});
    // Deleting the year empties maintain but leaves the template untouched.
    QVERIFY(!deleteYear(db, repairReturn(), QStringLiteral("2006")));
    QCOMPARE(count(db, QStringLiteral("maintain")), 0);
    QCOMPARE(count(db, QStringLiteral("maintain_moban")), lines);
}

void TestSummaries::mainItemKinds()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    const qint64 a = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 a1 = tb.addDepartment(QStringLiteral("0101"), QStringLiteral("钳工"));
    const qint64 b = tb.addDepartment(QStringLiteral("02"), QStringLiteral("机修二")); // a sibling whose name begins the same
    const auto m = [&](const QString &no, qint64 dep, const QString &sort, const QVariant &from, double value) {
        addMachineWith(tb, no, dep,
                       {{QStringLiteral("SORT"), sort}, {QStringLiteral("DATEFROM"), from}, {QStringLiteral("VALUE"), value},
                        {QStringLiteral("PUREVALUE"), value / 4}, {QStringLiteral("TOTALPOWER"), 1.2345}});
    };
    // Each machine has TOTALPOWER 1.2345 and a pure value of a quarter of its value.
    m(QStringLiteral("1"), a, QStringLiteral("YJZ"), QStringLiteral("2001.05"), 100);
    m(QStringLiteral("2"), a1, QStringLiteral("FJZ"), QStringLiteral("2002.01"), 300);
    m(QStringLiteral("3"), b, QStringLiteral("YDG"), QStringLiteral("2003.01"), 500);
    m(QStringLiteral("4"), 0, QStringLiteral("YJZ"), QStringLiteral("2003.01"), 700);  // no department: never counted
    m(QStringLiteral("5"), b, QStringLiteral("YJZ"), QVariant(), 900);                 // no start month
    m(QStringLiteral("6"), b, QStringLiteral("YJ"), QStringLiteral("2003.01"), 900);   // a two-character code

    DbError e;
    MainItemChoice none;
    // With no choice, one row totals machines 1 to 3: 3 machines, 100 + 300 + 500 = 900, pure 225,
    // and 225 / 900 = 0.25. Power is 3 × 1.2345 = 3.7035, written as 3.704. Machine 6 is left out.
    QCOMPARE(runMainItemSummary(db, none, &e), 4);
    QCOMPARE(column(db, QStringLiteral("SELECT ifnull(department, '-') || ifnull(item, '-') || ' ' || taishu || ' ' || value || ' ' "
                                       "|| purevalue || ' ' || xdxs || ' ' || leiji || ' ' || motor || ' ' || power FROM tem_sumtable")),
             QStringList{QStringLiteral("-- 3 900.0 225.0 0.25 0.0 0 3.704")});

    MainItemChoice subs;
    // Only 01 and its sub-department 0101 are counted, each in its own row named parent-child.
    subs.departments = MainItemChoice::Departments::OneWithSubDepartments;
    subs.department = QStringLiteral("机修");
    subs.departmentNumber = QStringLiteral("01");
    QCOMPARE(runMainItemSummary(db, subs, &e), 1);
    QCOMPARE(column(db, QStringLiteral("SELECT department FROM tem_sumtable ORDER BY rowid")),
             (QStringList{QStringLiteral("机修"), QStringLiteral("机修-钳工")}));

    MainItemChoice months;
    months.departments = MainItemChoice::Departments::All;
    months.firstMonth = QStringLiteral("2002.01");
    months.patterns[0] = QStringLiteral("Y??");
    QCOMPARE(runMainItemSummary(db, months, &e), 1);
    QCOMPARE(column(db, QStringLiteral("SELECT department || ':' || taishu FROM tem_sumtable")), QStringList{QStringLiteral("机修二:1")});

    MainItemChoice byCode;
    byCode.groupedCode = 0;
    const QList<QList<CodeEntry>> lists = codeEntryLists(db);
    // The entries of the three position lists, one result row each.
    byCode.groups = lists.at(0) + lists.at(1) + lists.at(2);
    QCOMPARE(runMainItemSummary(db, byCode, &e), 3);
    QCOMPARE(count(db, QStringLiteral("tem_sumtable")), byCode.groups.size()); // every entry has a row
    // Every position's entries count the machines with that character at that position.
    QStringList perEntry;
    // Expected counts cover machines with a department, a non-empty start month and a
    // three-character SORT whose character at the entry's position matches in upper case.
    for (const CodeEntry &g : byCode.groups)
        perEntry << sql::scalar(db,
                                QStringLiteral("SELECT COUNT(*) FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                                               "AND DATEFROM > '' AND length(SORT) = 3 AND upper(substr(SORT, ?, 1)) = ?"),
                                {g.position, g.code.toUpper()})
                        .toString();
    QCOMPARE(column(db, QStringLiteral("SELECT taishu FROM tem_sumtable ORDER BY rowid")), perEntry);
    // Y in position one counts machines 1 and 3.
    QVERIFY(perEntry.contains(QStringLiteral("2")));
    QCOMPARE(column(db, QStringLiteral("SELECT taishu FROM tem_sumtable WHERE item LIKE 'Y%'")), QStringList{QStringLiteral("2")});

    byCode.departments = MainItemChoice::Departments::All;
    // With All departments the Y rows split per department: 机修 with machine 1 and 机修二 with machine
    // 3.
    QCOMPARE(runMainItemSummary(db, byCode, &e), 2);
    QCOMPARE(column(db, QStringLiteral("SELECT department || ':' || taishu FROM tem_sumtable WHERE item LIKE 'Y%' ORDER BY rowid")),
             (QStringList{QStringLiteral("机修:1"), QStringLiteral("机修二:1")}));

    // Two departments of one name make one row.
    m(QStringLiteral("7"), tb.addDepartment(QStringLiteral("03"), QStringLiteral("机修二")), QStringLiteral("YJZ"), QStringLiteral("2004.01"), 50);
    // Department 03 is also named 机修二 and gets machine 7 of value 50. Rows pool by name, giving 2
    // machines and 500 + 50 = 550.
    QCOMPARE(runMainItemSummary(db, byCode, &e), 2);
    QCOMPARE(column(db, QStringLiteral("SELECT department || ':' || taishu || ':' || value FROM tem_sumtable WHERE item LIKE 'Y%' ORDER BY rowid")),
             (QStringList{QStringLiteral("机修:1:100.0"), QStringLiteral("机修二:2:550.0")}));
    QVERIFY(!e);
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestSummaries)
#include "tst_ledger_summaries.moc"
