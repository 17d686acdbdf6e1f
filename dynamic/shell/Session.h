#pragma once
#include "core/Database.h"
#include "core/DbError.h"
#include "core/InUseLock.h"

#include <functional>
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
    // Closes the report connection (when one is attached), then the shared connection.
    void close();

    // The report layer's own connection to the same file: opened right after the shared one and
    // closed before it. `open` gets the database path.
    struct ReportConnection {
        std::function<qorva::DbError(const QString &databasePath)> open;
        std::function<void()> close;
    };
    static void setReportConnection(ReportConnection hooks);

private:
    Session() = default;
    QString m_base;
    std::unique_ptr<qorva::InUseLock> m_lock;
    qorva::Connection m_connection;
    bool m_reportOpen = false;
};

} // namespace tarvel
