// The lubrication windows, each driven once as a user would: the materials with their choosers,
// the points with the material chooser, the point picker of the plan, the result of one row, and
// the oil-use views with their detail and print.
#include "PlanBase.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "definitions/core/ItemEditor.h"
#include "fixture/Controls.h"
#include "fixture/Typing.h"
#include "gui/MessageBox.h"
#include "lubrication/gui/Form_rhcl.h"
#include "lubrication/gui/Form_rhdy.h"
#include "lubrication/gui/LubricationViews.h"
#include "lubrication/gui/LubricationWindows.h"
#include "lubrication/gui/OilUseForm.h"
#include "openers/MachineList.h"
#include "plans/core/Generator.h"
#include "plans/core/Forecast.h"
#include "plans/gui/ExecutionForm.h"
#include "plans/gui/ForecastForm.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PointPlanForm.h"
#include "shared/Form_byjh2_sj.h"
#include "report/Layout.h"
#include "shell/MenuTable.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace qorva;
using namespace qorva::test;
using namespace tarvel;

namespace {

// Two machines with their points, three materials (机油 priced 10, 黄油 3.5, 齿轮油 unpriced) and
// the April 2024 plan made from the points; today is 12 April 2024.
struct Plant {
    PlanBase p;
    qint32 a01 = 0;
    qint32 a02 = 0;
    Plant()
    {
        set_shared_connection(p.db());
        Clock::setFixed(QDateTime(QDate(2024, 4, 12), QTime(9, 0)));
        a01 = p.machine(QStringLiteral("A01"), p.shop);
        a02 = p.machine(QStringLiteral("A02"), p.shop);
        p.exec(QStringLiteral("INSERT INTO rh_cldy (clnm,clbh,clmc,clph,gys,dw,dj) VALUES (3,'01','机油','L-AN46','乙厂','升',10), "
                              "(4,'02','黄油','3号','甲厂','千克',3.5), (5,'03','齿轮油','','乙厂','升',NULL)"));
        const struct {
            qint32 m;
            const char *point;
            int material;
            double quota;
        } points[] = {{a01, "00", 1, 0},    {a01, "01", 1, 0},  {a01, "0101", 3, 0.5}, {a01, "0102", 3, 0.5},
                      {a01, "0103", 3, 1.2}, {a02, "00", 1, 0}, {a02, "0101", 4, 2}};
        for (const auto &d : points)
            p.exec(QStringLiteral("INSERT INTO rh_rhddy (sbnm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz) "
                                  "VALUES (?,?,'主轴',?,?,'加注',1,'月','2024-03-01','张三')"),
                   {d.m, QLatin1String(d.point), d.material, d.quota});
    }
    void makePlan() { QVERIFY(generateMonth(p.db(), careKind(Care::Rhjh), 2024, 4, {}, Clock::today()).done()); }
};

// Chooses the material whose entry begins with `code` in the material chooser that opens next.
void chooseNext(const QString &code, QString *caption = nullptr)
{
    onNextDialog([code, caption](QWidget *chooser) {
        if (caption)
            *caption = chooser->windowTitle();
        auto *list = child<QListWidget>(chooser, QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(code))
                list->setCurrentRow(i);
        }
        click(chooser, "Command1");
    });
}

} // namespace

class TstLubricationGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerPlanDialogs(); }
    void cleanup() { Clock::reset(); }
    void menuWindows();
    void materialWindow();
    void materialBoxesLeftAlone_data();
    void materialBoxesLeftAlone();
    void pointWindow();
    void pointPicker();
    void executionRow_data();
    void executionRow();
    void executionRowLeftAsShown_data();
    void executionRowLeftAsShown();
    void quantityTypedOverNone_data();
    void quantityTypedOverNone();
    void executionStatusLeftAsShown();
    void oilUseViews();
    void forecastPrint();
};

void TstLubricationGui::menuWindows()
{
    registerLubricationWindows();
    for (const CareMenu &menu : careMenus()) {
        if (menu.caption != QLatin1String("设备润滑"))
            continue;
        QCOMPARE(menu.commands.size(), 8);
        for (const MenuCommand &c : menu.commands)
            QVERIFY2(isRegistered(c.form), qPrintable(c.form));
    }
}

void TstLubricationGui::materialWindow()
{
    Plant plant;
    plant.p.exec(QStringLiteral("DELETE FROM rh_cldy"));
    msg::Script boxes;
    Form_rhcl w(plant.p.db(), nullptr);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("润滑材料定义"));
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    QCOMPARE(column(grid, QStringLiteral("编号")), QStringList{"00"}); // the no-material row is never shown

    // A new material typed digit by digit: the 7th digit and a letter are dropped.
    w.toolbarClick(QStringLiteral("add"));
    auto *code = child<QLineEdit>(&w, QStringLiteral("Text_clbh"));
    QTest::keyClicks(code, QStringLiteral("0a1"));
    QCOMPARE(boxes.lastText(), QStringLiteral("材料编号必须为阿拉伯数字！"));
    QCOMPARE(code->text(), QStringLiteral("01"));
    typeText(child<QLineEdit>(&w, QStringLiteral("Text_clmc")), QStringLiteral("机油"));
    QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("Text_dj")), QStringLiteral("12.5"));
    QVERIFY(!grid->isEnabled());
    w.toolbarClick(QStringLiteral("save"));
    // numbered above the materials 3 and 4 the plant's points still name
    QCOMPARE(plant.p.value(QStringLiteral("SELECT clnm||'|'||clmc||'|'||dj FROM rh_cldy WHERE clbh='01'")).toString(),
             QStringLiteral("5|机油|12.5"));
    QCOMPARE(column(grid, QStringLiteral("计划单价")), (QStringList{"0.00", "12.50"}));
    w.toolbarClick(QStringLiteral("add"));
    QTest::keyClicks(code, QStringLiteral("0101011"));
    QCOMPARE(boxes.lastText(), QStringLiteral("材料编号只有6位！"));
    QCOMPARE(code->text(), QStringLiteral("010101"));
    // Delete (carrying "\x7f") deletes even in a full field; a paste meets the key rule
    const int shown = boxes.count();
    code->setCursorPosition(4);
    pressDelete(code);
    QCOMPARE(code->text(), QStringLiteral("01011"));
    QCOMPARE(boxes.count(), shown);
    QVERIFY(pasteFromMenu(code, QStringLiteral("2x")));
    QCOMPARE(code->text(), QStringLiteral("010121"));
    QCOMPARE(boxes.lastText(), QStringLiteral("材料编号只有6位！"));
    w.toolbarClick(QStringLiteral("undo"));

    // The supplier chooser: each supplier once, sorted; a choice is a change of the row.
    plant.p.exec(QStringLiteral("UPDATE rh_cldy SET gys='乙厂' WHERE clbh='00'"));
    plant.p.exec(QStringLiteral("UPDATE rh_cldy SET gys='甲厂' WHERE clbh='01'"));
    QStringList offered;
    onNextDialog([&offered](QWidget *chooser) {
        auto *list = child<QListWidget>(chooser, QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        list->setCurrentRow(1);
        click(chooser, "Command1");
    });
    child<QToolButton>(&w, QStringLiteral("Command_cl"))->click();
    QCOMPARE(offered, (QStringList{"乙厂", "甲厂"}));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text_gys"))->text(), QStringLiteral("甲厂"));
    QVERIFY(action(&w, "save")->isEnabled());

    // Closing with the change unsaved asks first.
    boxes.answer(QMessageBox::No);
    w.close();
    QCOMPARE(boxes.lastText(), QStringLiteral("是否放弃自上次保存之后的修改？"));
    QVERIFY(w.isVisible());
}

void TstLubricationGui::materialBoxesLeftAlone_data()
{
    QTest::addColumn<QString>("box");   // the box typed in
    QTest::addColumn<QString>("keys");  // typed at its end: "<BS>" takes a character off
    QTest::addColumn<QString>("after"); // code|name|grade|price as stored afterwards
    QTest::newRow("grade alone") << "Text_clph" << "X" << "'0006 '|'机油 '|'L-AN46X'|10.125";
    QTest::newRow("code typed: trimmed") << "Text_clbh" << "<BS>" << "'0006'|'机油 '|'L-AN46'|10.125";
    QTest::newRow("name typed back as shown: the user's, trimmed") << "Text_clmc" << "x<BS>"
                                                                   << "'0006 '|'机油'|'L-AN46'|10.125";
}

// A material stored with blanks around its code and name and a price of more places than the box
// shows: a box the user did not type in is not written, whatever it shows; a box typed in is.
void TstLubricationGui::materialBoxesLeftAlone()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    Plant plant;
    plant.p.exec(QStringLiteral("INSERT INTO rh_cldy (clnm,clbh,clmc,clph,gys,dw,dj) VALUES (6,'0006 ','机油 ','L-AN46','','升',10.125)"));
    msg::Script boxes;
    Form_rhcl w(plant.p.db(), nullptr);
    w.show();
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    int row = 0;
    while (row < grid->model()->rowCount() && grid->model()->index(row, 0).data().toString() != QStringLiteral("0006 "))
        ++row;
    grid->setCurrentIndex(grid->model()->index(row, 0));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text_clbh"))->text(), QStringLiteral("0006 "));
    auto *edit = child<QLineEdit>(&w, box);
    edit->setFocus();
    edit->end(false);
    for (QString rest = keys; !rest.isEmpty();) {
        if (rest.startsWith(QStringLiteral("<BS>"))) {
            QTest::keyClick(edit, Qt::Key_Backspace);
            rest.remove(0, 4);
        } else {
            QTest::keyClicks(edit, rest.left(1));
            rest.remove(0, 1);
        }
    }
    w.toolbarClick(QStringLiteral("save"));
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(plant.p.value(QStringLiteral("SELECT quote(clbh)||'|'||quote(clmc)||'|'||quote(clph)||'|'||dj FROM rh_cldy "
                                          "WHERE clnm=6"))
                 .toString(),
             after);
}

void TstLubricationGui::pointWindow()
{
    Plant plant;
    msg::Script boxes;
    Form_rhdy w(plant.p.db(), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("设备润滑点定义"));
    QVERIFY(!child<QToolButton>(&w, QStringLiteral("Command_cl"))->isEnabled());

    // A new point of A01 with its material from the chooser and a quota of three places.
    w.toolbarClick(QStringLiteral("edit"));
    w.toolbarClick(QStringLiteral("add"));
    QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("Text_rhdbh")), QStringLiteral("0104"));
    QString caption;
    chooseNext(QStringLiteral("02"), &caption);
    child<QToolButton>(&w, QStringLiteral("Command_cl"))->click();
    QCOMPARE(caption, QStringLiteral("润滑材料选择"));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text_rhclnm"))->text(), QStringLiteral("黄油"));
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("Text_clph"))->text(), QStringLiteral("3号"));
    QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("Text_rhclde")), QStringLiteral("1.236"));
    w.toolbarClick(QStringLiteral("save"));
    QCOMPARE(plant.p.value(QStringLiteral("SELECT rhclnm||'|'||rhclde FROM rh_rhddy WHERE sbnm=? AND rhdbh='0104'"), {plant.a01})
                 .toString(),
             QStringLiteral("4|1.24"));
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    QCOMPARE(column(grid, QStringLiteral("定额")).last(), QStringLiteral("1.24"));
    QCOMPARE(column(grid, QStringLiteral("材料名称")).last(), QStringLiteral("黄油"));
    w.toolbarClick(QStringLiteral("cancel"));

    // Two machines ticked: the several-machine window chooses materials the same way.
    child<MachineList>(&w, QStringLiteral("List1"))->entries()->setAllTicked(true);
    QString chosen;
    onNextDialog([&chosen](QWidget *several) {
        chosen = several->objectName() + QLatin1Char(' ');
        chooseNext(QStringLiteral("01"));
        child<QToolButton>(several, QStringLiteral("Command_cl"))->click();
        chosen += child<QLineEdit>(several, QStringLiteral("Text_rhclnm"))->text();
        static_cast<QDialog *>(several)->reject();
    });
    boxes.answer(QMessageBox::Yes).answer(QMessageBox::Yes);
    w.toolbarClick(QStringLiteral("edit"));
    QCOMPARE(chosen, QStringLiteral("Form_rhdy_define 机油"));
}

void TstLubricationGui::pointPicker()
{
    Plant plant;
    plant.makePlan();
    plant.p.exec(QStringLiteral("DELETE FROM rhjh_mx WHERE rhdbh='0103'"));
    msg::Script boxes;
    PointPlanForm w(lubricationPlanView(), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("润滑计划"));
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    QCOMPARE(column(grid, QStringLiteral("润滑材料")), (QStringList{"", "", "机油", "机油"}));

    // The picker offers only the points the plan does not hold for the machine.
    QStringList offered;
    onNextDialog([&offered](QWidget *picker) {
        offered << picker->objectName() + QLatin1Char(' ') + picker->windowTitle();
        for (QTreeWidgetItemIterator it(child<QTreeWidget>(picker, QStringLiteral("TreeView1"))); *it; ++it) {
            const bool free = (*it)->flags() & Qt::ItemIsUserCheckable;
            offered << (free ? QString() : QStringLiteral("-")) + (*it)->text(0);
            if (free)
                (*it)->setCheckState(0, Qt::Checked);
        }
        click(picker, "Command1");
    });
    w.Command_add2_Click();
    QCOMPARE(offered, (QStringList{"Form_rhjh_gain 润滑点", "-00  主轴", "-01  主轴", "-0101  主轴", "-0102  主轴",
                                   "0103  主轴"}));
    QCOMPARE(column(grid, QStringLiteral("编号")), (QStringList{"00", "01", "0101", "0102", "0103"}));
    QCOMPARE(plant.p.value(QStringLiteral("SELECT sjrhcl||'|'||sjrhyl||'|'||ssr||'|'||jcqk FROM rhjh_mx WHERE rhdbh='0103'"))
                 .toString(),
             QStringLiteral("3|1.2|张三|未实施"));
}

void TstLubricationGui::executionRow_data()
{
    QTest::addColumn<int>("tab");          // the tab the row is on: 0 未实施, 1 已实施
    QTest::addColumn<QString>("status");   // the option chosen
    QTest::addColumn<QString>("quantity"); // typed into the quantity box
    QTest::addColumn<QString>("row");      // jcqk|sjjcsj|sjrhcl|sjrhyl|ssr|qk afterwards
    QTest::addColumn<QString>("last");     // the point's last date afterwards
    QTest::newRow("done") << 0 << "已实施" << "1.5升" << "已实施|2024-04-12|4|1.5|李四|换油" << "2024-04-12";
    QTest::newRow("stays not done") << 0 << "未实施" << "" << "未实施||4|0.0|李四|换油" << "2024-03-01";
    QTest::newRow("undone") << 1 << "未实施" << "2" << "未实施||4|2.0|李四|换油" << "2024-03-01";
}

void TstLubricationGui::executionRow()
{
    QFETCH(int, tab);
    QFETCH(QString, status);
    QFETCH(QString, quantity);
    QFETCH(QString, row);
    QFETCH(QString, last);
    Plant plant;
    plant.makePlan();
    if (tab == 1) {
        plant.p.exec(QStringLiteral("UPDATE rhjh_mx SET jcqk='已实施',sjjcsj='2024-04-10' WHERE sbnm=? AND rhdbh='0101'"), {plant.a02});
        plant.p.exec(QStringLiteral("UPDATE rh_rhddy SET rq='2024-04-10' WHERE sbnm=? AND rhdbh='0101'"), {plant.a02});
    }
    msg::Script boxes;
    ExecutionForm w(lubricationExecutionView(), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("润滑实施"));
    child<QTabWidget>(&w, QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    w.machineList()->setCurrentRow(w.machineList()->count() - 1); // A02
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0)); // 0101

    onNextDialog([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("润滑点实施情况"));
        chooseNext(QStringLiteral("02"));
        child<QToolButton>(dialog, QStringLiteral("Command_cl"))->click();
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("Label_dw"))->text(), QStringLiteral("千克"));
        for (QRadioButton *option : dialog->findChildren<QRadioButton *>()) {
            if (option->text() == status)
                option->setChecked(true);
        }
        child<QLineEdit>(dialog, QStringLiteral("Text_yl"))->setText(quantity);
        child<QLineEdit>(dialog, QStringLiteral("Text_ssr"))->setText(QStringLiteral("李四"));
        child<QPlainTextEdit>(dialog, QStringLiteral("Text_qk"))->setPlainText(QStringLiteral("换油"));
        click(dialog, "Command1");
    });
    w.Command_edit_Click();
    QCOMPARE(plant.p
                 .value(QStringLiteral("SELECT jcqk||'|'||ifnull(sjjcsj,'')||'|'||sjrhcl||'|'||sjrhyl||'|'||ssr||'|'||qk FROM rhjh_mx "
                                       "WHERE sbnm=? AND rhdbh='0101'"),
                        {plant.a02})
                 .toString(),
             row);
    QCOMPARE(plant.p.value(QStringLiteral("SELECT rq FROM rh_rhddy WHERE sbnm=? AND rhdbh='0101'"), {plant.a02}).toString(), last);
}

void TstLubricationGui::executionRowLeftAsShown_data()
{
    QTest::addColumn<QString>("actual");   // the executed row's stored date
    QTest::addColumn<double>("quantity");  // its stored quantity
    QTest::addColumn<int>("steps");        // clicks on the day's up-down
    QTest::addColumn<bool>("gone");        // another program deletes the row while the dialog is open
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("row");  // jcqk|sjjcsj|sjrhyl|ssr afterwards
    QTest::addColumn<QString>("last");     // the point's last date afterwards
    QTest::newRow("no date, day left") << QString() << 1.0 << 0 << false << QStringList() << QStringList{"已实施||1|李四"}
                                       << "2024-03-01";
    QTest::newRow("date of March, day left") << "2024-03-30" << 1.0 << 0 << false << QStringList()
                                             << QStringList{"已实施|2024-03-30|1|李四"} << "2024-03-30";
    QTest::newRow("date of March, day changed") << "2024-03-30" << 1.0 << 1 << false << QStringList()
                                                << QStringList{"已实施|2024-04-02|1|李四"} << "2024-04-02";
    QTest::newRow("quantity too large left") << "2024-04-10" << 5e12 << 0 << false << QStringList()
                                             << QStringList{"已实施|2024-04-10|5e+12|李四"} << "2024-04-10";
    QTest::newRow("row deleted") << "2024-04-10" << 1.0 << 0 << true << QStringList{kRowGoneText} << QStringList()
                                 << "2024-03-01";
}

// The result dialog of an executed row shows a day of the plan month, today's for a row without
// a date and the month's first for one dated earlier, and the quantity as stored. Left so, the
// row keeps its date (the point's last date follows it) and its quantity, which is not checked
// again. A row another program deleted is told and nothing is written for it.
void TstLubricationGui::executionRowLeftAsShown()
{
    QFETCH(QString, actual);
    QFETCH(double, quantity);
    QFETCH(int, steps);
    QFETCH(bool, gone);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, row);
    QFETCH(QString, last);
    Plant plant;
    plant.makePlan();
    plant.p.exec(QStringLiteral("UPDATE rhjh_mx SET jcqk='已实施',sjjcsj=?,sjrhyl=? WHERE sbnm=? AND rhdbh='0101'"),
                 {actual.isEmpty() ? QVariant() : QVariant(actual), quantity, plant.a02});
    DbError e;
    Connection other = Connection::openEquipment(plant.p.base.base(), &e);
    QVERIFY(!e);
    msg::Script shown;
    ExecutionForm w(lubricationExecutionView(), nullptr);
    child<QTabWidget>(&w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    w.machineList()->setCurrentRow(w.machineList()->count() - 1); // A02
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    QCOMPARE(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    bool open = false;
    onNextDialog([&](QWidget *dialog) {
        if (gone)
            mustExec(other.db(), QStringLiteral("DELETE FROM rhjh_mx WHERE sbnm=? AND rhdbh='0101'"), {plant.a02});
        for (int i = 0; i < steps; ++i)
            child<UpDownControl>(dialog, QStringLiteral("UpDown_day"))->stepUp();
        auto *who = child<QLineEdit>(dialog, QStringLiteral("Text_ssr"));
        who->clear();
        typeText(who, QStringLiteral("李四"));
        click(dialog, "Command1");
        open = dialog->isVisible();
        static_cast<QDialog *>(dialog)->reject();
    });
    w.Command_edit_Click();
    QCOMPARE(shown.texts(), boxes);
    QCOMPARE(open, gone);
    QCOMPARE(plant.p.column(QStringLiteral("SELECT jcqk||'|'||ifnull(sjjcsj,'')||'|'||printf('%g',sjrhyl)||'|'||ifnull(ssr,'') "
                                           "FROM rhjh_mx WHERE sbnm=? AND rhdbh='0101'"),
                            {plant.a02}),
             row);
    QCOMPARE(plant.p.value(QStringLiteral("SELECT rq FROM rh_rhddy WHERE sbnm=? AND rhdbh='0101'"), {plant.a02}).toString(), last);
}

// An executed row without a quantity shows an empty quantity box. Left so, the row stays without
// one while who did it is saved; 0 typed there is stored as the user's 0.
void TstLubricationGui::quantityTypedOverNone_data()
{
    QTest::addColumn<QString>("typed"); // none: left as shown
    QTest::addColumn<QString>("stored");
    QTest::newRow("left empty") << QString() << "NULL";
    QTest::newRow("0 typed") << "0" << "0.0";
}

void TstLubricationGui::quantityTypedOverNone()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Plant plant;
    plant.makePlan();
    plant.p.exec(QStringLiteral("UPDATE rhjh_mx SET jcqk='已实施',sjjcsj='2024-04-10',sjrhyl=NULL WHERE sbnm=? AND rhdbh='0101'"),
                 {plant.a02});
    msg::Script shown;
    ExecutionForm w(lubricationExecutionView(), nullptr);
    child<QTabWidget>(&w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    w.machineList()->setCurrentRow(w.machineList()->count() - 1); // A02
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    onNextDialog([&](QWidget *dialog) {
        auto *quantity = child<QLineEdit>(dialog, QStringLiteral("Text_yl"));
        QCOMPARE(quantity->text(), QString());
        if (!typed.isEmpty())
            typeText(quantity, typed);
        auto *who = child<QLineEdit>(dialog, QStringLiteral("Text_ssr"));
        who->clear();
        typeText(who, QStringLiteral("李四"));
        click(dialog, "Command1");
    });
    w.Command_edit_Click();
    QCOMPARE(shown.count(), 0);
    QCOMPARE(plant.p.value(QStringLiteral("SELECT quote(sjrhyl)||'|'||ssr FROM rhjh_mx WHERE sbnm=? AND rhdbh='0101'"), {plant.a02})
                 .toString(),
             stored + QStringLiteral("|李四"));
}

// Another program records the row while its result dialog, opened from the tab "未实施", is open.
// Who did it typed with the status and the day left as shown: that is saved, and the row keeps the
// status and date the file holds, without a question about them.
void TstLubricationGui::executionStatusLeftAsShown()
{
    Plant plant;
    plant.makePlan();
    DbError e;
    Connection other = Connection::openEquipment(plant.p.base.base(), &e);
    QVERIFY(!e);
    msg::Script shown;
    ExecutionForm w(lubricationExecutionView(), nullptr);
    w.machineList()->setCurrentRow(w.machineList()->count() - 1); // A02
    auto *grid = child<QTableView>(&w, QStringLiteral("DataGrid1"));
    QCOMPARE(grid->model()->rowCount(), 2);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    bool open = true;
    onNextDialog([&](QWidget *dialog) {
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("Label_bh"))->text(), QStringLiteral("0101"));
        mustExec(other.db(), QStringLiteral("UPDATE rhjh_mx SET jcqk='已实施',sjjcsj='2024-04-05' WHERE sbnm=? AND rhdbh='0101'"),
                 {plant.a02});
        auto *who = child<QLineEdit>(dialog, QStringLiteral("Text_ssr"));
        who->clear();
        typeText(who, QStringLiteral("李四"));
        click(dialog, "Command1");
        open = dialog->isVisible();
        if (open)
            static_cast<QDialog *>(dialog)->reject();
    });
    w.Command_edit_Click();
    QCOMPARE(shown.texts(), QStringList());
    QVERIFY(!open);
    QCOMPARE(plant.p.value(QStringLiteral("SELECT jcqk||'|'||ifnull(sjjcsj,'')||'|'||ifnull(ssr,'') FROM rhjh_mx "
                                          "WHERE sbnm=? AND rhdbh='0101'"),
                           {plant.a02})
                 .toString(),
             QStringLiteral("已实施|2024-04-05|李四"));
}

void TstLubricationGui::oilUseViews()
{
    Plant plant;
    plant.makePlan();
    plant.p.exec(QStringLiteral("UPDATE rhjh_mx SET jcqk='已实施',sjrhcl=4,sjrhyl=1.5 WHERE sbnm=? AND rhdbh='0102'"), {plant.a01});
    msg::Script boxes;

    // Planned: the group rows make a line of their own; every quota at its lubricant's price.
    OilUseForm planned(oilUseView(OilUseSource::Planned), nullptr);
    QCOMPARE(planned.windowTitle(), QStringLiteral("设备润滑用油计划"));
    auto *grid = child<QTableView>(&planned, QStringLiteral("DataGrid1"));
    QCOMPARE(column(grid, QStringLiteral("计划用量")), (QStringList{"0.00", "2.20", "2.00"}));
    QCOMPARE(column(grid, QStringLiteral("计划总价")), (QStringList{"￥0.00", "￥22.00", "￥7.00"}));
    QCOMPARE(child<QLabel>(&planned, QStringLiteral("Label_count"))->text(), QStringLiteral("3"));
    QCOMPARE(child<QLabel>(&planned, QStringLiteral("Label_total"))->text(), QStringLiteral("￥29.00"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QStringList detail;
    onNextDialog([&detail](QWidget *d) {
        detail << d->windowTitle() << child<QLabel>(d, QStringLiteral("Label_ph"))->text()
               << column(child<QTableView>(d, QStringLiteral("DataGrid1")), QStringLiteral("润滑油用量"));
        static_cast<QDialog *>(d)->accept();
    });
    click(&planned, "Command_mx");
    QCOMPARE(detail, (QStringList{"计划用油明细", "L-AN46", "0.50", "0.50", "1.20"}));
    DbError err;
    const report::Report doc = planned.printReport(&err);
    QVERIFY(!err);
    QCOMPARE(doc.rows.size(), 3);
    QCOMPARE(doc.label(QStringLiteral("label_rq"))->text, QStringLiteral("2024年4月"));

    // Actual: the executed row by its actual lubricant and quantity, printed with the actual captions.
    OilUseForm actual(oilUseView(OilUseSource::Actual), nullptr);
    grid = child<QTableView>(&actual, QStringLiteral("DataGrid1"));
    QCOMPARE(column(grid, QStringLiteral("名称")), QStringList{"黄油"});
    QCOMPARE(child<QLabel>(&actual, QStringLiteral("Label_total"))->text(), QStringLiteral("￥5.25"));
    const report::Report actualDoc = actual.printReport(&err);
    QCOMPARE(actualDoc.label(QStringLiteral("label_cap"))->text, QStringLiteral("润滑实际用油"));
    QCOMPARE(actualDoc.columns.at(4).caption, QStringLiteral("实际用量"));

    // Forecast: made through the generator, deleted after the question.
    OilUseForm foreseen(oilUseView(OilUseSource::Foreseen), nullptr);
    QVERIFY(!child<QPushButton>(&foreseen, QStringLiteral("Command_del"))->isEnabled());
    onNextDialog([](QWidget *generator) {
        child<QDateEdit>(generator, QStringLiteral("DTPicker2"))->setDate(QDate(2024, 12, 31));
        click(generator, "Command1");
    });
    click(&foreseen, "Command_add");
    QCOMPARE(foreseen.monthList()->count(), 1);
    QCOMPARE(column(child<QTableView>(&foreseen, QStringLiteral("DataGrid1")), QStringLiteral("计划用量")),
             (QStringList{"0.00", "2.20", "2.00"}));
    boxes.answer(QMessageBox::Yes);
    click(&foreseen, "Command_del");
    QCOMPARE(boxes.lastText(), QStringLiteral("是否删除当前预测性润滑用油计划？"));
    QCOMPARE(foreseen.monthList()->count(), 0);
    QCOMPARE(child<QLabel>(&foreseen, QStringLiteral("Label_count"))->text(), QStringLiteral("0"));
    QCOMPARE(plant.p.value(QStringLiteral("SELECT COUNT(*) FROM rhjh_mx_yyyc")).toInt(), 0);
}

// The forecast prints its rows through the lubrication statement: every report field is a column
// of it, and the points come with their lubricant and unit.
void TstLubricationGui::forecastPrint()
{
    Plant plant;
    QVERIFY(generateForecast(plant.p.db(), *forecastKindOfTag(u"form_rhjh_yc"), QDate(2024, 5, 1), QDate(2024, 5, 31),
                             Clock::today())
                .done());
    msg::Script boxes;
    ForecastForm w(lubricationForecastView(), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("润滑预测性计划"));
    DbError err;
    const report::Report doc = w.printReport(&err);
    QVERIFY2(!err, qPrintable(err.text));
    for (const report::Column &c : doc.columns)
        QVERIFY2(doc.rows.column(c.field) >= 0, qPrintable(c.field));
    QStringList printed;
    for (int r = 0; r < doc.rows.size(); ++r)
        printed << doc.rows.value(r, QStringLiteral("sbbh")).toString() + QLatin1Char(' ')
                + doc.rows.value(r, QStringLiteral("rhdbh")).toString() + QLatin1Char(' ')
                + doc.rows.value(r, QStringLiteral("clmc")).toString() + QLatin1Char(' ')
                + doc.rows.value(r, QStringLiteral("jl")).toString();
    QCOMPARE(printed, (QStringList{"A01 00  ", "A01 01  ", "A01 0101 机油 升", "A01 0102 机油 升", "A01 0103 机油 升",
                                   "A02 00  ", "A02 0101 黄油 千克"}));

    // laid out: every caption on one line, the quotas at the right with two decimals as the
    // lubrication notice prints them
    const report::Page page = report::layoutPages(doc).first();
    const QStringList texts = page.text().split(QLatin1Char('\n'));
    for (const char *caption : {"润滑点编号", "润滑点名称", "材料定额", "润滑周期", "计划检查时间"})
        QVERIFY2(texts.contains(QString::fromUtf8(caption)), caption);
    QStringList quotas;
    for (const report::PageText &t : page.texts) {
        if (t.text.contains(QLatin1Char('.')) && t.align == report::Align::Right)
            quotas << t.text;
    }
    QCOMPARE(quotas, (QStringList{"0.00", "0.00", "0.50", "0.50", "1.20", "0.00", "2.00"}));
}

QTEST_MAIN(TstLubricationGui)
#include "tst_lubrication_gui.moc"
