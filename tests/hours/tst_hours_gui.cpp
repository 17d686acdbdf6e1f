// The running-hours windows driven through their controls: the definitions of one machine and of
// several, the delete of every machine; the month window's edit with its calculation, the batch,
// the department add and delete, and an older month read-only.
#include "HoursPlant.h"

#include "core/Database.h"
#include "fixture/Controls.h"
#include "gui/MessageBox.h"
#include "hours/gui/Form_tsdy.h"
#include "hours/gui/Form_tsqk.h"
#include "openers/MachineList.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <cmath>

using namespace qorva;
using namespace tarvel;
using qorva::test::action;
using qorva::test::child;
using qorva::test::click;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::onNextDialog;

// Each slot builds its own HoursPlant and its own windows on it. The machines, month and
// departments that the expectations name are the ones that fixture holds.
class TstHoursGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void definitionOfOneMachine();
    void figureForSeveralMachines();
    void deleteEveryMachine();
    void monthEditAndBatch();
    void editedFiguresKeepTheirRange_data();
    void editedFiguresKeepTheirRange();
    void storedFiguresLeftAsShown_data();
    void storedFiguresLeftAsShown();
    void monthEditKeepsOtherChanges();
    void figureTypedAsShown_data();
    void figureTypedAsShown();
    void definitionGoneReadAgain();
    void monthMadeAgainReadAgain();
    void machineAddedThroughPicker();
    void departmentsAddDeleteCalculate();
    void departmentAddedMeanwhile();
    void olderMonthReadOnly();
};

namespace {

// Ticks the given zero-based rows and leaves every other row as it was, so {0, 2} ticks the first
// and the third machine in the list.
void tickRows(MachineList *list, std::initializer_list<int> rows)
{
    for (int row : rows)
        list->item(row).setCheckState(Qt::Checked);
}

} // namespace

void TstHoursGui::definitionOfOneMachine()
{
    HoursPlant p;
    // Form_tsqk takes no database argument. Each test points the shared connection at the
    // fixture's database before it builds any window.
    set_shared_connection(p.db());
    // Collects the text of each message box shown while it lives. answer() sets the reply those
    // boxes get.
    msg::Script boxes;
    Form_tsdy w(p.db(), nullptr);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("设备运行台时定义"));
    auto *list = child<MachineList>(&w, "List1");
    // The fixture defines three machines. The first, A01, is current when the window opens and
    // shows 200 and 250.
    QCOMPARE(list->count(), 3);
    QCOMPARE(child<QLabel>(&w, "Label_sbbh")->text(), QStringLiteral("A01"));
    QCOMPARE(child<QLabel>(&w, "Label_sybm")->text(), QStringLiteral("一车间"));
    auto *planned = child<QLineEdit>(&w, "Text_jhts");
    auto *system = child<QLineEdit>(&w, "Text_zdts");
    QCOMPARE(planned->text() + QLatin1Char('/') + system->text(), QStringLiteral("200/250"));
    // Outside editing, the figure boxes are read-only.
    QVERIFY(planned->isReadOnly());

    // one tick on another machine: "修改" edits the current one
    list->setCurrentRow(2);
    // Only one machine is ticked, and it is not the current one. With a single tick, "修改" still
    // edits the current row, B01, rather than taking the several-machines path of
    // figureForSeveralMachines.
    tickRows(list, {0});
    action(&w, "edit")->trigger();
    QVERIFY(w.editing() && !list->isEnabled() && !planned->isReadOnly());
    QCOMPARE(child<QLabel>(&w, "Label_sbbh")->text(), QStringLiteral("B01"));
    // Deleting is disabled while the window is editing.
    QVERIFY(!child<QPushButton>(&w, "Command_del")->isEnabled());
    // A non-digit keystroke is refused with a message, and the box keeps B01's stored 300.
    QTest::keyClicks(planned, QStringLiteral("x"));
    QCOMPARE(boxes.lastText(), QStringLiteral("项目编号必须为阿拉伯数字！"));
    QCOMPARE(planned->text(), QStringLiteral("300"));
    // An emptied planned box is saved as 0. The row then reads 0.0/12.0 and the box shows "0"
    // after the save.
    planned->clear();
    system->setText(QStringLiteral("12"));
    QVERIFY(action(&w, "save")->isEnabled() && action(&w, "undo")->isEnabled());
    action(&w, "save")->trigger();
    QCOMPARE(p.value(QStringLiteral("SELECT jhts||'/'||zdts FROM ts_dy WHERE sbnm=?"), {p.b01}).toString(),
             QStringLiteral("0.0/12.0"));
    QCOMPARE(planned->text(), QStringLiteral("0"));
    // After a save the window stays in editing, with save disabled until the next change.
    QVERIFY(!action(&w, "save")->isEnabled() && w.editing());

    // an unsaved change: "返回" asks, No stays
    planned->setText(QStringLiteral("5"));
    // No keeps the window editing over the unsaved 5. Undo then restores the saved 0. The last
    // cancel leaves editing even though No is still the scripted reply, because nothing is left
    // unsaved.
    boxes.answer(QMessageBox::No);
    action(&w, "cancel")->trigger();
    QCOMPARE(boxes.lastText(), QStringLiteral("是否放弃本次修改？"));
    QVERIFY(w.editing());
    action(&w, "undo")->trigger();
    QCOMPARE(planned->text(), QStringLiteral("0"));
    action(&w, "cancel")->trigger();
    QVERIFY(!w.editing() && list->isEnabled() && planned->isReadOnly());
}

void TstHoursGui::figureForSeveralMachines()
{
    HoursPlant p;
    set_shared_connection(p.db());
    msg::Script boxes;
    Form_tsdy w(p.db(), nullptr);
    w.show();
    auto *list = child<MachineList>(&w, "List1");
    // Ticking two machines, A01 and B01, makes "修改" ask first and then open the chooser.
    tickRows(list, {0, 2});
    boxes.answer(QMessageBox::Yes);
    // Registered before the trigger that opens the chooser. The handler picks Option2 and
    // registers the next handler before pressing Enter, so the definition dialog the chooser opens
    // is caught as well.
    onNextDialog([](QDialog *choose) {
        QCOMPARE(choose->windowTitle(), QStringLiteral("多台设备台时定义选择"));
        child<QRadioButton>(choose, "Option2")->setChecked(true);
        onNextDialog([](QDialog *define) {
            QCOMPARE(define->windowTitle(), QStringLiteral("多个设备台时定义"));
            // With this option only the system figure can be set. The planned box stays disabled
            // and the planned figures are left alone.
            QVERIFY(!child<QLineEdit>(define, "Text_jhts")->isEnabled());
            auto *system = child<QLineEdit>(define, "Text_zdts");
            QVERIFY(system->isEnabled());
            system->setText(QStringLiteral("160"));
            action(define, "save")->trigger();
            QVERIFY(define->isVisible()); // stays for another figure
            action(define, "exit")->trigger();
        });
        QTest::keyClick(choose, Qt::Key_Return); // Enter presses 确  定, as in the other choosers
    });
    action(&w, "edit")->trigger();
    QCOMPARE(boxes.texts().first(), QStringLiteral("此项操作将统一定义复选框中所选设备的台时定义，是否继续？"));
    // Worked result: the two ticked rows take 160 as their second figure and keep their planned
    // 200 and 300. The unticked middle row keeps 100/120.
    QCOMPARE(p.column(QStringLiteral("SELECT jhts||'/'||zdts FROM ts_dy ORDER BY sbnm")),
             (QStringList{"200.0/160.0", "100.0/120.0", "300.0/160.0"}));
    QCOMPARE(child<QLineEdit>(&w, "Text_zdts")->text(), QStringLiteral("160")); // the current machine again
}

void TstHoursGui::deleteEveryMachine()
{
    HoursPlant p;
    set_shared_connection(p.db());
    msg::Script boxes;
    Form_tsdy w(p.db(), nullptr);
    w.show();
    // With nothing ticked, the delete is refused with a message.
    click(&w, "Command_del");
    QCOMPARE(boxes.lastText(), QStringLiteral("请在复选框中选择所要删除的设备！"));
    click(&w, "Command_selall");
    // Yes confirms deleting all three ticked definitions.
    boxes.answer(QMessageBox::Yes);
    click(&w, "Command_del");
    QCOMPARE(count(p.db(), QStringLiteral("ts_dy")), 0);
    QCOMPARE(child<MachineList>(&w, "List1")->count(), 0);
    QVERIFY(child<QLabel>(&w, "Label_sbbh")->text().isEmpty());
    QVERIFY(child<QLineEdit>(&w, "Text_jhts")->text().isEmpty());
    // With no machine left, edit and the list buttons are disabled. Only add and exit stay usable.
    QVERIFY(!action(&w, "edit")->isEnabled());
    for (const char *name : {"Command_del", "Command_selall", "Command_selnone", "Command_filter", "Command_all"})
        QVERIFY2(!child<QPushButton>(&w, QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(child<QPushButton>(&w, "Command_add")->isEnabled() && action(&w, "exit")->isEnabled());
}

void TstHoursGui::monthEditAndBatch()
{
    HoursPlant p;
    set_shared_connection(p.db());
    msg::Script boxes;
    Form_tsqk w(nullptr);
    w.show();
    // The window opens on the fixture's month, and il_id holds its number.
    QCOMPARE(w.il_id, p.month);
    QCOMPARE(child<QComboBox>(&w, "Combo1")->currentText(), QStringLiteral("2024年3月"));
    auto *grid = child<QTableView>(&w, "DataGrid_sb");
    QCOMPARE(grid->model()->rowCount(), 3);

    // one machine edited: its indicators computed and shown
    onNextDialog([](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("台时修改"));
        QCOMPARE(child<QLabel>(d, "Label_jhts")->text(), QStringLiteral("200"));
        child<QLineEdit>(d, "Text_sdts")->setText(QStringLiteral("180"));
        child<QLineEdit>(d, "Text_gztj")->setText(QStringLiteral("10"));
        child<QLineEdit>(d, "Text_sgtj")->setText(QStringLiteral("5"));
        auto *accidents = child<QLineEdit>(d, "Text_sgcs");
        accidents->setText(QStringLiteral("一"));
        click(d, "Command1");
        QVERIFY(d->isVisible()); // refused, nothing written
        accidents->setText(QStringLiteral("1"));
        click(d, "Command1");
    });
    click(&w, "Command_edit1");
    // The refusal from the first press is still the last text, so the accepted press showed no
    // box.
    QCOMPARE(boxes.lastText(), QStringLiteral("事故次数必须为数字！"));
    QCOMPARE(p.machineValue(p.a01, "sdts"), 180.0);
    // The labels are recomputed from A01's new row as soon as the dialog closes.
    QCOMPARE(child<QLabel>(&w, "Label_sbklyl")->text(), QStringLiteral("92.50%"));
    QCOMPARE(child<QLabel>(&w, "Label_sgpl")->text(), QStringLiteral("5.56"));
    QCOMPARE(child<QLabel>(&w, "Label_gzpl")->text(), QStringLiteral("50.00"));

    // the batch: the empty box refused, then 12.6 for two machines
    grid->setCurrentIndex(grid->model()->index(2, 0));
    onNextDialog([&boxes](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("多台设备台时修改"));
        auto *list = child<MachineList>(d, "List1");
        QCOMPARE(list->count(), 3);
        // Rows 1 and 2 are ticked. A01 in row 0 is not ticked, so its 180 survives.
        tickRows(list, {1, 2});
        click(d, "Command1");
        // Pressing with the figure box empty is refused, and the dialog stays for the next try.
        QCOMPARE(boxes.lastText(), QStringLiteral("请输入实际工作台时！"));
        child<QLineEdit>(d, "Text1")->setText(QStringLiteral("12.6"));
        click(d, "Command1");
    });
    click(&w, "Command_medit");
    // The typed 12.6 is stored as 13 for both ticked machines, as the expected column shows.
    QCOMPARE(p.column(QStringLiteral("SELECT sdts FROM ts_qk_mx ORDER BY sbnm")), (QStringList{"180", "13", "13"}));
    QCOMPARE(child<QLabel>(&w, "Label_sbbh")->text(), QStringLiteral("B01")); // the current machine kept
    // B01's ratio label reads 100.00% after the batch.
    QCOMPARE(child<QLabel>(&w, "Label_sbyxlyl")->text(), QStringLiteral("100.00%"));
}

void TstHoursGui::editedFiguresKeepTheirRange_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    const QString hours = QStringLiteral("“实际工作台时”的数值超出允许的范围！");
    QTest::newRow("negative hours") << "Text_sdts" << "-3" << hours;
    // 1e308 parses as a number but is still refused by the range check.
    QTest::newRow("1e308 hours") << "Text_sdts" << "1e308" << hours;
    QTest::newRow("negative accidents") << "Text_sgcs" << "-1" << QStringLiteral("“事故次数”的数值超出允许的范围！");
    QTest::newRow("half an accident") << "Text_sgcs" << "2.5" << QStringLiteral("事故次数必须为数字！");
}

void TstHoursGui::editedFiguresKeepTheirRange()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    HoursPlant p;
    set_shared_connection(p.db());
    msg::Script boxes;
    Form_tsqk w(nullptr);
    w.show();
    onNextDialog([&](QDialog *d) {
        // The box is cleared and then typed into key by key, so the dialog sees typed input rather
        // than text set from code.
        auto *edit = child<QLineEdit>(d, box);
        edit->clear();
        QTest::keyClicks(edit, text);
        click(d, "Command1");
        QVERIFY(d->isVisible()); // refused, nothing written
        // Rejecting closes the dialog so that the click on Command_edit1 can return.
        d->reject();
    });
    click(&w, "Command_edit1");
    QCOMPARE(boxes.lastText(), refusal);
    // The fixture's month rows start with zero figures, so any value written would make this count
    // nonzero.
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM ts_qk_mx WHERE sdts<>0 OR sgcs<>0")).toInt(), 0);
}

void TstHoursGui::storedFiguresLeftAsShown_data()
{
    QTest::addColumn<QString>("stored"); // the row's figures as another program left them
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gone"); // another program deletes the row while the dialog is open
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("row"); // sdts/sgcs/bz after "确  定"
    // Each row gives: the figure set in A01's row, the box typed into, whether the row is deleted,
    // the texts expected, and A01's row as printf renders it afterwards.
    QTest::newRow("half an accident left, hours typed")
        << "sgcs=2.5" << "Text_sdts" << "180" << false << QStringList() << QStringList{"180/2.5/"};
    QTest::newRow("negative hours left, remark typed")
        << "sdts=-3" << "Text_bz" << "ok" << false << QStringList() << QStringList{"-3/0/ok"};
    // The typed "x1" is refused with a message naming the hours field. Nothing is written, so sdts
    // stays 0.
    QTest::newRow("half an accident left, hours refused")
        << "sgcs=2.5" << "Text_sdts" << "x1" << false << QStringList{QStringLiteral("实际工作台时必须为数字！")}
        << QStringList{"0/2.5/"};
    // Both deleted-row cases expect the same single text. The expected row list is empty because
    // A01's row no longer exists.
    QTest::newRow("row deleted, nothing typed") << "sgcs=0" << QString() << QString() << true << QStringList{kRowGoneText}
                                                << QStringList();
    QTest::newRow("row deleted, hours typed") << "sgcs=0" << "Text_sdts" << "180" << true << QStringList{kRowGoneText}
                                              << QStringList();
}

// A figure the dialog shows as it was stored is not checked again, whatever the dialog would
// refuse when typed; a typed one that is refused names its own field. A row another program
// deleted is told, also when nothing was typed, and no figure is written for it.
void TstHoursGui::storedFiguresLeftAsShown()
{
    QFETCH(QString, stored);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, gone);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, row);
    HoursPlant p;
    set_shared_connection(p.db());
    // bz is reset to NULL so the printf check renders it empty unless a remark is typed. The
    // stored text is spliced into the SQL as it stands.
    p.exec(QStringLiteral("UPDATE ts_qk_mx SET bz=NULL,%1 WHERE sbnm=?").arg(stored), {p.a01});
    DbError e;
    // A second connection to the same base file plays the other program.
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script shown;
    Form_tsqk w(nullptr);
    w.show();
    QCOMPARE(child<QLabel>(&w, "Label_sbbh")->text(), QStringLiteral("A01"));
    bool open = false;
    onNextDialog([&](QDialog *d) {
        // The delete runs while the dialog is open, after the window has read the row.
        if (gone)
            mustExec(other.db(), "DELETE FROM ts_qk_mx WHERE sbnm=?", {p.a01});
        if (!box.isEmpty()) {
            auto *edit = child<QLineEdit>(d, box);
            // selectAll makes the typed text replace what the box shows.
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        click(d, "Command1");
        // Still visible after the press means the save was refused. The dialog is rejected either
        // way so the window's click returns.
        open = d->isVisible();
        d->reject();
    });
    click(&w, "Command_edit1");
    QCOMPARE(shown.texts(), boxes);
    // The dialog stays open exactly when a message was expected.
    QCOMPARE(open, !boxes.isEmpty());
    // %g renders 180.0 as 180 and 2.5 as 2.5, matching the expected strings.
    QCOMPARE(p.column(QStringLiteral("SELECT printf('%g/%g/%s',sdts,sgcs,ifnull(bz,'')) FROM ts_qk_mx WHERE sbnm=?"), {p.a01}),
             row);
}

void TstHoursGui::figureTypedAsShown_data()
{
    QTest::addColumn<QString>("window"); // "month" (the machine's edit dialog) or "definition"
    QTest::addColumn<QString>("box");    // typed into, the 0 it shows for the Null stored
    QTest::addColumn<QString>("stored"); // the two figures after the save, "-" for Null
    // With nothing typed, both figures stay NULL and read "-|-".
    QTest::newRow("month, nothing typed") << "month" << QString() << "-|-";
    QTest::newRow("month, actual hours 0 typed") << "month" << "Text_sdts" << "0.0|-";
    QTest::newRow("month, accidents 0 typed") << "month" << "Text_sgcs" << "-|0";
    QTest::newRow("definition, planned 0 typed") << "definition" << "Text_jhts" << "0.0|-";
    QTest::newRow("definition, system 0 typed") << "definition" << "Text_zdts" << "-|0.0";
}

// A figure stored Null shows 0: typed in, it is the user's even when it is the 0 shown; left
// alone, it stays Null.
void TstHoursGui::figureTypedAsShown()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, stored);
    HoursPlant p;
    set_shared_connection(p.db());
    msg::Script shown;
    // Types "0" over the 0 the box shows, so the text ends unchanged but counts as typed. With no
    // box named it does nothing.
    const auto type = [&](QWidget *w) {
        if (box.isEmpty())
            return;
        auto *edit = child<QLineEdit>(w, box);
        QCOMPARE(edit->text(), QStringLiteral("0"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("0"));
    };
    QString figures;
    if (window == QLatin1String("month")) {
        // Both of A01's month figures are set NULL before the window reads them.
        p.exec(QStringLiteral("UPDATE ts_qk_mx SET sdts=NULL,sgcs=NULL WHERE sbnm=?"), {p.a01});
        Form_tsqk w(nullptr);
        w.show();
        onNextDialog([&](QDialog *d) {
            type(d);
            click(d, "Command1");
        });
        click(&w, "Command_edit1");
        figures = QStringLiteral("SELECT ifnull(sdts,'-')||'|'||ifnull(sgcs,'-') FROM ts_qk_mx WHERE sbnm=?");
    } else {
        p.exec(QStringLiteral("UPDATE ts_dy SET jhts=NULL,zdts=NULL WHERE sbnm=?"), {p.a01});
        Form_tsdy w(p.db(), nullptr);
        w.show();
        // The definition window edits its current machine, A01, so the typed box belongs to the
        // row that was set NULL.
        action(&w, "edit")->trigger();
        type(&w);
        action(&w, "save")->trigger();
        figures = QStringLiteral("SELECT ifnull(jhts,'-')||'|'||ifnull(zdts,'-') FROM ts_dy WHERE sbnm=?");
    }
    // No message box may appear in either path.
    QCOMPARE(shown.texts(), QStringList());
    // ifnull turns a NULL figure into "-", so "-|0.0" means only the second figure was written.
    QCOMPARE(p.value(figures, {p.a01}).toString(), stored);
}

// Another program deletes A01's definition while the window edits it, and defines the machine
// again: the save says the one text, writes nothing, and the window leaves editing with the
// definition the file holds.
void TstHoursGui::definitionGoneReadAgain()
{
    HoursPlant p;
    set_shared_connection(p.db());
    msg::Script shown;
    Form_tsdy w(p.db(), nullptr);
    w.show();
    action(&w, "edit")->trigger();
    auto *planned = child<QLineEdit>(&w, "Text_jhts");
    planned->selectAll();
    // The planned figure is changed to 210 before the other connection acts.
    QTest::keyClicks(planned, QStringLiteral("210"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    // Deleting and inserting again gives A01 a new row with figures 0 and 0. The save must treat
    // the row it read as gone and must not overwrite this new row.
    mustExec(other.db(), "DELETE FROM ts_dy WHERE sbnm=?", {p.a01});
    mustExec(other.db(), "INSERT INTO ts_dy (sbnm,jhts,zdts) VALUES (?,0,0)", {p.a01});
    action(&w, "save")->trigger();
    QCOMPARE(shown.texts(), QStringList{kRowGoneText});
    QCOMPARE(p.value(QStringLiteral("SELECT jhts||'/'||zdts FROM ts_dy WHERE sbnm=?"), {p.a01}).toString(),
             QStringLiteral("0.0/0.0"));
    // The refused save ends editing and reloads A01 from the file, so the planned box shows the
    // new 0.
    QVERIFY(!w.editing());
    QCOMPARE(child<QLabel>(&w, "Label_sbbh")->text(), QStringLiteral("A01"));
    QCOMPARE(planned->text(), QStringLiteral("0"));
    // a later save of the row now read goes through
    action(&w, "edit")->trigger();
    planned->selectAll();
    QTest::keyClicks(planned, QStringLiteral("210"));
    action(&w, "save")->trigger();
    // Still one text in total, so the second save showed no box.
    QCOMPARE(shown.texts(), QStringList{kRowGoneText});
    QCOMPARE(p.value(QStringLiteral("SELECT jhts FROM ts_dy WHERE sbnm=?"), {p.a01}).toDouble(), 210.0);
}

// Another program deletes the month the window shows and makes the next one, which takes its
// number: the window's delete says the one text, deletes nothing and lists the months the file
// holds.
void TstHoursGui::monthMadeAgainReadAgain()
{
    HoursPlant p;
    set_shared_connection(p.db());
    Form_tsqk w(nullptr);
    w.show();
    auto *months = child<QComboBox>(&w, "Combo1");
    QCOMPARE(months->currentText(), QStringLiteral("2024年3月"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    // The new month reuses the number the window holds but has another date.
    mustExec(other.db(), "DELETE FROM ts_qk_ml WHERE jhbh=?", {p.month});
    mustExec(other.db(), "INSERT INTO ts_qk_ml (jhbh,jhsj,bz) VALUES (?,'2024-04-30','')", {p.month});
    msg::Script shown;
    shown.answer(QMessageBox::Yes);
    // Yes answers the delete's confirmation. The window then finds its month gone, shows the gone
    // text and leaves the new month in place.
    click(&w, "Command_del");
    QCOMPARE(shown.texts(), (QStringList{QStringLiteral("是否删除当前台时情况？"), kRowGoneText}));
    QCOMPARE(p.value(QStringLiteral("SELECT jhsj FROM ts_qk_ml WHERE jhbh=?"), {p.month}).toString(),
             QStringLiteral("2024-04-30"));
    // The combo is rebuilt from the file and holds only the April month, selected.
    QCOMPARE(qorva::test::items(months), QStringList{QStringLiteral("2024年4月")});
    QCOMPARE(months->currentIndex(), 0);
}

// Another program records the downtime and the remark of a machine while the month window shows
// it: an edit of the actual hours keeps them; the actual hours changed on both sides are named.
void TstHoursGui::monthEditKeepsOtherChanges()
{
    HoursPlant p;
    set_shared_connection(p.db());
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script boxes;
    Form_tsqk w(nullptr);
    w.show();
    // Each call registers one handler for the next edit dialog, so it must precede each click on
    // Command_edit1. The handler types the actual hours and presses Command1, rejecting the dialog
    // if it is still open.
    const auto typeActual = [](const char *text) {
        onNextDialog([text](QDialog *d) {
            auto *actual = child<QLineEdit>(d, "Text_sdts");
            actual->selectAll();
            QTest::keyClicks(actual, QString::fromUtf8(text));
            click(d, "Command1");
            if (d->isVisible())
                d->reject(); // went back to editing
        });
    };
    // Only gztj and bz change on the other side. sdts is still what the window read, so the save
    // of 180 meets no conflict and asks nothing.
    mustExec(other.db(), "UPDATE ts_qk_mx SET gztj=7, bz='换油' WHERE jhbh=? AND sbnm=?", {p.month, p.a01});
    typeActual("180");
    click(&w, "Command_edit1");
    QCOMPARE(boxes.count(), 0);
    const QString row = QStringLiteral("SELECT printf('%g/%g/%s',sdts,gztj,bz) FROM ts_qk_mx WHERE jhbh=? AND sbnm=?");
    QCOMPARE(p.column(row, {p.month, p.a01}), QStringList{"180/7/换油"});
    // Worked: 180 / (180 + 7) ≈ 0.9626, from the typed hours and the other side's 7.
    QVERIFY(std::abs(p.machineValue(p.a01, "sbyxlyl") - 180.0 / 187) < 1e-9); // computed from both

    // 否 takes the stored hours, 是 saves the typed ones
    int theirs = 80;
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        theirs += 10;
        mustExec(other.db(), "UPDATE ts_qk_mx SET sdts=? WHERE jhbh=? AND sbnm=?", {theirs, p.month, p.a01});
        boxes.clear();
        boxes.answer(answer);
        typeActual("150");
        click(&w, "Command_edit1");
        QCOMPARE(boxes.count(), 1);
        // The question quotes the other side's figure and the typed 150.
        QVERIFY2(boxes.lastText().contains(QStringLiteral("实际工作台时：现为“%1”，您改为“150”").arg(theirs)),
                 qPrintable(boxes.lastText()));
        // No keeps the other side's 90, while Yes writes 150 over the 100. gztj stays 7 in both
        // rounds.
        QCOMPARE(p.machineValue(p.a01, "sdts"), answer == QMessageBox::Yes ? 150.0 : double(theirs));
        QCOMPARE(p.machineValue(p.a01, "gztj"), 7.0);
    }
}

void TstHoursGui::machineAddedThroughPicker()
{
    HoursPlant p;
    set_shared_connection(p.db());
    // A02 is removed from the month, so the grid starts with two rows.
    p.exec(QStringLiteral("DELETE FROM ts_qk_mx WHERE sbnm=?"), {p.a02});
    msg::Script boxes;
    Form_tsqk w(nullptr);
    w.show();
    auto *grid = child<QTableView>(&w, "DataGrid_sb");
    QCOMPARE(grid->model()->rowCount(), 2);
    onNextDialog([](QDialog *d) {
        auto *list = child<MachineList>(d, "List1");
        QCOMPARE(list->count(), 1); // defined and not in the month
        tickRows(list, {0});
        click(d, "Command1");
    });
    click(&w, "Command_add1");
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(child<QLabel>(&w, "Label_sbbh")->text(), QStringLiteral("A02")); // the machine added is current
    // The added row's zdts reads 120.
    QCOMPARE(p.machineValue(p.a02, "zdts"), 120.0);
}

void TstHoursGui::departmentsAddDeleteCalculate()
{
    HoursPlant p;
    set_shared_connection(p.db());
    // All department rows are removed so the department grid starts empty.
    p.exec(QStringLiteral("DELETE FROM ts_qk_mx_bm"));
    msg::Script boxes;
    Form_tsqk w(nullptr);
    w.show();
    auto *grid = child<QTableView>(&w, "DataGrid_bm");
    QCOMPARE(grid->model()->rowCount(), 0);

    // the first departments of the month show at once, the last added current
    onNextDialog([](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("添加部门"));
        auto *list = child<QListWidget>(d, "List1");
        QCOMPARE(list->count(), 3);
        // Departments are listed numbered. Ticking the first and third adds those two rows.
        QCOMPARE(list->item(0)->text(), QStringLiteral("1、一车间"));
        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked);
        click(d, "Command1");
    });
    click(&w, "Command_add2");
    QCOMPARE(grid->model()->rowCount(), 2);
    // The last department added is current, and its ratio label reads 100.00%.
    QCOMPARE(child<QLabel>(&w, "Label_sybm_bm")->text(), QStringLiteral("三车间"));
    QCOMPARE(child<QLabel>(&w, "Label_sbklyl_bm")->text(), QStringLiteral("100.00%"));

    // the calculation overwrites 一车间 with its machines' sums
    boxes.answer(QMessageBox::Yes);
    click(&w, "Command_calc");
    // Worked: 一车间's jhts reads 300 after the calculation.
    QCOMPARE(p.departmentValue(QStringLiteral("一车间"), "jhts"), 300.0);
    QCOMPARE(count(p.db(), QStringLiteral("ts_qk_mx_bm")), 2); // 二车间 is not added

    // deleting the first row leaves the new first row current
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCOMPARE(child<QLabel>(&w, "Label_sybm_bm")->text(), QStringLiteral("一车间"));
    boxes.answer(QMessageBox::Yes);
    // The delete asks first. Yes removes 一车间, and 三车间 moves up to become current.
    click(&w, "Command_del2");
    QCOMPARE(boxes.lastText(), QStringLiteral("是否删除当前部门的台时情况？"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(child<QLabel>(&w, "Label_sybm_bm")->text(), QStringLiteral("三车间"));
}

// A department another program added to the month while the list of departments to add was open
// keeps its one row and its figures; the others ticked are added.
void TstHoursGui::departmentAddedMeanwhile()
{
    HoursPlant p;
    set_shared_connection(p.db());
    p.exec(QStringLiteral("DELETE FROM ts_qk_mx_bm"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script boxes;
    Form_tsqk w(nullptr);
    w.show();
    onNextDialog([&](QDialog *d) {
        auto *list = child<QListWidget>(d, "List1");
        QCOMPARE(list->item(0)->text(), QStringLiteral("1、一车间"));
        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked);
        // The insert runs after the ticks and before the confirm, so the department appears
        // between the list being read and the add.
        mustExec(other.db(), QStringLiteral("INSERT INTO ts_qk_mx_bm (jhbh,sybm,sdts) VALUES (?,'一车间',7)"), {p.month});
        click(d, "Command1");
    });
    click(&w, "Command_add2");
    // No message is shown for the department that was already there.
    QCOMPARE(boxes.texts(), QStringList());
    // 一车间 keeps its one row with 7.0, and 三车间 is added with 0.0.
    QCOMPARE(p.column(QStringLiteral("SELECT sybm||'/'||ifnull(sdts,'') FROM ts_qk_mx_bm ORDER BY sybm")),
             (QStringList{QStringLiteral("一车间/7.0"), QStringLiteral("三车间/0.0")}));
    QCOMPARE(child<QTableView>(&w, "DataGrid_bm")->model()->rowCount(), 2);
}

void TstHoursGui::olderMonthReadOnly()
{
    HoursPlant p;
    set_shared_connection(p.db());
    // Adding April makes the fixture's March month the older one. The combo lists the newest month
    // first, so index 1 is March.
    p.newMonth(2024, 4);
    Form_tsqk w(nullptr);
    w.show();
    auto *months = child<QComboBox>(&w, "Combo1");
    QCOMPARE(months->count(), 2);
    // While the newest month is shown, the calculation is enabled.
    QVERIFY(child<QPushButton>(&w, "Command_calc")->isEnabled());
    months->setCurrentIndex(1);
    // The test calls the combo's handler itself after changing the index.
    w.Combo1_Click();
    QCOMPARE(w.il_id, p.month);
    // In an older month, every button that changes it is disabled, while add, print and close stay
    // enabled.
    QVERIFY(!w.editable());
    for (const char *name : {"Command_del", "Command_bz", "Command_add1", "Command_del1", "Command_edit1", "Command_medit",
                             "Command_add2", "Command_del2", "Command_edit2", "Command_calc"})
        QVERIFY2(!child<QPushButton>(&w, QString::fromLatin1(name))->isEnabled(), name);
    for (const char *name : {"Command_add", "Command_print1", "Command_print2", "Command_close"})
        QVERIFY2(child<QPushButton>(&w, QString::fromLatin1(name))->isEnabled(), name);
    auto *grid = child<QTableView>(&w, "DataGrid_sb");
    // The grid's base colour takes the window's button colour, marking the month read-only.
    QCOMPARE(grid->palette().color(QPalette::Base), w.palette().color(QPalette::Button));
}

QTEST_MAIN(TstHoursGui)
#include "tst_hours_gui.moc"
