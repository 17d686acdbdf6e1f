/*
 * Reads and writes the user table and its rights rows in the user database, and reads department
 * names from the equipment database. Reads return rows with their rowid; add, edit, remove and the
 * password setters run in transactions, and RowKey from userKey ties a write to the row a window
 * read. A failed write returns early and never commits. edit writes only the changed or given
 * fields, and returns conflicts without writing when the file changed too. Ids are compared by
 * lowering ASCII letters only, and passwords are stored hashed.
 */
#include "users/UserStore.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/Transaction.h"
#include "login/Passwords.h"

namespace qorva::launcher::users {

namespace {

// The column order matches kSelectUsers: id, name, department, memo, rowid.
UserRow rowOf(const QSqlQuery &q)
{
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toLongLong()};
}

// The trailing space lets a WHERE or ORDER BY clause be appended directly.
const QString kSelectUsers = QStringLiteral("SELECT UserID, UserName, bmnm, memo, rowid FROM UserTable ");

// On a query error the count converts to 0, so callers must check err before trusting false.
bool idTaken(const QSqlDatabase &db, const QString &id, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM UserTable WHERE UserID = ?"), {id}, err).toInt() > 0;
}

// Shared by add and storePassword when hashing fails.
DbError hashFailed() { return DbError::make(7, QStringLiteral("口令不能加密：内存不足")); }

// A user another program deleted meanwhile is told, not passed over as saved.
DbError storePassword(const QSqlDatabase &db, const QString &id, const QString &password, qint64 rowid = 0)
{
    const std::optional<QString> hashed = passwords::hash(password);
    if (!hashed)
        return hashFailed();
    // With rowid 0 the update keys by id; with a rowid, a row renamed or replaced since is
    // reported, not updated.
    return inTransaction(db, [&] { return userKey(rowid, id).update(db, QStringLiteral("Password = ?"), {*hashed}); });
}

QString asciiLower(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        // Only A to Z are lowered; for example "Ab" and "aB" match, while any other character must
        // match exactly.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return out;
}

} // namespace

bool sameId(const QString &a, const QString &b) { return asciiLower(a) == asciiLower(b); }

RowKey userKey(qint64 rowid, const QString &id)
{
    // Without a rowid read, the key is the id alone.
    if (rowid <= 0)
        return RowKey(QStringLiteral("UserTable"), QStringLiteral("UserID = ?"), {id});
    // Keys by rowid and also requires that the row still holds the id read.
    return RowKey(QStringLiteral("UserTable"), QStringLiteral("rowid = ?"), {rowid}).asRead(QStringLiteral("UserID"), id);
}

QList<UserRow> list(const QSqlDatabase &db, DbError *err)
{
    DbError e;
    QSqlQuery q = sql::run(db, kSelectUsers + QStringLiteral("ORDER BY UserID"), {}, &e);
    QList<UserRow> rows;
    // On an error, reading stops; the rows read so far are returned along with the error.
    while (!e && q.next())
        rows << rowOf(q);
    if (err)
        *err = e;
    return rows;
}

std::optional<UserRow> find(const QSqlDatabase &db, const QString &id, DbError *err)
{
    DbError e;
    QSqlQuery q = sql::run(db, kSelectUsers + QStringLiteral("WHERE UserID = ?"), {id}, &e);
    if (err)
        *err = e;
    // An id not found gives nullopt with no error; an error also gives nullopt.
    if (e || !q.next())
        return std::nullopt;
    return rowOf(q);
}

QStringList departmentNames(const QString &base, DbError *err)
{
    DbError e;
    QStringList names;
    // Opened read-only; the connection closes when c goes out of scope.
    Connection c = Connection::open(equipmentDbPath(base), &e, OpenMode::ReadOnly);
    if (!e) {
        QSqlQuery q = sql::run(c.db(),
                               QStringLiteral("SELECT Depart FROM department WHERE Number <> 'X@#' ORDER BY Number"),
                               {}, &e);
        while (!e && q.next()) {
            const QString name = q.value(0).toString();
            // Empty names are skipped, so the list holds only choosable names.
            if (!name.isEmpty())
                names << name;
        }
    }
    if (err)
        *err = e;
    return names;
}

Outcome add(const QSqlDatabase &db, const UserRow &row, const QString &password)
{
    // An id of only spaces is refused before hashing or opening a transaction.
    if (row.id.trimmed().isEmpty())
        return Outcome::refuse(kEmptyIdMessage, QStringLiteral("txtUserNo"));
    // Hashing happens before the transaction, so a hash failure never holds the database.
    const std::optional<QString> hashed = passwords::hash(password);
    if (!hashed)
        return Outcome::fail(hashFailed());
    Transaction t(db);
    if (!t.ok())
        return Outcome::fail(t.error());
    DbError e;
    // The duplicate check runs inside the transaction, which narrows the gap before the insert.
    if (idTaken(db, row.id, &e))
        return Outcome::refuse(kDuplicateIdMessage, QStringLiteral("txtUserNo"));
    if (e)
        return Outcome::fail(e);
    // A new user starts with no rights: none left under the number by a user deleted before.
    e = sql::exec(db, QStringLiteral("DELETE FROM UserPurview WHERE UserID = ?"), {row.id});
    if (!e)
        e = sql::exec(db, QStringLiteral("INSERT INTO UserTable (UserID, UserName, Password, bmnm, memo) VALUES (?,?,?,?,?)"),
                      {row.id, row.name, *hashed, row.department, row.memo});
    // A unique violation from the insert still gives the duplicate-id refusal instead of a plain
    // failure.
    if (e.isUniqueViolation())
        return Outcome::refuse(kDuplicateIdMessage, QStringLiteral("txtUserNo"));
    if (!e)
        e = t.commit();
    return e ? Outcome::fail(e) : Outcome{};
}

RowSnapshot snapshot(const UserRow &read)
{
    RowSnapshot r;
    r.set(QStringLiteral("UserID"), read.id);
    r.set(QStringLiteral("UserName"), read.name);
    r.set(QStringLiteral("bmnm"), read.department);
    r.set(QStringLiteral("memo"), read.memo);
    r.set(QStringLiteral("rowid"), read.rowid);
    return r;
}

Outcome edit(const QSqlDatabase &db, const RowSnapshot &read, const UserRow &row, QList<FieldConflict> *conflicts,
             const QSet<QString> &given)
{
    conflicts->clear();
    if (row.id.trimmed().isEmpty())
        return Outcome::refuse(kEmptyIdMessage, QStringLiteral("txtUserNo"));
    // The key uses the id and rowid read, not what the user typed, so a rename is checked against
    // the original row.
    const QString previousId = read.value(QStringLiteral("UserID")).toString();
    const RowKey user = userKey(read.value(QStringLiteral("rowid")).toLongLong(), previousId);
    Transaction t(db);
    if (!t.ok())
        return Outcome::fail(t.error());
    // A user another program deleted or renamed meanwhile is told, and nothing is written.
    DbError e = user.stillThere(db);
    if (e)
        return Outcome::fail(e);
    // A change of case alone is not a rename: rights rows stay, and the UserID column is still
    // written through edit.
    const bool renamed = !sameId(row.id, previousId);
    if (renamed) {
        if (idTaken(db, row.id, &e))
            return Outcome::refuse(kDuplicateIdMessage, QStringLiteral("txtUserNo"));
        if (e)
            return Outcome::fail(e);
        // The rights go with the user to the new id.
        if ((e = sql::exec(db, QStringLiteral("UPDATE UserPurview SET UserID = ? WHERE UserID = ?"),
                           {row.id, previousId})))
            return Outcome::fail(e);
    }
    // Only what the user changed is written: the ledger renames departments in the users' rows.
    // A box the user typed in or picked is written as it ends, also at the value read, and still
    // compared with the file.
    RowEdit edit(user, read);
    const std::pair<const char *, const char *> columns[] = {
        {"UserID", "用户编号"}, {"UserName", "用户姓名"}, {"bmnm", "所属部门"}, {"memo", "备注"}};
    const QString *const values[] = {&row.id, &row.name, &row.department, &row.memo};
    for (int i = 0; i < 4; ++i) {
        const QString column = QLatin1String(columns[i].first);
        // A given column is written even at its read value; any other column is written only if it
        // differs from the read value.
        if (given.contains(column))
            edit.changed(column, QString::fromUtf8(columns[i].second), *values[i]);
        else
            edit.field(column, QString::fromUtf8(columns[i].second), *values[i]);
    }
    // A user another program deleted meanwhile is told, also when nothing was changed.
    const RowEdit::Result r = edit.applyChecked(db);
    if (r.error.isUniqueViolation())
        return Outcome::refuse(kDuplicateIdMessage, QStringLiteral("txtUserNo"));
    if (r.error)
        return Outcome::fail(r.error);
    // On a conflict the transaction is left uncommitted, and the empty outcome with conflicts set
    // tells the caller to settle and retry.
    if (!r.conflicts.isEmpty()) {
        *conflicts = r.conflicts;
        return {};
    }
    return Outcome::from(t.commit());
}

Outcome remove(const QSqlDatabase &db, const QString &id, QString *nextCurrent, qint64 rowid)
{
    DbError e;
    // The order before deleting decides the neighbour; it is read outside the transaction.
    const QList<UserRow> before = list(db, &e);
    if (e)
        return Outcome::fail(e);
    Transaction t(db);
    if (!t.ok())
        return Outcome::fail(t.error());
    // A user another program deleted or renamed meanwhile is told, and nothing is deleted.
    if ((e = userKey(rowid, id).remove(db)))
        return Outcome::fail(e);
    // Rights rows are removed by the id given, in the same transaction as the user row.
    if ((e = sql::exec(db, QStringLiteral("DELETE FROM UserPurview WHERE UserID = ?"), {id})))
        return Outcome::fail(e);
    if ((e = t.commit()))
        return Outcome::fail(e);

    // Example: for users a, b, c, deleting b gives c, deleting c gives b, and deleting the only
    // user gives "".
    if (nextCurrent) {
        nextCurrent->clear();
        int at = -1;
        for (int i = 0; i < before.size(); ++i) {
            if (sameId(before[i].id, id))
                at = i;
        }
        if (at >= 0 && at + 1 < before.size())
            *nextCurrent = before[at + 1].id;
        else if (at > 0)
            *nextCurrent = before[at - 1].id;
    }
    return {};
}

Outcome setPassword(const QSqlDatabase &db, const QString &id, const QString &password, const QString &repeated,
                    qint64 rowid)
{
    // The two entries are compared before any hashing or database access.
    if (password != repeated)
        return Outcome::refuse(kRepeatMessage, QStringLiteral("txtYZMima"));
    return Outcome::from(storePassword(db, id, password, rowid));
}

Outcome changeOwnPassword(const QSqlDatabase &db, const QString &id, const QString &oldPassword,
                          const QString &newPassword, const QString &repeated)
{
    DbError e;
    // IFNULL turns a NULL password into "", so only a missing row leaves the value invalid.
    const QVariant stored =
        sql::scalar(db, QStringLiteral("SELECT IFNULL(Password, '') FROM UserTable WHERE UserID = ?"), {id}, &e);
    if (e)
        return Outcome::fail(e);
    if (!stored.isValid())
        return Outcome::fail(DbError::rowGone());
    // The old password is checked against the stored hash before the repeat check.
    if (!passwords::matches(stored.toString(), oldPassword))
        return Outcome::refuse(kOldPasswordMessage, QStringLiteral("txtPWD(0)"));
    if (newPassword != repeated)
        return Outcome::refuse(kRepeatMessage, QStringLiteral("txtPWD(2)"));
    // No rowid is passed, so the new password is stored by the id alone.
    return Outcome::from(storePassword(db, id, newPassword));
}

} // namespace qorva::launcher::users
