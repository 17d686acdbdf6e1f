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

    // Never waits; returns null when the lock cannot be had right now.
    static std::unique_ptr<InUseLock> tryAcquire(const QString &databasePath, Mode mode);
    ~InUseLock();
    InUseLock(const InUseLock &) = delete;
    InUseLock &operator=(const InUseLock &) = delete;

    Mode mode() const { return m_mode; }

    // The shared lock a program holds on the equipment database under `base` for its lifetime.
    // Take it before opening the database, so a restore cannot swap the file in between; null
    // (with `err` telling why) while a backup or restore holds the database.
    static std::unique_ptr<InUseLock> holdEquipment(const QString &base, DbError *err);

private:
    InUseLock(int fd, Mode mode) : m_fd(fd), m_mode(mode) {}
    int m_fd = -1;
    Mode m_mode;
};

} // namespace qorva
