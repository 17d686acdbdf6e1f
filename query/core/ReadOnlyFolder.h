#pragma once
#include "core/DbError.h"

#include <QString>

namespace quillet {

// quillet may run from a data folder it can only read: a disk mounted read-only, or a user
// with read rights only. The engine then opens the database read-only as usual when the
// write-ahead log and its shared memory ("-wal", "-shm") are there to be read, as they are while
// another program has the database open. When they are missing and cannot be made, the engine
// cannot open the database that way; what the folder is like decides what is done instead.
struct DataFolderFacts {
    bool databaseReadable = true;
    qint64 logSize = -1;            // of "<database>-wal"; -1 when there is none
    bool logReadable = true;
    bool sharedMemoryExists = false; // "<database>-shm"
    bool sharedMemoryReadable = true;
    bool journalExists = false;      // "<database>-journal": a rollback left to be done
    bool folderWritable = true;      // this user may make files in the data folder
    bool readOnlyDisk = false;       // the folder's file system is mounted read-only
    bool writeProtected = false;     // the folder has no write permission bit: nobody makes a log there
};

// The facts about the database at `databasePath` and its folder. Only looks at the names and
// their permissions, never opens a file.
DataFolderFacts dataFolderFacts(const QString &databasePath);

// What to do after a read-only open failed with `engineError`: open the database as unchanging
// (no locks, no log; qorva::OpenMode::Unchanging) when nothing can change it while quillet reads
// it, since the kernel or the permissions keep every program from writing there, and the log
// holds nothing that is not in the database yet. Otherwise the refusal, naming the cause.
struct ReadOnlyFallback {
    bool unchanging = false;
    qorva::DbError refusal;
};
ReadOnlyFallback readOnlyFallback(const DataFolderFacts &facts, const QString &databasePath,
                                  const qorva::DbError &engineError);

} // namespace quillet
