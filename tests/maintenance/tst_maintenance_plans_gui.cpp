// The maintenance plan windows of both levels, the second-level execution and the maintenance
// forecast, each driven once through its round trip on a small plant, with the dialogs they open.
#include "PlanBase.h"
#include "dynamic/MachineLists.h"
#include "fixture/Controls.h"
#include "fixture/Typing.h"
#include "core/Clock.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "maintenance/gui/Form_byjh.h"
#include "maintenance/gui/Form_byss2.h"
#include "maintenance/gui/MaintenancePlanViews.h"
#include "core/Database.h"
#include "plans/core/Generator.h"
#include "plans/gui/DayField.h"
#include "plans/gui/ForecastForm.h"
#include "plans/gui/ForecastReport.h"
#include "plans/gui/PlanDialogs.h"
#include "openers/MachineList.h"
#include "repairs/core/RepairPlanRequest.h"
#include "report/Layout.h"
#include "reports/Form_print_preview.h"
#include "shared/Form_bydy_sbadd.h"
#include "shared/GridRows.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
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

// The plant: A01 (一车间) and A02 (二车间) fall due in April 2024 at both levels, B01 (一车间)
// does not. Every test works on 12 April 2024.
struct Plant {
    PlanBase p;
    qint32 a01 = 0;
    qint32 a02 = 0;
    qint32 b01 = 0;
    Plant()
    {
        a01 = p.machine(QStringLiteral("A01"), p.shop);
        a02 = p.machine(QStringLiteral("A02"), p.store);
        b01 = p.machine(QStringLiteral("B01"), p.shop);
        for (const char *table : {"by1_sbpymx", "by2_sbpymx"}) {
            for (const auto &[m, last] : {std::pair{a01, "2024-02-10"}, std::pair{a02, "2024-03-01"}, std::pair{b01, "2024-04-05"}})
                p.exec(QStringLiteral("INSERT INTO %1 (sbnm,byzq,dw,rq) VALUES (?,1,'月',?)").arg(QLatin1String(table)),
                       {m, QLatin1String(last)});
        }
        set_shared_connection(p.db());
        Clock::setFixed(QDateTime(QDate(2024, 4, 12), QTime(9, 0)));
    }
    QString last(int level, qint32 m)
    {
        return p.value(QStringLiteral("SELECT rq FROM by%1_sbpymx WHERE sbnm=?").arg(level), {m}).toString();
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The enabled state of named buttons, as "name" or "-name", in one line.
QString enabled(QWidget *w, const QStringList &names) { return buttonStates(w, names).join(QLatin1Char(' ')); }

void stepDay(QWidget *dialog, int steps)
{
    for (int i = 0; i < steps; ++i)
        child<UpDownControl>(dialog, "UpDown_day")->stepUp();
}

const QStringList kPlanCommands{QStringLiteral("Command_del"),  QStringLiteral("Command_bz"),   QStringLiteral("Command_edit"),
                                QStringLiteral("Command_add1"), QStringLiteral("Command_del1"), QStringLiteral("Command_define"),
                                QStringLiteral("Command_print")};

} // namespace

class TstMaintenancePlansGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        registerPlanDialogs();
        registerWindow(QStringLiteral("Form_print_preview"), [](QWidget *owner) { return new Form_print_preview(owner); });
    }
    void cleanup() { Clock::reset(); }
    void levelOnePlan();
    void levelTwoPlanAndExecution();
    void itemsSavedBeforePickerStayRead_data();
    void itemsSavedBeforePickerStayRead();
    void statusLeftAsShown_data();
    void statusLeftAsShown();
    void recordMeetsItemGone_data();
    void recordMeetsItemGone();
    void severalMachinesMeetRowGone_data();
    void severalMachinesMeetRowGone();
    void forecastWindow();
};

void TstMaintenancePlansGui::levelOnePlan()
{
    Plant plant;
    msg::Script boxes;
    Form_byjh w(maintenancePlanView(Care::Byjh1), nullptr);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("一级保养计划"));
    QCOMPARE(enabled(&w, kPlanCommands),
             QStringLiteral("-Command_del -Command_bz -Command_edit -Command_add1 -Command_del1 -Command_define Command_print"));
    QCOMPARE(w.il_id, 0);

    // A new plan: shown at once; level 1 moves the schedule's dates to the planned day.
    onNextModal([](QWidget *generator) { click(generator, "Command1"); });
    w.Command_add_Click();
    QCOMPARE(items(w.monthList()), QStringList{QStringLiteral("2024年4月")});
    auto *grid = child<QTableView>(&w, "DataGrid1");
    QCOMPARE(column(grid, QStringLiteral("设备编号")), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
    QCOMPARE(child<QLabel>(&w, "Label_count")->text(), QStringLiteral("2"));
    QCOMPARE(plant.last(1, plant.a01), QStringLiteral("2024-04-12"));
    QCOMPARE(enabled(&w, kPlanCommands), kPlanCommands.join(QLatin1Char(' ')));

    // A double-click edits the row: three days on and a category; the schedule follows.
    QString shown;
    onNextModal([&shown](QWidget *d) {
        shown = d->windowTitle() + QLatin1Char(' ') + child<QLabel>(d, "Label_sbbh")->text() + QLatin1Char(' ')
            + child<QLineEdit>(d, "Text_day")->text();
        stepDay(d, 3);
        child<QLineEdit>(d, "Text_sslb")->setText(QStringLiteral("大修"));
        click(d, "Command1");
    });
    doubleClickRow(grid, 0);
    QCOMPARE(shown, QStringLiteral("设备一级保养计划内容 A01 12"));
    QCOMPARE(column(grid, QStringLiteral("本次保养时间")).at(0), QStringLiteral("2024-04-15"));
    QCOMPARE(column(grid, QStringLiteral("实施类别")).at(0), QStringLiteral("大修"));
    QCOMPARE(plant.last(1, plant.a01), QStringLiteral("2024-04-15"));

    // B01 through the add-equipment picker and the planned-day dialog, which it opens.
    onNextModal([](QWidget *picker) {
        qobject_cast<Form_bydy_sbadd *>(picker)->Command_sel_Click();
        onNextModal([](QWidget *day) {
            stepDay(day, 2);
            click(day, "Command1");
        });
        click(picker, "Command1");
    });
    w.Command_add1_Click();
    QCOMPARE(column(grid, QStringLiteral("设备编号")), (QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("B01")}));
    QCOMPARE(w.currentMachine(), plant.b01);
    QCOMPARE(column(grid, QStringLiteral("本次保养时间")).at(2), QStringLiteral("2024-04-14"));
    QCOMPARE(plant.last(1, plant.b01), QStringLiteral("2024-04-05")); // added by hand: no move

    // Several rows: A02 and B01 get a category and the 12th.
    onNextModal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("一级保养计划定义"));
        tick(child<MachineList>(d, "List1"), {QStringLiteral("A02"), QStringLiteral("B01")});
        child<QCheckBox>(d, "Check1")->setChecked(true);
        child<QLineEdit>(d, "Text1")->setText(QStringLiteral("小修"));
        child<QCheckBox>(d, "Check2")->setChecked(true);
        click(d, "Command1");
    });
    w.Command_define_Click();
    QCOMPARE(column(grid, QStringLiteral("实施类别")), (QStringList{QStringLiteral("大修"), QStringLiteral("小修"), QStringLiteral("小修")}));
    QCOMPARE(plant.last(1, plant.b01), QStringLiteral("2024-04-12"));

    // The first row deleted: its previous date comes back, the new first row is current.
    setCurrentGridRow(grid, 0);
    boxes.answer(QMessageBox::Yes);
    w.Command_del1_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否删除当前设备的保养计划？")});
    QCOMPARE(column(grid, QStringLiteral("设备编号")), (QStringList{QStringLiteral("A02"), QStringLiteral("B01")}));
    QCOMPARE(w.currentMachine(), plant.a02);
    QCOMPARE(plant.last(1, plant.a01), QStringLiteral("2024-02-10"));

    // The dispatch sheet: every department, then each; the notice previewed; a cancelled save
    // writes nothing, a chosen name gets the workbook, a data file of the suite is refused.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    const QString users = QFileInfo(plant.p.db().databaseName()).dir().filePath(QStringLiteral("user.db"));
    const QByteArray usersBefore = fileBytes(users);
    filedlg::Script files;
    files.answer({}).answer(path).answer(users);
    printing::Script print;
    print.pdfPath = dir.filePath(QStringLiteral("notice.pdf"));
    QString sheet;
    onNextModal([&sheet](QWidget *d) {
        sheet = d->windowTitle() + QLatin1Char(':') + items(child<QComboBox>(d, "Combo2")).join(QLatin1Char(','));
        click(d, "Command_save");
        click(d, "Command_save");
        click(d, "Command_save");
        click(d, "Command_print");
        static_cast<QDialog *>(d)->reject();
    });
    w.Command_print_Click();
    QCOMPARE(sheet, QStringLiteral("一级保养计划派工单:全部,二车间,一车间"));
    QCOMPARE(files.asked().size(), 3);
    QCOMPARE(boxes.texts().last(), QStringLiteral("不能覆盖正在使用的数据库文件！"));
    QCOMPARE(fileBytes(users), usersBefore);
    QVERIFY(files.asked().at(0).dir.endsWith(QStringLiteral("/一级保养计划_2024-04-12.xlsx")));
    QCOMPARE(files.asked().at(0).filter, QStringLiteral("Microsoft Excel文档 (*.xlsx)"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files), QStringList{QStringLiteral("sheet.xlsx")});
    QCOMPARE(print.previews, 1);

    // The plan deleted: every row's previous date comes back.
    boxes.clear();
    boxes.answer(QMessageBox::Yes);
    w.Command_del_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否删除当前保养计划？")});
    QCOMPARE(w.monthList()->count(), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(child<QLabel>(&w, "Label_count")->text(), QStringLiteral("0"));
    QCOMPARE(plant.last(1, plant.a02), QStringLiteral("2024-03-01"));
    QCOMPARE(plant.last(1, plant.b01), QStringLiteral("2024-04-05"));
    QCOMPARE(enabled(&w, kPlanCommands),
             QStringLiteral("-Command_del -Command_bz -Command_edit -Command_add1 -Command_del1 -Command_define Command_print"));
}

void TstMaintenancePlansGui::levelTwoPlanAndExecution()
{
    Plant plant;
    msg::Script boxes;
    auto plan = std::make_unique<Form_byjh>(maintenancePlanView(Care::Byjh2), nullptr);
    plan->show();
    onNextModal([](QWidget *generator) { click(generator, "Command1"); });
    plan->Command_add_Click();
    auto *planGrid = child<QTableView>(plan.get(), "DataGrid1");
    QCOMPARE(column(planGrid, QStringLiteral("计划保养时间")), (QStringList{QStringLiteral("2024-04-12"), QStringLiteral("2024-04-12")}));
    QCOMPARE(plant.last(2, plant.a01), QStringLiteral("2024-02-10")); // level 2 moves no date here
    plant.p.exec(QStringLiteral("INSERT INTO by2_xmdy (sbnm,xmbh,xmmc,byyq,zrz) VALUES (?,'01','清洁','','')"), {plant.a01});

    Form_byss2 w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *tabs = child<QTabWidget>(&w, "SSTab1");
    auto *grid = child<QTableView>(&w, "DataGrid1");
    auto *repair = child<QPushButton>(&w, "Command_wx");
    QCOMPARE(column(grid, QStringLiteral("设备编号")), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
    QVERIFY(repair->isHidden());

    // A01 done with a problem on the 14th, with one item; a 21-byte name is refused in its cell.
    QString opened;
    onNextModal([&](QWidget *d) {
        opened = d->windowTitle() + QLatin1Char(' ') + child<QLabel>(d, "Label_sbbh")->text();
        QVERIFY(!child<QLineEdit>(d, "Text_day")->isEnabled()); // "未实施" counts no day
        child<QRadioButton>(d, "Option3")->setChecked(true);
        stepDay(d, 2);
        click(d, "Command_add");
        auto *items = child<QTableView>(d, "DataGrid1");
        const QModelIndex name = items->model()->index(0, 1);
        items->setCurrentIndex(name);
        items->edit(name);
        auto *cell = items->viewport()->findChild<QLineEdit *>();
        cell->setText(QStringLiteral("一二三四五六七八九十a"));
        QCOMPARE(cell->text(), QString());
        cell->setText(QStringLiteral("更换机油"));
        QTest::keyClick(cell, Qt::Key_Return);
        // "提  取" saves the list, then adds a defined item of the machine.
        onNextModal([](QWidget *gain) {
            gain->findChild<QTreeWidget *>(QStringLiteral("TreeView1"))->topLevelItem(0)->setCheckState(0, Qt::Checked);
            click(gain, "Command1");
        });
        click(d, "Command_gain");
        QCOMPARE(column(items, QStringLiteral("项目名称")), (QStringList{QStringLiteral("更换机油"), QStringLiteral("清洁")}));
        click(d, "Command1");
    });
    doubleClickRow(grid, 0);
    QCOMPARE(opened, QStringLiteral("设备保养情况 A01"));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("输入内容长度不能超过20个字符！")});
    QCOMPARE(plant.p.value(QStringLiteral("SELECT byqk||'|'||sjbysj FROM byjh2_mx WHERE sbnm=?"), {plant.a01}).toString(),
             QStringLiteral("已实施但有问题|2024-04-14"));
    QCOMPARE(plant.p.column(QStringLiteral("SELECT xmmc FROM byjh2_qk ORDER BY main_id")),
             (QStringList{QStringLiteral("更换机油"), QStringLiteral("清洁")}));
    QCOMPARE(plant.last(2, plant.a01), QStringLiteral("2024-04-14"));
    QCOMPARE(column(grid, QStringLiteral("设备编号")), QStringList{QStringLiteral("A02")});

    // Several machines: A02 done on the 12th leaves the tab.
    onNextModal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("多台设备保养实施情况修改"));
        tick(child<MachineList>(d, "List1"), {QStringLiteral("A02")});
        child<QRadioButton>(d, "Option2")->setChecked(true);
        click(d, "Command1");
    });
    w.Command_define_Click();
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(plant.last(2, plant.a02), QStringLiteral("2024-04-12"));

    // The problem tab hands A01 to a new repair plan, and prints by department.
    tabs->setCurrentIndex(2);
    QVERIFY(!repair->isHidden());
    QCOMPARE(column(grid, QStringLiteral("实际保养时间")), QStringList{QStringLiteral("2024-04-14")});
    onNextModal([](QWidget *d) {
        if (auto *dialog = qobject_cast<QDialog *>(d))
            dialog->reject();
    });
    repair->click();
    QCOMPARE(repair_plan_request().sbnm, plant.a01);
    QCOMPARE(repair_plan_request().equipmentNo, QStringLiteral("A01")); // the plan is written only for it
    QCOMPARE(repair_plan_request().jhny, QStringLiteral("二级保养"));
    QString printOptions;
    onNextModal([&printOptions](QWidget *d) {
        printOptions = d->windowTitle() + QLatin1Char(':') + items(child<QComboBox>(d, "Combo1")).join(QLatin1Char(','));
        static_cast<QDialog *>(d)->reject();
    });
    w.Command_print_Click();
    QCOMPARE(printOptions, QStringLiteral("二级保养实施打印:全部,一车间"));

    // The plan window refuses to delete a plan with executed rows.
    boxes.clear();
    plan->Command_del_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("本保养计划中有设备已经实施，不能删除！")});
    QCOMPARE(plan->monthList()->count(), 1);

    // After a newer plan the April plan is read only: grey, its editor opens for viewing.
    onNextModal([](QWidget *generator) {
        child<UpDownControl>(generator, "UpDown_month")->stepUp();
        click(generator, "Command1");
    });
    plan->Command_add_Click();
    plan->monthList()->setCurrentIndex(1);
    plan->Combo1_Click();
    QCOMPARE(enabled(plan.get(), kPlanCommands),
             QStringLiteral("-Command_del -Command_bz -Command_edit -Command_add1 -Command_del1 -Command_define Command_print"));
    bool readOnly = false;
    onNextModal([&readOnly](QWidget *d) {
        readOnly = !child<QPushButton>(d, "Command1")->isEnabled() && !child<QLineEdit>(d, "Text_day")->isEnabled();
        static_cast<QDialog *>(d)->reject();
    });
    doubleClickRow(planGrid, 0);
    QVERIFY(readOnly);
}

void TstMaintenancePlansGui::itemsSavedBeforePickerStayRead_data()
{
    QTest::addColumn<QString>("other"); // what another program writes into the requirement first
    QTest::addColumn<int>("answer");    // to the question it raises at "提  取"
    QTest::addColumn<QString>("last");  // typed after the picker closed without a choice
    QTest::addColumn<QStringList>("boxes");
    const QString question =
        QStringLiteral("在您修改期间，其他窗口或程序已经修改了以下内容：\n    第1行 保养要求：现为“彻底”，您改为“每周”");
    QTest::newRow("back to the first text") << QString() << 0 << QStringLiteral("每日") << QStringList();
    QTest::newRow("a third text") << QString() << 0 << QStringLiteral("每月") << QStringList();
    QTest::newRow("after 否") << QStringLiteral("彻底") << int(QMessageBox::No) << QStringLiteral("每月") << QStringList{question};
    QTest::newRow("after 否, back to the first") << QStringLiteral("彻底") << int(QMessageBox::No) << QStringLiteral("每日")
                                                  << QStringList{question};
}

// "提  取" saves the item list before its picker opens. When the picker is closed without a choice
// the list holds what the file now holds, so a later change of the same cell is saved at "确  定"
// without a question and whatever it is; a field answered 否 is free again.
void TstMaintenancePlansGui::itemsSavedBeforePickerStayRead()
{
    QFETCH(QString, other);
    QFETCH(int, answer);
    QFETCH(QString, last);
    QFETCH(QStringList, boxes);
    Plant plant;
    const QSqlDatabase db = plant.p.db();
    const GenerateResult made = generateMonth(db, careKind(Care::Byjh2), 2024, 4, QString(), Clock::today());
    QVERIFY(made.done());
    plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (?,?,'01','清洁','每日','')"),
                 {made.jhbh, plant.a01});
    DbError err;
    Connection second = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    msg::Script shown;
    if (answer)
        shown.answer(QMessageBox::Button(answer));

    Form_byss2 w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto type = [](QTableView *items, const QString &text) {
        const QModelIndex cell = items->model()->index(0, 2); // 保养要求
        items->setCurrentIndex(cell);
        items->edit(cell);
        QLineEdit *editor = nullptr; // the open one, not one closed before and not yet deleted
        for (QLineEdit *e : items->viewport()->findChildren<QLineEdit *>()) {
            if (e->isVisible())
                editor = e;
        }
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    bool closed = false;
    onNextModal([&](QWidget *d) {
        auto *items = child<QTableView>(d, "DataGrid1");
        type(items, QStringLiteral("每周"));
        if (!other.isEmpty())
            test::mustExec(second.db(), QStringLiteral("UPDATE byjh2_qk SET byyq=?"), {other});
        onNextModal([](QWidget *picker) { static_cast<QDialog *>(picker)->reject(); });
        click(d, "Command_gain");
        QCOMPARE(column(items, QStringLiteral("保养要求")), QStringList{other.isEmpty() ? QStringLiteral("每周") : other});
        type(items, last);
        click(d, "Command1");
        closed = !d->isVisible();
        if (!closed)
            static_cast<QDialog *>(d)->reject();
    });
    doubleClickRow(child<QTableView>(&w, "DataGrid1"), 0);
    QVERIFY(closed);
    QStringList asked; // each box by its first two lines
    for (const QString &text : shown.texts())
        asked << text.section(QLatin1Char('\n'), 0, 1);
    QCOMPARE(asked, boxes);
    QCOMPARE(plant.p.column(QStringLiteral("SELECT byyq FROM byjh2_qk")), QStringList{last});
}

void TstMaintenancePlansGui::statusLeftAsShown_data()
{
    QTest::addColumn<QString>("option"); // the status the user picks; none: left as shown
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("row");    // byqk|sjbysj afterwards
    QTest::newRow("status and day left") << QString() << QStringList() << QStringLiteral("已实施但有问题|2024-04-05");
    QTest::newRow("status picked")
        << QStringLiteral("Option2")
        << QStringList{QStringLiteral("在您修改期间，其他窗口或程序已经修改了以下内容：\n    保养情况：现为“已实施但有问题”，您改为“已实施”")}
        << QStringLiteral("已实施|2024-04-05"); // the day left as shown keeps the stored date
}

// Another program records A01 while its record dialog is open. An item typed with the status and
// the day left as shown saves the item and keeps the status and date the file holds, without a
// question about them; a status the user picked is asked about (是 keeps it, with the stored date
// of a row that stays executed while the day is left as shown).
void TstMaintenancePlansGui::statusLeftAsShown()
{
    QFETCH(QString, option);
    QFETCH(QStringList, boxes);
    QFETCH(QString, row);
    Plant plant;
    const GenerateResult made = generateMonth(plant.p.db(), careKind(Care::Byjh2), 2024, 4, QString(), Clock::today());
    QVERIFY(made.done());
    plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (?,?,'01','清洁','每日','')"),
                 {made.jhbh, plant.a01});
    DbError err;
    Connection second = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    msg::Script shown;
    shown.answer(QMessageBox::Yes);

    Form_byss2 w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bool closed = false;
    onNextModal([&](QWidget *d) {
        if (!option.isEmpty())
            child<QRadioButton>(d, option)->setChecked(true);
        auto *items = child<QTableView>(d, "DataGrid1");
        const QModelIndex cell = items->model()->index(0, 2); // 保养要求
        items->setCurrentIndex(cell);
        items->edit(cell);
        auto *editor = items->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, QStringLiteral("每周"));
        QTest::keyClick(editor, Qt::Key_Return);
        test::mustExec(second.db(), QStringLiteral("UPDATE byjh2_mx SET byqk='已实施但有问题',sjbysj='2024-04-05' WHERE sbnm=?"),
                       {plant.a01});
        click(d, "Command1");
        closed = !d->isVisible();
        if (!closed)
            static_cast<QDialog *>(d)->reject();
    });
    doubleClickRow(child<QTableView>(&w, "DataGrid1"), 0);
    QVERIFY(closed);
    QStringList asked; // each box by its first two lines
    for (const QString &text : shown.texts())
        asked << text.section(QLatin1Char('\n'), 0, 1);
    QCOMPARE(asked, boxes);
    QCOMPARE(plant.p.value(QStringLiteral("SELECT byqk||'|'||sjbysj FROM byjh2_mx WHERE sbnm=?"), {plant.a01}).toString(), row);
    QCOMPARE(plant.p.column(QStringLiteral("SELECT byyq FROM byjh2_qk")), QStringList{QStringLiteral("每周")});
}

// 设备保养情况 of A01: the user types the 保养要求 of items 01 and 02 (02 holding the table's
// largest key); meanwhile another program deletes 02 and adds item 07 for A02, which takes that
// key, or renumbers 02. 确定 says the one text once, saves the change of 01, writes nothing onto
// A02's item or the renumbered one, and the dialog closes with the window showing what the file
// holds; nothing is left to repeat the text.
void TstMaintenancePlansGui::recordMeetsItemGone_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("after"); // machine|number|requirement of every item
    const QString drop = QStringLiteral("DELETE FROM byjh2_qk WHERE xmbh='02'");
    QTest::newRow("key given to A02") << drop + QStringLiteral("; INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (:plan,:a02,'07','清洁','每日','')")
                                      << QStringList{"A01|01|每周", "A02|07|每日"};
    QTest::newRow("renumbered") << QStringLiteral("UPDATE byjh2_qk SET xmbh='03' WHERE xmbh='02'") << QStringList{"A01|01|每周", "A01|03|每日"};
}

void TstMaintenancePlansGui::recordMeetsItemGone()
{
    QFETCH(QString, other);
    QFETCH(QStringList, after);
    Plant plant;
    const GenerateResult made = generateMonth(plant.p.db(), careKind(Care::Byjh2), 2024, 4, QString(), Clock::today());
    QVERIFY(made.done());
    for (const char *number : {"01", "02"})
        plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (?,?,?,'清洁','每日','')"),
                     {made.jhbh, plant.a01, QLatin1String(number)});
    DbError err;
    Connection second = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    msg::Script shown;

    Form_byss2 w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto type = [](QTableView *items, int row, const QString &text) {
        const QModelIndex cell = items->model()->index(row, 2); // 保养要求
        items->setCurrentIndex(cell);
        items->edit(cell);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : items->viewport()->findChildren<QLineEdit *>()) {
            if (e->isVisible())
                editor = e;
        }
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    bool closed = false;
    onNextModal([&](QWidget *d) {
        auto *items = child<QTableView>(d, "DataGrid1");
        type(items, 0, QStringLiteral("每周"));
        type(items, 1, QStringLiteral("每月"));
        for (QString statement : other.split(QStringLiteral("; ")))
            test::mustExec(second.db(), statement.replace(QStringLiteral(":plan"), QString::number(made.jhbh))
                                            .replace(QStringLiteral(":a02"), QString::number(plant.a02)));
        click(d, "Command1");
        closed = !d->isVisible();
        if (!closed)
            static_cast<QDialog *>(d)->reject();
    });
    doubleClickRow(child<QTableView>(&w, "DataGrid1"), 0);
    QVERIFY(closed);
    QCOMPARE(shown.texts(), QStringList{kRowGoneText});
    QCOMPARE(plant.p.column(QStringLiteral("SELECT b.EQUIPMENTNO||'|'||q.xmbh||'|'||q.byyq FROM byjh2_qk q "
                                           "JOIN BASEDATA b ON b.EQUIPMENTID=q.sbnm ORDER BY 1")),
             after);
}

// The several-machine dialogs of the level-1 plan (实施类别) and of the level-2 execution
// (保养情况): A01 and A02 ticked, A02's row deleted by another program meanwhile. 确定 says the one text
// and writes nothing; the dialog then lists the machines the file holds with A01 still ticked, so
// the next 确定 writes A01's row and closes instead of repeating the text.
void TstMaintenancePlansGui::severalMachinesMeetRowGone_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("row"); // A01's row afterwards
    QTest::newRow("plan") << 1 << QStringLiteral("小修");
    QTest::newRow("execution") << 2 << QStringLiteral("已实施");
}

void TstMaintenancePlansGui::severalMachinesMeetRowGone()
{
    QFETCH(int, level);
    QFETCH(QString, row);
    Plant plant;
    const CareKind &kind = careKind(level == 1 ? Care::Byjh1 : Care::Byjh2);
    QVERIFY(generateMonth(plant.p.db(), kind, 2024, 4, QString(), Clock::today()).done());
    DbError err;
    Connection second = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    msg::Script shown;
    std::unique_ptr<QDialog> w;
    if (level == 1)
        w = std::make_unique<Form_byjh>(maintenancePlanView(Care::Byjh1), nullptr);
    else
        w = std::make_unique<Form_byss2>(nullptr);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QStringList listed;
    bool closed = false;
    onNextModal([&](QWidget *d) {
        auto *list = child<MachineList>(d, "List1");
        tick(list, {QStringLiteral("A01"), QStringLiteral("A02")});
        if (level == 1) {
            child<QCheckBox>(d, "Check1")->setChecked(true);
            child<QLineEdit>(d, "Text1")->setText(QStringLiteral("小修"));
        } else {
            child<QRadioButton>(d, "Option2")->setChecked(true);
        }
        test::mustExec(second.db(), QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(kind.rows), {plant.a02});
        click(d, "Command1");
        listed = numbersOf(list) + QStringList{QStringLiteral("ticked:")} + numbersOf(list, true);
        click(d, "Command1");
        closed = !d->isVisible();
        if (!closed)
            static_cast<QDialog *>(d)->reject();
    });
    if (level == 1)
        static_cast<Form_byjh *>(w.get())->Command_define_Click();
    else
        static_cast<Form_byss2 *>(w.get())->Command_define_Click();
    QCOMPARE(shown.texts(), QStringList{kRowGoneText});
    QCOMPARE(listed, (QStringList{QStringLiteral("A01"), QStringLiteral("ticked:"), QStringLiteral("A01")}));
    QVERIFY(closed);
    QCOMPARE(plant.p.value(QStringLiteral("SELECT %1 FROM %2 WHERE sbnm=?").arg(level == 1 ? QStringLiteral("sslb") : kind.status.toString(), kind.rows),
                           {plant.a01})
                 .toString(),
             row);
}

void TstMaintenancePlansGui::forecastWindow()
{
    Plant plant;
    msg::Script boxes;
    ForecastForm w(maintenanceForecastView(Care::Byjh2), nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("二级保养预测性计划"));
    QVERIFY(!child<QWidget>(&w, "List1")->isVisible());

    // April to June: every machine with its first due date, in number order, counted.
    onNextModal([](QWidget *d) {
        child<QDateEdit>(d, "DTPicker1")->setDate(QDate(2024, 4, 1));
        child<QDateEdit>(d, "DTPicker2")->setDate(QDate(2024, 6, 30));
        click(d, "Command1");
    });
    w.Command_add_Click();
    auto *grid = child<QTableView>(&w, "DataGrid1");
    QCOMPARE(column(grid, QStringLiteral("设备编号")), (QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("B01")}));
    QCOMPARE(column(grid, QStringLiteral("计划保养时间")),
             (QStringList{QStringLiteral("2024-04-10"), QStringLiteral("2024-04-01"), QStringLiteral("2024-05-05")}));
    QCOMPARE(child<QLabel>(&w, "Label_count")->text(), QStringLiteral("3"));

    // Level 2 prints the one report under its own title; level 1 keeps the report's.
    DbError err;
    const report::Report doc = w.printReport(&err);
    QVERIFY2(err.ok(), qPrintable(err.text));
    QCOMPARE(doc.rows.size(), 3);
    const QString page = report::layoutPages(doc).value(0).text();
    for (const char *text : {"二级保养预测性计划", "2024-04-01", "2024-06-30", "预测日期：", "2024-04-12", "计划保养时间",
                             "B01", "第 1 页 共 1 页"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    QCOMPARE(forecastReport(maintenanceForecastView(Care::Byjh1), {}, {}, {}).label(QStringLiteral("label_cap"))->text,
             QStringLiteral("一级保养预测性计划"));

    boxes.answer(QMessageBox::Yes);
    w.Command_del_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否删除当前预测性保养计划？")});
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(count(plant.p.db(), QStringLiteral("byjh2_mx_yc")), 0);
}

QTEST_MAIN(TstMaintenancePlansGui)
#include "tst_maintenance_plans_gui.moc"
