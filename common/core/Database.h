#pragma once
#include "core/DbError.h"
#include "core/DrawnKeys.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace qorva { class Transaction; }

namespace qorva {

// ReadOnly: the engine refuses every write; it still shares the write-ahead log with the programs
// that write. Unchanging: read-only for a file that nothing can change while it is open (a disk
// mounted read-only): the engine takes no locks and reads neither the log nor its shared memory,
// so it can open a database whose folder gets no new files; a log that holds data is ignored.
enum class OpenMode { ReadWrite, ReadOnly, Unchanging };

// One named connection to an existing SQLite file, closed and removed when the object goes.
// Every connection runs in WAL mode with a busy timeout and foreign keys on, so two programs
// writing the same file wait for each other instead of failing. A connection to the equipment
// database also gets its own work lists (TEMP tables), so two users' lists never mix.
//
// The rule every window and list keeps: no statement stays open between two user events on a
// connection that writes. A statement that has begun reading and is not finished holds the
// state of the file it started on; once another program commits, every write on that
// connection fails at once with the busy-snapshot error, which no timeout covers. So a list
// reads its rows completely into memory (sql::readRows, QueryRowsModel), or pages by key with short
// statements (a counting query for a position, then `WHERE key > ? ORDER BY key LIMIT n`), and
// a model that must stay lazy reads on a connection of its own opened read-only.
// sql::openStatements tells which statements are still open.
class Connection {
public:
    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    Connection(Connection &&other) noexcept;
    Connection &operator=(Connection &&other) noexcept;
    ~Connection();

    // Opens `path`, which must exist (SQLite would otherwise create an empty file) and lie on a
    // disk of this computer, not on a network share (LocalDisk.h). Opening the suite's own
    // databases also puts their files under the file guard (FileGuard.h).
    static Connection open(const QString &path, DbError *err, OpenMode mode = OpenMode::ReadWrite);
    static Connection openEquipment(const QString &base, DbError *err, OpenMode mode = OpenMode::ReadWrite);
    static Connection openUser(const QString &base, DbError *err, OpenMode mode = OpenMode::ReadWrite);

    bool isOpen() const;
    QSqlDatabase db() const;
    QString name() const { return m_name; }
    QString path() const { return m_path; }
    void close();

private:
    QString m_name;
    QString m_path;
};

// The engine's own handle of a connection, for the few calls Qt does not wrap (online backup).
sqlite3 *nativeHandle(const QSqlDatabase &db);
// Binds `binds` in order to the engine's own statement `st`, for the few reads that run on the
// engine's handle: a Null as Null, whole numbers and truth values as integers, a fraction as a
// real, anything else as its text. The engine's result code of the first bind that fails, else
// SQLITE_OK.
int bindValues(sqlite3_stmt *st, const QVariantList &binds);

namespace sql {

// Prepares `text`, binds `binds` positionally (a null QVariant binds NULL) and runs it.
// The query is forward-only and positioned before its first row.
QSqlQuery run(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {}, DbError *err = nullptr);
DbError exec(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {}, DbError *err = nullptr);
// Rows affected by the last statement that `exec` or `run` executed on this query.
int affected(const QSqlQuery &q);
// As exec, and DbError::rowGone() when the statement changed no row: the row it names was
// deleted (or renamed) by another program since the window read it.
DbError execOnRow(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {});
// A new numbered key of `table`.`column`: above its largest key and above every key that a row
// of the file still names (the columns DrawnKeys.h lists for it), and at least `firstKey`. So a
// key is never given to a new row while a row left by a deleted one (a machine's attachments,
// moves, records) still names it, also in a file made or filled before this rule. It is drawn
// inside the transaction `t` that will write it, which must be running: BEGIN IMMEDIATE holds
// off every other writer until the commit, so two programs adding at once never draw the same
// key. Table and column names come from the caller's code, never from user input.
qint64 nextKey(const Transaction &t, const QString &table, const QString &column, DbError *err = nullptr,
               qint64 firstKey = 1);
// The smallest whole number above every number that `columns` hold (each within its range and
// condition), and at least `firstKey`; a fraction counts as the whole number above it, texts
// count for nothing. Each column is read through an index that leads with it (one short look
// each, in one statement). Drawn inside the running transaction `t`, as nextKey.
qint64 nextKeyAbove(const Transaction &t, const QList<KeyColumn> &columns, DbError *err = nullptr, qint64 firstKey = 1);
// Runs several statements separated by ';' (schema files). No values are bound.
DbError execScript(const QSqlDatabase &db, const QString &script);
// Every row of a query, each row its columns in order; read completely, so nothing stays open.
QList<QVariantList> readRows(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                             DbError *err = nullptr);
// Makes `fn`, a calculation of `arguments` numbers giving a number, callable in the statements of
// `db` as `name` (a Null argument counts as 0), so that a rule kept in the code can be applied to
// many rows by one statement.
DbError defineNumberFunction(const QSqlDatabase &db, const char *name, int arguments, double (*fn)(const double *values));
// The texts of the connection's statements that have begun reading and not finished. Between
// two user events the list is empty.
QStringList openStatements(const QSqlDatabase &db);

} // namespace sql
} // namespace qorva
