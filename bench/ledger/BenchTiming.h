#pragma once
#include "BenchReplay.h"
#include "fixture/PlantGenerator.h"
#include "picker/SqlCondition.h"
#include "fixture/TempBase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

// What the ledger's benchmarks share: medians of a few runs, bare SQLite reading rows, and the
// line that prints a figure beside bare SQLite as the ratio ours / bare.
namespace bench {

inline constexpr int kRuns = 7;

inline double median(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

inline double medianMs(const std::function<void()> &run)
{
    QList<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    return median(ms);
}

// Runs statements without rows; a failure ends the benchmark.
inline void rawExec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// Runs a statement and steps through every row it gives (at most `limit` rows).
inline void rawRows(sqlite3 *db, const char *sql, int limit = -1)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int n = 0;
    while ((limit < 0 || n < limit) && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++n;
    }
    sqlite3_finalize(st);
}

// The best of `rounds` runs, in milliseconds.
inline double bestMs(const std::function<void()> &work, int rounds = 3)
{
    QList<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms << t.nsecsElapsed() / 1e6;
    }
    return *std::min_element(ms.begin(), ms.end());
}

// A statement with its values bound (whole numbers as such, everything else as text), every
// column of every row read by its type; at most `limit` rows. Returns the rows read.
inline int rawStatementRows(sqlite3 *db, const qorva::SqlStatement &s, int limit = -1)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = s.sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    QList<QByteArray> keep;
    for (int i = 0; i < s.binds.size(); ++i) {
        const QVariant &v = s.binds.at(i);
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
            continue;
        }
        keep << v.toString().toUtf8();
        sqlite3_bind_text(st, i + 1, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
    }
    int rows = 0;
    const int columns = sqlite3_column_count(st);
    while ((limit < 0 || rows < limit) && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                sqlite3_column_double(st, c);
                break;
            default:
                sqlite3_column_text(st, c);
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The plant options the command line asks for: the first argument is the number of machines.
inline qorva::test::PlantOptions plantOptions(int argc, char **argv)
{
    qorva::test::PlantOptions options;
    if (argc > 1)
        options.machines = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    return options;
}

// Writes the plant into the fixture's databases; false, with the reason printed, when it cannot.
inline bool generatePlant(qorva::test::TempBase &tb, const qorva::test::PlantOptions &options, QTextStream &out)
{
    if (qorva::DbError e = qorva::test::generatePlant(tb.equipment(), options)) {
        out << "cannot generate the plant: " << e.text << Qt::endl;
        return false;
    }
    return true;
}

// The memory the process holds right now (resident set), in MiB.
inline double residentMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// A figure beside bare SQLite; the ratio only where both took a millisecond or more (below that
// it says nothing), "-" otherwise.
inline void printLine(QTextStream &out, const char *what, double ours, double bare)
{
    out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0) << QString::number(ours, 'f', 1) << " ms"
        << "   bare SQLite " << QString::number(bare, 'f', 1) << " ms   ratio "
        << (ours >= 1 && bare >= 1 ? QString::number(ours / bare, 'f', 1) : QStringLiteral("-")) << Qt::endl;
}

} // namespace bench
