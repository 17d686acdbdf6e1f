// manage's windows: splash and login, the launcher's pictures and menu, the administration
// windows and dialogs, and one whole session driven through them.
#include "backup/BackupPage.h"
#include "backup/BackupRules.h"
#include "core/Clock.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "LauncherBase.h"
#include "gui/AppInit.h"
#include "gui/Desktop.h"
#include "gui/EditConflicts.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "login/FormLogin.h"
#include "login/Passwords.h"
#include "login/formSplash.h"
#include "rights/FormUserPurview.h"
#include "rights/RightsRules.h"
#include "session/ProgramAreas.h"
#include "start/FormManage.h"
#include "start/PictureBox.h"
#include "system/FormOthers.h"
#include "system/FormSystem.h"
#include "users/FormUserAdd.h"
#include "users/FormUserEdit.h"
#include "users/UserStore.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include <unistd.h>

using namespace qorva;
using namespace qorva::launcher;
using namespace qorva::test;

namespace {

// Adds one shortcut to the shared fixture: logInAs writes the login id straight into app, so the
// windows can be built as any user without going through FormLogin.
struct Launcher : LauncherBase {
    void logInAs(const QString &id) { app.login_user_id = id; }
};

// Runs `act` on the next modal window of type T as soon as it is shown, then closes it if
// `act` left it open.
template <typename T>
void onModal(std::function<void(T *)> act)
{
    // The click that opens a modal window does not return until the window closes, so the checks
    // must run from the event loop inside that modal loop. This timer polls every 5 ms from there,
    // and keeps polling until a modal of type T appears. It has no parent and removes itself with
    // deleteLater once it has found one.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // act is captured by value because the lambda outlives the caller's frame. The caller's click
    // returns only after act has run.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w)
            return;
        // Stopping before act runs matters when act opens nested modals, as wholeSession does
        // inside FormSystem. Once the nested dialog closes, the outer window is the active modal
        // again, and a running timer would call act on it a second time.
        timer->stop();
        timer->deleteLater();
        // If act's clicks destroy the window, the guard turns null, so close is never called
        // through a dangling pointer.
        QPointer<T> guard(w);
        act(w);
        // This runs when a QCOMPARE inside act failed and returned early, or when act opened
        // nothing that closes the window. Closing ends the modal loop so the blocked click returns
        // and the test can report.
        if (guard && guard->isVisible())
            guard->close();
    });
    timer->start();
}

// Finds a control by object name. qFatal stops the whole run when the name is missing, rather than
// letting the test dereference null. The data-driven tests use it to pick buttons by the names in
// their rows.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

} // namespace

// Each private slot is one test. QtTest runs initTestCase once before all of them. Every test
// builds its own Launcher, so no state carries from one test to the next.
class TstLauncherWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Application-wide setup, done once for the whole run, before any window is built.
    void initTestCase() { gui::initApplication(*qApp); }

    void wholeSession();
    void loginWindow();
    void launcherOffers_data();
    void launcherOffers();
    void picturesStartPrograms();
    void helpAndAdministration();
    void userDialogs();
    void rightsDialog();
    void userBoxShownEmptyKeepsTheStoredText_data();
    void userBoxShownEmptyKeepsTheStoredText();
    void userGoneWhileADialogIsOpen_data();
    void userGoneWhileADialogIsOpen();
    void userGoneSinceTheListWasRead_data();
    void userGoneSinceTheListWasRead();
    void departmentPickedAgainIsSaved_data();
    void departmentPickedAgainIsSaved();
    void backupTab();
    void ownPassword();
};

// System logs in, creates a user with rights for the dynamic management, backs the equipment
// database up and restores it; then the new user logs in and is offered that program only.
void TstLauncherWindows::wholeSession()
{
    // The fixture supplies a base folder (l.t.base()) and the app object. Two program files are
    // put there, so those pictures can be enabled for System.
    Launcher l;
    l.addProgram(QStringLiteral("morbane"));
    l.addProgram(QStringLiteral("tarvel"));
    // One file serves as both the backup target and, later on, the restore source.
    const QString backupFile = QDir(l.t.base()).filePath(QStringLiteral("equipment-backup.db"));
    // boxes stays alive for the whole session. Each later count and text check covers everything
    // shown since this line.
    msg::Script boxes;

    // The splash timer is stopped and its ticks are driven by hand, so the moment the login
    // appears does not depend on wall-clock time.
    auto *splash = new formSplash(l.app);
    splash->Timer1.stop();
    for (int i = 0; i < formSplash::kTicks; ++i)
        splash->Timer1_Timer();
    // kTicks ticks are not yet enough: the login window appears on the tick after them.
    QVERIFY(!splash->login());
    splash->Timer1_Timer();
    QPointer<FormLogin> login = splash->login();
    QVERIFY(login && login->isVisible());
    QCOMPARE(login->ComboID->currentText(), QStringLiteral("System"));
    QCOMPARE(login->ComboID->itemText(0), QStringLiteral("System"));
    // This same date later shows on the backup page as the last backup date.
    QCOMPARE(login->DTPicker1->date(), QDate(2003, 7, 5));
    login->cmdOK->click();
    // No box was shown, which means System's login was accepted.
    QCOMPARE(boxes.count(), 0);
    QPointer<FormManage> manage = login->manageWindow();
    QVERIFY(manage && manage->isVisible());
    // The login window goes away after the click returns, so the test waits until the QPointer is
    // null. That means the window was destroyed, not just hidden.
    QTRY_VERIFY(!login);
    // The handover record written at login names the System user.
    QCOMPARE(readLogin()->number, QStringLiteral("System"));

    // This is registered before the menu trigger at 182, which opens FormSystem modally and blocks
    // until the act below returns.
    onModal<FormSystem>([&](FormSystem *sys) {
        QCOMPARE(sys->windowTitle(), QStringLiteral("状态管理 - 系统设置"));
        // The nested handler is registered before cmdAddNew is clicked, because that click blocks
        // while FormUserAdd is open.
        onModal<FormUserAdd>([](FormUserAdd *add) {
            add->txtUserNo->setText(QStringLiteral("c03"));
            add->txtUserName->setText(QStringLiteral("王工"));
            add->txtPassWord->setText(QStringLiteral("Pump3"));
            add->cmdOK->click();
        });
        sys->cmdAddNew->click();
        // After a successful add, the list selects the new user.
        QCOMPARE(sys->selectedUser(), QStringLiteral("c03"));
        onModal<FormUserPurview>([](FormUserPurview *rights) {
            // cmdadd moves the chosen right to the granted side, and OKButton saves it. The check
            // at 183 reads it back from the user database.
            rights->List1->setCurrentRow(2); // 设备点检
            rights->cmdadd->click();
            rights->OKButton->click();
        });
        sys->cmdPurview->click();

        // The next file dialog is answered with backupFile. With the page's default option the
        // file is written there.
        filedlg::Script dialogs;
        dialogs.answer(backupFile);
        // Tab 1 holds the backup page.
        sys->SSTab1->setCurrentIndex(1);
        BackupPage *page = sys->backupPage;
        page->cmdOK->click();
        QCOMPARE(boxes.lastText(), BackupRules::kBackupDone);
        QCOMPARE(page->Label2[0]->text(), QStringLiteral("上次备份日期：2003-07-05"));
        QCOMPARE(page->Text1->toPlainText(), QStringLiteral("备份路径：") + backupFile);
        // Option1[1] switches the page to restoring. Only in that mode is the path box enabled,
        // and it is given the file just written.
        page->Option1[1]->click();
        QVERIFY(page->txtLiulan->isEnabled());
        page->txtLiulan->setText(backupFile);
        page->cmdOK->click(); // both questions answered Yes
        // mid(count - 3) keeps the last three texts: the two questions and the done message.
        QCOMPARE(boxes.texts().mid(boxes.count() - 3),
                 QStringList({"现在开始恢复吗？", "确实要进行该项操作吗？", BackupRules::kRestoreDone}));
        // Cancel closes the window, so onModal finds it already hidden and does not close it
        // again.
        page->cmdcancel->click();
    });
    // Picture 4 sets the menu mode (0) in which menu entries open administration windows; picture
    // 5 sets -1, in which they open help, as picturesStartPrograms and helpAndAdministration show.
    manage->Picture1_MouseDown(4, Qt::LeftButton, QPoint(10, 10));
    // The popup opened by the press is hidden so that triggering the entry directly is the only
    // thing that happens.
    manage->menusort->hide();
    manage->menuZTGL->trigger();
    QCOMPARE(loadRights(l.app.userDb(), QStringLiteral("c03"), kAreaDynamic), QStringList{"设备点检"});
    manage->close();
    // Closing the launcher clears the logged-in id.
    QVERIFY(l.app.login_user_id.isEmpty());

    // manage started again: the new user logs in and is offered the dynamic management only.
    SubMain again;
    QVERIFY(!again.open(l.t.base()));
    auto *second = new FormLogin(again);
    QVERIFY(second->load());
    second->show();
    second->ComboID->setCurrentIndex(second->ComboID->findText(QStringLiteral("c03")));
    // The click handler is called directly after the index change, so the name box is filled for
    // the chosen id.
    second->ComboID_Click();
    QCOMPARE(second->txtUserName->text(), QStringLiteral("王工"));
    second->txtPassword->setText(QStringLiteral("Pump3"));
    second->cmdOK->click();
    QPointer<FormManage> offered = second->manageWindow();
    QVERIFY(offered);
    // The second login rewrote the handover record with the new user's name.
    QCOMPARE(readLogin()->name, QStringLiteral("王工"));
    // Picture 0 stays off and picture 1 (the dynamic management) is on, because c03 holds a right
    // in that area only.
    QVERIFY(!offered->Picture1[0]->isEnabled());
    QVERIFY(offered->Picture1[1]->isEnabled());
    offered->close();
}

void TstLauncherWindows::loginWindow()
{
    Launcher l;
    // a01 has password Lathe1, one ledger right and the name 张工.
    l.addUser(QStringLiteral("a01"), QStringLiteral("Lathe1"), {{kAreaLedger, QStringLiteral("设备数据管理")}},
              QStringLiteral("张工"));
    msg::Script boxes;
    QPointer<FormLogin> login = new FormLogin(l.app);
    QVERIFY(login->load());
    login->show();

    login->ComboID->setEditText(QStringLiteral("nobody"));
    // The lookup runs when the focus leaves the box. An unknown id is reported with the id quoted.
    login->ComboID_LostFocus();
    QCOMPARE(boxes.lastText(), QStringLiteral("无编号为\"nobody\"的用户！"));
    // A01 finds a01, so ids match without regard to case.
    login->ComboID->setEditText(QStringLiteral("A01"));
    login->ComboID_LostFocus();
    QCOMPARE(login->txtUserName->text(), QStringLiteral("张工"));

    // Typed and left with Tab: the id stays as typed and is looked up without regard to case.
    QApplication::setActiveWindow(login);
    QVERIFY(QTest::qWaitForWindowActive(login));
    // The id is typed over a full selection so it replaces the old text. Tab then moves the real
    // focus, which runs the same lookup as leaving with the mouse. processEvents delivers the
    // queued focus events.
    auto typeId = [&](const QString &id) {
        login->ComboID->setFocus(Qt::MouseFocusReason);
        login->ComboID->lineEdit()->selectAll();
        QTest::keyClicks(login->ComboID, id);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    boxes.clear();
    typeId(QStringLiteral("zzz"));
    // The box can come from a queued event after Tab, so the test waits for it.
    QTRY_COMPARE(boxes.lastText(), QStringLiteral("无编号为\"zzz\"的用户！"));
    typeId(QStringLiteral("system"));
    QCOMPARE(login->ComboID->currentText(), QStringLiteral("system"));
    QCOMPARE(login->txtUserName->text(), QString()); // System's row has no name here
    // A known id sends the focus on to the password box.
    QCOMPARE(QApplication::focusWidget(), login->txtPassword);
    login->cmdOK->click(); // only the exact text "System" goes without rights
    QCOMPARE(boxes.lastText(), QStringLiteral("\"system\"用户没有任何权限，请以\"System\"登录添加权限！"));
    typeId(QStringLiteral("A01"));
    QCOMPARE(login->ComboID->currentText(), QStringLiteral("A01"));
    QCOMPARE(login->txtUserName->text(), QStringLiteral("张工"));

    boxes.clear();
    // The password differs from Lathe1 only in case, and it is refused each time. The window stays
    // open after three failures.
    for (int i = 0; i < 3; ++i) {
        login->txtPassword->setText(QStringLiteral("lathe1"));
        login->cmdOK->click();
    }
    QCOMPARE(boxes.texts(), QStringList(3, QStringLiteral("口令错误，请重新输入！")));
    QVERIFY(login->isVisible());
    // The fourth click shows no further box. Instead the formMessage child appears and the login
    // closes within three seconds.
    login->cmdOK->click();
    QCOMPARE(boxes.count(), 3);
    QWidget *closing = login->findChild<QWidget *>(QStringLiteral("formMessage"));
    QVERIFY(closing && closing->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!login, 3000);
    // No handover record was written after the failed logins.
    QVERIFY(!readLogin());
}

void TstLauncherWindows::launcherOffers_data()
{
    // One row per user and set of installed program files. offered gives the expected state of
    // pictures 0 to 3, and the first three also apply to the menu entries in the same order.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QList<bool>>("offered"); // pictures 0 to 3

    const QStringList all{"morbane", "tarvel", "spindrel"};
    QTest::newRow("System, every program") << "System" << all << QList<bool>{true, true, true, true};
    // Dropping spindrel turns off picture 2 only, even for System.
    QTest::newRow("System, spare parts absent") << "System" << QStringList{"morbane", "tarvel"}
                                                << QList<bool>{true, true, false, true};
    // a01 holds dynamic rights only, so picture 1 stays on. Picture 3 is on in every row.
    QTest::newRow("rights for the dynamic management only") << "a01" << all << QList<bool>{false, true, false, true};
    QTest::newRow("rights for the spare parts only") << "b02" << all << QList<bool>{false, false, true, true};
    QTest::newRow("user id in another case") << "A01" << all << QList<bool>{false, true, false, true};
    // Only the exact text System is the administrator. The lowercase id is an ordinary user with
    // no rights, so only picture 3 stays on.
    QTest::newRow("system in lower case is a user") << "system" << all << QList<bool>{false, false, false, true};
}

void TstLauncherWindows::launcherOffers()
{
    QFETCH(QString, user);
    QFETCH(QStringList, programs);
    QFETCH(QList<bool>, offered);
    Launcher l;
    // a01 gets two dynamic-area rights and b02 one spares right. System gets none stored.
    l.addUser(QStringLiteral("a01"), {}, {{kAreaDynamic, QStringLiteral("设备点检")}, {kAreaDynamic, QStringLiteral("一级保养")}});
    l.addUser(QStringLiteral("b02"), {}, {{kAreaSpares, QStringLiteral("查询")}});
    for (const QString &p : programs)
        l.addProgram(p);
    l.logInAs(user);
    FormManage manage(l.app);
    // Menu entries in picture order 0 to 2. Picture 3 has no entry compared here.
    const QList<QAction *> entries{manage.menuGDZC, manage.menuZTGL, manage.menuBPBJ};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(manage.Picture1[i]->isEnabled(), offered[i]);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(entries[i]->isEnabled(), offered[i]);
    // Pictures 4 and 5 (administration and help) are on for every user.
    QVERIFY(manage.Picture1[4]->isEnabled() && manage.Picture1[5]->isEnabled());
    QCOMPARE(manage.menuZTGL->text(), QStringLiteral("动态管理"));
    // Program names are appended to program_folder directly, as at 313, so it must end with a
    // slash.
    QVERIFY(manage.program_folder.endsWith(QLatin1Char('/')));
}

void TstLauncherWindows::picturesStartPrograms()
{
    Launcher l;
    l.addProgram(QStringLiteral("tarvel"));
    l.logInAs(QStringLiteral("System"));
    FormManage manage(l.app);
    manage.show();
    desktop::Script started;

    // The pressed look while the button is down; any mouse button starts on release.
    manage.Picture1_MouseDown(1, Qt::RightButton, {});
    QVERIFY(!manage.Picture1[1]->isVisible() && manage.Picture2[1]->isVisible());
    manage.Picture1_MouseUp(1, Qt::RightButton);
    QVERIFY(manage.Picture1[1]->isVisible() && !manage.Picture2[1]->isVisible());
    // started records the full path of each program launched.
    QCOMPARE(started.started, QStringList{manage.program_folder + QStringLiteral("tarvel")});

    // A file that is not there at the moment of the click starts nothing.
    QFile::remove(manage.program_folder + QStringLiteral("tarvel"));
    manage.Picture1_MouseUp(1, Qt::LeftButton);
    manage.Picture1_MouseUp(3, Qt::LeftButton); // quillet absent
    l.addProgram(QStringLiteral("quillet"));
    manage.Picture1_MouseUp(3, Qt::LeftButton);
    // Two starts in all: tarvel at 311 and quillet at 320.
    QCOMPARE(started.started.size(), 2);
    QCOMPARE(started.started.last(), manage.program_folder + QStringLiteral("quillet"));

    // The administration and help pictures open the menu with the left button only.
    manage.picture_menu_mode = 7;
    manage.Picture1_MouseDown(5, Qt::RightButton, {});
    QCOMPARE(manage.picture_menu_mode, 7);
    // A left press on picture 5 sets mode -1 and shows menusort at the given global point. A left
    // press on picture 4 sets mode 0.
    manage.Picture1_MouseDown(5, Qt::LeftButton, manage.mapToGlobal(QPoint(300, 300)));
    QCOMPARE(manage.picture_menu_mode, -1);
    QVERIFY(manage.menusort->isVisible());
    manage.menusort->hide();
    manage.Picture1_MouseDown(4, Qt::LeftButton, manage.mapToGlobal(QPoint(300, 300)));
    QCOMPARE(manage.picture_menu_mode, 0);
    manage.menusort->hide();
}

void TstLauncherWindows::helpAndAdministration()
{
    Launcher l;
    // a01 holds one right in the dynamic area and one in the ledger area.
    l.addUser(QStringLiteral("a01"), {}, {{kAreaDynamic, QStringLiteral("设备点检")}, {kAreaLedger, QStringLiteral("设备汇总打印")}},
              QStringLiteral("张工"));
    QDir(l.t.base()).mkpath(QStringLiteral("help"));
    // An empty help file is created for the dynamic area only. The temporary QFile closes when the
    // statement ends.
    QFile(helpDocumentPath(l.t.base(), kAreaDynamic)).open(QIODevice::WriteOnly);
    l.logInAs(QStringLiteral("a01"));
    l.app.login_user_name = QStringLiteral("张工");
    FormManage manage(l.app);
    desktop::Script opened;

    // In mode -1 the entries open help documents. Only the dynamic area's file exists, so only
    // that path is opened, and the current subsystem stays unset.
    manage.picture_menu_mode = -1;
    manage.menuZTGL_Click();
    manage.menuGDZC_Click(); // no document: nothing happens
    QCOMPARE(opened.opened, QStringList{helpDocumentPath(l.t.base(), kAreaDynamic)});
    QVERIFY(l.app.current_subsystem.isEmpty());

    // A user other than System sees the own password and the own rights of the area chosen.
    manage.picture_menu_mode = 0;
    bool seen = false;
    // The ledger right is not listed, because the rights shown belong only to the area whose entry
    // was chosen.
    onModal<FormOthers>([&](FormOthers *w) {
        seen = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("状态管理 - 系统设置"));
        QCOMPARE(w->Label1[1]->text(), QStringLiteral("a01"));
        QCOMPARE(w->Label1[3]->text(), QStringLiteral("张工"));
        QCOMPARE(w->List1->count(), 1);
        QCOMPARE(w->List1->item(0)->text(), QStringLiteral("设备点检"));
        QCOMPARE(w->SSTab1->currentIndex(), 0);
    });
    manage.menuZTGL_Click();
    QVERIFY(seen);
    // In administration mode, choosing the entry also records its area as the current subsystem.
    QCOMPARE(l.app.current_subsystem, kAreaDynamic);
}

void TstLauncherWindows::userDialogs()
{
    Launcher l;
    // Two departments, 0101 under 01. The edit dialog lists the child as its parent's name and its
    // own joined by a hyphen.
    const qint64 kept = l.t.addDepartment(QStringLiteral("01"), QStringLiteral("机加车间"));
    l.t.addDepartment(QStringLiteral("0101"), QStringLiteral("车工组"));
    Q_UNUSED(kept);
    l.addUser(QStringLiteral("a01"), {}, {{kAreaDynamic, QStringLiteral("设备点检")}});
    // The stored department name matches no row in the department table.
    mustExec(l.app.userDb(), QStringLiteral("UPDATE UserTable SET bmnm = '已撤销车间' WHERE UserID = 'a01'"));
    l.logInAs(QStringLiteral("System"));
    l.app.current_subsystem = kAreaLedger;
    msg::Script boxes;
    FormSystem sys(l.app);

    // System can be neither deleted nor given rights.
    sys.refreshUsers(QStringLiteral("System"));
    sys.cmdDelete->click();
    sys.cmdPurview->click();
    QCOMPARE(boxes.texts(), QStringList({"编号为\"System\"的用户不能删除！", "\"System\"用户的权限不能设置！"}));

    FormUserEdit system(l.app, QStringLiteral("System"));
    // System's id cannot be changed in the edit dialog.
    QVERIFY(!system.txtUserNo->isEnabled());

    // A department that no longer exists shows as none chosen and stays as stored unless another
    // is chosen.
    FormUserEdit edit(l.app, QStringLiteral("a01"));
    QCOMPARE(edit.ComboDepartment->count(), 2);
    QCOMPARE(edit.ComboDepartment->itemText(1), QStringLiteral("机加车间-车工组"));
    // A stored name that is not in the list leaves no item chosen.
    QCOMPARE(edit.ComboDepartment->currentIndex(), -1);
    // The id box limits its length in bytes while typing: it accepts the 5-byte text and refuses
    // the 8-byte one.
    edit.txtUserNo->setText(QStringLiteral("a0123456")); // 8 bytes: refused while typed
    QCOMPARE(edit.txtUserNo->text(), QStringLiteral("a01"));
    edit.txtUserNo->setText(QStringLiteral("车工1")); // 5 bytes
    edit.cmdOK_Click();
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    QCOMPARE(edit.selectId(), QStringLiteral("车工1"));
    // Renaming the id keeps the stored department, because none was chosen, and the rights move to
    // the new id.
    QCOMPARE(users::find(l.app.userDb(), QStringLiteral("车工1"))->department, QStringLiteral("已撤销车间"));
    QCOMPARE(loadRights(l.app.userDb(), QStringLiteral("车工1"), kAreaDynamic), QStringList{"设备点检"});
    FormUserEdit chosen(l.app, QStringLiteral("车工1"));
    chosen.show();
    chosen.ComboDepartment->setFocus();
    // Key_Down picks a real item, and that choice replaces the stored name.
    QTest::keyClick(chosen.ComboDepartment, Qt::Key_Down);
    chosen.cmdOK_Click();
    QCOMPARE(users::find(l.app.userDb(), QStringLiteral("车工1"))->department, chosen.ComboDepartment->currentText());
    QVERIFY(!chosen.ComboDepartment->currentText().isEmpty());

    // A refused add keeps the dialog open with the focus in the id box.
    FormUserAdd add(l.app);
    add.show();
    // SYSTEM clashes with System regardless of case, so it is reported as a duplicate.
    add.txtUserNo->setText(QStringLiteral("SYSTEM"));
    add.cmdOK_Click();
    QCOMPARE(boxes.lastText(), users::kDuplicateIdMessage);
    QVERIFY(add.isVisible());
    // The focus is set back through the event loop, so the test waits for it.
    QTRY_COMPARE(QApplication::focusWidget(), add.txtUserNo);
}

void TstLauncherWindows::rightsDialog()
{
    Launcher l;
    l.addUser(QStringLiteral("a01"), {});
    // storeRights returns a false value on success. vocabulary gives the names allowed in the
    // dynamic area.
    QVERIFY(!storeRights(l.app.userDb(), QStringLiteral("a01"), kAreaDynamic, {}, vocabulary(kAreaDynamic)));
    // The dialog takes its area from current_subsystem, so this must be set before the dialog is
    // built.
    l.app.current_subsystem = kAreaDynamic;
    FormUserPurview dialog(l.app, QStringLiteral("a01"));
    // With nothing left to add, both add buttons start disabled and the first granted row is
    // current.
    QCOMPARE(dialog.List1->count(), 0);
    QVERIFY(!dialog.cmdadd->isEnabled() && !dialog.cmdAddall->isEnabled());
    QCOMPARE(dialog.List2->currentRow(), 0);
    dialog.List2->setCurrentRow(6);
    // Removing row 6 moves the current row up to 5, and re-enables both add and remove all.
    dialog.cmdremove->click();
    QCOMPARE(dialog.List1->item(0)->text(), QStringLiteral("事故及维修"));
    QCOMPARE(dialog.List2->currentRow(), 5);
    QVERIFY(dialog.cmdadd->isEnabled() && dialog.cmdRemoveall->isEnabled());
    dialog.cmdRemoveall->click();
    // When the granted list is empty, remove is disabled.
    QVERIFY(!dialog.cmdremove->isEnabled());
    dialog.List1->setCurrentRow(4); // 设备完好
    dialog.cmdadd->click();
    dialog.OKButton->click();
    QCOMPARE(loadRights(l.app.userDb(), QStringLiteral("a01"), kAreaDynamic), QStringList{"设备完好"});
}

void TstLauncherWindows::userBoxShownEmptyKeepsTheStoredText_data()
{
    // The name is stored longer than its box allows, so the box starts empty. The row chooses
    // which box gets a keystroke that is then erased.
    QTest::addColumn<QString>("box"); // the box the user types in and erases again
    QTest::addColumn<QString>("name"); // the user's name as stored afterwards
    // The name is stored longer than its box takes: the box shows it empty.
    QTest::newRow("the remark typed, the name left alone") << "txtmemo" << "欧阳东方西门吹雪";
    QTest::newRow("the name typed and erased again") << "txtUserName" << "";
}

// 修改 of a user whose name is stored longer than its box: the name box shows empty. Left alone
// it keeps the stored name; typed in, even back to empty, it is the user's.
void TstLauncherWindows::userBoxShownEmptyKeepsTheStoredText()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    Launcher l;
    l.addUser(QStringLiteral("a01"), {}, {}, QStringLiteral("欧阳东方西门吹雪"));
    msg::Script boxes;
    FormUserEdit edit(l.app, QStringLiteral("a01"));
    edit.show();
    QVERIFY(edit.txtUserName->text().isEmpty());
    // The row's box is found by name. Only txtmemo and txtUserName are used.
    QWidget *typed = box == QLatin1String("txtmemo") ? static_cast<QWidget *>(edit.txtmemo) : edit.txtUserName;
    typed->setFocus();
    // Typing x and erasing it leaves the text as it was, but the box now counts as edited.
    QTest::keyClicks(typed, QStringLiteral("x"));
    QTest::keyClick(typed, Qt::Key_Backspace);
    QTest::mouseClick(edit.cmdOK, Qt::LeftButton);
    // No message box appears on OK.
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    QCOMPARE(users::find(l.app.userDb(), QStringLiteral("a01"))->name, name);
}

void TstLauncherWindows::userGoneWhileADialogIsOpen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other"); // another administrator, while the dialog is open
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("listed"); // the users the list shows afterwards
    // Each row names the dialog button, the other administrator's statement, the texts expected
    // and the ids the grid shows afterwards.
    const QString gone = kRowGoneText;
    const QString deleted = QStringLiteral("DELETE FROM UserTable WHERE UserID = 'a01'");
    const QString renamed = QStringLiteral("UPDATE UserTable SET UserID = 'a09' WHERE UserID = 'a01'");
    QTest::newRow("修改, deleted") << "cmdEdit" << deleted << QStringList{gone} << QStringList{"b02", "System"};
    // Deleting asks its question first, and only after Yes does it find the user gone.
    QTest::newRow("删除, renamed") << "cmdDelete" << renamed << QStringList{"确实要删除\"a01\"用户吗？", gone}
                                 << QStringList{"a09", "b02", "System"};
    QTest::newRow("更改密码, deleted") << "cmdGgmima" << deleted << QStringList{gone} << QStringList{"b02", "System"};
    QTest::newRow("权限设置, deleted") << "cmdPurview" << deleted << QStringList{gone} << QStringList{"b02", "System"};
    QTest::newRow("权限设置, renamed") << "cmdPurview" << renamed << QStringList{gone} << QStringList{"a09", "b02", "System"};
}

// User a01 is selected in 用户设置 and one of its dialogs is open; another administrator deletes
// or renames the user: 确 定 says the one text, writes nothing, the dialog closes, and the list
// shows what the file holds.
void TstLauncherWindows::userGoneWhileADialogIsOpen()
{
    QFETCH(QString, button);
    QFETCH(QString, other);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, listed);
    Launcher l;
    l.addUser(QStringLiteral("a01"), {}, {{kAreaLedger, QStringLiteral("设备数据管理")}});
    l.addUser(QStringLiteral("b02"), {}, {{kAreaLedger, QStringLiteral("设备数据管理")}});
    l.logInAs(QStringLiteral("System"));
    l.app.current_subsystem = kAreaLedger;
    const QSqlDatabase db = l.app.userDb();
    DbError e;
    // A second connection to the same file plays the other administrator. Its writes change the
    // file beneath the open window.
    Connection second = Connection::open(userDbPath(l.t.base()), &e);
    QVERIFY(!e);
    FormSystem sys(l.app);
    sys.show();
    sys.refreshUsers(QStringLiteral("a01"));
    QCOMPARE(sys.selectedUser(), QStringLiteral("a01"));
    // A snapshot of every user row and every right row, so any write by the dialog changes the
    // list.
    const auto stored = [&] {
        return column(db, QStringLiteral("SELECT UserID || '|' || ifnull(UserName, '') || '|' || ifnull(Password, '') FROM UserTable "
                                         "ORDER BY rowid"))
            + column(db, QStringLiteral("SELECT UserID || '|' || UserPurview FROM UserPurview ORDER BY rowid"));
    };
    msg::Script boxes;
    // Yes is the answer to the delete question.
    boxes.answer(QMessageBox::Yes);
    QStringList before;
    bool closed = false;
    // This matches whichever dialog the button opens. It fills whatever that dialog has: a name
    // box if enabled, the password pair, or all rights if that button is enabled. That way OK has
    // something to write.
    onModal<QDialog>([&](QDialog *d) {
        if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("txtUserName")); name && name->isEnabled())
            QTest::keyClicks(name, QStringLiteral("wang"));
        if (auto *password = d->findChild<QLineEdit *>(QStringLiteral("txtPassword"))) {
            QTest::keyClicks(password, QStringLiteral("x1"));
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("txtYZMima")), QStringLiteral("x1"));
        }
        if (auto *granted = d->findChild<QPushButton *>(QStringLiteral("cmdAddall")); granted && granted->isEnabled())
            QTest::mouseClick(granted, Qt::LeftButton);
        // The other change lands before the snapshot, so the check at 548 covers only what the
        // dialog wrote.
        mustExec(second.db(), other);
        before = stored();
        // The dialogs name their OK buttons differently, so whichever exists is clicked.
        for (const char *ok : {"cmdOK", "OKButton"}) {
            if (auto *b = d->findChild<QPushButton *>(QString::fromLatin1(ok)))
                QTest::mouseClick(b, Qt::LeftButton);
        }
        // This is recorded before onModal's own close could hide a dialog that stayed open.
        closed = !d->isVisible();
    });
    QTest::mouseClick(child<QPushButton>(&sys, button), Qt::LeftButton);
    QVERIFY(closed);
    QCOMPARE(boxes.texts(), texts);
    QCOMPARE(stored(), before);
    QStringList shown;
    // Column 0 of the grid holds the user ids.
    for (int r = 0; r < sys.DBGrid1->model()->rowCount(); ++r)
        shown << sys.DBGrid1->model()->index(r, 0).data().toString();
    QCOMPARE(shown, listed);
    // A user is still selected after the list is reread.
    QVERIFY(!sys.selectedUser().isEmpty());
}

void TstLauncherWindows::userGoneSinceTheListWasRead_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other"); // another administrator, after the list was read
    QTest::addColumn<QStringList>("listed"); // the users the list shows afterwards
    const QString renamed = QStringLiteral("UPDATE UserTable SET UserID = 'a09' WHERE UserID = 'a01'");
    // Deleting and adding again gives a new a01 with the same id but a different row, so a check
    // that compares ids alone would miss it.
    const QString readded = QStringLiteral("DELETE FROM UserTable WHERE UserID = 'a01'; "
                                           "INSERT INTO UserTable (UserID, UserName) VALUES ('a01', '新来的')");
    const QStringList afterRename{"a09", "b02", "System"};
    QTest::newRow("修改, renamed") << "cmdEdit" << renamed << afterRename;
    QTest::newRow("删除, renamed") << "cmdDelete" << renamed << afterRename;
    QTest::newRow("权限设置, renamed") << "cmdPurview" << renamed << afterRename;
    QTest::newRow("更改密码, renamed") << "cmdGgmima" << renamed << afterRename;
    QTest::newRow("删除, deleted and another a01 added") << "cmdDelete" << readded << QStringList{"a01", "b02", "System"};
}

// User a01 is selected in 用户设置; another administrator renames it, or deletes it and adds
// another a01, before the button is pressed: the one text at once, no dialog and no question,
// nothing written, and the list shows what the file holds.
void TstLauncherWindows::userGoneSinceTheListWasRead()
{
    QFETCH(QString, button);
    QFETCH(QString, other);
    QFETCH(QStringList, listed);
    Launcher l;
    l.addUser(QStringLiteral("a01"), {}, {{kAreaLedger, QStringLiteral("设备数据管理")}}, QStringLiteral("王"));
    l.addUser(QStringLiteral("b02"), {}, {{kAreaLedger, QStringLiteral("设备数据管理")}});
    l.logInAs(QStringLiteral("System"));
    l.app.current_subsystem = kAreaLedger;
    const QSqlDatabase db = l.app.userDb();
    DbError e;
    Connection second = Connection::open(userDbPath(l.t.base()), &e);
    QVERIFY(!e);
    FormSystem sys(l.app);
    sys.show();
    sys.refreshUsers(QStringLiteral("a01"));
    // The row's statements are split on "; " and run one by one.
    for (const QString &statement : other.split(QStringLiteral("; ")))
        mustExec(second.db(), statement);
    const auto stored = [&] {
        // rowid is part of the snapshot, so a row rewritten in place differs from the one taken
        // before.
        return column(db, QStringLiteral("SELECT rowid || '|' || UserID || '|' || ifnull(UserName, '') || '|' || "
                                         "ifnull(Password, '') FROM UserTable ORDER BY rowid"))
            + column(db, QStringLiteral("SELECT UserID || '|' || UserPurview FROM UserPurview ORDER BY rowid"));
    };
    const QStringList before = stored();
    msg::Script boxes;
    boxes.answer(QMessageBox::Yes);
    QStringList opened; // any dialog the button opened, closed at once
    // Every modal other than sys is logged and closed at once. The list must stay empty, and a
    // dialog opened by mistake cannot block the click.
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget(); w && w != &sys) {
            opened << w->objectName();
            w->close();
        }
    });
    watch.start();
    QTest::mouseClick(child<QPushButton>(&sys, button), Qt::LeftButton);
    watch.stop();
    QCOMPARE(opened, QStringList());
    QCOMPARE(boxes.texts(), QStringList{kRowGoneText});
    QCOMPARE(stored(), before);
    QStringList shown;
    for (int r = 0; r < sys.DBGrid1->model()->rowCount(); ++r)
        shown << sys.DBGrid1->model()->index(r, 0).data().toString();
    QCOMPARE(shown, listed);
    QVERIFY(!sys.selectedUser().isEmpty());
}

void TstLauncherWindows::departmentPickedAgainIsSaved_data()
{
    QTest::addColumn<bool>("picked"); // the user opens the list and picks the department it shows
    QTest::addColumn<int>("answer");  // to the question about the other program's change
    QTest::addColumn<QString>("stored");
    // answer is the reply to the conflict question. NoButton is used where no question is
    // expected.
    QTest::newRow("left alone: the other program's department stays") << false << int(QMessageBox::NoButton) << "二车间";
    QTest::newRow("picked again, kept") << true << int(QMessageBox::Yes) << "一车间";
    QTest::newRow("picked again, the stored one taken") << true << int(QMessageBox::No) << "二车间";
}

// 修改 of a user in 一车间; another program moves the user to 二车间 while the dialog is open. A
// department the user picks again is the user's change although it is the one shown: it is
// compared with the other program's, and the user decides.
void TstLauncherWindows::departmentPickedAgainIsSaved()
{
    QFETCH(bool, picked);
    QFETCH(int, answer);
    QFETCH(QString, stored);
    Launcher l;
    l.t.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    l.t.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    l.addUser(QStringLiteral("a01"), {});
    // With no WHERE clause, every user row is set to 一车间.
    mustExec(l.app.userDb(), QStringLiteral("UPDATE UserTable SET bmnm = '一车间'"));
    DbError e;
    Connection second = Connection::open(userDbPath(l.t.base()), &e);
    QVERIFY(!e);
    msg::Script boxes;
    // The row's reply is scripted before the dialog opens.
    boxes.answer(QMessageBox::StandardButton(answer));
    FormUserEdit edit(l.app, QStringLiteral("a01"));
    edit.show();
    QCOMPARE(edit.ComboDepartment->currentText(), QStringLiteral("一车间"));
    if (picked) {
        edit.ComboDepartment->setFocus();
        // F4 opens the list on the current item, and Return picks that same item again.
        QTest::keyClick(edit.ComboDepartment, Qt::Key_F4); // opens the list on the department shown
        QTRY_VERIFY(edit.ComboDepartment->view()->isVisible());
        QTest::keyClick(edit.ComboDepartment->view(), Qt::Key_Return);
        QCOMPARE(edit.ComboDepartment->currentText(), QStringLiteral("一车间"));
    }
    // The other program moves the user while the dialog is open.
    mustExec(second.db(), QStringLiteral("UPDATE UserTable SET bmnm = '二车间'"));
    QTest::mouseClick(edit.cmdOK, Qt::LeftButton);
    // The conflict question is asked only when the department was picked. Yes keeps 一车间, and No
    // takes the other program's 二车间.
    QCOMPARE(boxes.count(), picked ? 1 : 0);
    if (picked)
        QCOMPARE(boxes.shown().first().title, gui::kEditConflictTitle);
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    QCOMPARE(users::find(l.app.userDb(), QStringLiteral("a01"))->department, stored);
}

void TstLauncherWindows::backupTab()
{
    Launcher l;
    // The page works on the spares area.
    l.app.current_subsystem = kAreaSpares;
    msg::Script boxes;
    BackupPage page(l.app, nullptr);
    page.load();
    // The page starts on option 0, where browsing is disabled. Option 1 enables the path box and
    // the browse button.
    QVERIFY(page.Option1[0]->isChecked());
    QVERIFY(!page.txtLiulan->isEnabled() && !page.Cmdliulan->isEnabled());
    page.Option1[1]->click();
    QVERIFY(page.txtLiulan->isEnabled() && page.Cmdliulan->isEnabled());

    filedlg::Script dialogs;
    // Three scripted answers, used in order: the live database, a backup file, and an empty answer
    // that stands for a cancelled dialog.
    dialogs.answer(equipmentDbPath(l.t.base())).answer(QStringLiteral("/backups/CK_2_1999_2003715.mdb")).answer({});
    page.Cmdliulan->click();
    // Choosing the live database itself is refused, and the box stays empty.
    QCOMPARE(boxes.lastText(), BackupRules::kSourceIsDatabase);
    QVERIFY(page.txtLiulan->text().isEmpty());
    page.Cmdliulan->click();
    QCOMPARE(page.txtLiulan->text(), QStringLiteral("/backups/CK_2_1999_2003715.mdb"));
    // source_title holds the file name without its folder.
    QCOMPARE(page.source_title, QStringLiteral("CK_2_1999_2003715.mdb"));
    page.Cmdliulan->click(); // cancelled: the box keeps its text
    QCOMPARE(page.source_title, QStringLiteral("CK_2_1999_2003715.mdb"));
    // The first file dialog's filter starts with the Access entry.
    QVERIFY(dialogs.asked().first().filter.startsWith(QStringLiteral("Microsoft Access 数据库(*.mdb)")));

    // The database typed into the box by another of its names is refused before any question.
    const QString linked = QDir(l.t.base()).filePath(QStringLiteral("equipmentdata_2003715.db"));
    const QByteArray database = QFile::encodeName(equipmentDbPath(l.t.base()));
    // A hard link gives the same database a second path. Refusing it takes more than comparing the
    // typed text with the database path.
    QVERIFY(::link(database.constData(), QFile::encodeName(linked).constData()) == 0);
    const QString kept = page.txtLiulan->text();
    page.txtLiulan->clear();
    // The path is typed with native separators.
    QTest::keyClicks(page.txtLiulan, QDir::toNativeSeparators(linked));
    boxes.clear();
    page.cmdOK->click();
    // Only the refusal is shown; neither restore question is asked.
    QCOMPARE(boxes.texts(), QStringList{BackupRules::kSourceIsDatabase});
    page.txtLiulan->setText(kept);

    // Answering No to either question restores nothing.
    boxes.clear();
    // Yes to the first question and No to the second restores nothing, so the done text never
    // appears.
    boxes.answer(QMessageBox::Yes).answer(QMessageBox::No);
    page.cmdOK->click();
    QCOMPARE(boxes.texts(), QStringList({"现在开始恢复吗？", "确实要进行该项操作吗？"}));
}

void TstLauncherWindows::ownPassword()
{
    Launcher l;
    // a01's stored password is Lathe1.
    l.addUser(QStringLiteral("a01"), QStringLiteral("Lathe1"), {{kAreaLedger, QStringLiteral("设备数据管理")}});
    l.logInAs(QStringLiteral("a01"));
    l.app.current_subsystem = kAreaLedger;
    msg::Script boxes;
    FormOthers w(l.app);
    w.show();
    // The old password differs only in case, so it is refused and the focus returns to the first
    // box.
    w.txtPWD[0]->setText(QStringLiteral("lathe1"));
    w.txtPWD[1]->setText(QStringLiteral("Drill4"));
    w.txtPWD[2]->setText(QStringLiteral("Drill4"));
    w.cmdOK->click();
    QCOMPARE(boxes.lastText(), users::kOldPasswordMessage);
    QTRY_COMPARE(QApplication::focusWidget(), w.txtPWD[0]);
    w.txtPWD[0]->setText(QStringLiteral("Lathe1"));
    w.cmdOK->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const QString stored =
        sql::scalar(l.app.userDb(), QStringLiteral("SELECT Password FROM UserTable WHERE UserID = 'a01'")).toString();
    QVERIFY(passwords::matches(stored, QStringLiteral("Drill4")));
}

// The class is declared in this .cpp with Q_OBJECT, so its moc output must be included here.
QTEST_MAIN(TstLauncherWindows)
#include "tst_launcher_windows.moc"
