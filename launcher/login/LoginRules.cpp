/*
 * Backs the login window with reads of UserTable and UserPurview in the user database held by
 * SubMain. ids and find only read. logIn checks the id, then the password, then the rights, and
 * stops at the first failure with a message() or error() for the caller. Only on success does it
 * fill login_user_id and login_user_name and write the hand-over. The wrong-password count lives
 * in the object, so it grows across every call of one run; no code here resets it.
 */
#include "login/LoginRules.h"

#include "core/DateMath.h"
#include "core/LoginHandover.h"
#include "login/Passwords.h"
#include "session/ProgramAreas.h"

namespace qorva::launcher {

QStringList LoginRules::ids(DbError *err) const
{
    // "System" leads the list even when the query fails; in that case the loop reads nothing and
    // err receives the error.
    QStringList out{kSystemUser};
    DbError e;
    QSqlQuery q = sql::run(m_app.userDb(),
                           QStringLiteral("SELECT UserID FROM UserTable WHERE UserID <> 'System' "
                                          "AND UserID <> '' ORDER BY UserID"),
                           {}, &e);
    while (!e && q.next())
        out << q.value(0).toString();
    if (err)
        *err = e;
    return out;
}

std::optional<LoginRules::User> LoginRules::find(const QString &id, DbError *err) const
{
    return users::find(m_app.userDb(), id, err);
}

QString LoginRules::unknownIdMessage(const QString &id)
{
    return QStringLiteral("无编号为\"%1\"的用户！").arg(id);
}

LoginRules::Result LoginRules::logIn(const QString &id, const QString &password, const QDate &workDate)
{
    // Each call starts with both outputs empty, so a Closing or LoggedIn result carries no message
    // left from an earlier try.
    m_message.clear();
    m_error = {};
    const QSqlDatabase db = m_app.userDb();

    DbError e;
    QSqlQuery user = sql::run(db, QStringLiteral("SELECT IFNULL(Password, ''), UserName FROM UserTable WHERE UserID = ?"),
                              {id}, &e);
    if (e) {
        m_error = e;
        return Result::Failed;
    }
    if (!user.next()) {
        m_message = unknownIdMessage(id);
        return Result::UnknownId;
    }
    const QString stored = user.value(0).toString();
    const QString name = user.value(1).toString();
    user.finish();
    // Tries are counted across all ids. The first three wrong passwords give WrongPassword; the
    // fourth makes the count 4 > 3 and gives Closing with no message.
    if (!passwords::matches(stored, password)) {
        ++m_failedTries;
        if (m_failedTries > kTriesBeforeClosing)
            return Result::Closing;
        m_message = QStringLiteral("口令错误，请重新输入！");
        return Result::WrongPassword;
    }
    // "System" skips the rights count, so it can still log in to grant rights when none exist.
    if (!isSystem(id)) {
        const QVariant rights =
            sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM UserPurview WHERE UserID = ?"), {id}, &e);
        if (e) {
            m_error = e;
            return Result::Failed;
        }
        if (rights.toInt() == 0) {
            m_message = QStringLiteral("\"%1\"用户没有任何权限，请以\"System\"登录添加权限！").arg(id);
            return Result::NoRights;
        }
    }
    m_app.login_user_id = id;
    m_app.login_user_name = name;
    // The hand-over gets the id as typed and the name read from the row, the same values just
    // stored in app.
    writeLogin({m_app.login_user_id, m_app.login_user_name, toDotDate(workDate)});
    return Result::LoggedIn;
}

} // namespace qorva::launcher
