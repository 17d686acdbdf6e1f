// The repair windows driven through their controls: the plan windows' toolbar through its steps,
// a plan typed, refused, saved and deleted, the carry-over button, an order written against the
// plan current at "添加" with spare parts and a condition item and deleted again, the scheme
// document and the scheme query, and the annual plan print read back from a PDF.
#include "RepairPlant.h"

#include "core/Clock.h"
#include "fixture/Controls.h"
#include "fixture/Typing.h"
#include "gui/Desktop.h"
#include "gui/MessageBox.h"
#include "gui/PrinterSetupDialog.h"
#include "gui/Printing.h"
#include "repairs/core/PlanWindowKind.h"
#include "repairs/core/RepairPlanRequest.h"
#include "repairs/gui/FormNdPrint.h"
#include "repairs/gui/FormNdwxjh.h"
#include "repairs/gui/FormWxd.h"
#include "repairs/gui/FormWxdJSZK.h"
#include "repairs/gui/FormWxdbj.h"
#include "repairs/gui/FormWxdfind.h"
#include "repairs/gui/Form_wxjh.h"
#include "repairs/gui/RepairReports.h"
#include "repairs/gui/RepairWindows.h"
#include "repairs/gui/ReportFrame.h"
#include "report/DataEnvironment.h"
#include "report/Layout.h"
#include "report/PageSettings.h"
#include "report/Render.h"
#include "reports/DataEnvironment1.h"
#include "shell/WindowCatalog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using namespace qorva;
using namespace tarvel;
using qorva::test::action;
using qorva::test::child;
using qorva::test::click;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::onNextDialog;

class TstRepairsGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toolbarStates_data();
    void toolbarStates();
    void planFromAddToDelete();
    void machineMovedByAnotherProgram();
    void carryOverButton();
    void orderAgainstItsPlan();
    void orderSaveKeepsOtherChanges();
    void planSaveKeepsOtherChanges();
    void givenUpNameNotListed_data();
    void givenUpNameNotListed();
    void planMachineRenumberedMeanwhile_data();
    void planMachineRenumberedMeanwhile();
    void orderPlanClosedMeanwhile_data();
    void orderPlanClosedMeanwhile();
    void storedDatesLeftAlone_data();
    void storedDatesLeftAlone();
    void datePickedAsShown_data();
    void datePickedAsShown();
    void orderNumberGivenAgain_data();
    void orderNumberGivenAgain();
    void planRenumberedMeanwhile_data();
    void planRenumberedMeanwhile();
    void conditionStateKeepsItsLineEnds();
    void partRenumberedAlikeMeanwhile();
    void partDeletedWhileChosen();
    void partGoneKeepsChoices_data();
    void partGoneKeepsChoices();
    void conditionItemWithoutName_data();
    void conditionItemWithoutName();
    void schemeDocumentAndQuery();
    void planPrintReadBack();
    void planPrintsKeepCaptionLines_data();
    void planPrintsKeepCaptionLines();
    void newPlanDialogStartsOnItsFirstField();
    void menuWindows();
    void printerSetUpKeptForTheRun();
};

namespace {

// The toolbar of a plan window as "1" (enabled), "0" (disabled) or "-" (absent) per button:
// 添加 修改 删除 取消 保存 转接 打印.
QString toolbarOf(QWidget *w)
{
    QString out;
    for (const QString &key : planButtonKeys()) {
        auto *a = w->findChild<QAction *>(key);
        out += !a ? QLatin1Char('-') : a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return out;
}

void selectRow(QWidget *w, const char *grid, int row)
{
    auto *view = child<QTableView>(w, QString::fromLatin1(grid));
    view->setCurrentIndex(view->model()->index(row, 0));
}

QStringList odtParagraphs(const QString &path)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    unzip.waitForFinished(30000);
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    QStringList paragraphs;
    int depth = 0; // inside a paragraph
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement && xml.name() == QLatin1String("p")) {
            paragraphs << QString();
            ++depth;
        } else if (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("p")) {
            --depth;
        } else if (depth > 0 && t == QXmlStreamReader::Characters) {
            paragraphs.last() += xml.text();
        } else if (depth > 0 && t == QXmlStreamReader::StartElement && xml.name() == QLatin1String("s")) {
            // a run of blanks
            const QStringView n = xml.attributes().value(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"),
                                                         QStringLiteral("c"));
            paragraphs.last() += QString(n.isEmpty() ? 1 : n.toInt(), QLatin1Char(' '));
        }
    }
    return paragraphs;
}

} // namespace

void TstRepairsGui::toolbarStates_data()
{
    QTest::addColumn<bool>("monthly");
    QTest::addColumn<QString>("repaired"); // one plan a character, in list order: 1 repaired
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("states"); // 添加 修改 删除 取消 保存 转接 打印
    QTest::newRow("load, empty") << false << "" << QStringList{} << "10000-0";
    QTest::newRow("load, first plan repaired") << true << "10" << QStringList{} << "1010011";
    QTest::newRow("row change to an open plan") << true << "10" << QStringList{"row1"} << "1110011";
    QTest::newRow("add") << true << "0" << QStringList{"add"} << "0001100";
    QTest::newRow("edit") << false << "0" << QStringList{"edit"} << "00011-0";
    QTest::newRow("undo, list empty") << false << "" << QStringList{"add", "undo"} << "10000-1";
    QTest::newRow("undo, back on a repaired plan") << true << "1" << QStringList{"add", "undo"} << "1110011";
    QTest::newRow("find, nothing found") << true << "0" << QStringList{"find nothing"} << "1000010";
    QTest::newRow("find while adding") << false << "1" << QStringList{"add", "find all"} << "11100-1";
    QTest::newRow("delete the only plan") << true << "0" << QStringList{"delete"} << "1000010";
    QTest::newRow("delete, a repaired plan follows") << false << "01" << QStringList{"delete"} << "10100-1";
}

void TstRepairsGui::toolbarStates()
{
    QFETCH(bool, monthly);
    QFETCH(QString, repaired);
    QFETCH(QStringList, steps);
    QFETCH(QString, states);
    RepairPlant p;
    const RepairPlanKind kind = monthly ? RepairPlanKind::Monthly : RepairPlanKind::Annual;
    for (int i = 0; i < repaired.size(); ++i) // the higher number is listed first
        p.plan(kind, firstRepairPlanNumber(kind) + repaired.size() - i, 500000001 + i, QStringLiteral("S%1").arg(i), 0,
               repaired.at(i) == QLatin1Char('1') ? 1 : 0);
    msg::Script script;
    FormNdwxjh w(monthly ? monthlyPlanWindow() : annualPlanWindow(), nullptr);
    for (const QString &s : steps) {
        if (s == QStringLiteral("add"))
            action(&w, "addnew")->trigger();
        else if (s == QStringLiteral("edit"))
            action(&w, "edit")->trigger();
        else if (s == QStringLiteral("undo"))
            action(&w, "undo")->trigger();
        else if (s == QStringLiteral("delete"))
            action(&w, "delete")->trigger();
        else if (s == QStringLiteral("row1"))
            selectRow(&w, "DataGrid1", 1);
        else if (s.startsWith(QStringLiteral("find"))) {
            if (s == QStringLiteral("find nothing")) {
                child<QComboBox>(&w, QStringLiteral("Combo5"))->setEditText(QStringLiteral("ZZZ"));
                click(&w, "Command_and");
            }
            click(&w, "Command_find");
        }
    }
    QCOMPARE(toolbarOf(&w), states);
}

void TstRepairsGui::planFromAddToDelete()
{
    RepairPlant p;
    msg::Script script;
    FormNdwxjh w(annualPlanWindow(), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("设备年度维修计划"));
    action(&w, "addnew")->trigger();
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(0)"))->text(), QStringLiteral("2024"));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(1)"))->text(), QStringLiteral("2024.03.15"));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(9)"))->text(), QStringLiteral("否"));
    action(&w, "update")->trigger();
    QCOMPARE(script.lastText(), QStringLiteral("\"设备编号\"不能为空！"));

    auto *equipment = child<QComboBox>(&w, QStringLiteral("Combo1"));
    QCOMPARE(equipment->count(), 2); // C03 has no department
    equipment->setCurrentIndex(equipment->findText(QStringLiteral("A01")));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(3)"))->text(), QStringLiteral("卧式车床"));
    action(&w, "update")->trigger();
    QCOMPARE(script.lastText(), QStringLiteral("\"维修类别\"不能为空！"));
    auto *category = child<QComboBox>(&w, QStringLiteral("Combo2(0)"));
    category->setEditText(QStringLiteral("中修"));
    auto *department = child<QComboBox>(&w, QStringLiteral("Combo2(1)"));
    department->setCurrentIndex(department->findText(QStringLiteral("一车间")));
    auto *sheet = child<QLineEdit>(&w, QStringLiteral("Text1(2)"));
    test::typeText(sheet, QStringLiteral("设备X")); // four bytes
    QCOMPARE(sheet->text(), QStringLiteral("设备"));
    auto *cost = child<QLineEdit>(&w, QStringLiteral("Text1(6)"));
    QTest::keyClicks(cost, QStringLiteral("12.345"));
    QCOMPARE(cost->text(), QStringLiteral("12.34"));
    child<QComboBox>(&w, QStringLiteral("Combo2(2)"))->setEditText(QStringLiteral("巡检"));
    action(&w, "update")->trigger();
    QCOMPARE(int(w.mode()), int(FormNdwxjh::Mode::Browsing));
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh"), QStringLiteral("jhdnm = 300000001 AND nynm = 500000001 AND jhfy = 12.34 "
                                                                     "AND jhnd = '2024' AND sbnm = ? AND ssbm = '一车间'"),
                   {p.machine}),
             1);
    QVERIFY(category->findText(QStringLiteral("中修")) >= 0);
    QVERIFY(child<QComboBox>(&w, QStringLiteral("Combo2(2)"))->findText(QStringLiteral("巡检")) >= 0);
    QCOMPARE(w.currentPlan()->jhdnm, qint64(300000001));

    // a second plan: the sheet number is taken, then another
    action(&w, "addnew")->trigger();
    QCOMPARE(department->currentIndex(), -1); // nothing chosen yet
    equipment->setCurrentIndex(equipment->findText(QStringLiteral("B02")));
    category->setEditText(QStringLiteral("中修"));
    department->setCurrentIndex(department->findText(QStringLiteral("一车间")));
    sheet->setText(QStringLiteral("设备"));
    action(&w, "update")->trigger();
    QCOMPARE(script.lastText(), QStringLiteral("\"计划单编号\"不能重复！"));
    QCOMPARE(int(w.mode()), int(FormNdwxjh::Mode::Adding));
    sheet->setText(QStringLiteral("B2"));
    action(&w, "update")->trigger();
    QCOMPARE(w.currentPlan()->jhdnm, qint64(300000002));
    QCOMPARE(count(p.db, QStringLiteral("sg_leixing"), QStringLiteral("lxqf = '维修'")), 1);

    // deleting it makes the plan that followed it current
    script.clear();
    action(&w, "delete")->trigger();
    QCOMPARE(script.texts(), QStringList{kPlanDeleteQuestion});
    QCOMPARE(w.currentPlan()->jhdnm, qint64(300000001));
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh")), 1);
}

// Another program moves the plan's machine to another department while the monthly plan window is
// open: once the list is read again ("查 找"), its row and the detail tab both give the new one.
void TstRepairsGui::machineMovedByAnotherProgram()
{
    RepairPlant p;
    const qint64 other = p.base.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    p.plan(RepairPlanKind::Monthly, 400000001);
    msg::Script script;
    FormNdwxjh w(monthlyPlanWindow(), nullptr);
    auto *department = child<QLineEdit>(&w, QStringLiteral("Text1(5)"));
    QCOMPARE(department->text(), QStringLiteral("一车间"));
    {
        DbError err;
        Connection relocation = Connection::openEquipment(p.base.base(), &err);
        QVERIFY(!err);
        mustExec(relocation.db(), QStringLiteral("UPDATE basedata SET BMNM = ? WHERE EQUIPMENTID = ?"), {other, p.machine});
    }
    auto *tabs = child<QTabWidget>(&w, QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(2);
    click(&w, "Command_find");
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    QCOMPARE(grid->model()->index(0, kPlanDepartColumn).data().toString(), QStringLiteral("二车间"));
    tabs->setCurrentIndex(0);
    QCOMPARE(department->text(), QStringLiteral("二车间"));
}

void TstRepairsGui::carryOverButton()
{
    RepairPlant p; // started on 15 March 2024
    msg::Script script;
    FormNdwxjh w(monthlyPlanWindow(), nullptr);
    action(&w, "huigun")->trigger();
    QCOMPARE(script.texts(),
             QStringList{QStringLiteral("无\"2024.02\"月份未完成的维修计划、以及\"2024.03\"月份的年度维修计划 ！")});

    p.plan(RepairPlanKind::Annual, 300000001, 500000001, QStringLiteral("A1"), 0, 0, QStringLiteral("2024.02.10"));
    p.plan(RepairPlanKind::Monthly, 400000001, 500000002, QStringLiteral("M1"), 0, 0, QStringLiteral("2024.02.31"));
    script.clear();
    script.answer(QMessageBox::No);
    action(&w, "huigun")->trigger();
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh")), 1);
    script.clear();
    action(&w, "huigun")->trigger();
    QCOMPARE(script.count(), 2);
    QVERIFY(script.texts().first().startsWith(QStringLiteral("本次操作将把\"2024.02\"")));
    QCOMPARE(script.lastText(), QStringLiteral("本次操作执行完毕！"));
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh"), QStringLiteral("jhnd = '2024.03'")), 2);
    QCOMPARE(child<QTableView>(&w, QStringLiteral("DataGrid1"))->model()->rowCount(), 3);
    QVERIFY(child<QComboBox>(&w, QStringLiteral("Combo2(2)"))->findText(QStringLiteral("上一月份的年度计划")) >= 0);
    QCOMPARE(toolbarOf(&w), QStringLiteral("1110011"));

    // deleting the carried monthly plan takes its copy along; the plan after it in period
    // order is gone too, so the last plan of the list becomes current
    selectRow(&w, "DataGrid1", 2);
    QCOMPARE(w.currentPlan()->jhdnm, qint64(400000001));
    action(&w, "delete")->trigger();
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh")), 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh")), 1);
    QCOMPARE(w.currentPlan()->jhdnm, qint64(400000002));
}

void TstRepairsGui::orderAgainstItsPlan()
{
    RepairPlant p;
    p.plan(RepairPlanKind::Annual, 300000001, 500000001, QStringLiteral("T"), 1, 0, QStringLiteral("2024.02.10"));
    p.plan(RepairPlanKind::Monthly, 400000001, 500000001, QStringLiteral("T"), 1, 0, QStringLiteral("2024.02.10"));
    p.plan(RepairPlanKind::Monthly, 400000002, 500000001, QStringLiteral("T"), 0, 0, QStringLiteral("2024.03.10"));
    p.plan(RepairPlanKind::Monthly, 400000003, {}, QStringLiteral("N"), 0, 0, QStringLiteral("2024.03.20"));
    p.plan(RepairPlanKind::Monthly, 400000004, {}, QStringLiteral("F"), 0, 0, QStringLiteral("2024.02.20"));
    mustExec(p.db, QStringLiteral("UPDATE wx_ydwxjh SET sbnm = ? WHERE jhdnm = 400000002"), {p.second});
    mustExec(p.db, QStringLiteral("INSERT INTO bjlb (bh, mc) VALUES ('BJ-1', '轴承'), ('BJ-2', '皮带')"));
    msg::Script script;
    FormWxd w(nullptr);
    auto *month = child<QComboBox>(&w, QStringLiteral("Combo1"));
    QCOMPARE(month->count(), 2);
    QCOMPARE(month->currentText(), QStringLiteral("2024.03"));
    auto *plans = child<QTableView>(&w, QStringLiteral("DataGrid2"));
    QCOMPARE(plans->model()->rowCount(), 2);
    QVERIFY(action(&w, "addnew")->isEnabled() && !action(&w, "edit")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, QStringLiteral("Cmdghbj"))->isEnabled());
    // the order list's last caption, "维修内容的关键词", is not cut
    auto *orders = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    QVERIFY(orders->columnWidth(9) >= orders->horizontalHeader()->sectionSizeHint(9));

    // the order goes to the plan current at "添加", on its machine
    selectRow(&w, "DataGrid2", 1); // 400000002, B02
    action(&w, "addnew")->trigger();
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(6)"))->text(), QStringLiteral("B02"));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(0)"))->text(), QStringLiteral("2024.03.15"));
    QVERIFY(!plans->isEnabled() && !month->isEnabled());
    QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("Text1(2)")), QStringLiteral("350.5"));
    child<QPlainTextEdit>(&w, QStringLiteral("Text1(4)"))->setPlainText(QStringLiteral("主轴,轴承"));
    child<QPlainTextEdit>(&w, QStringLiteral("Text1(5)"))->setPlainText(QStringLiteral("拆检主轴"));
    action(&w, "update")->trigger();
    QCOMPARE(script.lastText(), QStringLiteral("\"维修人\"不能为空！"));
    child<QComboBox>(&w, QStringLiteral("Combo2"))->setEditText(QStringLiteral("王五"));
    action(&w, "update")->trigger();
    QCOMPARE(int(w.mode()), int(FormWxd::Mode::Browsing));
    QCOMPARE(count(p.db, QStringLiteral("wx_wxd"), QStringLiteral("wxdnm = 1 AND ydjhdnm = 400000002 AND sbnm = ? AND wxfy = 350.5"),
                   {p.second}),
             1);
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh"), QStringLiteral("ifwx = 1")), 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh"), QStringLiteral("ifwx = 1")), 2);
    QCOMPARE(plans->model()->rowCount(), 1); // closed plans leave the list
    QVERIFY(plans->isEnabled() && action(&w, "edit")->isEnabled());
    QVERIFY(child<QComboBox>(&w, QStringLiteral("Combo2"))->findText(QStringLiteral("王五")) >= 0);

    // spare parts: a part chosen twice is refused; "确定" stores the choice
    onNextDialog([](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("设备备件库"));
        click(d, "cmd(0)");
        click(d, "cmd(0)");
        QCOMPARE(child<QListWidget>(d, QStringLiteral("List1"))->count(), 1);
        click(d, "cmdOK");
    });
    click(&w, "Cmdghbj");
    QCOMPARE(script.lastText(), QStringLiteral("该备件已被选中！"));
    QCOMPARE(count(p.db, QStringLiteral("bj_gh"), QStringLiteral("wxdid = 1")), 1);

    // a condition item, added in the item dialog of the condition list
    onNextDialog([](QDialog *d) {
        QVERIFY(!child<QPushButton>(d, QStringLiteral("cmdedit"))->isEnabled());
        onNextDialog([](QDialog *item) {
            child<QLineEdit>(item, QStringLiteral("Text1(0)"))->setText(QStringLiteral("主轴"));
            child<QPlainTextEdit>(item, QStringLiteral("Text1(1)"))->setPlainText(QStringLiteral("径跳0.05"));
            click(item, "cmdOK");
        });
        click(d, "cmdaddnew");
        QVERIFY(child<QPushButton>(d, QStringLiteral("cmdedit"))->isEnabled());
        d->reject();
    });
    click(&w, "cmdJszk1");
    QCOMPARE(count(p.db, QStringLiteral("wx_jszk"), QStringLiteral("wxdid = 1 AND state1 = '径跳0.05'")), 1);

    // deleting the order reopens the chain and brings its plan back
    script.clear();
    action(&w, "delete")->trigger();
    QCOMPARE(script.texts(), QStringList{kOrderDeleteQuestion});
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh"), QStringLiteral("ifwx = 1")), 0);
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh"), QStringLiteral("ifwx = 1")), 0);
    QCOMPARE(count(p.db, QStringLiteral("bj_gh")) + count(p.db, QStringLiteral("wx_jszk")), 0);
    QCOMPARE(plans->model()->rowCount(), 2);
    QVERIFY(!action(&w, "edit")->isEnabled() && !child<QPushButton>(&w, QStringLiteral("Cmdghbj"))->isEnabled());
}

// The order window saves only what the user changed: what another program changed in the order
// meanwhile stays. A field both changed is named: 取消 goes back to editing, 否 takes the stored
// value, 是 saves the user's.
void TstRepairsGui::orderSaveKeepsOtherChanges()
{
    RepairPlant p;
    p.order(1, 400000001);
    mustExec(p.db, QStringLiteral("UPDATE wx_wxd SET wxgs = 2, wxfy = 300 WHERE wxdnm = 1"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormWxd w(nullptr);
    const auto stored = [&](const char *column) {
        return sql::scalar(p.db, QStringLiteral("SELECT %1 FROM wx_wxd").arg(QLatin1String(column))).toString();
    };

    action(&w, "edit")->trigger();
    QCOMPARE(int(w.mode()), int(FormWxd::Mode::Editing));
    mustExec(other.db(), QStringLiteral("UPDATE wx_wxd SET wxfy = 450, wxfe = '更换主轴' WHERE wxdnm = 1"));
    auto *hours = child<QLineEdit>(&w, QStringLiteral("Text1(1)"));
    hours->selectAll();
    QTest::keyClicks(hours, QStringLiteral("3.5"));
    action(&w, "update")->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(int(w.mode()), int(FormWxd::Mode::Browsing));
    QCOMPARE(stored("wxgs") + QLatin1Char('/') + stored("wxfy") + QLatin1Char('/') + stored("wxfe"),
             QStringLiteral("3.5/450/更换主轴"));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(2)"))->text(), QStringLiteral("450")); // shown as stored now

    auto *keywords = child<QPlainTextEdit>(&w, QStringLiteral("Text1(4)"));
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes}) {
        if (w.mode() == FormWxd::Mode::Browsing)
            action(&w, "edit")->trigger();
        const QString theirs = answer == QMessageBox::Yes ? QStringLiteral("床身") : QStringLiteral("导轨");
        mustExec(other.db(), QStringLiteral("UPDATE wx_wxd SET wxgjc = ? WHERE wxdnm = 1"), {theirs});
        keywords->selectAll();
        test::typeText(keywords, QStringLiteral("轴承"));
        script.clear();
        script.answer(answer);
        action(&w, "update")->trigger();
        QCOMPARE(script.count(), 1);
        QVERIFY2(script.lastText().contains(QStringLiteral("维修内容的关键词：现为“%1”，您改为“轴承”").arg(theirs)),
                 qPrintable(script.lastText()));
        QCOMPARE(stored("wxgjc"), answer == QMessageBox::Yes ? QStringLiteral("轴承") : theirs);
        QCOMPARE(int(w.mode()), int(answer == QMessageBox::Cancel ? FormWxd::Mode::Editing : FormWxd::Mode::Browsing));
        QCOMPARE(keywords->toPlainText(), answer == QMessageBox::No ? theirs : QStringLiteral("轴承"));
    }
    QCOMPARE(stored("wxgs"), QStringLiteral("3.5"));
}

// The plan window writes nothing the user left alone, though its boxes show the period, the date,
// the amounts and the department in their own way.
void TstRepairsGui::planSaveKeepsOtherChanges()
{
    RepairPlant p;
    p.plan(RepairPlanKind::Monthly, 400000001);
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormNdwxjh w(monthlyPlanWindow(), nullptr);
    action(&w, "edit")->trigger();
    QCOMPARE(int(w.mode()), int(FormNdwxjh::Mode::Editing));
    mustExec(other.db(), QStringLiteral("UPDATE wx_ydwxjh SET jhnd = '2024.04', jhrq = '2024.04.02', jhfy = 90, wxnb = '小修', "
                                        "ssbm = '二车间' WHERE jhdnm = 400000001"));
    auto *days = child<QLineEdit>(&w, QStringLiteral("Text1(7)"));
    QTest::keyClicks(days, QStringLiteral("4"));
    action(&w, "update")->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(int(w.mode()), int(FormNdwxjh::Mode::Browsing));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT jhnd||'|'||jhrq||'|'||jhfy||'|'||wxnb||'|'||ssbm||'|'||jhdbh||'|'||jhtjds "
                                               "FROM wx_ydwxjh")),
             QStringList{QStringLiteral("2024.04|2024.04.02|90.0|小修|二车间|X|4.0")});

    // A department since renamed or deleted shows greyed and stays as stored, unless one is picked.
    mustExec(p.db, QStringLiteral("UPDATE wx_ydwxjh SET ssbm = '旧车间'"));
    click(&w, "Command_find");
    auto *department = child<QComboBox>(&w, QStringLiteral("Combo2(1)"));
    for (const QString &pick : {QString(), QStringLiteral("一车间")}) {
        action(&w, "edit")->trigger();
        QCOMPARE(department->currentIndex(), -1);
        QCOMPARE(department->placeholderText(), QStringLiteral("旧车间"));
        days->clear();
        QTest::keyClicks(days, QStringLiteral("6"));
        if (!pick.isEmpty())
            department->setCurrentIndex(department->findText(pick));
        action(&w, "update")->trigger();
        QCOMPARE(script.count(), 0);
        QCOMPARE(test::column(p.db, QStringLiteral("SELECT ssbm||'|'||jhtjds FROM wx_ydwxjh")),
                 QStringList{(pick.isEmpty() ? QStringLiteral("旧车间") : pick) + QStringLiteral("|6.0")});
    }
}

void TstRepairsGui::givenUpNameNotListed_data()
{
    QTest::addColumn<bool>("order"); // the order's repairer, else the monthly plan's category
    QTest::newRow("order repairer") << true;
    QTest::newRow("plan category") << false;
}

// A repairer or category the user typed and then gave up (否) for the one another program stored
// meanwhile is neither the row's nor appended to its list.
void TstRepairsGui::givenUpNameNotListed()
{
    QFETCH(bool, order);
    RepairPlant p;
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    std::unique_ptr<QDialog> w;
    QComboBox *box = nullptr;
    if (order) {
        p.order(1, 400000001);
        w = std::make_unique<FormWxd>(nullptr);
        action(w.get(), "edit")->trigger();
        mustExec(other.db(), QStringLiteral("UPDATE wx_wxd SET wxr = '王五'"));
        box = child<QComboBox>(w.get(), QStringLiteral("Combo2"));
    } else {
        p.plan(RepairPlanKind::Monthly, 400000001);
        w = std::make_unique<FormNdwxjh>(monthlyPlanWindow(), nullptr);
        action(w.get(), "edit")->trigger();
        mustExec(other.db(), QStringLiteral("UPDATE wx_ydwxjh SET wxnb = '小修'"));
        box = child<QComboBox>(w.get(), QStringLiteral("Combo2(0)"));
    }
    box->setEditText(QStringLiteral("赵六"));
    script.answer(QMessageBox::No);
    action(w.get(), "update")->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(sql::scalar(p.db, order ? QStringLiteral("SELECT wxr FROM wx_wxd") : QStringLiteral("SELECT wxnb FROM wx_ydwxjh"))
                 .toString(),
             order ? QStringLiteral("王五") : QStringLiteral("小修"));
    QCOMPARE(count(p.db, QStringLiteral("jcsj_RYK"), QStringLiteral("xm = '赵六'"))
                 + count(p.db, QStringLiteral("sg_leixing"), QStringLiteral("lxmc = '赵六'")),
             0);
    QCOMPARE(box->findText(QStringLiteral("赵六")), -1);
}

void TstRepairsGui::planMachineRenumberedMeanwhile_data()
{
    QTest::addColumn<bool>("annual");
    QTest::newRow("annual plan") << true;
    QTest::newRow("monthly plan") << false;
}

// Another program renumbers a plan's machine after the plan window read its equipment list: the
// equipment box cannot show the plan's machine, which stays as stored when the user changes
// another field, neither refused as blank nor replaced by the machine shown before.
void TstRepairsGui::planMachineRenumberedMeanwhile()
{
    QFETCH(bool, annual);
    const RepairPlanKind kind = annual ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
    const qint64 first = firstRepairPlanNumber(kind);
    RepairPlant p;
    p.plan(kind, first, {}, QStringLiteral("X"));
    p.plan(kind, first + 1, {}, QStringLiteral("Y")); // listed first, on B02
    mustExec(p.db, QStringLiteral("UPDATE %1 SET sbnm = ? WHERE jhdnm = ?").arg(repairPlanTable(kind)), {p.second, first + 1});
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormNdwxjh w(annual ? annualPlanWindow() : monthlyPlanWindow(), nullptr);
    mustExec(other.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO = 'A09' WHERE EQUIPMENTID = ?"), {p.machine});
    click(&w, "Command_find");
    selectRow(&w, "DataGrid1", 1);
    QCOMPARE(w.currentPlan()->jhdnm, first);
    child<QTabWidget>(&w, QStringLiteral("SSTab1"))->setCurrentIndex(0);
    action(&w, "edit")->trigger();
    QCOMPARE(child<QComboBox>(&w, QStringLiteral("Combo1"))->currentIndex(), -1);
    QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("Text1(7)")), QStringLiteral("4"));
    action(&w, "update")->trigger();
    QCOMPARE(script.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(int(w.mode()), int(FormNdwxjh::Mode::Browsing));
    const QString table = repairPlanTable(kind);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT sbnm FROM %1 ORDER BY jhdnm").arg(table)),
             (QStringList{QString::number(p.machine), QString::number(p.second)}));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhtjds FROM %1 WHERE jhdnm = ?").arg(table), {first}).toDouble(), 4.0);
}

void TstRepairsGui::orderPlanClosedMeanwhile_data()
{
    QTest::addColumn<QString>("other"); // what another program does to the plan after "添加"
    QTest::addColumn<QString>("message");
    QTest::newRow("closed by another order") << "order" << kOrderPlanClosed;
    QTest::newRow("carried over") << "carried" << kOrderPlanClosed;
    QTest::newRow("deleted") << "deleted" << kRowGoneText;
}

// A new order closes the plan current at "添加" only while that plan is still there and open: an
// order another program wrote against it meanwhile, or its carry-over, keeps it, and the order is
// not written.
void TstRepairsGui::orderPlanClosedMeanwhile()
{
    QFETCH(QString, other);
    QFETCH(QString, message);
    RepairPlant p;
    p.plan(RepairPlanKind::Annual, 300000001, 500000001, QStringLiteral("T"));
    p.plan(RepairPlanKind::Monthly, 400000001, 500000001, QStringLiteral("T"));
    DbError e;
    Connection second = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormWxd w(nullptr);
    action(&w, "addnew")->trigger();
    child<QComboBox>(&w, QStringLiteral("Combo2"))->setEditText(QStringLiteral("王五"));
    if (other == QLatin1String("order")) {
        mustExec(second.db(), QStringLiteral("INSERT INTO wx_wxd (wxdnm, ydjhdnm, sbnm, wxr) VALUES (1, 400000001, ?, '李强')"),
                 {p.machine});
        mustExec(second.db(), QStringLiteral("UPDATE wx_ydwxjh SET ifwx = 1"));
        mustExec(second.db(), QStringLiteral("UPDATE wx_ndwxjh SET ifwx = 1"));
    } else if (other == QLatin1String("carried")) {
        mustExec(second.db(), QStringLiteral("UPDATE wx_ydwxjh SET ifhg = 1"));
    } else {
        mustExec(second.db(), QStringLiteral("DELETE FROM wx_ydwxjh"));
    }
    action(&w, "update")->trigger();
    QCOMPARE(script.texts(), QStringList{message});
    // nothing can be added for that plan: the window lists the plans still open
    QCOMPARE(int(w.mode()), int(FormWxd::Mode::Browsing));
    QCOMPARE(child<QTableView>(&w, QStringLiteral("DataGrid2"))->model()->rowCount(), 0);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT wxr FROM wx_wxd")),
             other == QLatin1String("order") ? QStringList{QStringLiteral("李强")} : QStringList{});
    QCOMPARE(count(p.db, QStringLiteral("jcsj_RYK")), 0);
    QCOMPARE(p.flag("ifwx", RepairPlanKind::Annual, 300000001), other == QLatin1String("order") ? 1 : 0);
}

void TstRepairsGui::storedDatesLeftAlone_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("pick"); // the user picks a date, else only passes through the picker
    const struct {
        const char *window, *column, *stored;
    } rows[] = {{"order", "wxrq", "2024.02.30"},
                {"order", "wxrq", ""},
                {"annual plan", "jhrq", "2024.02.30"},
                {"annual plan", "jhrq", ""},
                {"monthly plan", "jhnd", "2024.3"}};
    for (const auto &r : rows) {
        for (const bool pick : {false, true}) {
            QTest::addRow("%s %s \"%s\", %s", r.window, r.column, r.stored, pick ? "picked" : "passed through")
                << r.window << r.column << r.stored << pick;
        }
    }
}

// A stored date the picker cannot show (a day its month lacks, no date, a month written short)
// stays as stored when the user only passes through the picker, and the box shows it so, before
// and after 保存 (not the date the picker showed over it); a date the user picks shows and is saved.
void TstRepairsGui::storedDatesLeftAlone()
{
    QFETCH(QString, window);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(bool, pick);
    RepairPlant p;
    msg::Script script;
    std::unique_ptr<QDialog> w;
    QString table, box, picker, other, amountColumn; // the date's box and picker, an amount the user changes
    if (window == QLatin1String("order")) {
        p.order(1, 400000001);
        table = QStringLiteral("wx_wxd"), box = QStringLiteral("Text1(0)"), picker = QStringLiteral("DTPicker1");
        other = QStringLiteral("Text1(1)"), amountColumn = QStringLiteral("wxgs");
        mustExec(p.db, QStringLiteral("UPDATE wx_wxd SET wxrq = ?"), {stored});
        w = std::make_unique<FormWxd>(nullptr);
    } else {
        const bool annual = window == QLatin1String("annual plan");
        const RepairPlanKind kind = annual ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
        p.plan(kind, firstRepairPlanNumber(kind));
        table = repairPlanTable(kind), other = QStringLiteral("Text1(7)"), amountColumn = QStringLiteral("jhtjds");
        box = annual ? QStringLiteral("Text1(1)") : QStringLiteral("Text1(0)");
        picker = annual ? QStringLiteral("DTPicker1") : QStringLiteral("DTPicker0");
        mustExec(p.db, QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {stored});
        w = std::make_unique<FormNdwxjh>(annual ? annualPlanWindow() : monthlyPlanWindow(), nullptr);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    action(w.get(), "edit")->trigger();
    auto *dateBox = child<QLineEdit>(w.get(), box);
    auto *datePicker = child<QDateEdit>(w.get(), picker);
    dateBox->setFocus(); // brings up the picker with the focus
    QVERIFY(datePicker->hasFocus());
    if (pick)
        QTest::keyClick(datePicker, Qt::Key_Up);
    auto *amount = child<QLineEdit>(w.get(), other);
    amount->setFocus(); // the picker hides and the box shows again
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("4"));
    const QString shown = dateBox->text();
    if (pick)
        QVERIFY(!shown.isEmpty() && shown != stored);
    else
        QCOMPARE(shown, stored);
    action(w.get(), "update")->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toString(), shown);
    QCOMPARE(dateBox->text(), shown); // the saved row as the list reads it again
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT %1 FROM %2").arg(amountColumn, table)).toDouble(), 4.0);
}

void TstRepairsGui::datePickedAsShown_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("gesture"); // "calendar": Enter on the day the calendar opens on; "typed": the year typed as shown
    QTest::newRow("order, no date, calendar") << "order" << "" << "calendar";
    QTest::newRow("order, no date, typed") << "order" << "" << "typed";
    QTest::newRow("annual plan, day its month lacks, calendar") << "annual plan" << "2024.02.30" << "calendar";
    QTest::newRow("monthly plan, month written short, typed") << "monthly plan" << "2024.3" << "typed";
}

// A date box over a stored date the picker cannot show: the date the user picks or types is the
// user's also when it is the very date the picker showed, and it is saved. Over no date the
// picker shows none; its calendar opens on today and a typed year starts from today.
void TstRepairsGui::datePickedAsShown()
{
    QFETCH(QString, window);
    QFETCH(QString, stored);
    QFETCH(QString, gesture);
    RepairPlant p; // (its base starts on the real clock)
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    const auto resetClock = qScopeGuard([] { Clock::reset(); });
    msg::Script script;
    std::unique_ptr<QDialog> w;
    QString table, column, box, picker;
    if (window == QLatin1String("order")) {
        p.order(1, 400000001);
        table = QStringLiteral("wx_wxd"), column = QStringLiteral("wxrq"), box = QStringLiteral("Text1(0)");
        picker = QStringLiteral("DTPicker1");
        mustExec(p.db, QStringLiteral("UPDATE wx_wxd SET wxrq = ?"), {stored});
        w = std::make_unique<FormWxd>(nullptr);
    } else {
        const bool annual = window == QLatin1String("annual plan");
        const RepairPlanKind kind = annual ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
        p.plan(kind, firstRepairPlanNumber(kind));
        table = repairPlanTable(kind), column = annual ? QStringLiteral("jhrq") : QStringLiteral("jhnd");
        box = annual ? QStringLiteral("Text1(1)") : QStringLiteral("Text1(0)");
        picker = annual ? QStringLiteral("DTPicker1") : QStringLiteral("DTPicker0");
        mustExec(p.db, QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {stored});
        w = std::make_unique<FormNdwxjh>(annual ? annualPlanWindow() : monthlyPlanWindow(), nullptr);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    action(w.get(), "edit")->trigger();
    auto *dateBox = child<QLineEdit>(w.get(), box);
    QCOMPARE(dateBox->text(), stored);
    auto *datePicker = child<QDateEdit>(w.get(), picker);
    dateBox->setFocus(); // brings up the picker with the focus
    QVERIFY(datePicker->hasFocus());
    if (stored.isEmpty())
        QCOMPARE(datePicker->text().trimmed(), QString());
    const QString shown = stored.isEmpty() ? QStringLiteral("2024.03.15") : datePicker->text();
    if (gesture == QLatin1String("calendar")) {
        QTest::mouseClick(datePicker, Qt::LeftButton, {}, QPoint(datePicker->width() - 6, datePicker->height() / 2));
        QCalendarWidget *calendar = datePicker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
    } else {
        QTest::keyClicks(datePicker, shown.left(4));
    }
    QCOMPARE(datePicker->text(), shown); // the date the picker showed, or today
    action(w.get(), "update")->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toString(), shown);
}

void TstRepairsGui::orderNumberGivenAgain_data()
{
    QTest::addColumn<bool>("remove"); // 删除, else 修改 and 保存
    QTest::newRow("saved") << false;
    QTest::newRow("deleted") << true;
}

// The newest order is deleted by another program and its number given to a new order of another
// plan while the order window shows it: neither 保存 nor 删除 reaches the new order; the window
// says the one text, leaves editing and lists what the file holds.
void TstRepairsGui::orderNumberGivenAgain()
{
    QFETCH(bool, remove);
    RepairPlant p;
    p.plan(RepairPlanKind::Monthly, 400000001, {}, QStringLiteral("M1"), 0, 1);
    p.plan(RepairPlanKind::Monthly, 400000002, {}, QStringLiteral("M2"), 0, 1);
    p.order(598, 400000002, QStringLiteral("导轨"));
    p.order(599, 400000001);
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormWxd w(nullptr);
    QCOMPARE(w.currentOrder()->wxdnm, qint64(599));
    if (!remove) {
        action(&w, "edit")->trigger();
        auto *hours = child<QLineEdit>(&w, QStringLiteral("Text1(1)"));
        hours->selectAll();
        QTest::keyClicks(hours, QStringLiteral("8"));
    }
    mustExec(other.db(), QStringLiteral("DELETE FROM wx_wxd WHERE wxdnm = 599"));
    mustExec(other.db(), QStringLiteral("INSERT INTO wx_wxd (wxdnm, ydjhdnm, sbnm, wxgs, wxgjc) VALUES (599, 400000002, ?, 5, '别的')"),
             {p.second});
    action(&w, remove ? "delete" : "update")->trigger();
    QCOMPARE(script.texts().last(), kRowGoneText);
    QCOMPARE(int(w.mode()), int(FormWxd::Mode::Browsing));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT wxdnm||'|'||ydjhdnm||'|'||ifnull(wxgs, '') FROM wx_wxd ORDER BY wxdnm")),
             (QStringList{QStringLiteral("598|400000002|"), QStringLiteral("599|400000002|5.0")}));
    QCOMPARE(p.flag("ifwx", RepairPlanKind::Monthly, 400000001), 1); // no plan reopened
    // the list as the file holds it: the other order under the number
    QCOMPARE(w.currentOrder()->wxgjc, QStringLiteral("别的"));
}

void TstRepairsGui::planRenumberedMeanwhile_data()
{
    QTest::addColumn<bool>("remove"); // 删除, else 修改 and 保存
    QTest::newRow("saved") << false;
    QTest::newRow("deleted") << true;
}

// Another program gives the plan a window shows another sheet number: it is no longer the plan
// read, so 保存 and 删除 say the one text, write nothing and show the plan as the file holds it.
void TstRepairsGui::planRenumberedMeanwhile()
{
    QFETCH(bool, remove);
    RepairPlant p;
    p.plan(RepairPlanKind::Annual, 300000001, 500000001, QStringLiteral("A1"));
    p.plan(RepairPlanKind::Monthly, 400000001, 500000001, QStringLiteral("A1"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormNdwxjh w(annualPlanWindow(), nullptr);
    if (!remove) {
        action(&w, "edit")->trigger();
        QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("Text1(7)")), QStringLiteral("4"));
    }
    mustExec(other.db(), QStringLiteral("UPDATE wx_ndwxjh SET jhdbh = 'R1'"));
    action(&w, remove ? "delete" : "update")->trigger();
    QCOMPARE(script.texts().last(), kRowGoneText);
    QCOMPARE(int(w.mode()), int(FormNdwxjh::Mode::Browsing));
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh"), QStringLiteral("jhdbh = 'R1' AND jhtjds = 0")), 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh")), 1);
    QCOMPARE(w.currentPlan()->jhdbh, QStringLiteral("R1"));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text1(2)"))->text(), QStringLiteral("R1"));
}

// A condition state stored with the line ends of the older program stays as stored when the user
// changes another field of its item.
void TstRepairsGui::conditionStateKeepsItsLineEnds()
{
    RepairPlant p;
    p.order(1, 400000001);
    const QString before = QStringLiteral("主轴异响\r\n径跳0.08");
    mustExec(p.db, QStringLiteral("UPDATE wx_jszk SET state1 = ?, state2 = '正常'"), {before});
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormWxd w(nullptr);
    onNextDialog([&](QDialog *d) {
        onNextDialog([&](QDialog *item) {
            QCOMPARE(child<QPlainTextEdit>(item, QStringLiteral("Text1(1)"))->toPlainText(), QStringLiteral("主轴异响\n径跳0.08"));
            mustExec(other.db(), QStringLiteral("UPDATE wx_jszk SET state1 = '别人改的'"));
            child<QPlainTextEdit>(item, QStringLiteral("Text1(2)"))->setPlainText(QStringLiteral("径跳0.01"));
            click(item, "cmdOK");
            if (item->isVisible()) // a question answered 取消 leaves it open
                item->reject();
        });
        click(d, "cmdedit");
        d->reject();
    });
    click(&w, "cmdJszk1");
    QCOMPARE(script.count(), 0); // nothing to ask: the state the user left alone is not saved
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT state1||'|'||state2 FROM wx_jszk")),
             QStringList{QStringLiteral("别人改的|径跳0.01")});
}

// Another program gives a catalogue part the very number the user gives it: that number is no
// other part's, so the change is saved without a refusal or a question.
void TstRepairsGui::partRenumberedAlikeMeanwhile()
{
    RepairPlant p;
    p.order(1, 400000001);
    mustExec(p.db, QStringLiteral("INSERT INTO bjlb (id, bh, mc, bz) VALUES (1, 'P1', '轴承', '6205')"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    bool closed = false;
    FormWxdbj w(OrderKey{1, p.machine, 400000001}, nullptr);
    onNextDialog([&](QDialog *d) {
        mustExec(other.db(), QStringLiteral("UPDATE bjlb SET bh = 'P2'"));
        auto *number = child<QLineEdit>(d, QStringLiteral("Text1(0)"));
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("P2"));
        click(d, "cmdOK");
        closed = !d->isVisible();
        if (!closed)
            d->reject();
    });
    click(&w, "cmdedit");
    QCOMPARE(script.texts().join(QLatin1Char('|')), QString());
    QVERIFY(closed);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT bh||'|'||mc FROM bjlb")), QStringList{QStringLiteral("P2|轴承")});
}

// A part the user chose is deleted from the catalogue by another program before "确定": the dialog
// says so, the part leaves the catalogue and the choice, and the next "确定" gives the order the
// other parts chosen.
void TstRepairsGui::partDeletedWhileChosen()
{
    RepairPlant p;
    p.order(1, 400000001); // holds part 1
    mustExec(p.db, QStringLiteral("DELETE FROM bj_gh"));
    mustExec(p.db, QStringLiteral("INSERT INTO bjlb (id, bh, mc) VALUES (1, 'P1', '轴承'), (2, 'P2', '皮带')"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormWxdbj w(OrderKey{1, p.machine, 400000001}, nullptr);
    auto *catalogue = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    for (int row : {0, 1}) {
        catalogue->setCurrentIndex(catalogue->model()->index(row, 0));
        click(&w, "cmd(0)");
    }
    QCOMPARE(child<QListWidget>(&w, QStringLiteral("List1"))->count(), 2);
    mustExec(other.db(), QStringLiteral("DELETE FROM bjlb WHERE id = 2"));
    click(&w, "cmdOK");
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QVERIFY(w.result() != QDialog::Accepted && !w.orderGone()); // stays for the next "确定"
    QCOMPARE(count(p.db, QStringLiteral("bj_gh")), 0);
    QCOMPARE(catalogue->model()->rowCount(), 1);
    QCOMPARE(w.selected().ids(), QList<qint64>{1});
    click(&w, "cmdOK");
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT bjid FROM bj_gh WHERE wxdid = 1")), QStringList{QStringLiteral("1")});
}

void TstRepairsGui::partGoneKeepsChoices_data()
{
    QTest::addColumn<QString>("button"); // the catalogue's 修改 or 删除, on the part another program deleted
    QTest::addColumn<bool>("chosen");    // the user had chosen that part too
    for (const char *button : {"cmdedit", "cmddelete"}) {
        QTest::addRow("%s, part not chosen", button) << button << false;
        QTest::addRow("%s, part chosen", button) << button << true;
    }
}

// 修改 or 删除 finds a catalogue part another program deleted: the dialog says so and writes
// nothing; the part leaves the catalogue (and the choice), the parts the user chose and has not
// confirmed yet stay chosen, and "确定" gives them to the order.
void TstRepairsGui::partGoneKeepsChoices()
{
    QFETCH(QString, button);
    QFETCH(bool, chosen);
    RepairPlant p;
    p.order(1, 400000001); // holds part 1
    mustExec(p.db, QStringLiteral("DELETE FROM bj_gh"));
    mustExec(p.db, QStringLiteral("INSERT INTO bjlb (id, bh, mc) VALUES (1, 'P1', '轴承'), (2, 'P2', '皮带'), (3, 'P3', '齿轮')"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormWxdbj w(OrderKey{1, p.machine, 400000001}, nullptr);
    auto *catalogue = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    auto *list = child<QListWidget>(&w, QStringLiteral("List1"));
    QList<int> rows{0};
    if (chosen)
        rows << 2;
    for (int row : rows) {
        catalogue->setCurrentIndex(catalogue->model()->index(row, 0));
        click(&w, "cmd(0)");
    }
    QCOMPARE(list->count(), rows.size());
    mustExec(other.db(), QStringLiteral("DELETE FROM bjlb WHERE id = 3"));
    catalogue->setCurrentIndex(catalogue->model()->index(2, 0));
    QCOMPARE(w.currentPart()->bh, QStringLiteral("P3"));
    onNextDialog([&](QDialog *d) {
        if (button == QLatin1String("cmdedit"))
            test::typeText(child<QLineEdit>(d, QStringLiteral("Text1(1)")), QStringLiteral("副"));
        click(d, "cmdOK");
    });
    click(&w, qPrintable(button));
    QCOMPARE(script.texts().last(), kRowGoneText);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT bh||'|'||mc FROM bjlb")),
             (QStringList{QStringLiteral("P1|轴承"), QStringLiteral("P2|皮带")}));
    QCOMPARE(catalogue->model()->rowCount(), 2);
    QCOMPARE(w.selected().ids(), QList<qint64>{1});
    QCOMPARE(list->count(), 1);
    click(&w, "cmdOK");
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT bjid FROM bj_gh WHERE wxdid = 1")), QStringList{QStringLiteral("1")});
}

void TstRepairsGui::conditionItemWithoutName_data()
{
    QTest::addColumn<bool>("remove"); // 删除, else 修改 with a name typed
    QTest::newRow("edited") << false;
    QTest::newRow("deleted") << true;
}

// A condition item another program left without a name is edited and deleted as any other: its
// name is compared as stored (a Null with a Null). The other item of the order stays.
void TstRepairsGui::conditionItemWithoutName()
{
    QFETCH(bool, remove);
    RepairPlant p;
    p.order(1, 400000001); // with item 主轴
    mustExec(p.db, QStringLiteral("UPDATE wx_jszk SET xmmc = NULL, state1 = '异响'"));
    mustExec(p.db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (1, '导轨')"));
    msg::Script script;
    FormWxdJSZK w(OrderKey{1, p.machine, 400000001}, nullptr);
    QVERIFY(w.currentItem() && w.currentItem()->xmmc.isNull()); // listed first
    onNextDialog([&](QDialog *d) {
        if (!remove)
            test::typeText(child<QLineEdit>(d, QStringLiteral("Text1(0)")), QStringLiteral("主轴"));
        click(d, "cmdOK");
    });
    click(&w, remove ? "cmddelete" : "cmdedit");
    QCOMPARE(script.texts(), remove ? QStringList{kItemDeleteQuestion} : QStringList{});
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT ifnull(xmmc, 'Null')||'|'||ifnull(state1, '') FROM wx_jszk ORDER BY xmmc")),
             remove ? QStringList{QStringLiteral("导轨|")} : (QStringList{QStringLiteral("主轴|异响"), QStringLiteral("导轨|")}));
    QCOMPARE(w.items().size(), remove ? 1 : 2); // read again
}

void TstRepairsGui::schemeDocumentAndQuery()
{
    RepairPlant p;
    p.order(1, 400000001, QStringLiteral("主轴,轴承"));
    p.order(2, 400000001, QStringLiteral("轴承"), p.second);
    mustExec(p.db, QStringLiteral("UPDATE wx_wxd SET wxfe = '第一行' || char(10) || '第二行' WHERE wxdnm = 1"));
    msg::Script script;
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        desktop::Script opened;
        FormWxd w(nullptr);
        selectRow(&w, "DataGrid1", 1); // newest first: both on one day, order 2 first
        QCOMPARE(w.currentOrder()->wxdnm, qint64(1));
        QTest::mouseDClick(child<QPlainTextEdit>(&w, QStringLiteral("Text1(5)"))->viewport(), Qt::LeftButton);
        QCOMPARE(opened.opened.size(), 1);
        const QStringList paragraphs = odtParagraphs(opened.opened.first());
        QFile::remove(opened.opened.first());
        QCOMPARE(paragraphs, (QStringList{"A01     卧式车床          一车间", "维修方案：", "第一行", "第二行"}));
    }

    FormWxdfind find(nullptr);
    QCOMPARE(find.orders().size(), 2);
    auto *keywords = child<QLineEdit>(&find, QStringLiteral("txtgjc"));
    keywords->setText(QStringLiteral("轴承,主轴"));
    QTest::keyClick(keywords, Qt::Key_Return); // Enter in the keywords searches
    QCOMPARE(find.orders().size(), 1);
    QCOMPARE(child<QTableView>(&find, QStringLiteral("DataGrid2"))->model()->rowCount(), 0); // bjlb holds no part 1
    QCOMPARE(child<QTableView>(&find, QStringLiteral("DataGrid3"))->model()->rowCount(), 1);
    child<QLineEdit>(&find, QStringLiteral("txtgjc"))->setText(QStringLiteral("皮带"));
    click(&find, "Command1");
    QVERIFY(find.orders().isEmpty());
    QCOMPARE(child<QTableView>(&find, QStringLiteral("DataGrid3"))->model()->rowCount(), 0);
    QVERIFY(child<QLineEdit>(&find, QStringLiteral("Text1(0)"))->text().isEmpty());
    click(&find, "Command2");
    QVERIFY(child<QLineEdit>(&find, QStringLiteral("txtgjc"))->text().isEmpty());
    QCOMPARE(script.count(), 0);
}

void TstRepairsGui::newPlanDialogStartsOnItsFirstField()
{
    RepairPlant p;
    repair_plan_request() = {p.machine, QStringLiteral("点检"), {}};
    Form_wxjh dialog(nullptr);
    dialog.show();
    // the machine's facts are read-only: the focus starts after them, and Tab passes them by
    QCOMPARE(dialog.focusWidget()->objectName(), QStringLiteral("Text2"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget()->objectName(), QStringLiteral("Option1"));
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QVERIFY(!dialog.focusWidget()->objectName().startsWith(QStringLiteral("Text1")));
    }
}

void TstRepairsGui::planPrintReadBack()
{
    RepairPlant p;
    mustExec(p.db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('红星机械厂')"));
    p.plan(RepairPlanKind::Annual, 300000001, {}, QStringLiteral("P1"), 0, 1, QStringLiteral("2024.05.20"));
    p.plan(RepairPlanKind::Annual, 300000002, {}, QStringLiteral("P2"), 0, 0, QStringLiteral("2024.09.02"));
    p.plan(RepairPlanKind::Annual, 300000003, {}, QStringLiteral("P3"), 0, 0, QStringLiteral("2023.09.02"));

    DataEnvironment1 env(p.db);
    report::Report r = annualPlanReport();
    QCOMPARE(r.width, 19305);
    QCOMPARE(r.columns.size(), 15);
    const PeriodChoice oneYear{false, QStringLiteral("2024"), {}, {}, false, {}};
    QVERIFY(!preparePeriodReport(r, annualPlanPrint(), oneYear, env, p.db, QStringLiteral("2024.03.15")));
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(r.label(QStringLiteral("LabelNiandu"))->text, QStringLiteral("2024年度"));
    QCOMPARE(report::cellText(r.columns.last(), r.rows, 0), QStringLiteral("否")); // planned latest first
    QCOMPARE(report::cellText(r.columns.last(), r.rows, 1), QStringLiteral("是"));
    QCOMPARE(repairOrderReport().width, 18500);

    FormNdPrint window(annualPlanPrint(), nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("年度维修计划的打印"));
    QVERIFY(!child<QPushButton>(&window, QStringLiteral("cmdSetup"))->isDefault());
    QCOMPARE(window.choice().one, QStringLiteral("2024"));
    QVERIFY(report::fitsPrinterPaper(r, window.printer()));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("plans.pdf"));
    QPrinter out(QPrinter::HighResolution);
    out.setOutputFormat(QPrinter::PdfFormat);
    out.setOutputFileName(pdf);
    out.setPageLayout(window.printer().pageLayout());
    report::paint(r, &out);
    QProcess pt;
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                           QStringLiteral("-")});
    QVERIFY(pt.waitForFinished(30000));
    const QString text = QString::fromUtf8(pt.readAllStandardOutput());
    for (const char *s : {"设备年度维修计划", "2024年度", "红星机械厂", "制表日期：", "2024.03.15", "1200.00", "大修", "P1", "P2"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QVERIFY(!text.contains(QStringLiteral("P3")));
}

void TstRepairsGui::planPrintsKeepCaptionLines_data()
{
    QTest::addColumn<bool>("monthly");
    QTest::newRow("annual") << false;
    QTest::newRow("monthly") << true;
}

// The plan prints laid out on the paper of their print window: every caption line of the design
// whole ("计划停" over "机台时" in a column three characters wide), and a department of two
// levels broken after its hyphen.
void TstRepairsGui::planPrintsKeepCaptionLines()
{
    QFETCH(bool, monthly);
    RepairPlant p;
    p.base.addDepartment(QStringLiteral("02"), QStringLiteral("热处理车间"));
    const qint64 section = p.base.addDepartment(QStringLiteral("0201"), QStringLiteral("2工段"));
    mustExec(p.db, QStringLiteral("UPDATE basedata SET BMNM = ? WHERE EQUIPMENTID = ?"), {section, p.machine});
    p.plan(monthly ? RepairPlanKind::Monthly : RepairPlanKind::Annual, 300000001, {}, QStringLiteral("P1"), 0, 0,
           QStringLiteral("2024.05.20"));
    const PeriodPrintKind &kind = monthly ? monthlyPlanPrint() : annualPlanPrint();
    DataEnvironment1 env(p.db);
    report::Report r = repairReport(kind);
    const PeriodChoice choice{false, monthly ? QStringLiteral("2024.05") : QStringLiteral("2024"), {}, {}, false, {}};
    QVERIFY(!preparePeriodReport(r, kind, choice, env, p.db, QStringLiteral("2024.03.15")));
    QCOMPARE(r.rows.size(), 1);
    FormNdPrint window(kind, nullptr);
    QVERIFY(report::fitsPrinterPaper(r, window.printer()));

    const QList<report::Page> pages = report::layoutPages(r, report::paperTwips(window.printer().pageLayout()));
    QCOMPARE(pages.size(), 1);
    const QStringList texts = pages.first().text().split(QLatin1Char('\n'));
    for (const char *line : {"计划停", "机台时", "计划单", "编  号", "计划维修", "费用(元)", "维修", "与否", "热处理车间-", "2工段"})
        QVERIFY2(texts.contains(QString::fromUtf8(line)), line);
    QVERIFY(!texts.contains(QStringLiteral("计划")));
}

void TstRepairsGui::menuWindows()
{
    registerRepairWindows();
    for (const char *form : {"FormNdwxjh", "FormYdwxjh", "FormWxd", "FormWxdfind", "Form_wxjh"})
        QVERIFY2(isRegistered(QString::fromLatin1(form)), form);
}

// "打印设置" of a list print opens the printer set-up, which prints nothing; the paper chosen there
// (A4 upright) is kept for the other print windows too, and the width check stops the wide list
// on it. (Last: the choice stays for the test program's run.)
void TstRepairsGui::printerSetUpKeptForTheRun()
{
    RepairPlant p;
    p.plan(RepairPlanKind::Annual, 300000001, {}, QStringLiteral("P1"), 0, 1, QStringLiteral("2024.05.20"));
    FormNdPrint years(annualPlanPrint(), nullptr);
    QStringList buttons;
    test::onNextModal([&buttons](QWidget *w) {
        auto *dlg = qobject_cast<printing::PrinterSetupDialog *>(w);
        QVERIFY(dlg);
        for (const QPushButton *b : dlg->findChildren<QPushButton *>())
            buttons << b->text();
        dlg->paperBox()->setCurrentIndex(dlg->paperBox()->findData(int(QPageSize::A4)));
        for (QRadioButton *b : dlg->findChildren<QRadioButton *>()) {
            if (b->text() == QStringLiteral("纵向"))
                b->setChecked(true);
        }
        dlg->accept();
    });
    click(&years, "cmdSetup");
    QCOMPARE(buttons, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));

    FormNdPrint months(monthlyPlanPrint(), nullptr);
    QCOMPARE(months.printer().pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(months.printer().pageLayout().orientation(), QPageLayout::Portrait);
    msg::Script boxes;
    printing::Script print;
    click(&months, "cmdPrint");
    QCOMPARE(boxes.texts(), QStringList{report::kPaperTooNarrow});
    QCOMPARE(print.previews, 0);
}

QTEST_MAIN(TstRepairsGui)
#include "tst_repairs_gui.moc"
