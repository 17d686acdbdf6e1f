// The import window as a user works it: the previous version's file chosen and taken over after
// the questions, the dBASE folder listed and a file imported with its overwrite question and a
// stop, the emptying from either tab; and the menu entry that opens it.
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "DbaseFile.h"
#include "LedgerWindowTest.h"
#include "core/FileGuard.h"
#include "core/Paths.h"
#include "core/Transaction.h"
#include "exchange/DbaseImportPage.h"
#include "exchange/FrmdbDialog.h"
#include "exchange/Formdaochu.h"
#include "exchange/OldDatabase.h"
#include "exchange/OldVersionImport.h"
#include "exchange/frmdbasetoaccess.h"
#include "gui/AppInit.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "main/FormMain.h"
#include "shared/Session.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::child;
using qorva::test::click;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::openSession;
using qorva::test::TempBase;
using qorva::test::text;
using qorva::test::whenModal;
using qorva::test::writeDbf;

namespace {

// Finds the QLabel with the given object name under w and returns its text; the tests read status
// and path labels through it.
QString labelText(const QWidget *w, const char *name) { return child<QLabel>(w, name)->text(); }

// A previous version's database with one department and one machine in it.
std::unique_ptr<OldDatabase> smallOldDatabase()
{
    // Each table is added with its column names even when it has no rows; only department and
    // basedata carry a row.
    auto old = std::make_unique<MemoryOldDatabase>();
    // The machine row takes OldVersionImport's machine columns plus two extra names, and the value
    // list is sized to that count, so every cell not set below stays an empty QVariant.
    const QStringList machineColumns = OldVersionImport::machineColumns() + QStringList{"useddepartment", "canzhi"};
    QVariantList machine(machineColumns.size());
    // The first two cells are filled by position, 70 and OLD-1. The department cell is found by
    // its name, so it stays in the right place whatever the order of the machine columns.
    machine[0] = 70;
    machine[1] = QStringLiteral("OLD-1");
    machine[machineColumns.indexOf("useddepartment")] = QStringLiteral("旧车间");
    // The single department row carries the same name as the machine's useddepartment. After the
    // takeover, oldVersionQuestions sees the machine in basedata with BMNM 1.
    old->add("department", {{"Number", "Department", "memo"}, {{"01", "旧车间", ""}}});
    old->add("basedata", {machineColumns, {machine}});
    old->add("EquipmentState", {{"EQUIPMENTID", "EQUIPMENTTIME", "EQUIPMENTMEMO"}, {}});
    old->add("fujian", {{"equid", "xuhao", "mingcheng", "xinghao", "guige", "changming", "riqi", "value", "gonglv",
                         "waixing", "zhongliang", "beizhu"},
                        {}});
    old->add("incident", {{"incidentreason", "incidentkind", "incidentno", "incidentnumber", "do", "undo", "stoptime",
                           "stoplost", "fixfare", "memory", "niandu"},
                          {}});
    old->add("maintain", {{"myno", "name", "number", "main_good_total", "main_good_rate", "main_badnumber",
                           "main_stopnumber", "fix_oneyear", "fix_halfyear", "memory", "niandu"},
                          {}});
    old->add("deptable", {{"equipmentid", "adddate", "addvalue", "equipmentmemo"}, {}});
    old->add("yebianju", {{"Left", "Right", "Top", "Bottom"}, {}});
    old->add("works", {{"WorksNO", "WorksName", "WorksAddress", "Phone", "Person"}, {}});
    old->add("valuechange", {{"changename", "changedate", "changereason"}, {}});
    old->add("parameter", {{"lastdepreciated", "K", "zjrq", "canzhi"}, {}});
    return old;
}

// Only three text columns; the import later reports one field it cannot find in such a file.
QList<qorva::test::DbfField> ledgerFields()
{
    return {text("设备编号", 10), text("设备名称"), text("封存年月", 7)};
}

// Collects the first-column text of each top-level row in display order, so the sorting checks
// compare the order itself.
QStringList listNames(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

} // namespace

// Each private slot is one test; a slot ending in _data feeds its rows to the slot of the same
// name without that suffix.
class TstLedgerExchangeGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs the program's own application setup once, before any test, so the windows start from
    // the same state as in the program.
    void initTestCase() { gui::initApplication(*qApp); }
    void oldVersionTab();
    void oldVersionQuestions();
    void emptyingFromEitherTab();
    void dbaseFolderList();
    void dbaseImportWithQuestionAndStop();
    void dbaseUnreadableMemosTold();
    void dbaseWindowDestroyedDuringRun_data();
    void dbaseWindowDestroyedDuringRun();
    void exportWindow();
    void exportWorkbookStopAndClose();
    void menuOpensWindows_data();
    void menuOpensWindows();
};

void TstLedgerExchangeGui::oldVersionTab()
{
    // One machine is present so that any deletion started by mistake would show up as a basedata
    // count of 0.
    TempBase tb;
    tb.addMachine(QStringLiteral("KEEP"));
    std::unique_ptr<Session> s = openSession(tb);
    frmdbasetoaccess w(*s, nullptr);
    QVERIFY(w.load());
    msg::Script script;

    // a blank path asks for nothing
    child<QLineEdit>(&w, "Text1")->setText(QStringLiteral("   "));
    click(&w, "Command1");
    QCOMPARE(script.texts(), QStringList{QStringLiteral("提示：文件路径不能为空！")});

    // the Open dialog's name goes into the box, and stays after a cancel
    filedlg::Script files;
    // Answers are used in order: a cancel, a path, another cancel. After the first click the box
    // is still empty, the second click fills it, and the third cancel leaves the path in place.
    files.answer(QString()).answer(QStringLiteral("/tmp/old.mdb")).answer(QString());
    click(&w, "Cmdliulan");
    QCOMPARE(child<QLineEdit>(&w, "Text1")->text(), QString());
    click(&w, "Cmdliulan");
    click(&w, "Cmdliulan");
    QCOMPARE(child<QLineEdit>(&w, "Text1")->text(), QStringLiteral("/tmp/old.mdb"));
    // The first recorded request carries the filter, with each pattern also repeated in Qt's
    // bracketed form.
    QCOMPARE(files.asked().first().filter, QStringLiteral("Microsoft Access 数据库(*.mdb) (*.mdb);;All Files(*.*) (*)"));

    // a real Access file of another program: refused before any question, nothing deleted
    child<QLineEdit>(&w, "Text1")->setText(QStringLiteral(QORVA_FIXTURE_DATA "/jet3-sample.mdb"));
    script.clear();
    click(&w, "Command1");
    QCOMPARE(script.count(), 1);
    QVERIFY(script.lastText().startsWith(QStringLiteral("错误号3078：")));
    QCOMPARE(labelText(&w, "Labtishi"), QString());
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 1);
}

void TstLedgerExchangeGui::oldVersionQuestions()
{
    TempBase tb;
    tb.addMachine(QStringLiteral("KEEP"));
    // A row in Works makes the second question, about Works, come up.
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO Works (WorksName) VALUES ('厂')"));
    std::unique_ptr<Session> s = openSession(tb);
    frmdbasetoaccess w(*s, nullptr);
    // openSource is replaced, so any typed path yields smallOldDatabase; old.mdb is never opened
    // from disk.
    w.openSource = [](const QString &, DbError *) { return smallOldDatabase(); };
    QVERIFY(w.load());
    child<QLineEdit>(&w, "Text1")->setText(QStringLiteral("old.mdb"));
    msg::Script script;

    // no answer: the default 否 of the first question keeps everything
    click(&w, "Command1");
    QCOMPARE(script.texts(), QStringList{"提示：系统检测到数据库中的basedata表中已有数据，要清空吗？"});
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNO FROM basedata")), QStringList{"KEEP"});

    // No to the second question: nothing deleted, nothing copied
    script.clear();
    // Yes to basedata, then No to Works. Declining the second question drops the whole takeover,
    // so even the Yes to the first one deletes nothing.
    script.answer(QMessageBox::Yes).answer(QMessageBox::No);
    click(&w, "Command1");
    QCOMPARE(script.texts(), (QStringList{"提示：系统检测到数据库中的basedata表中已有数据，要清空吗？",
                                          "提示：系统检测到数据库中的Works表中已有数据，要清空吗？"}));
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNO FROM basedata")), QStringList{"KEEP"});
    QCOMPARE(count(tb.equipment(), QStringLiteral("Works")), 1);

    // Yes to both: taken over
    script.clear();
    // With both Yes, the old data replaces the current: KEEP is gone, OLD-1 has BMNM 1, and Works
    // is left empty because the old works table has no rows.
    script.answer(QMessageBox::Yes).answer(QMessageBox::Yes);
    click(&w, "Command1");
    QCOMPARE(script.count(), 2);
    QCOMPARE(labelText(&w, "Labtishi"), QStringLiteral("数据已成功导入！"));
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNO || ':' || BMNM FROM basedata")),
             QStringList{"OLD-1:1"});
    QCOMPARE(count(tb.equipment(), QStringLiteral("Works")), 0);
    QVERIFY(child(&w, "Command3")->isEnabled());
}

void TstLedgerExchangeGui::emptyingFromEitherTab()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    {
        // an empty ledger: the second tab's button is off
        frmdbasetoaccess w(*s, nullptr);
        QVERIFY(w.load());
        // With an empty ledger, cmdclear is off while Command3 stays on.
        QVERIFY(!child(&w, "cmdclear")->isEnabled());
        QVERIFY(child(&w, "Command3")->isEnabled());
    }
    tb.addMachine(QStringLiteral("E1"));
    frmdbasetoaccess w(*s, nullptr);
    QVERIFY(w.load());
    QVERIFY(child(&w, "cmdclear")->isEnabled());
    msg::Script script;

    // No: nothing happens
    script.answer(QMessageBox::No);
    click(&w, "Command3");
    QCOMPARE(script.lastText(), QStringLiteral("确实要清空数据库中的数据吗？"));
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 1);
    QVERIFY(child(&w, "Command3")->isEnabled());

    // a reflexive Enter takes the default button, 否, on either tab: nothing is emptied
    script.clear();
    click(&w, "Command3");
    click(&w, "cmdclear");
    QCOMPARE(script.texts(), (QStringList{"确实要清空数据库中的数据吗？", "确实要清空数据库中的数据吗？"}));
    QCOMPARE(script.shown().first().icon, msg::Icon::Warning);
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 1);
    QVERIFY(child(&w, "Command3")->isEnabled());
    QVERIFY(child(&w, "cmdclear")->isEnabled());

    // a failure keeps everything, each tab tells it in its own form
    mustExec(tb.equipment(), QStringLiteral("ALTER TABLE ts_dy RENAME TO ts_dy_gone"));
    script.answer(QMessageBox::Yes);
    click(&w, "Command3");
    QVERIFY(script.lastText().startsWith(QStringLiteral("错误号1：")));
    script.answer(QMessageBox::Yes);
    click(&w, "cmdclear");
    QVERIFY(script.lastText().startsWith(QStringLiteral("1  ")));
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 1);
    QVERIFY(child(&w, "Command3")->isEnabled());
    QVERIFY(child(&w, "cmdclear")->isEnabled());
    mustExec(tb.equipment(), QStringLiteral("ALTER TABLE ts_dy_gone RENAME TO ts_dy"));

    // emptied through one button: that button goes off, the other stays
    script.answer(QMessageBox::Yes);
    click(&w, "cmdclear");
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 0);
    QVERIFY(!child(&w, "cmdclear")->isEnabled());
    QVERIFY(child(&w, "Command3")->isEnabled());
    script.answer(QMessageBox::Yes);
    click(&w, "Command3");
    QVERIFY(!child(&w, "Command3")->isEnabled());
}

void TstLedgerExchangeGui::dbaseFolderList()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    frmdbasetoaccess w(*s, nullptr);
    QVERIFY(w.load());
    // The window is shown and exposed so that key and mouse events reach the list.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    msg::Script script;
    filedlg::Script folders;
    QTemporaryDir empty, dir;
    auto *list = child<QTreeWidget>(&w, "ListView1");

    // An empty folder gives one message, an empty list and an import button that stays off.
    folders.answer(empty.path());
    click(&w, "cmdselect");
    QCOMPARE(script.texts(), QStringList{QStringLiteral("当前路径下没有发现dbase数据库文件！")});
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!child(&w, "cmddatain")->isEnabled());

    // Two .dbf files in mixed case and a text file. Only the dBASE files are listed, with
    // lowercased names in ascending order, so baofei.dbf comes first. Its size column reads 1kb.
    writeDbf(dir.filePath(QStringLiteral("TaiZhang.DBF")), ledgerFields(), {{"A1", "车床", ""}});
    writeDbf(dir.filePath(QStringLiteral("baofei.dbf")), ledgerFields(), {});
    QFile other(dir.filePath(QStringLiteral("readme.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    folders.answer(dir.path());
    click(&w, "cmdselect");
    // The path label ends in a separator and uses the platform's native separators.
    QCOMPARE(labelText(&w, "Label1"), QStringLiteral("当前路径：") + QDir::toNativeSeparators(dir.path() + QLatin1Char('/')));
    QCOMPARE(listNames(list), (QStringList{"baofei.dbf", "taizhang.dbf"}));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("1kb"));
    // Listing alone makes no row current, so the import stays off until a row is chosen.
    QVERIFY(!child(&w, "cmddatain")->isEnabled());

    // a row made current by the keys enables the import
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(list->currentItem());
    QVERIFY(child(&w, "cmddatain")->isEnabled());

    // every click on a heading flips the order
    const QPoint nameHead(list->header()->sectionViewportPosition(0) + 5, list->header()->height() / 2);
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, nameHead);
    QCOMPARE(listNames(list), (QStringList{"baofei.dbf", "taizhang.dbf"}));
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, nameHead);
    QCOMPARE(listNames(list), (QStringList{"taizhang.dbf", "baofei.dbf"}));
}

void TstLedgerExchangeGui::dbaseImportWithQuestionAndStop()
{
    TempBase tb;
    // D1 already exists with the name 车床. Its id is kept to check later that this name was not
    // overwritten.
    const qint64 dup = tb.addMachine({QStringLiteral("D1"), QStringLiteral("车床")});
    std::unique_ptr<Session> s = openSession(tb);
    frmdbasetoaccess w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTemporaryDir dir;
    // Four rows; the second duplicates D1, so N1 is stored before the question comes.
    writeDbf(dir.filePath(QStringLiteral("tz.dbf")), ledgerFields(),
             {{"N1", "新一", ""}, {"D1", "新", ""}, {"N2", "新二", ""}, {"N3", "新三", ""}});
    filedlg::Script folders;
    folders.answer(dir.path());
    msg::Script script; // the stop question is answered Yes
    click(&w, "cmdselect");
    auto *list = child<QTreeWidget>(&w, "ListView1");
    // The current row is set directly, which enables the import button.
    list->setCurrentItem(list->topLevelItem(0));
    // Saved so the test can check that the path label is restored after the run.
    const QString before = labelText(&w, "Label1");

    // At the duplicate: a stop is requested, and the duplicate is left alone; the run asks about
    // the stop before its next machine and ends.
    QString question, status, caption; // the dialog's question and title, the run's button
    // Set inside the dialog handler; it becomes true only if the window actually closed.
    bool closable = true;
    // whenModal runs the handler when the overwrite dialog comes up. At that moment the import
    // button reads 取消导入, and clicking it requests a stop. cmdNo then leaves D1 untouched.
    whenModal([&](QWidget *d) {
        question = child<QLabel>(d, "Label1")->text();
        status = d->windowTitle();
        caption = child(&w, "cmddatain")->text();
        child(&w, "cmddatain")->click(); // 取消导入
        w.close();                       // refused while the run goes
        closable = !w.isVisible();
        click(d, "cmdNo");
    });
    click(&w, "cmddatain");
    QCOMPARE(question, QStringLiteral("设备编号D1已存在，覆盖它吗？"));
    QCOMPARE(status, QStringLiteral("操作提示"));
    QCOMPARE(caption, QStringLiteral("取消导入"));
    QVERIFY(!closable);
    // the file lacks columns: told once per opening of the window
    QCOMPARE(script.texts(), (QStringList{"一个字段无法找到，系统将忽略该字段信息继续执行，数据导入完毕以后请用户自行检查是否有某字段内容丢失！",
                                          "数据导入被意外终止，这将导致数据库中的数据不完整，现在终止吗？"}));
    QCOMPARE(script.shown().first().title, QStringLiteral("警告"));
    // Ordered by id: the existing D1, then N1. N2 and N3 were never stored because the run ended
    // at the stop question.
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNO FROM basedata ORDER BY EQUIPMENTID")),
             (QStringList{"D1", "N1"}));
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNAME FROM basedata WHERE EQUIPMENTID = ?"), {dup}),
             QStringList{"车床"});
    // the buttons as before the run; the emptying is offered again
    QCOMPARE(child(&w, "cmddatain")->text(), QStringLiteral("导入数据"));
    QCOMPARE(labelText(&w, "Label1"), before);
    QVERIFY(child(&w, "cmddatain")->isEnabled());
    QVERIFY(child(&w, "cmdclear")->isEnabled());
    QVERIFY(child(&w, "Command1")->isEnabled());

    // the overwrite dialog closed without an answer ends the run
    script.clear();
    // In this second run N1 is already stored, so the first row raises the overwrite dialog.
    // Closing it ends the run, and the missing-field warning is not repeated in the same window,
    // so no message is shown and the count stays 2.
    whenModal([&](QWidget *d) { d->close(); });
    click(&w, "cmddatain");
    QVERIFY(script.texts().isEmpty());
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 2);
    QVERIFY(w.isVisible());
    QVERIFY(child(&w, "cmdclear")->isEnabled());
}

// The memos an import could not read are told once it has ended.
void TstLedgerExchangeGui::dbaseUnreadableMemosTold()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    frmdbasetoaccess w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTemporaryDir dir;
    // writeDbt writes one memo and returns its block numbers. R1 points at that block, while R2
    // and R3 point at blocks 40 and 41; the final message counts these two as unreadable.
    const QList<int> blocks = qorva::test::writeDbt(dir.filePath(QStringLiteral("tz.dbt")), {QStringLiteral("修过")});
    writeDbf(dir.filePath(QStringLiteral("tz.dbf")), {text("设备编号", 10), qorva::test::DbfField{"备注", 'M', 10, 0}, text("封存年月", 7)},
             {{"R1", QString::number(blocks.at(0)), ""}, {"R2", "40", ""}, {"R3", "41", ""}});
    filedlg::Script folders;
    folders.answer(dir.path());
    msg::Script script;
    click(&w, "cmdselect");
    auto *list = child<QTreeWidget>(&w, "ListView1");
    list->setCurrentItem(list->topLevelItem(0));
    script.clear();
    click(&w, "cmddatain");
    // All three rows are stored even so; only the memo content is dropped. The last message names
    // the table and the .dbt file.
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 3);
    QCOMPARE(script.texts().last(), QStringLiteral("“tz”表有2个备注型字段的内容在文件“tz.dbt”中无法读取，这些字段未导入内容。"));
    QCOMPARE(child(&w, "cmddatain")->text(), QStringLiteral("导入数据"));
}

void TstLedgerExchangeGui::dbaseWindowDestroyedDuringRun_data()
{
    // Two cases: deletion from inside the overwrite dialog, or from a timer that fires while the
    // run processes events.
    QTest::addColumn<bool>("atQuestion");
    QTest::newRow("while the overwrite question runs") << true;
    QTest::newRow("while the import yields to the window") << false;
}

// The window is destroyed while the import runs the event loop (closed from outside, the program
// ending): the run ends with what it stored, committed, and touches nothing of the window.
void TstLedgerExchangeGui::dbaseWindowDestroyedDuringRun()
{
    QFETCH(bool, atQuestion);
    TempBase tb;
    tb.addMachine(QStringLiteral("D1"));
    std::unique_ptr<Session> s = openSession(tb);
    // The window is created on the heap so the handler can delete it mid-run. The QPointer becomes
    // null on deletion, which lets the test both confirm the deletion and avoid touching the freed
    // window.
    auto *w = new frmdbasetoaccess(*s, nullptr);
    const QPointer<frmdbasetoaccess> alive(w);
    QVERIFY(w->load());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTemporaryDir dir;
    // the duplicate first, for the question; enough rows for the run to yield to the window
    QList<QStringList> rows;
    // With atQuestion, D1 comes first, so the question is raised before any row from the file is
    // stored.
    if (atQuestion)
        rows << QStringList{"D1", "新", ""};
    // 20000 rows named with five padded digits, for example i = 42 gives M00042, so the run lasts
    // long enough to process events.
    for (int i = 0; i < 20000; ++i)
        rows << QStringList{QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("机床"), ""};
    writeDbf(dir.filePath(QStringLiteral("tz.dbf")), ledgerFields(), rows);
    filedlg::Script folders;
    folders.answer(dir.path());
    msg::Script script;
    click(w, "cmdselect");
    auto *list = child<QTreeWidget>(w, "ListView1");
    list->setCurrentItem(list->topLevelItem(0));
    bool running = false;
    // Records whether the page was still running at the moment of deletion; false would mean the
    // deletion happened outside the run.
    const auto destroy = [&] {
        running = alive && alive->dbasePage()->isRunning();
        delete alive.data();
    };
    if (atQuestion) {
        whenModal([&](QWidget *d) {
            QVERIFY(qobject_cast<FrmdbDialog *>(d));
            destroy();
        });
    } else {
        // A zero timer on qApp fires at the first event processing after the click, that is, when
        // the run yields.
        QTimer::singleShot(0, qApp, destroy);
    }
    click(w, "cmddatain");
    QVERIFY(running);
    QVERIFY(!alive);
    // what was stored stays, seen by another connection; no transaction is left open
    const qint64 stored = count(tb.equipment(), QStringLiteral("basedata"));
    // At the question, the count of 1 is just the existing D1. At a yield, some but not all of the
    // 20000 rows are stored.
    if (atQuestion)
        QCOMPARE(stored, 1);
    else
        QVERIFY2(stored > 1 && stored < 20000, qPrintable(QString::number(stored)));
    QCOMPARE(Transaction::depth(s->equipment()), 0);
    // The update goes through the session's own connection and must succeed, so the database is
    // writable after the run.
    mustExec(s->equipment(), QStringLiteral("UPDATE basedata SET EQUIPMENTNAME = '铣床' WHERE EQUIPMENTNO = 'D1'"));
}

void TstLedgerExchangeGui::exportWindow()
{
    TempBase tb;
    tb.addMachine(QStringLiteral("X1"));
    std::unique_ptr<Session> s = openSession(tb);
    Formdaochu w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    msg::Script script;
    filedlg::Script files;
    // The first option is checked on opening, and the label describes the database export.
    QVERIFY(child<QRadioButton>(&w, "Option1(0)")->isChecked());
    QCOMPARE(labelText(&w, "Label1(0)"), QStringLiteral("该项操作将把设备的\"基础数据表\"以及\"部门表\"导出到外部数据库中！"));

    // a cancelled Save dialog changes nothing
    click(&w, "Cmdliulan");
    QCOMPARE(files.asked().first().dir, QDir::home().filePath(QStringLiteral("equipmentdata.db")));
    QCOMPARE(labelText(&w, "Label1(1)"), QString());

    // the live database is refused; another name gets the copy
    files.answer(equipmentDbPath(tb.base()));
    click(&w, "Cmdliulan");
    QCOMPARE(script.texts(), QStringList{files::kDataFileRefused});
    QCOMPARE(labelText(&w, "Label1(1)"), QString());
    QTemporaryDir dir;
    files.answer(dir.filePath(QStringLiteral("copy.db")));
    click(&w, "Cmdliulan");
    QCOMPARE(labelText(&w, "Label1(1)"), QStringLiteral("数据导出成功！"));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("copy.db"))));

    // the spreadsheet, chosen by a click: no machine has a department
    auto *sheet = child<QRadioButton>(&w, "Option1(1)");
    // The click lands 8 pixels from the left, on the indicator, so the option toggles as it would
    // for a user, and the description label changes with it.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(8, sheet->height() / 2));
    QCOMPARE(labelText(&w, "Label1(0)"), QStringLiteral("该项操作将把设备的\"基础数据表\"导出到Excel表格中！"));
    script.clear();
    click(&w, "Cmdliulan");
    QCOMPARE(script.texts(), QStringList{QStringLiteral("设备的基础数据表中没有数据！")});
}

void TstLedgerExchangeGui::exportWorkbookStopAndClose()
{
    TempBase tb;
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    // A recursive CTE inserts 5000 machines, W00001 to W05000, all in the one department with
    // VALUE equal to i, so that writing the workbook lasts long enough to yield.
    mustExec(tb.equipment(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                            "INSERT INTO basedata (EQUIPMENTNO, EQUIPMENTNAME, BMNM, VALUE) "
                                            "SELECT printf('W%05d', i), '机床', ?, i FROM n"),
             {dept});
    std::unique_ptr<Session> s = openSession(tb);
    QTemporaryDir dir;
    // Two passes: the user stops by clicking the export button again, or by closing the window.
    for (const bool byClosing : {false, true}) {
        Formdaochu w(*s, nullptr);
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        child<QRadioButton>(&w, "Option1(1)")->setChecked(true);
        msg::Script script;
        filedlg::Script files;
        // A separate file for each pass, so each size check sees only its own pass's output.
        const QString path = dir.filePath(QStringLiteral("sheet%1.xlsx").arg(byClosing));
        files.answer(path);
        QString caption;
        bool closeOn = true;
        // At the window's first breath during the run: the button reads 取消; the user stops.
        QTimer::singleShot(0, &w, [&] {
            caption = child(&w, "Cmdliulan")->text();
            closeOn = child(&w, "cmdcancel")->isEnabled();
            if (byClosing)
                w.close();
            else
                click(&w, "Cmdliulan");
        });
        click(&w, "Cmdliulan");
        QCOMPARE(caption, QStringLiteral("取消"));
        QVERIFY(!closeOn);
        // Both ways of stopping give the same single message.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("数据导出被意外终止，这将导致电子表格中的数据不够完整，您在需要时可以重新进行导出！")});
        QCOMPARE(child(&w, "Cmdliulan")->text(), QStringLiteral("导出"));
        QVERIFY(child(&w, "cmdcancel")->isEnabled());
        QCOMPARE(labelText(&w, "Label1(1)"), QString());
        QVERIFY(QFileInfo(path).size() > 0); // what was written is saved
        // Only the closing pass leaves the window hidden; the stop by button keeps it shown.
        QCOMPARE(w.isVisible(), !byClosing);
    }
}

void TstLedgerExchangeGui::menuOpensWindows_data()
{
    // Each row gives a menu entry's name, the caption of the window it opens and the object name
    // expected to hold focus.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focus");
    QTest::newRow("import") << "Menudatain" << "外部数据的导入" << "Text1";
    QTest::newRow("export") << "Menudaochu" << "数据导出" << "Option1(0)";
}

void TstLedgerExchangeGui::menuOpensWindows()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, focus);
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QString status, shownCaption, shownFocus;
    QRect frame;
    whenModal([&](QWidget *w) {
        (void)QTest::qWaitFor([&] { return main.panel(QStringLiteral("status")) != QStringLiteral("****设备固定资产管理"); });
        status = main.panel(QStringLiteral("status"));
        shownCaption = w->windowTitle();
        shownFocus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        frame = w->frameGeometry();
        QTest::keyClick(w, Qt::Key_Escape); // Esc closes either window
    });
    // trigger opens the window modally and returns after Esc has closed it.
    main.entry(entry)->trigger();
    QCOMPARE(shownCaption, caption);
    QCOMPARE(status, QStringLiteral("****") + caption);
    QCOMPARE(shownFocus, focus);
    // The window's frame, including its title bar, must fit on a 1366 by 768 screen.
    QVERIFY(frame.width() <= 1366 && frame.height() <= 768);
    msg::Script script;
    // A Yes is queued so that a question raised when the main window closes does not wait.
    script.answer(QMessageBox::Yes);
    main.close();
}

// QTEST_MAIN creates the QApplication and runs every test slot in order of declaration.
QTEST_MAIN(TstLedgerExchangeGui)
#include "tst_ledger_exchange_gui.moc"
