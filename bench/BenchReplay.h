#pragma once
#include "core/Schema.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

// What the benchmarks share that set the program's own work beside bare SQLite doing the same:
// the statements a connection runs while a trace is on, with their values bound in, and bare
// SQLite replaying them on a connection of its own with the suite's settings and work tables,
// reading each column of each row by its type. Bare SQLite thus runs exactly the statements the
// program ran (its reads, its writes, its transactions), without the program's models, layouts
// and painting.
namespace bench {

// The statements a connection runs while `on` is set, with their values bound in. A trigger's
// own steps are left out: replaying the statement that fired it runs them.
class Trace {
public:
    Trace() = default;
    explicit Trace(sqlite3 *db) { attach(db); }
    ~Trace() { detach(); }
    Trace(const Trace &) = delete;
    Trace &operator=(const Trace &) = delete;

    // Traces one more connection; the statements of all go to one list, in the order they run.
    void attach(sqlite3 *db)
    {
        if (db && !m_dbs.contains(db)) {
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Trace::callback, this);
            m_dbs << db;
        }
    }

    // Stops tracing the connections (before they are closed).
    void detach()
    {
        for (sqlite3 *db : std::as_const(m_dbs))
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
        m_dbs.clear();
    }

    // The statements `work` runs.
    QList<QByteArray> record(const std::function<void()> &work)
    {
        statements.clear();
        on = true;
        work();
        on = false;
        return statements;
    }

    bool on = false;
    QList<QByteArray> statements;

private:
    static int callback(unsigned, void *context, void *p, void *x)
    {
        auto *t = static_cast<Trace *>(context);
        const char *text = static_cast<const char *>(x);
        if (!t->on || (text && text[0] == '-' && text[1] == '-')) // a trigger's own steps
            return 0;
        char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
        t->statements << QByteArray(expanded ? expanded : sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
        sqlite3_free(expanded);
        return 0;
    }

    QList<sqlite3 *> m_dbs;
};

// Bare SQLite on the database file `path` with the suite's connection settings (foreign keys on,
// memory map, WAL, synchronous NORMAL) and its work tables: runs statements to their end, reading
// each column of each row by its type.
class Bare {
public:
    explicit Bare(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 15000);
        exec("PRAGMA foreign_keys=ON; PRAGMA busy_timeout=15000; PRAGMA mmap_size=268435456; "
             "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
        exec(qorva::schemaText(QStringLiteral("equipment_work")).toUtf8().constData());
    }
    ~Bare() { sqlite3_close(m_db); }
    Bare(const Bare &) = delete;
    Bare &operator=(const Bare &) = delete;

    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // Runs the statements; the rows read. A statement that fails is counted (failures()) and
    // its first failure printed, so a replay that no longer does the program's work shows.
    qint64 replay(const QList<QByteArray> &statements)
    {
        qint64 rows = 0;
        volatile double sink = 0;
        for (const QByteArray &s : statements) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &st, nullptr) != SQLITE_OK || !st) {
                failed(s);
                continue;
            }
            const int columns = sqlite3_column_count(st);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        sink = sink + double(sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        sink = sink + sqlite3_column_double(st, c);
                        break;
                    case SQLITE_TEXT:
                        sink = sink + sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 0 : 1);
                        break;
                    case SQLITE_BLOB:
                        sink = sink + sqlite3_column_bytes(st, c) + (sqlite3_column_blob(st, c) ? 0 : 1);
                        break;
                    default:
                        break;
                    }
                }
                ++rows;
            }
            if (rc != SQLITE_DONE)
                failed(s);
            sqlite3_finalize(st);
        }
        return rows;
    }

    int failures() const { return m_failures; }

private:
    void failed(const QByteArray &statement)
    {
        if (m_failures++ == 0)
            std::fprintf(stderr, "bare replay: %s: %s\n", statement.left(200).constData(), sqlite3_errmsg(m_db));
    }

    sqlite3 *m_db = nullptr;
    int m_failures = 0;
};

// The process's own memory right now (anonymous resident pages), in MiB: what the resident set
// holds less the pages of files mapped into it, such as the database's memory map.
inline double anonymousMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

inline double medianOf(QList<double> ms)
{
    if (ms.isEmpty())
        return -1;
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

// Runs `ours` and `bare` by turns, so that both meet the same load of the machine: `rounds`
// turns of each, every turn one run that only warms up (it meets the other side's writes in the
// file, which throw its cache away) and `runs` timed runs. The median of each side's timed runs,
// in milliseconds.
inline std::pair<double, double> byTurnsMs(const std::function<void()> &ours, const std::function<void()> &bare,
                                           int runs = 3, int rounds = 3)
{
    QList<double> a, b;
    auto turn = [runs](const std::function<void()> &work, QList<double> &ms) {
        work();
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            work();
            ms << t.nsecsElapsed() / 1e6;
        }
    };
    for (int r = 0; r < rounds; ++r) {
        turn(ours, a);
        turn(bare, b);
    }
    return {medianOf(a), medianOf(b)};
}

} // namespace bench
