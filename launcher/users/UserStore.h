#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "session/Outcome.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace qorva::launcher {

// A row of UserTable as the administration shows it; the password never leaves the store.
struct UserRow {
    QString id;
    QString name;
    QString department; // the department's display name, "" for none
    QString memo;
    qint64 rowid = 0; // as read: with the id, it names the user read (users::userKey)
};

// Users and passwords of the user database. Ids are looked up without regard to letter case;
// passwords are compared exactly and stored hashed. A user's rights rows follow a rename and go
// with a delete, in the same transaction.
namespace users {

QList<UserRow> list(const QSqlDatabase &db, DbError *err = nullptr);
std::optional<UserRow> find(const QSqlDatabase &db, const QString &id, DbError *err = nullptr);

// The display names of the departments, in number order, for the department lists of the add
// and edit dialogs (the reserved row and empty names left out). Reads the equipment database
// under `base` and closes it again.
QStringList departmentNames(const QString &base, DbError *err = nullptr);

// The user row `rowid` as a window read it, only while it holds the id `id`: another program may
// rename a user, or delete one and add another. Without a rowid (0), the user of the id.
RowKey userKey(qint64 rowid, const QString &id);

Outcome add(const QSqlDatabase &db, const UserRow &row, const QString &password);
// The user's row as a dialog read it, for a later edit.
RowSnapshot snapshot(const UserRow &read);
// `read` is the row as the dialog read it (its id the one the user edited), `row` what the dialog
// holds now. Only the fields that differ from what was read are written (a department no longer
// in the list shows as none and is saved as ""); the password is not touched. `given`, when set,
// names the columns ("UserID", "UserName", "bmnm", "memo") whose boxes the user typed in or picked:
// those are written even when they end at the value read (the user chose it). When one of the
// fields written was changed in the file too since it was read, nothing is written and
// `conflicts` names them. A user no longer the one read (userKey with the rowid read) is
// DbError::rowGone().
Outcome edit(const QSqlDatabase &db, const RowSnapshot &read, const UserRow &row, QList<FieldConflict> *conflicts,
             const QSet<QString> &given = {});
// `nextCurrent` receives the user to show next: the one after the deleted user in id order, or
// the new last one when the deleted user was last ("" when no user is left). A user no longer the
// one read (userKey) is DbError::rowGone(), nothing deleted.
Outcome remove(const QSqlDatabase &db, const QString &id, QString *nextCurrent = nullptr, qint64 rowid = 0);
// The administrator sets a password without knowing the old one; the user as remove names it.
Outcome setPassword(const QSqlDatabase &db, const QString &id, const QString &password, const QString &repeated,
                    qint64 rowid = 0);
// A user changes the own password, knowing the old one.
Outcome changeOwnPassword(const QSqlDatabase &db, const QString &id, const QString &oldPassword,
                          const QString &newPassword, const QString &repeated);

// Ids compare as the database compares them: ASCII letters without regard to case.
bool sameId(const QString &a, const QString &b);

inline const QString kEmptyIdMessage = QStringLiteral("“用户编号”不能为空！");
inline const QString kDuplicateIdMessage = QStringLiteral("“用户编号”不能重复！");
inline const QString kRepeatMessage = QStringLiteral("请再验证一下口令！");
inline const QString kOldPasswordMessage = QStringLiteral("原口令错误，请重新输入！");

} // namespace users
} // namespace qorva::launcher
