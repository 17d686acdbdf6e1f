// The accident and fault windows driven through their controls: a record from adding to its
// repair plan, query and delete; the equipment search; the document read back; the print read
// back from a PDF; a type list window.
#include "AccidentPlant.h"

#include "accidents/core/RecordFields.h"
#include "accidents/gui/FormSglx.h"
#include "accidents/gui/FormShigu.h"
#include "accidents/gui/FormshiguPrint.h"
#include "accidents/gui/RecordReport.h"
#include "repairs/core/NameLists.h"
#include "fixture/Controls.h"
#include "fixture/Typing.h"
#include "core/SafeFile.h"
#include "gui/Desktop.h"
#include "repairs/gui/TextDocument.h"
#include "gui/MessageBox.h"
#include "report/DataEnvironment.h"
#include "report/Render.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <cerrno>
#include <functional>

using namespace qorva;
using namespace tarvel;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::action;
using qorva::test::child;
using qorva::test::click;
using qorva::test::onNextDialog;

class TstAccidentsGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordFromAddToDelete();
    void recordSaveKeepsOtherChanges();
    void recordMachineRenumberedMeanwhile();
    void newRecordMachineGivenAgain();
    void planForMachineGivenAgain();
    void givenUpNameNotListed();
    void recordDateLeftAsStored_data();
    void recordDateLeftAsStored();
    void goneRowSaysSo_data();
    void goneRowSaysSo();
    void recordNumberGivenAgain_data();
    void recordNumberGivenAgain();
    void typeEntryRemarkKeepsItsLineEnds();
    void valueBoxTakesWhatWasTyped();
    void equipmentSearch();
    void documentReadBack();
    void documentFiles();
    void printReadBack();
    void typeListWindow();
    void typeEntryEditKeepsOtherChanges();
    void typeEntryRenamedAlikeMeanwhile();
    void typeEntryPositionAsStored_data();
    void typeEntryPositionAsStored();
};

void TstAccidentsGui::recordFromAddToDelete()
{
    AccidentPlant p;
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("设备事故记录"));
    QVERIFY(!action(&w, "edit")->isEnabled() && !action(&w, "word")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, "cmdjihuaAdd")->isEnabled());

    // a new record
    action(&w, "addnew")->trigger();
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Adding));
    QVERIFY(!action(&w, "addnew")->isEnabled() && action(&w, "update")->isEnabled());
    QCOMPARE(child<QLineEdit>(&w, "Text1(0)")->text(), QStringLiteral("2024.03.15"));
    auto *equipment = child<QComboBox>(&w, "Combo1");
    QCOMPARE(equipment->count(), 2); // B01 has no department
    equipment->setCurrentIndex(equipment->findText(QStringLiteral("A01")));
    QCOMPARE(child<QLineEdit>(&w, "Text1(4)")->text(), QStringLiteral("卧式车床"));
    child<QComboBox>(&w, "Combo2(0)")->setEditText(QStringLiteral("液压"));
    child<QComboBox>(&w, "Combo2(1)")->setEditText(QStringLiteral("张三"));
    child<QComboBox>(&w, "Combo2(2)")->setEditText(QStringLiteral("十一个汉字的原因说明文字")); // 24 bytes fit 50
    auto *downtime = child<QLineEdit>(&w, "Text1(7)");
    QTest::keyClicks(downtime, QStringLiteral("12.345x"));
    QCOMPARE(downtime->text(), QStringLiteral("12.34"));
    downtime->setSelection(0, 2);
    QTest::keyClicks(downtime, QStringLiteral("8"));
    QCOMPARE(downtime->text(), QStringLiteral("8.34"));
    test::typeText(child<QLineEdit>(&w, "Text1(8)"), QStringLiteral("1。"));
    QCOMPARE(script.lastText(), QStringLiteral("提示：小数点为“.”而不应为“。”！"));
    // a paste through the context menu meets the same rule as typing
    auto *cost = child<QLineEdit>(&w, "Text1(9)");
    const QString before = cost->text();
    cost->clear();
    QVERIFY(test::pasteFromMenu(cost, QStringLiteral("1.2345。x")));
    QCOMPARE(cost->text(), QStringLiteral("1.23"));
    cost->setText(before);
    child<QPlainTextEdit>(&w, "Text1(2)")->setPlainText(QStringLiteral("主轴卡死"));
    action(&w, "update")->trigger();
    QCOMPARE(script.lastText(), QStringLiteral("\"处理情况\"不能为空！"));
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Adding));
    child<QPlainTextEdit>(&w, "Text1(3)")->setPlainText(QStringLiteral("更换轴承"));
    action(&w, "update")->trigger();
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    QCOMPARE(count(p.db, QStringLiteral("sg_sgqkb"), QStringLiteral("nm=1 AND tjts=8.34 AND tjss=1")), 1);
    QVERIFY(child<QComboBox>(&w, "Combo2(0)")->findText(QStringLiteral("液压")) >= 0);
    QVERIFY(w.currentRecord() && action(&w, "edit")->isEnabled());

    // a repair plan from it
    QVERIFY(child<QPushButton>(&w, "cmdjihuaAdd")->isEnabled());
    onNextDialog([](QDialog *d) {
        QCOMPARE(d->objectName(), QStringLiteral("FormshiguWxAdd"));
        child<QLineEdit>(d, "Text2")->setText(QStringLiteral("S1"));
        click(d, "cmdOK");
    });
    click(&w, "cmdjihuaAdd");
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhnm FROM sg_sgqkb WHERE nm=1")).toLongLong(), qint64(300000001));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhny FROM wx_ndwxjh WHERE nynm=1")).toString(), QStringLiteral("事故"));
    QVERIFY(!child<QPushButton>(&w, "cmdjihuaAdd")->isEnabled());
    QVERIFY(child<QPushButton>(&w, "cmdjihuaView")->isEnabled());
    onNextDialog([](QDialog *d) {
        QCOMPARE(child<QLineEdit>(d, "Text2(1)")->text(), QStringLiteral("S1"));
        d->reject();
    });
    click(&w, "cmdjihuaView");

    // a query while adding drops the pending record
    p.addRecord(accidentRecords(), 2, p.a02, QStringLiteral("2024.03.10"));
    action(&w, "addnew")->trigger();
    auto *tabs = child<QTabWidget>(&w, "SSTab1");
    child<QComboBox>(&w, "Combo3")->setCurrentIndex(8); // 停机台时
    child<QComboBox>(&w, "Combo4")->setCurrentIndex(1); // " > "
    child<QComboBox>(&w, "Combo5")->setEditText(QStringLiteral("5"));
    click(&w, "Command_and");
    QCOMPARE(child<QPlainTextEdit>(&w, "txt2")->toPlainText(), QStringLiteral("停机台时 > 5"));
    click(&w, "Command_find");
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(child<QTableView>(&w, "DataGrid1")->model()->rowCount(), 1);
    QCOMPARE(count(p.db, QStringLiteral("sg_sgqkb")), 2);
    click(&w, "Command_clear");
    click(&w, "Command_find");
    QCOMPARE(child<QTableView>(&w, "DataGrid1")->model()->rowCount(), 2);

    // deleting the record takes its plan along; No first, then Yes
    child<QTableView>(&w, "DataGrid1")->selectRow(0);
    QCOMPARE(w.currentRecord()->nm, qint64(1)); // the newer of the two
    script.answer(QMessageBox::No);
    action(&w, "delete")->trigger();
    QCOMPARE(count(p.db, QStringLiteral("sg_sgqkb")), 2);
    QCOMPARE(script.lastText(), accidentRecords().deleteQuestion());
    action(&w, "delete")->trigger();
    QCOMPARE(count(p.db, QStringLiteral("sg_sgqkb")), 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh")), 0);
    QCOMPARE(w.currentRecord()->nm, qint64(2)); // the row that followed
    tabs->setCurrentIndex(0);
    QCOMPARE(child<QComboBox>(&w, "Combo1")->currentText(), QStringLiteral("A02"));
    action(&w, "delete")->trigger();
    QVERIFY(!w.currentRecord());
    QVERIFY(action(&w, "addnew")->isEnabled() && !action(&w, "edit")->isEnabled() && !action(&w, "print")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, "cmdjihuaAdd")->isEnabled() && !child<QPushButton>(&w, "cmdjihuaView")->isEnabled());
    QCOMPARE(child<QComboBox>(&w, "Combo1")->currentIndex(), -1);
}

// The value box offers the values of its field once it is dropped down, and a term takes the text
// exactly as typed: no completion turns "2026.12" into one of the offered dates. The list's
// department column is as wide as the longest department.
// The record window saves only what the user changed: what another program changed in the
// record meanwhile stays, and the handling both changed is named, 否 taking the stored text.
void TstAccidentsGui::recordSaveKeepsOtherChanges()
{
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a01, QStringLiteral("2024.03.01"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    action(&w, "edit")->trigger();
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Editing));
    mustExec(other.db(), QStringLiteral("UPDATE sg_sgqkb SET sgnx = '电气', sgjg = '别人写的经过', "
                                        "wxfy = 70, tjss = NULL WHERE nm = 1"));
    auto *downtime = child<QLineEdit>(&w, "Text1(7)");
    downtime->selectAll();
    QTest::keyClicks(downtime, QStringLiteral("6"));
    action(&w, "update")->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT fsrq||'|'||sgnx||'|'||sgjg||'|'||wxfy||'|'||ifnull(tjss, '空')||'|'||tjts "
                                               "FROM sg_sgqkb")),
             QStringList{QStringLiteral("2024.03.01|电气|别人写的经过|70.0|空|6.0")});

    action(&w, "edit")->trigger();
    mustExec(other.db(), QStringLiteral("UPDATE sg_sgqkb SET sgfx = '别人的处理' WHERE nm = 1"));
    auto *handling = child<QPlainTextEdit>(&w, "Text1(3)");
    handling->selectAll();
    test::typeText(handling, QStringLiteral("换轴承"));
    script.answer(QMessageBox::No);
    action(&w, "update")->trigger();
    QCOMPARE(script.count(), 1);
    QVERIFY2(script.lastText().contains(QStringLiteral("处理情况：现为“别人的处理”，您改为“换轴承”")), qPrintable(script.lastText()));
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT sgfx FROM sg_sgqkb")).toString(), QStringLiteral("别人的处理"));
    QCOMPARE(handling->toPlainText(), QStringLiteral("别人的处理"));
}

// Another program renumbers a record's machine after the record window read its equipment list:
// the equipment box cannot show the record's machine, which stays as stored when the user changes
// another field, neither refused as blank nor replaced by the machine shown before.
void TstAccidentsGui::recordMachineRenumberedMeanwhile()
{
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a01, QStringLiteral("2024.03.01"));
    p.addRecord(accidentRecords(), 2, p.a02, QStringLiteral("2024.03.10")); // listed first
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    mustExec(other.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO = 'A09' WHERE EQUIPMENTID = ?"), {p.a01});
    click(&w, "Command_find");
    child<QTableView>(&w, "DataGrid1")->selectRow(1);
    QCOMPARE(w.currentRecord()->nm, qint64(1));
    child<QTabWidget>(&w, "SSTab1")->setCurrentIndex(0);
    action(&w, "edit")->trigger();
    QCOMPARE(child<QComboBox>(&w, "Combo1")->currentIndex(), -1);
    auto *downtime = child<QLineEdit>(&w, "Text1(7)");
    downtime->selectAll();
    QTest::keyClicks(downtime, QStringLiteral("6"));
    action(&w, "update")->trigger();
    QCOMPARE(script.texts().join(QLatin1Char('|')), QString());
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT nm||'|'||sbnm||'|'||tjts FROM sg_sgqkb ORDER BY nm")),
             (QStringList{QStringLiteral("1|%1|6.0").arg(p.a01), QStringLiteral("2|%1|1.5").arg(p.a02)}));
}

// Another program deletes the machine chosen for a new record and adds another machine under its
// key: 保存 writes nothing for that other machine, says the one text, lists the machines again and
// keeps the rest of the form, which the next 保存 writes for the machine then chosen.
void TstAccidentsGui::newRecordMachineGivenAgain()
{
    AccidentPlant p;
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    action(&w, "addnew")->trigger();
    auto *equipment = child<QComboBox>(&w, "Combo1");
    equipment->setCurrentIndex(equipment->findText(QStringLiteral("A02")));
    child<QComboBox>(&w, "Combo2(0)")->setEditText(QStringLiteral("液压"));
    child<QComboBox>(&w, "Combo2(1)")->setEditText(QStringLiteral("张三"));
    child<QComboBox>(&w, "Combo2(2)")->setEditText(QStringLiteral("老化"));
    test::typeText(child<QPlainTextEdit>(&w, "Text1(2)"), QStringLiteral("主轴卡死"));
    test::typeText(child<QPlainTextEdit>(&w, "Text1(3)"), QStringLiteral("更换轴承"));
    mustExec(other.db(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {p.a02});
    mustExec(other.db(), QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, BMNM) VALUES (?, 'C07', '刨床', ?)"),
             {p.a02, p.shop2});
    action(&w, "update")->trigger();
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QCOMPARE(count(p.db, QStringLiteral("sg_sgqkb")) + count(p.db, QStringLiteral("sg_leixing")) + count(p.db, QStringLiteral("jcsj_RYK")), 0);
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Adding));
    QCOMPARE(equipment->currentIndex(), -1);
    equipment->setCurrentIndex(equipment->findText(QStringLiteral("C07")));
    QCOMPARE(child<QLineEdit>(&w, "Text1(4)")->text(), QStringLiteral("刨床"));
    action(&w, "update")->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT sbnm||'|'||sgnx||'|'||sgjg FROM sg_sgqkb")),
             QStringList{QStringLiteral("%1|液压|主轴卡死").arg(p.a02)});
    QCOMPARE(w.currentRecord()->equipmentNo, QStringLiteral("C07"));
}

// Another program deletes a record's machine after the record window listed the record and adds
// another machine under its key: the plan dialog of the record does not show that other machine,
// and 确定 writes no plan for it, says the one text and closes.
void TstAccidentsGui::planForMachineGivenAgain()
{
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a02, QStringLiteral("2024.03.01"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    QCOMPARE(w.currentRecord()->equipmentNo, QStringLiteral("A02"));
    mustExec(other.db(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {p.a02});
    mustExec(other.db(), QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, BMNM) VALUES (?, 'C07', '刨床', ?)"),
             {p.a02, p.shop2});
    QString shown = QStringLiteral("unread");
    onNextDialog([&](QDialog *d) {
        shown = child<QLineEdit>(d, "Text1(0)")->text();
        child<QLineEdit>(d, "Text2")->setText(QStringLiteral("S1"));
        click(d, "cmdOK");
    });
    click(&w, "cmdjihuaAdd");
    QCOMPARE(shown, QString());
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh")) + count(p.db, QStringLiteral("wx_ydwxjh")), 0);
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhnm FROM sg_sgqkb")).toInt(), 0);
}

// A type the user typed and then gave up (否) for the one another program stored meanwhile is
// neither the record's nor appended to the type list.
void TstAccidentsGui::givenUpNameNotListed()
{
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a01, QStringLiteral("2024.03.01"));
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    action(&w, "edit")->trigger();
    mustExec(other.db(), QStringLiteral("UPDATE sg_sgqkb SET sgnx = '电气'"));
    auto *type = child<QComboBox>(&w, "Combo2(0)");
    type->setEditText(QStringLiteral("液压"));
    script.answer(QMessageBox::No);
    action(&w, "update")->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT sgnx FROM sg_sgqkb")).toString(), QStringLiteral("电气"));
    QCOMPARE(count(p.db, QStringLiteral("sg_leixing"), QStringLiteral("lxmc = '液压'")), 0);
    QCOMPARE(type->findText(QStringLiteral("液压")), -1);
}

void TstAccidentsGui::recordDateLeftAsStored_data()
{
    QTest::addColumn<bool>("pick"); // the user picks a date, else only passes through the picker
    QTest::newRow("passed through") << false;
    QTest::newRow("picked") << true;
}

// A record without a date keeps none when the user only passes through the date picker, and the box
// shows none, before and after 保存 (not the date the picker showed over it); a date the user
// picks shows and is saved.
void TstAccidentsGui::recordDateLeftAsStored()
{
    QFETCH(bool, pick);
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a01, QString());
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    action(&w, "edit")->trigger();
    auto *date = child<QLineEdit>(&w, "Text1(0)");
    date->setFocus(); // brings up the picker with the focus
    auto *picker = child<QDateEdit>(&w, "DTPicker1");
    QVERIFY(picker->hasFocus());
    if (pick)
        QTest::keyClick(picker, Qt::Key_Up);
    auto *downtime = child<QLineEdit>(&w, "Text1(7)");
    downtime->setFocus(); // the picker hides and the box shows again
    downtime->selectAll();
    QTest::keyClicks(downtime, QStringLiteral("6"));
    const QString shown = date->text();
    QCOMPARE(shown.isEmpty(), !pick);
    action(&w, "update")->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT ifnull(fsrq, 'Null')||'|'||tjts FROM sg_sgqkb")),
             QStringList{(pick ? shown : QStringLiteral("Null")) + QStringLiteral("|6.0")});
    QCOMPARE(date->text(), shown); // the saved record as the list reads it again
}

void TstAccidentsGui::goneRowSaysSo_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("typed"); // the user changed a field, else saves as shown
    for (const char *site : {"record", "type entry"}) {
        QTest::addRow("%s, changed", site) << site << true;
        QTest::addRow("%s, unchanged", site) << site << false;
    }
}

// A record or list entry another program deleted while the user edited it is told with the one
// text for a row gone, no error number before it, and is not written again: the window reads its
// rows again and leaves editing.
void TstAccidentsGui::goneRowSaysSo()
{
    QFETCH(QString, site);
    QFETCH(bool, typed);
    AccidentPlant p;
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    if (site == QLatin1String("record")) {
        p.addRecord(accidentRecords(), 1, p.a01, QStringLiteral("2024.03.01"));
        FormShigu w(accidentRecords(), nullptr);
        action(&w, "edit")->trigger();
        mustExec(other.db(), QStringLiteral("DELETE FROM sg_sgqkb"));
        if (typed)
            test::typeText(child<QPlainTextEdit>(&w, "Text1(3)"), QStringLiteral("换轴承"));
        action(&w, "update")->trigger();
        // read again: the gone record leaves the list, and the window leaves editing
        QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
        QCOMPARE(child<QTableView>(&w, "DataGrid1")->model()->rowCount(), 0);
        QCOMPARE(count(p.db, QStringLiteral("sg_sgqkb")), 0);
    } else {
        mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('磨损', '常见', 1, ?)"), {kAccidentCauses});
        FormSglx w(*typeListMember(QStringLiteral("FormSgyy")), nullptr);
        onNextDialog([&](QDialog *d) {
            mustExec(other.db(), QStringLiteral("DELETE FROM sg_leixing"));
            if (typed)
                test::typeText(child<QLineEdit>(d, "Text1"), QStringLiteral("件"));
            click(d, "cmdOK");
            QVERIFY(!d->isVisible()); // nothing the user can change brings it back
        });
        click(&w, "cmdEdit");
        QCOMPARE(count(p.db, QStringLiteral("sg_leixing")), 0);
        QVERIFY(w.entries().isEmpty()); // read again
    }
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
}

void TstAccidentsGui::recordNumberGivenAgain_data()
{
    QTest::addColumn<bool>("remove"); // 删除, else 修改 and 保存
    QTest::newRow("saved") << false;
    QTest::newRow("deleted") << true;
}

// The newest record is deleted by another program and its number given to a record of another
// machine while the record window shows it: neither 保存 nor 删除 reaches the other record; the
// window says the one text, leaves editing and lists what the file holds.
void TstAccidentsGui::recordNumberGivenAgain()
{
    QFETCH(bool, remove);
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a01, QStringLiteral("2024.03.01"));
    p.addRecord(accidentRecords(), 2, p.a01, QStringLiteral("2024.03.10")); // the newest, listed first
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormShigu w(accidentRecords(), nullptr);
    QCOMPARE(w.currentRecord()->nm, qint64(2));
    if (!remove) {
        action(&w, "edit")->trigger();
        auto *downtime = child<QLineEdit>(&w, "Text1(7)");
        downtime->selectAll();
        QTest::keyClicks(downtime, QStringLiteral("6"));
    }
    mustExec(other.db(), QStringLiteral("DELETE FROM sg_sgqkb WHERE nm = 2"));
    mustExec(other.db(), QStringLiteral("INSERT INTO sg_sgqkb (nm, sbnm, fsrq, sgnx, tjts) VALUES (2, ?, '2024.03.10', '电气', 1.5)"),
             {p.a02});
    action(&w, remove ? "delete" : "update")->trigger();
    QCOMPARE(script.texts().last(), kRowGoneText);
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT nm||'|'||sbnm||'|'||sgnx||'|'||tjts FROM sg_sgqkb ORDER BY nm")),
             (QStringList{QStringLiteral("1|%1|机械|1.5").arg(p.a01), QStringLiteral("2|%1|电气|1.5").arg(p.a02)}));
    QCOMPARE(w.currentRecord()->sbnm, p.a02); // the list as the file holds it
}

// A remark stored with the line ends of the older program stays as stored when the user renames
// its entry.
void TstAccidentsGui::typeEntryRemarkKeepsItsLineEnds()
{
    AccidentPlant p;
    const QString remark = QStringLiteral("常见\r\n多发于夏季");
    mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('磨损', ?, 1, ?)"),
             {remark, kAccidentCauses});
    msg::Script script;
    FormSglx w(*typeListMember(QStringLiteral("FormSgyy")), nullptr);
    onNextDialog([](QDialog *d) {
        test::typeText(child<QLineEdit>(d, "Text1"), QStringLiteral("件"));
        click(d, "cmdOK");
    });
    click(&w, "cmdEdit");
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT lxmc FROM sg_leixing")).toString(), QStringLiteral("磨损件"));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT memo FROM sg_leixing")).toString(), remark);
}

void TstAccidentsGui::valueBoxTakesWhatWasTyped()
{
    AccidentPlant p;
    const QString longName = QStringLiteral("第二机械加工装配车间");
    mustExec(p.db, QStringLiteral("UPDATE department SET Depart = ? WHERE bmnm = ?"), {longName, p.shop2});
    p.addRecord(faultRecords(), 200000001, p.a01, QStringLiteral("2026.12.01"));
    p.addRecord(faultRecords(), 200000002, p.a02, QStringLiteral("2026.12.15"));
    p.addRecord(faultRecords(), 200000003, p.a02, QStringLiteral("2026.11.30"));
    msg::Script script;
    FormShigu w(faultRecords(), nullptr);
    w.show();
    auto *grid = child<QTableView>(&w, "DataGrid1");
    QVERIFY(grid->columnWidth(kRecordDepartField) > grid->fontMetrics().horizontalAdvance(longName));

    child<QComboBox>(&w, "Combo3")->setCurrentIndex(4); // 发生日期
    child<QComboBox>(&w, "Combo4")->setCurrentIndex(6); // " Like "
    auto *value = child<QComboBox>(&w, "Combo5");
    QCOMPARE(value->count(), 0); // nothing read before it is dropped down
    value->showPopup();
    value->hidePopup();
    QCOMPARE(value->count(), 3);
    value->lineEdit()->setFocus();
    QTest::keyClicks(value->lineEdit(), QStringLiteral("2026.12"));
    QCOMPARE(value->currentText(), QStringLiteral("2026.12"));
    click(&w, "Command_and");
    QCOMPARE(child<QPlainTextEdit>(&w, "txt2")->toPlainText(), QStringLiteral("发生日期 Like '2026.12*'"));
    click(&w, "Command_find");
    QCOMPARE(grid->model()->rowCount(), 2);

    // A value picked from the list is taken as it stands.
    click(&w, "Command_clear");
    child<QComboBox>(&w, "Combo4")->setCurrentIndex(0); // " = "
    value->setCurrentIndex(value->findText(QStringLiteral("2026.11.30")));
    click(&w, "Command_and");
    click(&w, "Command_find");
    QCOMPARE(grid->model()->rowCount(), 1);
}

void TstAccidentsGui::equipmentSearch()
{
    AccidentPlant p;
    msg::Script script;
    FormShigu w(faultRecords(), nullptr);
    QVERIFY(!child<QPushButton>(&w, "cmdFind")->isVisibleTo(&w));
    action(&w, "edit")->trigger(); // nothing to edit: stays viewing
    QCOMPARE(int(w.mode()), int(FormShigu::Mode::Viewing));
    action(&w, "addnew")->trigger();
    QVERIFY(child<QPushButton>(&w, "cmdFind")->isVisibleTo(&w));

    // 设备编号 Like A: two machines with a department, so the arrows come
    onNextDialog([](QDialog *d) {
        QCOMPARE(d->objectName(), QStringLiteral("FormFindzyGZ"));
        child<QComboBox>(d, "Combo2")->setCurrentIndex(6); // " Like "
        child<QComboBox>(d, "Combo8")->setEditText(QStringLiteral("a"));
        click(d, "Command_and");
        click(d, "Command_find");
    });
    click(&w, "cmdFind");
    QVERIFY(w.ifYesOrNo);
    QCOMPARE(w.Mywheresql.shown(), QStringLiteral("设备编号 Like 'a*'"));
    auto *equipment = child<QComboBox>(&w, "Combo1");
    auto *next = child<QToolButton>(&w, "cmdXy");
    QCOMPARE(equipment->currentText(), QStringLiteral("A01"));
    QVERIFY(next->isVisibleTo(&w));
    next->click();
    QCOMPARE(equipment->currentText(), QStringLiteral("A02"));
    next->click();
    QCOMPARE(equipment->currentText(), QStringLiteral("A02"));
    QVERIFY(!next->isEnabled());
    child<QToolButton>(&w, "cmdSy")->click();
    QCOMPARE(equipment->currentText(), QStringLiteral("A01"));
    QVERIFY(next->isEnabled());

    // closed by its close box: nothing comes back
    equipment->setCurrentIndex(-1);
    onNextDialog([](QDialog *d) { d->reject(); });
    click(&w, "cmdFind");
    QVERIFY(!w.ifYesOrNo);
    QCOMPARE(equipment->currentIndex(), -1);

    // a department from the pick list, one machine: no arrows
    onNextDialog([](QDialog *d) {
        child<QComboBox>(d, "Combo1")->setCurrentIndex(10); // 使用部门
        child<QComboBox>(d, "Combo7")->setCurrentIndex(2);  // 二车间
        click(d, "Command_or");
        click(d, "Command_find");
    });
    click(&w, "cmdFind");
    QCOMPARE(equipment->currentText(), QStringLiteral("A02"));
    QVERIFY(!next->isVisibleTo(&w));
    QCOMPARE(script.count(), 0);
}

void TstAccidentsGui::documentReadBack()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed; the document is not read back");
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a01, QStringLiteral("2024.03.01"));
    FormShigu w(accidentRecords(), nullptr);
    desktop::Script opened;
    msg::Script script;
    action(&w, "word")->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(opened.opened.size(), 1);
    const QString path = opened.opened.first();
    QVERIFY(path.endsWith(QStringLiteral(".odt")));

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    QVERIFY(unzip.waitForFinished(30000));
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    QStringList paragraphs;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("p"))
            paragraphs << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QFile::remove(path);
    const QStringList expected{"事故记录",        "设备编号：A01",   "设备名称：卧式车床", "型号：CA6140",
                               "规格：Φ400",      "使用部门：一车间", "发生日期：2024.03.01", "责任人：张三",
                               "事故类型：机械",  "事故原因：磨损",  "停机台时：1.5",    "停机损失：100",
                               "维修工时：2",     "维修费用：50.5",  "事故损失：300",    "事故经过：",
                               "经过",            "处理情况：",      "处理"};
    QCOMPARE(paragraphs, expected);
}

// The exported document is the user's own and goes when the program ends; a full disk leaves
// no half document and says why.
void TstAccidentsGui::documentFiles()
{
    AccidentPlant p;
    p.addRecord(accidentRecords(), 1, p.a01, QStringLiteral("2024.03.01"));
    FormShigu w(accidentRecords(), nullptr);
    desktop::Script opened;
    msg::Script script;
    action(&w, "word")->trigger();
    QCOMPARE(opened.opened.size(), 1);
    const QString path = opened.opened.first();
    QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    removeTextDocuments(); // as at the program's end
    QVERIFY(!QFile::exists(path));

    const QStringList before = QDir::temp().entryList({QStringLiteral("*事故记录*")}, QDir::Files | QDir::Hidden);
    {
        const files::SafeFile::InjectedFault full(ENOSPC);
        action(&w, "word")->trigger();
    }
    QCOMPARE(opened.opened.size(), 1);
    QCOMPARE(script.count(), 1);
    QVERIFY2(script.texts().first().contains(QStringLiteral("磁盘已满")), qPrintable(script.texts().first()));
    QCOMPARE(QDir::temp().entryList({QStringLiteral("*事故记录*")}, QDir::Files | QDir::Hidden), before);
}

void TstAccidentsGui::printReadBack()
{
    AccidentPlant p;
    const RecordKind &k = faultRecords();
    mustExec(p.db, QStringLiteral("INSERT INTO yebianju (Left, Right, Top, Bottom) VALUES (10, 10, 20, 20)"));
    mustExec(p.db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('红星机械厂')"));
    p.addRecord(k, 200000001, p.a02, QStringLiteral("2024.03.02"));
    p.addRecord(k, 200000002, p.a01, QStringLiteral("2024.03.02"), QStringLiteral("电气"));
    p.addRecord(k, 200000003, p.a01, QStringLiteral("2024.03.05"), QStringLiteral("液压"));
    p.addRecord(k, 200000004, p.a01, QStringLiteral("2024.02.28"), QStringLiteral("过期"));
    p.addRecord(k, 200000005, p.b01, QStringLiteral("2024.03.03"), QStringLiteral("无部门"));

    report::DataEnvironment env(p.db);
    env.addCommand(k.command, QStringLiteral("select * from gz_gzqkb,basedata,department where "
                                             "gz_gzqkb.sbnm=basedata.equipmentid and basedata.bmnm=department.bmnm"));
    report::Report r = recordReport(k);
    const RecordPrintChoice range{true, {}, QStringLiteral("2024.03.01"), QStringLiteral("2024.03.31"), false, {}};
    QVERIFY(!prepareRecordReport(r, k, range, env, p.db, QStringLiteral("2024.03.15")));
    QCOMPARE(r.rows.size(), 3);
    QCOMPARE(r.page.margins, (report::Margins{567, 1134, 567, 1134}));
    QCOMPARE(r.label(QStringLiteral("LabelNiandu"))->text, QStringLiteral("2024.03.01 - 2024.03.31"));

    QPrinter a4;
    a4.setPageSize(QPageSize(QPageSize::A4));
    a4.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(!report::fitsPrinterPaper(r, a4)); // 17715 twips do not fit across A4
    FormshiguPrint window(k, nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("设备故障记录的打印"));
    QVERIFY(report::fitsPrinterPaper(r, window.printer()));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faults.pdf"));
    QPrinter out(QPrinter::HighResolution); // the paper the print window starts on
    out.setOutputFormat(QPrinter::PdfFormat);
    out.setOutputFileName(pdf);
    out.setPageLayout(window.printer().pageLayout());
    report::paint(r, &out);
    QProcess pt;
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                           QStringLiteral("-")});
    QVERIFY(pt.waitForFinished(30000));
    const QString text = QString::fromUtf8(pt.readAllStandardOutput());
    for (const char *s : {"设备故障记录单", "红星机械厂", "制表日期：", "2024.03.15", "第1页", "故障类型", "1.50", "300.00"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QVERIFY(!text.contains(QStringLiteral("过期")) && !text.contains(QStringLiteral("无部门")));
    // newest day first, within a day by equipment number
    const qsizetype newest = text.indexOf(QStringLiteral("液压"));
    const qsizetype a01 = text.indexOf(QStringLiteral("电气"));
    const qsizetype a02 = text.indexOf(QStringLiteral("A02"));
    QVERIFY2(newest >= 0 && newest < a01 && a01 < a02, qPrintable(text));

    // one day and one machine
    const RecordPrintChoice one{false, QStringLiteral("2024.03.02"), {}, {}, true, QStringLiteral("A02")};
    r = recordReport(k);
    QVERIFY(!prepareRecordReport(r, k, one, env, p.db, QStringLiteral("2024.03.15")));
    QCOMPARE(r.rows.size(), 1);
}

void TstAccidentsGui::typeListWindow()
{
    AccidentPlant p;
    msg::Script script;
    FormSglx w(*typeListMember(QStringLiteral("FormSgyy")), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("事故原因设置"));
    QVERIFY(!child<QPushButton>(&w, "cmdEdit")->isEnabled());
    onNextDialog([](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("添加事故原因"));
        auto *name = child<QLineEdit>(d, "Text1");
        test::typeText(name, QStringLiteral("一二三四五六七八九十百")); // the eleventh character is refused
        QCOMPARE(name->text(), QStringLiteral("一二三四五六七八九十"));
        click(d, "cmdOK");
    });
    click(&w, "cmdAddNew");
    QCOMPARE(w.entries().size(), 1);
    QVERIFY(child<QPushButton>(&w, "cmdDelete")->isEnabled());
    onNextDialog([](QDialog *d) {
        QVERIFY(child<QLineEdit>(d, "Text1")->isReadOnly());
        click(d, "cmdOK");
    });
    click(&w, "cmdDelete");
    QCOMPARE(count(p.db, QStringLiteral("sg_leixing")), 0);
    QCOMPARE(script.texts(), (QStringList{"确实要删除该事故原因吗？", "提示：已删除了全部事故原因！"}));
    QVERIFY(!child<QPushButton>(&w, "cmdEdit")->isEnabled() && !child<QPushButton>(&w, "cmdDelete")->isEnabled());
}

// The edit dialog of a list writes only what the user changed in it; the remark another program
// changed too is named, and 是 saves the user's. An entry another program renamed is no longer the
// entry read: the one text, nothing written, and the list shows the entry as stored.
void TstAccidentsGui::typeEntryEditKeepsOtherChanges()
{
    AccidentPlant p;
    mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('磨损', '常见', 1, ?)"), {kAccidentCauses});
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormSglx w(*typeListMember(QStringLiteral("FormSgyy")), nullptr);
    const auto edit = [&](const char *theirColumn, const QString &theirs, const char *box) {
        onNextDialog([&](QDialog *d) {
            mustExec(other.db(), QStringLiteral("UPDATE sg_leixing SET %1 = ?").arg(QLatin1String(theirColumn)), {theirs});
            auto *typed = d->findChild<QWidget *>(QLatin1String(box));
            if (auto *memo = qobject_cast<QPlainTextEdit *>(typed))
                memo->moveCursor(QTextCursor::End);
            test::typeText(typed, QStringLiteral("件"));
            click(d, "cmdOK");
            if (d->isVisible())
                d->reject();
        });
        click(&w, "cmdEdit");
    };
    edit("memo", QStringLiteral("别人的备注"), "Text1");
    QCOMPARE(script.count(), 0);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT lxmc||'|'||memo FROM sg_leixing")), QStringList{"磨损件|别人的备注"});

    script.answer(QMessageBox::Yes);
    edit("memo", QStringLiteral("第三"), "Text2");
    QCOMPARE(script.count(), 1);
    QVERIFY2(script.lastText().contains(QStringLiteral("备注：现为“第三”，您改为“别人的备注件”")), qPrintable(script.lastText()));
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT lxmc||'|'||memo FROM sg_leixing")), QStringList{"磨损件|别人的备注件"});

    script.clear();
    edit("lxmc", QStringLiteral("老化"), "Text1");
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT lxmc||'|'||memo FROM sg_leixing")), QStringList{"老化|别人的备注件"});
    QCOMPARE(w.entries().value(0).name, QStringLiteral("老化"));
}

// Another program gives an entry the very name the user gives it: the entry is no longer the one
// read, so the dialog says so and closes, and the list shows the entry as the file holds it.
void TstAccidentsGui::typeEntryRenamedAlikeMeanwhile()
{
    AccidentPlant p;
    mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('磨损', '常见', 1, ?)"), {kAccidentCauses});
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    FormSglx w(*typeListMember(QStringLiteral("FormSgyy")), nullptr);
    bool closed = false;
    onNextDialog([&](QDialog *d) {
        mustExec(other.db(), QStringLiteral("UPDATE sg_leixing SET lxmc = '磨损件'"));
        test::typeText(child<QLineEdit>(d, "Text1"), QStringLiteral("件"));
        click(d, "cmdOK");
        closed = !d->isVisible();
        if (!closed)
            d->reject();
    });
    click(&w, "cmdEdit");
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QVERIFY(closed);
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT lxmc||'|'||memo FROM sg_leixing")), QStringList{"磨损件|常见"});
    QCOMPARE(w.entries().value(0).name, QStringLiteral("磨损件"));
}

void TstAccidentsGui::typeEntryPositionAsStored_data()
{
    QTest::addColumn<QString>("position"); // as another program stored it, in SQL
    QTest::addColumn<bool>("remove");      // 删  除, else 修  改
    for (const char *position : {"NULL", "2.5", "'x3'"}) {
        QTest::addRow("%s, edited", position) << position << false;
        QTest::addRow("%s, deleted", position) << position << true;
    }
}

// An entry whose position another program left Null, with a fraction or as a text is edited and
// deleted as any other: its position is compared as stored, not as a number made of it. Another
// entry at the same position stays as it is.
void TstAccidentsGui::typeEntryPositionAsStored()
{
    QFETCH(QString, position);
    QFETCH(bool, remove);
    AccidentPlant p;
    mustExec(p.db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES ('磨损', '常见', %1, ?), "
                                  "('老化', '', %1, ?)")
                       .arg(position),
             {kAccidentTypes, kAccidentTypes});
    const QString stored = sql::scalar(p.db, QStringLiteral("SELECT typeof(xuhao)||':'||ifnull(xuhao, '') FROM sg_leixing LIMIT 1")).toString();
    msg::Script script;
    FormSglx w(*typeListMember(QStringLiteral("FormSglx")), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("事故类型设置"));
    const QList<TypeEntry> entries = w.entries();
    int row = 0;
    while (row < entries.size() && entries.at(row).name != QStringLiteral("磨损"))
        ++row;
    auto *grid = child<QTableView>(&w, "DataGrid1");
    grid->setCurrentIndex(grid->model()->index(row, 0));
    onNextDialog([&](QDialog *d) {
        if (!remove)
            test::typeText(child<QLineEdit>(d, "Text1"), QStringLiteral("件"));
        click(d, "cmdOK");
    });
    click(&w, remove ? "cmdDelete" : "cmdEdit");
    QCOMPARE(script.texts(), remove ? QStringList{QStringLiteral("确实要删除该事故类型吗？")} : QStringList{});
    const QString untouched = QStringLiteral("老化|") + stored;
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT lxmc||'|'||typeof(xuhao)||':'||ifnull(xuhao, '') FROM sg_leixing "
                                               "ORDER BY lxmc")),
             remove ? QStringList{untouched} : (QStringList{QStringLiteral("磨损件|") + stored, untouched}));
    QCOMPARE(w.entries().size(), remove ? 1 : 2); // read again
}

QTEST_MAIN(TstAccidentsGui)
#include "tst_accidents_gui.moc"
