// The maintenance windows: the definition window's states, the several-machine window, the
// schedule field editor and the template dialogs, driven through their controls.
#include "fixture/Typing.h"
#include "definitions/gui/Form_bydy_ask.h"
#include "maintenance/gui/Form_bydy.h"
#include "maintenance/gui/Form_bydy_define.h"
#include "maintenance/gui/Form_bydy_define1.h"
#include "maintenance/gui/Form_bydy_define_choose.h"
#include "maintenance/gui/Form_bydy_mod.h"
#include "maintenance/gui/MaintenanceWindows.h"
#include "shared/Form_bydy_sbadd.h"
#include "openers/MachineList.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/Controls.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace qorva;
using namespace tarvel;
using qorva::test::action;
using qorva::test::child;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;

namespace {

// A small plant: three machines in the level-1 schedule with own items, the categories 1, 10
// and 101 with items of 10.
struct Plant {
    test::TempBase base;
    QSqlDatabase db;
    qint64 a = 0, b = 0, c = 0;

    Plant()
    {
        // The fixed clock makes every date a window takes from today repeatable: the new schedule
        // row in addMachinesThroughPicker is expected to carry this day, 2026-03-31.
        Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
        db = base.equipment();
        // Every test builds its windows after Plant, so this connection is already in place when
        // their constructors run.
        set_shared_connection(db);
        // Codes "1", "10" and "101" share prefixes with the machine codes "101-1" and "101-2".
        // definitionWindowStates shows that a machine without own items takes the items of the
        // category named by its code's prefix: "101" has none, so "10" is used.
        base.addCategory("1", "机床");
        base.addCategory("10", "车床");
        base.addCategory("101", "普通车床");
        a = base.addMachine({"101-1", "车床甲"});
        b = base.addMachine({"101-2", "车床乙"});
        // c's code "205" matches no category, so c can only show its own items.
        c = base.addMachine({"205", "钻床"});
        // Each machine gets a level-1 schedule row (cycle 3 月, last maintenance 2026-01-05, zero
        // plan values) and an empty '00' header item. The by2 tables stay empty, which is why the
        // level-2 window shows nothing.
        for (qint64 id : {a, b, c}) {
            mustExec(db, "INSERT INTO by1_sbpymx(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(?,3,'月','2026-01-05',0,0,0)", {id});
            mustExec(db, "INSERT INTO by1_xmdy(sbnm,xmbh,xmmc,byyq,zrz) VALUES(?,'00','','','')", {id});
        }
        // a ends with items 00 and 01, the pair the template tests copy and expect back.
        mustExec(db, "INSERT INTO by1_xmdy(sbnm,xmbh,xmmc,byyq,zrz) VALUES(?,'01','润滑','按时加油','张三')", {a});
        mustExec(db, "DELETE FROM by1_xmdy WHERE sbnm=?", {b}); // b takes the items of its category
        // Category rows are keyed by nbbh with sbnm left NULL; category 10 gets 00 and 01.
        mustExec(db, "INSERT INTO by1_xmdy(nbbh,xmbh,xmmc,byyq,zrz) VALUES('10','00','','',''),('10','01','清洁','','')");
        // Category 1 gets only a header row.
        mustExec(db, "INSERT INTO by1_xmdy(nbbh,xmbh,xmmc,byyq,zrz) VALUES('1','00','','','')");
    }
};

// Sets the check box of every row. The windows treat the checked rows as the machines an operation
// applies to.
void tickAll(MachineList *list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

class TstMaintenanceGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so each window is built inside an initialised application.
    void initTestCase() { gui::initApplication(*qApp); }
    void definitionWindowStates();
    void scheduleEditing();
    void scheduleSaveKeepsOtherChanges();
    void itemEditingAndCategories();
    void addMachinesThroughPicker();
    void severalMachines();
    void scheduleFieldEditor();
    void templates();
    void anotherProgramCommits();
    void screenshots();
};

void TstMaintenanceGui::definitionWindowStates()
{
    Plant p;
    msg::Script boxes;
    // d is scheduled but has no own items, and no category matches "305". List1 therefore holds 4
    // machines while List2 still holds only a and c, the machines with own items.
    const qint64 d = p.base.addMachine({"305", "镗床"}); // in the schedule, no items anywhere
    mustExec(p.db, "INSERT INTO by1_sbpymx(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(?,0,'月','2026-01-05',0,0,0)", {d});
    // The windows read caller_tag in their constructors to choose the level: "by1" selects the
    // by1_ tables and the level-1 title. It must be set before each window is built.
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("一级保养定义"));
    auto *tab1 = child<QTabWidget>(&form, "SSTab1");
    auto *list1 = child<MachineList>(&form, "List1");
    auto *list2 = child<MachineList>(&form, "List2");
    // The window opens on the schedule tab, index 1.
    QCOMPARE(tab1->currentIndex(), 1);
    QCOMPARE(list1->count(), 4);
    QCOMPARE(list2->count(), 2);
    // The code is padded with blanks so the name follows in a fixed column. Text2 shows the
    // current machine's name.
    QCOMPARE(list1->item(0)->text(), QStringLiteral("101-1       车床甲"));
    QCOMPARE(child<QLineEdit>(&form, "Text2")->text(), QStringLiteral("车床甲"));
    QCOMPARE(child<QLabel>(&form, "Label_stat")->text(), QStringLiteral("设备保养项目定义——本台设备"));
    // In Browse only 修改 is on. Every action that writes stays off until a mode is entered.
    QVERIFY(action(&form, "edit")->isEnabled());
    for (const char *off : {"cancel", "save", "undo", "add", "delete"})
        QVERIFY(!action(&form, off)->isEnabled());

    // b has no own items: the 3-character category has none, the 2-character one has
    list1->setCurrentRow(1);
    QCOMPARE(child<QLabel>(&form, "Label_stat")->text(), QStringLiteral("设备保养项目定义——设备类别  10  车床"));
    // The two rows are category 10's 00 and 01, shown for b.
    QCOMPARE(form.itemEditor()->model()->rowCount(), 2);
    list1->setCurrentRow(3); // "305": category 3 has nothing either
    QCOMPARE(child<QLabel>(&form, "Label_stat")->text(), QStringLiteral("设备保养项目定义——尚无定义"));

    // ticking two machines on "单台设备" and answering No opens nothing
    tab1->setCurrentIndex(0);
    // The test checks that the tab switch has finished before it ticks machines.
    QVERIFY(form.ib_move_complete);
    tickAll(list2, true);
    // Queues the answer for the next message box. Declining the warning must leave the window in
    // Browse.
    boxes.answer(QMessageBox::No);
    form.toolbarClick("edit");
    QCOMPARE(boxes.lastText(), QStringLiteral("此项操作将删除复选框中所选设备的原有保养定义，并进行统一定义，是否继续？"));
    QCOMPARE(form.mode(), Form_bydy::Mode::Browse);

    // "设备类别" with no category chosen: empty grid, 修改 off
    child<QTabWidget>(&form, "SSTab2")->setCurrentIndex(1);
    QCOMPARE(form.itemEditor()->model()->rowCount(), 0);
    QVERIFY(!action(&form, "edit")->isEnabled());
    QVERIFY(child<QLineEdit>(&form, "Text_xmbh")->text().isEmpty());

    // the second level shows only its own rows
    caller_tag() = QStringLiteral("by2");
    Form_bydy level2(p.db, nullptr);
    QCOMPARE(level2.windowTitle(), QStringLiteral("二级保养定义"));
    QCOMPARE(child<MachineList>(&level2, "List1")->count(), 0);
    QCOMPARE(child<QTreeWidget>(&level2, "TreeView1")->topLevelItemCount(), 0);
    QVERIFY(!action(&level2, "edit")->isEnabled());
}

void TstMaintenanceGui::scheduleEditing()
{
    Plant p;
    msg::Script boxes;
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    // On the schedule tab 修改 enters ScheduleEditing and locks SSTab1. Save stays off until a field
    // changes.
    form.toolbarClick("edit");
    QCOMPARE(form.mode(), Form_bydy::Mode::ScheduleEditing);
    QVERIFY(!child<QTabWidget>(&form, "SSTab1")->isEnabled());
    QVERIFY(!action(&form, "save")->isEnabled());

    auto *cost = child<QLineEdit>(&form, "Text7");
    QTest::keyClicks(cost, "12.5");
    // A period in Text8 is refused with a message, because that field takes only digits.
    QTest::keyClick(child<QLineEdit>(&form, "Text8"), Qt::Key_Period);
    QCOMPARE(boxes.lastText(), QStringLiteral("项目编号必须为阿拉伯数字！"));
    // The cycle field is left empty; the stored cycle becomes 0.
    child<QLineEdit>(&form, "Text5")->clear();
    // setCurrentIndex does not emit activated, so the signal is sent by hand to act like a user's
    // choice. Index 1 stores the unit '年'.
    child<QComboBox>(&form, "Combo1")->setCurrentIndex(1);
    Q_EMIT child<QComboBox>(&form, "Combo1")->activated(1);
    QVERIFY(action(&form, "save")->isEnabled());
    form.toolbarClick("save");
    // Traced: cycle 0 from the empty field, unit 年 from index 1, the date untouched, and cost 12.5
    // from Text7.
    QCOMPARE(column(p.db, "SELECT byzq||dw||rq||'/'||jhsy FROM by1_sbpymx WHERE sbnm=?", {p.a}),
             QStringList{"0年2026-01-05/12.5"});
    // Saving keeps the window in ScheduleEditing and turns save off again until the next change.
    QCOMPARE(form.mode(), Form_bydy::Mode::ScheduleEditing); // stays, with save off
    QVERIFY(!action(&form, "save")->isEnabled());

    // undo brings back the stored value; 返回 without pending changes asks nothing
    QTest::keyClicks(cost, "9");
    form.toolbarClick("undo");
    QCOMPARE(cost->text(), QStringLiteral("12.5"));
    boxes.clear();
    form.toolbarClick("cancel");
    // With nothing pending, 返回 shows no box.
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(form.mode(), Form_bydy::Mode::Browse);
}

// The month's plan or an execution moves the last maintenance date while the schedule is being
// edited: a save of the cycle keeps the new date; a field changed on both sides is named.
void TstMaintenanceGui::scheduleSaveKeepsOtherChanges()
{
    Plant p;
    msg::Script boxes;
    DbError e;
    // A second connection to the same file plays the other program.
    Connection other = Connection::open(equipmentDbPath(p.base.base()), &e);
    QVERIFY(!e);
    caller_tag() = QStringLiteral("by2");
    mustExec(p.db, "INSERT INTO by2_sbpymx(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(?,6,'月','2026-01-05',0,0,0)", {p.a});
    Form_bydy form(p.db, nullptr);
    form.toolbarClick("edit");
    QCOMPARE(form.mode(), Form_bydy::Mode::ScheduleEditing);
    // The other program commits after the form has loaded its values, so the form still holds the
    // old date and jhtj.
    mustExec(other.db(), "UPDATE by2_sbpymx SET rq='2026-03-05', jhtj=2 WHERE sbnm=?", {p.a});

    auto *cycle = child<QLineEdit>(&form, "Text5");
    // Select-all makes the typed "7" replace the cycle 6.
    cycle->selectAll();
    QTest::keyClicks(cycle, "7");
    // Only the field the user changed is written. The other program's rq and jhtj survive, and no
    // conflict is reported because neither field was changed in the form.
    form.toolbarClick("save");
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(column(p.db, "SELECT byzq||dw||rq||'/'||jhtj FROM by2_sbpymx WHERE sbnm=?", {p.a}),
             QStringList{"7月2026-03-05/2"});

    // the cost on both sides: 否 takes the stored one, 是 saves the user's
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        mustExec(other.db(), "UPDATE by2_sbpymx SET jhsy=jhsy+5 WHERE sbnm=?", {p.a});
        auto *cost = child<QLineEdit>(&form, "Text7");
        cost->selectAll();
        QTest::keyClicks(cost, "8");
        boxes.clear();
        boxes.answer(answer);
        form.toolbarClick("save");
        QCOMPARE(boxes.count(), 1);
        const QString stored = answer == QMessageBox::Yes ? QStringLiteral("10") : QStringLiteral("5");
        QVERIFY2(boxes.lastText().contains(QStringLiteral("计划保养费用：现为“%1”，您改为“8”").arg(stored)), qPrintable(boxes.lastText()));
        QCOMPARE(column(p.db, "SELECT printf('%g',jhsy) FROM by2_sbpymx WHERE sbnm=?", {p.a}),
                 QStringList{answer == QMessageBox::Yes ? "8" : "5"});
        QCOMPARE(cost->text(), answer == QMessageBox::Yes ? QStringLiteral("8") : QStringLiteral("5"));
    }
}

void TstMaintenanceGui::itemEditingAndCategories()
{
    Plant p;
    msg::Script boxes;
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    child<QTabWidget>(&form, "SSTab1")->setCurrentIndex(0);
    form.toolbarClick("edit");
    // On the items tab 修改 enters ItemEditing instead, and List2 is locked so the current machine
    // cannot change.
    QCOMPARE(form.mode(), Form_bydy::Mode::ItemEditing);
    QVERIFY(!child<MachineList>(&form, "List2")->isEnabled());
    QVERIFY(action(&form, "add")->isEnabled() && action(&form, "delete")->isEnabled());

    auto *number = child<QLineEdit>(&form, "Text_xmbh");
    auto *name = child<QLineEdit>(&form, "Text_xmmc");
    form.toolbarClick("add");
    auto *grid = child<QTableView>(&form, "DataGrid1");
    QVERIFY(grid->isEnabled()); // enabled until the new item's first change
    // Only 4 characters fit. The fifth, "x", is refused with a message and the text stays "0101".
    // The grid is disabled by the first change.
    QTest::keyClicks(number, "0101x");
    QVERIFY(!grid->isEnabled());
    QCOMPARE(boxes.lastText(), QStringLiteral("项目编号只有4位！"));
    QCOMPARE(number->text(), QStringLiteral("0101"));
    const int shown = boxes.count();
    QTest::keyClick(number, Qt::Key_Tab); // Tab is no typed character: no refusal
    QCOMPARE(boxes.count(), shown);
    // With the cursor at 2, Delete removes the third character: "0101" becomes "011". Backspace
    // then removes the second: "011" becomes "01". Neither counts as a refused character.
    number->setCursorPosition(2);
    qorva::test::pressDelete(number); // Delete carries "\x7f": it deletes, also in a full field
    QCOMPARE(number->text(), QStringLiteral("011"));
    QTest::keyClick(number, Qt::Key_Backspace);
    QCOMPARE(number->text(), QStringLiteral("01"));
    QCOMPARE(boxes.count(), shown);
    number->end(false);
    QTest::keyClicks(number, QStringLiteral("01"));
    // The name limit counts bytes, and this character counts as two. 11 of them make 22, above 20,
    // so the text is refused and the field is emptied.
    name->setText(QString(11, QChar(0x8F66))); // 22 bytes
    QCOMPARE(boxes.lastText(), QStringLiteral("输入内容长度不能超过20个字符！"));
    QVERIFY(name->text().isEmpty());
    name->setText(QStringLiteral("导轨"));
    QVERIFY(!action(&form, "add")->isEnabled() && !child<QTableView>(&form, "DataGrid1")->isEnabled());
    // Rows are expected in xmbh order, with the new 0101 after a's 00 and 01.
    form.toolbarClick("save");
    QCOMPARE(column(p.db, "SELECT xmbh||xmmc FROM by1_xmdy WHERE sbnm=? ORDER BY xmbh", {p.a}),
             (QStringList{"00", "01润滑", "0101导轨"}));
    QVERIFY(form.ib_save_add);
    QCOMPARE(number->text(), QStringLiteral("0101")); // the new row is current

    // closing with a pending change asks, No keeps the window
    name->setText(QStringLiteral("导轨面"));
    boxes.answer(QMessageBox::No);
    // The window is shown so that close() runs its close handling and isVisible() can tell whether
    // No kept it open.
    form.show();
    form.close();
    QCOMPARE(boxes.lastText(), QStringLiteral("是否放弃自上次保存之后的修改？"));
    QVERIFY(form.isVisible());
    boxes.answer(QMessageBox::Yes);
    form.toolbarClick("cancel");
    QCOMPARE(boxes.lastText(), QStringLiteral("是否放弃本次修改？"));
    QCOMPARE(form.mode(), Form_bydy::Mode::Browse);

    // a category's item is stored with its code and no machine
    child<QTabWidget>(&form, "SSTab2")->setCurrentIndex(1);
    auto *tree = child<QTreeWidget>(&form, "TreeView1");
    // findCategoryNode looks a node up by its category code in the tree.
    QTreeWidgetItem *node10 = findCategoryNode(tree, "10");
    QVERIFY(node10);
    // a category chosen from the keyboard shows its items as a click does
    tree->setFocus();
    // Home makes "1" current and Down moves to "10". is_lbbh follows the current node from the
    // keyboard, not only from clicks.
    QTest::keyClick(tree, Qt::Key_Home);
    QCOMPARE(form.is_lbbh, QStringLiteral("1"));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem(), node10);
    QCOMPARE(form.is_lbbh, QStringLiteral("10"));
    tree->setCurrentItem(node10);
    Q_EMIT tree->itemClicked(node10, 0);
    QCOMPARE(form.is_lbbh, QStringLiteral("10"));
    // Category 10 shows its 00 and 01 rows.
    QCOMPARE(form.itemEditor()->model()->rowCount(), 2);
    form.toolbarClick("edit");
    form.toolbarClick("add");
    QTest::keyClicks(number, "02");
    form.toolbarClick("save");
    // A category item is stored under nbbh with no machine key.
    QCOMPARE(count(p.db, "by1_xmdy", "nbbh='10' AND sbnm IS NULL AND xmbh='02'"), 1);
    // Leaves the edit mode so the deletion buttons below act from Browse.
    form.toolbarClick("cancel");

    // a category with children cannot be deleted; a leaf can
    tree->setCurrentItem(findCategoryNode(tree, "1"));
    // Category "1" is refused with the message quoted below, so none of its rows are touched.
    child<QPushButton>(&form, "Command_del2")->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("所选类别包含子类别，请先删除子类别！"));
    tree->setCurrentItem(node10);
    boxes.answer(QMessageBox::Yes);
    child<QPushButton>(&form, "Command_del2")->click();
    // With 是, every row with nbbh '10' is removed and the current category becomes "1".
    QCOMPARE(count(p.db, "by1_xmdy", "nbbh='10'"), 0);
    QCOMPARE(form.is_lbbh, QStringLiteral("1"));

    // deleting machines from the schedule list keeps their items
    child<QTabWidget>(&form, "SSTab1")->setCurrentIndex(1);
    auto *list1 = child<MachineList>(&form, "List1");
    // With nothing ticked, the button only shows a message.
    child<QPushButton>(&form, "Command_del")->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("请在复选框中选择所要删除的设备！"));
    tickAll(list1, true);
    boxes.answer(QMessageBox::Yes);
    child<QPushButton>(&form, "Command_del")->click();
    QCOMPARE(list1->count(), 0);
    QCOMPARE(count(p.db, "by1_sbpymx"), 0);
    // a's three items (00, 01, 0101) remain after its schedule row is gone. The label then reports
    // no definition because the list is empty.
    QCOMPARE(count(p.db, "by1_xmdy", "sbnm=?", {p.a}), 3);
    QCOMPARE(child<QLabel>(&form, "Label_stat")->text(), QStringLiteral("设备保养项目定义——尚无定义"));
    QVERIFY(!action(&form, "edit")->isEnabled());
    QVERIFY(child<QPushButton>(&form, "Command_add")->isEnabled());
    QVERIFY(!child<QPushButton>(&form, "Command_del")->isEnabled());
}

// The shell's add-equipment picker appends to List1 and, through the window catalog, opens the
// schedule field editor on exactly the new machines.
void TstMaintenanceGui::addMachinesThroughPicker()
{
    Plant p;
    msg::Script boxes;
    // The picker reaches the schedule field editor through the window catalog, so the windows are
    // registered first.
    registerMaintenanceWindows();
    // The only machine outside the schedule, hence the single candidate under Option_all.
    const qint64 fresh = p.base.addMachine({"301", "磨床"});
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    auto *list1 = child<MachineList>(&form, "List1");
    // a is ticked first, to show that the add clears earlier ticks.
    list1->item(0)->setCheckState(Qt::Checked);
    bool editorSeen = false;
    // Both dialogs are modal and block in their own loops. The test queues each step with a zero
    // timer that fires inside the dialog's loop. The editor step is queued before Command1_Click
    // opens it.
    QTimer::singleShot(0, this, [&] {
        auto *picker = qobject_cast<Form_bydy_sbadd *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        child<QRadioButton>(picker, "Option_all")->click();
        auto *candidates = child<MachineList>(picker, "List1");
        QCOMPARE(candidates->count(), 1);
        candidates->item(0)->setCheckState(Qt::Checked);
        QTimer::singleShot(0, this, [&] {
            auto *editor = qobject_cast<Form_bydy_define1 *>(QApplication::activeModalWidget());
            QVERIFY(editor);
            editorSeen = true;
            // Reached through the picker, the editor works in New mode.
            QCOMPARE(*editor->field(), ScheduleField::New);
            // Only the cycle is typed; the unit comes preset as 月 and the date from the fixed
            // clock.
            QTest::keyClicks(child<QLineEdit>(editor, "Text1"), "6");
            editor->toolbarClick("save");
            editor->toolbarClick("exit");
        });
        picker->Command1_Click();
    });
    child<QPushButton>(&form, "Command_add")->click();
    QVERIFY(editorSeen);
    QCOMPARE(list1->count(), 4);
    QCOMPARE(tickedKeys(list1), QList<qint32>{qint32(fresh)}); // the add unticked the others first
    QCOMPARE(column(p.db, "SELECT byzq||dw||rq FROM by1_sbpymx WHERE sbnm=?", {fresh}), QStringList{"6月2026-03-31"});
    // a's cycle 3 shows the editor wrote only the new machine.
    QCOMPARE(column(p.db, "SELECT byzq FROM by1_sbpymx WHERE sbnm=?", {p.a}), QStringList{"3"});
}

void TstMaintenanceGui::severalMachines()
{
    Plant p;
    msg::Script boxes;
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    child<QTabWidget>(&form, "SSTab1")->setCurrentIndex(0);
    // List2 holds a and c. Form_bydy_define reads the ticked set from its parent form.
    tickAll(child<MachineList>(&form, "List2"), true); // a and c
    Form_bydy_define define(p.db, &form);
    // The shared work list starts with only the header 00.
    QCOMPARE(define.itemEditor()->model()->numbers(), QStringList{"00"});
    QCOMPARE(count(p.db, "by1_xmdy", "sbnm=?", {p.a}), 2); // opening touches no machine

    define.toolbarClick("add");
    // The blanks around " 05 " are dropped and "05" is stored.
    child<QLineEdit>(&define, "Text_xmbh")->setText(" 05 "); // pasted with blanks
    child<QLineEdit>(&define, "Text_xmmc")->setText("紧固");
    define.toolbarClick("save");
    // Saving replaces each ticked machine's items with the work list, so a loses its 01. Category
    // 10's two rows are untouched.
    for (qint64 id : {p.a, p.c})
        QCOMPARE(column(p.db, "SELECT xmbh||xmmc FROM by1_xmdy WHERE sbnm=? ORDER BY xmbh", {id}), (QStringList{"00", "05紧固"}));
    QCOMPARE(count(p.db, "by1_xmdy", "nbbh='10'"), 2);

    // the template manager applies to the work list and the machines in one transaction
    QVERIFY(!saveTemplate(p.db, templateKind(KindId::By1), 7, "车床", {{"00", "", "", ""}, {"01", "润滑", "", ""}}));
    // This tag makes the manager apply to the Form_bydy_define window that is its parent.
    caller_tag() = QStringLiteral("form_bydy_define");
    Form_bydy_mod manager(p.db, &define);
    // Templates sit as children of the first top-level node.
    QTreeWidgetItem *node = manager.tree()->topLevelItem(0)->child(0);
    manager.nodeClicked(node);
    boxes.answer(QMessageBox::Yes);
    manager.toolbarClick("mod");
    QCOMPARE(boxes.lastText(), QStringLiteral("此项操作将用所选模板覆盖多台设备的保养定义，是否继续？"));
    QCOMPARE(define.itemEditor()->model()->numbers(), (QStringList{"00", "01"}));
    QCOMPARE(column(p.db, "SELECT xmbh FROM by1_xmdy WHERE sbnm=? ORDER BY xmbh", {p.c}), (QStringList{"00", "01"}));
    // After the template is applied, the work list counts as saved: save is off and ib_save_add is
    // set.
    QVERIFY(!child<QAction>(&define, "save")->isEnabled() && define.ib_save_add);
}

void TstMaintenanceGui::scheduleFieldEditor()
{
    Plant p;
    msg::Script boxes;
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    auto *list1 = child<MachineList>(&form, "List1");
    // Rows 0 and 2 are a and c; b is left out.
    list1->item(0)->setCheckState(Qt::Checked);
    list1->item(2)->setCheckState(Qt::Checked);

    // This tag picks the cycle field. The unit is preset, and that does not turn save on.
    caller_tag() = QStringLiteral("保养周期");
    Form_bydy_define1 editor(p.db, &form);
    editor.show();
    QVERIFY(!child<QAction>(&editor, "save")->isEnabled()); // presetting the unit is no change
    QVERIFY(!child<QLineEdit>(&editor, "Text2")->isEnabled());
    auto *cycle = child<QLineEdit>(&editor, "Text1");
    // Return with the field empty is refused with a message.
    QTest::keyClick(cycle, Qt::Key_Return);
    QCOMPARE(boxes.lastText(), QStringLiteral("项目编号必须为阿拉伯数字！"));
    QTest::keyClicks(cycle, "6");
    editor.toolbarClick("save");
    QCOMPARE(column(p.db, "SELECT sbnm||byzq||dw FROM by1_sbpymx ORDER BY sbnm"),
             (QStringList{QString::number(p.a) + "6月", QString::number(p.b) + "3月", QString::number(p.c) + "6月"}));
    QVERIFY(!child<QAction>(&editor, "save")->isEnabled());

    // A tag that names no field is reported with a message when the editor is shown.
    caller_tag() = QStringLiteral("其他");
    Form_bydy_define1 wrong(p.db, &form);
    wrong.show();
    QCOMPARE(boxes.lastText(), QStringLiteral("选择出错"));
}

void TstMaintenanceGui::templates()
{
    Plant p;
    msg::Script boxes;
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    child<QTabWidget>(&form, "SSTab1")->setCurrentIndex(0); // machine a: 00, 01
    // This tag saves the items of the form's current machine, a, as a template. An empty name is
    // refused first.
    caller_tag() = QStringLiteral("form_bydy");
    Form_bydy_ask ask(p.db, &form);
    ask.Command1_Click();
    QCOMPARE(boxes.lastText(), QStringLiteral("请输入模板名称！"));
    child<QLineEdit>(&ask, "Text1")->setText("车床");
    ask.Command1_Click();
    // The first template gets number 1.
    QCOMPARE(column(p.db, "SELECT mbbh||mbmc FROM by1_mbmc"), QStringList{"1车床"});
    QCOMPARE(column(p.db, "SELECT xmbh||xmmc FROM by1_mbmx WHERE mbbh=1 ORDER BY xmbh"), (QStringList{"00", "01润滑"}));
    QVERIFY(form.ib_move_complete);

    // applied to the machine shown (c), with nothing ticked
    child<MachineList>(&form, "List2")->setCurrentRow(1);
    caller_tag() = QStringLiteral("form_bydy_sb");
    {
        Form_bydy_mod manager(p.db, &form);
        manager.toolbarClick("mod");
        QCOMPARE(boxes.lastText(), QStringLiteral("请选择模板！"));
        manager.nodeClicked(manager.tree()->topLevelItem(0)->child(0));
        boxes.answer(QMessageBox::Yes);
        manager.toolbarClick("mod");
    }
    QCOMPARE(column(p.db, "SELECT xmbh FROM by1_xmdy WHERE sbnm=? ORDER BY xmbh", {p.c}), (QStringList{"00", "01"}));
    // The form's grid shows c's two new rows.
    QCOMPARE(form.itemEditor()->model()->rowCount(), 2);

    // renamed (an empty name keeps the old one), then deleted with its rows
    caller_tag() = QStringLiteral("form_bydy_read");
    Form_bydy_mod manager(p.db, &form);
    QVERIFY(!child<QAction>(&manager, "mod")->isEnabled());
    QTreeWidgetItem *node = manager.tree()->topLevelItem(0)->child(0);
    // the template is chosen from the keyboard as well: its rows follow the current node
    manager.tree()->setFocus();
    QTest::keyClick(manager.tree(), Qt::Key_Home);
    // Home lands on the top-level node and Down on the template. The table follows the current
    // node with the template's two rows.
    QTest::keyClick(manager.tree(), Qt::Key_Down);
    QCOMPARE(manager.tree()->currentItem(), node);
    QCOMPARE(child<QTableView>(&manager, "DataGrid1")->model()->rowCount(), 2);
    manager.toolbarClick("rename");
    // An empty new name leaves both the stored name and the node text unchanged.
    manager.finishRename(QString());
    QCOMPARE(node->text(0), QStringLiteral("车床"));
    manager.toolbarClick("rename");
    manager.finishRename("普通车床");
    QCOMPARE(column(p.db, "SELECT mbmc FROM by1_mbmc WHERE mbbh=1"), QStringList{"普通车床"});
    boxes.answer(QMessageBox::Yes);
    // With 是, the template's name row and all its item rows are removed, along with its node.
    manager.toolbarClick("delete");
    QCOMPARE(count(p.db, "by1_mbmc"), 0);
    QCOMPARE(count(p.db, "by1_mbmx"), 0);
    QCOMPARE(manager.tree()->topLevelItem(0)->childCount(), 0);
}

// The window holds no statement open between the user's actions: after another program has
// committed, its own writes still go through (an open read would pin the old snapshot).
void TstMaintenanceGui::anotherProgramCommits()
{
    Plant p;
    msg::Script boxes;
    DbError err;
    // openEquipment opens the same base's equipment file as a second connection.
    Connection other = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);

    // The other connection commits between the form's reads and writes.
    mustExec(other.db(), "INSERT INTO by2_xmdy(sbnm,xmbh) VALUES(?,'00')", {p.a});
    form.toolbarClick("edit");
    QTest::keyClicks(child<QLineEdit>(&form, "Text9"), "5");
    form.toolbarClick("save");
    // The form's own schedule save still goes through after that commit.
    QCOMPARE(count(p.db, "by1_sbpymx", "sbnm=? AND jhgs=5", {p.a}), 1);
    form.toolbarClick("cancel");

    // Switching to the items tab reads the item list at this point.
    child<QTabWidget>(&form, "SSTab1")->setCurrentIndex(0); // the items list is read now
    // A second commit lands after that read and before the item save.
    mustExec(other.db(), "INSERT INTO by2_xmdy(sbnm,xmbh) VALUES(?,'00')", {p.b});
    form.toolbarClick("edit");
    form.toolbarClick("add");
    QTest::keyClicks(child<QLineEdit>(&form, "Text_xmbh"), "02");
    form.toolbarClick("save");
    QCOMPARE(count(p.db, "by1_xmdy", "sbnm=? AND xmbh='02'", {p.a}), 1);
    // Both saves finish without a single message box.
    QCOMPARE(boxes.count(), 0);
}

void TstMaintenanceGui::screenshots()
{
    const QString dir = qEnvironmentVariable("QORVA_SCREENSHOTS");
    // The test is skipped unless the variable names a folder.
    if (dir.isEmpty())
        QSKIP("set QORVA_SCREENSHOTS to a folder to save the windows' pictures");
    Plant p;
    msg::Script boxes;
    caller_tag() = QStringLiteral("by1");
    Form_bydy form(p.db, nullptr);
    form.show();
    // Waiting for the window to be exposed lets grab() capture a painted window.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.grab().save(dir + "/Form_bydy_schedule.png");
    child<QTabWidget>(&form, "SSTab1")->setCurrentIndex(0);
    form.toolbarClick("edit");
    form.grab().save(dir + "/Form_bydy_items.png");
    form.toolbarClick("cancel");
    tickAll(child<MachineList>(&form, "List2"), true);
    Form_bydy_define define(p.db, &form);
    define.show();
    define.grab().save(dir + "/Form_bydy_define.png");
    // This tag opens the field editor in its new-row state for the picture.
    caller_tag() = QStringLiteral("新增");
    Form_bydy_define1 editor(p.db, &form);
    editor.show();
    editor.grab().save(dir + "/Form_bydy_define1.png");
    Form_bydy_define_choose choose(p.db, &form);
    choose.show();
    choose.grab().save(dir + "/Form_bydy_define_choose.png");
    // Two templates give the manager's tree something to show.
    QVERIFY(!saveTemplate(p.db, templateKind(KindId::By1), 1, "车床", {{"00", "", "", ""}, {"01", "润滑", "按时加油", "张三"}}));
    QVERIFY(!saveTemplate(p.db, templateKind(KindId::By1), 2, "钻床", {{"00", "", "", ""}}));
    caller_tag() = QStringLiteral("form_bydy_sb");
    Form_bydy_mod manager(p.db, &form);
    manager.show();
    manager.nodeClicked(manager.tree()->topLevelItem(0)->child(0));
    manager.grab().save(dir + "/Form_bydy_mod.png");
    caller_tag() = QStringLiteral("form_bydy");
    Form_bydy_ask ask(p.db, &form);
    ask.show();
    ask.grab().save(dir + "/Form_bydy_ask.png");
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(TstMaintenanceGui)
#include "tst_maintenance_gui.moc"
