#pragma once
#include "core/DbError.h"

#include <QString>

namespace qorva {

// The databases run with SQLite's write-ahead log, whose readers and writers meet in a
// shared-memory file: that works only on a disk of the computer the programs run on, never on
// a network share (NFS, SMB/CIFS and the like), where two computers would corrupt the database.

// The name of a network file system by its type as statfs(2) reports it (f_type), or "" for a
// local one.
QString networkFileSystemName(qint64 type);
// The statfs type of the file system holding `path` (its folder when the file is not there), or
// 0 when it cannot be told.
qint64 fileSystemType(const QString &path);
// The refusal of a database at `path` on a file system of `type`, or no error.
DbError localDiskCheck(const QString &path, qint64 type);

} // namespace qorva
