#pragma once
#include "core/DbError.h"

#include <QString>

#include <memory>

namespace qorva {

// Marks the equipment database as in use. Every program that opens it holds a shared lock on
// "<database>.lock" for its lifetime; backup and restore need the lock exclusively and refuse
// when another program holds the database. The lock goes with the process, even on a crash.
class InUseLock {
public:
    enum class Mode { Shared, Exclusive };

    // Never waits; returns null when the lock cannot be had right now. `error`, when given, gets
    // the system's error number: EWOULDBLOCK while another program holds the lock in the way,
    // else why the lock file could not be opened or made.
    static std::unique_ptr<InUseLock> tryAcquire(const QString &databasePath, Mode mode, int *error = nullptr);
    ~InUseLock();
    InUseLock(const InUseLock &) = delete;
    InUseLock &operator=(const InUseLock &) = delete;

    Mode mode() const { return m_mode; }

    // The shared lock a program holds on the equipment database under `base` for its lifetime.
    // Take it before opening the database, so a restore cannot swap the file in between; null
    // (with `err` telling why) while a backup or restore holds the database, or when the lock
    // file cannot be made.
    static std::unique_ptr<InUseLock> holdEquipment(const QString &base, DbError *err);

    // The same for a program that only reads and may run from a folder it cannot write (a
    // read-only disk, a user with read rights only): an existing lock file it may not write is
    // locked through a descriptor opened for reading, so a backup or restore in progress is still
    // seen. When there is no lock file and none can be made, the program goes without: null and
    // no error.
    static std::unique_ptr<InUseLock> holdEquipmentForReading(const QString &base, DbError *err);

private:
    InUseLock(int fd, Mode mode) : m_fd(fd), m_mode(mode) {}
    static std::unique_ptr<InUseLock> acquire(const QString &databasePath, Mode mode, bool readOnlyFile, int *error);
    static std::unique_ptr<InUseLock> hold(const QString &base, DbError *err, bool forReading);
    int m_fd = -1;
    Mode m_mode;
};

} // namespace qorva
