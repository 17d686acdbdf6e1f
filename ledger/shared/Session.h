#pragma once
#include "core/Database.h"
#include "core/DbError.h"
#include "core/InUseLock.h"

#include <QString>

#include <memory>

namespace qorva::ledger {

// The values every window of the ledger shares for the life of the program: the two databases,
// the path of the equipment database, the login, the work date and the caller tag of the card's
// dialogs. The equipment database is marked in use while the session lives, so a backup or
// restore in the launcher sees that the ledger is open.
class Session {
public:
    // Opens the user database, then the equipment database. On failure nothing stays open.
    static std::unique_ptr<Session> open(const QString &base, DbError *err);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QString base() const { return m_base; }
    QString database_path() const { return m_equipment.path(); }
    QSqlDatabase equipment() const { return m_equipment.db(); }
    QSqlDatabase users() const { return m_users.db(); }

    // Closes the equipment database, then the user database; errors are of no interest here.
    void close();

    // Set by the main window when it loads.
    QString loginNumber;
    QString loginName;
    QString work_date; // "yyyy.mm.dd"

    // "FrmEQUIPMENT_new" or "FrmEQUIPMENT": the card that opened the attachments or find dialog.
    QString caller_tag;

private:
    Session() = default;
    QString m_base;
    Connection m_users;
    std::unique_ptr<InUseLock> m_inUse; // taken before the database opens, released after it closes
    Connection m_equipment;
};

} // namespace qorva::ledger
