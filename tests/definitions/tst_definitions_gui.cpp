// The definition window base configured for a kind with one machine list (the checkpoints), as the
// care areas build their windows on it.
#include "checkpoints/Form_djdy.h"
#include "definitions/gui/DefinitionWindowBase.h"
#include "definitions/gui/MultiMachineWindow.h"
#include "definitions/gui/TemplateManager.h"
#include "hours/gui/Form_tsdy.h"
#include "intactness/gui/Form_whdy.h"
#include "lubrication/gui/Form_rhdy.h"
#include "maintenance/gui/Form_bydy.h"
#include "openers/MachineList.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Transaction.h"
#include "fixture/Controls.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace qorva;
using namespace tarvel;
using qorva::test::child;
using qorva::test::count;
using qorva::test::mustExec;

namespace {

// One machine with the definitions of every kind the windows below edit: the group "00" and the
// item "01" (and "02") of each item kind, its criteria (method 1 on, method 2 off), its schedules
// and its running hours; a second connection stands for another program.
struct DefinedMachine {
    test::TempBase base;
    QSqlDatabase db;
    Connection other;
    qint64 a = 0;
    DefinedMachine()
    {
        db = base.equipment();
        set_shared_connection(db);
        DbError e;
        other = Connection::openEquipment(base.base(), &e);
        a = base.addMachine({"101-1", "车床甲"});
        const QStringList rows{
            "INSERT INTO rh_cldy(clnm,clbh,clmc,clph,sccj,gys,zt,dw,dj) VALUES(3,'01','机油','L-AN46','','','','升',10)",
            "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES(:a,'00','',0,'天','','2026-03-01',''),"
            "(:a,'01','油位',7,'天','看油标','2026-03-01','张三')",
            "INSERT INTO ztjc_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcsd,jcrq,zrz) VALUES(:a,'00','',0,'天','','','2026-03-01',''),"
            "(:a,'01','振动',7,'天','不超限','测振仪','2026-03-01','张三')",
            "INSERT INTO rh_rhddy(sbnm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz) VALUES(:a,'00','',1,0,'',0,'天','2026-03-01',''),"
            "(:a,'01','主轴',3,1.5,'加注',30,'天','2026-03-02','李四'),(:a,'02','导轨',3,0.5,'加注',30,'天','2026-03-02','李四')",
            "INSERT INTO wh_bz(sbnm,zxs,fxs,if_choose,zxs1,fs,if_choose1) VALUES(:a,1,2,1,0,60,0)",
            "INSERT INTO wh_xmdy(sbnm,xmbh,xmmc,whbz,zx,fs) VALUES(:a,'00','','','否',0),(:a,'01','外观','整洁','是',10)",
            "INSERT INTO by1_sbpymx(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(:a,3,'月','2026-01-15',0,0,0)",
            "INSERT INTO by2_sbpymx(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(:a,3,'月','2026-01-15',0,0,0)",
            "INSERT INTO ts_dy(sbnm,jhts,zdts) VALUES(:a,400,480)",
        };
        for (QString row : rows)
            mustExec(db, row.replace(QStringLiteral(":a"), QString::number(a)));
    }
    // The row of `table` the tests look at: item "01" of the machine, or its only row.
    QString where(const QString &table) const
    {
        static const QHash<QString, QString> numbers{{"dj_jcddy", "jcdbh"}, {"ztjc_jcddy", "jcdbh"},
                                                     {"rh_rhddy", "rhdbh"}, {"wh_xmdy", "xmbh"}};
        const QString number = numbers.value(table);
        return number.isEmpty() ? QStringLiteral("sbnm=?") : QStringLiteral("sbnm=? AND %1='01'").arg(number);
    }
    void set(const QString &table, const QString &column, const QVariant &value, bool byOther = false)
    {
        mustExec(byOther ? other.db() : db, QStringLiteral("UPDATE %1 SET %2=? WHERE %3").arg(table, column, where(table)),
                 {value, a});
    }
    // The column as SQL quotes it: 9.756, NULL, '' or '2026-03-01'.
    QString quoted(const QString &table, const QString &column)
    {
        return test::column(db, QStringLiteral("SELECT quote(%1) FROM %2 WHERE %3").arg(column, table, where(table)), {a})
            .value(0);
    }
};

// A definition window of the suite by a short name, opened on the machine.
std::unique_ptr<QDialog> openWindow(const QSqlDatabase &db, const QString &name)
{
    if (name == QLatin1String("djdy"))
        return std::make_unique<Form_djdy>(db, KindId::Dj, nullptr);
    if (name == QLatin1String("ztjcdy"))
        return std::make_unique<Form_djdy>(db, KindId::Ztjc, nullptr);
    if (name == QLatin1String("rhdy"))
        return std::make_unique<Form_rhdy>(db, nullptr);
    if (name == QLatin1String("whdy"))
        return std::make_unique<Form_whdy>(db, nullptr);
    if (name == QLatin1String("tsdy"))
        return std::make_unique<Form_tsdy>(db, nullptr);
    caller_tag() = name; // "by1", "by2": the schedule tab is shown at opening
    return std::make_unique<Form_bydy>(db, nullptr);
}

// Types into a box as the user does: "<BS>" takes the last character off, "" empties the box, a
// date (for a date box) is picked, any other text replaces the box's text.
void typeInto(QWidget *window, const QString &box, const QString &typed)
{
    if (auto *date = window->findChild<QDateEdit *>(box)) {
        date->setDate(QDate::fromString(typed, Qt::ISODate));
        return;
    }
    auto *edit = child<QLineEdit>(window, box);
    if (typed == QLatin1String("<BS>")) {
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        return;
    }
    edit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        test::typeText(edit, typed);
}

// Item "01" current in the window's grid, then 修改.
void editItem01(QDialog *window)
{
    if (auto *definitions = dynamic_cast<DefinitionWindowBase *>(window)) {
        ItemEditor *editor = definitions->itemEditor();
        if (const int at = editor->model()->find(QStringLiteral("01")); at >= 0)
            editor->setCurrent(at);
    }
    child<QAction>(window, "edit")->trigger();
}

// A date box worked as the user works it: "calendar" opens the calendar with the box's arrow
// and takes the day it offers with Enter, "calendar escaped" closes it with Esc, "step" presses
// Up, "year typed" types 2025 into it; "" leaves it alone.
void workDate(QDateEdit *date, const QString &gesture)
{
    if (gesture.isEmpty())
        return;
    date->setFocus();
    if (gesture.startsWith(QLatin1String("calendar"))) {
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
        QCalendarWidget *calendar = date->calendarWidget();
        QVERIFY(calendar && calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 31)); // today, offered
        QCOMPARE(date->text().trimmed(), QString());
        QTest::keyClick(calendar->findChild<QTableView *>(),
                        gesture == QLatin1String("calendar") ? Qt::Key_Return : Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
    } else if (gesture == QLatin1String("step")) {
        QTest::keyClick(date, Qt::Key_Up);
    } else if (gesture == QLatin1String("year typed")) {
        QTest::keyClicks(date, QStringLiteral("2025"));
    }
}

// Form_djdy as a configuration of the base: the kind, the usual layout, the usual opening.
class CheckpointWindow : public DefinitionWindowBase {
public:
    CheckpointWindow(const QSqlDatabase &db, QWidget *owner) : DefinitionWindowBase(db, templateKind(KindId::Dj), owner)
    {
        arrangeSimple();
        openSimple();
    }
};

} // namespace

class TstDefinitionsGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void checkpointWindow();
    void itemSaveKeepsOtherChanges();
    void untypedFieldsKeepStored_data();
    void untypedFieldsKeepStored();
    void storedFigureNotCheckedAgain_data();
    void storedFigureNotCheckedAgain();
    void gridReadAgainAfterSave();
    void itemGoneBeforeSave_data();
    void itemGoneBeforeSave();
    void deleteCheckedAgainstFile_data();
    void deleteCheckedAgainstFile();
    void itemKeyGivenAgain_data();
    void itemKeyGivenAgain();
    void emptyDateShownUntilPicked_data();
    void emptyDateShownUntilPicked();
    void templateAppliedOutsideTransaction_data();
    void templateAppliedOutsideTransaction();
    void scheduleRowGone();
    void machineRenumberedWhileEdited_data();
    void machineRenumberedWhileEdited();
};

void TstDefinitionsGui::checkpointWindow()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    set_shared_connection(db);
    Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
    const qint64 a = base.addMachine({"101-1", "车床甲"});
    const qint64 b = base.addMachine({"101-2", "车床乙"});
    const char *insert = "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES(?,?,'',0,'天','','2026-01-01','')";
    mustExec(db, insert, {a, "00"});
    mustExec(db, insert, {a, "01"});
    mustExec(db, insert, {b, "00"});
    msg::Script boxes;

    CheckpointWindow window(db, nullptr);
    QCOMPARE(window.objectName(), QStringLiteral("Form_djdy"));
    QCOMPARE(window.windowTitle(), QStringLiteral("设备点检定义"));
    QCOMPARE(child<QLabel>(&window, "Label_cap1")->text(), QStringLiteral("检查点定义"));
    auto *list = child<MachineList>(&window, "List1");
    QCOMPARE(list->count(), 2);
    QCOMPARE(window.il_sbnm, qint32(a));
    QCOMPARE(window.itemEditor()->model()->numbers(), (QStringList{"00", "01"}));
    QCOMPARE(child<QAction>(&window, "edit")->toolTip(), QStringLiteral("修改设备点检定义"));

    // A new checkpoint of the current machine, with its cycle, unit and date.
    window.toolbarClick("edit");
    window.toolbarClick("add");
    QCOMPARE(child<QComboBox>(&window, "Combo1")->currentText(), QStringLiteral("天"));
    QTest::keyClicks(child<QLineEdit>(&window, "Text_jcdbh"), "0101");
    QTest::keyClicks(child<QLineEdit>(&window, "Text_jczq"), "7");
    child<QComboBox>(&window, "Combo1")->setCurrentIndex(1);
    window.toolbarClick("save");
    QCOMPARE(count(db, "dj_jcddy", "sbnm=? AND jcdbh='0101' AND jczq=7 AND dw='月' AND jcrq='2026-03-31'", {a}), 1);
    window.itemEditor()->setCurrent(window.itemEditor()->model()->find("01"));
    window.toolbarClick("delete");
    QCOMPARE(boxes.lastText(), QStringLiteral("此点检项目类别中有点检项目，不能删除！"));
    window.toolbarClick("cancel");

    // Two machines ticked: the several-machine window of the kind, after the kind's question.
    list->entries()->setAllTicked(true);
    QString opened;
    QTimer::singleShot(0, this, [&] {
        QWidget *several = QApplication::activeModalWidget();
        opened = several->objectName() + QLatin1Char(' ') + several->windowTitle();
        static_cast<QDialog *>(several)->reject();
    });
    boxes.answer(QMessageBox::Yes);
    window.toolbarClick("edit");
    QCOMPARE(boxes.lastText(), QStringLiteral("此项操作将统一定义复选框中所选设备的点检定义，是否继续？"));
    QCOMPARE(opened, QStringLiteral("Form_djdy_define 多台设备点检定义"));

    // "删除设备" with the kind's question: the ticked machines' checkpoints go.
    list->entries()->setAllTicked(false);
    list->item(1)->setCheckState(Qt::Checked);
    boxes.answer(QMessageBox::Yes);
    child<QPushButton>(&window, "Command_del")->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("此项操作将在点检定义中删除复选框中所选设备，是否继续？"));
    QCOMPARE(count(db, "dj_jcddy", "sbnm=?", {b}), 0);
    QCOMPARE(list->count(), 1);

    // Closing with an unsaved change asks the kind's question.
    window.toolbarClick("edit");
    child<QLineEdit>(&window, "Text_jcdmc")->setText("油位");
    window.show();
    boxes.answer(QMessageBox::No);
    window.close();
    QCOMPARE(boxes.lastText(), QStringLiteral("是否放弃本次修改？"));
    QVERIFY(window.isVisible());
    Clock::reset();
}

// The execution moves a checkpoint's last date while its definition is being edited: a save of
// the name keeps the new date; a field changed on both sides is named, and the user's answer
// decides what is stored and shown.
void TstDefinitionsGui::itemSaveKeepsOtherChanges()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    set_shared_connection(db);
    const qint64 a = base.addMachine({"101-1", "车床甲"});
    const char *insert = "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES(?,?,?,1,'月','加油','2026-01-01','')";
    mustExec(db, insert, {a, "00", ""});
    mustExec(db, insert, {a, "01", "油位"});
    DbError e;
    Connection other = Connection::openEquipment(base.base(), &e);
    QVERIFY(!e);
    msg::Script boxes;

    CheckpointWindow window(db, nullptr);
    window.itemEditor()->setCurrent(window.itemEditor()->model()->find("01"));
    window.toolbarClick("edit");
    mustExec(other.db(), "UPDATE dj_jcddy SET jcrq='2026-03-05', jcyq='换油' WHERE sbnm=? AND jcdbh='01'", {a});
    auto *name = child<QLineEdit>(&window, "Text_jcdmc");
    name->selectAll();
    test::typeText(name, QStringLiteral("油压"));
    window.toolbarClick("save");
    QCOMPARE(boxes.count(), 0);
    const QString row = "SELECT jcdmc||'/'||jcyq||'/'||jcrq FROM dj_jcddy WHERE sbnm=? AND jcdbh='01'";
    QCOMPARE(test::column(db, row, {a}), QStringList{"油压/换油/2026-03-05"});

    // the name on both sides: 取消 goes back to the typed name, 否 takes the stored one, 是 saves it
    int round = 0;
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes}) {
        const QString theirs = QStringLiteral("液位%1").arg(++round);
        mustExec(other.db(), "UPDATE dj_jcddy SET jcdmc=? WHERE sbnm=? AND jcdbh='01'", {theirs, a});
        if (answer != QMessageBox::No) {
            name->selectAll();
            test::typeText(name, QStringLiteral("油温"));
        }
        boxes.clear();
        boxes.answer(answer);
        window.toolbarClick("save");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("检查点名称：现为“%1”，您改为“油温”").arg(theirs)),
                 qPrintable(boxes.lastText()));
        const QString stored = answer == QMessageBox::Yes ? QStringLiteral("油温") : theirs;
        QCOMPARE(test::column(db, row, {a}), QStringList{stored + "/换油/2026-03-05"});
        QCOMPARE(name->text(), answer == QMessageBox::Cancel ? QStringLiteral("油温") : stored);
        QCOMPARE(child<QAction>(&window, "save")->isEnabled(), answer == QMessageBox::Cancel);
        if (answer != QMessageBox::Cancel)
            QCOMPARE(window.itemEditor()->model()->value(window.itemEditor()->current(), 1).toString(), stored);
    }
}

// A field is the user's change only when the user changed what its box shows: one the box cannot
// show as stored (more places, a fraction, no date, nothing) stays as stored while another field
// of the item is saved, also when another program changed it meanwhile; typed, it is written.
void TstDefinitionsGui::untypedFieldsKeepStored_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("theirs"); // written by another program meanwhile; none when invalid
    QTest::addColumn<QString>("box");     // the box the user types into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // the column afterwards, as SQL quotes it
    const QVariant none, null(QMetaType(QMetaType::QString));
    QTest::newRow("润滑点 定额 of 3 places") << "rhdy" << "rh_rhddy" << "rhclde" << QVariant(9.756) << none << "Text_rhdmc" << "主轴箱" << "9.756";
    QTest::newRow("润滑点 定额 changed by another program") << "rhdy" << "rh_rhddy" << "rhclde" << QVariant(9.756) << QVariant(5.5) << "Text_rhdmc" << "主轴箱" << "5.5";
    QTest::newRow("润滑点 周期 with a fraction") << "rhdy" << "rh_rhddy" << "rhzq" << QVariant(3.5) << none << "Text_rhdmc" << "主轴箱" << "3.5";
    QTest::newRow("润滑点 no last date") << "rhdy" << "rh_rhddy" << "rq" << null << none << "Text_rhdmc" << "主轴箱" << "NULL";
    QTest::newRow("润滑点 定额 typed") << "rhdy" << "rh_rhddy" << "rhclde" << QVariant(9.756) << none << "Text_rhclde" << "1.236" << "1.24";
    QTest::newRow("润滑点 last date picked") << "rhdy" << "rh_rhddy" << "rq" << null << none << "DTPicker1" << "2026-04-01" << "'2026-04-01'";
    QTest::newRow("检查点 no last date") << "djdy" << "dj_jcddy" << "jcrq" << null << none << "Text_jcdmc" << "油压" << "NULL";
    QTest::newRow("检查点 no cycle") << "djdy" << "dj_jcddy" << "jczq" << null << none << "Text_jcdmc" << "油压" << "NULL";
    QTest::newRow("检查点 cycle emptied") << "djdy" << "dj_jcddy" << "jczq" << QVariant(7) << none << "Text_jczq" << "" << "0";
    QTest::newRow("状态检测 empty last date") << "ztjcdy" << "ztjc_jcddy" << "jcrq" << QVariant("") << none << "Text_jcdmc" << "温度" << "''";
    QTest::newRow("完好 分数 with a fraction") << "whdy" << "wh_xmdy" << "fs" << QVariant(20.5) << none << "Text_xmmc" << "油漆" << "20.5";
    QTest::newRow("完好 no 分数") << "whdy" << "wh_xmdy" << "fs" << null << none << "Text_xmmc" << "油漆" << "NULL";
    QTest::newRow("完好 分数 typed") << "whdy" << "wh_xmdy" << "fs" << QVariant(20.5) << none << "Text_fs1" << "7" << "7.0";
    QTest::newRow("完好 标准2总分 in its closed box") << "whdy" << "wh_bz" << "fs" << QVariant(85.25) << none << "Text_zxs" << "2" << "85.25";
}

void TstDefinitionsGui::untypedFieldsKeepStored()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, theirs);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    DefinedMachine m;
    m.set(table, column, stored);
    msg::Script boxes;
    const std::unique_ptr<QDialog> w = openWindow(m.db, window);
    editItem01(w.get());
    if (theirs.isValid())
        m.set(table, column, theirs, true);
    typeInto(w.get(), box, typed);
    QVERIFY(child<QAction>(w.get(), "save")->isEnabled());
    child<QAction>(w.get(), "save")->trigger();
    QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QCOMPARE(m.quoted(table, column), expected);
    QVERIFY(!child<QAction>(w.get(), "save")->isEnabled());
}

// A stored figure the window's rules would refuse blocks no save of another field; typed, it is
// refused with the message of its own field and nothing is written.
void TstDefinitionsGui::storedFigureNotCheckedAgain_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("expected");
    QTest::newRow("运行台时 制度台时 8.125") << "tsdy" << "ts_dy" << "zdts" << QVariant(8.125) << "Text_jhts" << "9" << "" << "8.125";
    QTest::newRow("运行台时 制度台时 edited") << "tsdy" << "ts_dy" << "zdts" << QVariant(8.125) << "Text_zdts" << "<BS>" << "制度工作台时必须为阿拉伯数字！" << "8.125";
    QTest::newRow("一级保养 计划工时 8.5") << "by1" << "by1_sbpymx" << "jhgs" << QVariant(8.5) << "Text7" << "12.5" << "" << "8.5";
    QTest::newRow("二级保养 计划工时 8.5") << "by2" << "by2_sbpymx" << "jhgs" << QVariant(8.5) << "Text7" << "12.5" << "" << "8.5";
    QTest::newRow("一级保养 计划工时 typed beyond the column") << "by1" << "by1_sbpymx" << "jhgs" << QVariant(8.5) << "Text9"
                                                   << "99999999999" << "“计划保养工时”的值“99999999999”不是0到2147483647之间的整数" << "8.5";
    QTest::newRow("润滑点 定额 beyond the column") << "rhdy" << "rh_rhddy" << "rhclde" << QVariant(1e13) << "Text_rhdmc" << "主轴箱" << "" << "10000000000000.0";
    QTest::newRow("润滑点 定额 typed beyond the column") << "rhdy" << "rh_rhddy" << "rhclde" << QVariant(1.5) << "Text_rhclde"
                                             << "10000000000000" << "“材料定额”的数值超出允许的范围！" << "1.5";
}

void TstDefinitionsGui::storedFigureNotCheckedAgain()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    DefinedMachine m;
    m.set(table, column, stored);
    msg::Script boxes;
    const std::unique_ptr<QDialog> w = openWindow(m.db, window);
    editItem01(w.get());
    typeInto(w.get(), box, typed);
    child<QAction>(w.get(), "save")->trigger();
    QCOMPARE(boxes.lastText(), message);
    QCOMPARE(m.quoted(table, column), expected);
    QCOMPARE(child<QAction>(w.get(), "save")->isEnabled(), !message.isEmpty()); // saved, or still to save
}

// After a save the point window shows its machine's points as the file holds them (another
// program's change, a point it deleted) and keeps the saved point current; what the window holds
// as read is what it saved, so a change back to the first name is written without a question.
void TstDefinitionsGui::gridReadAgainAfterSave()
{
    DefinedMachine m;
    msg::Script boxes;
    Form_rhdy w(m.db, nullptr);
    ItemEditor *editor = w.itemEditor();
    editItem01(&w);
    mustExec(m.other.db(), "UPDATE rh_rhddy SET rhdmc='总成' WHERE sbnm=? AND rhdbh='00'", {m.a});
    mustExec(m.other.db(), "DELETE FROM rh_rhddy WHERE sbnm=? AND rhdbh='02'", {m.a});
    typeInto(&w, "Text_rhdmc", "主轴箱");
    w.toolbarClick("save");
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(editor->model()->numbers(), (QStringList{"00", "01"}));
    QCOMPARE(editor->model()->value(editor->model()->find("00"), 1).toString(), QStringLiteral("总成"));
    QCOMPARE(editor->model()->value(editor->current(), 0).toString(), QStringLiteral("01"));
    QCOMPARE(child<QLineEdit>(&w, "Text_rhdmc")->text(), QStringLiteral("主轴箱"));

    typeInto(&w, "Text_rhdmc", "主轴");
    w.toolbarClick("save");
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(m.quoted("rh_rhddy", "rhdmc"), QStringLiteral("'主轴'"));
}

// An item another program deleted while it was edited: the save says so with the one text,
// whether the user changed a field or typed it back as it was, and writes nothing.
void TstDefinitionsGui::itemGoneBeforeSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("name changed") << "主轴箱";
    QTest::newRow("name typed back") << "主轴";
}

void TstDefinitionsGui::itemGoneBeforeSave()
{
    QFETCH(QString, typed);
    DefinedMachine m;
    msg::Script boxes;
    Form_rhdy w(m.db, nullptr);
    editItem01(&w);
    typeInto(&w, "Text_rhdmc", "主轴箱2");
    mustExec(m.other.db(), "DELETE FROM rh_rhddy WHERE sbnm=? AND rhdbh='01'", {m.a});
    typeInto(&w, "Text_rhdmc", typed);
    w.toolbarClick("save");
    QCOMPARE(boxes.texts(), QStringList{kRowGoneText});
    QCOMPARE(count(m.db, "rh_rhddy", "sbnm=?", {m.a}), 2);
}

// 删除 of a group another program changed after the window read it, answered 是: a group given an
// item meanwhile is kept with the kind's refusal, a group deleted meanwhile is told with the one
// text; the grid then shows what the file holds.
void TstDefinitionsGui::deleteCheckedAgainstFile_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("group given an item") << "INSERT INTO dj_jcddy(sbnm,jcdbh) VALUES(?,'0101')"
                                         << "此点检项目类别中有点检项目，不能删除！" << QStringList{"00", "01", "0101"};
    QTest::newRow("group deleted") << "DELETE FROM dj_jcddy WHERE sbnm=? AND jcdbh='01'" << kRowGoneText
                                   << QStringList{"00"};
}

void TstDefinitionsGui::deleteCheckedAgainstFile()
{
    QFETCH(QString, other);
    QFETCH(QString, message);
    QFETCH(QStringList, numbers);
    DefinedMachine m;
    msg::Script boxes;
    std::unique_ptr<QDialog> w = openWindow(m.db, "djdy");
    auto *window = static_cast<DefinitionWindowBase *>(w.get());
    editItem01(window);
    mustExec(m.other.db(), other, {m.a});
    boxes.answer(QMessageBox::Yes);
    window->toolbarClick("delete");
    QCOMPARE(boxes.texts(), (QStringList{"是否删除当前点检项目？", message}));
    QCOMPARE(test::column(m.db, "SELECT jcdbh FROM dj_jcddy WHERE sbnm=? ORDER BY jcdbh", {m.a}), numbers);
    QCOMPARE(window->itemEditor()->model()->numbers(), numbers);
}

// Item 02 of machine A holds the table's largest key when the window reads it. Another program
// deletes it and adds an item for machine B, which takes that key; or renumbers it; or deletes it.
// 保存 and 删除 reach item 02 only while it is A's item 02: otherwise the one text, nothing
// written (B's item keeps what it has, no other item of A is deleted), and the grid shows what the
// file holds, so 保存 is off and no later save repeats the text.
void TstDefinitionsGui::itemKeyGivenAgain_data()
{
    QTest::addColumn<QString>("box"); // typed into before 保存; empty: 删除
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QStringList>("items"); // A's numbers afterwards
    const QString drop = "DELETE FROM dj_jcddy WHERE sbnm=:a AND jcdbh='02'";
    const QString addToB = "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES(:b,'01','气压',7,'天','','2026-03-01','张三')";
    const QString renumber = "UPDATE dj_jcddy SET jcdbh='03' WHERE sbnm=:a AND jcdbh='02'";
    const QStringList given{drop, addToB}, aLeft{"00", "01"};
    QTest::newRow("责任人 saved, key given to B") << "Text_zrz" << given << aLeft;
    QTest::newRow("名称 saved, key given to B") << "Text_jcdmc" << given << aLeft;
    QTest::newRow("责任人 saved, renumbered") << "Text_zrz" << QStringList{renumber} << QStringList{"00", "01", "03"};
    QTest::newRow("责任人 saved, deleted") << "Text_zrz" << QStringList{drop} << aLeft;
    QTest::newRow("deleted, key given to B") << "" << given << aLeft;
    QTest::newRow("deleted, renumbered") << "" << QStringList{renumber} << QStringList{"00", "01", "03"};
    QTest::newRow("deleted, deleted") << "" << QStringList{drop} << aLeft;
}

void TstDefinitionsGui::itemKeyGivenAgain()
{
    QFETCH(QString, box);
    QFETCH(QStringList, other);
    QFETCH(QStringList, items);
    DefinedMachine m;
    const qint64 b = m.base.addMachine({"101-2", "车床乙"});
    mustExec(m.db, "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES(?,'02','导轨',7,'天','','2026-03-01','张三')",
             {m.a});
    const qint64 key = test::column(m.db, "SELECT max(main_id) FROM dj_jcddy").value(0).toLongLong();
    msg::Script boxes;
    std::unique_ptr<QDialog> w = openWindow(m.db, "djdy");
    auto *window = static_cast<DefinitionWindowBase *>(w.get());
    window->itemEditor()->setCurrent(window->itemEditor()->model()->find("02"));
    window->toolbarClick("edit");
    if (!box.isEmpty())
        typeInto(window, box, QStringLiteral("赵九"));
    for (QString statement : other)
        mustExec(m.other.db(), statement.replace(":a", QString::number(m.a)).replace(":b", QString::number(b)));

    QStringList expected{kRowGoneText};
    if (box.isEmpty()) {
        boxes.answer(QMessageBox::Yes);
        window->toolbarClick("delete");
        expected.prepend(QStringLiteral("是否删除当前点检项目？"));
    } else {
        window->toolbarClick("save");
    }
    QCOMPARE(boxes.texts(), expected);
    QCOMPARE(test::column(m.db, "SELECT jcdbh FROM dj_jcddy WHERE sbnm=? ORDER BY jcdbh", {m.a}), items);
    QCOMPARE(window->itemEditor()->model()->numbers(), items);
    QCOMPARE(test::column(m.db, "SELECT main_id||jcdmc||zrz FROM dj_jcddy WHERE sbnm=?", {b}),
             other.size() == 2 ? QStringList{QString::number(key) + "气压张三"} : QStringList());
    QCOMPARE(count(m.db, "dj_jcddy", "zrz='赵九'"), 0);
    QVERIFY(!child<QAction>(window, "save")->isEnabled());
}

// An item (or a schedule) whose last date is empty or unreadable shows none, not today; 保存 of
// another field leaves it as stored and it still shows none. A day the user takes (in the
// calendar, which opens on today, with a step from today, typed) shows and is saved.
void TstDefinitionsGui::emptyDateShownUntilPicked_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("shown");    // the box after the gesture and after 保存
    QTest::addColumn<QString>("expected"); // the column afterwards, as SQL quotes it
    const QVariant null(QMetaType(QMetaType::QString));
    QTest::newRow("检查点 none, untouched") << "djdy" << "dj_jcddy" << "jcrq" << null << "" << "" << "NULL";
    QTest::newRow("检查点 unreadable, untouched") << "djdy" << "dj_jcddy" << "jcrq" << QVariant("2026.13") << "" << "" << "'2026.13'";
    QTest::newRow("检查点 empty, calendar") << "djdy" << "dj_jcddy" << "jcrq" << QVariant("") << "calendar" << "2026-03-31" << "'2026-03-31'";
    QTest::newRow("状态检测 empty, year typed") << "ztjcdy" << "ztjc_jcddy" << "jcrq" << QVariant("") << "year typed" << "2025-03-31" << "'2025-03-31'";
    QTest::newRow("润滑点 none, step") << "rhdy" << "rh_rhddy" << "rq" << null << "step" << "2026-03-31" << "'2026-03-31'";
    QTest::newRow("润滑点 none, calendar escaped") << "rhdy" << "rh_rhddy" << "rq" << null << "calendar escaped" << "" << "NULL";
    QTest::newRow("一级保养 schedule none, untouched") << "by1" << "by1_sbpymx" << "rq" << null << "" << "" << "NULL";
    QTest::newRow("一级保养 schedule none, calendar") << "by1" << "by1_sbpymx" << "rq" << null << "calendar" << "2026-03-31" << "'2026-03-31'";
    QTest::newRow("二级保养 schedule empty, step") << "by2" << "by2_sbpymx" << "rq" << QVariant("") << "step" << "2026-03-31" << "'2026-03-31'";
    QTest::newRow("二级保养 schedule unreadable, year typed") << "by2" << "by2_sbpymx" << "rq" << QVariant("2026.13") << "year typed" << "2025-03-31" << "'2025-03-31'";
}

void TstDefinitionsGui::emptyDateShownUntilPicked()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, gesture);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    DefinedMachine m; // (its base starts on the real clock)
    Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
    const auto resetClock = qScopeGuard([] { Clock::reset(); });
    m.set(table, column, stored);
    msg::Script boxes;
    const std::unique_ptr<QDialog> w = openWindow(m.db, window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    editItem01(w.get());
    auto *date = child<QDateEdit>(w.get(), "DTPicker1");
    QCOMPARE(date->text().trimmed(), QString());
    workDate(date, gesture);
    QCOMPARE(date->text().trimmed(), shown);
    // another field typed, so that 保存 is on also while the date is untouched
    const QString other = window.startsWith(QLatin1String("by")) ? QStringLiteral("Text5")
        : window == QLatin1String("rhdy")                        ? QStringLiteral("Text_rhdmc")
                                                                 : QStringLiteral("Text_jcdmc");
    typeInto(w.get(), other, QStringLiteral("6"));
    QVERIFY(child<QAction>(w.get(), "save")->isEnabled());
    child<QAction>(w.get(), "save")->trigger();
    QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QCOMPARE(m.quoted(table, column), expected);
    QCOMPARE(date->text().trimmed(), shown); // as stored
}

// 模板 → 应用 in the several-machine window: the template goes into the work list and the ticked
// machines take the list in one transaction, which has ended before anything is said, so another
// program can write while the user reads. A ticked machine another program deleted meanwhile is
// given nothing and leaves the list, the other takes the template; a template deleted meanwhile
// (its number given to a new one) is told and applied nowhere.
void TstDefinitionsGui::templateAppliedOutsideTransaction_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("texts"); // after the question
    QTest::addColumn<QStringList>("items"); // machine A's numbers afterwards
    QTest::addColumn<QStringList>("listed"); // the definition window's machines afterwards
    QTest::newRow("a ticked machine deleted") << "DELETE FROM basedata WHERE EQUIPMENTID=:b" << QStringList{kRowGoneText}
                                              << QStringList{"00", "05"} << QStringList{"101-1"};
    QTest::newRow("template deleted, number given again")
        << "DELETE FROM dj_mbmc WHERE mbbh=1; INSERT INTO dj_mbmc(mbbh,mbmc) VALUES(1,'铣床')" << QStringList{kRowGoneText}
        << QStringList{"00", "01"} << QStringList{"101-1", "101-2"};
    QTest::newRow("nothing meanwhile") << "" << QStringList{} << QStringList{"00", "05"} << QStringList{"101-1", "101-2"};
}

void TstDefinitionsGui::templateAppliedOutsideTransaction()
{
    QFETCH(QString, other);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, items);
    QFETCH(QStringList, listed);
    DefinedMachine m;
    const qint64 b = m.base.addMachine({"101-2", "车床乙"});
    mustExec(m.db, "INSERT INTO dj_jcddy(sbnm,jcdbh) VALUES(?,'00')", {b});
    mustExec(m.db, "INSERT INTO dj_mbmc(mbbh,mbmc) VALUES(1,'车床')");
    mustExec(m.db, "INSERT INTO dj_mbmx(mbbh,jcdbh,jcdmc,dw) VALUES(1,'00','','天'),(1,'05','油压','天')");
    msg::Script boxes;
    bool writable = true; // at every box: no transaction open, another program's write goes through
    boxes.whileShown([&](const msg::Shown &) {
        writable = writable && Transaction::depth(m.db) == 0
            && !sql::exec(m.other.db(), "UPDATE basedata SET MODEL=MODEL WHERE EQUIPMENTID=?", {m.a});
    });
    std::unique_ptr<QDialog> w = openWindow(m.db, "djdy");
    auto *list = child<MachineList>(w.get(), "List1");
    list->entries()->setAllTicked(true);
    MultiMachineWindow several(m.db, templateKind(KindId::Dj), w.get());
    caller_tag() = templateKind(KindId::Dj).tag("_define");
    TemplateManager manager(m.db, templateKind(KindId::Dj), &several);
    manager.nodeClicked(manager.tree()->topLevelItem(0)->child(0));
    for (QString statement : other.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        mustExec(m.other.db(), statement.replace(":b", QString::number(b)));
    boxes.answer(QMessageBox::Yes);
    manager.toolbarClick("mod");
    QCOMPARE(boxes.texts(), QStringList{templateKind(KindId::Dj).manager.askWorkList} + texts);
    QVERIFY(writable);
    QCOMPARE(test::column(m.db, "SELECT jcdbh FROM dj_jcddy WHERE sbnm=? ORDER BY jcdbh", {m.a}), items);
    QStringList numbers;
    for (int i = 0; i < list->count(); ++i)
        numbers << list->entries()->machine(i).no;
    QCOMPARE(numbers, listed);
    QCOMPARE(list->entries()->tickedKeys().size(), listed.size()); // the machines left stay ticked
}

// The schedule of machine A is edited while another program takes A out of the schedule: 保存
// says so once, writes nothing (no row is made again), and A leaves the schedule list, so 保存 is
// off and nothing repeats the text.
void TstDefinitionsGui::scheduleRowGone()
{
    DefinedMachine m;
    const qint64 b = m.base.addMachine({"101-2", "车床乙"});
    mustExec(m.db, "INSERT INTO by1_sbpymx(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(?,6,'月','2026-01-15',0,0,0)", {b});
    msg::Script boxes;
    const std::unique_ptr<QDialog> w = openWindow(m.db, "by1");
    auto *list = child<MachineList>(w.get(), "List1");
    QCOMPARE(list->currentRow(), 0);
    list->entries()->setTicked(1, true);
    child<QAction>(w.get(), "edit")->trigger();
    typeInto(w.get(), "Text5", "4");
    mustExec(m.other.db(), "DELETE FROM by1_sbpymx WHERE sbnm=?", {m.a});
    child<QAction>(w.get(), "save")->trigger();
    QCOMPARE(boxes.texts(), QStringList{kRowGoneText});
    QCOMPARE(count(m.db, "by1_sbpymx", "sbnm=?", {m.a}), 0);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->entries()->tickedKeys(), QList<qint32>{qint32(b)});
    QVERIFY(!child<QAction>(w.get(), "save")->isEnabled());
    QCOMPARE(child<QLineEdit>(w.get(), "Text5")->text(), QStringLiteral("6")); // B's schedule shown
}

void TstDefinitionsGui::machineRenumberedWhileEdited_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("check"); // the column written when the save went through
    QTest::newRow("checkpoints") << "djdy" << "Text_jcdmc" << "SELECT group_concat(jcdmc) FROM dj_jcddy WHERE sbnm=:a";
    QTest::newRow("lubrication points") << "rhdy" << "Text_rhdmc" << "SELECT group_concat(rhdmc) FROM rh_rhddy WHERE sbnm=:a";
    QTest::newRow("intactness items") << "whdy" << "Text_xmmc" << "SELECT group_concat(xmmc) FROM wh_xmdy WHERE sbnm=:a";
    QTest::newRow("maintenance schedule") << "by1" << "Text5" << "SELECT byzq FROM by1_sbpymx WHERE sbnm=:a";
    QTest::newRow("running hours") << "tsdy" << "Text_jhts" << "SELECT jhts FROM ts_dy WHERE sbnm=:a";
}

// The window lists 101-1 and 101-2 (ticked); while 101-1's data is edited another program gives
// 101-1 the number 101-9. 保存 says the one text and writes nothing; the list reads 101-1 again and
// shows 101-9, unticked, the other machine keeping its tick; the window is out of editing.
void TstDefinitionsGui::machineRenumberedWhileEdited()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, check);
    DefinedMachine m;
    const qint64 b = m.base.addMachine({"101-2", "车床乙"});
    for (const char *insert : {"INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc) VALUES(:b,'00','')",
                               "INSERT INTO rh_rhddy(sbnm,rhdbh,rhdmc,rhclnm) VALUES(:b,'00','',1)",
                               "INSERT INTO wh_xmdy(sbnm,xmbh,xmmc) VALUES(:b,'00','')",
                               "INSERT INTO by1_sbpymx(sbnm,byzq,dw) VALUES(:b,6,'月')", "INSERT INTO ts_dy(sbnm,jhts,zdts) VALUES(:b,1,1)"})
        mustExec(m.db, QString::fromUtf8(insert).replace(QStringLiteral(":b"), QString::number(b)));
    const QString written = check.replace(QStringLiteral(":a"), QString::number(m.a));
    const QString before = test::column(m.db, written).value(0);
    msg::Script boxes;
    const std::unique_ptr<QDialog> w = openWindow(m.db, window);
    auto *list = child<MachineList>(w.get(), "List1");
    QCOMPARE(list->entries()->key(0), qint32(m.a));
    list->entries()->setTicked(1, true);
    editItem01(w.get());
    typeInto(w.get(), box, "7");
    mustExec(m.other.db(), "UPDATE basedata SET EQUIPMENTNO='101-9' WHERE EQUIPMENTID=?", {m.a});
    child<QAction>(w.get(), "save")->trigger();

    QCOMPARE(boxes.texts(), QStringList{kRowGoneText});
    QCOMPARE(test::column(m.db, written).value(0), before);
    int row = 0;
    while (row < list->count() && list->entries()->key(row) != qint32(m.a))
        ++row;
    QCOMPARE(list->item(row)->text().section(QLatin1Char(' '), 0, 0), QStringLiteral("101-9"));
    QCOMPARE(list->entries()->tickedKeys(), QList<qint32>{qint32(b)});
    QVERIFY(!child<QAction>(w.get(), "save")->isEnabled());
    QVERIFY(child<QAction>(w.get(), "edit")->isEnabled() || window == QLatin1String("tsdy"));
}

QTEST_MAIN(TstDefinitionsGui)
#include "tst_definitions_gui.moc"
