#pragma once
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qorva {

// What `manage` leaves for the other programs at every successful login: per-user settings of
// the application "QORVA", section "UserLogin". Never cleared; the next login overwrites it.
struct LoginInfo {
    QString number; // "LoginNumber": the user id
    QString name;   // "LoginName"
    QString date;   // "LoginDate": working date "yyyy.mm.dd"
};

void writeLogin(const LoginInfo &info);
// Empty when no login was ever handed over (no "LoginNumber").
std::optional<LoginInfo> readLogin();

// The login number names an existing user of the user database (ids compare without case).
bool loginUserExists(const QSqlDatabase &userDb, const QString &number);

} // namespace qorva
