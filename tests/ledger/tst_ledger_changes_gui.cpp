// The windows of the ledger's changes as a new user works them: states executed, reversed,
// edited, deleted and printed; the state query; relocation and its summary; value additions with
// their print dialog; asset changes with the fill run, the grid and the write.
#include "core/Clock.h"
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "LedgerRows.h"
#include "LedgerWindowTest.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "changes/FrmStafind.h"
#include "changes/FrmState.h"
#include "changes/FrmYiZHZ.h"
#include "changes/FrmYiZhuang.h"
#include "changes/MachineStates.h"
#include "changes/StateChanges.h"
#include "changes/StatePrint.h"
#include "depreciation/Frmdepts1.h"
#include "depreciation/Frmzzdialog.h"
#include "depreciation/SlotModel.h"
#include "depreciation/frmchange.h"
#include "main/FormMain.h"
#include "shared/BandedPrint.h"
#include "shared/EntryListModel.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCalendarWidget>
#include <QTableView>
#include <QAbstractItemView>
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

qint64 addMachine(TempBase &tb, const QString &no, const QString &label, qint64 dept = 0)
{
    const qint64 id = tb.addMachine(TempBase::Machine{no, QStringLiteral("车床"), dept, QStringLiteral("YJZ"), label});
    return id;
}

// Types keys one by one as a keyboard does.
void typeKeys(QWidget *w, const QString &keys)
{
    for (const QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, c == QLatin1Char('\b') ? Qt::Key_Backspace : 0, Qt::NoModifier,
                        c == QLatin1Char('\b') ? QString() : QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void selectRow(QListView *view, int row) { view->setCurrentIndex(view->model()->index(row, 0)); }

int rowOf(const EntryListModel *m, qint64 key) { return m->rowOfKey(key); }

} // namespace

class TstLedgerChangesGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void stateWindow();
    void stateDeleteGuard();
    void stateListsFollowTheKeys();
    void stateQuery();
    void relocation();
    void relocationOpensOnTheFirstMove();
    void relocationMovesTheMachineOnlyByItsDepartment_data();
    void relocationMovesTheMachineOnlyByItsDepartment();
    void valueAdditions();
    void printMonthBoxes_data();
    void printMonthBoxes();
    void assetChanges();
    void assetFillRunStops();
    void untouchedFieldsStayAsStored_data();
    void untouchedFieldsStayAsStored();
    void assetGridHoldsWhatItFilled();
    void pickedBoxesAreTheUsersChange_data();
    void pickedBoxesAreTheUsersChange();
    void stateRunPassesOverAMachineGone();
    void assetFillPassesOverAMachineGone();
    void stateTicksKeptAfterAMachineGone_data();
    void stateTicksKeptAfterAMachineGone();
    void assetFillTakesNoEditMeanwhile();
    void emptyPickerShowsNoDate_data();
    void emptyPickerShowsNoDate();
};

void TstLedgerChangesGui::stateWindow()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 c1 = addMachine(tb, QStringLiteral("C01"), QStringLiteral("512"));
    const qint64 c2 = addMachine(tb, QStringLiteral("C02"), QStringLiteral("4A8"));
    addMachine(tb, QStringLiteral("C03"), QStringLiteral("3A8"));
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    msg::Script script;
    FrmState w(*s, &main);
    QVERIFY(w.load());
    auto *states = child<QListWidget>(&w, "List3");
    QCOMPARE(states->count(), 3);
    states->setCurrentItem(states->findItems(QStringLiteral("3、封存设备"), Qt::MatchExactly).first());
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("共有 1 台封存设备"));
    QCOMPARE(child(&w, "cmdQf")->toolTip(), QStringLiteral("取消所选设备的封存操作"));
    QCOMPARE(w.noStateList()->count(), 2);

    // nothing ticked
    click(&w, "cmdcaozuo");
    QCOMPARE(script.lastText(), QStringLiteral("请在左边的列表框中选择相关设备进行相应的操作！"));

    // an empty time is refused, then the dialog is cancelled: nothing changes
    w.noStateList()->setChecked(0, true);
    w.noStateList()->setChecked(1, true);
    whenModal([&](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("设备封存处理"));
        QCOMPARE(child<QLabel>(d, "LabTime")->text(), QStringLiteral("封存时间："));
        QCOMPARE(child<QLineEdit>(d, "txtTime")->text(), QStringLiteral("2006.01.20"));
        child<QLineEdit>(d, "txtTime")->setText(QStringLiteral("  "));
        click(d, "cmdOK");
        QCOMPARE(script.lastText(), QStringLiteral("\"封存时间\"不能为空！"));
        click(d, "cmdCancel");
    });
    click(&w, "cmdcaozuo");
    QCOMPARE(w.inStateList()->count(), 1);

    whenModal([](QWidget *d) {
        child<QLineEdit>(d, "txtTime")->setText(QStringLiteral("2005.03.15"));
        child<QPlainTextEdit>(d, "txtMemo")->setPlainText(QStringLiteral("停产"));
        click(d, "cmdOK");
    });
    click(&w, "cmdcaozuo");
    QCOMPARE(w.inStateList()->count(), 3);
    QCOMPARE(w.noStateList()->count(), 0);
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("共有 3 台封存设备"));
    QVERIFY(!child(&w, "cmdcaozuo")->isEnabled());
    QCOMPARE(w.inStateList()->textAt(rowOf(w.inStateList(), c1)), QStringLiteral("C01        车床             2005.03.15"));
    QCOMPARE(column(db, c2, QStringLiteral("LABEL")).toString(), QStringLiteral("3A8"));

    // reversed on the work date: back into the list of machines in no state
    selectRow(child<QListView>(&w, "List2"), rowOf(w.inStateList(), c1));
    whenModal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("设备的反向操作"));
        QCOMPARE(child<QLabel>(d, "Labtishi")->text(), QStringLiteral("该项操作将取消设备\"C01\"的封存处理！"));
        QCOMPARE(child<QLabel>(d, "LabTime")->text(), QStringLiteral("取消封存时间："));
        click(d, "cmdOK");
    });
    click(&w, "cmdQf");
    QCOMPARE(w.noStateList()->count(), 1);
    QCOMPARE(w.noStateList()->keyAt(child<QListView>(&w, "List1")->currentIndex().row()), c1);
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("共有 2 台封存设备"));
    QCOMPARE(column(db, c1, QStringLiteral("LABEL")).toString(), QStringLiteral("512"));
    QCOMPARE(column(db, c1, QStringLiteral("SEALEDTOTAL")).toInt(), 10);
    QVERIFY(child(&w, "cmdcaozuo")->isEnabled());

    // the time of C02's sealing corrected; its memo in the history tab
    selectRow(child<QListView>(&w, "List2"), rowOf(w.inStateList(), c2));
    whenModal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("编辑封存设备C02"));
        QCOMPARE(child<QLineEdit>(d, "txtTime")->text(), QStringLiteral("2005.03.15"));
        QCOMPARE(child<QListWidget>(d, "List1")->item(0)->text(), QStringLiteral("2005.03.15  封存"));
        QCOMPARE(child<QPlainTextEdit>(d, "Text1")->toPlainText(), QStringLiteral("停产"));
        child<QLineEdit>(d, "txtTime")->setText(QStringLiteral("2005.04.01"));
        click(d, "cmdOK");
    });
    child<QListView>(&w, "List2")->doubleClicked(child<QListView>(&w, "List2")->currentIndex());
    QCOMPARE(w.inStateList()->textAt(rowOf(w.inStateList(), c2)), QStringLiteral("C02        车床             2005.04.01"));
    QCOMPARE(column(db, c2, QStringLiteral("SEALEDDATE")).toString(), QStringLiteral("2005.04"));

    // the print: the history of the state's machines, counted by the list
    printing::Script printer;
    click(&w, "Cmdprint");
    QCOMPARE(printer.previews, 1);
    report::Report r = stateReport();
    QVERIFY(fillBandedReport(db, r, statePrintStatement(w.currentState()), {{QStringLiteral("Labcount"), QStringLiteral("2")}})
                .ok());
    // C01 is out of the state again; C03 has only the row of its key: C02's sealing alone
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.label(QStringLiteral("Labcount"))->text, QStringLiteral("2"));
    QCOMPARE(script.count(), 2);
}

void TstLedgerChangesGui::stateListsFollowTheKeys()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 c = addMachine(tb, QStringLiteral("C01"), QStringLiteral("412"));
    const QList<MachineState> states = readStates(db, nullptr);
    const MachineState sealing = *std::find_if(states.cbegin(), states.cend(),
                                               [](const MachineState &st) { return st.key == QLatin1String("L3"); });
    StateChanges changes(db);
    const QString name = QStringLiteral("封存");
    QVERIFY(changes.execute(states, sealing, name, {StateMachineRow{c, QStringLiteral("C01"), {}, {}, false}}, QStringLiteral("2005.03.15"), QStringLiteral("memo A")).error.ok());
    QVERIFY(changes.reverse(sealing, name, c, QStringLiteral("C01"), QStringLiteral("2005.06.01"), QStringLiteral("memo R"),
                            QStringLiteral("2005.06.01")).error.ok());
    QVERIFY(changes.execute(states, sealing, name, {StateMachineRow{c, QStringLiteral("C01"), {}, {}, false}}, QStringLiteral("2005.09.01"), QStringLiteral("memo B")).error.ok());
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmState w(*s, nullptr);
    QVERIFY(w.load());
    w.show();

    // the state's machines follow the state list moved by the keys
    auto *states3 = child<QListWidget>(&w, "List3");
    states3->setFocus();
    for (int i = 0; i < states3->count() && states3->currentItem()->text() != QStringLiteral("3、封存设备"); ++i)
        QTest::keyClick(states3, Qt::Key_Down);
    QCOMPARE(states3->currentItem()->text(), QStringLiteral("3、封存设备"));
    QCOMPARE(w.inStateList()->count(), 1);
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("共有 1 台封存设备"));

    // the history's memo follows the entry moved to by the keys, and 确 定 writes it to that entry
    selectRow(child<QListView>(&w, "List2"), 0);
    whenModal([](QWidget *d) {
        auto *history = child<QListWidget>(d, "List1");
        auto *memo = child<QPlainTextEdit>(d, "Text1");
        QCOMPARE(memo->toPlainText(), QStringLiteral("memo A"));
        history->setFocus();
        QTest::keyClick(history, Qt::Key_Down);
        QCOMPARE(memo->toPlainText(), QStringLiteral("memo R"));
        memo->setPlainText(QStringLiteral("memo R2"));
        click(d, "cmdOK");
    });
    click(&w, "cmdEdit");
    QCOMPARE(qorva::test::column(db, QStringLiteral("SELECT EQUIPMENTMEMO FROM equipmentstate WHERE EQUIPMENTID = ? "
                                                    "ORDER BY rowid"),
                                 {c}),
             (QStringList{"memo A", "memo R2", "memo B"}));
}

void TstLedgerChangesGui::stateDeleteGuard()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 used = addMachine(tb, QStringLiteral("D01"), QStringLiteral("3A8"));
    const qint64 free = addMachine(tb, QStringLiteral("D02"), QStringLiteral("3A8"));
    mustExec(db, QStringLiteral("INSERT INTO by1_xmdy (sbnm) VALUES (?)"), {used});
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmState w(*s, nullptr);
    w.load();
    auto *states = child<QListWidget>(&w, "List3");
    states->setCurrentItem(states->findItems(QStringLiteral("3、封存设备"), Qt::MatchExactly).first());
    QCOMPARE(w.inStateList()->count(), 2);

    selectRow(child<QListView>(&w, "List2"), rowOf(w.inStateList(), used));
    script.answer(QMessageBox::Yes);
    click(&w, "cmdDelete");
    QCOMPARE(script.texts(), (QStringList{QStringLiteral("此次操作将连同主库中的设备一起删除，是否要继续？"),
                                          QStringLiteral("一级保养定义中用到此设备，不能删除！")}));
    QCOMPARE(count(db, QStringLiteral("basedata")), 2);
    QCOMPARE(w.inStateList()->count(), 2);

    selectRow(child<QListView>(&w, "List2"), rowOf(w.inStateList(), free));
    script.answer(QMessageBox::No);
    click(&w, "cmdDelete");
    QCOMPARE(count(db, QStringLiteral("basedata")), 2);
    script.answer(QMessageBox::Yes);
    click(&w, "cmdDelete");
    QCOMPARE(count(db, QStringLiteral("basedata")), 1);
    QCOMPARE(w.inStateList()->count(), 1);
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("共有 1 台封存设备"));
}

void TstLedgerChangesGui::stateQuery()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    addMachine(tb, QStringLiteral("A01"), QStringLiteral("   "));
    const qint64 b = addMachine(tb, QStringLiteral("B01"), QStringLiteral("   "));
    mustExec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTMEMO, EQUIPMENTSTATE, "
                                "EXPLAIN) VALUES (?, '2005.06.01', '复产', 'L3#', '取消封存'), "
                                "(?, '2005.03.15', '停产', 'L3', '封存'), (?, NULL, NULL, NULL, NULL)"),
             {b, b, b});
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmStafind w(*s, nullptr);
    w.load();
    QCOMPARE(w.machineList()->count(), 2);
    QCOMPARE(w.historyList()->count(), 0);
    auto *find = child<QLineEdit>(&w, "txtToFind");
    find->setText(QStringLiteral("b"));
    click(&w, "cmdFind");
    QCOMPARE(w.historyList()->count(), 3);
    // the row of the key alone first, then by time
    QCOMPARE(w.historyList()->textAt(0), QString(18, QLatin1Char(' ')));
    QCOMPARE(w.historyList()->textAt(1), QStringLiteral("2005.03.15        封存"));
    selectRow(child<QListView>(&w, "List2"), 1);
    QCOMPARE(child<QPlainTextEdit>(&w, "txtMemo")->toPlainText(), QStringLiteral("停产"));
    find->setText(QStringLiteral("X"));
    click(&w, "cmdFind");
    QCOMPARE(script.lastText(), QStringLiteral("查无此编号的设备！"));
    find->setText(QStringLiteral("ABCDEFGHIJK")); // longer than 10 bytes: refused
    QCOMPARE(find->text(), QStringLiteral("X"));
}

void TstLedgerChangesGui::relocation()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 d1 = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 d2 = tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸造"));
    const qint64 m = addMachine(tb, QStringLiteral("R01"), QStringLiteral("   "), d1);
    addMachine(tb, QStringLiteral("R02"), QStringLiteral("   ")); // no department
    mustExec(db, QStringLiteral("INSERT INTO jcsj_RYK (nm, xm, bh) VALUES (1, '张三', '01'), (2, NULL, '02')"));
    std::unique_ptr<Session> s = openSession(tb);
    Clock::setFixed(QDateTime(QDate(2006, 2, 8), QTime(9, 0))); // the fixture keeps the clock until it goes
    msg::Script script;
    FrmYiZhuang w(*s, nullptr);
    w.load();
    QCOMPARE(w.machineList()->count(), 1);
    QVERIFY(!child(&w, "cmdEdit")->isEnabled());
    QCOMPARE(child<QComboBox>(&w, "Cobzrr")->count(), 1);
    QVERIFY(child<QComboBox>(&w, "Combo1")->findText(QStringLiteral("X@#")) >= 0);

    click(&w, "cmdMove");
    QVERIFY(w.isEntering());
    QCOMPARE(child<QLineEdit>(&w, "txtdate")->text(), QStringLiteral("2006-02-08")); // the system date
    QCOMPARE(child<QLineEdit>(&w, "txtdepart0")->text(), QStringLiteral("机修"));
    click(&w, "cmdSave");
    QCOMPARE(script.lastText(), QStringLiteral("\"责任人\"不能为空！"));
    child<QComboBox>(&w, "Cobzrr")->setEditText(QStringLiteral("张三"));
    auto *dept = child<QComboBox>(&w, "Combo1");
    dept->setCurrentIndex(dept->findText(QStringLiteral("铸造")));
    child<QPlainTextEdit>(&w, "txtMemo")->setPlainText(QStringLiteral("调整生产线"));
    click(&w, "cmdSave");
    QVERIFY(!w.isEntering());
    QCOMPARE(column(db, m, QStringLiteral("BMNM")).toLongLong(), d2);
    QVERIFY(child(&w, "cmdEdit")->isEnabled());
    QCOMPARE(child<QTableView>(&w, "DBGrid1")->model()->rowCount(), 1);

    // a department picked that another program deleted meanwhile is refused
    click(&w, "cmdEdit");
    dept->setCurrentIndex(dept->findText(QStringLiteral("机修")));
    mustExec(db, QStringLiteral("DELETE FROM department WHERE bmnm = ?"), {d1});
    click(&w, "cmdSave");
    QCOMPARE(script.lastText(), QStringLiteral("该部门不存在！"));
    QVERIFY(w.isEntering());
    click(&w, "cmdCancel");
    QCOMPARE(child<QPlainTextEdit>(&w, "txtMemo")->toPlainText(), QStringLiteral("调整生产线"));

    // the summary: all moves until 汇总, the print on the paper its width needs (A3 across)
    FrmYiZHZ sum(*s, nullptr);
    sum.load();
    QCOMPARE(sum.rows()->rowCount(), 1);
    QCOMPARE(sum.periodText(), QStringLiteral("2006-02-08 至 2006-02-08"));
    QCOMPARE(child<QLabel>(&sum, "Labcount")->text(), QStringLiteral("1"));
    printing::Script printer;
    const int shown = script.count();
    click(&sum, "cmdPrint");
    QCOMPARE(script.count(), shown);
    QCOMPARE(printer.previews, 1);
    DbError e;
    const report::Report r = sum.printReport(&e);
    QVERIFY(e.ok());
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.label(QStringLiteral("LabNiandu"))->text, QStringLiteral("2006-02-08 至 2006-02-08"));
    child<QDateEdit>(&sum, "DTPicker1")->setDate(QDate(2006, 3, 1));
    click(&sum, "cmdHuizong");
    QCOMPARE(sum.rows()->rowCount(), 0);
    QCOMPARE(child<QLabel>(&sum, "Labcount")->text(), QStringLiteral("0"));
}

void TstLedgerChangesGui::relocationOpensOnTheFirstMove()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 d1 = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 d2 = tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸工"));
    const qint64 m = addMachine(tb, QStringLiteral("R01"), QStringLiteral("   "), d2);
    mustExec(db, QStringLiteral("INSERT INTO jcsj_RYK (nm, xm, bh) VALUES (1, '张三', '01')"));
    // moved to 铸造, which has been renamed 铸工 since
    mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date, yz_zrr, yz_depart1, yz_depart2, yz_memo) "
                                "VALUES (?, '2005-01-01', '张三', '机修', '铸造', '')"),
             {m});
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmYiZhuang w(*s, nullptr);
    w.load();
    QCOMPARE(child<QComboBox>(&w, "Cobzrr")->currentText(), QStringLiteral("张三"));
    auto *dept = child<QComboBox>(&w, "Combo1");
    QCOMPARE(dept->currentText(), QStringLiteral("铸造"));

    // the stored name is no department now: the move's reason can still be corrected, and the
    // machine stays where it stands
    click(&w, "cmdEdit");
    QTest::keyClicks(dept->lineEdit(), QStringLiteral("x")); // never typed
    QCOMPARE(dept->currentText(), QStringLiteral("铸造"));
    typeKeys(child<QPlainTextEdit>(&w, "txtMemo"), QStringLiteral("搬迁"));
    click(&w, "cmdSave");
    QVERIFY2(script.texts().isEmpty(), qPrintable(script.lastText()));
    QVERIFY(!w.isEntering());
    QCOMPARE(column(db, QStringLiteral("SELECT yz_memo || '|' || yz_depart2 FROM yizhuang")), QStringList{QStringLiteral("搬迁|铸造")});
    QCOMPARE(column(db, m, QStringLiteral("BMNM")).toLongLong(), d2);
    // one picked from the list moves it
    click(&w, "cmdEdit");
    dept->setCurrentIndex(dept->findText(QStringLiteral("机修")));
    click(&w, "cmdSave");
    QVERIFY(!w.isEntering());
    QCOMPARE(column(db, m, QStringLiteral("BMNM")).toLongLong(), d1);
}

void TstLedgerChangesGui::relocationMovesTheMachineOnlyByItsDepartment_data()
{
    QTest::addColumn<QString>("gesture"); // what the user changes: the move's reason, department or date, or a new move
    QTest::addColumn<QString>("other");   // what another program writes after the window read the machine ("before: " before)
    QTest::addColumn<int>("answer");      // to the question about the fields changed on both sides
    QTest::addColumn<QString>("box");     // (part of) the box shown; empty: none
    QTest::addColumn<QString>("standsIn"); // the machine's department afterwards
    QTest::addColumn<QString>("moves");   // the moves afterwards: department and reason of each
    const QString card = QStringLiteral("UPDATE basedata SET BMNM = (SELECT bmnm FROM department WHERE Depart = '锻压')");
    const int none = QMessageBox::NoButton, yes = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("reason edited, the card moved the machine meanwhile")
        << "reason" << card << none << "" << "锻压" << "铸造|新原因";
    // (a move's save never wrote the machine's department before the window opened either)
    QTest::newRow("reason edited, the card moved the machine before")
        << "reason" << QStringLiteral("before: ") + card << none << "" << "锻压" << "铸造|新原因";
    QTest::newRow("reason edited, the move's department renamed meanwhile")
        << "reason" << "UPDATE department SET Depart = '铸工' WHERE Depart = '铸造'" << none << "" << "铸工" << "铸造|新原因";
    QTest::newRow("department edited, moved meanwhile too: mine")
        << "department" << card << yes << "设备的使用部门：现为" << "机修" << "机修|旧";
    QTest::newRow("department edited, moved meanwhile too: stored")
        << "department" << card << no << "设备的使用部门：现为" << "锻压" << "机修|旧";
    // (the move's department is where the window read the machine: nothing of the machine to write)
    QTest::newRow("date edited, the card moved the machine meanwhile") << "date" << card << none << "" << "锻压" << "铸造|旧";
    QTest::newRow("new move, moved meanwhile too: mine")
        << "new" << card << yes << "设备的使用部门：现为" << "机修" << "铸造|旧,机修|";
    QTest::newRow("move deleted meanwhile") << "reason" << "DELETE FROM yizhuang" << none << kRowGoneText << "铸造" << "";
    QTest::newRow("machine deleted meanwhile, new move")
        << "new" << "DELETE FROM basedata" << none << kRowGoneText << "" << "铸造|旧";
}

// The machine goes to the department of its latest move only when the user wrote the move's
// department or date (or a new move), and that write is compared with what the window read of
// the machine like any other field; a move or machine another program deleted is said.
void TstLedgerChangesGui::relocationMovesTheMachineOnlyByItsDepartment()
{
    QFETCH(QString, gesture);
    QFETCH(QString, other);
    QFETCH(int, answer);
    QFETCH(QString, box);
    QFETCH(QString, standsIn);
    QFETCH(QString, moves);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 foundry = tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸造"));
    tb.addDepartment(QStringLiteral("03"), QStringLiteral("锻压"));
    const qint64 m = addMachine(tb, QStringLiteral("R01"), QStringLiteral("   "), foundry);
    mustExec(db, QStringLiteral("INSERT INTO jcsj_RYK (nm, xm, bh) VALUES (1, '张三', '01')"));
    mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date, yz_zrr, yz_depart1, yz_depart2, yz_memo) "
                                "VALUES (?, '2005-01-01', '张三', '机修', '铸造', '旧')"),
             {m});
    if (other.startsWith(QLatin1String("before: ")))
        mustExec(db, other.mid(8));
    std::unique_ptr<Session> s = openSession(tb);
    Clock::setFixed(QDateTime(QDate(2006, 2, 8), QTime(9, 0)));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    msg::Script script;
    FrmYiZhuang w(*s, nullptr);
    w.load();
    auto *dept = child<QComboBox>(&w, "Combo1");
    if (gesture == QLatin1String("new")) {
        click(&w, "cmdMove");
        child<QComboBox>(&w, "Cobzrr")->setEditText(QStringLiteral("张三"));
        dept->setCurrentIndex(dept->findText(QStringLiteral("机修")));
    } else {
        click(&w, "cmdEdit");
        if (gesture == QLatin1String("reason")) {
            auto *memo = child<QPlainTextEdit>(&w, "txtMemo");
            memo->selectAll();
            typeKeys(memo, QStringLiteral("新原因"));
        } else if (gesture == QLatin1String("department")) {
            dept->setCurrentIndex(dept->findText(QStringLiteral("机修")));
        } else {
            child<QDateEdit>(&w, "DTPicker1")->setDate(QDate(2005, 2, 1)); // still the latest move
        }
    }
    if (!other.startsWith(QLatin1String("before: ")))
        mustExec(second.db(), other);
    if (answer != QMessageBox::NoButton)
        script.answer(QMessageBox::StandardButton(answer));
    click(&w, "cmdSave");
    if (box.isEmpty()) {
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.lastText()));
    } else {
        QCOMPARE(script.count(), 1);
        QVERIFY2(script.lastText().contains(box), qPrintable(script.lastText()));
    }
    const bool gone = box == kRowGoneText;
    // A save refused as gone leaves the entry: the window shows the machines and moves the file
    // holds, without the one gone.
    QVERIFY(!w.isEntering());
    if (gone)
        QCOMPARE(child<QTableView>(&w, "DBGrid1")->model()->rowCount(), 0);
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT Depart FROM department, basedata WHERE department.bmnm = basedata.BMNM")).toString(),
             standsIn);
    QCOMPARE(column(db, QStringLiteral("SELECT group_concat(yz_depart2 || '|' || yz_memo) FROM "
                                       "(SELECT * FROM yizhuang ORDER BY zdbh)"))
                 .value(0),
             moves);
    if (gesture == QLatin1String("date") && !gone)
        QCOMPARE(column(db, QStringLiteral("SELECT yz_date FROM yizhuang")), QStringList{QStringLiteral("2005-02-01")});
    // A new move comes from where the machine stood when it was saved, not where the window read it.
    if (gesture == QLatin1String("new") && !gone)
        QCOMPARE(column(db, QStringLiteral("SELECT yz_depart1 FROM yizhuang ORDER BY zdbh DESC LIMIT 1")).value(0),
                 other.isEmpty() ? QStringLiteral("铸造") : QStringLiteral("锻压"));
}

void TstLedgerChangesGui::valueAdditions()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 id = addMachine(tb, QStringLiteral("V01"), QStringLiteral("   "));
    addMachine(tb, QStringLiteral("V02"), QStringLiteral("1A8")); // scrapped
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 1000000, PUREVALUE = 750000, DEPRECIATEDVALUE = 250000"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    Frmdepts1 w(*s, nullptr);
    w.load();
    QCOMPARE(w.machineList()->count(), 1);
    QCOMPARE(child<QLabel>(&w, "Labtongji")->text(), QStringLiteral("该设备共经历了 0 次增值！"));
    QVERIFY(!child(&w, "cmdEdit")->isEnabled());

    auto *amount = child<QLineEdit>(&w, "txtaddvalue");
    click(&w, "cmdAdd");
    QCOMPARE(child<QLineEdit>(&w, "txtdate")->text(), QStringLiteral("2006.01"));
    amount->clear();
    typeKeys(amount, QStringLiteral("250000.355"));
    QCOMPARE(amount->text(), QStringLiteral("250000.35"));
    click(&w, "cmdSave");
    QCOMPARE(column(db, id, QStringLiteral("VALUE")).toDouble(), 1250000.35);
    QCOMPARE(child<QLineEdit>(&w, "txtValue")->text(), QStringLiteral("1250000.35"));
    // an unchanged addition saved again changes nothing
    for (int i = 0; i < 3; ++i) {
        click(&w, "cmdEdit");
        click(&w, "cmdSave");
    }
    QCOMPARE(QString::number(column(db, id, QStringLiteral("VALUE")).toDouble(), 'f', 6), QStringLiteral("1250000.350000"));
    QCOMPARE(QString::number(column(db, id, QStringLiteral("PUREVALUE")).toDouble(), 'f', 6), QStringLiteral("1000000.350000"));

    click(&w, "cmdAdd");
    amount->setText(QStringLiteral("10"));
    click(&w, "cmdSave");
    QCOMPARE(child<QLabel>(&w, "Labtongji")->text(), QStringLiteral("该设备共经历了 2 次增值！"));
    click(&w, "cmdFirst");
    QCOMPARE(amount->text(), QStringLiteral("250000.35"));
    QVERIFY(!child(&w, "cmdPrev")->isEnabled());
    click(&w, "cmdNext");
    QCOMPARE(amount->text(), QStringLiteral("10"));
    QVERIFY(!child(&w, "cmdLast")->isEnabled());
    QVERIFY(child(&w, "cmdFirst")->isEnabled());

    // the one-time charge needs the depreciation parameters
    click(&w, "cmdCharge");
    QCOMPARE(script.lastText(), QStringLiteral("请先进行折旧参数设置！"));
    child<QLineEdit>(&w, "txtaddzhejiu")->setText(QStringLiteral("300000"));
    click(&w, "cmdSaveZhejiu");
    QCOMPARE(column(db, id, QStringLiteral("PUREVALUE")).toDouble(), 950010.35);

    // the print of the current machine
    printing::Script printer;
    whenModal([](QWidget *d) {
        QCOMPARE(child<QRadioButton>(d, "Option1")->text(), QStringLiteral("打印当前设备增值情况（V01）"));
        QVERIFY(child<QRadioButton>(d, "Option1")->isChecked());
        click(d, "cmdOK");
    });
    click(&w, "cmdPrint");
    QCOMPARE(printer.previews, 1);
    QVERIFY(w.printDialog()); // kept with its months for the next print
}

void TstLedgerChangesGui::printMonthBoxes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("month gets its zero") << "20025" << "2002.05";
    QTest::newRow("no month above 12") << "200213" << "2002.1";
    QTest::newRow("october") << "200210" << "2002.10";
    QTest::newRow("backspace takes the point") << "2002\b" << "200";
    QTest::newRow("nothing past seven") << "2002055" << "2002.05";
}

void TstLedgerChangesGui::printMonthBoxes()
{
    QFETCH(QString, keys);
    TempBase tb;
    addMachine(tb, QStringLiteral("V01"), QStringLiteral("   "));
    std::unique_ptr<Session> s = openSession(tb);
    Frmdepts1 w(*s, nullptr);
    w.load();
    Frmzzdialog d(w);
    d.Option1->setChecked(true);
    typeKeys(d.txtStart, keys);
    QTEST(d.txtStart->text(), "text");
    QVERIFY(d.Option2->isChecked());
}

void TstLedgerChangesGui::assetChanges()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 a = addMachine(tb, QStringLiteral("E01"), QStringLiteral("   "));
    const qint64 b = addMachine(tb, QStringLiteral("E02"), QStringLiteral("   "));
    mustExec(db, QStringLiteral("UPDATE basedata SET PUREVALUE = 6000"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    {
        frmchange w(*s, nullptr);
        QVERIFY(!w.load());
        QCOMPARE(script.lastText(), QStringLiteral("折旧参数尚未设置，无法进行该项操作！"));
    }
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    frmchange w(*s, nullptr);
    QVERIFY(w.load());
    QVERIFY(!child(&w, "cmdFill")->isEnabled());
    auto *combo = child<QComboBox>(&w, "Combo1");
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(w.grid()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("变更1原值"));
    QCOMPARE(child<QLineEdit>(&w, "Text2")->text(), QString());

    // not saved yet: the write is refused
    click(&w, "cmdWrite");
    QCOMPARE(script.lastText(), kChangeNotSaved);

    script.answer(QMessageBox::Yes);
    click(&w, "cmdFill");
    QCOMPARE(column(db, b, QStringLiteral("c1v1")).toDouble(), 10000.0);
    QCOMPARE(column(db, b, QStringLiteral("c1p1")).toDouble(), 6000.0);
    QCOMPARE(child<QLabel>(&w, "lblhint")->text(), QStringLiteral("就绪"));

    // only the slot columns take values, and only numbers
    QVERIFY(!(w.grid()->flags(w.grid()->index(0, 2)) & Qt::ItemIsEditable));
    QVERIFY(!w.grid()->setData(w.grid()->index(0, 4), QStringLiteral("abc")));
    QCOMPARE(script.shown().last().text, kNotANumber);
    QCOMPARE(script.shown().last().title, QString());
    QVERIFY(w.grid()->setData(w.grid()->index(0, 4), QStringLiteral("12000")));
    QCOMPARE(column(db, a, QStringLiteral("c1v1")).toDouble(), 12000.0);

    child<QDateEdit>(&w, "DTPicker1")->setDate(QDate(2002, 5, 1));
    child<QPlainTextEdit>(&w, "Text1")->setPlainText(QStringLiteral("清产核资"));
    click(&w, "cmdSave");
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT changedate FROM valuechange")).toString(), QStringLiteral("2002.5"));
    script.answer(QMessageBox::Yes);
    click(&w, "cmdWrite");
    QCOMPARE(column(db, a, QStringLiteral("VALUE")).toDouble(), 12000.0);
    QCOMPARE(column(db, a, QStringLiteral("DEPRECIATEDVALUE")).toDouble(), 6000.0);
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT zjrq FROM parameter")).toString(), QStringLiteral("2002.05"));
    QCOMPARE(w.grid()->data(w.grid()->index(0, 2)).toString(), QStringLiteral("12000"));

    // the print defines the report and opens the free report window
    whenModal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("资产变更报表打印"));
        d->close();
    });
    click(&w, "cmdPrint");
    QCOMPARE(count(db, QStringLiteral("Report"), QStringLiteral("ReportName = '资产变更报表'")), 1);
}

void TstLedgerChangesGui::untouchedFieldsStayAsStored_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("stored"); // what the window reads
    QTest::addColumn<QString>("select"); // after the save of another field
    QTest::addColumn<QString>("stays");
    QTest::newRow("asset change: a month the box cannot show")
        << "change" << "UPDATE valuechange SET changedate = '2003-05'" << "SELECT changedate || '|' || changereason FROM valuechange"
        << "2003-05|新原因";
    QTest::newRow("asset change grid: a value longer than the cell shows, opened and left")
        << "slot" << "UPDATE basedata SET c1v1 = 1234.56789012345678" << "SELECT c1v1 = 1234.56789012345678 FROM basedata" << "1";
    QTest::newRow("value addition: an amount above what the box takes, the reason typed")
        << "addition" << "INSERT INTO deptable (equipmentid, adddate, addvalue, equipmentmemo) VALUES (1, '2005.05', 2e12, 'a')"
        << "SELECT addvalue = 2e12 AND equipmentmemo <> 'a' FROM deptable" << "1";
    QTest::newRow("asset change grid: an empty cell opened and left")
        << "slot" << "" << "SELECT ifnull(c1v1, 'Null') FROM basedata" << "Null";
    QTest::newRow("state edit: a time with a blank, a memo of two lines")
        << "state" << "UPDATE equipmentstate SET EQUIPMENTTIME = '2005.09.1 ', EQUIPMENTMEMO = 'memo' || char(13, 10) || 'B' "
                      "WHERE EQUIPMENTMEMO = 'memo B'"
        << "SELECT group_concat(EQUIPMENTTIME || '|' || replace(EQUIPMENTMEMO, char(13), '\\r'), ';') FROM "
           "(SELECT * FROM equipmentstate ORDER BY rowid)"
        << "2005.03.15|memo A2;2005.09.1 |memo\\r\nB";
}

// A window saves what the user changed; a field its box shows as the window read it stays as
// stored, however the box would round, trim or read it.
void TstLedgerChangesGui::untouchedFieldsStayAsStored()
{
    QFETCH(QString, site);
    QFETCH(QString, stored);
    QFETCH(QString, select);
    QFETCH(QString, stays);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 c = addMachine(tb, QStringLiteral("C01"), QStringLiteral("412"));
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    mustExec(db, QStringLiteral("INSERT INTO valuechange (changename) VALUES ('变更一')"));
    if (site == QLatin1String("state")) {
        const QList<MachineState> states = readStates(db, nullptr);
        const MachineState sealing = *std::find_if(states.cbegin(), states.cend(),
                                                   [](const MachineState &st) { return st.key == QLatin1String("L3"); });
        QVERIFY(StateChanges(db).execute(states, sealing, QStringLiteral("封存"), {StateMachineRow{c, QStringLiteral("C01"), {}, {}, false}}, QStringLiteral("2005.03.15"),
                                         QStringLiteral("memo A")).error.ok());
        QVERIFY(StateChanges(db).reverse(sealing, QStringLiteral("封存"), c, QStringLiteral("C01"), QStringLiteral("2005.06.01"), {},
                                         QStringLiteral("2005.06.01")).error.ok());
        mustExec(db, QStringLiteral("DELETE FROM equipmentstate WHERE EQUIPMENTTIME = '2005.06.01'"));
        QVERIFY(StateChanges(db).execute(states, sealing, QStringLiteral("封存"), {StateMachineRow{c, QStringLiteral("C01"), {}, {}, false}}, QStringLiteral("2005.09.01"),
                                         QStringLiteral("memo B")).error.ok());
    }
    if (!stored.isEmpty())
        mustExec(db, stored);
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    if (site == QLatin1String("state")) {
        FrmState w(*s, nullptr);
        QVERIFY(w.load());
        auto *states = child<QListWidget>(&w, "List3");
        states->setCurrentItem(states->findItems(QStringLiteral("3、封存设备"), Qt::MatchExactly).first());
        selectRow(child<QListView>(&w, "List2"), 0);
        whenModal([](QWidget *d) {
            // the first sealing's memo on the history tab, nothing of the newest one
            child<QListWidget>(d, "List1")->setCurrentRow(0);
            child<QPlainTextEdit>(d, "Text1")->setPlainText(QStringLiteral("memo A2"));
            click(d, "cmdOK");
        });
        click(&w, "cmdEdit");
    } else if (site == QLatin1String("addition")) {
        const QVariant value = column(db, c, QStringLiteral("VALUE"));
        Frmdepts1 w(*s, nullptr);
        w.load();
        click(&w, "cmdEdit");
        typeKeys(child<QPlainTextEdit>(&w, "txtmemo"), QStringLiteral("新"));
        click(&w, "cmdSave");
        QCOMPARE(column(db, c, QStringLiteral("VALUE")), value); // the amount was not taken again
    } else {
        frmchange w(*s, nullptr);
        QVERIFY(w.load());
        auto *combo = child<QComboBox>(&w, "Combo1");
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
        if (site == QLatin1String("change")) {
            QCOMPARE(child<QLineEdit>(&w, "Text2")->text(), QString()); // no month it can show
            typeKeys(child<QPlainTextEdit>(&w, "Text1"), QStringLiteral("新原因"));
            click(&w, "cmdSave");
        } else {
            // the cell's editor commits the text it was opened with
            const QModelIndex cell = w.grid()->index(0, 4);
            QVERIFY(w.grid()->setData(cell, w.grid()->data(cell, Qt::EditRole)));
        }
    }
    QVERIFY2(script.texts().isEmpty(), qPrintable(script.lastText()));
    QCOMPARE(sql::scalar(db, select).toString(), stays);
}

void TstLedgerChangesGui::assetFillRunStops()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    for (int i = 0; i < 350; ++i)
        tb.addMachine(QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')));
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    frmchange w(*s, nullptr);
    w.load();
    w.show();
    auto *combo = child<QComboBox>(&w, "Combo1");
    combo->setCurrentIndex(2);
    Q_EMIT combo->activated(2);
    // while the run goes the window stays open; the stop leaves the machines after it alone
    bool stayed = false;
    QTimer::singleShot(0, &w, [&] {
        QVERIFY(w.isRunning());
        QCOMPARE(child(&w, "cmdFill")->text(), QStringLiteral("停  止  写  入"));
        w.close();
        stayed = w.isVisible();
        click(&w, "cmdFill");
    });
    w.fillFrom(100);
    QVERIFY(stayed);
    QVERIFY(!w.isRunning());
    QCOMPARE(child(&w, "cmdFill")->text(), QStringLiteral("把当前原值写入本次变更"));
    const qint64 filled = count(db, QStringLiteral("basedata"), QStringLiteral("c3v3 IS NOT NULL"));
    QVERIFY(filled > 0);
    QVERIFY(filled < 250);
    QCOMPARE(count(db, QStringLiteral("basedata"), QStringLiteral("c3v3 IS NOT NULL AND EQUIPMENTID <= 100")), 0);
    w.close();
    QVERIFY(!w.isVisible());
}

// The fill writes each machine's value as the file holds it: the grid then shows that, so a later
// edit of the cell is compared with it, not with a value another program changed meanwhile.
void TstLedgerChangesGui::assetGridHoldsWhatItFilled()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    addMachine(tb, QStringLiteral("C01"), QStringLiteral("412"));
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 100, PUREVALUE = 80"));
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    frmchange w(*s, nullptr);
    QVERIFY(w.load());
    auto *combo = child<QComboBox>(&w, "Combo1");
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    DbError e;
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(other.db(), QStringLiteral("UPDATE basedata SET VALUE = 200"));
    w.fillFrom(0);
    const QModelIndex cell = w.grid()->index(0, 4);
    QCOMPARE(w.grid()->data(cell, Qt::EditRole).toString(), QStringLiteral("200"));
    QVERIFY(w.grid()->setData(cell, QStringLiteral("150")));
    QVERIFY2(script.texts().isEmpty(), qPrintable(script.lastText()));
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT c1v1 || '|' || c1p1 FROM basedata")).toString(), QStringLiteral("150.0|80.0"));
}

void TstLedgerChangesGui::pickedBoxesAreTheUsersChange_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("gesture"); // in the date or month box: entered and left, a day taken in the
                                          // calendar, a step up, a year on and back by keys; or the
                                          // amount typed
    QTest::addColumn<QString>("other");   // what another program writes before the save
    QTest::addColumn<bool>("asked");      // about the field changed on both sides (answered: mine)
    QTest::addColumn<QString>("shown");   // the box once the picker is left
    QTest::addColumn<QString>("stored");
    // An addition stored without month and amount: the month box and its picker show none (a
    // picker shows no date of its own: its calendar opens on today, 2006-02-08, a step starts
    // there), the amount box 0.
    QTest::newRow("addition: a month it cannot show, entered and left") << "addition" << "enter" << "" << false << ""
                                                                        << "Null|Null";
    QTest::newRow("addition: a day taken in the calendar") << "addition" << "calendar" << "" << false << "2006.02"
                                                           << "2006.02|Null";
    QTest::newRow("addition: a step from no month") << "addition" << "step" << "" << false << "2006.02" << "2006.02|Null";
    QTest::newRow("addition: the 0 shown for no amount, typed") << "addition" << "amount" << "" << false << ""
                                                                << "Null|0.0";
    // A change stored as 2003.5, shown 2003年5月; another program sets 2004.1 meanwhile.
    const QString month = QStringLiteral("UPDATE valuechange SET changedate = '2004.1'");
    QTest::newRow("change: a year on and back") << "change" << "keys" << month << true << "2003年5月" << "2003.5";
    QTest::newRow("change: entered and left") << "change" << "enter" << month << false << "2003年5月" << "2004.1";
    // A move stored with the date 2005-3-1, which the picker cannot read: it shows none.
    QTest::newRow("move: a date it cannot show, left") << "move" << "enter" << "" << false << "2005-3-1" << "2005-3-1|新";
    QTest::newRow("move: a day taken in the calendar") << "move" << "calendar" << "" << false << "2006-02-08"
                                                       << "2006-02-08|新";
}

// A date, month or amount box that shows a value of its own in place of the one stored (none, or
// one it cannot read): the value is the user's change once the user picked or typed it, even
// when it ends at what the box showed; leaving the box untouched keeps what is stored.
void TstLedgerChangesGui::pickedBoxesAreTheUsersChange()
{
    QFETCH(QString, site);
    QFETCH(QString, gesture);
    QFETCH(QString, other);
    QFETCH(bool, asked);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    TempBase tb;
    Clock::setFixed(QDateTime(QDate(2006, 2, 8), QTime(9, 0))); // the fixture keeps the clock until it goes
    QSqlDatabase db = tb.equipment();
    const qint64 c = addMachine(tb, QStringLiteral("C01"), QStringLiteral("412"), tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修")));
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    mustExec(db, QStringLiteral("INSERT INTO valuechange (changename, changedate) VALUES ('变更一', '2003.5')"));
    mustExec(db, QStringLiteral("INSERT INTO deptable (equipmentid, equipmentmemo) VALUES (?, 'a')"), {c});
    mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date, yz_zrr, yz_depart1, yz_depart2) "
                                "VALUES (?, '2005-3-1', '张三', '机修', '机修')"),
             {c});
    std::unique_ptr<Session> s = openSession(tb);
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    msg::Script script;
    std::unique_ptr<LedgerDialog> w;
    QString select;
    const char *box = "txtdate";
    const char *leaveTo = "txtmemo";
    if (site == QLatin1String("addition")) {
        w = std::make_unique<Frmdepts1>(*s, nullptr);
        select = QStringLiteral("SELECT ifnull(adddate, 'Null') || '|' || ifnull(addvalue, 'Null') FROM deptable");
    } else if (site == QLatin1String("change")) {
        w = std::make_unique<frmchange>(*s, nullptr);
        box = "Text2";
        leaveTo = "Text1";
        select = QStringLiteral("SELECT changedate FROM valuechange");
    } else {
        w = std::make_unique<FrmYiZhuang>(*s, nullptr);
        leaveTo = "txtMemo";
        select = QStringLiteral("SELECT yz_date || '|' || yz_memo FROM yizhuang");
    }
    QVERIFY(w->load());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    if (site == QLatin1String("change")) {
        auto *combo = child<QComboBox>(w.get(), "Combo1");
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
    } else {
        click(w.get(), "cmdEdit");
    }
    auto *picker = child<QDateEdit>(w.get(), "DTPicker1");
    if (gesture == QLatin1String("amount")) {
        auto *amount = child<QLineEdit>(w.get(), "txtaddvalue");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("0"));
    } else {
        if (!picker->isVisible()) // (修改 of a move opens the picker at once)
            child<QLineEdit>(w.get(), box)->setFocus(); // the picker takes its place
        QVERIFY(picker->hasFocus());
        // a stored value the picker cannot show: it shows none either, until a day is picked
        if (site != QLatin1String("change"))
            QCOMPARE(picker->text().trimmed(), QString());
        if (gesture == QLatin1String("calendar"))
            QTest::keyClick(picker->calendarWidget()->findChild<QAbstractItemView *>(), Qt::Key_Return);
        if (gesture == QLatin1String("step"))
            QTest::keyClick(picker, Qt::Key_Up);
        if (gesture == QLatin1String("keys")) {
            QTest::keyClick(picker, Qt::Key_Up);
            QTest::keyClick(picker, Qt::Key_Down);
        }
    }
    auto *memo = child<QPlainTextEdit>(w.get(), leaveTo);
    memo->setFocus();
    QVERIFY(!picker->isVisible());
    QCOMPARE(child<QLineEdit>(w.get(), box)->text(), shown);
    if (site == QLatin1String("move"))
        typeKeys(memo, QStringLiteral("新"));
    if (!other.isEmpty())
        mustExec(second.db(), other);
    script.answer(QMessageBox::Yes);
    click(w.get(), "cmdSave");
    QVERIFY2(script.count() == (asked ? 1 : 0), qPrintable(script.texts().join(QLatin1Char('/'))));
    QCOMPARE(sql::scalar(db, select).toString(), stored);
    // after the save the box shows what is stored
    if (site != QLatin1String("change"))
        QCOMPARE(child<QLineEdit>(w.get(), box)->text(), stored.section(QLatin1Char('|'), 0, 0).replace(QStringLiteral("Null"), QString()));
}

namespace {
// Another program deletes machine `id` and adds a copy of it numbered X99, which takes its key.
void keyGivenToCopy(const QSqlDatabase &other, qint64 id)
{
    mustExec(other, QStringLiteral("CREATE TEMP TABLE copy AS SELECT * FROM basedata WHERE EQUIPMENTID = ?"), {id});
    mustExec(other, QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {id});
    mustExec(other, QStringLiteral("UPDATE copy SET EQUIPMENTNO = 'X99'"));
    mustExec(other, QStringLiteral("INSERT INTO basedata SELECT * FROM copy"));
    mustExec(other, QStringLiteral("DROP TABLE copy"));
}
} // namespace

// Two machines ticked for sealing; before 执行 another program gives the key of one to a copy
// numbered X99. The run seals the other, passes this one over with the one text, and both lists
// show what the file holds; the next run is not told of it again.
void TstLedgerChangesGui::stateRunPassesOverAMachineGone()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 a = addMachine(tb, QStringLiteral("C01"), QStringLiteral("412"));
    const qint64 b = addMachine(tb, QStringLiteral("C02"), QStringLiteral("412"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmState w(*s, nullptr);
    QVERIFY(w.load());
    auto *states = child<QListWidget>(&w, "List3");
    states->setCurrentItem(states->findItems(QStringLiteral("3、封存设备"), Qt::MatchExactly).first());
    QCOMPARE(w.noStateList()->count(), 2);
    auto *list1 = child<QListView>(&w, "List1");
    for (int row : {0, 1})
        list1->model()->setData(list1->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    keyGivenToCopy(second.db(), b);
    const auto seal = [] {
        whenModal([](QWidget *d) {
            child<QLineEdit>(d, "txtTime")->setText(QStringLiteral("2005.03.15"));
            click(d, "cmdOK");
        });
    };
    seal();
    click(&w, "cmdcaozuo");
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QCOMPARE(column(db, a, QStringLiteral("LABEL")).toString(), QStringLiteral("312"));
    QCOMPARE(column(db, b, QStringLiteral("LABEL")).toString(), QStringLiteral("412")); // the copy is in no state
    QCOMPARE(w.inStateList()->count(), 1);
    QCOMPARE(w.noStateList()->count(), 1);
    QVERIFY2(w.noStateList()->textAt(0).startsWith(QStringLiteral("X99")), qPrintable(w.noStateList()->textAt(0)));
    script.clear();
    list1->model()->setData(list1->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    seal();
    click(&w, "cmdcaozuo");
    QVERIFY2(script.texts().isEmpty(), qPrintable(script.lastText()));
    QCOMPARE(column(db, b, QStringLiteral("LABEL")).toString(), QStringLiteral("312"));
}

// The fill of a change's slot after another program gave the key of a machine the grid shows to
// a copy numbered X99: the other machines are filled, the copy is passed over with the one text,
// and the grid shows what the file holds.
void TstLedgerChangesGui::assetFillPassesOverAMachineGone()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 a = addMachine(tb, QStringLiteral("E01"), QStringLiteral("412"));
    const qint64 b = addMachine(tb, QStringLiteral("E02"), QStringLiteral("412"));
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 100, PUREVALUE = 80"));
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    frmchange w(*s, nullptr);
    QVERIFY(w.load());
    auto *combo = child<QComboBox>(&w, "Combo1");
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    keyGivenToCopy(second.db(), b);
    script.answer(QMessageBox::Yes); // every machine
    click(&w, "cmdFill");
    QCOMPARE(script.count(), 2);
    QCOMPARE(script.lastText(), kRowGoneText);
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT group_concat(EQUIPMENTNO || '|' || ifnull(c1v1, 'Null'), ';') FROM "
                                            "(SELECT * FROM basedata ORDER BY EQUIPMENTID)"))
                 .toString(),
             QStringLiteral("E01|100.0;X99|Null"));
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(w.grid()->row(1).no, QStringLiteral("X99"));
    QCOMPARE(w.grid()->data(w.grid()->index(0, 4)).toString(), QStringLiteral("100"));
    QCOMPARE(column(db, a, QStringLiteral("c1p1")).toDouble(), 80.0);
}

void TstLedgerChangesGui::stateTicksKeptAfterAMachineGone_data()
{
    QTest::addColumn<QString>("button"); // on the sealed machine S01 of the lower list
    QTest::newRow("修改") << "cmdEdit";
    QTest::newRow("反向执行") << "cmdQf";
    QTest::newRow("删除") << "cmdDelete";
}

// C01 and C03 ticked in the upper list, C03 current; another program renumbers the sealed S01 of
// the lower list, and C01. 修改, 反向执行 or 删除 on S01 says the one text and both lists show what
// the file holds: C03 keeps its tick and stays current, C01 (no longer the machine ticked) loses
// its tick, and 执行 seals C03 alone.
void TstLedgerChangesGui::stateTicksKeptAfterAMachineGone()
{
    QFETCH(QString, button);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 c1 = addMachine(tb, QStringLiteral("C01"), QStringLiteral("412"));
    addMachine(tb, QStringLiteral("C02"), QStringLiteral("412"));
    const qint64 c3 = addMachine(tb, QStringLiteral("C03"), QStringLiteral("412"));
    addMachine(tb, QStringLiteral("C04"), QStringLiteral("412"));
    const qint64 sealed = addMachine(tb, QStringLiteral("S01"), QStringLiteral("312"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmState w(*s, nullptr);
    QVERIFY(w.load());
    auto *states = child<QListWidget>(&w, "List3");
    states->setCurrentItem(states->findItems(QStringLiteral("3、封存设备"), Qt::MatchExactly).first());
    auto *list1 = child<QListView>(&w, "List1");
    for (const qint64 key : {c1, c3})
        list1->model()->setData(list1->model()->index(rowOf(w.noStateList(), key), 0), Qt::Checked, Qt::CheckStateRole);
    selectRow(list1, rowOf(w.noStateList(), c3));
    selectRow(child<QListView>(&w, "List2"), rowOf(w.inStateList(), sealed));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO = 'X' || EQUIPMENTNO WHERE EQUIPMENTNO IN ('S01', 'C01')"));
    if (button == QLatin1String("cmdDelete")) {
        script.answer(QMessageBox::Yes);
    } else {
        whenModal([](QWidget *d) {
            child<QLineEdit>(d, "txtTime")->setText(QStringLiteral("2005.04.01"));
            click(d, "cmdOK");
        });
    }
    click(&w, qPrintable(button));
    QCOMPARE(script.lastText(), kRowGoneText);
    QCOMPARE(count(db, QStringLiteral("basedata")), 5);
    QCOMPARE(column(db, sealed, QStringLiteral("LABEL")).toString(), QStringLiteral("312"));
    QCOMPARE(w.noStateList()->checkedKeys(), QList<qint64>{c3});
    QCOMPARE(w.noStateList()->keyAt(list1->currentIndex().row()), c3);
    QCOMPARE(w.inStateList()->textAt(0).left(3), QStringLiteral("XS0")); // as the file holds it
    whenModal([](QWidget *d) { click(d, "cmdOK"); });
    click(&w, "cmdcaozuo");
    QCOMPARE(column(db, c3, QStringLiteral("LABEL")).toString(), QStringLiteral("312"));
    QCOMPARE(column(db, c1, QStringLiteral("LABEL")).toString(), QStringLiteral("412"));
}

// The fill of a change's slot over 450 machines lets the window take its events between batches.
// A cell typed meanwhile is not taken (no edit reads the rows again under the run), so after the
// fill every machine the file still holds is filled; the one another program deleted since the
// grid read it is passed over with the one text.
void TstLedgerChangesGui::assetFillTakesNoEditMeanwhile()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    for (int i = 0; i < 450; ++i)
        tb.addMachine(QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')));
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 100 + EQUIPMENTID, PUREVALUE = 50"));
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    frmchange w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *combo = child<QComboBox>(&w, "Combo1");
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    QCOMPARE(w.grid()->rowCount(), 450);
    const qint64 gone = w.grid()->row(50).id;
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {gone});
    auto *grid = child<QTableView>(&w, "DBGrid1");
    bool typed = false;
    QTimer::singleShot(0, &w, [&] {
        QVERIFY(w.isRunning());
        // the user types 5 into the gone machine's cell and presses Enter
        grid->setFocus();
        grid->setCurrentIndex(w.grid()->index(50, 4));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typed = true;
    });
    script.answer(QMessageBox::Yes);
    click(&w, "cmdFill");
    QVERIFY(typed);
    QVERIFY(!w.isRunning());
    QCOMPARE(count(db, QStringLiteral("basedata")), 449);
    QCOMPARE(count(db, QStringLiteral("basedata"), QStringLiteral("c1v1 IS VALUE AND c1p1 IS PUREVALUE")), 449);
    QCOMPARE(script.texts().mid(1), QStringList{kRowGoneText});
    QCOMPARE(w.grid()->rowCount(), 449);
    // the grid edits again once the run is over
    QVERIFY(w.grid()->flags(w.grid()->index(0, 4)) & Qt::ItemIsEditable);
}

void TstLedgerChangesGui::emptyPickerShowsNoDate_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("shown"); // the month box once the picker is left
    QTest::newRow("entered and left") << "leave" << "";
    QTest::newRow("calendar opened, closed with Esc") << "escape" << "";
    QTest::newRow("calendar opened, a day clicked") << "click" << "2006.02";
    QTest::newRow("a year typed") << "digits" << "2009.02";
    QTest::newRow("a step down") << "down" << "2006.02";
}

// 修改 on an addition stored without a month: the month box and its picker show none until the
// user picks a day; the calendar opens on today (2006-02-08), a step gives today, digits are
// typed over today's year.
void TstLedgerChangesGui::emptyPickerShowsNoDate()
{
    QFETCH(QString, gesture);
    QFETCH(QString, shown);
    TempBase tb;
    Clock::setFixed(QDateTime(QDate(2006, 2, 8), QTime(9, 0))); // the fixture keeps the clock until it goes
    QSqlDatabase db = tb.equipment();
    const qint64 c = addMachine(tb, QStringLiteral("C01"), QStringLiteral("412"));
    mustExec(db, QStringLiteral("INSERT INTO deptable (equipmentid, addvalue, equipmentmemo) VALUES (?, 5, 'a')"), {c});
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    Frmdepts1 w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    click(&w, "cmdEdit");
    auto *box = child<QLineEdit>(&w, "txtdate");
    auto *picker = child<QDateEdit>(&w, "DTPicker1");
    QCOMPARE(box->text(), QString());
    box->setFocus();
    QVERIFY(picker->hasFocus());
    QCOMPARE(picker->text().trimmed(), QString());
    if (gesture == QLatin1String("escape") || gesture == QLatin1String("click")) {
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 6, picker->height() / 2)); // the arrow
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->yearShown(), 2006);
        QCOMPARE(calendar->monthShown(), 2);
        QCOMPARE(picker->text().trimmed(), QString());
        auto *days = calendar->findChild<QAbstractItemView *>();
        if (gesture == QLatin1String("escape")) {
            QTest::keyClick(days, Qt::Key_Escape);
        } else {
            // the 15th: third row of days at most, by its text
            QModelIndex day;
            for (int r = 0; r < days->model()->rowCount() && !day.isValid(); ++r) {
                for (int col = 0; col < days->model()->columnCount(); ++col) {
                    const QModelIndex i = days->model()->index(r, col);
                    if (i.data().toString() == QLatin1String("15")) {
                        day = i;
                        break;
                    }
                }
            }
            QVERIFY(day.isValid());
            QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(day).center());
        }
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->text().trimmed(), shown);
    } else if (gesture == QLatin1String("digits")) {
        QTest::keyClicks(picker, QStringLiteral("2009"));
    } else if (gesture == QLatin1String("down")) {
        QTest::keyClick(picker, Qt::Key_Down);
    }
    child<QPlainTextEdit>(&w, "txtmemo")->setFocus();
    QVERIFY(!picker->isVisible());
    QCOMPARE(box->text(), shown);
    click(&w, "cmdSave");
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT ifnull(adddate, 'Null') FROM deptable")).toString(),
             shown.isEmpty() ? QStringLiteral("Null") : shown);
    QCOMPARE(box->text(), shown); // as stored
}

QTEST_MAIN(TstLedgerChangesGui)
#include "tst_ledger_changes_gui.moc"
