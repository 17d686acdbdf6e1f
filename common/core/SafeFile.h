#pragma once
#include "core/DbError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qorva::files {

// A file written whole or not at all. The target is refused when it is a data file of the suite
// (FileGuard.h); the contents go to a temporary file in the target's folder, every write and the
// final flush and close are checked, and only then does the file take the target's name in one
// step. On any failure, or when the object goes without commit(), the temporary file is removed
// and the target stays as it was; error() then says what failed and why, in Chinese.
//
//     SafeFile out(path);
//     if (!out.open() || !out.write(bytes) || !out.commit())
//         show(out.error().text);
//
// A library that writes a file by name (a workbook, a PDF, a database) is given temporaryPath()
// and, when it reports a failure, fail() with the system's error number if known. The files a
// database engine keeps beside that name (its -journal, -wal and -shm) go with the temporary file.
class SafeFile {
public:
    enum class Guard {
        DataFiles, // refuse the suite's data files (every file a user chooses)
        None,      // a restore, putting a checked copy in place of a data file on purpose
    };
    explicit SafeFile(const QString &target, Guard guard = Guard::DataFiles);
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // The permission bits the finished file gets (0600, 0660, ...). Unset: those of the file it
    // replaces, or for a new file 0666 less the process's umask.
    void setMode(unsigned mode) { m_mode = mode; }
    // The text of the refusal of a data file; kDataFileRefused unless set.
    void setRefusal(const QString &text) { m_refusal = text; }

    // Checks the target and makes the temporary file beside it.
    bool open();
    QString target() const { return m_target; }
    QString temporaryPath() const { return m_temporary; }

    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // A writer that wrote temporaryPath() by name failed: `code` is the system's error number,
    // or 0 when unknown (then the disk's free space tells a full disk from another fault).
    // Removes the temporary file; commit() is refused from then on.
    void fail(int code = 0);
    // Flushes the contents to the disk, closes, sets the mode and renames the file over the target.
    bool commit();

    bool refused() const { return m_refused; }
    // The failure: the system's error number as its code (0 for a refusal) and the Chinese text.
    const DbError &error() const { return m_error; }

    // While one lives, every write and commit fails with `code` (ENOSPC for a full disk): the
    // deterministic failure tests need.
    class InjectedFault {
    public:
        explicit InjectedFault(int code);
        ~InjectedFault();
        InjectedFault(const InjectedFault &) = delete;
        InjectedFault &operator=(const InjectedFault &) = delete;

    private:
        int m_outer;
    };

private:
    bool failWith(int code, const QString &what);
    void discard();

    QString m_target;
    Guard m_guard;
    std::optional<unsigned> m_mode;
    QString m_refusal;
    QString m_temporary;
    int m_fd = -1;
    bool m_failed = false;
    bool m_refused = false;
    bool m_committed = false;
    DbError m_error;
};

// Writes `bytes` to `target` through a SafeFile; the failure, or none.
DbError writeFile(const QString &target, const QByteArray &bytes, std::optional<unsigned> mode = {});

} // namespace qorva::files
