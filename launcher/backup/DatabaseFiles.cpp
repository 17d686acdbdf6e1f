/*
 * Reads and rewrites database files for backup and restore. tablesOf tells an SQLite file from an
 * Access file by its first 20 bytes and lists its tables through SQLite or libmdb.
 * hasDeliveredTables compares a file's columns with the key columns of the equipment schema, built
 * once in an in-memory SQLite database. compactInto, replaceDatabase and copyFile write and flush
 * files with fsync, returning DbError values that carry the system's error number where the system
 * refused. compactInto syncs its copy before replaceDatabase renames it over the live file, which
 * is the order the compaction path relies on.
 */
#include "backup/DatabaseFiles.h"

#include "core/Database.h"
#include "core/SafeFile.h"
#include "core/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

// libmdb's header needs glib's first.
#include <glib.h>
#include <mdbtools.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorva::launcher::files {

namespace {

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// A file that will not open gives an empty array, and a short file gives fewer bytes; either way
// the format tests below simply fail.
QByteArray head(const QString &path, int bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(bytes);
}

// QByteArrayLiteral keeps the embedded NUL, so all 16 bytes of SQLite's header text are compared.
bool isSqlite(const QByteArray &h) { return h.startsWith(QByteArrayLiteral("SQLite format 3\0")); }

bool isAccess(const QByteArray &h)
{
    // Bytes 4 to 18 are compared with the two accepted names; a short head gives a shorter slice
    // and no match.
    const QByteArray tag = h.mid(4, 15);
    return tag == "Standard Jet DB" || tag == "Standard ACE DB";
}

TableList sqliteTables(const QString &path, bool check)
{
    TableList out;
    DbError e;
    // The file is opened read-only, so listing never writes to it.
    Connection c = Connection::open(path, &e, OpenMode::ReadOnly);
    if (e)
        return out;
    QSqlQuery q = sql::run(c.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, &e);
    while (!e && q.next())
        out.names << q.value(0).toString();
    // The statement is released before quick_check runs on the same connection.
    q.finish();
    if (e)
        return {};
    // With check set, any first row other than "ok" counts as damage and yields an empty list.
    if (check && sql::scalar(c.db(), QStringLiteral("PRAGMA quick_check"), {}, &e).toString() != QLatin1String("ok"))
        return {};
    out.ok = !e;
    return out;
}

TableList accessTables(const QString &path)
{
    TableList out;
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        return out;
    // A catalog that cannot be read leaves ok and access false.
    if (mdb_read_catalog(mdb, MDB_TABLE)) {
        for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            // System tables are skipped, so names holds only user tables.
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                out.names << QString::fromUtf8(entry->object_name);
        }
        out.ok = true;
        out.access = true;
    }
    mdb_close(mdb);
    return out;
}

// Flushes a file or a folder to the disk: 0, or the system's error number.
int syncPath(const QString &path, bool directory)
{
    // Folders are opened read-only with O_DIRECTORY and files read-write. errno is taken before
    // close can change it.
    const int fd = ::open(nativePath(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// Table name -> key columns, all in lower case.
using KeyColumns = QHash<QString, QSet<QString>>;

// Runs one statement and collects one text column in lower case. With filterColumn set, only rows
// where that column is nonzero count. A statement that fails to prepare gives an empty list.
// Example: table_info with columns 1 and 5 yields the primary-key column names.
QStringList pragmaColumn(sqlite3 *db, const QString &pragma, int column, int filterColumn = -1)
{
    QStringList out;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, pragma.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (filterColumn < 0 || sqlite3_column_int(st, filterColumn) != 0)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column))).toLower();
    }
    sqlite3_finalize(st);
    return out;
}

// Embedded quotes are doubled: a"b becomes "a""b".
QString quotedName(const QString &name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// The tables of the delivered equipment database with their key columns, read once from the
// schema built in memory.
const KeyColumns &deliveredKeys()
{
    // A local static is initialised once. Failure to open or to run the schema leaves the map
    // empty, which hasDeliveredTables treats as no match.
    static const KeyColumns keys = [] {
        KeyColumns out;
        sqlite3 *db = nullptr;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK
            && sqlite3_exec(db, schemaText(QStringLiteral("equipment")).toUtf8().constData(), nullptr, nullptr, nullptr)
                == SQLITE_OK) {
            for (const QString &table :
                 pragmaColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                 "AND name NOT LIKE 'sqlite%'"), 0)) {
                // out[table] creates an entry even for a table without key columns, so that table
                // must still exist in a checked file.
                QSet<QString> &cols = out[table];
                // table_info: cid, name, type, notnull, dflt_value, pk
                for (const QString &c : pragmaColumn(db, QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)), 1, 5))
                    cols.insert(c);
                // index_list: seq, name, unique, origin, partial
                for (const QString &index :
                     pragmaColumn(db, QStringLiteral("PRAGMA index_list(%1)").arg(quotedName(table)), 1, 2)) {
                    for (const QString &c : pragmaColumn(db, QStringLiteral("PRAGMA index_info(%1)").arg(quotedName(index)), 2))
                        cols.insert(c);
                }
            }
        }
        // sqlite3_close accepts a null handle, so this runs after a failed open too.
        sqlite3_close(db);
        return out;
    }();
    return keys;
}

} // namespace

bool hasDeliveredTables(const QString &path, const QStringList &except)
{
    // Only files with the SQLite header are opened by the engine at all.
    if (!isSqlite(head(path, 20)))
        return false;
    DbError e;
    Connection c = Connection::open(path, &e, OpenMode::ReadOnly);
    if (e)
        return false;
    const KeyColumns &delivered = deliveredKeys();
    // An empty schema map gives false rather than a vacuous true.
    if (delivered.isEmpty())
        return false;
    for (auto it = delivered.cbegin(); it != delivered.cend(); ++it) {
        if (hasTable(except, it.key()))
            continue;
        QSet<QString> columns;
        for (const QVariantList &row :
             sql::readRows(c.db(), QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"), {it.key()}, &e))
            columns.insert(row.at(0).toString());
        // QSet::contains(QSet) requires every key column. Example: keys {id, code} against columns
        // {id, name} gives false.
        if (e || columns.isEmpty() || !columns.contains(it.value()))
            return false;
    }
    return true;
}

TableList tablesOf(const QString &path, bool check)
{
    // A missing path or a folder gives ok false.
    if (!QFileInfo(path).isFile())
        return {};
    const QByteArray h = head(path, 20);
    if (isSqlite(h))
        return sqliteTables(path, check);
    if (isAccess(h))
        return accessTables(path);
    return {};
}

bool hasTable(const QStringList &names, const QString &name) { return names.contains(name, Qt::CaseInsensitive); }

DbError compactInto(const QString &source, const QString &target, bool readWrite)
{
    DbError e;
    {
        // The inner scope closes the connection before the target is synced or removed.
        Connection c = Connection::open(source, &e, readWrite ? OpenMode::ReadWrite : OpenMode::ReadOnly);
        if (e)
            return e;
        e = sql::exec(c.db(), QStringLiteral("VACUUM INTO ?"), {target});
        // A file the system refused: its own error, not the engine's summary of it.
        const int primary = e.code & 0xff;
        if (e && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL
                  || primary == SQLITE_READONLY || primary == SQLITE_PERM)) {
            // The system's error replaces the engine's only when the handle recorded one.
            if (sqlite3 *h = nativeHandle(c.db()); h && sqlite3_system_errno(h) != 0)
                e = osError(sqlite3_system_errno(h), QStringLiteral("不能写入文件"), target);
        }
    }
    if (!e) {
        // The target is flushed so it is on disk before replaceDatabase renames it.
        if (const int err = syncPath(target, false))
            e = osError(err, QStringLiteral("不能写入文件"), target);
    }
    // Any failure removes the partial target.
    if (e)
        QFile::remove(target);
    return e;
}

DbError replaceDatabase(const QString &newFile, const QString &live)
{
    // The new file takes the live file's permissions, or owner and group read-write when there is
    // no live file.
    QFile::setPermissions(newFile, QFileInfo(live).exists() ? QFile::permissions(live)
                                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                   | QFile::WriteGroup);
    // A log left beside the old file would be played into the new one when it is next opened.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString side = live + QLatin1String(suffix);
        // A side file that is already gone is fine. Any other failure returns before the rename,
        // leaving the live file in place.
        if (::unlink(nativePath(side).constData()) != 0 && errno != ENOENT)
            return osError(errno, QStringLiteral("不能删除文件"), side);
    }
    // rename replaces an existing file in one step on POSIX systems.
    if (std::rename(nativePath(newFile).constData(), nativePath(live).constData()) != 0)
        return osError(errno, QStringLiteral("不能替换数据库文件"), live);
    // The folder is synced so the rename reaches the disk; its result is not checked.
    syncPath(QFileInfo(live).absolutePath(), true);
    return {};
}

DbError copyFile(const QString &source, const QString &target, Copy kind)
{
    // A missing source gives ENOENT before anything is opened.
    if (!QFileInfo(source).isFile())
        return osError(ENOENT, QStringLiteral("找不到文件"), source);
    const int in = ::open(nativePath(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return osError(errno, QStringLiteral("不能读取文件"), source);
    qorva::files::SafeFile out(target, kind == Copy::Backup ? qorva::files::SafeFile::Guard::DataFiles
                                                             : qorva::files::SafeFile::Guard::None);
    struct stat st {};
    // A backup keeps the source's permission bits; a restore leaves the mode to SafeFile.
    if (kind == Copy::Backup && ::fstat(in, &st) == 0)
        out.setMode(unsigned(st.st_mode & 0777));
    std::vector<char> buffer(1 << 20);
    bool ok = out.open();
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // A read error closes the input and returns before commit.
            const DbError e = osError(errno, QStringLiteral("不能读取文件"), source);
            ::close(in);
            return e;
        }
        if (n == 0)
            break;
        // A failed write ends the loop with ok false.
        ok = out.write(buffer.data(), n);
    }
    ::close(in);
    // commit runs only after the whole source was read; SafeFile's own error reports any failure.
    if (!ok || !out.commit())
        return out.error();
    return {};
}

DbError makeFolder(const QString &path)
{
    std::error_code ec;
    // An existing folder is not an error; ec is set only on failure.
    std::filesystem::create_directories(std::filesystem::path(nativePath(path).toStdString()), ec);
    return ec ? osError(ec.value(), QStringLiteral("不能建立文件夹"), path) : DbError{};
}

} // namespace qorva::launcher::files
