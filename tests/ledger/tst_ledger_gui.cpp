// The ledger's windows: login and rights on the main window, the menus, the card's button states
// across its modes and its key rules, the find and attachments dialogs, the base-code lists.
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "ModalWindow.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "basecodes/FormBianHao.h"
#include "basecodes/FormCode.h"
#include "basecodes/FormDepartment.h"
#include "basecodes/FormWorks.h"
#include "card/AttachmentModel.h"
#include "card/FrmEQUIPMENT.h"
#include "card/FrmEQUIPMENT_new.h"
#include "card/FrmEqufind.h"
#include "card/FrmEqufujian.h"
#include "card/LockableCombo.h"
#include "card/MachineListModel.h"
#include "main/FormMain.h"
#include "shared/Session.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::TempBase;
using qorva::test::typeText;
using qorva::test::whenModal;

namespace {

std::unique_ptr<Session> openSession(const TempBase &tb)
{
    DbError e;
    std::unique_ptr<Session> s = Session::open(tb.base(), &e);
    if (!s)
        qFatal("%s", qPrintable(e.text));
    return s;
}

// The card's visible buttons that are enabled, in tool bar order.
QStringList enabledButtons(const EquipmentCard &card)
{
    QStringList on;
    for (const char *k : {"first", "prior", "next", "last", "add", "edit", "delete", "undo", "update", "refresh", "copy",
                          "paste", "fujian", "find", "close"}) {
        if (card.toolbar()->isOn(QString::fromLatin1(k)))
            on << QString::fromLatin1(k);
    }
    return on;
}

// A machine whose codes are all delivered codes, so showing it warns of nothing.
qint64 addMachine(TempBase &tb, const QString &no, qint64 dept = 0)
{
    return tb.addMachine(TempBase::Machine{no, QStringLiteral("车床"), dept, QStringLiteral("YJZ"), QStringLiteral("4A8"),
                                           QStringLiteral("TN")});
}

void fillMachine(CardFields *f, const QString &number)
{
    f->setFieldText(F_EQUIPMENTNO, number);
    f->setFieldText(F_DATEFROM, QStringLiteral("2003.05"));
    f->setFieldText(F_LIFESPAN, QStringLiteral("10"));
    f->setPosition(0, QStringLiteral("Y、主要设备"));
}

} // namespace

class TstLedgerGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void mainWindowLoginAndRights();
    void mainWindowMenus();
    void cardButtonStatesAcrossModes();
    void cardDeleteLastMachine();
    void cardKeysAndLimits();
    void cardSaveKeepsOtherChanges();
    void cardLeavesUntouchedFieldsAsStored_data();
    void cardLeavesUntouchedFieldsAsStored();
    void cardReadsTheMachineItAdded();
    void singleMachineCard();
    void findDialog_data();
    void findDialog();
    void attachments();
    void attachmentsTypedByKeys_data();
    void attachmentsTypedByKeys();
    void attachmentRefusedValue();
    void baseCodeLists();
    void baseCodeDialogFocus_data();
    void baseCodeDialogFocus();
    void baseCodeColumnsHoldTheirLongestTexts();
    void windowsAreFixedDialogs();
    void newUserDailyWork();
    void attachmentRowKeepsOtherChanges();
    void cardBoxesTheUserTouched_data();
    void cardBoxesTheUserTouched();
    void cardMachineGoneIsReadAgain_data();
    void cardMachineGoneIsReadAgain();
    void attachmentRenumberedIsReadAgain();
    void attachmentsDeletedTogetherPassOverRowsGone();
    void cardDepartmentGoneMeanwhile_data();
    void cardDepartmentGoneMeanwhile();
};

void TstLedgerGui::mainWindowLoginAndRights()
{
    TempBase tb;
    {
        std::unique_ptr<Session> s = openSession(tb);
        msg::Script script;
        FormMain main(*s);
        QVERIFY(!main.load()); // nothing handed over
        QCOMPARE(script.texts(), QStringList{QStringLiteral("登录错误！")});
    }
    tb.addUser(QStringLiteral("wang"), QStringLiteral("王工"), {}, {{QStringLiteral("固定资产"), QStringLiteral("设备状态管理")}});
    writeLogin({QStringLiteral("WANG"), QStringLiteral("王工"), QStringLiteral("2024.05.06")});
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    QStringList enabled;
    for (const char *m : {"Menu1", "Menu2", "Menu3", "Menu4", "Menu5", "Menu6"}) {
        if (main.topMenu(QString::fromLatin1(m))->menuAction()->isEnabled())
            enabled << QString::fromLatin1(m);
    }
    QCOMPARE(enabled, (QStringList{"Menu2", "Menu6"}));
    QCOMPARE(main.topMenu(QStringLiteral("Menu2"))->title(), QStringLiteral("设备变动处理(&S)"));
    QCOMPARE(main.panel(QStringLiteral("user")), QStringLiteral("用户姓名：王工"));
    QCOMPARE(main.panel(QStringLiteral("date")), QStringLiteral("2024.05.06"));
    QCOMPARE(main.panel(QStringLiteral("status")), QStringLiteral("****设备固定资产管理"));

    msg::Script script;
    script.answer(QMessageBox::No);
    main.show();
    QVERIFY(!main.close());
    QCOMPARE(script.lastText(), QStringLiteral("确实要退出\"设备固定资产管理\"吗？"));
    QVERIFY(main.isVisible());
}

void TstLedgerGui::mainWindowMenus()
{
    TempBase tb;
    writeLogin({QStringLiteral("System"), QStringLiteral("管理员"), QStringLiteral("2024.05.06")});
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // A window not built yet opens as a placeholder with its caption, place and status text.
    QString status, caption;
    whenModal([&](QWidget *w) {
        (void)QTest::qWaitFor([&] { return main.panel(QStringLiteral("status")) != QStringLiteral("****设备固定资产管理"); });
        status = main.panel(QStringLiteral("status"));
        caption = w->windowTitle();
        w->close();
    });
    main.entry(QStringLiteral("MenuFQDB"))->trigger();
    QCOMPARE(caption, QStringLiteral("设备变动处理"));
    QCOMPARE(status, QStringLiteral("****设备变动处理"));

    whenModal([&](QWidget *w) {
        caption = w->windowTitle();
        w->close();
    });
    main.entry(QStringLiteral("Menubenyue"))->trigger();
    QCOMPARE(main.yuanshi, QStringLiteral("设备月折旧额打印"));
    QCOMPARE(caption, main.yuanshi);

    // A summary whose settings table is damaged does not open.
    mustExec(tb.equipment(), QStringLiteral("DELETE FROM shezhi_xishu WHERE sstno > 5"));
    msg::Script script;
    main.entry(QStringLiteral("MenuXISHU"))->trigger();
    QCOMPARE(script.texts(), QStringList{QStringLiteral("程序调用错误，相关数据库文件已被破坏！")});

    // A cancelled printer setup leaves the main window's status.
    printing::Script printer;
    printer.accept = false;
    main.entry(QStringLiteral("Menuprinter"))->trigger();
    QCOMPARE(main.panel(QStringLiteral("status")), QStringLiteral("****设备固定资产管理"));
    script.answer(QMessageBox::Yes);
    main.close();
}

void TstLedgerGui::cardButtonStatesAcrossModes()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    msg::Script script;
    QCOMPARE(enabledButtons(card), (QStringList{"add", "close"})); // an empty ledger

    card.add_click();
    QCOMPARE(card.card_mode(), EquipmentCard::Mode::Add);
    QCOMPARE(enabledButtons(card), (QStringList{"undo", "update", "close"}));
    fillMachine(card.fields(), QStringLiteral("A1"));
    card.update_click();
    QCOMPARE(script.count(), 0);
    const QStringList afterSave{"first", "prior", "next", "last", "add", "edit", "delete", "refresh", "copy", "fujian", "find", "close"};
    QCOMPARE(enabledButtons(card), afterSave);
    QVERIFY(card.fields()->isLocked());
    QVERIFY(card.grid()->isColumnHidden(0)); // the key stays out of the re-read list

    card.copy_click();
    card.add_click();
    QCOMPARE(enabledButtons(card), (QStringList{"first", "prior", "next", "last", "undo", "update", "refresh", "paste", "close"}));
    card.paste_click();
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QStringLiteral("A1"));
    card.fields()->setFieldText(F_EQUIPMENTNO, QStringLiteral("A2"));
    card.update_click();
    QCOMPARE(card.tablerecord.count(), 2);
    QCOMPARE(card.tablerecord.numberAt(card.tablerecord.current()), QStringLiteral("A2"));

    card.toolbar()->button(QStringLiteral("first"))->trigger();
    QCOMPARE(enabledButtons(card), (QStringList{"next", "last", "add", "edit", "delete", "refresh", "copy", "fujian", "find", "close"}));
    card.toolbar()->button(QStringLiteral("next"))->trigger();
    QCOMPARE(enabledButtons(card), (QStringList{"first", "prior", "add", "edit", "delete", "refresh", "copy", "fujian", "find", "close"}));
    card.toolbar()->button(QStringLiteral("next"))->trigger(); // past the end: stays on the last
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QStringLiteral("A2"));

    // Editing: the list tab is refused and the typed values stay; undo shows the stored values.
    card.edit_click();
    QCOMPARE(enabledButtons(card), (QStringList{"first", "prior", "undo", "update", "refresh", "paste", "close"}));
    card.fields()->setFieldText(F_EQUIPMENTNAME, QStringLiteral("未保存"));
    card.tabs()->setCurrentIndex(1);
    QCOMPARE(card.tabs()->currentIndex(), 0);
    QCOMPARE(script.lastText(), QStringLiteral("要进行该项操作，请先保存当前记录，或者取消当前操作！"));
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNAME), QStringLiteral("未保存"));
    card.undo_click();
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNAME), QString());
    QCOMPARE(enabledButtons(card), (QStringList{"first", "prior", "add", "edit", "delete", "refresh", "copy", "fujian", "find", "close"}));

    // A move while adding drops the input without a question.
    card.add_click();
    card.fields()->setFieldText(F_EQUIPMENTNO, QStringLiteral("A3"));
    script.clear();
    card.toolbar()->button(QStringLiteral("prior"))->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(card.card_mode(), EquipmentCard::Mode::Browse);
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QStringLiteral("A1"));

    // The list tab and back: the grid's row becomes the card's machine.
    card.tabs()->setCurrentIndex(1);
    QCOMPARE(card.grid()->currentIndex().row(), 0);
    card.grid()->setCurrentIndex(card.listModel()->index(1, 1));
    card.tabs()->setCurrentIndex(0);
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QStringLiteral("A2"));
    QVERIFY(sql::openStatements(s->equipment()).isEmpty()); // another program may write meanwhile

    // Closing while adding asks; No keeps the window and the input.
    card.add_click();
    card.fields()->setFieldText(F_EQUIPMENTNO, QStringLiteral("A9"));
    script.answer(QMessageBox::No);
    card.show();
    QVERIFY(!card.close());
    QCOMPARE(script.lastText(), QStringLiteral("数据尚未保存，放弃保存吗？"));
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QStringLiteral("A9"));
    card.undo_click();
    card.refresh_click();
    QCOMPARE(enabledButtons(card), (QStringList{"first", "prior", "add", "edit", "delete", "refresh", "copy", "fujian", "find", "close"}));
}

void TstLedgerGui::cardDeleteLastMachine()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 a = addMachine(tb, QStringLiteral("A1"), dept);
    const qint64 b = addMachine(tb, QStringLiteral("B1"), dept);
    for (qint64 id : {a, b})
        mustExec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID) VALUES (?)"), {id});
    mustExec(db, QStringLiteral("INSERT INTO deptable (equipmentid) VALUES (?)"), {b});
    mustExec(db, QStringLiteral("INSERT INTO by1_xmdy (sbnm, xmbh) VALUES (?, '00')"), {a});

    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    msg::Script script;
    // In use by a maintenance definition: the guard's message, nothing deleted.
    card.delete_click();
    QCOMPARE(script.texts(), (QStringList{"确实要删除该台设备吗？", "一级保养定义中用到此设备，不能删除！"}));
    QCOMPARE(count(db, QStringLiteral("basedata")), 2);
    mustExec(db, QStringLiteral("DELETE FROM by1_xmdy"));

    card.delete_click();
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QStringLiteral("B1"));
    QCOMPARE(count(db, QStringLiteral("equipmentstate")), 1);
    QCOMPARE(count(db, QStringLiteral("department")), 2); // not the last one yet

    card.delete_click();
    QCOMPARE(enabledButtons(card), (QStringList{"add", "close"}));
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QString());
    for (const char *t : {"basedata", "equipmentstate", "EquState_back", "deptable"})
        QCOMPARE(count(db, QString::fromLatin1(t)), 0);
    QCOMPARE(count(db, QStringLiteral("department")), 1); // the reserved row only
}

// Another program writes the machine while the card shows it (a depreciation run, a state
// change): 修改 and 保存 write only what the user typed; a field typed here and changed there
// too is named, and the user's answer decides.
void TstLedgerGui::cardSaveKeepsOtherChanges()
{
    TempBase tb;
    const qint64 id = addMachine(tb, QStringLiteral("A1"));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    msg::Script script;
    DbError e;
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    const auto stored = [&](const char *column) {
        return sql::scalar(other.db(), QStringLiteral("SELECT %1 FROM basedata WHERE EQUIPMENTID = ?").arg(QLatin1String(column)), {id});
    };
    const auto typeModel = [&](const QString &text) {
        card.toolbar()->button(QStringLiteral("edit"))->trigger();
        auto *model = qobject_cast<QLineEdit *>(card.fields()->fieldWidget(F_MODEL));
        model->setFocus();
        model->selectAll();
        QTest::keyClicks(model, text);
        card.toolbar()->button(QStringLiteral("update"))->trigger();
    };

    mustExec(other.db(), QStringLiteral("UPDATE basedata SET REMARK = '已调拨', DEPRECIATEDVALUE = 500 WHERE EQUIPMENTID = ?"), {id});
    typeModel(QStringLiteral("C6140"));
    QCOMPARE(script.count(), 0);
    QCOMPARE(stored("MODEL").toString(), QStringLiteral("C6140"));
    QCOMPARE(stored("REMARK").toString(), QStringLiteral("已调拨"));
    QCOMPARE(stored("DEPRECIATEDVALUE").toDouble(), 500.0);
    QCOMPARE(card.fields()->fieldText(F_REMARK), QStringLiteral("已调拨")); // the card shows the file's row

    // The same field on both sides: 取消 writes nothing and keeps the input, 否 takes the stored
    // value, 是 saves the user's.
    const struct {
        QMessageBox::StandardButton answer;
        const char *model;
        EquipmentCard::Mode mode;
    } cases[] = {{QMessageBox::Cancel, "X62W", EquipmentCard::Mode::Edit},
                 {QMessageBox::No, "X62W", EquipmentCard::Mode::Browse},
                 {QMessageBox::Yes, "C620", EquipmentCard::Mode::Browse}};
    for (const auto &c : cases) {
        if (card.card_mode() != EquipmentCard::Mode::Browse)
            card.undo_click();
        mustExec(other.db(), QStringLiteral("UPDATE basedata SET MODEL = 'X62W', WEIGHT = 900 WHERE EQUIPMENTID = ?"), {id});
        script.clear();
        script.answer(c.answer);
        typeModel(QStringLiteral("C620"));
        QCOMPARE(script.count(), 1);
        QCOMPARE(script.shown().at(0).title, QStringLiteral("数据已被修改"));
        QVERIFY2(script.lastText().contains(QStringLiteral("型号：现为“X62W”，您改为“C620”")), qPrintable(script.lastText()));
        QVERIFY(!script.lastText().contains(QStringLiteral("重量")));
        QCOMPARE(stored("MODEL").toString(), QString::fromLatin1(c.model));
        QCOMPARE(stored("WEIGHT").toDouble(), 900.0);
        QCOMPARE(card.card_mode(), c.mode);
        mustExec(other.db(), QStringLiteral("UPDATE basedata SET MODEL = 'C6140' WHERE EQUIPMENTID = ?"), {id});
        if (c.mode == EquipmentCard::Mode::Browse)
            card.refresh_click();
    }
}

void TstLedgerGui::cardLeavesUntouchedFieldsAsStored_data()
{
    QTest::addColumn<QString>("stored"); // in the ledger before the card reads the machine
    QTest::addColumn<QString>("other");  // written by another program while the card shows it
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("stays");
    QTest::newRow("a month stored short") << "PRODUCEDDATE = '2003.5'" << "" << "PRODUCEDDATE" << "2003.5";
    QTest::newRow("a month the rules refuse") << "INSTALLEDDATE = '2003.13'" << "" << "INSTALLEDDATE" << "2003.13";
    QTest::newRow("a fraction of years") << "LIFESPAN = 2.5" << "" << "LIFESPAN" << "2.5";
    QTest::newRow("its department renamed meanwhile")
        << "" << "UPDATE department SET Department = '二车间', Depart = '二车间' WHERE Number = '01'"
        << "(SELECT Depart FROM department WHERE bmnm = basedata.BMNM)" << "二车间";
}

// 修改 and 保存 with only the model typed: a field the card shows as it read it is not written,
// nor checked again, even where the card's rules would refuse or rewrite it.
void TstLedgerGui::cardLeavesUntouchedFieldsAsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, other);
    QFETCH(QString, select);
    QFETCH(QString, stays);
    TempBase tb;
    const qint64 id = addMachine(tb, QStringLiteral("A1"), tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间")));
    if (!stored.isEmpty())
        mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET %1").arg(stored));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    msg::Script script;
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    if (!other.isEmpty())
        mustExec(second.db(), other);
    card.toolbar()->button(QStringLiteral("edit"))->trigger();
    auto *model = qobject_cast<QLineEdit *>(card.fields()->fieldWidget(F_MODEL));
    model->setFocus();
    QTest::keyClicks(model, QStringLiteral("C6140"));
    card.toolbar()->button(QStringLiteral("update"))->trigger();
    QVERIFY2(script.texts().isEmpty(), qPrintable(script.lastText()));
    QCOMPARE(card.card_mode(), EquipmentCard::Mode::Browse);
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT %1 || '|' || MODEL FROM basedata WHERE EQUIPMENTID = ?").arg(select),
                         {id})
                 .toString(),
             stays + QStringLiteral("|C6140"));
}

// The card stays open after it added a machine: a 修改 of that machine compares with the machine as
// stored (not with the machine shown before), so a field another program wrote since is neither
// asked about nor written over.
void TstLedgerGui::cardReadsTheMachineItAdded()
{
    TempBase tb;
    addMachine(tb, QStringLiteral("A0"));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    msg::Script script;
    card.add_click();
    fillMachine(card.fields(), QStringLiteral("A1"));
    card.update_click();
    const qint64 id = sql::scalar(tb.equipment(), QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO = 'A1'")).toLongLong();
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNAME = '铣床' WHERE EQUIPMENTID = ?"), {id});
    card.edit_click();
    card.fields()->setFieldText(F_MODEL, QStringLiteral("C6140"));
    card.update_click();
    QVERIFY2(script.texts().isEmpty(), qPrintable(script.lastText()));
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT MODEL || '|' || EQUIPMENTNAME FROM basedata WHERE EQUIPMENTID = ?"), {id})
                 .toString(),
             QStringLiteral("C6140|铣床"));
}

void TstLedgerGui::cardKeysAndLimits()
{
    TempBase tb;
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    tb.addDepartment(QStringLiteral("0101"), QStringLiteral("数控加工中心"));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    msg::Script script;
    card.add_click();
    auto *start = card.findChild<QLineEdit *>(QStringLiteral("Text1(9)"));
    QTest::keyClicks(start, QStringLiteral("20035"));
    QCOMPARE(start->text(), QStringLiteral("2003.05"));
    QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClick(start, Qt::Key_Backspace);
    QCOMPARE(start->text(), QStringLiteral("2003."));
    QTest::keyClick(start, Qt::Key_Backspace);
    QCOMPARE(start->text(), QStringLiteral("200"));

    auto *value = card.findChild<QLineEdit *>(QStringLiteral("Text1(14)"));
    QTest::keyClicks(value, QStringLiteral("-123.456a"));
    QCOMPARE(value->text(), QStringLiteral("123.45"));
    QInputMethodEvent stop;
    stop.setCommitString(QStringLiteral("。"));
    QApplication::sendEvent(value, &stop);
    QCOMPARE(script.lastText(), QStringLiteral("提示：小数点为“.”而不应为“。”！"));
    QCOMPARE(value->text(), QStringLiteral("123.45"));

    auto *name = card.findChild<QLineEdit *>(QStringLiteral("Text1(1)"));
    typeText(name, QStringLiteral("数控立式加工中心机床"));
    QCOMPARE(name->text(), QStringLiteral("数控立式加工中心")); // eight characters, 16 bytes

    // A department picked from the list is taken whole; typing stops at 10 bytes.
    auto *dept = card.findChild<LockableCombo *>(QStringLiteral("Combo1(0)"));
    dept->setCurrentIndex(dept->findText(QStringLiteral("一车间-数控加工中心")));
    QCOMPARE(dept->currentText(), QStringLiteral("一车间-数控加工中心"));
    dept->lineEdit()->clear();
    typeText(dept->lineEdit(), QStringLiteral("一车间-数控加"));
    QCOMPARE(dept->currentText(), QStringLiteral("一车间-数")); // 10 bytes

    // The frame captions follow the code boxes; a typed letter stands as the code.
    auto *sort = card.findChild<LockableCombo *>(QStringLiteral("Combo2(0)"));
    QTest::keyClicks(sort->lineEdit(), QStringLiteral("Q"));
    QCOMPARE(card.findChild<QWidget *>(QStringLiteral("Frame1"))->property("title").toString(), QStringLiteral("类别：Q"));
    QCOMPARE(card.compose_codes().sort, QStringLiteral("Q  "));
    QCOMPARE(card.compose_codes().label, QStringLiteral("   "));

    // Leaving a month field with a month that is none keeps the focus there.
    auto *made = card.findChild<QLineEdit *>(QStringLiteral("Text1(4)"));
    made->setFocus();
    made->setText(QStringLiteral("2003.5"));
    name->setFocus();
    QCOMPARE(made->text(), QStringLiteral("2003.05"));
    made->setFocus();
    made->setText(QStringLiteral("2003"));
    script.clear();
    name->setFocus();
    QCOMPARE(script.texts(), QStringList{QStringLiteral("请确定日期的格式为“####.##”！")});
    QTRY_VERIFY(made->hasFocus());

    // Locked fields refuse typing.
    card.undo_click();
    QTest::keyClicks(value, QStringLiteral("9"));
    QCOMPARE(value->text(), QString());
}

void TstLedgerGui::singleMachineCard()
{
    TempBase tb;
    const qint64 id = addMachine(tb, QStringLiteral("A1"));
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT card(*s, id, nullptr);
    QVERIFY(card.load());
    msg::Script script;
    QCOMPARE(enabledButtons(card).filter(QRegularExpression(QStringLiteral("^(edit|delete|undo|update|fujian|close)$"))),
             (QStringList{"edit", "delete", "fujian", "close"}));
    card.edit_click();
    card.fields()->setFieldText(F_EQUIPMENTNO, QStringLiteral("A1 "));
    card.update_click();
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNO FROM basedata")).toString(), QStringLiteral("A1 "));
    // Deleting the last machine here leaves the departments.
    card.delete_click();
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 0);
    QCOMPARE(count(tb.equipment(), QStringLiteral("department")), 2);
    QVERIFY(!card.toolbar()->isOn(QStringLiteral("edit")));

    // A machine deleted by another program: an empty card on which only close does anything.
    FrmEQUIPMENT gone(*s, id, nullptr);
    QVERIFY(gone.load());
    QCOMPARE(enabledButtons(gone).filter(QRegularExpression(QStringLiteral("^(edit|delete|undo|update|fujian|close)$"))),
             QStringList{QStringLiteral("close")});
}

void TstLedgerGui::findDialog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // empty: the not-found message
    QTest::addColumn<QString>("message");
    QTest::newRow("exact beginning") << "A1001" << "A1001" << "";
    QTest::newRow("letters without case") << "a10" << "A1001" << "";
    QTest::newRow("pattern characters") << "?1002" << "A1002" << "";
    QTest::newRow("digit class") << "A100#1" << "A10011" << "";
    QTest::newRow("nothing begins so") << "A2" << "" << "提示：没有找到该“设备编号”的记录！";
    QTest::newRow("quote") << "A'" << "" << "提示：没有找到该“设备编号”的记录！";
    QTest::newRow("open bracket") << "A[1" << "" << "模式字符串无效：“[”没有对应的“]”。";
    QTest::newRow("empty") << "" << "" << "提示：“设备编号”不能为空！";
}

void TstLedgerGui::findDialog()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(QString, message);
    TempBase tb;
    for (const char *n : {"A1001", "A10011", "A1002", "B7"})
        addMachine(tb, QString::fromLatin1(n));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    card.tablerecord.setCurrent(3); // B7
    msg::Script script;
    FrmEqufind dlg(*s, card);
    dlg.findChild<QLineEdit *>(QStringLiteral("txtNumber"))->setText(text);
    dlg.cmdfind_Click();
    if (message.isEmpty()) {
        QCOMPARE(script.count(), 0);
        QCOMPARE(card.tablerecord.numberAt(card.tablerecord.current()), found);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(card.tablerecord.numberAt(card.tablerecord.current()), QStringLiteral("B7"));
    }
}

void TstLedgerGui::attachments()
{
    TempBase tb;
    const qint64 id = addMachine(tb, QStringLiteral("A1"));
    addMachine(tb, QStringLiteral("A2"));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    msg::Script script;
    FrmEqufujian dlg(*s, card);
    QVERIFY(dlg.load());
    AttachmentModel *m = dlg.model();
    QCOMPARE(m->rowCount(), 1); // the row for a new attachment only
    dlg.cmdDelete_Click();
    QCOMPARE(script.count(), 0); // nothing to delete, nothing asked

    for (const char *bad : {"一千", "inf", "nan", "1e400"}) {
        QVERIFY(!m->setData(m->index(0, 6), QString::fromUtf8(bad), Qt::EditRole));
        QCOMPARE(script.lastText(), QStringLiteral("“原值（元）”只能输入数字！"));
    }
    QVERIFY(!m->setData(m->index(0, 0), QStringLiteral("2.5"), Qt::EditRole)); // the sequence number is whole
    QCOMPARE(script.lastText(), QStringLiteral("“序号”只能输入整数！"));
    QVERIFY(!m->setData(m->index(0, 0), QStringLiteral("3000000000"), Qt::EditRole));
    QCOMPARE(script.lastText(), QStringLiteral("“序号”的数值超出允许的范围！"));
    QVERIFY(!m->setData(m->index(0, 0), QStringLiteral("二"), Qt::EditRole));
    QCOMPARE(script.lastText(), QStringLiteral("“序号”只能输入数字！"));
    QCOMPARE(m->dirtyRow(), -1); // refused values change nothing
    for (int i = 1; i <= 4; ++i) {
        const int row = m->storedCount();
        QVERIFY(m->setData(m->index(row, 0), QString::number(i), Qt::EditRole));
        QVERIFY(m->setData(m->index(row, 1), QStringLiteral("附件%1").arg(i), Qt::EditRole));
        QVERIFY(!m->writeRow(row));
    }
    QCOMPARE(count(tb.equipment(), QStringLiteral("fujian"), QStringLiteral("equid = ?"), {id}), 4);

    // Deleting the second of four: the former third becomes current.
    dlg.grid()->setCurrentIndex(m->index(1, 1));
    script.clear();
    dlg.cmdDelete_Click();
    QCOMPARE(script.texts(), QStringList{QStringLiteral("确实要删除所选择的附件吗？")});
    QCOMPARE(m->storedCount(), 3);
    QCOMPARE(m->data(m->index(dlg.grid()->currentIndex().row(), 1), Qt::DisplayRole).toString(), QStringLiteral("附件3"));

    // On the row being typed the delete asks to refresh first; Yes drops the typed row.
    QVERIFY(m->setData(m->index(3, 1), QStringLiteral("未存"), Qt::EditRole));
    dlg.grid()->setCurrentIndex(m->index(3, 1));
    script.clear();
    dlg.cmdDelete_Click();
    QCOMPARE(script.texts(), (QStringList{"确实要删除所选择的附件吗？", "该记录需刷新后才能删除，现在刷新吗？"}));
    QCOMPARE(m->storedCount(), 3);
    QCOMPARE(count(tb.equipment(), QStringLiteral("fujian")), 3);
}

namespace {

// The attachments window of a machine without attachments, shown and active, the grid focused on
// the first cell of the row for a new attachment.
struct AttachmentWindow {
    TempBase tb;
    qint64 id = addMachine(tb, QStringLiteral("A1"));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card{*s, nullptr};
    std::unique_ptr<FrmEqufujian> dlg;

    bool open()
    {
        if (!card.load())
            return false;
        dlg = std::make_unique<FrmEqufujian>(*s, card);
        if (!dlg->load())
            return false;
        dlg->show();
        if (!QTest::qWaitForWindowActive(dlg.get()))
            return false;
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(0, 0));
        return true;
    }
    QTableView *grid() const { return dlg->grid(); }
    // Keys as the user types them, into whatever has the focus (the grid or a cell's editor).
    void type(const QString &text) const
    {
        for (const QChar c : text)
            qorva::test::typeText(QApplication::focusWidget(), QString(c));
    }
    void key(Qt::Key k) const
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    // The stored attachments of the machine as "xuhao mingcheng", in order.
    QStringList stored()
    {
        QSqlQuery q = sql::run(tb.equipment(), QStringLiteral("SELECT xuhao, mingcheng FROM fujian WHERE equid = ? "
                                                              "ORDER BY xuhao"), {id});
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return out;
    }
    int rows() const { return dlg->model()->rowCount(); }
    QString selector(int row) const { return dlg->model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString(); }
};

} // namespace

// A first and a second attachment typed on a machine without any, each row left by Down, Enter or
// a click: the row is stored as it is left, and an empty row for the next one always ends the grid.
void TstLedgerGui::attachmentsTypedByKeys_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("Down") << "down";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("click") << "click";
}

void TstLedgerGui::attachmentsTypedByKeys()
{
    QFETCH(QString, leave);
    AttachmentWindow w;
    QVERIFY(w.open());
    msg::Script script;
    for (const QString &name : {QStringLiteral("油泵"), QStringLiteral("阀门")}) {
        const int row = w.grid()->currentIndex().row();
        w.type(QString::number(row + 1));
        w.key(Qt::Key_Tab);
        w.type(name);
        QCOMPARE(w.rows(), row + 2); // typing a row brings the empty row after it
        QCOMPARE(w.selector(row + 1), QStringLiteral("*"));
        if (leave == QLatin1String("down")) {
            w.key(Qt::Key_Down);
        } else if (leave == QLatin1String("enter")) {
            w.key(Qt::Key_Return);
        } else {
            const QRect cell = w.grid()->visualRect(w.grid()->model()->index(row + 1, 3));
            QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QTRY_COMPARE(w.stored().size(), row + 1);
        QCOMPARE(w.grid()->currentIndex().row(), row + 1);
        QCOMPARE(w.rows(), row + 2);
        QCOMPARE(w.selector(row + 1), QStringLiteral("*"));
        w.grid()->setCurrentIndex(w.grid()->model()->index(row + 1, 0));
    }
    QCOMPARE(w.stored(), (QStringList{"1 油泵", "2 阀门"}));
    QCOMPARE(script.count(), 0);
    w.dlg->accept();
    QCOMPARE(w.stored().size(), 2); // closing writes nothing more
}

// A value its column refuses keeps the user in the cell with the text as typed and writes nothing;
// a row left empty is never stored; closing with a refused value keeps the window open.
void TstLedgerGui::attachmentRefusedValue()
{
    AttachmentWindow w;
    QVERIFY(w.open());
    msg::Script script;
    w.type(QStringLiteral("1"));
    w.key(Qt::Key_Tab);
    w.type(QStringLiteral("油泵"));
    w.key(Qt::Key_Down);
    QTRY_COMPARE(w.stored(), QStringList{"1 油泵"});

    w.grid()->setCurrentIndex(w.grid()->model()->index(1, 0));
    w.type(QStringLiteral("1.5"));
    w.key(Qt::Key_Up);
    QCOMPARE(script.texts(), QStringList{QStringLiteral("“序号”只能输入整数！")});
    QTRY_COMPARE(w.grid()->currentIndex(), w.grid()->model()->index(1, 0));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("1.5"));
    QCOMPARE(w.stored(), QStringList{"1 油泵"});
    static_cast<QDialog *>(w.dlg.get())->reject(); // the refused value keeps the window open
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QVERIFY(w.dlg->isVisible());

    // Escape drops the typed value; a cell typed in and emptied again leaves an empty row.
    w.key(Qt::Key_Escape);
    w.key(Qt::Key_Tab);
    w.type(QStringLiteral("x"));
    w.key(Qt::Key_Backspace);
    w.key(Qt::Key_Up);
    QCOMPARE(w.grid()->currentIndex().row(), 0);
    QCOMPARE(w.stored(), QStringList{"1 油泵"});
    QCOMPARE(w.rows(), 2);
    QCOMPARE(count(w.tb.equipment(), QStringLiteral("fujian")), 1);
    QCOMPARE(script.count(), 2);
    static_cast<QDialog *>(w.dlg.get())->reject();
    QVERIFY(!w.dlg->isVisible());
}

// The base-code dialogs open with the focus in their first field that can take it, and Tab goes
// through the fields before 确 定 and 取 消.
void TstLedgerGui::baseCodeDialogFocus_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("tabs"); // the focus at the start and after each Tab
    QTest::newRow("项目代码 添加") << "code" << "cmdAddNew"
                               << QStringList{"CombItem", "txtCode", "txtExplain", "txtCodeNo", "Check1", "Check2",
                                              "Check3", "Check4", "cmdOK", "cmdcancel", "CombItem"};
    QTest::newRow("项目代码 修改, a delivered code") << "code" << "cmdEdit"
                                           << QStringList{"txtExplain", "Check1", "Check2", "Check3", "Check4",
                                                          "cmdOK", "cmdcancel", "txtExplain"};
    QTest::newRow("类别编号 添加") << "number" << "cmdAddNew"
                               << QStringList{"txtCode", "txtExplain", "cmdOK", "cmdcancel", "txtCode"};
    QTest::newRow("使用部门 添加") << "department" << "cmdAddNew"
                               << QStringList{"txtDepartNo", "ComDepartment", "txtmemo", "cmdOK", "cmdcancel"};
    QTest::newRow("单位信息 修改") << "works" << "cmdEdit"
                               << QStringList{"txtWorksNo", "txtWorksName", "txtWorksAddress", "txtPhone", "txtPerson",
                                              "cmdOK", "cmdcancel"};
}

void TstLedgerGui::baseCodeDialogFocus()
{
    QFETCH(QString, list);
    QFETCH(QString, button);
    QFETCH(QStringList, tabs);
    TempBase tb;
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO Works (WorksName) VALUES ('东方机械厂')"));
    std::unique_ptr<Session> s = openSession(tb);
    std::unique_ptr<BaseCodeList> window;
    if (list == QLatin1String("code"))
        window = std::make_unique<FormCode>(*s, nullptr);
    else if (list == QLatin1String("number"))
        window = std::make_unique<FormBianHao>(*s, nullptr);
    else if (list == QLatin1String("department"))
        window = std::make_unique<FormDepartment>(*s, nullptr);
    else
        window = std::make_unique<FormWorks>(*s, nullptr);
    QVERIFY(window->load());
    QStringList walked;
    whenModal([&walked, n = tabs.size()](QWidget *dlg) {
        if (QTest::qWaitForWindowActive(dlg)) {
            for (qsizetype i = 0; i < n; ++i) {
                QWidget *f = QApplication::focusWidget();
                walked << (f ? f->objectName() : QString());
                QTest::keyClick(f ? f : dlg, Qt::Key_Tab);
            }
        }
        static_cast<QDialog *>(dlg)->reject();
    });
    window->findChild<QPushButton *>(button)->click();
    QCOMPARE(walked, tabs);
}

// A list opened on an empty table is wide enough for the longest texts its columns take: a
// company record typed later at every limit shows whole, without scrolling; so does a
// 10-character code explanation.
void TstLedgerGui::baseCodeColumnsHoldTheirLongestTexts()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    FormWorks works(*s, nullptr);
    QVERIFY(works.load());
    auto widths = [&works] {
        QList<int> w;
        for (int i = 0; i < 5; ++i)
            w << works.grid()->columnWidth(works.grid()->horizontalHeader()->logicalIndex(i));
        return w;
    };
    const QList<int> empty = widths();
    const QStringList longest{QStringLiteral("12345678901234567890"), QStringLiteral("东方红机械制造集团有限公司总厂"),
                              QStringLiteral("浙江省杭州市西湖区文三路一二三号四五六七八九十一二"),
                              QStringLiteral("0571-8888888888"), QStringLiteral("欧阳东方西门吹雪")};
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO Works (WorksNO, WorksName, WorksAddress, Phone, Person) "
                                            "VALUES (?,?,?,?,?)"),
             {longest[0], longest[1], longest[2], longest[3], longest[4]});
    QVERIFY(!works.reread());
    QCOMPARE(widths(), empty); // sized for these texts from the start: nothing moves, nothing scrolls
    const QFontMetrics fm = works.grid()->fontMetrics();
    for (int i = 0; i < longest.size(); ++i)
        QVERIFY2(empty.at(i) > fm.horizontalAdvance(longest.at(i)), qPrintable(longest.at(i)));

    FormCode codes(*s, nullptr);
    QVERIFY(codes.load());
    const int explain = codes.grid()->horizontalHeader()->logicalIndex(2);
    QVERIFY(codes.grid()->columnWidth(explain) > fm.horizontalAdvance(QStringLiteral("一二三四五六七八九十")));

    // On the screen the last column takes the room that is left; reading the rows again keeps it so.
    FormBianHao numbers(*s, nullptr);
    QVERIFY(numbers.load());
    numbers.show();
    QVERIFY(QTest::qWaitForWindowExposed(&numbers));
    tb.addCategory(QStringLiteral("Z"), QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!numbers.reread());
        QCoreApplication::processEvents();
        QCOMPARE(numbers.grid()->horizontalScrollBar()->maximum(), 0);
    }
}

void TstLedgerGui::baseCodeLists()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    {
        FormWorks works(*s, nullptr);
        QVERIFY(works.load());
        auto on = [&](const char *b) { return works.findChild<QPushButton *>(QString::fromLatin1(b))->isEnabled(); };
        QVERIFY(on("cmdAddNew") && !on("cmdEdit") && !on("cmdDelete"));
        whenModal([](QWidget *w) {
            w->findChild<QLineEdit *>(QStringLiteral("txtWorksName"))->setText(QStringLiteral("东方机械厂"));
            w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        works.findChild<QPushButton *>(QStringLiteral("cmdAddNew"))->click();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&works, &activate);
        QVERIFY(!on("cmdAddNew") && on("cmdEdit") && on("cmdDelete"));
        QCOMPARE(count(tb.equipment(), QStringLiteral("Works")), 1);
    }
    {
        // Every column shows its caption and its longest text whole, also rows added later.
        FormCode codes(*s, nullptr);
        QVERIFY(codes.load());
        QFont bold = codes.grid()->horizontalHeader()->font();
        bold.setBold(true);
        QVERIFY(codes.grid()->columnWidth(codes.grid()->model()->columnCount() - 3)
                > QFontMetrics(bold).horizontalAdvance(QStringLiteral("是否不参与折旧")));
        FormDepartment list(*s, nullptr);
        QVERIFY(list.load());
        const QString longName = QStringLiteral("机加工车间数控工段");
        tb.addDepartment(QStringLiteral("03"), longName);
        list.reread();
        QVERIFY(list.grid()->columnWidth(2) > list.grid()->fontMetrics().horizontalAdvance(longName));
        mustExec(tb.equipment(), QStringLiteral("DELETE FROM department WHERE Number = '03'"));
    }
    {
        tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
        FormDepartment depts(*s, nullptr);
        QVERIFY(depts.load());
        QVERIFY(sql::openStatements(s->equipment()).isEmpty());
        whenModal([](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); });
        script.clear();
        depts.findChild<QPushButton *>(QStringLiteral("cmdDelete"))->click();
        QCOMPARE(script.texts(), (QStringList{"该部门是一级部门，其下可能还存在二级部门，若继续将一同删除！",
                                              "提示：使用部门已被全部删除了！"}));
        QVERIFY(!depts.findChild<QPushButton *>(QStringLiteral("cmdEdit"))->isEnabled());
        QCOMPARE(count(tb.equipment(), QStringLiteral("department")), 1);
    }
}

// The ledger's windows offer neither minimise nor maximise, and keep their size.
void TstLedgerGui::windowsAreFixedDialogs()
{
    TempBase tb;
    addMachine(tb, QStringLiteral("A1"));
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmEQUIPMENT_new card(*s, nullptr);
    FormCode codes(*s, nullptr);
    FormDepartment departments(*s, nullptr);
    for (LedgerDialog *w : std::initializer_list<LedgerDialog *>{&card, &codes, &departments}) {
        QVERIFY(w->load());
        w->show();
        QVERIFY2(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)),
                 qPrintable(w->objectName()));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        w->close();
    }
}

// A user with the ledger's rights enters a department and a code through the menus, then adds,
// edits, copies, pastes, finds and deletes machines on the card.
void TstLedgerGui::newUserDailyWork()
{
    TempBase tb;
    tb.addUser(QStringLiteral("li"), QStringLiteral("李工"), {},
               {{QStringLiteral("固定资产"), QStringLiteral("设备数据管理")}, {QStringLiteral("固定资产"), QStringLiteral("基础数据设置")}});
    writeLogin({QStringLiteral("li"), QStringLiteral("李工"), QStringLiteral("2024.05.06")});
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FormMain main(*s);
    QVERIFY(main.load());
    main.show();

    whenModal([](QWidget *list) {
        whenModal([](QWidget *dlg) {
            dlg->findChild<QLineEdit *>(QStringLiteral("txtDepartNo"))->setText(QStringLiteral("01"));
            dlg->findChild<QComboBox *>(QStringLiteral("ComDepartment"))->setEditText(QStringLiteral("一车间"));
            dlg->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        list->findChild<QPushButton *>(QStringLiteral("cmdAddNew"))->click();
        list->close();
    });
    main.entry(QStringLiteral("MenuSYBM"))->trigger();
    whenModal([](QWidget *list) {
        whenModal([](QWidget *dlg) {
            auto *item = dlg->findChild<QComboBox *>(QStringLiteral("CombItem"));
            item->setCurrentIndex(item->findText(QStringLiteral("类别")));
            dlg->findChild<QLineEdit *>(QStringLiteral("txtCode"))->setText(QStringLiteral("K"));
            dlg->findChild<QLineEdit *>(QStringLiteral("txtExplain"))->setText(QStringLiteral("库存设备"));
            QTest::keyClicks(dlg->findChild<QLineEdit *>(QStringLiteral("txtCodeNo")), QStringLiteral("4a2"));
            dlg->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        list->findChild<QPushButton *>(QStringLiteral("cmdAddNew"))->click();
        list->close();
    });
    main.entry(QStringLiteral("MenuXMDM"))->trigger();
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT CodeNo FROM itemcode WHERE code = 'K'")).toString(),
             QStringLiteral("2"));

    whenModal([&](QWidget *w) {
        auto *card = qobject_cast<FrmEQUIPMENT_new *>(w);
        QVERIFY(card);
        CardFields *f = card->fields();
        card->add_click();
        fillMachine(f, QStringLiteral("A1001"));
        f->setPosition(1, QStringLiteral("K、库存设备"));
        f->setDepartment(QStringLiteral("一车间"));
        card->update_click();
        card->edit_click();
        f->setFieldText(F_EQUIPMENTNAME, QStringLiteral("数控车床"));
        card->update_click();
        card->copy_click();
        card->add_click();
        card->paste_click();
        f->setFieldText(F_EQUIPMENTNO, QStringLiteral("A1002"));
        card->update_click();
        whenModal([](QWidget *find) {
            find->findChild<QLineEdit *>(QStringLiteral("txtNumber"))->setText(QStringLiteral("a1001"));
            find->findChild<QPushButton *>(QStringLiteral("cmdfind"))->click();
        });
        card->toolbar()->button(QStringLiteral("find"))->trigger();
        QCOMPARE(f->fieldText(F_EQUIPMENTNO), QStringLiteral("A1001"));
        card->delete_click();
        QCOMPARE(f->fieldText(F_EQUIPMENTNO), QStringLiteral("A1002"));
        card->close();
    });
    main.entry(QStringLiteral("MenuWH"))->trigger();
    QCOMPARE(script.texts(), QStringList{QStringLiteral("确实要删除该台设备吗？")});
    QSqlQuery q = sql::run(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTNAME, SORT, BMNM FROM basedata"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("A1002"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("数控车床"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("YK "));
    QCOMPARE(q.value(3).toLongLong(), 1);
    QVERIFY(!q.next());
    main.close();
}

// Another program writes an attachment while the grid shows it: leaving the row writes only the
// cells typed there; a cell typed here and changed there too is named, 取消 keeps the user on
// the row with the change, and 是 writes it.
void TstLedgerGui::attachmentRowKeepsOtherChanges()
{
    AttachmentWindow w;
    mustExec(w.tb.equipment(), QStringLiteral("INSERT INTO fujian (equid, xuhao, mingcheng, beizhu) VALUES (?, 1, '油泵', '旧')"),
             {w.id});
    QVERIFY(w.open());
    DbError e;
    Connection other = Connection::open(w.tb.equipment().databaseName(), &e);
    QVERIFY(!e);
    msg::Script script;
    const QModelIndex name = w.grid()->model()->index(0, 1);
    const auto retype = [&](const QString &text) {
        w.grid()->setCurrentIndex(name);
        w.grid()->edit(name);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        w.type(text);
        w.key(Qt::Key_Down);
    };

    mustExec(other.db(), QStringLiteral("UPDATE fujian SET beizhu = '已换'"));
    retype(QStringLiteral("阀门"));
    QTRY_COMPARE(w.stored(), QStringList{QStringLiteral("1 阀门")});
    QCOMPARE(sql::scalar(w.tb.equipment(), QStringLiteral("SELECT beizhu FROM fujian")).toString(), QStringLiteral("已换"));
    QCOMPARE(script.count(), 0);

    mustExec(other.db(), QStringLiteral("UPDATE fujian SET mingcheng = '水泵'"));
    script.answer(QMessageBox::Cancel);
    retype(QStringLiteral("闸阀"));
    QTRY_COMPARE(script.count(), 1);
    QVERIFY2(script.lastText().contains(QStringLiteral("第1行 名称：现为“水泵”，您改为“闸阀”")), qPrintable(script.lastText()));
    QTRY_COMPARE(w.grid()->currentIndex(), name);
    QCOMPARE(w.stored(), QStringList{QStringLiteral("1 水泵")});
    QCOMPARE(w.dlg->model()->dirtyRow(), 0);
    static_cast<QDialog *>(w.dlg.get())->reject(); // 取消 again: the window stays on the row
    QVERIFY(w.dlg->isVisible());
    QCOMPARE(script.count(), 2);

    script.answer(QMessageBox::Yes);
    static_cast<QDialog *>(w.dlg.get())->reject();
    QCOMPARE(script.count(), 3);
    QCOMPARE(w.stored(), QStringList{QStringLiteral("1 闸阀")});
    QVERIFY(!w.dlg->isVisible());
}


void TstLedgerGui::cardBoxesTheUserTouched_data()
{
    QTest::addColumn<QString>("stored");  // in the ledger before the card reads the machine
    QTest::addColumn<QString>("gesture"); // besides typing the model
    QTest::addColumn<QString>("other");   // written by another program before the save
    QTest::addColumn<bool>("asked");      // about the field changed on both sides (answered: mine)
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("stays");
    const QString month = QStringLiteral("UPDATE basedata SET DATEFROM = '2004.01'");
    // The month check writes 2003.5 out as 2003.05 when the box is left: the card's, not the user's.
    QTest::newRow("a month stored short, clicked into and left")
        << "DATEFROM = '2003.5'" << "leave month" << month << false << "DATEFROM" << "2004.01";
    QTest::newRow("a month typed as it showed") << "DATEFROM = '2003.05'" << "type month" << month << true << "DATEFROM" << "2003.05";
    QTest::newRow("a month left as it showed") << "DATEFROM = '2003.05'" << "" << month << false << "DATEFROM" << "2004.01";
    // A department key without a department: the box shows none.
    QTest::newRow("a department it cannot show, typed in and erased") << "BMNM = 77" << "erase department" << "" << false << "BMNM" << "0";
    QTest::newRow("a department it cannot show, left") << "BMNM = 77" << "" << "" << false << "BMNM" << "77";
}

// 修改, a gesture in one box, the model typed, 保存: a box the user typed in is the user's change
// even when it ends at what it showed; a box the card rewrote by itself, or that the user did not
// touch, keeps what the file holds.
void TstLedgerGui::cardBoxesTheUserTouched()
{
    QFETCH(QString, stored);
    QFETCH(QString, gesture);
    QFETCH(QString, other);
    QFETCH(bool, asked);
    QFETCH(QString, select);
    QFETCH(QString, stays);
    TempBase tb;
    const qint64 id = addMachine(tb, QStringLiteral("A1"));
    mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET %1").arg(stored));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    msg::Script script;
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    card.toolbar()->button(QStringLiteral("edit"))->trigger();
    auto *monthBox = qobject_cast<QLineEdit *>(card.fields()->fieldWidget(F_DATEFROM));
    if (gesture == QLatin1String("leave month")) {
        monthBox->setFocus();
        QTest::keyClick(monthBox, Qt::Key_Tab);
        QCOMPARE(monthBox->text(), QStringLiteral("2003.05"));
    } else if (gesture == QLatin1String("type month")) {
        monthBox->setFocus();
        monthBox->selectAll();
        QTest::keyClicks(monthBox, QStringLiteral("200305"));
        QTest::keyClick(monthBox, Qt::Key_Tab);
        QCOMPARE(monthBox->text(), QStringLiteral("2003.05"));
    } else if (gesture == QLatin1String("erase department")) {
        QLineEdit *department = card.fields()->departmentBox()->lineEdit();
        department->setFocus();
        QTest::keyClicks(department, QStringLiteral("x"));
        QTest::keyClick(department, Qt::Key_Backspace);
        QCOMPARE(department->text(), QString());
    }
    auto *model = qobject_cast<QLineEdit *>(card.fields()->fieldWidget(F_MODEL));
    model->setFocus();
    QTest::keyClicks(model, QStringLiteral("C6140"));
    if (!other.isEmpty())
        mustExec(second.db(), other);
    script.answer(QMessageBox::Yes);
    card.toolbar()->button(QStringLiteral("update"))->trigger();
    QCOMPARE(script.count(), asked ? 1 : 0);
    QCOMPARE(card.card_mode(), EquipmentCard::Mode::Browse);
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT %1 || '|' || MODEL FROM basedata WHERE EQUIPMENTID = ?").arg(select),
                         {id})
                 .toString(),
             stays + QStringLiteral("|C6140"));
}

void TstLedgerGui::cardMachineGoneIsReadAgain_data()
{
    QTest::addColumn<QString>("button"); // update after typing the model, or delete
    QTest::addColumn<QString>("other");
    QTest::newRow("save, renumbered") << "update" << "UPDATE basedata SET EQUIPMENTNO = 'X99' WHERE EQUIPMENTNO = 'A2'";
    QTest::newRow("save, key given again") << "update" << "again";
    QTest::newRow("delete, renumbered") << "delete" << "UPDATE basedata SET EQUIPMENTNO = 'X99' WHERE EQUIPMENTNO = 'A2'";
    QTest::newRow("delete, key given again") << "delete" << "again";
}

// The card shows A2; another program renumbers it X99, or deletes it and adds a copy numbered X99
// that takes its key. 保存 or 删除 then reaches no machine: the one text, once; the card reads the
// machines again, and X99 stays as the other program left it.
void TstLedgerGui::cardMachineGoneIsReadAgain()
{
    QFETCH(QString, button);
    QFETCH(QString, other);
    TempBase tb;
    addMachine(tb, QStringLiteral("A1"));
    const qint64 id = addMachine(tb, QStringLiteral("A2"));
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    msg::Script script;
    card.toolbar()->button(QStringLiteral("last"))->trigger();
    QCOMPARE(card.fields()->fieldText(F_EQUIPMENTNO), QStringLiteral("A2"));
    if (button == QLatin1String("update")) {
        card.toolbar()->button(QStringLiteral("edit"))->trigger();
        auto *model = qobject_cast<QLineEdit *>(card.fields()->fieldWidget(F_MODEL));
        model->setFocus();
        QTest::keyClicks(model, QStringLiteral("C6140"));
    }
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    if (other == QLatin1String("again")) {
        mustExec(second.db(), QStringLiteral("CREATE TEMP TABLE copy AS SELECT * FROM basedata WHERE EQUIPMENTID = ?"), {id});
        mustExec(second.db(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {id});
        mustExec(second.db(), QStringLiteral("UPDATE copy SET EQUIPMENTNO = 'X99'"));
        mustExec(second.db(), QStringLiteral("INSERT INTO basedata SELECT * FROM copy"));
    } else {
        mustExec(second.db(), other);
    }
    const QStringList left = qorva::test::column(tb.equipment(), QStringLiteral("SELECT quote(EQUIPMENTID) || EQUIPMENTNO || "
                                                                                 "quote(MODEL) FROM basedata ORDER BY EQUIPMENTID"));
    script.answer(QMessageBox::Yes); // the delete's question
    card.toolbar()->button(button)->trigger();
    QCOMPARE(script.lastText(), kRowGoneText);
    const int said = script.count();
    QCOMPARE(qorva::test::column(tb.equipment(), QStringLiteral("SELECT quote(EQUIPMENTID) || EQUIPMENTNO || quote(MODEL) FROM "
                                                                 "basedata ORDER BY EQUIPMENTID")),
             left);
    // read again, in browse mode: the machines the file holds
    QCOMPARE(card.card_mode(), EquipmentCard::Mode::Browse);
    QCOMPARE(card.tablerecord.count(), 2);
    QCOMPARE(card.tablerecord.numberAt(1), QStringLiteral("X99"));
    QCOMPARE(card.listModel()->rowCount(), 2);
    card.toolbar()->button(QStringLiteral("update"))->trigger();
    QCOMPARE(script.count(), said);
}

// 删除所选附件 on an attachment another program renumbered meanwhile: the one text, nothing
// deleted, and the grid shows what the file holds.
void TstLedgerGui::attachmentRenumberedIsReadAgain()
{
    TempBase tb;
    const qint64 id = addMachine(tb, QStringLiteral("A1"));
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO fujian (equid, xuhao, mingcheng) VALUES (?, 1, '电机'), (?, 2, '泵')"),
             {id, id});
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    msg::Script script;
    FrmEqufujian dlg(*s, card);
    QVERIFY(dlg.load());
    AttachmentModel *m = dlg.model();
    dlg.grid()->setCurrentIndex(m->index(0, 1));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), QStringLiteral("UPDATE fujian SET xuhao = 3, mingcheng = '电动机' WHERE mingcheng = '电机'"));
    script.answer(QMessageBox::Yes);
    dlg.cmdDelete_Click();
    QCOMPARE(script.texts(), (QStringList{QStringLiteral("确实要删除所选择的附件吗？"), kRowGoneText}));
    QCOMPARE(count(tb.equipment(), QStringLiteral("fujian")), 2);
    QCOMPARE(m->storedCount(), 2);
    QCOMPARE(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("电动机")); // now third in order
}

// Four attachments chosen by their record selectors, Delete: another program renumbered the second
// meanwhile. The others go, the renumbered one stays, and the one text is said once.
void TstLedgerGui::attachmentsDeletedTogetherPassOverRowsGone()
{
    AttachmentWindow w;
    mustExec(w.tb.equipment(), QStringLiteral("INSERT INTO fujian (equid, xuhao, mingcheng) VALUES (?, 1, '电机'), (?, 2, '泵'), "
                                              "(?, 3, '阀'), (?, 4, '罩')"),
             {w.id, w.id, w.id, w.id});
    QVERIFY(w.open());
    msg::Script script;
    QCOMPARE(w.dlg->model()->storedCount(), 4);
    QItemSelectionModel *selection = w.grid()->selectionModel();
    for (int r = 0; r < 4; ++r)
        selection->select(w.grid()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    DbError e;
    Connection second = Connection::open(equipmentDbPath(w.tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), QStringLiteral("UPDATE fujian SET xuhao = 7 WHERE mingcheng = '泵'"));
    w.grid()->setFocus();
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QCOMPARE(w.stored(), QStringList{QStringLiteral("7 泵")});
    QCOMPARE(w.dlg->model()->storedCount(), 1);
}

void TstLedgerGui::cardDepartmentGoneMeanwhile_data()
{
    QTest::addColumn<QString>("button"); // 添加 a machine A2, or 修改 A1
    QTest::addColumn<QString>("other");  // what another program does to 二车间, the department picked
    const QString again = QStringLiteral("again");
    const QString gone = QStringLiteral("DELETE FROM department WHERE Depart = '二车间'");
    const QString renamed = QStringLiteral("UPDATE department SET Depart = '机加车间' WHERE Depart = '二车间'");
    QTest::newRow("add, deleted and its key given to another") << "add" << again;
    QTest::newRow("add, deleted") << "add" << gone;
    QTest::newRow("edit, deleted and its key given to another") << "edit" << again;
    QTest::newRow("edit, deleted") << "edit" << gone;
    QTest::newRow("edit, renamed") << "edit" << renamed;
}

// The card lists 一车间 and 二车间 (the newest); the user picks 二车间 for a new machine or for A1,
// and another program deletes it (and adds 三车间, which takes its key) or renames it before 保存.
// The save writes nothing and says the one text; the card stays as the user left it, its
// department box lists what the file holds, and 一车间 picked then is saved.
void TstLedgerGui::cardDepartmentGoneMeanwhile()
{
    QFETCH(QString, button);
    QFETCH(QString, other);
    TempBase tb;
    const qint64 first = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 newest = tb.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    const qint64 id = addMachine(tb, QStringLiteral("A1"), first);
    std::unique_ptr<Session> s = openSession(tb);
    FrmEQUIPMENT_new card(*s, nullptr);
    QVERIFY(card.load());
    card.show();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    msg::Script script;
    card.toolbar()->button(button)->trigger();
    if (button == QLatin1String("add"))
        fillMachine(card.fields(), QStringLiteral("A2"));
    QComboBox *department = card.fields()->departmentBox();
    const auto pick = [department](const QString &name) {
        department->showPopup();
        department->view()->setCurrentIndex(department->model()->index(department->findText(name), 0));
        QTest::keyClick(department->view(), Qt::Key_Return);
        QCOMPARE(department->currentText(), name);
    };
    pick(QStringLiteral("二车间"));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    if (other == QLatin1String("again")) {
        mustExec(second.db(), QStringLiteral("DELETE FROM department WHERE bmnm = ?"), {newest});
        mustExec(second.db(), QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (?, '03', '三车间', '三车间')"),
                 {newest});
    } else {
        mustExec(second.db(), other);
    }
    const QString machines = QStringLiteral("SELECT group_concat(EQUIPMENTNO || ':' || BMNM) FROM basedata");
    const QString before = sql::scalar(tb.equipment(), machines).toString();
    card.toolbar()->button(QStringLiteral("update"))->trigger();
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QCOMPARE(sql::scalar(tb.equipment(), machines).toString(), before);
    QCOMPARE(card.card_mode(), button == QLatin1String("add") ? EquipmentCard::Mode::Add : EquipmentCard::Mode::Edit);
    QCOMPARE(department->currentText(), QStringLiteral("二车间"));
    QVERIFY(department->hasFocus());
    QStringList listed;
    for (int i = 0; i < department->count(); ++i)
        listed << department->itemText(i);
    QCOMPARE(listed, sql::readRows(tb.equipment(), QStringLiteral("SELECT group_concat(Depart, '|') FROM (SELECT Depart FROM department "
                                                                  "WHERE Number <> 'X@#' ORDER BY Number)"))
                         .first()
                         .first()
                         .toString()
                         .split(QLatin1Char('|')));

    pick(QStringLiteral("一车间"));
    card.toolbar()->button(QStringLiteral("update"))->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(card.card_mode(), EquipmentCard::Mode::Browse);
    const qint64 saved = button == QLatin1String("add")
        ? sql::scalar(tb.equipment(), QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO = 'A2'")).toLongLong()
        : id;
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT BMNM FROM basedata WHERE EQUIPMENTID = ?"), {saved}).toLongLong(),
             first);
}

QTEST_MAIN(TstLedgerGui)
#include "tst_ledger_gui.moc"
