// manage's rules without windows: login, users and passwords, rights, backup and restore.
#include "backup/BackupRules.h"
#include "backup/DatabaseFiles.h"
#include "core/Clock.h"
#include "core/InUseLock.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "core/SafeFile.h"
#include "core/Transaction.h"
#include "LauncherBase.h"
#include "fixture/AccessFile.h"
#include "login/LoginRules.h"
#include "login/Passwords.h"
#include "rights/RightsRules.h"
#include "session/ProgramAreas.h"
#include "users/UserStore.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace qorva;
using namespace qorva::launcher;
using namespace qorva::test;

// Registers LoginRules::Result with Qt's meta-type system. QTest::addColumn and QFETCH in login
// need that registration to store the enum in a data row and read it back.
Q_DECLARE_METATYPE(qorva::launcher::LoginRules::Result)

namespace {

// Test fixture: the fresh installation of LauncherBase plus a count of one user's rights rows.
struct Launcher : LauncherBase {
    // Counts UserPurview rows whose UserID equals id under the column's own comparison. deleteUser
    // uses it to show that a removed user's rows are gone while a neighbour keeps both of its
    // rows.
    qint64 rightsOf(const QString &id) { return count(users(), QStringLiteral("UserPurview"), QStringLiteral("UserID = ?"), {id}); }
};

// Lists a user's rights as "area:right" strings, built from the SortName and UserPurview columns.
// storeRights and userChangesAreAtomic compare these strings with exact lists.
QStringList userRights(const QSqlDatabase &db, const QString &id)
{
    QStringList out;
    // COLLATE BINARY makes the id match in exact letter case, whatever collation the column has.
    // That lets editUser tell whether rows moved to "a02", stayed under "a01" or took another
    // spelling. ORDER BY rowid keeps insertion order.
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT SortName || ':' || UserPurview FROM UserPurview WHERE UserID = ? "
                                              "COLLATE BINARY ORDER BY rowid"),
                           {id});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Returns the SHA-256 of the whole file, so tests can compare before and after and prove that a
// refused step wrote nothing.
QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs statements on the equipment database through a connection of its own, closed at once,
// as the other programs would.
void onEquipment(const QString &base, const QStringList &statements)
{
    DbError e;
    // The connection lives only until the function returns, so no handle stays on the equipment
    // database when a later backup or restore takes its lock.
    Connection c = Connection::open(equipmentDbPath(base), &e);
    QVERIFY2(!e, qPrintable(e.text));
    // Statements run in list order on this one connection.
    for (const QString &s : statements)
        mustExec(c.db(), s);
}

qint64 countOnEquipment(const QString &path, const QString &table)
{
    DbError e;
    // The file is opened read-only so that counting never changes the backup or live file being
    // checked.
    Connection c = Connection::open(path, &e, OpenMode::ReadOnly);
    // -1 when the open fails, which tells a missing or unreadable file apart from an empty table.
    return e ? -1 : count(c.db(), table);
}

// A small SQLite file with the given tables.
QString makeDatabase(const QString &path, const QStringList &tables)
{
    // The old file is removed and an empty one created, so Connection::open starts from a blank
    // file and not from what an earlier row left there.
    QFile::remove(path);
    QFile(path).open(QIODevice::WriteOnly);
    DbError e;
    Connection c = Connection::open(path, &e);
    for (const QString &t : tables)
        mustExec(c.db(), QStringLiteral("CREATE TABLE \"%1\" (x)").arg(t));
    // Leaves the file in rollback-journal mode, so all of its content sits in the one file handed
    // to checkSource and restore, with no write-ahead log beside it.
    mustExec(c.db(), QStringLiteral("PRAGMA journal_mode=DELETE"));
    return path;
}

// The edit dialog's save of a user it has just read and shown; conflicts are a failure here.
Outcome editUserAsRead(const QSqlDatabase &db, const QString &id, const UserRow &row)
{
    // Re-reads the row right before saving, so the snapshot matches what is stored and edit sees
    // no field changed by anyone else.
    const std::optional<UserRow> read = users::find(db, id);
    if (!read)
        return Outcome::fail(DbError::make(1, QStringLiteral("no user")));
    QList<FieldConflict> conflicts;
    const Outcome o = users::edit(db, users::snapshot(*read), row, &conflicts);
    // A non-empty conflict list becomes a failure with code 1 even when edit reported success. An
    // unknown id fails the same way before edit is tried.
    return conflicts.isEmpty() ? o : Outcome::fail(DbError::make(1, QStringLiteral("conflict")));
}

} // namespace

// Each private slot is one test function. QTest first runs a slot's _data companion and then runs
// the slot once for each row that companion added.
class TstLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void login_data();
    void login();
    void wrongPasswordsEndTheRun();
    void idList();

    void addUser();
    void editUser_data();
    void editUser();
    void editUserKeepsOtherChanges();
    void userChangesAreAtomic();
    void goneUser_data();
    void goneUser();
    void userReachedOnlyAsRead_data();
    void userReachedOnlyAsRead();
    void deleteUser();
    void passwords();

    void rightsLists_data();
    void rightsLists();
    void storeRights();

    void backupRestoreRoundTrip();
    void restoredOlderBackupDrawsAboveNamingRows();
    void refusedWhileHeld();
    void backupTargetChecks_data();
    void backupTargetChecks();
    void backupRefusedByFileSystem_data();
    void backupRefusedByFileSystem();
    void restoreRefusesWhatIsNotAnEquipmentDatabase_data();
    void restoreRefusesWhatIsNotAnEquipmentDatabase();
    void storeNames_data();
    void storeNames();
    void sparesArea();
};

void TstLauncher::login_data()
{
    QTest::addColumn<QString>("systemPassword");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<LoginRules::Result>("result");
    QTest::addColumn<QString>("message");

    using R = LoginRules::Result;
    // One text serves every wrong-password row, whether the cause was letter case or an empty box
    // for a set password.
    const QString wrong = QStringLiteral("口令错误，请重新输入！");
    // The rows cover these cases: the exact id System logs in, while lower-case "system" is an
    // ordinary id refused for lack of rights; passwords compare case-sensitively, while ordinary
    // ids match in any case; and an id full of quotes is looked up as plain text and ends as
    // unknown.
    QTest::newRow("System, empty password") << "" << "System" << "" << R::LoggedIn << "";
    QTest::newRow("System, password set") << "Gear7" << "System" << "Gear7" << R::LoggedIn << "";
    QTest::newRow("System, other letter case") << "Gear7" << "System" << "gear7" << R::WrongPassword << wrong;
    QTest::newRow("System, empty box for a set password") << "Gear7" << "System" << "" << R::WrongPassword << wrong;
    QTest::newRow("system in lower case needs rights")
        << "" << "system" << "" << R::NoRights << "\"system\"用户没有任何权限，请以\"System\"登录添加权限！";
    QTest::newRow("user with rights") << "" << "a01" << "Lathe1" << R::LoggedIn << "";
    QTest::newRow("user id in other case") << "" << "A01" << "Lathe1" << R::LoggedIn << "";
    QTest::newRow("user, wrong password") << "" << "a01" << "lathe1" << R::WrongPassword << wrong;
    QTest::newRow("user without rights")
        << "" << "b02" << "" << R::NoRights << "\"b02\"用户没有任何权限，请以\"System\"登录添加权限！";
    QTest::newRow("unknown id") << "" << "zz" << "" << R::UnknownId << "无编号为\"zz\"的用户！";
    QTest::newRow("injection text") << "" << "x' or '1'='1" << "" << R::UnknownId << "无编号为\"x' or '1'='1\"的用户！";
}

void TstLauncher::login()
{
    QFETCH(QString, systemPassword);
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(LoginRules::Result, result);
    QFETCH(QString, message);

    Launcher l;
    // The System password is set only for rows that name one; setPassword takes the new value and
    // its repetition.
    if (!systemPassword.isEmpty())
        QVERIFY(users::setPassword(l.users(), QStringLiteral("System"), systemPassword, systemPassword).ok());
    l.addUser(QStringLiteral("a01"), QStringLiteral("Lathe1"), {{kAreaDynamic, QStringLiteral("设备点检")}},
              QStringLiteral("张工"));
    l.addUser(QStringLiteral("b02"), {});
    // A handover record is written first, so the test can show that a failed login leaves it as it
    // was while a successful one replaces it.
    writeLogin({QStringLiteral("old"), QStringLiteral("旧"), QStringLiteral("1999.01.01")});

    LoginRules rules(l.app);
    // logIn receives the chosen working date; on success the handover holds it as "2003.03.01".
    QCOMPARE(rules.logIn(id, password, QDate(2003, 3, 1)), result);
    QCOMPARE(rules.message(), message);
    // No row ends with a database error, refusals included; refusals are told apart only by result
    // and message.
    QVERIFY(!rules.error());
    const auto handed = readLogin();
    QVERIFY(handed);
    if (result == LoginRules::Result::LoggedIn) {
        // The id exactly as typed, the stored name, the chosen date.
        QCOMPARE(handed->number, id);
        // System is stored without a name, so its handover carries an empty name, while a01
        // carries the name given at addUser.
        QCOMPARE(handed->name, id == QLatin1String("System") ? QString() : QStringLiteral("张工"));
        QCOMPARE(handed->date, QStringLiteral("2003.03.01"));
        // login_user_id on the shared app object is filled only on success; the else branch shows
        // it stays empty after any refusal.
        QCOMPARE(l.app.login_user_id, id);
    } else {
        QCOMPARE(handed->number, QStringLiteral("old"));
        QCOMPARE(handed->date, QStringLiteral("1999.01.01"));
        // A refusal neither rewrites the handover nor sets the logged-in user.
        QVERIFY(l.app.login_user_id.isEmpty());
    }
}

void TstLauncher::wrongPasswordsEndTheRun()
{
    Launcher l;
    l.addUser(QStringLiteral("a01"), QStringLiteral("Lathe1"), {{kAreaLedger, QStringLiteral("设备数据管理")}});
    l.addUser(QStringLiteral("b02"), QStringLiteral("Mill2"));
    // The wrong-password count lives in this LoginRules object, so all four attempts must go
    // through the same instance.
    LoginRules rules(l.app);
    using R = LoginRules::Result;
    const QDate day(2003, 7, 5);
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(rules.logIn(QStringLiteral("a01"), QStringLiteral("x"), day), R::WrongPassword);
        // Each WrongPassword raises failed_tries by exactly one: 1, 2, then 3.
        QCOMPARE(rules.failed_tries(), i);
        // Neither an unknown id nor a refusal for rights counts as a wrong password.
        QCOMPARE(rules.logIn(QStringLiteral("nobody"), QStringLiteral("x"), day), R::UnknownId);
        QCOMPARE(rules.logIn(QStringLiteral("b02"), QStringLiteral("Mill2"), day), R::NoRights);
        // The count is unchanged after the UnknownId and NoRights attempts of the same round.
        QCOMPARE(rules.failed_tries(), i);
    }
    // The fourth, even for another id and even when that id's password would be right later.
    QCOMPARE(rules.logIn(QStringLiteral("System"), QStringLiteral("x"), day), R::Closing);
    // No handover record exists after Closing: none was written earlier in this test, and the
    // closing attempt writes none.
    QVERIFY(!readLogin());
}

void TstLauncher::idList()
{
    Launcher l;
    l.addUser(QStringLiteral("Admin"), {});
    l.addUser(QStringLiteral("0001"), {});
    l.addUser(QStringLiteral("zz"), {});
    l.addUser(QString(), {});
    LoginRules rules(l.app);
    // ids puts System first and then the other ids sorted: "0001" before "Admin" before "zz". The
    // user added with an empty id is left out.
    QCOMPARE(rules.ids(), QStringList({"System", "0001", "Admin", "zz"}));
    // find matches in any letter case and returns the id as stored ("Admin" for "ADMIN").
    QCOMPARE(rules.find(QStringLiteral("ADMIN"))->id, QStringLiteral("Admin"));
    // An id with quotes finds nothing instead of matching every row.
    QVERIFY(!rules.find(QStringLiteral("x' or '1'='1")));
}

void TstLauncher::addUser()
{
    Launcher l;
    const QSqlDatabase db = l.users();
    const UserRow row{QStringLiteral("a01"), QStringLiteral("张工"), QStringLiteral("一车间"), QStringLiteral("钳工")};
    QVERIFY(users::add(db, row, QStringLiteral("Lathe1")).ok());
    // The Password column is read straight from UserTable to check what add stored, rather than
    // what users::find returns.
    const QString stored = sql::scalar(db, QStringLiteral("SELECT Password FROM UserTable WHERE UserID = 'a01'")).toString();
    // add stores an Argon2id encoded string, never the typed text; passwords::matches then checks
    // "Lathe1" against that string.
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored.contains(QLatin1String("Lathe1")));
    QVERIFY(passwords::matches(stored, QStringLiteral("Lathe1")));
    QCOMPARE(users::find(db, QStringLiteral("A01"))->department, QStringLiteral("一车间"));
    // A new user starts with no rights rows.
    QCOMPARE(l.rightsOf(QStringLiteral("a01")), 0);

    // Duplicates are found in any letter case, and the built-in System user counts too. The
    // refusal also names the form field to focus.
    for (const QString &id : {QStringLiteral("A01"), QStringLiteral("system")}) {
        const Outcome o = users::add(db, {id, {}, {}, {}}, {});
        QCOMPARE(o.refusal, users::kDuplicateIdMessage);
        QCOMPARE(o.focus, QStringLiteral("txtUserNo"));
    }
    // An id made only of spaces is refused as empty.
    QCOMPARE(users::add(db, {QStringLiteral("  "), {}, {}, {}}, {}).refusal, users::kEmptyIdMessage);
    // Two rows remain, System and a01; the refused adds wrote nothing.
    QCOMPARE(count(db, QStringLiteral("UserTable")), 2);
}

void TstLauncher::editUser_data()
{
    QTest::addColumn<QString>("newId");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("rightsOwner"); // who holds the two rights rows afterwards (exact case)

    // A new id takes both rights rows with it. A change of letter case alone renames the user row
    // but leaves the rights under "a01". A refused save keeps everything as it was.
    QTest::newRow("new id: the rights move") << "a02" << "" << "a02";
    QTest::newRow("letter case only: rights untouched") << "A01" << "" << "a01";
    QTest::newRow("id of another user") << "B02" << users::kDuplicateIdMessage << "a01";
    QTest::newRow("empty id") << " " << users::kEmptyIdMessage << "a01";
}

void TstLauncher::editUser()
{
    QFETCH(QString, newId);
    QFETCH(QString, refusal);
    QFETCH(QString, rightsOwner);

    Launcher l;
    const Rights rights{{kAreaLedger, QStringLiteral("设备数据管理")}, {kAreaDynamic, QStringLiteral("一级保养")}};
    l.addUser(QStringLiteral("a01"), QStringLiteral("Lathe1"), rights);
    l.addUser(QStringLiteral("b02"), {});
    // editUserAsRead reads and saves in one go, so any refusal here comes from users::edit itself.
    const Outcome o = editUserAsRead(l.users(), QStringLiteral("a01"),
                                     {newId, QStringLiteral("李工"), QStringLiteral("二车间"), QStringLiteral("备注")});
    QCOMPARE(o.refusal, refusal);
    QVERIFY(!o.error);
    QCOMPARE(userRights(l.users(), rightsOwner).size(), 2);
    // After a refusal the user is still found as "a01"; after success it is found under the new
    // id, spelled exactly as typed.
    const QString nowId = refusal.isEmpty() ? newId : QStringLiteral("a01");
    const auto user = users::find(l.users(), nowId);
    QVERIFY(user);
    QCOMPARE(user->id, nowId); // letter case as typed
    // a01 was added without a name, so a refused save leaves the name empty rather than the typed
    // "李工".
    QCOMPARE(user->name, refusal.isEmpty() ? QStringLiteral("李工") : QString());
    // The password stays.
    LoginRules rules(l.app);
    // An edit carries no password, and the old one still logs in under the current id.
    QCOMPARE(rules.logIn(nowId, QStringLiteral("Lathe1"), QDate(2003, 7, 5)), LoginRules::Result::LoggedIn);
}

// The ledger renames the user's department while the edit dialog is open: a save that did not
// touch the department keeps the new name; one that changed it too names the field and writes
// nothing until the user chose.
void TstLauncher::editUserKeepsOtherChanges()
{
    Launcher l;
    const QSqlDatabase db = l.users();
    l.addUser(QStringLiteral("a01"), {});
    // bmnm is the department column that UserRow::department reads. The row gets a department and
    // name before the dialog reads it.
    mustExec(db, QStringLiteral("UPDATE UserTable SET bmnm = '一车间', UserName = '王' WHERE UserID = 'a01'"));
    const UserRow read = *users::find(db, QStringLiteral("a01"));
    // The snapshot is the merge base: the values the dialog showed.
    RowSnapshot snapshot = users::snapshot(read);
    // The other writer changes department and memo after the read, so the stored row now differs
    // from the snapshot in those two fields.
    mustExec(db, QStringLiteral("UPDATE UserTable SET bmnm = '机加车间', memo = '调岗' WHERE UserID = 'a01'"));

    QList<FieldConflict> conflicts;
    // typed starts from read, so only the name differs from the snapshot. edit writes that field
    // alone and keeps the other writer's department and memo.
    UserRow typed = read;
    typed.name = QStringLiteral("王工");
    QVERIFY(users::edit(db, snapshot, typed, &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    UserRow now = *users::find(db, QStringLiteral("a01"));
    QCOMPARE(now.name, QStringLiteral("王工"));
    QCOMPARE(now.department, QStringLiteral("机加车间"));
    QCOMPARE(now.memo, QStringLiteral("调岗"));

    // Both sides changed the department.
    snapshot = users::snapshot(read);
    typed.department = QStringLiteral("二车间");
    QVERIFY(users::edit(db, snapshot, typed, &conflicts).ok());
    // edit still reports ok but returns one conflict, with the field's caption and the stored
    // value, and writes nothing: the stored department stays.
    QCOMPARE(conflicts.size(), 1);
    QCOMPARE(conflicts.at(0).caption, QStringLiteral("所属部门"));
    QCOMPARE(conflicts.at(0).stored.toString(), QStringLiteral("机加车间"));
    QCOMPARE(users::find(db, QStringLiteral("a01"))->department, QStringLiteral("机加车间"));
    // The user keeps the own value: it is saved once asked.
    snapshot.settle(conflicts, false);
    QVERIFY(users::edit(db, snapshot, typed, &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(users::find(db, QStringLiteral("a01"))->department, QStringLiteral("二车间"));
}

void TstLauncher::goneUser_data()
{
    QTest::addColumn<QString>("save");
    // Each row names one save path. The "unchanged" rows show that even a save that would change
    // nothing reports the row as gone.
    QTest::newRow("edit, a field changed") << "edit";
    QTest::newRow("edit, nothing changed") << "edit unchanged";
    QTest::newRow("edit, a new id") << "edit id";
    QTest::newRow("rights") << "rights";
    QTest::newRow("rights, nothing changed") << "rights unchanged";
    QTest::newRow("password set") << "password";
    QTest::newRow("own password") << "own password";
}

// Another administrator deletes the user while a dialog of this one is open: its save says the
// user is gone and writes nothing; a user added later under the number starts with no rights.
void TstLauncher::goneUser()
{
    QFETCH(QString, save);
    Launcher l;
    const QSqlDatabase db = l.users();
    l.addUser(QStringLiteral("a01"), {}, {{kAreaDynamic, QStringLiteral("设备润滑")}});
    const UserRow read = *users::find(db, QStringLiteral("a01"));
    // The rights are read before the deletion; every save path is later checked against this list.
    const QStringList rightsRead = loadRights(db, QStringLiteral("a01"), kAreaDynamic);
    {
        DbError e;
        // A second connection deletes only the user row; the UserPurview rows for a01 stay behind.
        Connection other = Connection::open(userDbPath(l.t.base()), &e);
        QVERIFY(!e);
        mustExec(other.db(), QStringLiteral("DELETE FROM UserTable WHERE UserID = 'a01'"));
        // an older version left the rights behind
    }
    UserRow typed = read;
    DbError e;
    QList<FieldConflict> conflicts;
    // edit is tried three ways: with a changed name, with no change at all, and with a new id.
    if (save.startsWith(QLatin1String("edit"))) {
        if (save == QLatin1String("edit"))
            typed.name = QStringLiteral("王工");
        if (save == QLatin1String("edit id"))
            typed.id = QStringLiteral("a02");
        e = users::edit(db, users::snapshot(read), typed, &conflicts).error;
    } else if (save.startsWith(QLatin1String("rights"))) {
        // Either grants one more right or stores the same list as read.
        e = launcher::storeRights(db, QStringLiteral("a01"), kAreaDynamic, rightsRead,
                                  save == QLatin1String("rights") ? QStringList{QStringLiteral("设备完好")} : rightsRead);
    } else if (save == QLatin1String("password")) {
        e = users::setPassword(db, QStringLiteral("a01"), QStringLiteral("x"), QStringLiteral("x")).error;
    } else {
        // a01 has no password, so an empty old password is the right one here.
        e = users::changeOwnPassword(db, QStringLiteral("a01"), {}, QStringLiteral("x"), QStringLiteral("x")).error;
    }
    // Every path reports the row as gone with the one fixed text, instead of inserting a new row
    // or touching other rows.
    QVERIFY2(e.isRowGone(), qPrintable(e.text));
    QCOMPARE(e.text, kRowGoneText);
    QVERIFY(conflicts.isEmpty());
    // Neither a01 nor a02 came back, so no save recreated the user.
    QCOMPARE(count(db, QStringLiteral("UserTable"), QStringLiteral("UserID IN ('a01', 'a02')")), 0);
    QCOMPARE(userRights(db, QStringLiteral("a02")).size(), 0);
    // The leftover rights rows stay exactly as read.
    QCOMPARE(loadRights(db, QStringLiteral("a01"), kAreaDynamic), rightsRead);

    // Adding "A01" clears the leftover rows stored under "a01", so the new user starts with none
    // although its id differs in case.
    QVERIFY(users::add(db, {QStringLiteral("A01"), {}, {}, {}}, {}).ok());
    QCOMPARE(userRights(db, QStringLiteral("a01")).size(), 0);
}

void TstLauncher::userReachedOnlyAsRead_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("other"); // another administrator, after the dialog read user a01
    // These are three changes another administrator might make. The third is two statements joined
    // by "; ", which userReachedOnlyAsRead splits and runs in turn.
    const struct {
        const char *name;
        const char *sql;
    } others[] = {
        {"renamed", "UPDATE UserTable SET UserID = 'a09' WHERE UserID = 'a01'"},
        {"id given to another user",
         "UPDATE UserTable SET UserID = CASE UserID WHEN 'a01' THEN 'a09' ELSE 'a01' END WHERE UserID IN ('a01', 'b02')"},
        {"deleted, its id given to a new user", "DELETE FROM UserTable WHERE UserID = 'a01'; "
                                                "INSERT INTO UserTable (UserID, UserName) VALUES ('a01', '新人')"},
    };
    // Four saves times three changes give twelve rows, each named "save, change".
    for (const char *save : {"edit", "delete", "password", "rights"}) {
        for (const auto &o : others)
            QTest::addRow("%s, %s", save, o.name) << QString::fromLatin1(save) << QString::fromUtf8(o.sql);
    }
}

// A dialog read user a01 (its id and its row); another administrator renames it, or gives its id
// to another user: the dialog's save, delete, password or rights reach no other user; the one
// text, and nothing is written.
void TstLauncher::userReachedOnlyAsRead()
{
    QFETCH(QString, save);
    QFETCH(QString, other);
    Launcher l;
    const QSqlDatabase db = l.users();
    l.addUser(QStringLiteral("a01"), {}, {{kAreaDynamic, QStringLiteral("设备润滑")}});
    l.addUser(QStringLiteral("b02"), {}, {{kAreaDynamic, QStringLiteral("设备点检")}});
    const UserRow read = *users::find(db, QStringLiteral("a01"));
    const QStringList rightsRead = loadRights(db, QStringLiteral("a01"), kAreaDynamic);
    DbError e;
    // This connection stays open for the whole test and stands for the other administrator's
    // program.
    Connection second = Connection::open(userDbPath(l.t.base()), &e);
    QVERIFY(!e);
    for (const QString &statement : other.split(QStringLiteral("; ")))
        mustExec(second.db(), statement);
    // stored captures every user row (id, name, password) and every rights row in rowid order.
    // Equal lists before and after prove nothing was written anywhere.
    const auto stored = [&] {
        return column(db, QStringLiteral("SELECT UserID || '|' || ifnull(UserName, '') || '|' || ifnull(Password, '') FROM UserTable "
                                         "ORDER BY rowid"))
            + column(db, QStringLiteral("SELECT UserID || '|' || UserPurview FROM UserPurview ORDER BY rowid"));
    };
    const QStringList before = stored();

    QList<FieldConflict> conflicts;
    if (save == QLatin1String("edit")) {
        UserRow typed = read;
        typed.name = QStringLiteral("王工");
        e = users::edit(db, users::snapshot(read), typed, &conflicts).error;
    } else if (save == QLatin1String("delete")) {
        // delete, password and rights pass the rowid read with the row, binding the save to that
        // row and not to whichever row now carries the id "a01". edit receives only the snapshot
        // of the read row.
        e = users::remove(db, read.id, nullptr, read.rowid).error;
    } else if (save == QLatin1String("password")) {
        e = users::setPassword(db, read.id, QStringLiteral("x"), QStringLiteral("x"), read.rowid).error;
    } else {
        e = launcher::storeRights(db, read.id, kAreaDynamic, rightsRead, {QStringLiteral("设备完好")}, read.rowid);
    }
    // In every case the result is row-gone: when a01 was renamed, when its id moved to b02's row,
    // and when a new user took the id.
    QVERIFY2(e.isRowGone(), qPrintable(e.text));
    QCOMPARE(e.text, kRowGoneText);
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(stored(), before);
}

void TstLauncher::userChangesAreAtomic()
{
    Launcher l;
    const QSqlDatabase db = l.users();
    const Rights rights{{kAreaLedger, QStringLiteral("设备数据管理")}, {kAreaDynamic, QStringLiteral("一级保养")}};
    l.addUser(QStringLiteral("a01"), {}, rights);

    // The user row cannot be changed: the rights stay with the old id.
    mustExec(db, QStringLiteral("CREATE TEMP TRIGGER no_edit BEFORE UPDATE ON UserTable BEGIN SELECT RAISE(ABORT, 'x'); END"));
    // The rename has to update the user row and its rights. The blocked update fails the edit, the
    // rights stay under a01, and the user keeps its old id.
    QVERIFY(editUserAsRead(db, QStringLiteral("a01"), {QStringLiteral("a02"), {}, {}, {}}).error);
    QCOMPARE(userRights(db, QStringLiteral("a01")).size(), 2);
    QVERIFY(users::find(db, QStringLiteral("a01")));

    // The rights cannot be deleted: the user stays.
    mustExec(db, QStringLiteral("CREATE TEMP TRIGGER no_delete BEFORE DELETE ON UserPurview BEGIN SELECT RAISE(ABORT, 'x'); END"));
    // remove deletes the rights and the user; blocking the rights delete leaves the user in place
    // as well.
    QVERIFY(users::remove(db, QStringLiteral("a01")).error);
    QVERIFY(users::find(db, QStringLiteral("a01")));
    QCOMPARE(userRights(db, QStringLiteral("a01")).size(), 2);

    // Storing rights that fail half way leaves the old ones.
    mustExec(db, QStringLiteral("DROP TRIGGER no_delete"));
    // Aborts only the insert of one named right, so storeRights fails partway through its writes.
    mustExec(db, QStringLiteral("CREATE TEMP TRIGGER no_second BEFORE INSERT ON UserPurview WHEN NEW.UserPurview = '二级保养' "
                              "BEGIN SELECT RAISE(ABORT, 'x'); END"));
    // storeRights returns a DbError that tests true when set; here it must be set.
    QVERIFY(launcher::storeRights(db, QStringLiteral("a01"), kAreaDynamic, loadRights(db, QStringLiteral("a01"), kAreaDynamic),
                                  {QStringLiteral("设备完好"), QStringLiteral("二级保养")}));
    // Both original rights come back in their first order, so nothing of the failed store remains.
    QCOMPARE(userRights(db, QStringLiteral("a01")), QStringList({"固定资产:设备数据管理", "状态管理:一级保养"}));
}

void TstLauncher::deleteUser()
{
    Launcher l;
    const QSqlDatabase db = l.users();
    // In id order: a01, System, t1, u2, v3.
    for (const QString &id : {QStringLiteral("a01"), QStringLiteral("t1"), QStringLiteral("u2"), QStringLiteral("v3")})
        l.addUser(id, {}, {{kAreaLedger, QStringLiteral("设备数据管理")}, {kAreaSpares, QStringLiteral("查询")}});

    QString next;
    // remove matches "T1" in any case. next receives the id that follows the removed one in id
    // order.
    QVERIFY(users::remove(db, QStringLiteral("T1"), &next).ok());
    QCOMPARE(next, QStringLiteral("u2")); // the one after it
    QCOMPARE(l.rightsOf(QStringLiteral("t1")), 0);
    QCOMPARE(l.rightsOf(QStringLiteral("u2")), 2);
    // v3 is last in order, so next falls back to the id before it.
    QVERIFY(users::remove(db, QStringLiteral("v3"), &next).ok());
    QCOMPARE(next, QStringLiteral("u2")); // the last one deleted: the new last
    // a01, System and u2 remain.
    QCOMPARE(count(db, QStringLiteral("UserTable")), 3);
}

void TstLauncher::passwords()
{
    Launcher l;
    const QSqlDatabase db = l.users();
    l.addUser(QStringLiteral("a01"), QStringLiteral("Lathe1"), {{kAreaLedger, QStringLiteral("设备数据管理")}});
    // A new LoginRules per call starts with no failed tries, so earlier wrong attempts never add
    // up to Closing.
    auto logsIn = [&](const QString &id, const QString &password) {
        LoginRules rules(l.app);
        return rules.logIn(id, password, QDate(2003, 7, 5)) == LoginRules::Result::LoggedIn;
    };

    // New and repeated values differ only in letter case, so the pair is refused with the focus on
    // the repeat box, and the old password still logs in.
    Outcome o = users::setPassword(db, QStringLiteral("a01"), QStringLiteral("New1"), QStringLiteral("new1"));
    QCOMPARE(o.refusal, users::kRepeatMessage);
    QCOMPARE(o.focus, QStringLiteral("txtYZMima"));
    QVERIFY(logsIn(QStringLiteral("a01"), QStringLiteral("Lathe1")));
    // An empty pair clears a01's password, found here in any case; a01 then logs in with an empty
    // box.
    QVERIFY(users::setPassword(db, QStringLiteral("A01"), {}, {}).ok());
    QVERIFY(logsIn(QStringLiteral("a01"), {}));
    // Once System has a password, an empty box no longer logs it in.
    QVERIFY(users::setPassword(db, QStringLiteral("System"), QStringLiteral("Gear7"), QStringLiteral("Gear7")).ok());
    QVERIFY(!logsIn(QStringLiteral("System"), {}));
    QVERIFY(logsIn(QStringLiteral("System"), QStringLiteral("Gear7")));

    // "x" is not a01's current, empty password, so the refusal points at the first box.
    o = users::changeOwnPassword(db, QStringLiteral("a01"), QStringLiteral("x"), QStringLiteral("Own1"), QStringLiteral("Own1"));
    QCOMPARE(o.refusal, users::kOldPasswordMessage);
    QCOMPARE(o.focus, QStringLiteral("txtPWD(0)"));
    // The old password is right, but the repetition differs, so the third box takes the focus.
    o = users::changeOwnPassword(db, QStringLiteral("a01"), {}, QStringLiteral("Own1"), QStringLiteral("Own2"));
    QCOMPARE(o.refusal, users::kRepeatMessage);
    QCOMPARE(o.focus, QStringLiteral("txtPWD(2)"));
    QVERIFY(users::changeOwnPassword(db, QStringLiteral("a01"), {}, QStringLiteral("Own1"), QStringLiteral("Own1")).ok());
    QVERIFY(logsIn(QStringLiteral("a01"), QStringLiteral("Own1")));
}

void TstLauncher::rightsLists_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("steps"); // ">", ">>", "<", "<<", "1:n" / "2:n" select entry n of a list
    QTest::addColumn<QStringList>("list1");
    QTest::addColumn<QStringList>("list2");
    QTest::addColumn<int>("selected1");
    QTest::addColumn<int>("selected2");

    // all is the area's vocabulary in its own order. list1 shows the ungranted entries in that
    // order; list2 shows the stored rights in stored order.
    const QStringList all = vocabulary(kAreaDynamic);
    QTest::newRow("nothing granted") << QStringList() << "" << all << QStringList() << 0 << -1;
    QTest::newRow("all granted") << all << "" << QStringList() << all << -1 << 0;
    // A stored right outside the vocabulary still shows in list2 after the vocabulary right, and
    // list1 lists the six vocabulary entries not granted.
    QTest::newRow("foreign right kept")
        << QStringList{"运行台时", "设备完好"} << ""
        << QStringList{"一级保养", "二级保养", "设备点检", "设备状态检测", "设备润滑", "事故及维修"}
        << QStringList{"运行台时", "设备完好"} << 0 << 0;
    // "1:3 >" moves the fourth vocabulary entry, then "1:0 >" moves the first. list2 grows at its
    // end, selected2 is 1 for the entry just moved, and list1 keeps index 0 selected.
    QTest::newRow("grant two, in order")
        << QStringList() << "1:3 > 1:0 >"
        << QStringList{"二级保养", "设备点检", "设备状态检测", "设备润滑", "事故及维修"}
        << QStringList{"设备完好", "一级保养"} << 0 << 1;
    // After moving index 6, the last entry, six entries remain and the selection drops to index 5,
    // the new last.
    QTest::newRow("grant the last entry") << QStringList() << "1:6 >" << all.mid(0, 6) << QStringList{"事故及维修"} << 5 << 0;
    // ">>" appends the ungranted entries in vocabulary order after the one already stored.
    QTest::newRow("grant all after some") << QStringList{"设备润滑"} << ">>" << QStringList()
                                           << QStringList{"设备润滑", "一级保养", "二级保养", "设备点检", "设备完好",
                                                          "设备状态检测", "事故及维修"}
                                           << -1 << 0;
    // A withdrawn right goes to the end of list1, not back to its vocabulary place, and becomes
    // the selection there at index 5.
    QTest::newRow("withdraw one") << QStringList{"一级保养", "设备完好"} << "2:0 <"
                                  << QStringList{"二级保养", "设备点检", "设备状态检测", "设备润滑", "事故及维修", "一级保养"}
                                  << QStringList{"设备完好"} << 5 << 0;
    // "<<" returns every right in vocabulary order; an empty list has selection -1.
    QTest::newRow("withdraw all") << all << "<<" << all << QStringList() << 0 << -1;
    // With list1 empty, both ">" and ">>" leave both lists and their selections as they were.
    QTest::newRow("move on an empty list does nothing") << all << "> >>" << QStringList() << all << -1 << 0;
}

void TstLauncher::rightsLists()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, steps);
    RightsLists lists(stored, kAreaDynamic);
    // Steps run in order. "1:n" selects in list1, and any other token that is not a move is read
    // as "2:n".
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String(">"))
            lists.cmdadd();
        else if (step == QLatin1String(">>"))
            lists.cmdAddall();
        else if (step == QLatin1String("<"))
            lists.cmdremove();
        else if (step == QLatin1String("<<"))
            lists.cmdRemoveall();
        else if (step.startsWith(QLatin1String("1:")))
            lists.select1(step.mid(2).toInt());
        else
            lists.select2(step.mid(2).toInt());
    }
    QTEST(lists.List1(), "list1");
    QTEST(lists.List2(), "list2");
    QTEST(lists.selected1(), "selected1");
    QTEST(lists.selected2(), "selected2");
    // Each move button is enabled exactly when its source list has entries.
    QCOMPARE(lists.addEnabled(), !lists.List1().isEmpty());
    QCOMPARE(lists.removeEnabled(), !lists.List2().isEmpty());
}

void TstLauncher::storeRights()
{
    Launcher l;
    const QSqlDatabase db = l.users();
    l.addUser(QStringLiteral("a01"), {}, {{kAreaLedger, QStringLiteral("设备数据管理")}, {kAreaDynamic, QStringLiteral("设备润滑")}});
    // The currently stored list is passed as what was read, so each call acts like a dialog opened
    // just before.
    const auto store = [&](const QString &id, const QString &area, const QStringList &granted) {
        return launcher::storeRights(db, id, area, loadRights(db, id, area), granted);
    };
    // Stored under the id as the dialog was opened with; found again in any letter case.
    QVERIFY(!store(QStringLiteral("A01"), kAreaDynamic, {QStringLiteral("设备完好"), QStringLiteral("一级保养")}));
    QCOMPARE(loadRights(db, QStringLiteral("a01"), kAreaDynamic), QStringList({"设备完好", "一级保养"}));
    QCOMPARE(loadRights(db, QStringLiteral("a01"), kAreaLedger), QStringList({"设备数据管理"}));

    // Another administrator grants and withdraws while the dialog is open: what the dialog did not
    // change stays as the other left it.
    const QStringList read = loadRights(db, QStringLiteral("a01"), kAreaDynamic);
    QVERIFY(!launcher::storeRights(db, QStringLiteral("a01"), kAreaDynamic, read, {QStringLiteral("一级保养"), QStringLiteral("设备润滑")}));
    QVERIFY(!launcher::storeRights(db, QStringLiteral("a01"), kAreaDynamic, read,
                                   {QStringLiteral("设备完好"), QStringLiteral("二级保养"), QStringLiteral("设备润滑")}));
    QCOMPARE(loadRights(db, QStringLiteral("a01"), kAreaDynamic), QStringList({"设备润滑", "二级保养"}));

    // Withdrawing every right of every area locks the user out.
    QVERIFY(!store(QStringLiteral("a01"), kAreaDynamic, {}));
    QVERIFY(!store(QStringLiteral("a01"), kAreaLedger, {}));
    LoginRules rules(l.app);
    QCOMPARE(rules.logIn(QStringLiteral("a01"), {}, QDate(2003, 7, 5)), LoginRules::Result::NoRights);
}

void TstLauncher::backupRestoreRoundTrip()
{
    Launcher l;
    const QString base = l.t.base();
    const QString live = equipmentDbPath(base);
    // The equipment database already holds one department row, so the table counts 2 after this
    // insert.
    onEquipment(base, {QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (1, '01', '一车间', '一车间')")});
    l.app.current_subsystem = kAreaDynamic;
    BackupRules rules(l.app);
    // The database is for its owner and group only, and so is every copy of it.
    const QFile::Permissions ownerAndGroup = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    // Qt's ReadUser, WriteUser and ExeUser bits describe the current user's access, not the file
    // mode. They are masked out so only the owner, group and other bits are compared.
    const auto modeOf = [](const QString &path) {
        return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    QVERIFY(QFile::setPermissions(live, ownerAndGroup));

    const QString target = QDir(base).filePath(QStringLiteral("b1.db"));
    QStringList offered;
    // backup asks the chooser once per file with a proposed name. The returned path is the target;
    // an empty string cancels.
    const auto r = rules.backup([&](const QString &name, const QString &) {
        offered << name;
        return target;
    });
    QCOMPARE(r.message, BackupRules::kBackupDone);
    // The proposed name ends with the fixed date 5 July 2003 as year, month and day without zero
    // padding: "200375".
    QCOMPARE(offered, QStringList{"equipmentdata_200375.db"});
    QCOMPARE(countOnEquipment(target, QStringLiteral("department")), 2);
    QCOMPARE(modeOf(target), ownerAndGroup);
    QCOMPARE(modeOf(live), ownerAndGroup);
    // The compaction file does not outlive a successful backup.
    QVERIFY(!QFile::exists(rules.compactionPath()));
    const BackupRules::Record rec = rules.record();
    QCOMPARE(rec.date, QStringLiteral("2003-07-05"));
    // The record carries the date in ISO form, a version and the target path behind a prefix.
    QCOMPARE(rec.version, QStringLiteral("V3.0"));
    QCOMPARE(rec.path, QStringLiteral("备份路径：") + target);
    // The ledger's area shows the same record.
    l.app.current_subsystem = kAreaLedger;
    QCOMPARE(BackupRules(l.app).record().path, rec.path);

    onEquipment(base, {QStringLiteral("DELETE FROM department WHERE Number = '01'")});
    QCOMPARE(countOnEquipment(live, QStringLiteral("department")), 1);
    // checkSource trims the spaces around the path; an empty result means the source is accepted.
    QCOMPARE(rules.checkSource(QStringLiteral(" ") + target + QStringLiteral(" ")), QString());
    QCOMPARE(rules.restore(target, QStringLiteral("b1.db")).message, BackupRules::kRestoreDone);
    QCOMPARE(countOnEquipment(live, QStringLiteral("department")), 2);
    QCOMPARE(modeOf(live), ownerAndGroup);
    // After the restore, tablesOf on the live file still reports ok.
    QVERIFY(launcher::files::tablesOf(live, true).ok);
    QVERIFY(!QFile::exists(rules.compactionPath()));
    // Even a backup lying where the compaction file goes is restored, not lost.
    QVERIFY(QFile::copy(target, rules.compactionPath()));
    QCOMPARE(rules.restore(rules.compactionPath(), {}).message, BackupRules::kRestoreDone);
    // Restoring from the compaction path itself works and leaves that file in place.
    QVERIFY(QFile::exists(rules.compactionPath()));
    // A restore writes no backup record.
    QCOMPARE(count(l.users(), QStringLiteral("backupinfo")), 1);
}

// A backup of a file made before the key draws looked at the rows naming a key: it lacks the
// indexes they read through and holds rows naming keys above every key of their table. It is
// restored as any backup, and the restored file draws its next keys above those rows.
void TstLauncher::restoredOlderBackupDrawsAboveNamingRows()
{
    Launcher l;
    const QString base = l.t.base();
    l.app.current_subsystem = kAreaLedger;
    BackupRules rules(l.app);
    const QString backup = QDir(base).filePath(QStringLiteral("b1.db"));
    // The backup is taken from the current file, so it has every table and index; the statements
    // below make it look like an older file.
    QCOMPARE(rules.backup([&](const QString &, const QString &) { return backup; }).kind, BackupRules::Result::Kind::Done);
    {
        DbError e;
        Connection c = Connection::open(backup, &e);
        QVERIFY(!e);
        // The rows below name equipment keys 50 (whqk_qk.sbnm) and 40 (fujian.equid) while
        // basedata's highest EQUIPMENTID is 3. EquState_back names department key 30.
        for (const char *statement :
             {"DROP INDEX ix_whqk_qk_sbnm", "DROP INDEX ix_EquState_back_BMNM",
              "INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO) VALUES (3, 'A3')", "INSERT INTO whqk_qk (sbnm) VALUES (50)",
              "INSERT INTO fujian (equid) VALUES (40)", "INSERT INTO EquState_back (EQUIPMENTID, BMNM) VALUES (3, 30)"})
            mustExec(c.db(), QString::fromLatin1(statement));
    }
    QCOMPARE(rules.restore(backup, QStringLiteral("b1.db")).message, BackupRules::kRestoreDone);
    DbError e;
    Connection c = Connection::openEquipment(base, &e);
    QVERIFY(!e);
    // nextKey takes a Transaction on the restored file.
    Transaction t(c.db());
    // The next equipment key is 51, one above the highest naming value 50 and not 4. The next
    // department key is 31, one above 30.
    QCOMPARE(sql::nextKey(t, QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID")), 51);
    QCOMPARE(sql::nextKey(t, QStringLiteral("department"), QStringLiteral("bmnm")), 31);
}

void TstLauncher::refusedWhileHeld()
{
    Launcher l;
    const QString live = equipmentDbPath(l.t.base());
    l.app.current_subsystem = kAreaLedger;
    BackupRules rules(l.app);
    const QString backup = QDir(l.t.base()).filePath(QStringLiteral("b1.db"));
    QCOMPARE(rules.backup([&](const QString &, const QString &) { return backup; }).kind, BackupRules::Result::Kind::Done);
    // The live digest is taken before the lock, so the refused restore can be shown to leave the
    // file byte for byte.
    const QByteArray before = digest(live);

    // Another program of the suite has the equipment database open.
    const auto other = InUseLock::tryAcquire(live, InUseLock::Mode::Shared);
    QVERIFY(other);
    const QString second = QDir(l.t.base()).filePath(QStringLiteral("b2.db"));
    auto r = rules.backup([&](const QString &, const QString &) { return second; });
    QCOMPARE(r.kind, BackupRules::Result::Kind::Failed);
    QCOMPARE(r.message, BackupRules::kBusyMessage);
    // The refusal comes before the target file is created.
    QVERIFY(!QFile::exists(second));
    r = rules.restore(backup, QStringLiteral("b1.db"));
    QCOMPARE(r.message, BackupRules::kBusyMessage);
    QCOMPARE(digest(live), before);
    // A refused restore leaves no compaction file behind.
    QVERIFY(!QFile::exists(rules.compactionPath()));
}

// A target the file system refuses: the message gives the system's error number with its cause in
// words, nothing is recorded and nothing is left behind.
void TstLauncher::backupRefusedByFileSystem_data()
{
    QTest::addColumn<QString>("target"); // below the base folder, where "plain" is a file
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("injected"); // the failure injected into the copy's writes
    QTest::newRow("missing folder") << "none/b1.db" << int(ENOENT) << "文件或文件夹不存在" << false;
    QTest::newRow("a file in place of a folder") << "plain/b1.db" << int(ENOTDIR) << "路径中的一项不是文件夹" << false;
    // The number of an I/O error is that of the engine's busy code: still the disk's fault.
    QTest::newRow("disk fault") << "b1.db" << int(EIO) << "读写磁盘时出错" << true;
}

void TstLauncher::backupRefusedByFileSystem()
{
    QFETCH(QString, target);
    QFETCH(int, code);
    QFETCH(QString, cause);
    QFETCH(bool, injected);
    Launcher l;
    l.app.current_subsystem = kAreaLedger;
    // "plain" is created as an empty file, so the target "plain/b1.db" runs into a file where a
    // folder is expected.
    QFile plain(QDir(l.t.base()).filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The directory is listed before the backup and compared afterwards to show that no partial
    // target or temporary file stays.
    const QStringList before = QDir(l.t.base()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    BackupRules rules(l.app);
    const QString chosen = QDir(l.t.base()).filePath(target);
    // The injected fault lasts as long as the optional holds it. It is created with the row's
    // error number only for the injected row and reset right after the backup, so later file calls
    // run normally.
    std::optional<qorva::files::SafeFile::InjectedFault> fault;
    if (injected)
        fault.emplace(code);
    const auto r = rules.backup([&](const QString &, const QString &) { return chosen; });
    fault.reset();
    QCOMPARE(r.kind, BackupRules::Result::Kind::Failed);
    // The message carries the error number, the path with native separators and the cause in
    // words.
    QCOMPARE(r.message, QStringLiteral("错误号%1：不能写入文件：%2（%3）").arg(code).arg(QDir::toNativeSeparators(chosen), cause));
    // A failed backup writes no record.
    QVERIFY(!rules.record().present);
    QCOMPARE(QDir(l.t.base()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The live database still opens and lists its tables after the failed copy.
    QVERIFY(launcher::files::tablesOf(equipmentDbPath(l.t.base()), true).ok);
    // The causes met most often are told in words, not in the system's English.
    for (int c : {EACCES, EPERM, ENOSPC, EDQUOT, EROFS})
        QVERIFY(launcher::files::osErrorText(c) != QString::fromLocal8Bit(std::strerror(c)));
}

void TstLauncher::backupTargetChecks_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("target"); // below the base folder; "link:" a hard link to the equipment database
    QTest::newRow("the database itself, named another way") << kAreaLedger << "data/../data/./equipmentdata.db";
    QTest::newRow("a hard link to the database") << kAreaLedger << "link:equipmentdata_2003715.db";
    QTest::newRow("the user database") << kAreaDynamic << "data/user.db";
    QTest::newRow("the log of the equipment database") << kAreaLedger << "data/equipmentdata.db-wal";
    QTest::newRow("the equipment database of the other area") << kAreaSpares << "data/equipmentdata.db";
}

void TstLauncher::backupTargetChecks()
{
    QFETCH(QString, area);
    QFETCH(QString, target);
    Launcher l;
    l.app.current_subsystem = area;
    BackupRules rules(l.app);
    // A spare-parts file is written so that no row fails for a missing source, and the refusal
    // comes from the target check alone.
    writeAccessFile(rules.sparesPath(), QStringLiteral("kfb"));
    const QString live = equipmentDbPath(l.t.base());
    const QByteArray before = digest(live);
    const QByteArray usersBefore = digest(userDbPath(l.t.base()));
    const bool linked = target.startsWith(QLatin1String("link:"));
    // A "link:" row drops its prefix, and the live database is then hard-linked under that name,
    // so the target is the database under another name.
    const QString chosen = QDir(l.t.base()).filePath(linked ? target.mid(5) : target);
    if (linked)
        QVERIFY(::link(QFile::encodeName(live).constData(), QFile::encodeName(chosen).constData()) == 0);
    auto r = rules.backup([&](const QString &, const QString &) { return chosen; });
    // Every row is refused with the same message before anything is written: both database digests
    // are unchanged and no record exists.
    QCOMPARE(r.kind, BackupRules::Result::Kind::Refused);
    QCOMPARE(r.message, BackupRules::kTargetIsDatabase);
    QCOMPARE(digest(live), before);
    QCOMPARE(digest(userDbPath(l.t.base())), usersBefore);
    QVERIFY(!rules.record().present);
    // checkBrowsed refuses the same path as a source, with the database message.
    QCOMPARE(rules.checkBrowsed(chosen), BackupRules::kSourceIsDatabase);
    // Cancelled: no message, no record.
    r = rules.backup([](const QString &, const QString &) { return QString(); });
    QCOMPARE(r.kind, BackupRules::Result::Kind::Cancelled);
    QVERIFY(r.message.isEmpty());
    QVERIFY(!rules.record().present);
    // defaultName joins prefix, date and suffix. 15 November 2003 gives "20031115", since
    // two-digit months and days print as they are.
    QCOMPARE(BackupRules::defaultName(QStringLiteral("equipmentdata_"), QDate(2003, 11, 15), QStringLiteral(".db")),
             QStringLiteral("equipmentdata_20031115.db"));
}

void TstLauncher::restoreRefusesWhatIsNotAnEquipmentDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty box") << "empty" << kAreaLedger << BackupRules::kEmptySource;
    QTest::newRow("other suffix") << "suffix" << kAreaLedger << "请确定源文件的后缀名为\"db\"！";
    QTest::newRow("not a database") << "junk" << kAreaLedger << BackupRules::kMismatch;
    QTest::newRow("damaged backup") << "damaged" << kAreaLedger << BackupRules::kMismatch;
    QTest::newRow("missing file") << "missing" << kAreaLedger << BackupRules::kMismatch;
    QTest::newRow("foreign database") << "foreign" << kAreaLedger << BackupRules::kMismatch;
    QTest::newRow("before V3.0") << "old" << kAreaLedger << BackupRules::kOldVersion;
    QTest::newRow("only the two tables looked for") << "two tables" << kAreaLedger << BackupRules::kMismatch;
    QTest::newRow("a table short") << "table short" << kAreaDynamic << BackupRules::kMismatch;
    QTest::newRow("a key column short") << "key short" << kAreaLedger << BackupRules::kMismatch;
    QTest::newRow("the live user database") << "user database" << kAreaLedger << BackupRules::kSourceIsDatabase;
    QTest::newRow("spare parts: SQLite file with kfb") << "sqlite kfb" << kAreaSpares << BackupRules::kMismatch;
}

void TstLauncher::restoreRefusesWhatIsNotAnEquipmentDatabase()
{
    QFETCH(QString, kind);
    QFETCH(QString, area);
    QFETCH(QString, message);
    Launcher l;
    const QDir base(l.t.base());
    const QString live = equipmentDbPath(l.t.base());
    l.app.current_subsystem = area;
    BackupRules rules(l.app);
    // A whole backup with one change made to it.
    auto backupChangedBy = [&](const QString &path, const QString &statement) {
        l.app.current_subsystem = kAreaLedger;
        QVERIFY(rules.backup([&](const QString &, const QString &) { return path; }).kind == BackupRules::Result::Kind::Done);
        l.app.current_subsystem = area;
        DbError e;
        Connection c = Connection::open(path, &e);
        mustExec(c.db(), statement);
    };
    // The "missing" row takes no branch below, so source.db is never created.
    QString source = base.filePath(QStringLiteral("source.db"));
    if (kind == QLatin1String("empty")) {
        source = QStringLiteral("  ");
    } else if (kind == QLatin1String("suffix")) {
        source = base.filePath(QStringLiteral("source.mdb"));
    } else if (kind == QLatin1String("junk")) {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file holds 8192 bytes of 'x' and nothing of a database.
        f.write(QByteArray(8192, 'x'));
    } else if (kind == QLatin1String("damaged")) {
        QVERIFY(rules.backup([&](const QString &, const QString &) { return source; }).kind
                == BackupRules::Result::Kind::Done);
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // For a backup of 40960 bytes, half is 20480, already a multiple of 4096. Eight 4096-byte
        // blocks from there are overwritten with 0xa5 while the first half stays as written.
        const qint64 half = f.size() / 2;
        f.seek(half - half % 4096);
        f.write(QByteArray(4096 * 8, char(0xa5)));
    } else if (kind == QLatin1String("foreign")) {
        // The file has only the two tables kfb and bjlb.
        makeDatabase(source, {QStringLiteral("kfb"), QStringLiteral("bjlb")});
    } else if (kind == QLatin1String("old")) {
        // Holds only BASEDATA, spelled in upper case, and department; the expected refusal is the
        // one for versions before V3.0.
        makeDatabase(source, {QStringLiteral("BASEDATA"), QStringLiteral("department")});
    } else if (kind == QLatin1String("two tables")) {
        // Has both tables the check looks for but none of the others, so it is still a mismatch.
        makeDatabase(source, {QStringLiteral("basedata"), QStringLiteral("yizhuang")});
    } else if (kind == QLatin1String("table short")) {
        backupChangedBy(source, QStringLiteral("DROP TABLE department"));
    } else if (kind == QLatin1String("key short")) {
        backupChangedBy(source, QStringLiteral("ALTER TABLE jcsj_nbk RENAME COLUMN nbbh TO bh"));
    } else if (kind == QLatin1String("user database")) {
        // Points at the live user database itself.
        source = userDbPath(l.t.base());
    } else if (kind == QLatin1String("sqlite kfb")) {
        // In the spare-parts area, an SQLite file with a kfb table and a spare-parts-style name is
        // still refused.
        source = makeDatabase(base.filePath(QStringLiteral("kfb_2003.mdb")), {QStringLiteral("kfb")});
    }
    const QByteArray sparesBefore = digest(rules.sparesPath());
    const QByteArray before = digest(live);
    // checkSource runs first, and restore runs only when it accepts, so a row's message may come
    // from either step.
    QString refusal = rules.checkSource(source);
    if (refusal.isEmpty())
        refusal = rules.restore(source, QFileInfo(source).fileName()).message;
    QCOMPARE(refusal, message);
    // Whichever step refused, the live database and the spare-parts file are unchanged and no
    // compaction file exists.
    QCOMPARE(digest(live), before);
    QCOMPARE(digest(rules.sparesPath()), sparesBefore);
    QVERIFY(!QFile::exists(rules.compactionPath()));
}

void TstLauncher::storeNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("store");
    QTest::addColumn<int>("year");
    // A name reads ck_<store>_<year>_<rest>.mdb with the prefix in any case. Store 6 is refused
    // while 1, 2 and 5 are taken, and years 1989 and 2004 are refused when the current year is
    // 2003. A year with other characters, or a .db suffix, is refused too.
    QTest::newRow("upper case ck") << "CK_2_1999_2003715.mdb" << 2 << 1999;
    QTest::newRow("own default name") << "ck_5_2003_200375.mdb" << 5 << 2003;
    QTest::newRow("other name") << "store.mdb" << 0 << 0;
    QTest::newRow("store 6") << "ck_6_1999_2003715.mdb" << 0 << 0;
    QTest::newRow("before 1990") << "ck_1_1989_2003715.mdb" << 0 << 0;
    QTest::newRow("after this year") << "ck_1_2004_2003715.mdb" << 0 << 0;
    QTest::newRow("path in the year") << "ck_1_../_2003715.mdb" << 0 << 0;
    // "ck_1_1999.mdb" has no part after the year and is still accepted.
    QTest::newRow("shortest name") << "ck_1_1999.mdb" << 1 << 1999;
    QTest::newRow("too short") << "ck_1_1999.db" << 0 << 0;
}

void TstLauncher::storeNames()
{
    QFETCH(QString, title);
    int store = 0;
    int year = 0;
    // Returns whether the title names a store; on refusal both outputs stay 0.
    const bool valid = BackupRules::storeFromTitle(title, 2003, &store, &year);
    QCOMPARE(valid, store > 0);
    QTEST(store, "store");
    QTEST(year, "year");
}

void TstLauncher::sparesArea()
{
    Launcher l;
    const QDir base(l.t.base());
    l.app.current_subsystem = kAreaSpares;
    BackupRules rules(l.app);
    // answers builds a chooser that records each proposed name and places every file under out/
    // with that name.
    auto answers = [&](QStringList *offered) {
        return [offered, &base](const QString &name, const QString &) {
            *offered << name;
            return base.filePath(QStringLiteral("out/") + name);
        };
    };
    QVERIFY(base.mkpath(QStringLiteral("out")));

    // Without the spare-parts database the backup reports the missing file.
    QStringList offered;
    auto r = rules.backup(answers(&offered));
    QCOMPARE(r.kind, BackupRules::Result::Kind::Failed);
    // Error number 2 is the missing-file number, the same as the ENOENT row in
    // backupRefusedByFileSystem.
    QVERIFY(r.message.startsWith(QStringLiteral("错误号2：")));
    QCOMPARE(offered, QStringList{"kfb_200375.mdb"}); // the equipment database is the ledger's: not asked

    // With it and three yearly stores: four targets, in store and year order.
    writeAccessFile(rules.sparesPath(), QStringLiteral("kfb"));
    // Three stores are written under base/<store>/<year>, in an order that is not sorted, to show
    // the backup sorts them.
    for (const auto &[n, y] : {std::pair{2, 2003}, std::pair{1, 2003}, std::pair{1, 2002}}) {
        QVERIFY(base.mkpath(QStringLiteral("%1/%2").arg(n).arg(y)));
        writeAccessFile(rules.storePath(n, y), QStringLiteral("bjlb"));
    }
    offered.clear();
    r = rules.backup(answers(&offered));
    QCOMPARE(r.message, BackupRules::kBackupDone);
    // The spare-parts database comes first, then the stores by store number and then by year.
    QCOMPARE(offered, QStringList({"kfb_200375.mdb", "ck_1_2002_200375.mdb", "ck_1_2003_200375.mdb", "ck_2_2003_200375.mdb"}));
    const QString out = base.filePath(QStringLiteral("out/"));
    // The record joins every target with ';' behind one prefix.
    QCOMPARE(rules.record().path, QStringLiteral("备份路径：%1kfb_200375.mdb;%1ck_1_2002_200375.mdb;%1ck_1_2003_200375.mdb;"
                                                 "%1ck_2_2003_200375.mdb")
                                      .arg(out));
    QCOMPARE(digest(out + QStringLiteral("ck_1_2002_200375.mdb")), digest(rules.storePath(1, 2002)));

    // Restores: a store by its backup name, creating its folders; the spare-parts database.
    const QString store = out + QStringLiteral("CK_4_1999_2003715.mdb");
    QVERIFY(QFile::copy(rules.storePath(1, 2002), store));
    // The target store is taken from the given name, so a name that is not a store name is
    // refused.
    QCOMPARE(rules.restore(store, QStringLiteral("store.mdb")).message, BackupRules::kStoreName);
    // "CK_4_1999_2003715.mdb" restores to store 4, year 1999, creating its folders.
    QCOMPARE(rules.restore(store, QStringLiteral("CK_4_1999_2003715.mdb")).message, BackupRules::kRestoreDone);
    QCOMPARE(digest(rules.storePath(4, 1999)), digest(store));
    // The spare-parts file is removed first, so the restore has to create it anew.
    QFile::remove(rules.sparesPath());
    QCOMPARE(rules.restore(out + QStringLiteral("kfb_200375.mdb"), {}).message, BackupRules::kRestoreDone);
    // The restored spare-parts file has its kfb table again.
    QVERIFY(launcher::files::hasTable(launcher::files::tablesOf(rules.sparesPath(), true).names, QStringLiteral("kfb")));

    // An equipment database (which also holds "bjlb") is never taken for a store here.
    l.app.current_subsystem = kAreaLedger;
    // An equipment backup is named like store 1 of 2002, but with a .db suffix.
    const QString equipment = out + QStringLiteral("ck_1_2002_x.db");
    QCOMPARE(BackupRules(l.app).backup([&](const QString &, const QString &) { return equipment; }).message,
             BackupRules::kBackupDone);
    l.app.current_subsystem = kAreaSpares;
    const QByteArray before = digest(rules.storePath(1, 2002));
    // The spare-parts area refuses it and points to the ledger areas, and store 1 of 2002 keeps
    // its digest.
    QCOMPARE(rules.restore(equipment, QStringLiteral("ck_1_2002_x.db")).message, BackupRules::kUseLedgerAreas);
    QCOMPARE(digest(rules.storePath(1, 2002)), before);
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, with no widgets. The .moc include supplies
// the meta-object code for TstLauncher, which is declared with Q_OBJECT in this .cpp.
QTEST_GUILESS_MAIN(TstLauncher)
#include "tst_launcher.moc"
