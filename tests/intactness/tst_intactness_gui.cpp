// The intactness windows on a small plant: each opens and shows its data; the machine window of a
// month takes the category's items and computes the verdict. With QORVA_SHOTS set to a folder,
// each window is saved there as a picture.
#include "fixture/Controls.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/SafeFile.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "intactness/gui/Form_sz_tz.h"
#include "definitions/core/Kind.h"
#include "definitions/gui/TemplateManager.h"
#include "intactness/gui/Form_whdy.h"
#include "intactness/gui/Form_whdy_define.h"
#include "openers/MachineList.h"
#include "intactness/gui/Form_whdy_define1.h"
#include "intactness/gui/Form_whdy_define_choose.h"
#include "intactness/gui/Form_whqk.h"
#include "intactness/gui/Form_whqk_qk.h"
#include "intactness/gui/Form_whtz_print.h"
#include "intactness/core/LedgerPrint.h"
#include "intactness/core/LedgerStore.h"
#include "intactness/core/MonthReport.h"
#include "intactness/gui/Form_whyb_print.h"
#include "report/Render.h"
#include "reports/core/NoticeQueries.h"
#include "gui/InputBox.h"
#include "picker/LedgerDesignPanel.h"
#include "shell/Submain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>

#include <cerrno>

using namespace qorva;
using namespace qorva::test;
using namespace tarvel;

namespace {

void shoot(QWidget *w)
{
    w->show();
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("QORVA_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + w->objectName() + QStringLiteral(".png"));
}

} // namespace

class TestIntactnessGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void monthMachineTakesItems();
    void machineVerdictKeepsOtherChanges();
    void machineChoicesLeftAsShown_data();
    void machineChoicesLeftAsShown();
    void choiceAtShownValue_data();
    void choiceAtShownValue();
    void itemLeftAsShown_data();
    void itemLeftAsShown();
    void definitionSavesCriteriaAndItem();
    void criteriaChangedAlone();
    void criteriaWithoutTheirRow();
    void criterionTypedAsShown_data();
    void criterionTypedAsShown();
    void machineGoneReadAgain_data();
    void machineGoneReadAgain();
    void templateReplacesMachineItems();
    void severalMachinesItems();
    void otherWindowsOpen();
    void monthReportSaved();
    void ledgerDefinitionWindow();
    void ledgerPrintAsksDepartment();

private:
    TempBase *m_base = nullptr;
    qint64 m_a = 0;
};

void TestIntactnessGui::init()
{
    m_base = new TempBase;
    QSqlDatabase db = m_base->equipment();
    set_shared_connection(db);
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    m_base->addCategory(QStringLiteral("1"), QStringLiteral("金切"));
    m_a = m_base->addMachine(TempBase::Machine{QStringLiteral("101-01"), QStringLiteral("普通车床")});
    const qint64 b = m_base->addMachine(TempBase::Machine{QStringLiteral("701-02"), QStringLiteral("变压器")});
    mustExec(db, QStringLiteral("INSERT INTO wh_xmdy (nbbh,xmbh,xmmc,whbz,zx,fs) VALUES ('1','00','','','否',0),"
                                "('1','01','精度','主要精度符合要求','是',50),('1','02','外观','无油污','否',50)"));
    mustExec(db, QStringLiteral("INSERT INTO wh_bz (nbbh,zxs,fxs,if_choose,zxs1,fs,if_choose1) VALUES ('1',1,0,1,0,0,0)"));
    mustExec(db, QStringLiteral("INSERT INTO wh_xmdy (sbnm,xmbh,xmmc,whbz,zx,fs) VALUES (?,'00','','','否',0)"), {b});
    mustExec(db, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs) VALUES (?,0,0)"), {b});
    mustExec(db, QStringLiteral("INSERT INTO whqk_ml (jhbh,jhsj,bz) VALUES (1,'2026-11-30','十一月')"));
    for (const auto &[key, no, wh] : {std::tuple{m_a, "101-01", "是"}, {b, "701-02", "否"}})
        mustExec(db, QStringLiteral("INSERT INTO whqk_mx (jhbh,sbnm,EQUIPMENTNO,sybm,SORT1,LABEL,CHARACTER1,wh,zt,bz) "
                                    "VALUES (1,?,?,'一车间','YJG','   ','  ',?,'是','')"),
                 {key, QString::fromUtf8(no), QString::fromUtf8(wh)});
}

void TestIntactnessGui::cleanup()
{
    delete m_base;
    m_base = nullptr;
}

void TestIntactnessGui::monthMachineTakesItems()
{
    Form_whqk month(nullptr);
    shoot(&month);
    QCOMPARE(child<QLabel>(&month, "Label_zs")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLabel>(&month, "Label_whl")->text(), QStringLiteral("50.00%"));
    QCOMPARE(child<QLabel>(&month, "Label_bz")->text(), QStringLiteral("十一月"));
    QCOMPARE(month.currentMachine().sbnm, qint32(m_a));

    Form_whqk_qk machine(&month);
    {
        msg::Script boxes;
        boxes.answer(QMessageBox::Yes);
        machine.Command_gain_Click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否提取或更新当前设备的完好项目列表？")});
    }
    shoot(&machine);
    QCOMPARE(child<QTableView>(&machine, "DataGrid1")->model()->rowCount(), 3);
    QCOMPARE(child<QLabel>(&machine, "Label_zxs")->text(), QStringLiteral("1"));
    QVERIFY(child<QLabel>(&machine, "Label_wh")->isVisible());
    QVERIFY(!child<QRadioButton>(&machine, "Option1")->isVisible()); // method 1 on: computed only
    // One main item not intact: the machine is not intact at once.
    const qint32 main01 = sql::scalar(m_base->equipment(), QStringLiteral("SELECT main_id FROM whqk_qk WHERE xmbh='01'")).toInt();
    QVERIFY(machine.save_qk({main01, qint32(m_a), QStringLiteral("01")}, ItemResult{QStringLiteral("否"), QStringLiteral("精度超差"), 40}));
    machine.auto_calc();
    QVERIFY(child<QLabel>(&machine, "Label_bwh")->isVisible());
    QCOMPARE(sql::scalar(m_base->equipment(), QStringLiteral("SELECT wh FROM whqk_mx WHERE sbnm=?"), {m_a}).toString(),
             QStringLiteral("否"));
}

// One "保存" stores the criteria and the new item; an emptied threshold stores 0.
// Another program changes the state and the remark of the machine while its window is open: the
// verdict saved keeps the state the user left alone; the remark changed on both sides is named.
void TestIntactnessGui::machineVerdictKeepsOtherChanges()
{
    Form_whqk month(nullptr);
    QCOMPARE(month.currentMachine().sbnm, qint32(m_a));
    Form_whqk_qk machine(&month);
    DbError e;
    Connection other = Connection::openEquipment(m_base->base(), &e);
    QVERIFY(!e);
    mustExec(other.db(), QStringLiteral("UPDATE whqk_mx SET zt='否', bz='外观已修' WHERE jhbh=1 AND sbnm=?"), {m_a});

    msg::Script boxes;
    child<QRadioButton>(&machine, "Option2")->click();
    typeText(child<QLineEdit>(&machine, "Text_bz"), QStringLiteral("漏油"));
    boxes.answer(QMessageBox::No);
    child<QPushButton>(&machine, "Command1")->click();
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("情况说明：现为“外观已修”，您改为“漏油”")), qPrintable(boxes.lastText()));
    QCOMPARE(column(m_base->equipment(), QStringLiteral("SELECT wh||zt||bz FROM whqk_mx WHERE jhbh=1 AND sbnm=?"), {m_a}),
             QStringList{"否否外观已修"});
}

void TestIntactnessGui::machineChoicesLeftAsShown_data()
{
    QTest::addColumn<QStringList>("clicks"); // the options the user clicks
    QTest::addColumn<QString>("remark");     // typed into the remark
    QTest::addColumn<bool>("gone");          // another program deletes the machine's row first
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("stored"); // wh|zt|bz, "-" for Null
    // made not intact, the machine is listed by its state: the one shown is stored
    QTest::newRow("verdict changed, state left") << QStringList{"Option2"} << QString() << false << QStringList()
                                                 << QStringList{"否|否|"};
    QTest::newRow("remark alone") << QStringList() << QStringLiteral("漏油") << false << QStringList() << QStringList{"是|-|漏油"};
    QTest::newRow("state chosen") << QStringList{"Option2", "Option3"} << QString() << false << QStringList()
                                  << QStringList{"否|是|"};
    QTest::newRow("verdict chosen back") << QStringList{"Option2", "Option1"} << QString() << false << QStringList()
                                                  << QStringList{"是|-|"};
    QTest::newRow("row deleted, nothing changed") << QStringList() << QString() << true << QStringList{kRowGoneText}
                                                  << QStringList();
    QTest::newRow("row deleted, verdict changed") << QStringList{"Option2"} << QString() << true << QStringList{kRowGoneText}
                                                  << QStringList();
}

// A machine whose state is Null shows "停机待修"; a save keeps the Null unless the user chose a
// state or made the machine not intact (then it is listed by the state shown). A row another
// program deleted is told and never written again.
void TestIntactnessGui::machineChoicesLeftAsShown()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, remark);
    QFETCH(bool, gone);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, stored);
    const QSqlDatabase db = m_base->equipment();
    mustExec(db, QStringLiteral("UPDATE whqk_mx SET zt=NULL WHERE sbnm=?"), {m_a});
    Form_whqk month(nullptr);
    QCOMPARE(month.currentMachine().sbnm, qint32(m_a));
    Form_whqk_qk machine(&month);
    machine.show();
    QVERIFY(child<QRadioButton>(&machine, "Option4")->isChecked());
    if (gone) {
        DbError e;
        Connection other = Connection::openEquipment(m_base->base(), &e);
        QVERIFY(!e);
        mustExec(other.db(), QStringLiteral("DELETE FROM whqk_mx WHERE sbnm=?"), {m_a});
    }
    msg::Script shown;
    for (const QString &option : clicks)
        QTest::mouseClick(child<QRadioButton>(&machine, option), Qt::LeftButton);
    typeText(child<QLineEdit>(&machine, "Text_bz"), remark);
    click(&machine, "Command1");
    QCOMPARE(shown.texts(), boxes);
    QCOMPARE(machine.isVisible(), gone);
    QCOMPARE(column(db, QStringLiteral("SELECT wh||'|'||ifnull(zt,'-')||'|'||bz FROM whqk_mx WHERE sbnm=?"), {m_a}), stored);
}

void TestIntactnessGui::choiceAtShownValue_data()
{
    QTest::addColumn<QString>("read");   // wh|zt of the machine when the window opens
    QTest::addColumn<QString>("option"); // clicked: the choice the window shows
    QTest::addColumn<QString>("other");  // wh|zt another program writes meanwhile
    QTest::addColumn<int>("answer");     // to the question: keep mine (是) or take the stored (否)
    QTest::addColumn<QString>("caption"); // the field the question names
    QTest::addColumn<QString>("stored");  // wh|zt afterwards
    QTest::newRow("完好 clicked, made 停机待修 meanwhile, mine") << "是|是" << "Option1" << "否|否" << int(QMessageBox::Yes)
                                                                << "是否完好" << "是|否";
    QTest::newRow("完好 clicked, made 停机待修 meanwhile, theirs") << "是|是" << "Option1" << "否|否" << int(QMessageBox::No)
                                                                  << "是否完好" << "否|否";
    QTest::newRow("停机待修 clicked, made 带病运转 meanwhile, mine") << "否|否" << "Option4" << "否|是" << int(QMessageBox::Yes)
                                                                    << "不完好状态" << "否|否";
    QTest::newRow("停机待修 clicked, made 带病运转 meanwhile, theirs") << "否|否" << "Option4" << "否|是" << int(QMessageBox::No)
                                                                      << "不完好状态" << "否|是";
}

// 完好情况 → 修改: the user clicks the verdict (or state) the dialog shows, while another program
// changes it. 确定 does not keep the other's value without a word: the question names the field,
// and the answer decides what is stored.
void TestIntactnessGui::choiceAtShownValue()
{
    QFETCH(QString, read);
    QFETCH(QString, option);
    QFETCH(QString, other);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    QFETCH(QString, stored);
    const QSqlDatabase db = m_base->equipment();
    mustExec(db, QStringLiteral("UPDATE whqk_mx SET wh=?,zt=? WHERE sbnm=?"), {read.section(u'|', 0, 0), read.section(u'|', 1, 1), m_a});
    Form_whqk month(nullptr);
    if (read != QStringLiteral("是|是"))
        child<QTabWidget>(&month, "SSTab1")->setCurrentIndex(2); // 不完好(停机待修)
    QCOMPARE(month.currentMachine().sbnm, qint32(m_a));
    Form_whqk_qk machine(&month);
    machine.show();
    QVERIFY(child<QRadioButton>(&machine, option)->isChecked());
    DbError e;
    Connection second = Connection::openEquipment(m_base->base(), &e);
    QVERIFY(!e);
    msg::Script boxes;
    QTest::mouseClick(child<QRadioButton>(&machine, option), Qt::LeftButton);
    mustExec(second.db(), QStringLiteral("UPDATE whqk_mx SET wh=?,zt=? WHERE sbnm=?"),
             {other.section(u'|', 0, 0), other.section(u'|', 1, 1), m_a});
    boxes.answer(QMessageBox::StandardButton(answer));
    click(&machine, "Command1");
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.lastText().contains(caption), qPrintable(boxes.lastText()));
    QCOMPARE(column(db, QStringLiteral("SELECT wh||'|'||zt FROM whqk_mx WHERE sbnm=?"), {m_a}), QStringList{stored});
    QVERIFY(!machine.isVisible());
}

void TestIntactnessGui::itemLeftAsShown_data()
{
    QTest::addColumn<QString>("option"); // clicked, if any
    QTest::addColumn<QString>("score");  // typed into the score, if any
    QTest::addColumn<QString>("remark"); // typed into the remark
    QTest::addColumn<bool>("gone");      // another program deletes the item while the window is open
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("item"); // wh|fs|bz, "-" for Null
    QTest::newRow("left as shown, remark typed") << QString() << QString() << QStringLiteral("松动") << false << QStringList()
                                                 << QStringList{"-|5e+12|松动"};
    QTest::newRow("verdict chosen") << QStringLiteral("Option2") << QString() << QString() << false << QStringList()
                                    << QStringList{"否|5e+12|"};
    QTest::newRow("verdict chosen as shown") << QStringLiteral("Option1") << QString() << QString() << false
                                             << QStringList() << QStringList{"是|5e+12|"};
    QTest::newRow("score typed too large") << QString() << QStringLiteral("6000000000000") << QString() << false
                                           << QStringList{QStringLiteral("“分数”的数值超出允许的范围！")}
                                           << QStringList{"-|5e+12|"};
    QTest::newRow("score typed") << QString() << QStringLiteral("40") << QString() << false << QStringList()
                                 << QStringList{"-|40|"};
    QTest::newRow("item deleted") << QString() << QString() << QString() << true << QStringList{kRowGoneText} << QStringList();
}

// An item whose verdict is Null shows "完好", and a score the window would refuse when typed shows
// as stored: left so, both stay as stored and the score is not checked again; the verdict clicked
// is stored, also the one shown. An item another program deleted is told, also when nothing was
// changed, and not written again.
void TestIntactnessGui::itemLeftAsShown()
{
    QFETCH(QString, option);
    QFETCH(QString, score);
    QFETCH(QString, remark);
    QFETCH(bool, gone);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, item);
    const QSqlDatabase db = m_base->equipment();
    mustExec(db, QStringLiteral("INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,whbz,zx,wh,fs,bz) VALUES (1,?,'01','精度','','是',NULL,5e12,'')"),
             {m_a});
    Form_whqk month(nullptr);
    Form_whqk_qk machine(&month);
    machine.show();
    DbError e;
    Connection other = Connection::openEquipment(m_base->base(), &e);
    QVERIFY(!e);
    msg::Script shown;
    bool open = false;
    onNextModal([&](QWidget *d) {
        QVERIFY(child<QRadioButton>(d, "Option1")->isChecked());
        if (gone)
            mustExec(other.db(), QStringLiteral("DELETE FROM whqk_qk WHERE sbnm=?"), {m_a});
        if (!option.isEmpty())
            QTest::mouseClick(child<QRadioButton>(d, option), Qt::LeftButton);
        if (!score.isEmpty()) {
            auto *box = child<QLineEdit>(d, "Text_fs");
            box->selectAll();
            QTest::keyClicks(box, score);
        }
        typeText(child<QLineEdit>(d, "Text_bz"), remark);
        click(d, "Command1");
        open = d->isVisible();
        static_cast<QDialog *>(d)->reject();
    });
    machine.Command_edit_Click();
    QCOMPARE(shown.texts(), boxes);
    QCOMPARE(open, !boxes.isEmpty());
    QCOMPARE(column(db, QStringLiteral("SELECT ifnull(wh,'-')||'|'||printf('%g',fs)||'|'||bz FROM whqk_qk WHERE sbnm=?"), {m_a}),
             item);
}

void TestIntactnessGui::definitionSavesCriteriaAndItem()
{
    const QSqlDatabase db = m_base->equipment();
    msg::Script boxes;
    Form_whdy window(db, nullptr);
    window.show();
    window.toolbarClick("edit");
    child<QCheckBox>(&window, "Check1")->click();
    child<QLineEdit>(&window, "Text_zxs")->setText(QStringLiteral("2"));
    child<QLineEdit>(&window, "Text_fxs")->clear();
    window.toolbarClick("add");
    QTest::keyClicks(child<QLineEdit>(&window, "Text_xmbh"), "01");
    child<QLineEdit>(&window, "Text_xmmc")->setText(QStringLiteral("绝缘"));
    child<QLineEdit>(&window, "Text_fs1")->setText(QStringLiteral("20"));
    window.toolbarClick("save");
    QCOMPARE(boxes.count(), 0);
    const QVariantList c = sql::readRows(db, QStringLiteral("SELECT zxs,fxs,if_choose,if_choose1 FROM wh_bz WHERE sbnm IS NOT NULL")).value(0);
    QCOMPARE(c, (QVariantList{2.0, 0.0, 1, 0}));
    QCOMPARE(count(db, QStringLiteral("wh_xmdy"), QStringLiteral("sbnm IS NOT NULL AND xmbh='01' AND xmmc='绝缘' AND fs=20")), 1);
    QCOMPARE(child<QLineEdit>(&window, "Text_fxs")->text(), QStringLiteral("0"));
    // A number without its group is refused and nothing is written.
    window.toolbarClick("add");
    QTest::keyClicks(child<QLineEdit>(&window, "Text_xmbh"), "0201");
    window.toolbarClick("save");
    QCOMPARE(boxes.lastText(), QStringLiteral("项目编号类别不存在！"));
    QCOMPARE(count(db, QStringLiteral("wh_xmdy"), QStringLiteral("xmbh='0201'")), 0);
}

// Changed criteria alone enable "保存": Enter in the item number asks to save, as with a changed
// item; a criterion too large for its column is refused.
void TestIntactnessGui::criteriaChangedAlone()
{
    const QSqlDatabase db = m_base->equipment();
    msg::Script boxes;
    Form_whdy window(db, nullptr);
    window.show();
    window.toolbarClick("edit");
    child<QCheckBox>(&window, "Check1")->click();
    auto *criterion = child<QLineEdit>(&window, "Text_zxs");
    criterion->clear();
    QTest::keyClicks(criterion, QString(11, QLatin1Char('9')));
    boxes.answer(QMessageBox::Cancel);
    QTest::keyClick(child<QLineEdit>(&window, "Text_xmbh"), Qt::Key_Return);
    QCOMPARE(boxes.lastText(), QStringLiteral("是否保存当前修改？"));
    window.toolbarClick("save");
    QCOMPARE(boxes.lastText(), QStringLiteral("“不完好标准”的数值超出允许的范围！"));
    QCOMPARE(count(db, QStringLiteral("wh_bz"), QStringLiteral("zxs>1000")), 0);
}

// A machine of older data has no criteria row: what the user types is stored in a new one, not
// shown as saved while nothing is written.
void TestIntactnessGui::criteriaWithoutTheirRow()
{
    const QSqlDatabase db = m_base->equipment();
    // meanwhile: another program makes the row while the window is open; the user's 2 then meets
    // its 5 and is asked about (是: the user's value is stored)
    for (const bool meanwhile : {false, true}) {
        mustExec(db, QStringLiteral("DELETE FROM wh_bz WHERE sbnm IS NOT NULL"));
        msg::Script boxes;
        Form_whdy window(db, nullptr);
        window.show();
        window.toolbarClick("edit");
        child<QCheckBox>(&window, "Check1")->click();
        auto *criterion = child<QLineEdit>(&window, "Text_zxs");
        criterion->clear();
        QTest::keyClicks(criterion, QStringLiteral("2"));
        if (meanwhile) {
            mustExec(db, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs) SELECT sbnm,5,0 FROM wh_xmdy WHERE sbnm IS NOT NULL LIMIT 1"));
            boxes.answer(QMessageBox::Yes);
        }
        window.toolbarClick("save");
        QCOMPARE(boxes.count(), meanwhile ? 1 : 0);
        QCOMPARE(sql::readRows(db, QStringLiteral("SELECT zxs,fxs,if_choose,if_choose1 FROM wh_bz WHERE sbnm IS NOT NULL")),
                 (QList<QVariantList>{{2.0, 0.0, 1, 0}}));
        QCOMPARE(criterion->text(), QStringLiteral("2"));
    }
}

void TestIntactnessGui::criterionTypedAsShown_data()
{
    QTest::addColumn<QString>("typed"); // into 总分 (Text_fs), which shows 0 for the Null stored
    QTest::addColumn<QString>("row");   // if_choose1|zxs1|fs after "保存", "-" for Null
    QTest::newRow("method ticked alone") << QString() << "1|-|-";
    QTest::newRow("the 0 shown typed") << "0" << "1|-|0.0";
    QTest::newRow("another figure typed") << "60" << "1|-|60.0";
}

// A criterion stored Null shows 0: typed in, it is the user's even when it is the 0 shown; left
// alone, it stays Null.
void TestIntactnessGui::criterionTypedAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, row);
    const QSqlDatabase db = m_base->equipment();
    mustExec(db, QStringLiteral("UPDATE wh_bz SET zxs1=NULL,fs=NULL WHERE sbnm IS NOT NULL"));
    msg::Script boxes;
    Form_whdy window(db, nullptr);
    window.show();
    auto *score = child<QLineEdit>(&window, "Text_fs");
    QCOMPARE(score->text(), QStringLiteral("0"));
    window.toolbarClick("edit");
    QTest::mouseClick(child<QCheckBox>(&window, "Check2"), Qt::LeftButton);
    if (!typed.isEmpty()) {
        score->selectAll();
        QTest::keyClicks(score, typed);
    }
    window.toolbarClick("save");
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(column(db, QStringLiteral("SELECT if_choose1||'|'||ifnull(zxs1,'-')||'|'||ifnull(fs,'-') FROM wh_bz "
                                       "WHERE sbnm IS NOT NULL")),
             QStringList{row});
}

void TestIntactnessGui::machineGoneReadAgain_data()
{
    QTest::addColumn<QString>("command"); // of the machine window, or the month window's "删  除"
    QTest::addColumn<QStringList>("boxes");
    const QString ask = QStringLiteral("是否在当月完好情况中删除当前设备？");
    QTest::newRow("delete from the month") << "Command_del1" << QStringList{ask, kRowGoneText};
    QTest::newRow("verdict") << "Command1" << QStringList{kRowGoneText};
    QTest::newRow("take items") << "Command_gain" << QStringList{QStringLiteral("是否提取或更新当前设备的完好项目列表？"), kRowGoneText};
}

// Another program takes 101-01 out of the month after the window read it and adds another machine,
// whose row takes the same key. A command on 101-01's row says the one text and writes nothing;
// the month window then lists what the file holds, and the machine window only shows 101-01.
void TestIntactnessGui::machineGoneReadAgain()
{
    QFETCH(QString, command);
    QFETCH(QStringList, boxes);
    const QSqlDatabase db = m_base->equipment();
    // 101-01's row is the newest of the month: the next row added takes its key once it is deleted
    mustExec(db, QStringLiteral("UPDATE whqk_mx SET main_id=3 WHERE sbnm=?"), {m_a});
    const qint64 c = m_base->addMachine(TempBase::Machine{QStringLiteral("102-01"), QStringLiteral("钻床")});
    Form_whqk month(nullptr);
    QCOMPARE(month.currentMachine().sbnm, qint32(m_a));
    DbError e;
    Connection other = Connection::openEquipment(m_base->base(), &e);
    QVERIFY(!e);
    mustExec(other.db(), QStringLiteral("DELETE FROM whqk_mx WHERE sbnm=?"), {m_a});
    mustExec(other.db(), QStringLiteral("INSERT INTO whqk_mx (jhbh,sbnm,EQUIPMENTNO,sybm,wh,zt,bz) "
                                        "VALUES (1,?,'102-01','一车间','是','是','')"),
             {c});
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT sbnm FROM whqk_mx WHERE main_id=3")).toLongLong(), c);
    const auto rows = [&] {
        return column(db, QStringLiteral("SELECT main_id||'|'||sbnm||'|'||wh||'|'||zt||'|'||bz||'|'||zxs FROM whqk_mx "
                                         "ORDER BY main_id"));
    };
    const QStringList before = rows();

    msg::Script shown;
    shown.answer(QMessageBox::Yes);
    if (command == QLatin1String("Command_del1")) {
        click(&month, "Command_del1");
    } else {
        Form_whqk_qk machine(&month);
        machine.show();
        QTest::mouseClick(child<QRadioButton>(&machine, "Option2"), Qt::LeftButton);
        click(&machine, qPrintable(command));
        QVERIFY(!child<QPushButton>(&machine, "Command1")->isEnabled() && !child<QPushButton>(&machine, "Command_gain")->isEnabled());
    }
    QCOMPARE(shown.texts(), boxes);
    QCOMPARE(rows(), before);
    QCOMPARE(count(db, QStringLiteral("whqk_qk")), 0);
    // the month window lists what the file holds: 102-01 now, 101-01 no more
    QCOMPARE(month.currentMachine().sbbh, QStringLiteral("102-01"));
}

// A template applied to the machine shown replaces all its items with scores 0; its criteria stay.
void TestIntactnessGui::templateReplacesMachineItems()
{
    const QSqlDatabase db = m_base->equipment();
    mustExec(db, QStringLiteral("INSERT INTO wh_mbmc (mbbh,mbmc) VALUES (1,'电机')"));
    mustExec(db, QStringLiteral("INSERT INTO wh_mbmx (mbbh,xmbh,xmmc,whbz,zx) VALUES (1,'01','绝缘','合格','是'),"
                                "(1,'0101','接地','可靠','否')"));
    mustExec(db, QStringLiteral("UPDATE wh_bz SET zxs=3,if_choose=1 WHERE sbnm IS NOT NULL"));
    Form_whdy definitions(db, nullptr);
    msg::Script boxes;
    caller_tag() = QStringLiteral("form_whdy_sb");
    TemplateManager manager(db, templateKind(KindId::Wh), &definitions);
    QCOMPARE(manager.objectName(), QStringLiteral("Form_whdy_mod"));
    manager.nodeClicked(manager.tree()->topLevelItem(0)->child(0));
    boxes.answer(QMessageBox::Yes);
    manager.toolbarClick(QStringLiteral("mod"));
    QCOMPARE(boxes.lastText(), QStringLiteral("此项操作将用所选模板覆盖原有设备完好定义，是否继续？"));
    QCOMPARE(sql::readRows(db, QStringLiteral("SELECT xmbh,fs FROM wh_xmdy WHERE sbnm IS NOT NULL ORDER BY xmbh")),
             (QList<QVariantList>{{QStringLiteral("01"), 0.0}, {QStringLiteral("0101"), 0.0}}));
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT zxs FROM wh_bz WHERE sbnm IS NOT NULL")).toDouble(), 3.0);
}

// Each saved item of the several-machine window gives every ticked machine the whole work list.
void TestIntactnessGui::severalMachinesItems()
{
    const QSqlDatabase db = m_base->equipment();
    const qint64 c = m_base->addMachine(QStringLiteral("702-01"));
    mustExec(db, QStringLiteral("INSERT INTO wh_xmdy (sbnm,xmbh,xmmc,whbz,zx,fs) VALUES (?,'00','','','否',0),(?,'05','旧','','是',9)"),
             {c, c});
    mustExec(db, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs) VALUES (?,0,0)"), {c});
    msg::Script boxes;
    Form_whdy definitions(db, nullptr);
    auto *list = child<MachineList>(&definitions, "List1");
    QCOMPARE(list->count(), 2);
    list->entries()->setAllTicked(true);
    Form_whdy_define several(db, &definitions);
    QCOMPARE(several.windowTitle(), QStringLiteral("多台设备完好标准定义"));
    several.toolbarClick(QStringLiteral("add"));
    QTest::keyClicks(child<QLineEdit>(&several, "Text_xmbh"), "01");
    child<QLineEdit>(&several, "Text_xmmc")->setText(QStringLiteral("油路"));
    child<QLineEdit>(&several, "Text_fs")->setText(QStringLiteral("15"));
    several.toolbarClick(QStringLiteral("save"));
    QCOMPARE(boxes.count(), 0);
    for (const QVariant &key : {QVariant(c), QVariant(sql::scalar(db, QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO='701-02'")))})
        QCOMPARE(sql::readRows(db, QStringLiteral("SELECT xmbh,fs FROM wh_xmdy WHERE sbnm=? ORDER BY xmbh"), {key}),
                 (QList<QVariantList>{{QStringLiteral("00"), 0.0}, {QStringLiteral("01"), 15.0}}));
}

void TestIntactnessGui::otherWindowsOpen()
{
    const QSqlDatabase db = m_base->equipment();
    Form_whdy definitions(db, nullptr);
    shoot(&definitions);
    QCOMPARE(child<QListView>(&definitions, "List1")->model()->rowCount(), 1);
    Form_whdy_define_choose chooser(db, &definitions);
    shoot(&chooser);
    caller_tag() = QStringLiteral("fs");
    Form_whdy_define1 criterion(db, &definitions);
    shoot(&criterion);
    QCOMPARE(criterion.criterion(), std::optional<Criterion>(Criterion::Fs));
    QVERIFY(child<QLineEdit>(&criterion, "Text_fs")->isEnabled());
    QVERIFY(!child<QLineEdit>(&criterion, "Text_zxs")->isEnabled());
    Form_sz_tz ledgers(db, nullptr);
    shoot(&ledgers);
    QCOMPARE(child<QListWidget>(&ledgers, "List1")->count(), 2);
    Form_whtz_print ledger(db, nullptr);
    shoot(&ledger);
    QCOMPARE(child<QLabel>(&ledger, "Label_ts")->text(), QStringLiteral("2")); // this year's machines
    Form_whyb_print report(db, nullptr);
    shoot(&report);

    // Both reports over their filled tables: the lines as the tables hold them.
    QCOMPARE(fillLedger(db, LedgerRequest{kShopLedger, 2026, QStringLiteral("101-01"), QStringLiteral("701-02"), kAllDepartments},
                        {}),
             2);
    QCOMPARE(ledger.report().rows.size(), 2);
    QCOMPARE(fillMonthReport(db, 1).size(), 1);
    QCOMPARE(report.report().rows.size(), 1);
    const QString folder = qEnvironmentVariable("QORVA_SHOTS");
    if (!folder.isEmpty()) {
        report::exportPdf(ledger.report(), folder + QStringLiteral("/ledger.pdf"));
        report::exportPdf(report.report(), folder + QStringLiteral("/report.pdf"));
    }
}

// "另  存": a month without a record writes nothing, nor does a cancelled dialog; a save writes
// the workbook under the chosen name.
void TestIntactnessGui::monthReportSaved()
{
    Form_whyb_print window(m_base->equipment(), nullptr);
    QTemporaryDir dir;
    msg::Script boxes;
    filedlg::Script files;
    files.answer(QString()).answer(dir.filePath(QStringLiteral("月报.xlsx")));
    child<QPushButton>(&window, "Command_save")->click(); // December has no record
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("尚无此月份的完好状况！")});
    QCOMPARE(files.asked().size(), 0);
    child<QSpinBox>(&window, "Text_month")->setValue(11);
    child<QPushButton>(&window, "Command_save")->click(); // cancelled
    QCOMPARE(files.asked().size(), 1);
    QVERIFY(files.asked().at(0).dir.endsWith(QStringLiteral("设备完好月报_2026-12-14.xlsx")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    child<QPushButton>(&window, "Command_save")->click();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("月报.xlsx"))).size() > 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The log of the live database is refused; a full disk keeps the workbook saved before and
    // says why in Chinese.
    const QString log = equipmentDbPath(m_base->base()) + QStringLiteral("-wal");
    const qint64 logSize = QFileInfo(log).size();
    const qint64 saved = QFileInfo(dir.filePath(QStringLiteral("月报.xlsx"))).size();
    files.answer(log).answer(dir.filePath(QStringLiteral("月报.xlsx")));
    child<QPushButton>(&window, "Command_save")->click();
    QCOMPARE(boxes.texts().last(), QStringLiteral("不能覆盖正在使用的数据库文件！"));
    QCOMPARE(QFileInfo(log).size(), logSize);
    {
        const qorva::files::SafeFile::InjectedFault full(ENOSPC);
        child<QPushButton>(&window, "Command_save")->click();
    }
    QCOMPARE(boxes.count(), 3);
    QVERIFY2(boxes.texts().last().contains(QStringLiteral("磁盘已满")), qPrintable(boxes.texts().last()));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("月报.xlsx"))).size(), saved);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A new ledger's name is asked again while too long or taken; its choices store the condition;
// the delivered ledgers cannot be renamed.
void TestIntactnessGui::ledgerDefinitionWindow()
{
    const QSqlDatabase db = m_base->equipment();
    m_base->addCategory(QStringLiteral("12"), QStringLiteral("车床"));
    Form_sz_tz window(db, nullptr);
    msg::Script boxes;
    InputScript inputs;
    const QString tooLong = QString(20, QChar(0x8F66)) + QLatin1Char('x'); // 41 bytes
    inputs.answer(tooLong).answer(kShopLedger).answer(QStringLiteral("车间台帐"));
    window.panel()->cmdAddReport_Click();
    QCOMPARE(inputs.asked().size(), 3);
    QCOMPARE(inputs.asked().at(0).proposal, QStringLiteral("新建台帐1"));
    QCOMPARE(inputs.asked().at(1).prompt, QStringLiteral("台帐“%1”的长度太大，请重新输入：").arg(tooLong));
    QCOMPARE(inputs.asked().at(2).prompt, QStringLiteral("台帐“各车间完好分台帐”已经存在，请重新输入："));
    QCOMPARE(ledgerNames(db, false).last(), QStringLiteral("车间台帐"));

    child<QComboBox>(&window, "Combo3(0)")->setCurrentIndex(child<QComboBox>(&window, "Combo3(0)")->findText(QStringLiteral("1、金切")));
    child<QComboBox>(&window, "Combo3(1)")->setCurrentIndex(child<QComboBox>(&window, "Combo3(1)")->findText(QStringLiteral("12、车床")));
    child<QComboBox>(&window, "Combo4(1)")->setEditText(QStringLiteral("D"));
    auto *left = child<QListWidget>(&window, "List2");
    left->findItems(QStringLiteral("3、封存设备"), Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    window.panel()->cmdSave_Click();
    QCOMPARE(readLedger(db, QStringLiteral("车间台帐"))->hztj,
             QStringLiteral("EQUIPMENTNO like '12%' And LABEL not like '3__' And SORT1 like '_D_'"));

    // a rename that changes only the letter case is a rename
    auto *ledgers = child<QListWidget>(&window, "List1");
    inputs.answer(QStringLiteral("ledger a"));
    window.panel()->cmdRename_Click();
    inputs.answer(QStringLiteral("Ledger A"));
    window.panel()->cmdRename_Click();
    QCOMPARE(ledgerNames(db, false).last(), QStringLiteral("Ledger A"));
    QCOMPARE(ledgers->currentItem()->text(), QStringLiteral("Ledger A"));

    // a stored category number that names no category: the levels from the first missing one
    // say so; the first level keeps its list for the next ledger shown
    auto *level1 = child<QComboBox>(&window, "Combo3(0)");
    const int categories = level1->count();
    mustExec(db, QStringLiteral("UPDATE sz_tz SET Number='9' WHERE tzmc='Ledger A'"));
    ledgers->setCurrentRow(0);
    ledgers->setCurrentRow(ledgers->count() - 1);
    QCOMPARE(level1->currentText(), QStringLiteral("无法识别的编号"));
    QCOMPARE(level1->count(), categories);

    ledgers->setCurrentRow(0);
    window.panel()->cmdRename_Click();
    QCOMPARE(boxes.lastText(), QStringLiteral("该台帐不允许被重命名！"));
}

// "各车间完好分台帐": the department is asked, the print shows that department's machines; a
// typed number outside the year's range is refused.
void TestIntactnessGui::ledgerPrintAsksDepartment()
{
    const QSqlDatabase db = m_base->equipment();
    const qint64 c = m_base->addMachine(QStringLiteral("702-01"));
    mustExec(db, QStringLiteral("INSERT INTO whqk_mx (jhbh,sbnm,EQUIPMENTNO,sybm,SORT1,LABEL,CHARACTER1,wh,zt,bz) "
                                "VALUES (1,?,'702-01','二车间','YJZ','   ','  ','是','是','')"),
             {c});
    Form_whtz_print window(db, nullptr);
    QCOMPARE(window.chosenLedger(), kShopLedger);
    msg::Script boxes;
    printing::Script print;
    QStringList offered;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = QApplication::activeModalWidget();
        auto *combo = child<QComboBox>(dialog, "Combo1");
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        combo->setCurrentIndex(2);
        child<QPushButton>(dialog, "Command1")->click();
    });
    const QSize size = window.size();
    child<QPushButton>(&window, "Command1")->click();
    QCOMPARE(window.size(), size); // the progress line has gone, and the room it took with it
    QCOMPARE(offered, (QStringList{kAllDepartments, QStringLiteral("一车间"), QStringLiteral("二车间")}));
    QCOMPARE(window.is_bm, QStringLiteral("二车间"));
    QCOMPARE(print.previews, 1);
    QCOMPARE(sql::readRows(db, QStringLiteral("SELECT sbbh FROM wh_tz_temp2")), (QList<QVariantList>{{QStringLiteral("702-01")}}));

    // the department dialog closed without a choice: no machine of the ledger is left to print
    QTimer::singleShot(0, this, [] { static_cast<QDialog *>(QApplication::activeModalWidget())->reject(); });
    child<QPushButton>(&window, "Command1")->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("“各车间完好分台帐”中设备数量为0！"));
    QCOMPARE(print.previews, 1);

    QLineEdit *from = child<QLineEdit>(&window, "Text1(0)");
    from->clear();
    QTest::keyClicks(from, "000");
    child<QPushButton>(&window, "Command1")->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("“000”无效，请输入位于101-01至702-01之间的有效编号！"));
    QCOMPARE(print.previews, 1);
}

QTEST_MAIN(TestIntactnessGui)
#include "tst_intactness_gui.moc"
