// The query program as a user works it: the side bar and the menus open one window per kind,
// the machine list follows the keys and the picker, the pages show the current machine, and the
// custom daily-work check lists the picked range.
#include "QueryPlant.h"
#include "core/Clock.h"
#include "core/ReadSession.h"
#include "daily/Form_rcgz.h"
#include "fixture/Controls.h"
#include "fixture/Typing.h"
#include "gui/MessageBox.h"
#include "picker/Form_find_sb.h"
#include "shell/MDIForm_main.h"
#include "shell/Module_main.h"
#include "shell/SideBar.h"
#include "single/ConditionBinding.h"
#include "single/Form_dtsbcx.h"
#include "single/MachinePageViews.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace qorva;
using namespace qorva::test;
using namespace quillet;

namespace {

// The plant, quillet's read-only connection on it, and its main window on the screen.
struct Program {
    QueryPlant plant;
    std::unique_ptr<ReadSession> session;
    MDIForm_main window;
    Program()
    {
        DbError err;
        session = ReadSession::open(plant.base.base(), &err);
        window.MDIForm_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Clicks the side-bar button `key` of group `group`, opening the group first.
    void sideButton(int group, const char *key)
    {
        QTest::mouseClick(window.sideBar()->header(group), Qt::LeftButton);
        QToolBar *bar = window.sideBar()->toolbar(group);
        QWidget *button = bar->widgetForAction(action(bar, key));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    int children() const { return int(window.mdiArea()->subWindowList().size()); }
};

void clickTab(QTabWidget *tabs, const QString &caption)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == caption)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    }
}

} // namespace

class TestQueryGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Clock::reset(); }
    void startWithoutDatabase();
    void oneCheckWindowPerPeriod();
    void queryWindowKeepsItsState();
    void listFollowsKeysAndSort();
    void filterThroughThePicker();
    void customRangeOnCheck();
    void pickerGoesWithItsWindow();
};

void TestQueryGui::startWithoutDatabase()
{
    QTemporaryDir empty;
    msg::Script script;
    QVERIFY(!startQuillet(empty.path()));
    QCOMPARE(script.count(), 1);
    QCOMPARE(script.shown().first().title, QStringLiteral("操作提示"));
    QVERIFY(script.lastText().contains(QStringLiteral("equipmentdata.db")));
}

// A period's window is made once and raised when asked again, without a new period; another
// period opens its own; a closed one comes back with its period computed anew.
void TestQueryGui::oneCheckWindowPerPeriod()
{
    Program p;
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    p.sideButton(1, "tian");
    Form_rcgz *day = p.window.checkWindow(QStringLiteral("tian"));
    QVERIFY(day);
    QCOMPARE(day->windowTitle(), QStringLiteral("日常工作检查——本天"));
    QCOMPARE(day->period().start, QDate(2026, 12, 14));
    QCOMPARE(day->parentWidget()->geometry().topLeft(), QPoint(0, 0));

    Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    p.window.findChild<QAction *>(QStringLiteral("mnu_tian"))->trigger();
    QCOMPARE(p.children(), 1);
    QCOMPARE(day->period().start, QDate(2026, 12, 14));

    p.sideButton(1, "zhou");
    QCOMPARE(p.children(), 2);
    QCOMPARE(p.window.checkWindow(QStringLiteral("zhou"))->windowTitle(), QStringLiteral("日常工作检查——本周"));
    p.window.findChild<QAction *>(QStringLiteral("mnu_tian"))->trigger();
    QCOMPARE(p.window.mdiArea()->activeSubWindow()->widget(), day);

    day->parentWidget()->close();
    QTRY_VERIFY(!p.window.checkWindow(QStringLiteral("tian")));
    p.window.findChild<QAction *>(QStringLiteral("mnu_tian"))->trigger();
    QCOMPARE(p.window.checkWindow(QStringLiteral("tian"))->period().start, QDate(2026, 12, 15));
    QCOMPARE(p.children(), 2);
}

void TestQueryGui::queryWindowKeepsItsState()
{
    Program p;
    p.sideButton(0, "dtsbcx");
    Form_dtsbcx *query = p.window.queryWindow();
    QVERIFY(query);
    QCOMPARE(query->list().rowCount(), 4);
    clickTab(query->tabs(), QStringLiteral("设备台时"));
    p.window.findChild<QAction *>(QStringLiteral("mnu_dtsbcx"))->trigger();
    QCOMPARE(p.children(), 1);
    QCOMPARE(p.window.queryWindow(), query);
    QCOMPARE(query->tabs()->tabText(query->tabs()->currentIndex()), QStringLiteral("设备台时"));
}

// Moving through the list by keys names the machine in the caption; a page shows the machine
// current when its tab is chosen; the sort box orders by the department's number.
void TestQueryGui::listFollowsKeysAndSort()
{
    Program p;
    p.window.runCommand(QStringLiteral("dtsbcx"));
    Form_dtsbcx *query = p.window.queryWindow();
    QTableView *grid = query->machineGrid();
    QCOMPARE(column(grid, QStringLiteral("设备编号")), (QStringList{"A01", "A02", "B01", "C01"}));
    QCOMPARE(query->windowTitle(), QStringLiteral("设备查询        A01  车床  C6140"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(query->windowTitle(), QStringLiteral("设备查询        A02  O'Neil  X1"));
    QTest::keyClick(grid, Qt::Key_Up);

    clickTab(query->tabs(), QStringLiteral("一级保养"));
    MachinePageView *page = query->page(QStringLiteral("一级保养"));
    QCOMPARE(page->field(QStringLiteral("byzq"))->text(), QStringLiteral("3"));
    QCOMPARE(page->field(QStringLiteral("jhsy"))->text(), QStringLiteral("120.5"));
    QCOMPARE(column(page->grid(1), QStringLiteral("保养时间")), QStringList{"2026年12月1日"});
    clickTab(query->tabs(), QStringLiteral("设备台时"));
    QCOMPARE(column(query->page(QStringLiteral("设备台时"))->grid(0), QStringLiteral("设备可利用率")), QStringList{"95.50%"});
    QCOMPARE(column(query->page(QStringLiteral("设备台时"))->grid(0), QStringLiteral("统计时间")), QStringList{"2026年12月"});

    clickTab(query->tabs(), QStringLiteral("设备列表"));
    auto *sort = child<QComboBox>(query, QStringLiteral("Combo1"));
    QCOMPARE(sort->currentIndex(), -1);
    sort->setFocus();
    QTest::keyClick(sort, Qt::Key_Down);
    QTest::keyClick(sort, Qt::Key_Down);
    QTest::keyClick(sort, Qt::Key_Down);
    QCOMPARE(sort->currentText(), QStringLiteral("使用部门"));
    QCOMPARE(column(grid, QStringLiteral("设备编号")), (QStringList{"A02", "C01", "B01", "A01"}));
    QCOMPARE(query->windowTitle(), QStringLiteral("设备查询        A02  O'Neil  X1"));
}

// A name with a quote typed into the picker finds its machine; the sort chosen stays; "取消筛选"
// lists every machine again.
void TestQueryGui::filterThroughThePicker()
{
    Program p;
    p.window.runCommand(QStringLiteral("dtsbcx"));
    Form_dtsbcx *query = p.window.queryWindow();
    auto *sort = child<QComboBox>(query, QStringLiteral("Combo1"));
    sort->setFocus();
    QTest::keyClick(sort, Qt::Key_Down);
    QTest::keyClick(sort, Qt::Key_Down); // 设备名称
    QStringList found;
    onNextDialog([&](QDialog *d) {
        auto *picker = qobject_cast<Form_find_sb *>(d);
        QVERIFY(picker);
        QCOMPARE(picker->parentWidget(), &p.window);
        auto *name = child<QLineEdit>(picker, QStringLiteral("Text2(1)"));
        name->setFocus();
        typeText(name, QStringLiteral("O'Neil"));
        QTest::mouseClick(child<QPushButton>(picker, QStringLiteral("cmdFind1")), Qt::LeftButton);
        found = column(query->machineGrid(), QStringLiteral("设备编号"));
        QVERIFY(picker->isVisible()); // open for a refined search
        picker->reject();
    });
    QTest::mouseClick(child<QPushButton>(query, QStringLiteral("Command_filter")), Qt::LeftButton);
    QCOMPARE(found, QStringList{"A02"});
    QVERIFY(!query->is_condition.isEmpty());
    QTest::mouseClick(child<QPushButton>(query, QStringLiteral("Command_all")), Qt::LeftButton);
    QCOMPARE(column(query->machineGrid(), QStringLiteral("设备编号")), (QStringList{"A02", "A01", "C01", "B01"}));
}

void TestQueryGui::customRangeOnCheck()
{
    Program p;
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    p.window.runCommand(QStringLiteral("custom"));
    Form_rcgz *check = p.window.checkWindow(QStringLiteral("custom"));
    QCOMPARE(check->windowTitle(), QStringLiteral("日常工作检查——自定义时间段"));
    QCOMPARE(check->rows().rowCount(), 0);
    auto *from = child<QDateEdit>(check, QStringLiteral("DTPicker1"));
    QVERIFY(from->isVisible());
    QCOMPARE(from->date(), QDate(2026, 12, 14));
    from->setDate(QDate(2026, 12, 1));
    child<QDateEdit>(check, QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 31));
    QTest::mouseClick(child<QPushButton>(check, QStringLiteral("Command_retrieve")), Qt::LeftButton);
    QCOMPARE(column(check->grid(0), QStringLiteral("计划保养时间")), (QStringList{"2026年12月1日", "2026年12月31日"}));
    clickTab(check->tabs(), QStringLiteral("维修"));
    QCOMPARE(column(check->grid(5), QStringLiteral("维修类别")), (QStringList{"中修", "小修", "大修"}));
    QVERIFY(check->grid(5)->isVisible());
}

// The main window, which goes when it is closed as the program sets it up, is closed from outside
// while the condition picker it owns is open: the picker goes with it, once, and the call returns.
void TestQueryGui::pickerGoesWithItsWindow()
{
    QueryPlant plant;
    DbError err;
    const std::unique_ptr<ReadSession> session = ReadSession::open(plant.base.base(), &err);
    auto *window = new MDIForm_main;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->MDIForm_Load();
    window->show();
    const QPointer<MDIForm_main> alive(window);
    bool picked = false;
    onNextDialog([&](QDialog *d) {
        picked = qobject_cast<Form_find_sb *>(d) && d->parentWidget() == window;
        window->close();
    });
    showConditionPicker(window);
    QVERIFY(picked);
    QTRY_VERIFY(!alive);
}

QTEST_MAIN(TestQueryGui)
#include "tst_query_gui.moc"
