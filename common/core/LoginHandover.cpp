/*
 * Passes the logged-in user from one program to the others through per-user INI settings of
 * "QORVA", group "UserLogin", and checks a passed number against the user database. writeLogin and
 * readLogin open the same scope, format and names, so a value written by one program is found by
 * the other.
 */
#include "core/LoginHandover.h"

#include "core/Database.h"

#include <QSettings>

namespace qorva {


void writeLogin(const LoginInfo &info)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QORVA"), QStringLiteral("QORVA"));
    s.beginGroup(QStringLiteral("UserLogin"));
    s.setValue(QStringLiteral("LoginNumber"), info.number);
    s.setValue(QStringLiteral("LoginName"), info.name);
    s.setValue(QStringLiteral("LoginDate"), info.date);
    s.endGroup();
    // Flushes at once, so a program started right after the login already reads the new values.
    s.sync();
}

std::optional<LoginInfo> readLogin()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QORVA"), QStringLiteral("QORVA"));
    s.beginGroup(QStringLiteral("UserLogin"));
    LoginInfo info{s.value(QStringLiteral("LoginNumber")).toString(), s.value(QStringLiteral("LoginName")).toString(),
                   s.value(QStringLiteral("LoginDate")).toString()};
    // A missing key and a stored empty number both read as no login.
    if (info.number.isEmpty())
        return std::nullopt;
    return info;
}

bool loginUserExists(const QSqlDatabase &userDb, const QString &number)
{
    // COUNT(*) gives one row even when nothing matches, and COLLATE NOCASE lets "ab01" find a user
    // stored as "AB01".
    const QVariant v = sql::scalar(userDb, QStringLiteral("SELECT COUNT(*) FROM UserTable WHERE UserID = ? COLLATE NOCASE"),
                                   {number});
    return v.toInt() > 0;
}

} // namespace qorva
