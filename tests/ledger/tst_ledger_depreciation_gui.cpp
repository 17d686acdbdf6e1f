// The depreciation windows as a new user works them: the parameters and residual rates, the
// month's run with its totals, the restore of a period and the deletion of backups, the amount
// query; and the menu entries that open them.
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "fixture/TempBase.h"
#include "LedgerRows.h"
#include "LedgerWindowTest.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "depreciation/DepreciationRun.h"
#include "depreciation/FrmQuery.h"
#include "depreciation/frmdep.h"
#include "depreciation/frmdepdialog.h"
#include "depreciation/frmdeppar.h"
#include "main/FormMain.h"
#include "main/MenuWindows.h"
#include "shared/PickerBox.h"
#include "shared/Rounding.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::TempBase;
using qorva::test::child;
using qorva::test::click;
using qorva::test::openSession;
using qorva::test::whenModal;

namespace {

// The text of the line edit named `name` inside `w`. Most checks below compare what a window's
// boxes show as text, so they go through this helper.
QString text(const QWidget *w, const char *name) { return child<QLineEdit>(w, name)->text(); }

// The machine of the worked example in department `dept`.
qint64 addExample(TempBase &tb, const QString &no, qint64 dept, const QString &label = QStringLiteral("   "))
{
    // The fixture adds the machine first. Its row is then rewritten by key, so every example
    // machine starts from the same figures whatever addMachine stored.
    const qint64 id = tb.addMachine(no, dept);
    // The figures agree with each other: 60000 pure plus 40000 depreciated make the 100000 value,
    // so the newness shown at loading is 60000 / 100000 = 0.6. The month amount starts at 0, so a
    // run's figure is easy to see. A LABEL other than three spaces, such as "3  " or "1  ", keeps
    // the machine out of the parameter grid and the amount query tested below.
    mustExec(tb.equipment(),
             QStringLiteral("UPDATE basedata SET LABEL = ?, VALUE = 100000, canzhi = 5, LIFESPAN = 10, PUREVALUE = 60000, "
                            "DEPRECIATEDVALUE = 40000, MONTHDEPRECIATIONVALUE = 0 WHERE EQUIPMENTID = ?"),
             {label, id});
    return id;
}

// The five figures of a totals frame in a fixed order: value, pure value, depreciated value, month
// amount, newness. A whole state of the frame can then be compared as one QStringList.
QStringList totals(const QWidget *w)
{
    return {text(w, "txtValue"), text(w, "txtPure"), text(w, "txtDepreciated"), text(w, "txtMonthly"),
            text(w, "txtNewness")};
}

} // namespace

// Each slot builds its own TempBase, so no database state passes from one test to the next. The
// windows share only the application setup done in initTestCase.
class TstLedgerDepreciationGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole run, before the first slot builds a window.
    void initTestCase() { gui::initApplication(*qApp); }
    void parametersWindow();
    void parametersAfterRun();
    void runAndRestore();
    void restoreDialogDeletes();
    void restoreFollowsTheKeys();
    void amountQuery();
    void amountQueryError();
    void menuOpensTheWindows();
};

// Four example machines in one department, one of them sealed. There is also a department with no
// display name and a second named one. The grid should list three machines, and the department box
// should list a blank entry and the two named departments.
void TstLedgerDepreciationGui::parametersWindow()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 a = addExample(tb, QStringLiteral("A01"), dept);
    const qint64 b = addExample(tb, QStringLiteral("A02"), dept);
    const qint64 c = addExample(tb, QStringLiteral("B01"), dept);
    addExample(tb, QStringLiteral("S01"), dept, QStringLiteral("3  ")); // sealed: not listed
    tb.addDepartment(QStringLiteral("00"), QString()); // no display name: not in the department list
    tb.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    // The messages the windows raise are read back from `script` through lastText, count and
    // answer, for the rest of the test.
    msg::Script script;
    frmdeppar w(*s, &main);
    QVERIFY(w.load());
    // Three rows: A01, A02 and B01, with S01 left out by its label. Column 4 shows the
    // department's display name, not its number.
    QCOMPARE(w.grid()->rowCount(), 3);
    QCOMPARE(w.grid()->data(w.grid()->index(0, 4)).toString(), QStringLiteral("一车间"));
    QCOMPARE(text(&w, "txtStart"), QString());
    QCOMPARE(w.startBox()->date(), QDate(2006, 1, 1)); // the work date's month

    // no start period yet: refused
    click(&w, "cmdSave");
    // The missing start month is refused before anything is written, so the parameter table is
    // still empty right after.
    QCOMPARE(script.lastText(), QStringLiteral("“开始折旧日期”不能为空！"));
    QCOMPARE(count(db, QStringLiteral("parameter")), 0);

    // the picker in the box's place, then the month shown in the box
    w.show();
    // Focus is given to the box only once the window is exposed. The picker is expected to be
    // visible as a result of that focus.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.startBox()->box()->setFocus();
    QVERIFY(w.startBox()->picker()->isVisible());
    // Setting the picker's date writes the month into txtStart as year年month月. A one-digit month
    // has no leading zero, as 2003年5月 in parametersAfterRun shows.
    w.startBox()->picker()->setDate(QDate(2003, 12, 1));
    QCOMPARE(text(&w, "txtStart"), QStringLiteral("2003年12月"));

    // the condition row: the first field and " = " chosen, the field's values offered once the
    // value box is dropped down, the departments after a blank entry
    auto *field = child<QComboBox>(&w, "cmbField");
    auto *op = child<QComboBox>(&w, "cmbOperator");
    auto *value = child<QComboBox>(&w, "cmbValue");
    // 27 fields are offered, with 设备编号 and " = " preselected. The value box is empty until its
    // popup has been opened once, and then holds four entries.
    QCOMPARE(field->count(), 27);
    QCOMPARE(field->currentText(), QStringLiteral("设备编号"));
    QCOMPARE(op->currentText(), QStringLiteral(" = "));
    QCOMPARE(value->count(), 0);
    value->showPopup();
    value->hidePopup();
    QCOMPARE(value->count(), 4);
    const QComboBox *departs = child<QComboBox>(&w, "cmbDepart");
    QStringList names;
    for (int i = 0; i < departs->count(); ++i)
        names << departs->itemText(i);
    QCOMPARE(names, (QStringList{" ", "一车间", "二车间"}));
    // Field index 15 makes cmbDepart visible. Index 0 returns to 设备编号 so the next condition is
    // built on the equipment number.
    field->setCurrentIndex(15);
    QVERIFY(departs->isVisible());
    field->setCurrentIndex(0);

    // the machines beginning with A get the rate, one by one or all
    op->setCurrentIndex(6);
    // Operator index 6 gives a Like condition. cmdAnd turns the typed A into the pattern 'A*' in
    // txtCondition, and cmdFind then lists A01 and A02 only.
    value->setEditText(QStringLiteral("A"));
    click(&w, "cmdAnd");
    QCOMPARE(child<QPlainTextEdit>(&w, "txtCondition")->toPlainText(), QStringLiteral("设备编号 Like 'A*'"));
    click(&w, "cmdFind");
    QCOMPARE(w.grid()->rowCount(), 2);
    // keyClicks types one character at a time, so the box refuses the final 5 of 3.255 as it is
    // typed, not at save.
    QTest::keyClicks(child<QLineEdit>(&w, "txtCanzhi"), QStringLiteral("3.255"));
    QCOMPARE(text(&w, "txtCanzhi"), QStringLiteral("3.25")); // two decimals at most
    // With chkBatch set, cmdSave writes the rate to every machine the grid lists (A01 and A02).
    // B01, outside the condition, keeps its 5.
    child<QCheckBox>(&w, "chkBatch")->setChecked(true);
    click(&w, "cmdSave");
    // The first save also creates the parameter row. K, still empty, is stored as 0.0, and zjrq
    // and lastdepreciated both take the picked month as 2003.12.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT K || '|' || zjrq || '|' || lastdepreciated FROM parameter")).toString(),
             QStringLiteral("0.0|2003.12|2003.12"));
    QCOMPARE(column(db, a, "canzhi").toDouble(), 3.25);
    QCOMPARE(column(db, b, "canzhi").toDouble(), 3.25);
    QCOMPARE(column(db, c, "canzhi").toDouble(), 5.0);
    // The grid shows the saved rate in column 5 without a new find. Row 1 is A02.
    QCOMPARE(w.grid()->data(w.grid()->index(1, 5)).toDouble(), 3.25);

    // a blank rate box keeps the stored rates; K is saved
    child<QLineEdit>(&w, "txtCanzhi")->clear();
    child<QCheckBox>(&w, "chkBatch")->setChecked(false);
    QTest::keyClicks(child<QLineEdit>(&w, "txtK"), QStringLiteral("2"));
    // K typed as 2 is stored as 2.0. The cleared txtCanzhi does not overwrite A01's 3.25 from the
    // batch save.
    click(&w, "cmdSave");
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT K FROM parameter")).toDouble(), 2.0);
    QCOMPARE(column(db, a, "canzhi").toDouble(), 3.25);

    // one machine: the current row
    w.findChild<QTableView *>(QStringLiteral("DataGrid1"))->setCurrentIndex(w.grid()->index(1, 0));
    // Without chkBatch only the grid's current row is written. Row 1 is current, so A02 gets 4 and
    // A01 keeps 3.25.
    QTest::keyClicks(child<QLineEdit>(&w, "txtCanzhi"), QStringLiteral("4"));
    click(&w, "cmdSave");
    QCOMPARE(column(db, a, "canzhi").toDouble(), 3.25);
    QCOMPARE(column(db, b, "canzhi").toDouble(), 4.0);

    // a number field refuses letters; a condition that finds nothing disables the rate box
    click(&w, "cmdClear");
    field->setCurrentIndex(14); // 原值
    // Field 14 is numeric, so cmdAnd refuses the letter x with 类型不匹配。 and adds nothing to the
    // condition. The number 1e9 that follows is accepted.
    op->setCurrentIndex(1);
    value->setEditText(QStringLiteral("x"));
    click(&w, "cmdAnd");
    QCOMPARE(script.lastText(), QStringLiteral("类型不匹配。"));
    QCOMPARE(child<QPlainTextEdit>(&w, "txtCondition")->toPlainText(), QString());
    value->setEditText(QStringLiteral("1e9"));
    click(&w, "cmdAnd");
    // No machine matches 1e9, so the grid is empty and txtCanzhi is disabled.
    click(&w, "cmdFind");
    QCOMPARE(w.grid()->rowCount(), 0);
    QVERIFY(!child<QLineEdit>(&w, "txtCanzhi")->isEnabled());
}

// The stored row has lastdepreciated 2003.07 and zjrq 2003.5, which differ. K and the start month
// are shown, and the start box is closed. In this test's three cases the box is open only when the
// two columns hold the same text.
void TstLedgerDepreciationGui::parametersAfterRun()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    addExample(tb, QStringLiteral("A01"), tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间")));
    mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (1.5, '2003.5', '2003.07')"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    frmdeppar w(*s, nullptr);
    QVERIFY(w.load());
    QCOMPARE(text(&w, "txtK"), QStringLiteral("1.5"));
    QCOMPARE(text(&w, "txtStart"), QStringLiteral("2003年5月"));
    QVERIFY(!w.startBox()->box()->isEnabled());
    // Saving unchanged values raises no message. zjrq keeps its stored text 2003.5 and is not
    // rewritten as 2003.05.
    click(&w, "cmdSave");
    QCOMPARE(script.count(), 0);
    // nothing changed: the row stays as stored
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT zjrq || '|' || lastdepreciated FROM parameter")).toString(),
             QStringLiteral("2003.5|2003.07"));

    // a residual rate is a percentage, and K a factor the run can take: both refused beyond that
    QTest::keyClicks(child<QLineEdit>(&w, "txtCanzhi"), QStringLiteral("150"));
    // The box accepts 150 as typed. The range is checked only at save, the message names the
    // field's caption, and every canzhi keeps 5.
    click(&w, "cmdSave");
    QCOMPARE(script.lastText(), QStringLiteral("“残值率（%）”的数值超出允许的范围！"));
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT canzhi FROM basedata")).toDouble(), 5.0);
    child<QLineEdit>(&w, "txtK")->clear();
    // Thirteen nines pass the K box but are refused at save, and K keeps 1.5.
    QTest::keyClicks(child<QLineEdit>(&w, "txtK"), QString(13, QLatin1Char('9')));
    click(&w, "cmdSave");
    QCOMPARE(script.lastText(), QStringLiteral("“前方设备加速折旧K值”的数值超出允许的范围！"));
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT K FROM parameter")).toDouble(), 1.5);

    // a start month the window cannot read, in its closed box, does not block a change of K
    mustExec(db, QStringLiteral("UPDATE parameter SET zjrq = '五月'"));
    script.clear();
    // A fresh window reads the row changed underneath. load still succeeds even though zjrq '五月'
    // cannot be shown as a month.
    frmdeppar again(*s, nullptr);
    QVERIFY(again.load());
    QCOMPARE(text(&again, "txtStart"), QString());
    QVERIFY(!again.startBox()->box()->isEnabled());
    child<QLineEdit>(&again, "txtK")->clear();
    QTest::keyClicks(child<QLineEdit>(&again, "txtK"), QStringLiteral("2"));
    // Only K changes. The unreadable zjrq is kept as stored, not cleared from the empty box.
    click(&again, "cmdSave");
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT K || '|' || zjrq FROM parameter")).toString(), QStringLiteral("2.0|五月"));

    // nor in its open box (no run beyond it), left empty as shown
    mustExec(db, QStringLiteral("UPDATE parameter SET lastdepreciated = zjrq"));
    // With lastdepreciated equal to zjrq the box is open but empty. Saving K 3 still raises no
    // message, and both month columns keep '五月'.
    frmdeppar open(*s, nullptr);
    QVERIFY(open.load());
    QCOMPARE(text(&open, "txtStart"), QString());
    QVERIFY(open.startBox()->box()->isEnabled());
    child<QLineEdit>(&open, "txtK")->clear();
    QTest::keyClicks(child<QLineEdit>(&open, "txtK"), QStringLiteral("3"));
    click(&open, "cmdSave");
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT K || '|' || zjrq || '|' || lastdepreciated FROM parameter")).toString(),
             QStringLiteral("3.0|五月|五月"));
}

void TstLedgerDepreciationGui::runAndRestore()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // Department 0 is passed, so neither machine has a department.
    const qint64 a = addExample(tb, QStringLiteral("A01"), 0);
    // The second machine's value columns are made NULL to show how load treats missing figures.
    const qint64 empty = tb.addMachine(QStringLiteral("A02"));
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = NULL, PUREVALUE = NULL, DEPRECIATEDVALUE = NULL "
                                "WHERE EQUIPMENTID = ?"),
             {empty});
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    msg::Script script;
    {
        // A scope of its own, so the refused window is destroyed before the working one is built.
        // With no parameter row, load returns false.
        frmdep w(*s, &main);
        QVERIFY(!w.load());
        QCOMPARE(script.lastText(), kNoParameters);
    }
    mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (2, '2003.12', '2003.12')"));
    frmdep w(*s, &main);
    QVERIFY(w.load());
    // The period to run is the month after lastdepreciated: 2003.12 gives 2004.01, rolling the
    // December over into January of the next year.
    QCOMPARE(w.period(), QStringLiteral("2004.01"));
    QCOMPARE(column(db, empty, "VALUE").toDouble(), 0.0); // empty values become 0 at loading
    QVERIFY(!column(db, empty, "VALUE").isNull());
    // The machine made NULL counts 0 in every sum, so these are the example machine's figures.
    // Newness 0.6 is 60000 / 100000.
    QCOMPARE(totals(&w), (QStringList{"100000", "60000", "40000", "0", "0.6"}));

    click(&w, "cmdRun");
    // The run raises exactly one message.
    QCOMPARE(script.count(), 1);
    QCOMPARE(child<QGroupBox>(&w, "fraTotals")->title(), QStringLiteral("本次折旧后的统计："));
    // Worked numbers: 100000 × (100% − 5%) / 10 years / 12 months = 791.666…, stored as 791.67.
    // Pure value is 60000 − 791.67 = 59208.33, and depreciated is 40000 + 791.67 = 40791.67.
    // Newness is 59208.33 / 100000 = 0.592, shown as 0.59.
    QCOMPARE(totals(&w), (QStringList{"100000", "59208.33", "40791.67", "791.67", "0.59"}));
    // After one run cmdRun stays disabled. Restore and close remain available, and the progress
    // label is cleared.
    QVERIFY(!child(&w, "cmdRun")->isEnabled());
    QVERIFY(child(&w, "cmdRestore")->isEnabled());
    QVERIFY(child(&w, "cmdClose")->isEnabled());
    QCOMPARE(child<QLabel>(&w, "lblProgress")->text(), QString());
    QCOMPARE(column(db, a, "MONTHDEPRECIATIONVALUE").toDouble(), 791.67);

    // the restore dialog cancelled
    whenModal([](QWidget *d) {
        // The lambda handles the restore dialog that the following click opens. Closing it with
        // cmdClose leaves Ifyes false and the caption of the totals unchanged.
        QCOMPARE(d->windowTitle(), QStringLiteral("恢复折旧"));
        click(d, "cmdClose");
    });
    click(&w, "cmdRestore");
    QVERIFY(!w.Ifyes);
    QCOMPARE(child<QGroupBox>(&w, "fraTotals")->title(), QStringLiteral("本次折旧后的统计："));

    // the month restored
    whenModal([](QWidget *d) {
        // The only backup period is 2003.12, the lastdepreciated before the run. Its grid lists
        // both machines with the pre-run figures, using thousands separators and two decimals.
        auto *periods = child<QListWidget>(d, "lstPeriods");
        QCOMPARE(periods->count(), 1);
        QCOMPARE(periods->item(0)->text(), QStringLiteral("2003.12"));
        auto *grid = static_cast<frmdepdialog *>(d)->grid();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->data(grid->index(0, 2)).toString(), QStringLiteral("100,000.00"));
        QCOMPARE(grid->data(grid->index(0, 3)).toString(), QStringLiteral("60,000.00"));
        click(d, "cmdRestore");
    });
    click(&w, "cmdRestore");
    // Ifyes tells the run window a restore was made. It then switches the caption, reloads the
    // pre-run totals and sets lastdepreciated back to 2003.12, while the period to run stays
    // 2004.01.
    QVERIFY(w.Ifyes);
    QCOMPARE(child<QGroupBox>(&w, "fraTotals")->title(), QStringLiteral("恢复折旧后的统计："));
    QCOMPARE(totals(&w), (QStringList{"100000", "60000", "40000", "0", "0.6"}));
    QCOMPARE(w.period(), QStringLiteral("2004.01"));
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT lastdepreciated FROM parameter")).toString(), QStringLiteral("2003.12"));
    QVERIFY(!child(&w, "cmdRun")->isEnabled()); // still once per opening
}

void TstLedgerDepreciationGui::restoreDialogDeletes()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    addExample(tb, QStringLiteral("A01"), 0);
    mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (1, '2003.10', '2003.10')"));
    // Three runs from lastdepreciated 2003.10 leave one backup row per run for the single machine,
    // listed below as 2003.10, 2003.11 and 2003.12.
    for (int i = 0; i < 3; ++i) {
        RunOutcome out;
        QVERIFY(DepreciationRun(db).run({}, &out, nullptr).ok());
    }
    // A backup row with a NULL period, added by hand. huifu_zhejiu then holds 4 rows, but the list
    // shows only 3 periods.
    mustExec(db, QStringLiteral("INSERT INTO huifu_zhejiu (zjrq, equipmentid) VALUES (NULL, 1)"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    frmdep owner(*s, nullptr);
    QVERIFY(owner.load());
    // Set before the dialog loads, to show that load clears it.
    owner.Ifyes = true;
    frmdepdialog d(owner);
    QVERIFY(d.load());
    QVERIFY(!owner.Ifyes);
    auto *periods = child<QListWidget>(&d, "lstPeriods");
    QCOMPARE(periods->count(), 3);
    // After loading, the first period is current. The NULL-period row is not listed.
    QCOMPARE(periods->currentItem()->text(), QStringLiteral("2003.10"));

    // answered with No: nothing deleted
    periods->setCurrentRow(1);
    // The reply given to the delete confirmation. No leaves all 4 rows in place, while the
    // question still names the selected 2003.11.
    script.answer(QMessageBox::No);
    click(&d, "cmdDelete");
    QCOMPARE(script.lastText(), QStringLiteral("确实要删除 2003.11 的备份数据吗？"));
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu")), 4);

    // the middle period: the next one takes its place
    script.answer(QMessageBox::Yes);
    click(&d, "cmdDelete");
    QCOMPARE(periods->count(), 2);
    QCOMPARE(periods->currentItem()->text(), QStringLiteral("2003.12"));
    // the last one: the one before it
    script.answer(QMessageBox::Yes);
    click(&d, "cmdDelete");
    QCOMPARE(periods->currentItem()->text(), QStringLiteral("2003.10"));
    // The grid shows only the rows of the current period: one, for the single machine.
    QCOMPARE(d.grid()->rowCount(), 1);
    // the only one: every backup goes, the rows without a period too
    script.answer(QMessageBox::Yes);
    // Deleting the last listed period also removes the NULL-period row. With nothing left, restore
    // and delete are both disabled.
    click(&d, "cmdDelete");
    QCOMPARE(periods->count(), 0);
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu")), 0);
    QCOMPARE(d.grid()->rowCount(), 0);
    QVERIFY(!child(&d, "cmdRestore")->isEnabled());
    QVERIFY(!child(&d, "cmdDelete")->isEnabled());
}

void TstLedgerDepreciationGui::restoreFollowsTheKeys()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    addExample(tb, QStringLiteral("A01"), 0);
    mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (1, '2003.10', '2003.10')"));
    for (int i = 0; i < 3; ++i) {
        RunOutcome out;
        QVERIFY(DepreciationRun(db).run({}, &out, nullptr).ok());
    }
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    frmdep owner(*s, nullptr);
    QVERIFY(owner.load());
    frmdepdialog d(owner);
    QVERIFY(d.load());
    d.show();
    auto *periods = child<QListWidget>(&d, "lstPeriods");
    periods->setFocus();
    // The period is changed with the Down key instead of setCurrentRow, so the grid and the
    // restore must follow a keyboard move in the list.
    QTest::keyClick(periods, Qt::Key_Down);
    QCOMPARE(periods->currentItem()->text(), QStringLiteral("2003.11"));
    // the grid shows the period the list shows, and that period is restored
    const double net = sql::scalar(db, QStringLiteral("SELECT jingzhi FROM huifu_zhejiu WHERE zjrq = '2003.11'")).toDouble();
    // Column 3 uses thousands separators. Removing the commas and printing jingzhi with two
    // decimals makes the two comparable.
    QCOMPARE(d.grid()->data(d.grid()->index(0, 3)).toString().remove(QLatin1Char(',')), QString::number(net, 'f', 2));
    click(&d, "cmdRestore");
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT lastdepreciated FROM parameter")).toString(), QStringLiteral("2003.11"));
}

// First with no machines and no parameter row: load succeeds with an empty grid and empty totals.
// Then four machines are added, one of them scrapped and left out of the list.
void TstLedgerDepreciationGui::amountQuery()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    {
        FrmQuery w(*s, nullptr);
        QVERIFY(w.load());
        QCOMPARE(w.grid()->rowCount(), 0);
        QCOMPARE(text(&w, "txtCount"), QString());
        QCOMPARE(text(&w, "txtValue"), QString());
    }
    addExample(tb, QStringLiteral("A01"), 0);
    const qint64 b = addExample(tb, QStringLiteral("A02"), 0);
    // A02 gets a three-decimal value so the rounding shows. 1234567.891 appears as 1,234,567.89 in
    // the grid, and 100000 + 1234567.891 appears as 1334567.89 in the total. The month sum is
    // A02's 12.345, shown as 12.35.
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 1234567.891, MONTHDEPRECIATIONVALUE = 12.345 "
                                "WHERE EQUIPMENTID = ?"),
             {b});
    const qint64 none = tb.addMachine(QStringLiteral("A03"));
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = NULL WHERE EQUIPMENTID = ?"), {none});
    addExample(tb, QStringLiteral("A04"), 0, QStringLiteral("1  ")); // scrapped: not listed
    mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (1, '2003.10', '2003.10')"));

    FrmQuery w(*s, nullptr);
    QVERIFY(w.load());
    QCOMPARE(w.grid()->rowCount(), 3);
    QCOMPARE(w.grid()->data(w.grid()->index(1, 3)).toString(), QStringLiteral("1,234,567.89"));
    // A NULL value shows as an empty cell, not as 0.
    QCOMPARE(w.grid()->data(w.grid()->index(2, 3)).toString(), QString());
    QCOMPARE(text(&w, "txtValue"), QStringLiteral("1334567.89"));
    QCOMPARE(text(&w, "txtPure"), QStringLiteral("130000"));
    QCOMPARE(text(&w, "txtMonthly"), QStringLiteral("12.35"));
    // The count includes the listed machine whose value is NULL.
    QCOMPARE(text(&w, "txtCount"), QStringLiteral("3"));
    QCOMPARE(script.count(), 0);

    // the same sums as the run window's totals
    frmdep run(*s, nullptr);
    // The run window, loaded on the same data, must give the same four sums. Newness is not
    // compared.
    QVERIFY(run.load());
    QCOMPARE(text(&run, "txtValue"), text(&w, "txtValue"));
    QCOMPARE(text(&run, "txtPure"), text(&w, "txtPure"));
    QCOMPARE(text(&run, "txtMonthly"), text(&w, "txtMonthly"));
    QCOMPARE(text(&run, "txtDepreciated"), text(&w, "txtDepreciated"));
}

// basedata is renamed after the session opens, so the query fails. load still returns true, one
// Information box titled 操作提示 reports the error, and txtCount stays empty.
void TstLedgerDepreciationGui::amountQueryError()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    mustExec(s->equipment(), QStringLiteral("ALTER TABLE basedata RENAME TO basedata_gone"));
    msg::Script script;
    FrmQuery w(*s, nullptr);
    QVERIFY(w.load());
    QCOMPARE(script.count(), 1);
    QCOMPARE(script.shown().first().title, QStringLiteral("操作提示"));
    QCOMPARE(script.shown().first().icon, msg::Icon::Information);
    // QVERIFY2 prints the whole message when its start differs.
    QVERIFY2(script.lastText().startsWith(QStringLiteral("未预料的错误：1  ")), qPrintable(script.lastText()));
    QCOMPARE(text(&w, "txtCount"), QString());
}

void TstLedgerDepreciationGui::menuOpensTheWindows()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    // createMenuWindow builds a window from its class name. qobject_cast yields null for a null
    // result or an object of another class, so each check fails in either case.
    QVERIFY(qobject_cast<frmdep *>(createMenuWindow(QStringLiteral("frmdep"), *s, main).get()));
    QVERIFY(qobject_cast<frmdeppar *>(createMenuWindow(QStringLiteral("frmdeppar"), *s, main).get()));
    QVERIFY(qobject_cast<FrmQuery *>(createMenuWindow(QStringLiteral("FrmQuery"), *s, main).get()));
}

QTEST_MAIN(TstLedgerDepreciationGui)
#include "tst_ledger_depreciation_gui.moc"
