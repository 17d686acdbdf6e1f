// The equipment condition picker: free conditions and their grouping, the combined condition,
// values that stay values, and the dialog's own behaviour.
#include "CombinedCondition.h"
#include "ConditionFields.h"
#include "Form_find_sb.h"
#include "FreeCondition.h"
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace qorva;
using namespace qorva::picker;
using namespace qorva::test;

// Registers CombinedInput with Qt's metatype system so that QTest::addColumn<CombinedInput> and
// QFETCH can carry it through the combined_data table.
Q_DECLARE_METATYPE(qorva::picker::CombinedInput)

namespace {

// A small ledger: two departments, machines with codes and values, one with a quote in its name.
struct Ledger {
    // The temporary database behind every test; each test builds its own Ledger, so no rows are
    // shared between tests.
    TempBase base;
    Ledger()
    {
        // The second department and machine A02 carry an apostrophe, so several rows can check
        // that quotes reach SQL only as bound values and never break the statement.
        const qint64 d1 = base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
        const qint64 d2 = base.addDepartment(QStringLiteral("02"), QStringLiteral("O'Neil车间"));
        add(QStringLiteral("A01"), QStringLiteral("车床"), d1, QStringLiteral("YJZ"), QStringLiteral("000"), 5000);
        add(QStringLiteral("A02"), QStringLiteral("O'Neil"), d1, QStringLiteral("FJZ"), QStringLiteral("100"), 12000);
        add(QStringLiteral("B01"), QStringLiteral("铣床"), d2, QStringLiteral("YDG"), QStringLiteral("3A0"), 20000);
        add(QStringLiteral("B_2"), QStringLiteral("钻床"), d2, QStringLiteral("N"), QStringLiteral("000"), 800);
        // C01 gets bmnm 0, and no expected result in this file contains it: find joins BASEDATA to
        // Department on bmnm, and that join leaves C01 out.
        add(QStringLiteral("C01"), QStringLiteral("刨床"), 0, QStringLiteral("YJZ"), QStringLiteral("000"), 100);
    }
    // The brace initialisation fills no, name, bmnm, sort and label in that order; value is set
    // separately afterwards.
    void add(const QString &no, const QString &name, qint64 bmnm, const QString &sort, const QString &label, double value)
    {
        TempBase::Machine m{no, name, bmnm, sort, label};
        m.value = value;
        base.addMachine(m);
    }
    // Equipment numbers of the machines with a department that meet `c`, in number order.
    QStringList find(const SqlCondition &c)
    {
        // A failure from sql::run is not fatal here: it is appended to the result as "ERROR …", so
        // the QCOMPARE against the expected numbers fails and shows the database's text.
        DbError err;
        // The condition is appended after "and" without parentheses, so an "or" inside c.sql would
        // escape the join; this is why the search wraps the free condition (see the check of
        // search->sql). The binds fill the ? placeholders in order.
        QSqlQuery q = sql::run(base.equipment(),
                               QStringLiteral("SELECT BASEDATA.EQUIPMENTNO FROM BASEDATA,Department "
                                              "WHERE BASEDATA.BMNM=Department.bmnm and ")
                                   + c.sql + QStringLiteral(" ORDER BY EQUIPMENTNO"),
                               c.binds, &err);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        if (err)
            out << QStringLiteral("ERROR ") + err.text;
        return out;
    }
};

// Resolves a caption to its index in freeFields() by a full scan, so the last match wins and an
// unknown caption stays -1. The operator is looked up exactly, blanks included (" = "), giving -1
// if absent. Any term makeTerm refuses aborts the whole run through qFatal, not just one row.
Term term(const QString &caption, const QString &op, const QString &value)
{
    int field = -1;
    for (int i = 0; i < freeFields().size(); ++i) {
        if (freeFields().at(i).caption == caption)
            field = i;
    }
    const std::optional<Term> t = makeTerm(field, int(operatorCaptions().indexOf(op)), value);
    if (!t)
        qFatal("no term for %s", qPrintable(caption));
    return *t;
}

} // namespace

// Each private slot is a test function; a slot ending in _data supplies the rows its partner runs
// through QFETCH.
class TstPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freeGrouping_data();
    void freeGrouping();
    void leadingNumbers_data();
    void leadingNumbers();
    void combined_data();
    void combined();
    void malformedPatternIsRefused();
    void dialogLoadsAndBuilds();
};

// Steps "and" / "or" of (caption, operator, value); the free condition's SQL and display, the
// machines the search finds with it.
void TstPicker::freeGrouping_data()
{
    // Each step reads "and|caption|operator|value" and is split on '|', so values in these rows
    // must not contain '|'.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("found");

    // Expected SQL for an equality on the equipment number; rows that combine it with other terms
    // insert it through %1.
    const QString no = QStringLiteral("\"EQUIPMENTNO\" = ? COLLATE NOCASE");
    // The lowercase a01 still finds A01 through COLLATE NOCASE, while the display keeps the value
    // as typed.
    QTest::newRow("one row") << QStringList{QStringLiteral("and|设备编号| = |a01")} << no
                             << QStringLiteral("设备编号 = 'a01'") << QStringList{QStringLiteral("A01")};
    QTest::newRow("and joins one group")
        << QStringList{QStringLiteral("and|使用部门| = |一车间"), QStringLiteral("and|原值| > |6000")}
        << QStringLiteral("\"DEPART\" = ? COLLATE NOCASE and \"VALUE\" > ?")
        << QStringLiteral("使用部门 = '一车间' and 原值 > 6000") << QStringList{QStringLiteral("A02")};
    // An "or" step with nothing before it acts like "and": the result is one group, so no
    // parentheses appear.
    QTest::newRow("first row with or has no parentheses")
        << QStringList{QStringLiteral("or|设备编号| = |A01"), QStringLiteral("and|原值| < |6000")}
        << QStringLiteral("%1 and \"VALUE\" < ?").arg(no) << QStringLiteral("设备编号 = 'A01' and 原值 < 6000")
        << QStringList{QStringLiteral("A01")};
    // "or" opens a new group and "and" extends the current one; with several groups each is
    // parenthesised. B01 passes the second group (20000 >= 1000) while B_2 (800) fails it. A02 is
    // in neither of the first two groups, so it is found only by the Like 'O%' term reaching GLOB
    // through its bind.
    QTest::newRow("A or B and C or D")
        << QStringList{QStringLiteral("and|设备编号| = |A01"), QStringLiteral("or|使用部门| = |O'Neil车间"),
                       QStringLiteral("and|原值| >= |1000"), QStringLiteral("or|设备名称| Like |O%")}
        << QStringLiteral("(%1) or (\"DEPART\" = ? COLLATE NOCASE and \"VALUE\" >= ?) or (\"EQUIPMENTNAME\" GLOB ?)").arg(no)
        << QStringLiteral("(设备编号 = 'A01') or (使用部门 = 'O'Neil车间' and 原值 >= 1000) or (设备名称 Like 'O%')")
        << QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("B01")};
    // The last "and" attaches to the B% group: B01 (20000) fails "< 1000", while B_2 (800) passes
    // it.
    QTest::newRow("and after the groups joins the last one")
        << QStringList{QStringLiteral("and|设备编号| Like |A%"), QStringLiteral("and|原值| > |1000"),
                       QStringLiteral("or|设备编号| Like |B%"), QStringLiteral("and|原值| < |1000")}
        << QStringLiteral("(\"EQUIPMENTNO\" GLOB ? and \"VALUE\" > ?) or (\"EQUIPMENTNO\" GLOB ? and \"VALUE\" < ?)")
        << QStringLiteral("(设备编号 Like 'A%' and 原值 > 1000) or (设备编号 Like 'B%' and 原值 < 1000)")
        << QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("B_2")};
    // A01, A02 and B01 all have 0 as their second character, yet the row expects nothing, so the ?
    // and * typed in this Like value do not match as wildcards.
    QTest::newRow("not like and a single-character wildcard")
        << QStringList{QStringLiteral("and|设备编号| Not Like |B_2"), QStringLiteral("and|设备编号| Like |?0*")}
        << QStringLiteral("\"EQUIPMENTNO\" NOT GLOB ? and \"EQUIPMENTNO\" GLOB ?")
        << QStringLiteral("设备编号 Not Like 'B_2' and 设备编号 Like '?0*'") << QStringList{};
    // Only the leading number of "12000元" is used, in both the bind and the display.
    QTest::newRow("a value with a unit uses its number")
        << QStringList{QStringLiteral("and|原值| = |12000元")} << QStringLiteral("\"VALUE\" = ?")
        << QStringLiteral("原值 = 12000") << QStringList{QStringLiteral("A02")};
    // The whole text, quotes included, is one bound value; no machine has that name, so nothing is
    // found.
    QTest::newRow("quotes stay inside the value")
        << QStringList{QStringLiteral("and|设备名称| = |O'Neil' or '1'='1")}
        << QStringLiteral("\"EQUIPMENTNAME\" = ? COLLATE NOCASE")
        << QStringLiteral("设备名称 = 'O'Neil' or '1'='1'") << QStringList{};
    QTest::newRow("a quote alone is an ordinary character")
        << QStringList{QStringLiteral("or|设备名称| = |O'Neil")} << QStringLiteral("\"EQUIPMENTNAME\" = ? COLLATE NOCASE")
        << QStringLiteral("设备名称 = 'O'Neil'") << QStringList{QStringLiteral("A02")};
}

void TstPicker::freeGrouping()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, sql);
    QFETCH(QString, display);
    QFETCH(QStringList, found);

    FreeCondition free;
    for (const QString &step : steps) {
        const QStringList p = step.split(QLatin1Char('|'));
        const Term t = term(p.at(1), p.at(2), p.at(3));
        if (p.at(0) == QStringLiteral("and"))
            free.addAnd(t);
        else
            free.addOr(t);
    }
    const std::optional<SqlCondition> c = free.sql();
    QVERIFY(c);
    QCOMPARE(c->sql, sql);
    // One bind per placeholder, so the statement can run with every ? filled.
    QCOMPARE(c->binds.size(), c->sql.count(QLatin1Char('?')));
    QCOMPARE(free.display(), display);

    // The search wraps the free condition once more.
    const std::optional<SqlCondition> search = freeSearchCondition(free, std::nullopt);
    QCOMPARE(search->sql, QLatin1Char('(') + sql + QLatin1Char(')'));
    Ledger ledger;
    QCOMPARE(ledger.find(*search), found);
}

void TstPicker::leadingNumbers_data()
{
    // leadingNumber takes the numeric prefix, skipping blanks (" 1 2" gives 12). With no digits it
    // gives 0, and an exponent without digits is dropped ("7e" gives 7). plainDecimal writes
    // without an exponent, so 1e20 becomes 21 digits.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("plain");
    QTest::newRow("unit") << QStringLiteral("12.5kg") << 12.5 << QStringLiteral("12.5");
    QTest::newRow("no digits") << QStringLiteral("kg") << 0.0 << QStringLiteral("0");
    QTest::newRow("blanks inside") << QStringLiteral(" 1 2") << 12.0 << QStringLiteral("12");
    QTest::newRow("sign and exponent") << QStringLiteral("-3e2x") << -300.0 << QStringLiteral("-300");
    QTest::newRow("exponent without digits") << QStringLiteral("7e") << 7.0 << QStringLiteral("7");
    QTest::newRow("large") << QStringLiteral("1e20") << 1e20 << QStringLiteral("100000000000000000000");
    QTest::newRow("fraction") << QStringLiteral(".25") << 0.25 << QStringLiteral("0.25");
}

void TstPicker::leadingNumbers()
{
    QFETCH(QString, typed);
    QFETCH(double, number);
    QFETCH(QString, plain);
    QCOMPARE(leadingNumber(typed), number);
    QCOMPARE(plainDecimal(leadingNumber(typed)), plain);
}

void TstPicker::combined_data()
{
    QTest::addColumn<CombinedInput>("input");
    QTest::addColumn<QStringList>("found");

    CombinedInput none;
    // Every list on "<无>": code strings of exactly 3, 3 and 2 characters ("B_2" has SORT "N").
    QTest::newRow("nothing chosen") << none
                                    << QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("B01")};
    // Only the first SORT character is constrained: A01 (YJZ) and B01 (YDG) match, and C01 (YJZ)
    // is dropped by the join.
    CombinedInput sortY = none;
    sortY.sort[0] = QStringLiteral("Y");
    QTest::newRow("first SORT position") << sortY << QStringList{QStringLiteral("A01"), QStringLiteral("B01")};
    CombinedInput number = none;
    // % matches any rest and case is ignored, so A01 and A02 match but B01 does not.
    number.number = QStringLiteral("a%");
    QTest::newRow("number pattern ignores case") << number << QStringList{QStringLiteral("A01"), QStringLiteral("A02")};
    CombinedInput quoted = none;
    quoted.name = QStringLiteral("O'Neil");
    QTest::newRow("quote in a pattern") << quoted << QStringList{QStringLiteral("A02")};
    CombinedInput depart = none;
    depart.depart = QStringLiteral("O'Neil车间");
    QTest::newRow("department with a quote") << depart << QStringList{QStringLiteral("B01")};
    // Label position 1 equal to 1 removes A02 (label 100), and SORT position 3 equal to G removes
    // B01 (YDG). The row name says one exclusion lies outside the code, and A01 must survive it.
    CombinedInput excluded = none;
    excluded.excluded = {Exclusion{CodeColumn::Label, QStringLiteral("1"), QStringLiteral("1")},
                         Exclusion{CodeColumn::Sort, QStringLiteral("3"), QStringLiteral("G")},
                         Exclusion{CodeColumn::Character, QStringLiteral("3"), QStringLiteral("0")}};
    QTest::newRow("exclusions, one at a position outside the code") << excluded << QStringList{QStringLiteral("A01")};
}

void TstPicker::combined()
{
    QFETCH(CombinedInput, input);
    QFETCH(QStringList, found);
    const std::optional<SqlCondition> c = combinedCondition(input);
    QVERIFY(c);
    // If the name or department were written into the SQL text, "O'" would appear there.
    QVERIFY(!c->sql.contains(QStringLiteral("O'"))); // values travel as binds
    Ledger ledger;
    QCOMPARE(ledger.find(*c), found);
}

void TstPicker::malformedPatternIsRefused()
{
    // "A[1" has an unclosed bracket; combinedCondition returns nothing and writes the message for
    // the raw text into error. The free page is then checked for the same refusal with "[C".
    CombinedInput in;
    in.number = QStringLiteral("A[1");
    QString error;
    QVERIFY(!combinedCondition(in, &error));
    QCOMPARE(error, badPatternMessage(QStringLiteral("A[1")));

    FreeCondition free;
    free.addAnd(term(QStringLiteral("型号"), QStringLiteral(" Like "), QStringLiteral("[C")));
    QVERIFY(!freeSearchCondition(free, std::nullopt, &error));
}

void TstPicker::dialogLoadsAndBuilds()
{
    Ledger ledger;
    QList<SqlCondition> handed;
    msg::Script boxes;
    // Each successful find hands its condition to the callback, which collects it in handed. boxes
    // records the message boxes raised while it lives; lastText is read at the end.
    Form_find_sb dialog(ledger.base.equipment(), nullptr,
                        [&](Form_find_sb &, const SqlCondition &c) { handed.append(c); });

    auto *departments = dialog.findChild<QComboBox *>(QStringLiteral("Combo3"));
    QCOMPARE(departments->itemText(0), QStringLiteral("<无>"));
    // "<无>" plus the two departments of the ledger gives 3.
    QCOMPARE(departments->count(), 3); // the reserved row is not listed
    auto *sort1 = dialog.findChild<QComboBox *>(QStringLiteral("Combo4(0)"));
    QVERIFY(sort1->findText(QStringLiteral("Y、主要设备")) > 0);
    auto *excluded = dialog.findChild<QListWidget *>(QStringLiteral("List3"));
    QVERIFY(excluded->count() >= 3); // the machine states, and buildings flagged for single machines

    // Combined page: a code and an exclusion.
    sort1->setCurrentIndex(sort1->findText(QStringLiteral("Y、主要设备")));
    dialog.cmdFind1_Click();
    QCOMPARE(handed.size(), 1);
    QCOMPARE(ledger.find(handed.last()), (QStringList{QStringLiteral("A01"), QStringLiteral("B01")}));

    // Free page: operators follow the field; the rows build the shown text.
    dialog.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    auto *field = dialog.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *op = dialog.findChild<QComboBox *>(QStringLiteral("Combo2"));
    auto *value = dialog.findChild<QComboBox *>(QStringLiteral("Combo7"));
    auto *shown = dialog.findChild<QPlainTextEdit *>(QStringLiteral("text_tj"));
    // The first field offers 8 operators. Choosing the field at index 14 cuts the list to 6, and
    // the earlier Like selection is not kept: the operator falls back to " = ".
    QCOMPARE(op->count(), 8);
    // The list is filled only when dropped down, and only from machines with a department, so C01
    // is absent.
    QCOMPARE(value->count(), 0); // the values are read when the box is dropped down
    value->showPopup();
    value->hidePopup();
    QVERIFY(value->findText(QStringLiteral("A01")) >= 0); // distinct values of machines with a department
    QCOMPARE(value->findText(QStringLiteral("C01")), -1);
    op->setCurrentIndex(6); // " Like "
    field->setCurrentIndex(14); // 原值
    dialog.Combo1_Click();
    QCOMPARE(op->count(), 6);
    QCOMPARE(op->currentText(), QStringLiteral(" = "));

    // An empty value adds no term. Finding with an empty free condition hands on a condition that
    // matches every equipment number.
    dialog.cmdAnd_Click(); // no value: nothing
    QVERIFY(dialog.freeCondition().isEmpty());
    dialog.cmdFind1_Click(); // nothing typed, nothing built: every machine with a number
    QCOMPARE(handed.last().sql, QStringLiteral("\"EQUIPMENTNO\" LIKE '%'"));

    // The first "or" starts the only group, and the second opens another, so the display
    // parenthesises both. 20000 finds B01 and "< 1000" finds B_2 (800); C01 (100) is dropped by
    // the join.
    value->setEditText(QStringLiteral("20000"));
    dialog.cmdOr_Click();
    op->setCurrentIndex(2); // " < "
    value->setEditText(QStringLiteral("1000"));
    dialog.cmdOr_Click();
    QCOMPARE(shown->toPlainText(), QStringLiteral("(原值 = 20000) or (原值 < 1000)"));
    dialog.cmdFind1_Click();
    QCOMPARE(ledger.find(handed.last()), (QStringList{QStringLiteral("B01"), QStringLiteral("B_2")}));

    // Clear empties the condition and the shown text but leaves the field and operator choices.
    dialog.cmdClear1_Click();
    QVERIFY(dialog.freeCondition().isEmpty());
    QVERIFY(shown->toPlainText().isEmpty());
    QCOMPARE(field->currentIndex(), 14); // field and operator stay

    // A pattern the engine cannot use: a message, nothing handed on, the dialog stays usable.
    dialog.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
    dialog.findChild<QLineEdit *>(QStringLiteral("Text2(0)"))->setText(QStringLiteral("[A"));
    const int before = int(handed.size());
    dialog.cmdFind1_Click();
    QCOMPARE(handed.size(), before);
    QCOMPARE(boxes.lastText(), badPatternMessage(QStringLiteral("[A")));
    dialog.cmdClear1_Click();
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("Text2(0)"))->text().isEmpty());
}

// QTEST_MAIN supplies main with the application object the widgets need. The moc include is needed
// because TstPicker uses Q_OBJECT inside this .cpp.
QTEST_MAIN(TstPicker)
#include "tst_picker.moc"
