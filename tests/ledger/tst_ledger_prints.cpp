// The rules of the ledger prints without a window: ledger conditions rebuilt from their stored
// columns, the number range and count line, the per-workshop and new-equipment conditions, the
// footer figures, the period texts and the depreciation prints' rows.
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "picker/LedgerBook.h"
#include "prints/LedgerDefinitions.h"

#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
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

} // namespace

class TstLedgerPrints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deliveredLedgersRebuildTheirText();
    void ledgerConditionBindsItsCodes_data();
    void ledgerConditionBindsItsCodes();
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

QTEST_MAIN(TstLedgerPrints)
#include "tst_ledger_prints.moc"
