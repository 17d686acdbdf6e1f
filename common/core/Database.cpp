#include "core/Database.h"

#include "core/FileGuard.h"
#include "core/LocalDisk.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Transaction.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace qorva {

namespace {

constexpr int kBusyTimeoutMs = 15000;

// Qt registers connections by name, so each needs one unique in the process; the atomic counter
// gives qorva-1, qorva-2, and so on, even when connections are opened on several threads.
QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("qorva-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Statements kept prepared per connection between uses, reset after each: the key draws, which
// look into some forty tables and would spend far more time preparing their statement than
// running it. A reset statement holds nothing open. They are finalized before their connection
// closes (the engine does not close a connection that still has statements).
struct KeptStatements {
    QMutex mutex;
    // Keyed first by the native handle, then by the exact SQL text; a text that differs in any
    // character prepares a statement of its own.
    QHash<sqlite3 *, QHash<QString, sqlite3_stmt *>> byConnection;
};

KeptStatements &keptStatements()
{
    static KeptStatements kept;
    return kept;
}

// Prepares `text` once with SQLITE_PREPARE_PERSISTENT and returns the same statement on later
// calls. On a failed prepare it fills `err`, caches nothing and returns null, so the next call
// tries again.
sqlite3_stmt *keptStatement(sqlite3 *h, const QString &text, DbError *err)
{
    KeptStatements &kept = keptStatements();
    QMutexLocker lock(&kept.mutex);
    QHash<QString, sqlite3_stmt *> &mine = kept.byConnection[h];
    if (sqlite3_stmt *st = mine.value(text))
        return st;
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = text.toUtf8();
    const int rc = sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        *err = DbError::fromEngine(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)));
        sqlite3_finalize(st);
        return nullptr;
    }
    mine.insert(text, st);
    return st;
}

// take() removes the handle's entry, so a later connection that gets the same handle address
// starts with an empty cache instead of finalized statements.
void finalizeKeptStatements(sqlite3 *h)
{
    if (!h)
        return;
    KeptStatements &kept = keptStatements();
    QMutexLocker lock(&kept.mutex);
    for (sqlite3_stmt *st : kept.byConnection.take(h))
        sqlite3_finalize(st);
}

} // namespace

// Leaves `other` with an empty name, so its destructor's close() returns at once and the
// registered connection stays with this object.
Connection::Connection(Connection &&other) noexcept
    : m_name(std::exchange(other.m_name, {})), m_path(std::exchange(other.m_path, {}))
{
}

// Closes whatever this object held before it takes over `other`'s name; the self-check keeps a
// self-move from closing the connection it would then keep.
Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        close();
        m_name = std::exchange(other.m_name, {});
        m_path = std::exchange(other.m_path, {});
    }
    return *this;
}

Connection::~Connection() { close(); }

// Returns an empty Connection and fills `err` on any failure, and clears `err` on success. Once
// `c` holds the name, a later failure returns and `c`'s destructor closes and removes the
// half-built registration.
Connection Connection::open(const QString &path, DbError *err, OpenMode mode)
{
    Connection c;
    auto fail = [&](DbError e) {
        if (err)
            *err = std::move(e);
        return Connection();
    };
    // A missing path or a folder fails with SQLITE_CANTOPEN before any connection is registered.
    if (!QFileInfo(path).isFile())
        return fail(DbError::make(SQLITE_CANTOPEN, QStringLiteral("找不到数据库文件：%1").arg(path)));
    // The write-ahead log needs memory shared between the programs, which a network share cannot give.
    if (DbError e = localDiskCheck(path, fileSystemType(path)))
        return fail(e);

    c.m_name = nextConnectionName();
    c.m_path = path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c.m_name);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
        // Both ReadOnly and Unchanging open read-only; only Unchanging also gets the immutable
        // URI.
        if (mode != OpenMode::ReadWrite)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        if (mode == OpenMode::Unchanging) {
            // The engine's own parameter travels in a file URI, the path percent-encoded.
            QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
            uri.setQuery(QStringLiteral("immutable=1"));
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            // Makes the driver read the name as a file URI, so that the immutable parameter takes
            // effect.
            options += QStringLiteral(";QSQLITE_OPEN_URI");
        } else {
            db.setDatabaseName(path);
        }
        db.setConnectOptions(options);
        if (!db.open())
            return fail(DbError::fromSql(db.lastError()));

        // Reads come through a memory map of the file: lists that join the whole plant then read
        // their pages from the system's cache without copying them.
        QStringList pragmas{QStringLiteral("PRAGMA foreign_keys=ON"),
                            QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs),
                            QStringLiteral("PRAGMA mmap_size=268435456")};
        // WAL is stored in the file, so only the writing mode switches to it; a read-only
        // connection keeps the journal mode the file already has.
        if (mode == OpenMode::ReadWrite)
            pragmas << QStringLiteral("PRAGMA journal_mode=WAL") << QStringLiteral("PRAGMA synchronous=NORMAL");
        for (const QString &p : pragmas) {
            if (DbError e = sql::exec(db, p))
                return fail(e);
        }
    }
    // Clears an error the caller passed in, so a reused DbError does not report an earlier
    // failure.
    if (err)
        *err = {};
    return c;
}

// A writing connection first adds missing indexes; every mode then creates the work tables. If
// either fails, the opened connection is discarded (closed by `c`'s destructor) and `err` is set.
Connection Connection::openEquipment(const QString &base, DbError *err, OpenMode mode)
{
    files::guardInstallation(base);
    Connection c = open(equipmentDbPath(base), err, mode);
    if (c.isOpen()) {
        DbError e = mode == OpenMode::ReadWrite ? addMissingIndexes(c.db()) : DbError{};
        if (!e)
            e = createWorkTables(c.db());
        if (e) {
            if (err)
                *err = e;
            return Connection();
        }
    }
    return c;
}

Connection Connection::openUser(const QString &base, DbError *err, OpenMode mode)
{
    files::guardInstallation(base);
    return open(userDbPath(base), err, mode);
}

// False after a move or close (empty name). Passing false as the second argument keeps
// QSqlDatabase::database from opening the connection.
bool Connection::isOpen() const
{
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::db() const
{
    return m_name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_name, false);
}

// The kept statements are finalized first, then the connection closes. removeDatabase runs only
// after the inner block has dropped its QSqlDatabase copy. A second call does nothing, because the
// name is already empty.
void Connection::close()
{
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        finalizeKeptStatements(nativeHandle(db));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_path.clear();
}

// Null for an invalid connection or a driver whose handle is not a sqlite3 pointer; the QVariant
// holds the pointer itself, read through its data.
sqlite3 *nativeHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// Engine parameters count from 1, hence i + 1. isNull is tested first, so a null QVariant of any
// type binds NULL. For example, true binds 1, 2.5 binds 2.5, and a QDate binds its ISO text.
int bindValues(sqlite3_stmt *st, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        int rc = SQLITE_OK;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(st, i + 1);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(st, i + 1, v.toDouble());
            break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes the engine copy the bytes, because `text` is freed at the end
            // of this case.
            rc = sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

namespace sql {

// Returns the query even when it fails, with `err` set from its last error; a busy-snapshot
// failure also logs which statements are still open on the connection.
QSqlQuery run(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(text);
    if (ok) {
        for (const QVariant &v : binds)
            q.addBindValue(v);
        ok = q.exec();
    }
    DbError e = ok ? DbError{} : DbError::fromSql(q.lastError());
    if (e.isBusySnapshot()) {
        // Only a reading left open on this connection pins an old state of the file.
        qWarning("qorva: a write met a changed file while these statements were open: %s",
                 qPrintable(openStatements(db).join(QStringLiteral(" | "))));
    }
    if (err)
        *err = std::move(e);
    return q;
}

// finish() releases the statement at once, even if it returned rows.
DbError exec(const QSqlDatabase &db, const QString &text, const QVariantList &binds)
{
    DbError err;
    QSqlQuery q = run(db, text, binds, &err);
    q.finish();
    return err;
}

// Invalid both when there is no row and when the statement failed; `err` tells the two apart.
QVariant scalar(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    QSqlQuery q = run(db, text, binds, err);
    if (q.isActive() && q.next())
        return q.value(0);
    return {};
}

int affected(const QSqlQuery &q) { return q.numRowsAffected(); }

// A failed statement keeps its own error; only a statement that succeeded and changed nothing
// becomes rowGone.
DbError execOnRow(const QSqlDatabase &db, const QString &text, const QVariantList &binds)
{
    DbError e;
    const QSqlQuery q = run(db, text, binds, &e);
    if (!e && affected(q) == 0)
        e = DbError::rowGone();
    return e;
}

qint64 nextKey(const Transaction &t, const QString &table, const QString &column, DbError *err, qint64 firstKey)
{
    return nextKeyAbove(t, keyColumns(table, column), err, firstKey);
}

// Builds one SELECT with a subquery per column, for example SELECT (SELECT "id" FROM "m" WHERE
// "id" BETWEEN ? AND ? ORDER BY "id" DESC LIMIT 1), (...). The same columns always give the same
// text, so the kept statement is prepared once per connection.
qint64 nextKeyAbove(const Transaction &t, const QList<KeyColumn> &columns, DbError *err, qint64 firstKey)
{
    const auto fail = [err](DbError e) {
        if (err)
            *err = std::move(e);
        return qint64(0);
    };
    if (!t.ok())
        return fail(DbError::make(SQLITE_MISUSE, QStringLiteral("编号只能在写入事务中取得")));
    sqlite3 *h = nativeHandle(t.db());
    if (!h)
        return fail(DbError::make(SQLITE_MISUSE, QStringLiteral("数据库没有打开")));
    // One look per column, each the largest number of its range read from the end of an index
    // that leads with the column: BETWEEN leaves out Null, texts and blobs, which sort above
    // every number.
    QStringList looks;
    QVariantList binds;
    for (const KeyColumn &c : columns) {
        // The column's own condition comes before the range, so its binds go in before low and
        // high, in the order of the ? marks.
        QString condition = QStringLiteral("\"%1\" BETWEEN ? AND ?").arg(c.column);
        if (!c.where.isEmpty()) {
            condition = c.where + QStringLiteral(" AND ") + condition;
            binds << c.binds;
        }
        binds << c.low << c.high;
        looks << QStringLiteral("(SELECT \"%1\" FROM \"%2\" WHERE %3 ORDER BY \"%1\" DESC LIMIT 1)")
                     .arg(c.column, c.table, condition);
    }
    DbError e;
    sqlite3_stmt *st = keptStatement(h, QStringLiteral("SELECT ") + looks.join(QStringLiteral(", ")), &e);
    if (e)
        return fail(e);
    // Clears the bindings, so the kept statement carries no values into its next use.
    if (const int rc = bindValues(st, binds); rc != SQLITE_OK) {
        sqlite3_clear_bindings(st);
        return fail(DbError::fromEngine(rc, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    // Example: with firstKey 1 and columns that give 41 and Null, the Null is skipped and 41 gives
    // 42. When no column has a match, next stays 1.
    qint64 next = firstKey;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        // Stops at the first column whose largest value is the top of qint64, since adding 1 would
        // overflow.
        for (int i = 0; i < columns.size() && !e; ++i) {
            qint64 largest = 0;
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                largest = sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT: // within the range, so within the whole numbers the engine holds
                // A stored 41.5 floors to 41 and gives 42, so the key lands above the fraction.
                largest = qint64(std::floor(sqlite3_column_double(st, i)));
                break;
            default:
                continue;
            }
            if (largest == std::numeric_limits<qint64>::max())
                e = DbError::make(SQLITE_FULL, QStringLiteral("编号已用完：%1").arg(columns.at(i).table));
            else
                next = std::max(next, largest + 1);
        }
    } else {
        // A SELECT made only of subqueries always returns one row, Null where a subquery finds
        // nothing, so any other result is an engine error.
        e = DbError::fromEngine(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)));
    }
    // Reset, so that nothing stays open on the connection.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (e)
        return fail(e);
    if (err)
        *err = {};
    return next;
}

// Uses sqlite3_exec because a QSqlQuery runs one statement per call. The engine's message is
// copied into the error, then freed with sqlite3_free.
DbError execScript(const QSqlDatabase &db, const QString &script)
{
    sqlite3 *h = nativeHandle(db);
    if (!h)
        return DbError::make(SQLITE_MISUSE, QStringLiteral("数据库没有打开"));
    char *msg = nullptr;
    const QByteArray utf8 = script.toUtf8();
    const int rc = sqlite3_exec(h, utf8.constData(), nullptr, nullptr, &msg);
    if (rc == SQLITE_OK)
        return {};
    DbError e = DbError::fromEngine(sqlite3_extended_errcode(h), QString::fromUtf8(msg ? msg : sqlite3_errstr(rc)));
    sqlite3_free(msg);
    return e;
}

// If the query failed, next() is false at once, so the result is an empty list with `err` set; the
// query's statement is released on return.
QList<QVariantList> readRows(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    QList<QVariantList> rows;
    QSqlQuery q = run(db, text, binds, err);
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    return rows;
}

namespace {

// The callback reads arguments into a fixed array of this size, so registration refuses more.
constexpr int kMaxNumberArguments = 8;

// The engine calls this for every registered number function, and the function pointer comes back
// as the user data given at registration. Slots beyond argc stay 0.
void callNumberFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto fn = reinterpret_cast<double (*)(const double *)>(sqlite3_user_data(context));
    double values[kMaxNumberArguments] = {};
    for (int i = 0; i < argc && i < kMaxNumberArguments; ++i)
        values[i] = sqlite3_value_double(argv[i]); // Null reads as 0
    sqlite3_result_double(context, fn(values));
}

} // namespace

// A closed connection or more than eight arguments gives SQLITE_MISUSE before anything is
// registered. SQLITE_DETERMINISTIC tells the engine that equal arguments always give equal
// results.
DbError defineNumberFunction(const QSqlDatabase &db, const char *name, int arguments, double (*fn)(const double *values))
{
    sqlite3 *h = nativeHandle(db);
    if (!h || arguments > kMaxNumberArguments)
        return DbError::make(SQLITE_MISUSE, QStringLiteral("数据库没有打开"));
    const int rc = sqlite3_create_function_v2(h, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              reinterpret_cast<void *>(fn), &callNumberFunction, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? DbError{} : DbError::fromEngine(rc, QString::fromUtf8(sqlite3_errmsg(h)));
}

// Walks every prepared statement of the connection and keeps those that sqlite3_stmt_busy reports
// stepped but not reset. Kept statements are reset after each use, so they never appear.
QStringList openStatements(const QSqlDatabase &db)
{
    QStringList out;
    sqlite3 *h = nativeHandle(db);
    if (!h)
        return out;
    for (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st)) {
        if (sqlite3_stmt_busy(st))
            out << QString::fromUtf8(sqlite3_sql(st));
    }
    return out;
}

} // namespace sql
} // namespace qorva
