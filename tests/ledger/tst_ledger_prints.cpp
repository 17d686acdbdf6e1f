// The rules of the ledger prints without a window: ledger conditions rebuilt from their stored
// columns, the number range and count line, the per-workshop and new-equipment conditions, the
// footer figures, the period texts and the depreciation prints' rows.
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "picker/LedgerBook.h"
#include "PrintPlant.h"
#include "prints/LedgerDefinitions.h"
#include "prints/LedgerFooter.h"
#include "prints/LedgerPrintRules.h"
#include "prints/NewEquipmentPeriod.h"
#include "search/FindCondition.h"

#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::addPrintPlant;
using qorva::test::column;
using qorva::test::mustExec;
using qorva::test::TempBase;

namespace {

// The equipment numbers the condition selects, in number order.
QStringList selected(const QSqlDatabase &db, const SqlCondition &condition)
{
    QString text = QStringLiteral("SELECT EQUIPMENTNO FROM basedata");
    if (!condition.isEmpty())
        text += QStringLiteral(" WHERE ") + condition.sql;
    return column(db, text + QStringLiteral(" ORDER BY EQUIPMENTNO"), condition.binds);
}

QStringList selected(const QSqlDatabase &db, const LedgerSelection &selection)
{
    const SqlStatement s = selectionStatement(selection, {QStringLiteral("EQUIPMENTNO")}, QStringLiteral(" ORDER BY basedata.EQUIPMENTNO"));
    return column(db, s.sql, s.binds);
}

} // namespace

class TstLedgerPrints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deliveredLedgersRebuildTheirText();
    void ledgerConditionBindsItsCodes_data();
    void ledgerConditionBindsItsCodes();
    void numberSpanAndCountLine();
    void departmentTerms();
    void footerRules_data();
    void footerRules();
    void footerLabelsOfAPrint();
    void depreciationPeriodLabel();
    void newEquipmentPeriods_data();
    void newEquipmentPeriods();
};

// The condition text of each delivered ledger is what its columns rebuild, so the prints select
// what the delivered text says without ever running it.
void TstLedgerPrints::deliveredLedgersRebuildTheirText()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    const LedgerBook book(db, ledgerDefinitions());
    const QStringList names = book.names(false);
    QCOMPARE(names, (QStringList{kWorkshopLedger, kNewEquipmentLedger, kMonthlyDepreciationLedger, kInitialDepreciationLedger}));
    for (const QString &name : names) {
        const LedgerColumns c = *book.read(name);
        QCOMPARE(conditionText(ledgerTerms(c, ledgerDefinitions())), c.hztj);
        QVERIFY(ledgerDefinitions().isProtected(name));
    }
}

void TstLedgerPrints::ledgerConditionBindsItsCodes_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("dongtai");
    QTest::addColumn<QString>("hztj");
    QTest::addColumn<QStringList>("machines");
    QTest::newRow("the worked example") << "12" << "A__" << "" << "1LABEL1"
                                        << "EQUIPMENTNO like '12%' And LABEL not like '1__' And SORT like 'A__'"
                                        << QStringList{"1201"};
    QTest::newRow("nothing chosen: every machine") << "" << "" << "" << "" << "" << QStringList{"1201", "1202", "1301", "1_01"};
    QTest::newRow("特征 left out in position 2") << "" << "" << "" << "NCHARACTER2" << "CHARACTER not like '_N'"
                                               << QStringList{"1202", "1301"};
    // A wildcard character in a stored number matches only itself.
    QTest::newRow("a stored wildcard is literal") << "1_" << "" << "" << "" << "EQUIPMENTNO like '1_%'" << QStringList{"1_01"};
}

// A ledger's stored columns give the Part's condition text and, with every code bound, select
// the machines that text describes.
void TstLedgerPrints::ledgerConditionBindsItsCodes()
{
    QFETCH(QString, number);
    QFETCH(QString, sort);
    QFETCH(QString, character);
    QFETCH(QString, dongtai);
    QFETCH(QString, hztj);
    QFETCH(QStringList, machines);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    tb.addMachine(TempBase::Machine{QStringLiteral("1201"), {}, 0, QStringLiteral("AJZ"), QStringLiteral("4  "), QStringLiteral("TN")});
    tb.addMachine(TempBase::Machine{QStringLiteral("1202"), {}, 0, QStringLiteral("AJZ"), QStringLiteral("1  ")});
    tb.addMachine(TempBase::Machine{QStringLiteral("1301"), {}, 0, QStringLiteral("YJZ")});
    tb.addMachine(TempBase::Machine{QStringLiteral("1_01"), {}, 0, QStringLiteral("YJZ"), QStringLiteral("   "), QStringLiteral("TN")});
    const LedgerBook book(db, ledgerDefinitions());
    QVERIFY(!book.add(QStringLiteral("试验台帐")));
    const LedgerColumns stored{QStringLiteral("anything at all"), sort, {}, character, number, dongtai};
    QVERIFY(!book.save(QStringLiteral("试验台帐"), stored));
    QCOMPARE(conditionText(ledgerTerms(*book.read(QStringLiteral("试验台帐")), ledgerDefinitions())), hztj);
    bool found = false;
    DbError e;
    const SqlCondition condition = ledgerCondition(db, QStringLiteral("试验台帐"), &e, &found);
    QVERIFY2(!e, qPrintable(e.text));
    QVERIFY(found);
    QCOMPARE(selected(db, condition), machines);
}

// The prefill of the ledger window: first and last number and the count of the ledger's machines
// with a department; houses are counted in 座; a ledger matching nothing has empty bounds.
void TstLedgerPrints::numberSpanAndCountLine()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    addPrintPlant(tb);
    const LedgerBook book(db, ledgerDefinitions());
    QVERIFY(!book.add(QStringLiteral("房屋台帐")));
    QVERIFY(!book.save(QStringLiteral("房屋台帐"), LedgerColumns{{}, QStringLiteral("a__"), {}, {}, {}, {}}));
    QVERIFY(!book.add(QStringLiteral("空台帐")));
    QVERIFY(!book.save(QStringLiteral("空台帐"), LedgerColumns{{}, {}, {}, {}, QStringLiteral("9"), {}}));
    QCOMPARE(printableLedgers(db), (QStringList{kWorkshopLedger, QStringLiteral("房屋台帐"), QStringLiteral("空台帐")}));

    const struct {
        QString ledger;
        QString first, last, line;
    } cases[] = {
        {QStringLiteral("房屋台帐"), QStringLiteral("A001"), QStringLiteral("A001"), QStringLiteral("满足该台帐的房屋共有 1 座！")},
        {QStringLiteral("空台帐"), QString(), QString(), QStringLiteral("满足该台帐的设备共有 0 台！")},
        // the machine without a department stays out
        {kMonthlyDepreciationLedger, QStringLiteral("1201"), QStringLiteral("A001"), QStringLiteral("满足该台帐的设备共有 3 台！")},
    };
    for (const auto &c : cases) {
        const std::optional<LedgerForPrint> ledger = ledgerForPrint(db, c.ledger);
        QVERIFY(ledger);
        LedgerSelection selection;
        selection.where = ledger->condition;
        const NumberSpan span = numberSpan(db, selection);
        QCOMPARE(span.first, c.first);
        QCOMPARE(span.last, c.last);
        QCOMPARE(countLine(ledger->kind == LedgerPrintKind::House, span.count), c.line);
    }
    DbError e;
    QVERIFY(!ledgerForPrint(db, QStringLiteral("已删除"), &e));
    QVERIFY(e.isRowGone());
}

// A level-1 workshop with or without its level-2 groups, selected by department number.
void TstLedgerPrints::departmentTerms()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    addPrintPlant(tb);
    tb.addDepartment(QStringLiteral("011"), QStringLiteral("杂项")); // begins with 01, no group of it
    QCOMPARE(departmentNames(db), (QStringList{"一车间", "一车间-甲组", "杂项", "二车间"}));
    QCOMPARE(departmentNumber(db, QStringLiteral("一车间")), std::optional<QString>(QStringLiteral("01")));
    LedgerSelection alone, withGroups;
    alone.andAlso(departmentTerm(QStringLiteral("01"), false));
    withGroups.andAlso(departmentTerm(QStringLiteral("01"), true));
    QCOMPARE(selected(db, alone), QStringList{QStringLiteral("1201")});
    QCOMPARE(selected(db, withGroups), (QStringList{"1201", "1202"}));
    QCOMPARE(levelOneQuestion(QStringLiteral("一车间")),
             QStringLiteral("部门\"一车间\"属于一级部门，其下可能还存在二级部门，是否一同随之打印？"));
}

void TstLedgerPrints::footerRules_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("base");
    QTest::addColumn<QString>("percent");
    QTest::newRow("0.456 % shows 0.46") << qint64(456) << qint64(100000) << "0.46";
    QTest::newRow("0.996 % shows 1") << qint64(996) << qint64(100000) << "1";
    QTest::newRow("12.345 % shows 12.35") << qint64(12345) << qint64(100000) << "12.35";
    QTest::newRow("12.5 %") << qint64(1) << qint64(8) << "12.5";
    QTest::newRow("100 %") << qint64(40000) << qint64(40000) << "100";
    QTest::newRow("no row") << qint64(0) << qint64(7) << "0";
    QTest::newRow("no base") << qint64(3) << qint64(0) << "0";
    QTest::newRow("counts past 32767") << qint64(40000) << qint64(50000) << "80";
}

// The percentage of the ledger footers: rows × 100 / base, rounded half up to 2 places.
void TstLedgerPrints::footerRules()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, base);
    QFETCH(QString, percent);
    QCOMPARE(percentText(rows, base), percent);
}

// The footer labels of a print: the base counts machines with a department that are no houses;
// the newness coefficient is Σ net / Σ value, rounded only between 0 and 1.
void TstLedgerPrints::footerLabelsOfAPrint()
{
    QCOMPARE(newnessText(85, 100), QStringLiteral("0.85"));
    QCOMPARE(newnessText(99.6, 100), QStringLiteral("1"));
    QCOMPARE(newnessText(0.4, 100), QStringLiteral("0"));
    QCOMPARE(newnessText(123.4567, 100), QStringLiteral("1.234567"));
    QCOMPARE(newnessText(5, 0), QStringLiteral("0"));

    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    auto labels = [&db](const LedgerSelection &selection, bool appendix) {
        return ledgerFooterLabels(percentageBase(db), selectionTotals(db, selection, {"VALUE", "PUREVALUE"}), appendix);
    };
    QCOMPARE(labels({}, true), (QHash<QString, QString>{{"Labelbfb", "0"}})); // no machine at all
    addPrintPlant(tb);
    QCOMPARE(percentageBase(db), 3); // 1201, 1202, 1301: the house and the machine without a department stay out
    LedgerSelection shop1;
    shop1.andAlso(departmentTerm(QStringLiteral("01"), true));
    QCOMPARE(labels(shop1, true), (QHash<QString, QString>{{"Labelbfb", "66.67"}, {"Labelxishu", "0.78"}}));
    QCOMPARE(labels(shop1, false), (QHash<QString, QString>{{"Labelbfb", "66.67"}}));
}

void TstLedgerPrints::depreciationPeriodLabel()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    QVERIFY(depreciationPeriod(db).isNull());
    mustExec(db, QStringLiteral("INSERT INTO parameter (lastdepreciated) VALUES (' 2005.03 ')"));
    QCOMPARE(depreciationPeriod(db), QStringLiteral("2005年03月"));
}

void TstLedgerPrints::newEquipmentPeriods_data()
{
    QTest::addColumn<bool>("span");
    QTest::addColumn<QStringList>("boxes"); // year, start year, start month, end year, end month
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("machines");
    const QString blanks(7, QLatin1Char(' '));
    QTest::newRow("year 2005, 2005.1 included as text") << false << QStringList{"2005", "", "", "", ""} << "2005年度"
                                                        << QStringList{"1201", "1202", "1401"};
    QTest::newRow("no year: every machine") << false << QStringList{"", "", "", "", ""} << ""
                                            << QStringList{"1201", "1202", "1301", "1401", "A001"};
    QTest::newRow("2003 to 2004.6") << true << QStringList{"", "2003", "", "2004", "6"} << "2003.01 - 2004.06"
                                    << QStringList{"1301", "A001"};
    QTest::newRow("only the end year") << true << QStringList{"", "", "", "2004", ""} << blanks + " - 2004.12"
                                       << QStringList{"1301", "A001"};
    // "2005.1" lies after "2005.04" as text
    QTest::newRow("only the start") << true << QStringList{"", "2005", "04", "", ""} << "2005.04 - " + blanks
                                    << QStringList{"1202", "1401"};
}

// The period text of the new-equipment print and the start-of-use months it selects, compared as
// text.
void TstLedgerPrints::newEquipmentPeriods()
{
    QFETCH(bool, span);
    QFETCH(QStringList, boxes);
    QFETCH(QString, text);
    QFETCH(QStringList, machines);
    const NewEquipmentRequest request{span, boxes.at(0), boxes.at(1), boxes.at(2), boxes.at(3), boxes.at(4)};
    QVERIFY(!isEmptySpan(request));
    const NewEquipmentPeriod period = newEquipmentPeriod(request);
    QCOMPARE(period.text, text);
    TempBase tb;
    addPrintPlant(tb);
    QCOMPARE(selected(tb.equipment(), period.range), machines);
    QVERIFY(isEmptySpan(NewEquipmentRequest{true, QStringLiteral("2005"), QStringLiteral(" "), {}, {}, QStringLiteral("3")}));
}

QTEST_MAIN(TstLedgerPrints)
#include "tst_ledger_prints.moc"
