#pragma once
#include "core/DbError.h"
#include "core/FileGuard.h"

#include <QStringList>

namespace qorva::launcher::files {

// The table names of a database file: an SQLite database of this suite, or an Access database
// of the spare-parts program. `ok` is false for a file that is neither, or (with `check`) for
// an SQLite database that fails its quick check; `access` tells an Access file that the Access
// reader opened.
struct TableList {
    bool ok = false;
    bool access = false;
    QStringList names;
};
TableList tablesOf(const QString &path, bool check);
// Letter case ignored.
bool hasTable(const QStringList &names, const QString &name);
// Whether the SQLite database at `path` has every table of the delivered equipment database but
// those in `except`, each with its key columns (those of its primary key and of its unique
// indexes). Names compare without letter case.
bool hasDeliveredTables(const QString &path, const QStringList &except);

// Writes a compacted copy of the SQLite database `source` to `target` (which must not exist).
// Through a read-write connection for the live database, so its log is folded in and removed
// when the connection closes.
DbError compactInto(const QString &source, const QString &target, bool readWrite);
// Puts `newFile` in place of the database `live` in one step: flushes it to disk, removes the
// old file's log and shared-memory files, renames it over `live`. The caller holds the
// database exclusively.
DbError replaceDatabase(const QString &newFile, const QString &live);
// Copies a whole file through the file guard's writer (SafeFile.h): whole or not at all. A
// backup (`backup`) refuses the suite's data files as its target and keeps the source's mode (a
// database is for its owner and group only); a restore replaces a data file on purpose and
// keeps the mode of the file it replaces.
enum class Copy { Backup, Restore };
DbError copyFile(const QString &source, const QString &target, Copy kind);
// Makes a folder and the folders above it that are missing.
DbError makeFolder(const QString &path);

// A refusal of the file system carries the system's error number; its text says what could not
// be done, the file, and the cause (FileGuard.h).
using qorva::files::osError;
using qorva::files::osErrorText;
using qorva::files::sameFile;

} // namespace qorva::launcher::files
