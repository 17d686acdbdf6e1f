#pragma once
#include "core/Database.h"
#include "core/DbError.h"
#include "core/InUseLock.h"

#include <memory>

namespace quillet {

// What quillet holds for its whole run: the in-use mark on the equipment database (so a restore
// cannot replace the file under it; from a folder where the mark's file cannot be made it goes
// without) and the one connection, opened read-only: the engine itself refuses every write. From
// a folder it may only read, see ReadOnlyFolder.h. While it lives it is the shared connection of
// the process; it goes with the process.
class ReadSession {
public:
    // Opens "data/equipmentdata.db" below `base`; null and `err` set when that fails.
    static std::unique_ptr<ReadSession> open(const QString &base, qorva::DbError *err);
    ~ReadSession();
    ReadSession(const ReadSession &) = delete;
    ReadSession &operator=(const ReadSession &) = delete;

    QSqlDatabase db() const { return m_connection.db(); }

private:
    ReadSession() = default;
    std::unique_ptr<qorva::InUseLock> m_lock;
    qorva::Connection m_connection;
};

} // namespace quillet
