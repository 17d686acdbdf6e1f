#include "login/LoginRules.h"

#include "core/DateMath.h"
#include "core/LoginHandover.h"
#include "login/Passwords.h"
#include "session/ProgramAreas.h"

namespace qorva::launcher {

QStringList LoginRules::ids(DbError *err) const
{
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
    DbError e;
    QSqlQuery q = sql::run(m_app.userDb(), QStringLiteral("SELECT UserID, UserName FROM UserTable WHERE UserID = ?"),
                           {id}, &e);
    if (err)
        *err = e;
    if (e || !q.next())
        return std::nullopt;
    return User{q.value(0).toString(), q.value(1).toString()};
}

QString LoginRules::unknownIdMessage(const QString &id)
{
    return QStringLiteral("无编号为\"%1\"的用户！").arg(id);
}

LoginRules::Result LoginRules::logIn(const QString &id, const QString &password, const QDate &workDate)
{
    m_message.clear();
    m_error = {};
    const QSqlDatabase db = m_app.userDb();

    DbError e;
    const QVariant stored = sql::scalar(db, QStringLiteral("SELECT IFNULL(Password, '') FROM UserTable WHERE UserID = ?"),
                                        {id}, &e);
    if (e) {
        m_error = e;
        return Result::Failed;
    }
    if (!stored.isValid()) {
        m_message = unknownIdMessage(id);
        return Result::UnknownId;
    }
    if (!passwords::matches(stored.toString(), password)) {
        ++m_failedTries;
        if (m_failedTries > kTriesBeforeClosing)
            return Result::Closing;
        m_message = QStringLiteral("口令错误，请重新输入！");
        return Result::WrongPassword;
    }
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
    const std::optional<User> user = find(id, &e);
    if (e || !user) {
        m_error = e ? e : DbError::make(1, unknownIdMessage(id));
        return Result::Failed;
    }
    m_app.login_user_id = id;
    m_app.login_user_name = user->name;
    writeLogin({m_app.login_user_id, m_app.login_user_name, toDotDate(workDate)});
    return Result::LoggedIn;
}

} // namespace qorva::launcher
