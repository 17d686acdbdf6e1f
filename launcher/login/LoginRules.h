#pragma once
#include "core/DbError.h"
#include "session/SubMain.h"
#include "users/UserStore.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace qorva::launcher {

// The rules of the login window: the id list, the id lookup (letter case ignored), the password
// check with its count of wrong tries, the rights check and the login hand-over.
class LoginRules {
public:
    explicit LoginRules(SubMain &app) : m_app(app) {}

    using User = UserRow; // id as stored; name "" when the column is empty

    // The entries of the id box: "System" first, then every other non-empty id in id order.
    QStringList ids(DbError *err = nullptr) const;
    std::optional<User> find(const QString &id, DbError *err = nullptr) const;

    enum class Result {
        LoggedIn,      // hand-over written, login_user_id and login_user_name set
        UnknownId,     // message(): no such user
        WrongPassword, // message(): try again
        Closing,       // the fourth wrong password of the run: the program ends
        NoRights,      // message(): a user other than "System" without any rights row
        Failed,        // error(): the database failed
    };
    Result logIn(const QString &id, const QString &password, const QDate &workDate);

    QString message() const { return m_message; }
    const DbError &error() const { return m_error; }
    int failed_tries() const { return m_failedTries; }

    static QString unknownIdMessage(const QString &id);
    static constexpr int kTriesBeforeClosing = 3;

private:
    SubMain &m_app;
    int m_failedTries = 0;
    QString m_message;
    DbError m_error;
};

} // namespace qorva::launcher
