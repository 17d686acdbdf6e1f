// The plan, execution and forecast windows of spot inspection and condition monitoring, each
// driven once through its round trip on a small plant, with the shared dialogs they open.
#include "PlanBase.h"
#include "dynamic/MachineLists.h"
#include "fixture/Controls.h"
#include "core/Clock.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "definitions/gui/TemplateManager.h"
#include "checkpoints/Form_djdy.h"
#include "checkpoints/Form_djdy_define.h"
#include "checkpoints/Form_djdy_mod.h"
#include "checkpoints/CheckpointViews.h"
#include "checkpoints/CheckpointWindows.h"
#include "openers/MachineList.h"
#include "plans/core/Generator.h"
#include "plans/gui/DayField.h"
#include "plans/gui/ExecutionForm.h"
#include "plans/gui/ForecastForm.h"
#include "plans/gui/ForecastReport.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PointPlanForm.h"
#include "plans/gui/RepairHandOver.h"
#include "report/Layout.h"
#include "reports/Form_print_preview.h"
#include "shared/Form_bydy_sbadd.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace qorva;
using namespace qorva::test;
using namespace tarvel;

namespace {

// The plant: A01 (一车间) with two checkpoints due in April 2024, A02 (二车间) with one, B01
// (一车间) with one due only next year. Every test works on 12 April 2024.
struct Plant {
    // The fixture that owns the test database; each machine() call below gives the new machine's
    // key, kept in the three fields that follow.
    PlanBase p;
    // Keys of the plant's three machines, zero until the constructor has created them.
    qint32 a01 = 0;
    qint32 a02 = 0;
    qint32 b01 = 0;
    // Builds the plant. It creates three machines in two departments and writes the same four
    // checkpoints into both definition tables. It then shares the connection with the windows and
    // fixes the clock, so every window under test reads these rows on the same day.
    Plant()
    {
        // A01 and B01 are placed in p.shop and A02 in p.store; the windows show these departments
        // as 一车间 and 二车间.
        a01 = p.machine(QStringLiteral("A01"), p.shop);
        a02 = p.machine(QStringLiteral("A02"), p.store);
        b01 = p.machine(QStringLiteral("B01"), p.shop);
        // Each entry gives a machine, a checkpoint number, a cycle unit and a last check date. The
        // cycle count is 1 in the insert below, so A01's 0101 falls due on 1 April 2024, its 0102
        // on 5 April, and B01's yearly point not before March 2025.
        const struct {
            qint32 m;
            const char *point;
            const char *unit;
            const char *last;
        } defs[] = {{a01, "0101", "月", "2024-03-01"}, {a01, "0102", "月", "2024-03-05"},
                    {a02, "0101", "月", "2024-03-10"}, {b01, "0101", "年", "2024-03-01"}};
        // Both dj_jcddy and ztjc_jcddy get the four rows, so the spot inspection and condition
        // monitoring windows start from equal data. Every row has the name 油位, cycle 1,
        // requirement 正常 and responsible person 张三.
        for (const auto &d : defs) {
            for (const char *table : {"dj_jcddy", "ztjc_jcddy"})
                p.exec(QStringLiteral("INSERT INTO %1 (sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES (?,?,'油位',1,?,'正常',?,'张三')")
                           .arg(QLatin1String(table)),
                       {d.m, QLatin1String(d.point), QString::fromUtf8(d.unit), QLatin1String(d.last)});
        }
        // The windows under test find the database through the shared connection. The fixed clock
        // makes each "today" 12 April 2024 at 9:00 until cleanup() calls Clock::reset().
        set_shared_connection(p.db());
        Clock::setFixed(QDateTime(QDate(2024, 4, 12), QTime(9, 0)));
    }
};

// The enabled state of named buttons, as "name" or "-name".
QStringList enabled(QWidget *w, const QStringList &names) { return buttonStates(w, names); }

// Opens the row dialog of the grid's first row as a user's double click does. A dialog expected
// there must be queued with onNextModal beforehand.
void doubleClickFirstRow(QTableView *grid) { doubleClickRow(grid, 0); }

// The test's sign of a read-only grid: its palette paints the base in the same colour as buttons.
bool isGrey(QTableView *grid) { return grid->palette().color(QPalette::Base) == grid->palette().color(QPalette::Button); }

} // namespace

// Each slot builds its own Plant, so no slot sees another's rows. A modal dialog is driven by a
// callback queued with onNextModal before the action that opens it. msg::Script records every
// message box's text and gives the answers queued with answer().
class TstCheckpointsGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all slots. It registers the plan dialogs and the print preview by name, so
    // the windows can open them by that name.
    void initTestCase()
    {
        registerPlanDialogs();
        registerWindow(QStringLiteral("Form_print_preview"), [](QWidget *owner) { return new Form_print_preview(owner); });
    }
    // Clears the fixed date that each Plant sets, so it cannot carry into the next slot.
    void cleanup() { Clock::reset(); }
    void definitionWindows();
    void definitionWindowFromEmpty();
    void planWindow();
    void executionWindow();
    void forecastWindow();
    void screenshots();
};

// The definition windows of the twin kind (condition monitoring): its own captions and means of
// testing, the several-machine window and its template manager, a failing apply rolled back.
void TstCheckpointsGui::definitionWindows()
{
    // Plant comes first: its constructor shares the connection and fixes the clock that the
    // windows read.
    Plant plant;
    msg::Script boxes;
    QSqlDatabase db = plant.p.db();
    // Registers one definition window under two names, one for each kind; both must be found.
    registerCheckpointWindows();
    QVERIFY(isRegistered(QStringLiteral("Form_djdy")) && isRegistered(QStringLiteral("Form_ztjcdy")));

    // Opened with KindId::Ztjc, the same class takes the object name Form_ztjcdy and works on
    // ztjc_jcddy instead of dj_jcddy.
    Form_djdy w(db, KindId::Ztjc, nullptr);
    QCOMPARE(w.objectName() + w.windowTitle(), QStringLiteral("Form_ztjcdy设备状态检测点定义"));
    QCOMPARE(child<QLabel>(&w, "Label_cap1")->text(), QStringLiteral("检测项定义"));
    auto *grid = child<QTableView>(&w, "DataGrid1");
    // Collects every column caption in order, so the whole header can be compared as one
    // comma-joined string, including the extra column 检测手段 of this kind.
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions.join(QLatin1Char(',')), QStringLiteral("编号,名称,周期,单位,检测要求,检测手段,最后检测日期,责任人"));
    auto *list = child<MachineList>(&w, "List1");
    // All three machines have rows in ztjc_jcddy, so all three are listed in number order.
    QCOMPARE(numbersOf(list), (QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("B01")}));

    // A new group of A01 with its means of testing, saved through the prompt of Enter; a pasted
    // number that is no digits is refused.
    w.toolbarClick(QStringLiteral("edit"));
    // In edit mode, add starts a new row. Its number 0a contains a letter, so save refuses it with
    // a message.
    w.toolbarClick(QStringLiteral("add"));
    child<QLineEdit>(&w, "Text_jcdbh")->setText(QStringLiteral("0a"));
    w.toolbarClick(QStringLiteral("save"));
    QCOMPARE(boxes.lastText(), QStringLiteral("项目编号必须为阿拉伯数字！"));
    // The refused number never reaches the table.
    QCOMPARE(count(db, QStringLiteral("ztjc_jcddy"), QStringLiteral("jcdbh='0a'")), 0);
    child<QLineEdit>(&w, "Text_jcdbh")->setText(QStringLiteral("02"));
    // The means field exists in this kind only; the spaces typed around 听诊 are gone once it is
    // stored.
    auto *means = child<QLineEdit>(&w, "Text_jcsd");
    means->setText(QStringLiteral(" 听诊 "));
    // Enter in the means field opens a prompt whose Command1 saves. The callback is queued before
    // the key press because the prompt is modal and blocks until it is answered.
    onNextModal([](QWidget *prompt) { click(prompt, "Command1"); });
    QTest::keyClick(means, Qt::Key_Return);
    // A01 now holds its two planted points and the new group 02 with its means. COALESCE turns the
    // planted rows' missing means into an empty string, so they compare as bare numbers.
    QCOMPARE(plant.p.column(QStringLiteral("SELECT jcdbh||COALESCE(jcsd,'') FROM ztjc_jcddy WHERE sbnm=? ORDER BY jcdbh"), {plant.a01}),
             (QStringList{QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("02听诊")}));
    // Saving for condition monitoring writes nothing to the spot inspection table.
    QCOMPARE(count(db, QStringLiteral("dj_jcddy"), QStringLiteral("jcdbh='02'")), 0);
    w.toolbarClick(QStringLiteral("cancel"));

    // A01 and A02 ticked: the kind's several-machine window; a save there gives both the list, a
    // template whose propagation fails leaves both lists as they were and the manager open.
    plant.p.exec(QStringLiteral("INSERT INTO ztjc_mbmc(mbbh,mbmc) VALUES(7,'风机')"));
    plant.p.exec(QStringLiteral("INSERT INTO ztjc_mbmx(mbbh,jcdbh,jcdmc,jczq,dw,jcyq,jcsd,jcrq,zrz) "
                                "VALUES(7,'00','',0,'天','','','2024-01-01',''),(7,'05','轴承',3,'月','','测振','2024-02-01','')"));
    // With two machines ticked, edit asks a question (answered Yes before the click) and opens the
    // several-machine window instead of editing in place.
    tick(list, {QStringLiteral("A01"), QStringLiteral("A02")});
    QString several, manager, workListAfterFailure, workListAfterApply;
    bool stayedOpen = false;
    // The callbacks nest. The define window's callback queues the manager's callback before
    // triggering gain, which opens the manager modally. Both run inside the single edit click
    // below.
    onNextModal([&](QWidget *define) {
        several = define->objectName() + define->windowTitle();
        // The define window exposes its work list through WorkListHost. Item 01 with means 红外 is
        // saved into that list, which is stored in ztjc_temp.
        auto *host = dynamic_cast<WorkListHost *>(define);
        host->itemEditor()->startAdd();
        child<QLineEdit>(define, "Text_jcdbh")->setText(QStringLiteral("01"));
        child<QLineEdit>(define, "Text_jcsd")->setText(QStringLiteral("红外"));
        child<QAction>(define, "save")->trigger();
        onNextModal([&](QWidget *dialog) {
            auto *mod = static_cast<TemplateManager *>(dialog);
            // Records the manager's object name, its title and its first tree node's caption, then
            // clicks the first template under that node.
            manager = mod->objectName() + mod->windowTitle() + mod->tree()->topLevelItem(0)->text(0);
            mod->nodeClicked(mod->tree()->topLevelItem(0)->child(0));
            // This trigger aborts any insert of item 05 into ztjc_jcddy, so the first apply fails
            // part way. Every table it touched must then be left as it was.
            plant.p.exec(QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON ztjc_jcddy WHEN new.jcdbh='05' "
                                        "BEGIN SELECT RAISE(ABORT,'写入失败'); END"));
            // Each apply asks for confirmation, so Yes is queued before each trigger of mod.
            boxes.answer(QMessageBox::Yes);
            child<QAction>(mod, "mod")->trigger();
            // After the failed apply the manager is still visible, and ztjc_temp still holds the
            // define window's own 00 and 01.
            stayedOpen = mod->isVisible();
            workListAfterFailure = plant.p.column(QStringLiteral("SELECT jcdbh FROM ztjc_temp ORDER BY jcdbh")).join(QLatin1Char(','));
            // Once the trigger is dropped, the second apply writes to both machines and replaces
            // the work list.
            plant.p.exec(QStringLiteral("DROP TRIGGER t_fail"));
            boxes.answer(QMessageBox::Yes);
            child<QAction>(mod, "mod")->trigger();
        });
        // gain returns only after the manager's callback has finished, so the work list read here
        // already holds the applied template.
        child<QAction>(define, "gain")->trigger();
        workListAfterApply = host->itemEditor()->model()->numbers().join(QLatin1Char(','));
        // Closes the define window without saving it again; the template apply has already written
        // the machines' rows.
        static_cast<QDialog *>(define)->reject();
    });
    // The answer to the question that edit asks when more than one machine is ticked.
    boxes.answer(QMessageBox::Yes);
    w.toolbarClick(QStringLiteral("edit"));
    QCOMPARE(several, QStringLiteral("Form_ztjcdy_define多台设备状态检测定义"));
    QCOMPARE(manager, QStringLiteral("Form_ztjcdy_mod状态检测定义模板管理状态检测点定义模板"));
    QVERIFY(stayedOpen);
    QVERIFY(boxes.texts().contains(QStringLiteral("写入失败")));
    // The failed apply left the work list at 00,01, while the successful one replaced it with the
    // template's 00,05.
    QCOMPARE(workListAfterFailure, QStringLiteral("00,01"));
    QCOMPARE(workListAfterApply, QStringLiteral("00,05"));
    // Each ticked machine now holds exactly the template's items with its means and dates, and
    // their planted 0101 and 0102 rows are gone.
    for (const qint32 m : {plant.a01, plant.a02})
        QCOMPARE(plant.p.column(QStringLiteral("SELECT jcdbh||jcsd||jcrq FROM ztjc_jcddy WHERE sbnm=? ORDER BY jcdbh"), {m}),
                 (QStringList{QStringLiteral("002024-01-01"), QStringLiteral("05测振2024-02-01")}));
    // B01 was not ticked and keeps its single planted row.
    QCOMPARE(count(db, QStringLiteral("ztjc_jcddy"), QStringLiteral("sbnm=?"), {plant.b01}), 1);
    // The main window's own editor also shows the template's two items after the several-machine
    // window closes.
    QCOMPARE(w.itemEditor()->model()->numbers(), (QStringList{QStringLiteral("00"), QStringLiteral("05")}));
}

// With no checkpoint anywhere: nothing to edit or save as a template; the first machine added
// becomes the current one with its group "00".
void TstCheckpointsGui::definitionWindowFromEmpty()
{
    Plant plant;
    msg::Script boxes;
    // With dj_jcddy emptied, no machine has a spot inspection point, so List1 starts empty.
    plant.p.exec(QStringLiteral("DELETE FROM dj_jcddy"));
    Form_djdy w(plant.p.db(), KindId::Dj, nullptr);
    auto *list = child<MachineList>(&w, "List1");
    QCOMPARE(list->count(), 0);
    // Nothing is listed, so edit, delete and filter are off and only add stays on.
    QVERIFY(!child<QAction>(&w, "edit")->isEnabled());
    QCOMPARE(enabled(&w, {QStringLiteral("Command_add"), QStringLiteral("Command_del"), QStringLiteral("Command_filter")}),
             (QStringList{QStringLiteral("Command_add"), QStringLiteral("-Command_del"), QStringLiteral("-Command_filter")}));
    // Saving as a template with no point anywhere only warns.
    w.toolbarClick(QStringLiteral("saveas"));
    QCOMPARE(boxes.lastText(), QStringLiteral("当前无点检项目！"));

    // Option_all lists every machine. The second entry, A02, is ticked and confirmed, so it is
    // added as the only machine.
    onNextModal([](QWidget *picker) {
        child<QRadioButton>(picker, "Option_all")->click();
        child<MachineList>(picker, "List1")->item(1).setCheckState(Qt::Checked);
        click(picker, "Command1");
    });
    click(&w, "Command_add");
    QCOMPARE(numbersOf(list), QStringList{QStringLiteral("A02")});
    // il_sbnm holds the current machine's key, which is now A02's.
    QCOMPARE(w.il_sbnm, plant.a02);
    QCOMPARE(w.itemEditor()->model()->numbers(), QStringList{QStringLiteral("00")});
    QVERIFY(child<QAction>(&w, "edit")->isEnabled());
    // The new machine gets a single row: group 00 with cycle 0, unit 天 and the fixed today as its
    // last date.
    QCOMPARE(plant.p.column(QStringLiteral("SELECT jcdbh||jczq||dw||jcrq FROM dj_jcddy WHERE sbnm=?"), {plant.a02}),
             QStringList{QStringLiteral("000天2024-04-12")});
}

void TstCheckpointsGui::planWindow()
{
    Plant plant;
    msg::Script boxes;
    // The spot inspection plan window opens with no month, so of the nine buttons only add is
    // enabled.
    PointPlanForm w(checkpointPlanView(Care::Djjh), nullptr);
    w.show();
    // The nine buttons compared after each step; enabled() returns each as "name" or "-name".
    const QStringList commands{QStringLiteral("Command_add"),  QStringLiteral("Command_del"),   QStringLiteral("Command_bz"),
                               QStringLiteral("Command_add1"), QStringLiteral("Command_del1"),  QStringLiteral("Command_add2"),
                               QStringLiteral("Command_edit2"), QStringLiteral("Command_del2"), QStringLiteral("Command_print")};
    QCOMPARE(w.windowTitle(), QStringLiteral("设备检查点检查计划"));
    QCOMPARE(enabled(&w, commands).join(QLatin1Char(' ')),
             QStringLiteral("Command_add -Command_del -Command_bz -Command_add1 -Command_del1 -Command_add2 -Command_edit2 "
                            "-Command_del2 -Command_print"));

    // A new month: first in the list and shown at once, the first machine's rows in the grid.
    onNextModal([](QWidget *generator) { click(generator, "Command1"); });
    // The generator dialog is confirmed unchanged and makes the clock's month, April 2024.
    w.Command_add_Click();
    QCOMPARE(items(w.monthList()), QStringList{QStringLiteral("2024年4月")});
    // Only A01 and A02 have points due in April, because B01's yearly point falls in the next
    // year.
    QCOMPARE(numbersOf(w.machineList()), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
    QCOMPARE(w.countLabel()->text(), QStringLiteral("2"));
    // The department shown is that of the first machine, A01.
    QCOMPARE(child<QLabel>(&w, "Label_sybm")->text(), QStringLiteral("一车间"));
    auto *grid = child<QTableView>(&w, "DataGrid1");
    QCOMPARE(column(grid, QStringLiteral("编号")), (QStringList{QStringLiteral("0101"), QStringLiteral("0102")}));
    // Both A01 rows are planned for 12 April, today, although they fell due on the 1st and the
    // 5th.
    QCOMPARE(column(grid, QStringLiteral("计划检查日期")), (QStringList{QStringLiteral("2024-04-12"), QStringLiteral("2024-04-12")}));
    QVERIFY(!isGrey(grid));

    // The day of 0102 three days on; the grid stays on the row.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QString shown;
    // The day dialog shows the point's number and the planned day 12. Three steps up make it 15,
    // so 2024-04-12 becomes 2024-04-15.
    onNextModal([&shown](QWidget *day) {
        shown = day->windowTitle() + QLatin1Char(' ') + child<QLabel>(day, "Label_bh")->text() + QLatin1Char(' ')
            + child<QLineEdit>(day, "Text_day")->text();
        for (int i = 0; i < 3; ++i)
            child<UpDownControl>(day, "UpDown_day")->stepUp();
        click(day, "Command1");
    });
    w.Command_edit2_Click();
    QCOMPARE(shown, QStringLiteral("检查点内容 0102 12"));
    QCOMPARE(column(grid, QStringLiteral("计划检查日期")).at(1), QStringLiteral("2024-04-15"));
    // After the edit, the second row is still the current one.
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(plant.p.value(QStringLiteral("SELECT jcrq FROM dj_jcddy WHERE sbnm=? AND jcdbh='0102'"), {plant.a01}).toString(),
             QStringLiteral("2024-03-05")); // a planned day moves no last date

    // B01 through the add-equipment picker: appended to List1, ticked, and counted.
    onNextModal([](QWidget *picker) {
        // Command_sel selects in the add-equipment picker, and Command1 confirms. B01 is the one
        // machine that was not yet planned.
        qobject_cast<Form_bydy_sbadd *>(picker)->Command_sel_Click();
        click(picker, "Command1");
    });
    w.Command_add1_Click();
    QCOMPARE(numbersOf(w.machineList()), (QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("B01")}));
    // Only the machine just appended is ticked.
    QCOMPARE(tickedKeys(w.machineList()), QList<qint32>{plant.b01});
    QCOMPARE(w.countLabel()->text(), QStringLiteral("3"));

    // The print chooser offers every department and then each, in order; a print goes to the viewer.
    QStringList offered;
    // printing::Script sends the print to a PDF in a temporary folder and counts the previews, so
    // no printer is needed.
    QTemporaryDir dir;
    printing::Script print;
    print.pdfPath = dir.filePath(QStringLiteral("plan.pdf"));
    // Records the chooser's title with its department choices, confirms with Command1, then
    // rejects the dialog.
    onNextModal([&offered](QWidget *chooser) {
        offered << chooser->windowTitle() + QLatin1Char(':') + items(child<QComboBox>(chooser, "Combo1")).join(QLatin1Char(','));
        click(chooser, "Command1");
        static_cast<QDialog *>(chooser)->reject();
    });
    w.Command_print_Click();
    QCOMPARE(offered, QStringList{QStringLiteral("点检计划打印:全部,一车间,二车间")});
    // Exactly one preview was made for the one print.
    QCOMPARE(print.previews, 1);

    // Deleting A02 (one checkpoint executed) and B01: B01 goes, A02 is named and stays.
    plant.p.exec(QStringLiteral("UPDATE djjh_mx SET jcqk='已实施' WHERE sbnm=?"), {plant.a02});
    tick(w.machineList(), {QStringLiteral("A02"), QStringLiteral("B01")});
    // Clears the recorded messages so that only this delete's messages are compared.
    boxes.clear();
    boxes.answer(QMessageBox::Yes);
    w.Command_del1_Click();
    // First the confirmation, then one refusal naming A02 in the pick-list form: the number padded
    // to 12 bytes, then the name. B01 goes without a message.
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("是否删除当前所选的点检设备？"),
                                         QStringLiteral("A02         设备A02    中有检查点已经实施，不能删除！")}));
    QCOMPARE(numbersOf(w.machineList()), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
    QCOMPARE(w.countLabel()->text(), QStringLiteral("2"));

    // A newer month makes this one read only, but printable; its own delete is refused while a
    // row is executed.
    onNextModal([](QWidget *generator) {
        child<UpDownControl>(generator, "UpDown_month")->stepUp();
        click(generator, "Command1");
    });
    w.Command_add_Click();
    QCOMPARE(items(w.monthList()), (QStringList{QStringLiteral("2024年5月"), QStringLiteral("2024年4月")}));
    // Choosing April and calling Combo1_Click shows it. As an older month it keeps only print
    // enabled, and its grid turns grey.
    w.monthList()->setCurrentIndex(1);
    w.Combo1_Click();
    QCOMPARE(enabled(&w, commands).join(QLatin1Char(' ')),
             QStringLiteral("Command_add -Command_del -Command_bz -Command_add1 -Command_del1 -Command_add2 -Command_edit2 "
                            "-Command_del2 Command_print"));
    QVERIFY(isGrey(grid));

    // The newest month goes whole; nothing is left chosen.
    w.monthList()->setCurrentIndex(0);
    w.Combo1_Click();
    boxes.clear();
    boxes.answer(QMessageBox::Yes);
    w.Command_del_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否删除当前点检计划？")});
    QCOMPARE(items(w.monthList()), QStringList{QStringLiteral("2024年4月")});
    QCOMPARE(w.machineList()->count(), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(enabled(&w, commands).join(QLatin1Char(' ')),
             QStringLiteral("Command_add -Command_del -Command_bz -Command_add1 -Command_del1 -Command_add2 -Command_edit2 "
                            "-Command_del2 -Command_print"));
}

void TstCheckpointsGui::executionWindow()
{
    Plant plant;
    // Makes the April condition monitoring plan directly, dated today, before the window opens, so
    // the window starts with rows to execute.
    QVERIFY(generateMonth(plant.p.db(), careKind(Care::Ztjcjh), 2024, 4, {}, QDate(2024, 4, 12)).done());
    msg::Script boxes;
    // Held in a unique_ptr so that a new window can replace it once May exists.
    auto w = std::make_unique<ExecutionForm>(checkpointExecutionView(Care::Ztjcjh), nullptr);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *tabs = child<QTabWidget>(w.get(), "SSTab1");
    auto *grid = child<QTableView>(w.get(), "DataGrid1");
    // Reads one point's last check date from the condition monitoring definitions, where carrying
    // out or undoing a row shows up.
    const auto last = [&](qint32 m, const char *point) {
        return plant.p.value(QStringLiteral("SELECT jcrq FROM ztjc_jcddy WHERE sbnm=? AND jcdbh=?"), {m, QLatin1String(point)}).toString();
    };
    // The window opens on the tab of rows not yet carried out, which lists both machines due in
    // April.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("未实施"));
    QCOMPARE(numbersOf(w->machineList()), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));

    // One row with a problem on the 14th, with a note; a note past 50 bytes is refused.
    QString note;
    // Option3 with two steps up records a problem on the 14th. The second text, 26 copies of 一, is
    // 52 GBK bytes, over 50, so it is refused and the field keeps 压力低.
    onNextModal([&](QWidget *d) {
        child<QRadioButton>(d, "Option3")->setChecked(true);
        child<UpDownControl>(d, "UpDown_day")->stepUp();
        child<UpDownControl>(d, "UpDown_day")->stepUp();
        auto *text = child<QLineEdit>(d, "Text_qk");
        text->setText(QStringLiteral("压力低"));
        text->setText(QString(26, QChar(0x4E00)));
        note = text->text();
        click(d, "Command1");
    });
    doubleClickFirstRow(grid);
    QCOMPARE(note, QStringLiteral("压力低"));
    QCOMPARE(boxes.lastText(), QStringLiteral("输入内容长度不能超过50个字符！"));
    // The plan row holds its new state, the actual day and the note, joined with '|' for a single
    // comparison.
    QCOMPARE(plant.p.value(QStringLiteral("SELECT jcqk||'|'||sjjcsj||'|'||qk FROM ztjcjh_mx WHERE sbnm=? AND jcdbh='0101'"),
                           {plant.a01})
                 .toString(),
             QStringLiteral("已实施但有问题|2024-04-14|压力低"));
    // The definition's last date follows the problem row's actual day.
    QCOMPARE(last(plant.a01, "0101"), QStringLiteral("2024-04-14"));
    QCOMPARE(column(grid, QStringLiteral("编号")), QStringList{QStringLiteral("0102")}); // A01 keeps its other row

    // Several machines: nothing ticked is refused; both ticked are done on the 12th and leave the tab.
    boxes.clear();
    // With no machine ticked, the several-machine define only warns.
    w->Command_define_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请在复选框中选择要统一定义的状态检测设备！")});
    tick(w->machineList(), {QStringLiteral("A01"), QStringLiteral("A02")});
    // With both machines ticked, Option2 carries out every open row of both on today's date.
    onNextModal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("多台设备状态检测情况统一定义"));
        QVERIFY(!child<QLineEdit>(d, "Text_day")->isEnabled()); // "未实施" counts no day
        child<QRadioButton>(d, "Option2")->setChecked(true);
        click(d, "Command1");
    });
    w->Command_define_Click();
    // Both machines leave this tab once none of their rows is left open.
    QCOMPARE(w->machineList()->count(), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(last(plant.a01, "0102"), QStringLiteral("2024-04-12"));
    QCOMPARE(last(plant.a02, "0101"), QStringLiteral("2024-04-12"));

    // Undone on the tab "已实施": the last dates fall back to those the rows were made from.
    tabs->setCurrentIndex(1);
    QCOMPARE(numbersOf(w->machineList()), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
    tick(w->machineList(), {QStringLiteral("A02")});
    onNextModal([](QWidget *d) {
        child<QRadioButton>(d, "Option1")->setChecked(true);
        click(d, "Command1");
    });
    w->Command_define_Click();
    // A01 stays listed there through its 0102 row, which was carried out with A02's.
    QCOMPARE(numbersOf(w->machineList()), QStringList{QStringLiteral("A01")});
    QCOMPARE(last(plant.a02, "0101"), QStringLiteral("2024-03-10"));

    // The problem tab hands A01 to a new repair plan, and prints its rows by department.
    tabs->setCurrentIndex(2);
    // The problem tab holds A01's row only, so its department is 一车间.
    QCOMPARE(child<QLabel>(w.get(), "Label_sybm3")->text(), QStringLiteral("一车间"));
    // The repair plan dialog is rejected, but the request it was given stays readable through
    // repair_plan_request().
    onNextModal([](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
    click(w.get(), "Command_wx");
    QCOMPARE(repair_plan_request().sbnm, plant.a01);
    QCOMPARE(repair_plan_request().equipmentNo, QStringLiteral("A01")); // the plan is written only for it
    QCOMPARE(repair_plan_request().jhny, QStringLiteral("状态检测"));
    QStringList offered;
    // Records the print chooser's departments before and after Option1 is clicked. The list
    // changes from 一车间 to 二车间, each after 全部.
    onNextModal([&offered](QWidget *d) {
        auto *departments = child<QComboBox>(d, "Combo1");
        offered << items(departments).join(QLatin1Char(','));
        child<QRadioButton>(d, "Option1")->click();
        offered << items(departments).join(QLatin1Char(','));
        static_cast<QDialog *>(d)->reject();
    });
    w->Command_print_Click();
    QCOMPARE(offered, (QStringList{QStringLiteral("全部,一车间"), QStringLiteral("全部,二车间")}));

    // After a newer month this one is read only: the row dialog opens for viewing.
    QVERIFY(generateMonth(plant.p.db(), careKind(Care::Ztjcjh), 2024, 5, {}, QDate(2024, 4, 12)).done());
    w = std::make_unique<ExecutionForm>(checkpointExecutionView(Care::Ztjcjh), nullptr);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Index 1 is April, because the newer May comes first.
    w->monthList()->setCurrentIndex(1);
    w->Combo1_Click();
    QVERIFY(!child<QPushButton>(w.get(), "Command_edit")->isEnabled());
    grid = child<QTableView>(w.get(), "DataGrid1");
    bool readOnly = false;
    onNextModal([&readOnly](QWidget *d) {
        // The dialog counts as read-only when both its confirm button and its first option are
        // disabled.
        readOnly = !child<QPushButton>(d, "Command1")->isEnabled() && !child<QRadioButton>(d, "Option1")->isEnabled();
        static_cast<QDialog *>(d)->reject();
    });
    doubleClickFirstRow(grid);
    QVERIFY(readOnly);
}

void TstCheckpointsGui::forecastWindow()
{
    Plant plant;
    msg::Script boxes;
    // The spot inspection forecast window opens with nothing chosen, so delete and both print
    // buttons are off.
    ForecastForm w(checkpointForecastView(Care::Djjh), nullptr);
    w.show();
    const QStringList commands{QStringLiteral("Command_del"), QStringLiteral("Command_print"), QStringLiteral("Command_printset")};
    QCOMPARE(enabled(&w, commands), (QStringList{QStringLiteral("-Command_del"), QStringLiteral("-Command_print"),
                                                 QStringLiteral("-Command_printset")}));

    // April 2024: the machines with a checkpoint due in the period, each first due date.
    onNextModal([](QWidget *d) {
        child<QDateEdit>(d, "DTPicker1")->setDate(QDate(2024, 4, 1));
        child<QDateEdit>(d, "DTPicker2")->setDate(QDate(2024, 4, 30));
        click(d, "Command1");
    });
    w.Command_add_Click();
    // The entry shows the period's first and last day and the forecast day, which is today.
    QCOMPARE(items(w.monthList()), QStringList{QStringLiteral("2024年4月1日      2024年4月30日     2024年4月12日")});
    // With a forecast chosen, all three buttons are enabled.
    QCOMPARE(enabled(&w, commands), commands);
    // Two machines, A01 and A02, have a point due in the period.
    QCOMPARE(child<QLabel>(&w, "Label_count")->text(), QStringLiteral("2"));
    auto *grid = child<QTableView>(&w, "DataGrid1");
    // The first machine's due days are 1 March plus one month and 5 March plus one month.
    QCOMPARE(column(grid, QStringLiteral("计划检查日期")), (QStringList{QStringLiteral("2024-04-01"), QStringLiteral("2024-04-05")}));

    // The print: period and day made in the page header, a line per row, the pages counted.
    DbError err;
    // Builds the report the print would use. A database fault is reported through err.
    const report::Report doc = w.printReport(&err);
    QVERIFY2(err.ok(), qPrintable(err.text));
    // Three rows: A01's two points and A02's one.
    QCOMPARE(doc.rows.size(), 3);
    // Only the first laid-out page is checked; its footer shows that it is the only page.
    const QString page = report::layoutPages(doc).value(0).text();
    for (const char *text : {"点检预测性计划", "2024-04-01", "至", "2024-04-30", "预测日期：", "2024-04-12", "检查点编号",
                             "计划检查时间", "A02", "第 1 页 共 1 页"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    // Condition monitoring prints its own captions on the same report.
    const report::Report monitoring = forecastReport(checkpointForecastView(Care::Ztjcjh), {}, {}, {});
    QCOMPARE(monitoring.label(QStringLiteral("label_cap"))->text, QStringLiteral("状态检测预测性计划"));
    // Columns 5, 6, 7 and 9 carry this kind's words for point number, name, cycle and planned
    // time.
    QCOMPARE(monitoring.columns.at(5).caption + monitoring.columns.at(6).caption + monitoring.columns.at(7).caption
                 + monitoring.columns.at(9).caption,
             QStringLiteral("检测点编号检测点名称检测周期计划检查时间"));

    // Deleted: nothing chosen, nothing shown.
    boxes.answer(QMessageBox::Yes);
    // Deleting the chosen forecast also removes its rows from djjh_mx_yc and leaves nothing
    // chosen.
    w.Command_del_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否删除当前预测性点检计划？")});
    QCOMPARE(w.monthList()->count(), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(count(plant.p.db(), QStringLiteral("djjh_mx_yc")), 0);
    QCOMPARE(enabled(&w, commands), (QStringList{QStringLiteral("-Command_del"), QStringLiteral("-Command_print"),
                                                 QStringLiteral("-Command_printset")}));
}

void TstCheckpointsGui::screenshots()
{
    // Runs only when QORVA_SCREENSHOTS names a folder; otherwise the slot is skipped and writes
    // nothing.
    const QString dir = qEnvironmentVariable("QORVA_SCREENSHOTS");
    if (dir.isEmpty())
        QSKIP("set QORVA_SCREENSHOTS to a folder to save the windows' pictures");
    Plant plant;
    msg::Script boxes;
    // For each kind, saves as objectName.png: the main window in edit mode, then its
    // several-machine window and its template manager, each shown and exposed before grab().
    for (const KindId id : {KindId::Dj, KindId::Ztjc}) {
        Form_djdy w(plant.p.db(), id, nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.toolbarClick(QStringLiteral("edit"));
        w.grab().save(dir + QLatin1Char('/') + w.objectName() + QStringLiteral(".png"));
        w.toolbarClick(QStringLiteral("cancel"));
        tick(child<MachineList>(&w, "List1"), {QStringLiteral("A01"), QStringLiteral("A02")});
        Form_djdy_define define(plant.p.db(), w.kind(), &w);
        define.show();
        QVERIFY(QTest::qWaitForWindowExposed(&define));
        define.grab().save(dir + QLatin1Char('/') + define.objectName() + QStringLiteral(".png"));
        // caller_tag is set to the kind's _sb tag before the manager is made.
        caller_tag() = w.kind().tag("_sb");
        Form_djdy_mod manager(plant.p.db(), w.kind(), &w);
        manager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&manager));
        manager.grab().save(dir + QLatin1Char('/') + manager.objectName() + QStringLiteral(".png"));
    }
}

// Creates the QApplication that the widgets need and runs every slot of TstCheckpointsGui.
QTEST_MAIN(TstCheckpointsGui)
#include "tst_checkpoints_gui.moc"
