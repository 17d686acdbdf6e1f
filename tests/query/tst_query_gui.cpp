// The query program as a user works it: it starts from a data folder it may only read, the side
// bar and the menus open one window per kind, the machine list follows the keys and the picker,
// the pages show the current machine, and the custom daily-work check lists the picked range.
#include "QueryPlant.h"
#include "core/Clock.h"
#include "core/InUseLock.h"
#include "core/Paths.h"
#include "core/ReadSession.h"
#include "core/Submain.h"
#include "daily/Form_rcgz.h"
#include "fixture/Controls.h"
#include "fixture/OrdinaryUser.h"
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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <optional>
#include <sys/stat.h>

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

// Clicks the side-bar button `key` of group `group` of `window`, opening the group first.
void clickSideButton(MDIForm_main *window, int group, const char *key)
{
    QTest::mouseClick(window->sideBar()->header(group), Qt::LeftButton);
    QToolBar *bar = window->sideBar()->toolbar(group);
    QWidget *button = bar->widgetForAction(action(bar, key));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void setMode(const QString &path, int mode) { QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0); }

// Another program with the equipment database open: this test run again as "--writer <database>";
// each line sent names machine A01 anew and is answered "done" once committed.
struct OtherWriter {
    QProcess process;
    explicit OtherWriter(const QString &database)
    {
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--writer"), database});
        QVERIFY(process.waitForReadyRead(10000));
        QCOMPARE(process.readLine().trimmed(), QByteArray("ready"));
    }
    void renameA01(const QString &name)
    {
        process.write(name.toUtf8() + '\n');
        QVERIFY(process.waitForReadyRead(10000));
        QCOMPARE(process.readLine().trimmed(), QByteArray("done"));
    }
    ~OtherWriter()
    {
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }
};

int writerMain(const QString &database)
{
    DbError e;
    Connection c = Connection::open(database, &e);
    if (e)
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (sql::exec(c.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNAME = ? WHERE EQUIPMENTNO = 'A01'"), {name}))
            return 2;
        std::puts("done");
        std::fflush(stdout);
    }
    return 0;
}

// quillet started on `base` in this process run again: "machines <n> <name of A01>" once it
// has read the ledger, else "refused <message>".
int startMain(const QString &base)
{
    msg::Script script;
    MDIForm_main *window = startQuillet(base);
    if (!window) {
        std::printf("refused %s\n", qPrintable(script.lastText()));
        return 0;
    }
    const QSqlDatabase db = shared_connection();
    std::printf("machines %d %s\n", sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM basedata")).toInt(),
                qPrintable(sql::scalar(db, QStringLiteral("SELECT EQUIPMENTNAME FROM basedata WHERE EQUIPMENTNO = 'A01'")).toString()));
    delete window;
    endQuillet();
    return 0;
}

// Opens the 窗口 menu of `window` and clicks its item whose text contains `text`.
void chooseFromWindowMenu(MDIForm_main *window, const QString &text)
{
    QMenu *menu = nullptr;
    for (QAction *a : window->menuBar()->actions()) {
        if (a->text() == QStringLiteral("窗口(&W)"))
            menu = a->menu();
    }
    QVERIFY(menu);
    menu->popup(window->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction *item = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->text().contains(text))
            item = a;
    }
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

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
    void startsFromAReadOnlyFolder_data();
    void startsFromAReadOnlyFolder();
    void startsFromAReadOnlyDisk_data();
    void startsFromAReadOnlyDisk();
    void sideBarShowsWholeButtons_data();
    void sideBarShowsWholeButtons();
    void oneCheckWindowPerPeriod();
    void windowMenuArrangesAndShows();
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

// quillet reads a data folder it may not write: a copy marked read-only, or a folder of another
// user while that user's program has the database open. The in-use mark is kept where its file
// can be read, so a backup in progress is still refused, and nothing is made in the folder.
// Where it cannot read, the message says why.
void TestQueryGui::startsFromAReadOnlyFolder_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QString>("lockFile"); // none, free, or held by a backup
    QTest::addColumn<bool>("otherWriting");
    QTest::addColumn<QString>("refusal"); // the message's start; empty when quillet starts

    QTest::newRow("copy marked read-only") << 0555 << 0444 << "none" << false << QString();
    QTest::newRow("copy marked read-only, in-use mark there") << 0555 << 0444 << "free" << false << QString();
    QTest::newRow("copy marked read-only, backup running")
        << 0555 << 0444 << "backup" << false << QStringLiteral("数据库正在备份或恢复，请稍后再试！");
    QTest::newRow("database not readable") << 0555 << 0000 << "none" << false << QStringLiteral("不能读取数据库文件");
    QTest::newRow("read rights only, its owner writing") << 0755 << 0644 << "free" << true << QString();
    QTest::newRow("read rights only, nobody else in it")
        << 0755 << 0644 << "free" << false << QStringLiteral("当前用户不能在数据文件夹");
}

void TestQueryGui::startsFromAReadOnlyFolder()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QString, lockFile);
    QFETCH(bool, otherWriting);
    QFETCH(QString, refusal);
    if ((folderMode & 0200) && !OrdinaryUser::isRoot())
        QSKIP("a folder that its owner may write and this user may not needs another owner: run the tests as root");

    QueryPlant plant;
    plant.base.closeEquipment(); // the log is copied into the database and goes
    const QString base = plant.base.base();
    const QString data = dataDir(base);
    const QString database = equipmentDbPath(base);
    std::unique_ptr<InUseLock> backup;
    if (lockFile != QStringLiteral("none"))
        QVERIFY(InUseLock::tryAcquire(database, InUseLock::Mode::Shared)); // makes the file
    if (lockFile == QStringLiteral("backup"))
        backup = InUseLock::tryAcquire(database, InUseLock::Mode::Exclusive);
    setMode(base, 0755);
    for (const QString &name : QDir(data).entryList(QDir::Files))
        setMode(QDir(data).filePath(name), fileMode);
    setMode(data, folderMode);
    std::optional<OtherWriter> writer;
    if (otherWriting)
        writer.emplace(database);
    const QStringList files = QDir(data).entryList(QDir::Files);

    msg::Script script;
    MDIForm_main *window = nullptr;
    {
        OrdinaryUser user;
        QVERIFY(user.ok());
        window = startQuillet(base);
        if (!refusal.isEmpty()) {
            QVERIFY(!window);
            QCOMPARE(script.count(), 1);
            QVERIFY2(script.lastText().startsWith(refusal), qPrintable(script.lastText()));
        } else {
            QVERIFY2(window, qPrintable(script.lastText()));
            QVERIFY(QTest::qWaitForWindowExposed(window));
            clickSideButton(window, 0, "dtsbcx");
            Form_dtsbcx *query = window->queryWindow();
            QCOMPARE(column(query->machineGrid(), QStringLiteral("设备编号")), (QStringList{"A01", "A02", "B01", "C01"}));
            if (writer) {
                // Read through the log the owner's program keeps: its commits show.
                writer->renameA01(QStringLiteral("数控车床"));
                QTest::mouseClick(child<QPushButton>(query, QStringLiteral("Command_all")), Qt::LeftButton);
                QVERIFY(column(query->machineGrid(), QStringLiteral("设备名称")).contains(QStringLiteral("数控车床")));
            }
        }
    }
    if (window && lockFile == QStringLiteral("free"))
        QVERIFY(!InUseLock::tryAcquire(database, InUseLock::Mode::Exclusive)); // no backup while quillet runs
    delete window;
    endQuillet();
    writer.reset();
    if (!otherWriting)
        QCOMPARE(QDir(data).entryList(QDir::Files), files);
    setMode(data, 0755); // for the clean-up
}

// A copy on a disk mounted read-only (the data folder bound read-only onto itself in a mount
// namespace of a child process): quillet reads it as it stands, and reads the log a program left
// when it stopped without closing, which it cannot do once the log's shared memory is lost.
void TestQueryGui::startsFromAReadOnlyDisk_data()
{
    QTest::addColumn<QString>("left"); // what the last writing program left beside the database
    QTest::addColumn<QString>("outcome");
    QTest::newRow("closed cleanly") << "nothing" << QStringLiteral("machines 5 车床");
    QTest::newRow("stopped, log and shared memory there") << "log" << QStringLiteral("machines 5 数控车床");
    QTest::newRow("stopped, shared memory lost") << "log without shared memory"
                                                 << QStringLiteral("refused 数据库的日志文件");
}

void TestQueryGui::startsFromAReadOnlyDisk()
{
    QFETCH(QString, left);
    QFETCH(QString, outcome);
    QueryPlant plant;
    plant.base.closeEquipment();
    const QString base = plant.base.base();
    const QString database = equipmentDbPath(base);
    if (left != QStringLiteral("nothing")) {
        OtherWriter writer(database);
        writer.renameA01(QStringLiteral("数控车床"));
        writer.process.kill();
        QVERIFY(writer.process.waitForFinished(10000));
        QVERIFY(QFileInfo(database + QStringLiteral("-wal")).size() > 0);
        if (left == QStringLiteral("log without shared memory"))
            QVERIFY(QFile::remove(database + QStringLiteral("-shm")));
    }
    const QStringList files = QDir(dataDir(base)).entryList(QDir::Files);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("-mr"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
                 QStringLiteral("-c"), QStringLiteral("mount --bind -o ro \"$1\" \"$1\" || exit 3; "
                                                     "if touch \"$1/probe\"; then exit 4; fi 2>/dev/null; "
                                                     "exec \"$2\" --start \"$3\""),
                 QStringLiteral("sh"), dataDir(base), QCoreApplication::applicationFilePath(), base});
    if (!child.waitForStarted())
        QSKIP("unshare is not installed: no read-only disk can be made here");
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    if (child.exitCode() != 0 || out.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("no read-only mount can be made here (unshare -mr, mount --bind -o ro): %1")
                             .arg(QString::fromLocal8Bit(child.readAllStandardError()).trimmed())));
    }
    QVERIFY2(out.startsWith(outcome), qPrintable(out));
    QCOMPARE(QDir(dataDir(base)).entryList(QDir::Files), files);
}

// However low the window, the side bar shows whole buttons only, none under an arrow, and the
// arrows reach every button of the group: the user pages down to the last one and clicks it.
void TestQueryGui::sideBarShowsWholeButtons_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows");
    QTest::newRow("800x400") << QSize(800, 400) << 4;
    QTest::newRow("800x330") << QSize(800, 330) << 3;
    QTest::newRow("800x200") << QSize(800, 200) << 1;
    QTest::newRow("1366x700") << QSize(1366, 700) << 5;
}

void TestQueryGui::sideBarShowsWholeButtons()
{
    QFETCH(QSize, size);
    QFETCH(int, rows);
    Program p;
    p.window.setWindowState(Qt::WindowNoState);
    p.window.resize(size);
    QTRY_COMPARE(p.window.size(), size);
    SideBar *side = p.window.sideBar();
    QTest::mouseClick(side->header(1), Qt::LeftButton);
    QApplication::processEvents();
    QToolBar *bar = side->toolbar(1);
    auto *up = child<QToolButton>(side, QStringLiteral("Command_up"));
    auto *down = child<QToolButton>(side, QStringLiteral("Command_down"));
    // Below the open header, the last one, down to the bar's lower edge.
    QRect room = side->contentsRect();
    room.setTop(side->header(1)->geometry().bottom() + 1);

    QStringList reached;
    auto checkShown = [&] {
        int shown = 0;
        for (QAction *a : bar->actions()) {
            QWidget *button = bar->widgetForAction(a);
            if (!button->isVisible())
                continue;
            ++shown;
            reached << a->text().trimmed();
            const QRect r(button->mapTo(side, QPoint(0, 0)), button->size());
            QVERIFY2(room.contains(r), qPrintable(a->text()));
            for (QToolButton *arrow : {up, down})
                QVERIFY2(!arrow->isVisible() || !arrow->geometry().intersects(r), qPrintable(a->text()));
        }
        QCOMPARE(shown, rows);
    };
    checkShown();
    while (down->isVisible()) {
        QTest::mouseClick(down, Qt::LeftButton);
        QApplication::processEvents(); // the toolbar lays out the buttons it shows now
        checkShown();
    }
    reached.removeDuplicates();
    QCOMPARE(reached, (QStringList{"本天", "本周", "本月", "本季度", "定义时间"}));
    QTest::mouseClick(bar->widgetForAction(action(bar, "custom")), Qt::LeftButton);
    QVERIFY(p.window.checkWindow(QStringLiteral("custom")));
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

// 窗口 → 层叠 steps the child windows a title bar apart, each keeping a size to work in and
// whole in the client area; a minimised child chosen from the 窗口 list comes back as it was,
// active. Child windows carry the program's icon, as the main window does.
void TestQueryGui::windowMenuArrangesAndShows()
{
    Program p;
    for (const char *key : {"dtsbcx", "tian", "zhou"})
        p.window.runCommand(QString::fromLatin1(key));
    QMdiArea *area = p.window.mdiArea();
    const QRect client(QPoint(0, 0), area->viewport()->size());
    QVERIFY(!p.window.windowIcon().isNull());
    for (QMdiSubWindow *sub : area->subWindowList())
        QCOMPARE(sub->windowIcon().cacheKey(), p.window.windowIcon().cacheKey());

    chooseFromWindowMenu(&p.window, QStringLiteral("层叠"));
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stack.size(), 3);
    for (int i = 0; i < stack.size(); ++i) {
        const QRect g = stack.at(i)->geometry();
        QVERIFY2(client.contains(g), qPrintable(stack.at(i)->windowTitle()));
        QVERIFY(g.width() > client.width() * 3 / 4 && g.height() > client.height() * 3 / 4);
        if (i > 0) {
            const QPoint step = g.topLeft() - stack.at(i - 1)->geometry().topLeft();
            QVERIFY(step.x() > 0 && step.y() >= 16); // the title bar behind stays in sight
        }
    }
    QCOMPARE(area->activeSubWindow(), stack.last());

    auto *day = qobject_cast<QMdiSubWindow *>(p.window.checkWindow(QStringLiteral("tian"))->parentWidget());
    const QRect before = day->geometry();
    day->showMinimized();
    QVERIFY(day->isMinimized());
    chooseFromWindowMenu(&p.window, QStringLiteral("本天"));
    QVERIFY(!day->isMinimized());
    QCOMPARE(day->geometry(), before);
    QCOMPARE(area->activeSubWindow(), day);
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

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--writer") == 0) {
        QCoreApplication app(argc, argv);
        return writerMain(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0)
        return startMain(QString::fromLocal8Bit(argv[2]));
    TestQueryGui t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_query_gui.moc"
