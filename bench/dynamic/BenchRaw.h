#pragma once
#include "core/Database.h"
#include "core/Paths.h"
#include "gui/AppInit.h"
#include "picker/SqlCondition.h"
#include "shell/Submain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// What the benchmarks of tarvel's record and repair windows share: bare SQLite running a
// statement, the best of a few runs, and the line that prints a figure beside bare SQLite as the
// ratio ours / bare.
namespace bench {

// Bare SQLite: prepare, bind, step through every row reading every column as text.
inline int rawRun(sqlite3 *db, const qorva::SqlStatement &s)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = s.sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    QList<QByteArray> keep;
    for (int i = 0; i < s.binds.size(); ++i) {
        const QVariant &v = s.binds.at(i);
        if (v.typeId() == QMetaType::QString) {
            keep << v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
    }
    int rows = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_column_text(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// A copy of a generated plant: the program's shared connection on it, tarvel started on 13
// December 2026, and a read-only bare connection reading through a memory map as the suite's do.
class PlantCopy {
public:
    explicit PlantCopy(const QString &plant)
    {
        QDir().mkpath(qorva::dataDir(m_dir.path()));
        QFile::copy(qorva::equipmentDbPath(plant), qorva::equipmentDbPath(m_dir.path()));
        m_c = qorva::Connection::openEquipment(m_dir.path(), &m_error);
        if (m_error)
            return;
        tarvel::set_shared_connection(m_c.db());
        tarvel::set_today_text(QStringLiteral("2026.12.13"));
        sqlite3_open_v2(qorva::equipmentDbPath(m_dir.path()).toUtf8().constData(), &m_raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(m_raw, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    }
    ~PlantCopy() { sqlite3_close(m_raw); }
    PlantCopy(const PlantCopy &) = delete;
    PlantCopy &operator=(const PlantCopy &) = delete;

    const qorva::DbError &error() const { return m_error; }
    QSqlDatabase db() const { return m_c.db(); }
    sqlite3 *raw() const { return m_raw; }
    qint64 count(const char *table) const
    {
        return qorva::sql::scalar(m_c.db(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong();
    }

private:
    QTemporaryDir m_dir;
    qorva::Connection m_c;
    qorva::DbError m_error;
    sqlite3 *m_raw = nullptr;
};

// The start of a benchmark on a plant folder (its one argument): the argument checked (the usage
// printed, exit code 2), the application (offscreen unless a platform is set, where asked) given
// its settings by `init` (the suite's unless none is named), the plant copied (its error printed,
// exit code 1). The benchmark goes on where exitCode() is 0.
class PlantBench {
public:
    enum class Screen { Default, Offscreen };

    PlantBench(int &argc, char **argv, const char *usage, Screen screen = Screen::Default,
               void (*init)(QApplication &) = &qorva::gui::initApplication)
    {
        if (argc < 2) {
            std::fprintf(stderr, "usage: %s\n", usage);
            m_exit = 2;
            return;
        }
        if (screen == Screen::Offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(argc, argv);
        if (init)
            init(*m_app);
        m_plant = std::make_unique<PlantCopy>(QString::fromLocal8Bit(argv[1]));
        if (m_plant->error()) {
            std::fprintf(stderr, "%s\n", qPrintable(m_plant->error().text));
            m_exit = 1;
        }
    }

    int exitCode() const { return m_exit; }
    PlantCopy &plant() { return *m_plant; }

private:
    std::unique_ptr<QApplication> m_app; // outlives the plant
    std::unique_ptr<PlantCopy> m_plant;
    int m_exit = 0;
};

inline double best(const std::function<void()> &work, int rounds = 3)
{
    double out = 1e18;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        out = std::min(out, t.nsecsElapsed() / 1e6);
    }
    return out;
}

// The table's head; `count` names what the second column counts.
inline void header(const char *count = "rows")
{
    std::printf("%-44s %8s %10s %10s %7s\n", "figure", count, "ours ms", "sqlite ms", "ours/bare");
}

// A figure beside bare SQLite; the ratio only where both took a millisecond or more (below that
// it says nothing), "-" otherwise.
inline void line(const char *what, int count, double ours, double bare)
{
    if (ours >= 1 && bare >= 1)
        std::printf("%-44s %8d %10.1f %10.1f %7.2f\n", what, count, ours, bare, ours / bare);
    else
        std::printf("%-44s %8d %10.1f %10.1f %7s\n", what, count, ours, bare, "-");
}

} // namespace bench
