// Times the query program on a generated plant (build/bin/plantgen N <folder> --records ...
// --repairs) with months of care plans: the start to the main window, the machine list and its
// orders, each of a machine's pages, and the daily-work check of a month, each figure beside bare
// SQLite running the same statements and reading every column of every row it returns; the ratio
// is ours / bare. Ours includes showing and painting the window.
//
// The plans are made once by tarvel's month generators, month after month up to December 2026
// (every care kind, intactness and running hours), every month but the newest carried out as its
// execution would (rows done, last dates moved), so each month plans what falls due in it. With --keep the plant with its plans is kept in (or taken
// from) that folder, so later runs skip the generation.
//
// Usage: bench_quillet <plant folder> [--months N] [--keep <folder>]   (N defaults to 60)
#include "../dynamic/BenchRaw.h"
#include "core/Clock.h"
#include "core/DailyWork.h"
#include "core/Database.h"
#include "core/MachineList.h"
#include "core/MachinePages.h"
#include "core/Paths.h"
#include "core/ReadSession.h"
#include "daily/Form_rcgz.h"
#include "gui/AppInit.h"
#include "plans/core/CareKind.h"
#include "plans/core/Generator.h"
#include "shell/MDIForm_main.h"
#include "shell/Module_main.h"
#include "single/Form_dtsbcx.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qorva;
using namespace quillet;
using bench::best;
using bench::rawRun;

namespace {

// What a paged list reads to show its first screen: the count and the first page.
int rawFirstPage(sqlite3 *db, const PagedSource &s)
{
    rawRun(db, countStatement(s));
    return rawRun(db, pageStatement(s, {}, true, PagedRowsModel::kPageRows));
}

void line(const QString &what, qint64 rows, double ours, double bare)
{
    std::printf("%-46s %9lld %9.1f %9.1f %7.2f\n", qPrintable(what), rows, ours, bare, bare > 0 ? ours / bare : 0.0);
}

void settle(QWidget *w)
{
    w->repaint();
    QCoreApplication::processEvents();
}

qint64 count(sqlite3 *db, const char *table)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QByteArray("SELECT COUNT(*) FROM ").append(table).constData(), -1, &st, nullptr);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

// Carries out month `jhbh` of care kind `k` as its execution window would: every row done on its
// planned day, and each definition's last date moved to that day, so the next month plans what
// falls due after it.
DbError execute(const QSqlDatabase &db, const tarvel::CareKind &k, qint32 jhbh)
{
    if (!k.isCare() || k.planMovesLastDate)
        return {};
    const QString rows = k.rows.toString();
    const QString defs = k.definitions.toString();
    QString match = QStringLiteral("p.jhbh = ? AND p.sbnm = %1.sbnm").arg(defs);
    if (!k.point.isEmpty())
        match += QStringLiteral(" AND p.%1 = %2.%1").arg(k.point.toString(), defs);
    if (DbError e = sql::exec(db,
                              QStringLiteral("UPDATE %1 SET %2 = (SELECT p.%3 FROM %4 p WHERE %5 LIMIT 1) "
                                             "WHERE EXISTS (SELECT 1 FROM %4 p WHERE %5)")
                                  .arg(defs, k.lastDate.toString(), k.plannedDate.toString(), rows, match),
                              {jhbh, jhbh}))
        return e;
    return sql::exec(db,
                     QStringLiteral("UPDATE %1 SET %2 = '已实施', %3 = %4 WHERE jhbh = ?")
                         .arg(rows, k.status.toString(), k.actualDate.toString(), k.plannedDate.toString()),
                     {jhbh});
}

// Makes `months` months of plans up to December 2026 through tarvel's generators: the definitions'
// last dates are first taken back by as many months, then each month is made and, but the newest,
// carried out. False after a message when a step fails.
bool makePlans(const QString &base, int months)
{
    DbError err;
    Connection c = Connection::openEquipment(base, &err); // also adds the schema's newer indexes
    if (err) {
        std::fprintf(stderr, "%s\n", qPrintable(err.text));
        return false;
    }
    const QSqlDatabase db = c.db();
    QElapsedTimer t;
    t.start();
    for (const tarvel::CareKind &k : tarvel::careKinds()) {
        if (!k.isCare())
            continue;
        err = sql::exec(db, QStringLiteral("UPDATE %1 SET %2 = date(%2, ?)").arg(k.definitions.toString(), k.lastDate.toString()),
                        {QStringLiteral("-%1 months").arg(months)});
        if (err) {
            std::fprintf(stderr, "%s\n", qPrintable(err.text));
            return false;
        }
    }
    qint64 rows = 0;
    const QDate last(2026, 12, 1);
    for (int i = months - 1; i >= 0; --i) {
        const QDate month = last.addMonths(-i);
        for (const tarvel::CareKind &k : tarvel::careKinds()) {
            tarvel::GenerateResult r =
                tarvel::generateMonth(db, k, month.year(), month.month(), QString(), QDate(month.year(), month.month(), 15));
            if (r.done() && i > 0)
                r.error = execute(db, k, r.jhbh);
            if (!r.done() || r.error) {
                std::fprintf(stderr, "%s %s: %s\n", qPrintable(k.key.toString()), qPrintable(month.toString(u"yyyy.MM")),
                             qPrintable(r.error.text));
                return false;
            }
            rows += r.rows;
        }
        std::fprintf(stderr, "\rplans up to %s: %lld rows", qPrintable(month.toString(u"yyyy.MM")), rows);
    }
    std::fprintf(stderr, "\n");
    sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    sql::exec(db, QStringLiteral("ANALYZE"));
    std::printf("made %d months of plans (%lld rows) in %.0f s\n", months, rows, t.elapsed() / 1000.0);
    return true;
}

// The child processes: quillet's start as its main() does it, and the bare engine opening the file.
int startChild(int argc, char **argv, const QString &base)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    MDIForm_main *window = startQuillet(base);
    if (!window)
        return 1;
    (void)QTest::qWaitForWindowExposed(window);
    QCoreApplication::processEvents();
    QTextStream(stdout) << "shown" << Qt::endl;
    delete window;
    return 0;
}

int bareStartChild(const QString &base)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(equipmentDbPath(base)).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    rawRun(db, SqlStatement{QStringLiteral("SELECT * FROM basedata LIMIT 1"), {}});
    sqlite3_close(db);
    QTextStream(stdout) << "shown" << Qt::endl;
    return 0;
}

// From starting a child to its line; the median of five.
double childMs(const QString &mode, const QString &base)
{
    QList<double> runs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        t.start();
        child.start(QCoreApplication::applicationFilePath(), {mode, base});
        while (child.state() != QProcess::NotRunning && !child.canReadLine() && t.elapsed() < 30000)
            child.waitForReadyRead(1000);
        runs << (child.canReadLine() ? t.nsecsElapsed() / 1e6 : -1);
        if (!child.waitForFinished(10000))
            child.kill();
    }
    std::sort(runs.begin(), runs.end());
    return runs.at(2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0)
        return startChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--bare-start") == 0)
        return bareStartChild(QString::fromLocal8Bit(argv[2]));
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_quillet <plant folder> [--months N] [--keep <folder>]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gui::initApplication(app);
    const QString plant = QString::fromLocal8Bit(argv[1]);
    int months = 60;
    QString keep;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--months") == 0)
            months = std::max(1, atoi(argv[i + 1]));
        else if (qstrcmp(argv[i], "--keep") == 0)
            keep = QString::fromLocal8Bit(argv[i + 1]);
    }
    QTemporaryDir temp;
    const QString base = keep.isEmpty() ? temp.path() : keep;
    if (!QFile::exists(equipmentDbPath(base))) {
        QDir().mkpath(dataDir(base));
        if (!QFile::copy(equipmentDbPath(plant), equipmentDbPath(base))) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(equipmentDbPath(plant)));
            return 1;
        }
        if (!makePlans(base, months))
            return 1;
    }

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(equipmentDbPath(base)).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(raw, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    std::printf("plant: %lld machines; plan rows: %lld first-level, %lld second-level, %lld spot, %lld monitoring, "
                "%lld lubrication, %lld intactness, %lld hours; %lld repair plans\n\n",
                count(raw, "basedata"), count(raw, "byjh1_mx"), count(raw, "byjh2_mx"), count(raw, "djjh_mx"),
                count(raw, "ztjcjh_mx"), count(raw, "rhjh_mx"), count(raw, "whqk_mx"), count(raw, "ts_qk_mx"),
                count(raw, "wx_ndwxjh") + count(raw, "wx_ydwxjh"));
    std::printf("%-46s %9s %9s %9s %7s\n", "figure", "rows", "ours ms", "bare ms", "ratio");

    // The whole program, from its start to the main window on screen; bare SQLite opens the file
    // read-only and reads one row in a process of its own (it shows no window).
    line(QStringLiteral("program start to main window (median of 5)"), 0, childMs(QStringLiteral("--start"), base),
         childMs(QStringLiteral("--bare-start"), base));

    DbError err;
    auto session = ReadSession::open(base, &err);
    if (err) {
        std::fprintf(stderr, "%s\n", qPrintable(err.text));
        return 1;
    }
    MDIForm_main window;
    window.MDIForm_Load();
    window.show();
    settle(&window);

    // The single-machine query: the window with its list, each order, the list's last screen.
    Form_dtsbcx *query = nullptr;
    {
        QElapsedTimer t;
        t.start();
        window.runCommand(QStringLiteral("dtsbcx"));
        query = window.queryWindow();
        settle(query);
        const double ours = t.nsecsElapsed() / 1e6;
        const double bare = best([&] { rawFirstPage(raw, machineListSource({}, MachineSort::None)); });
        line(QStringLiteral("设备查询 opens with the machine list (first)"), query->list().rowCount(), ours, bare);
    }
    auto *sort = query->findChild<QComboBox *>(QStringLiteral("Combo1"));
    const MachineSort sorts[] = {MachineSort::Number, MachineSort::Name, MachineSort::Department};
    for (int i = 0; i < 3; ++i) {
        const double ours = best([&] {
            sort->setCurrentIndex(i);
            query->apply_sort();
            settle(query);
        });
        const double bare = best([&] { rawFirstPage(raw, machineListSource({}, sorts[i])); });
        line(QStringLiteral("list sorted by %1").arg(sortCaptions().at(i)), query->list().rowCount(), ours, bare);
        const double end = best([&] {
            query->machineGrid()->scrollToBottom();
            settle(query);
            query->machineGrid()->scrollToTop();
            settle(query);
        });
        line(QStringLiteral("  its last screen and back"), query->list().rowCount(), end, 0);
    }

    // A machine's pages: the first, a middle and the last machine of the list, each page chosen
    // afresh; the worst of the three machines.
    QTableView *grid = query->machineGrid();
    const int n = query->list().rowCount();
    for (int p = 1; p < machinePageCaptions().size(); ++p) {
        const QString caption = machinePageCaptions().at(p);
        double ours = 0;
        double bare = 0;
        int rows = 0;
        for (int r : {0, n / 2, n - 1}) {
            query->tabs()->setCurrentIndex(0);
            grid->setCurrentIndex(grid->model()->index(r, 1));
            const qint64 key = query->currentKey();
            QElapsedTimer t;
            t.start();
            query->tabs()->setCurrentIndex(p);
            settle(query);
            ours = std::max(ours, t.nsecsElapsed() / 1e6);
            bare = std::max(bare, best([&] {
                                int got = 0;
                                for (const SqlStatement &s : machinePageStatements(caption, key))
                                    got += rawRun(raw, s);
                                rows = std::max(rows, got);
                            }));
        }
        line(QStringLiteral("page %1 (worst of 3 machines)").arg(caption), rows, ours, bare);
    }

    // The daily-work check of December 2026 (the newest month, still open), then its other pages.
    Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    for (const QString &key : {QStringLiteral("yue"), QStringLiteral("tian")}) {
        QElapsedTimer t;
        t.start();
        window.runCommand(key);
        Form_rcgz *check = window.checkWindow(key);
        settle(check);
        const double ours = t.nsecsElapsed() / 1e6;
        const Period period = check->period();
        const double bare = best([&] { rawFirstPage(raw, *dailyPageSource(dailyPageCaptions().first(), period)); });
        line(QStringLiteral("日常工作检查 %1 opens (first)").arg(periodWord(key)), check->rows().rowCount(), ours, bare);
        for (int p = 1; p < dailyPageCaptions().size(); ++p) {
            const PagedSource s = *dailyPageSource(dailyPageCaptions().at(p), period);
            double o = 1e18;
            for (int round = 0; round < 3; ++round) {
                check->tabs()->setCurrentIndex(p == 1 ? 2 : 1); // another page, not timed
                QCoreApplication::processEvents();
                QElapsedTimer one;
                one.start();
                check->tabs()->setCurrentIndex(p);
                settle(check);
                o = std::min(o, one.nsecsElapsed() / 1e6);
            }
            const double b = best([&] { rawFirstPage(raw, s); });
            line(QStringLiteral("  page %1").arg(dailyPageCaptions().at(p)), check->rows().rowCount(), o, b);
        }
    }
    sqlite3_close(raw);
    return 0;
}
