#pragma once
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

private:
    InUseLock(int fd, Mode mode) : m_fd(fd), m_mode(mode) {}
    int m_fd = -1;
    Mode m_mode;
};

} // namespace qorva
