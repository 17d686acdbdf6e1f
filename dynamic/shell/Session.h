#pragma once
#include "core/Database.h"
#include "core/DbError.h"
#include "core/InUseLock.h"

#include <memory>

namespace tarvel {

// What tarvel holds for its whole run: the in-use mark on the equipment database and the shared
// connection. Opened by the start-up, closed when the main window unloads; while it lives it is
// the shared connection of the process.
class Session {
public:
    // Opens the equipment database below `base`; null and `err` set when that fails.
    static std::unique_ptr<Session> open(const QString &base, qorva::DbError *err);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QString base() const { return m_base; }
    QSqlDatabase db() const { return m_connection.db(); }
    // Closes the shared connection (the banded reports run on it too) and gives up the mark.
    void close();

private:
    Session() = default;
    QString m_base;
    std::unique_ptr<qorva::InUseLock> m_lock;
    qorva::Connection m_connection;
};

} // namespace tarvel
