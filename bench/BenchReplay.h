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
// own steps are left out: replaying the statement that fired it runs them. (SQLite names a
// trigger's step by a comment in place of the statement's text; a statement of the program that
// begins with a comment of its own is kept.)
class Trace {
public:
    Trace() = default;
    explicit Trace(sqlite3 *db) { attach(db); }
    ~Trace() { detach(); }
    Trace(const Trace &) = delete;
    Trace &operator=(const Trace &) = delete;

    // Traces one more connection; the statements of all go to one list, in the order they run.
    // A connection closed while traced leaves the list of connections by itself.
    void attach(sqlite3 *db)
    {
        if (db && !m_dbs.contains(db)) {
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &Trace::callback, this);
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
    static int callback(unsigned event, void *context, void *p, void *x)
    {
        auto *t = static_cast<Trace *>(context);
        if (event == SQLITE_TRACE_CLOSE) {
            t->m_dbs.removeAll(static_cast<sqlite3 *>(p));
            return 0;
        }
        auto *st = static_cast<sqlite3_stmt *>(p);
        const char *text = static_cast<const char *>(x);
        const char *sql = sqlite3_sql(st);
        if (!t->on || (text && sql && qstrcmp(text, sql) != 0)) // a trigger's own steps
            return 0;
        char *expanded = sqlite3_expanded_sql(st);
        t->statements << QByteArray(expanded ? expanded : sql);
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

    // Runs statements without rows; one that fails is counted and kept as replay()'s are.
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(QByteArray(sql));
    }

    // Runs the statements; the rows read. A statement that fails is counted (failures()), kept
    // with its error (failed()) and its first failure printed on standard error, so a replay that
    // no longer does the program's work shows.
    qint64 replay(const QList<QByteArray> &statements)
    {
        qint64 rows = 0;
        volatile double sink = 0;
        for (const QByteArray &s : statements) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &st, nullptr) != SQLITE_OK || !st) {
                fail(s);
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
                fail(s);
            sqlite3_finalize(st);
        }
        return rows;
    }

    int failures() const { return m_failures; }
    // The first statements that failed (at most kKeptFailures), each as "statement: error".
    const QList<QByteArray> &failed() const { return m_failed; }

    static constexpr int kKeptFailures = 10;

private:
    void fail(const QByteArray &statement)
    {
        const QByteArray text = statement.left(200) + ": " + sqlite3_errmsg(m_db);
        if (m_failures++ == 0)
            std::fprintf(stderr, "bare replay: %s\n", text.constData());
        if (m_failed.size() < kKeptFailures)
            m_failed << text;
    }

    sqlite3 *m_db = nullptr;
    int m_failures = 0;
    QList<QByteArray> m_failed;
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

// ours / bare, where both took a millisecond or more (below that the ratio says nothing): "-"
// otherwise. `decimals` as the benchmark prints its ratios.
inline QString ratio(double ours, double bare, int decimals = 2)
{
    return ours >= 1 && bare >= 1 ? QString::number(ours / bare, 'f', decimals) : QStringLiteral("-");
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
