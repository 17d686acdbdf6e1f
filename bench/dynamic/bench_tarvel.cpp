// bench_tarvel [machines]
// Times, on a generated plant (20,000 machines unless told), what a user of tarvel waits for: the
// whole program from its start to the main window on screen, the maintenance definition window
// Form_bydy from the menu to the window on screen, and the add-equipment picker's candidate lists
// (after every second machine lost its definitions, so that the definition windows have
// candidates too). Each figure is printed beside bare SQLite doing the same work (the same
// statements, reading the same rows), with the ratio ours / bare: the median wall time of seven
// runs, and the median processor time of the same runs, which a busy machine does not inflate.
//
// Run with "--start <base>" or "--bare-start <base>" it is the program being timed instead: the
// start of tarvel up to its main window on screen, or the bare engine reading what that start
// reads; either prints one line when done.
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "maintenance/gui/Form_bydy.h"
#include "maintenance/gui/MaintenanceWindows.h"
#include "openers/MachineList.h"
#include "shared/AddEquipment.h"
#include "shell/Submain.h"
#include "shell/TarvelMain.h"
#include "shell/form_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <functional>

using namespace qorva;
using namespace tarvel;

namespace {

constexpr int kRuns = 7;

double median(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

// The time of the process's own thread on the processor: unlike the wall clock, it does not grow
// when other programs keep the machine busy.
double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The median wall time of `runs` runs, and the median processor time of the same runs.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

Timing medianMs(const std::function<void()> &run, int runs = kRuns)
{
    QList<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c = cpuMs();
        t.start();
        run();
        wall << t.nsecsElapsed() / 1e6;
        cpu << cpuMs() - c;
    }
    return {median(wall), median(cpu)};
}

// Bare SQLite: prepare, bind, step through every row reading every column as text; the first
// `keep` keys (the first column) are kept in `keys`.
int rawRows(sqlite3 *db, const QString &sql, const QVariantList &binds = {}, qint64 *firstKey = nullptr,
            QVariantList *keys = nullptr, int keep = 0)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        if (v.typeId() == QMetaType::QString) {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
    }
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (n == 0 && firstKey)
            *firstKey = sqlite3_column_int64(st, 0);
        if (keys && n < keep)
            *keys << sqlite3_column_int64(st, 0);
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// Shows a window and waits until it is on screen and painted. The wait polls only when the
// platform has not exposed the window by the time its events are processed.
void showAndWait(QWidget *w)
{
    w->show();
    QCoreApplication::processEvents();
    if (!w->windowHandle() || !w->windowHandle()->isExposed())
        (void)QTest::qWaitForWindowExposed(w);
    QCoreApplication::processEvents();
}

// The child processes: tarvel's start as its main() does it, and the bare engine reading the same.
int startChild(int argc, char **argv, const QString &base)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    registerMaintenanceWindows(); // the windows the program opens here
    // The login hand-over the parent wrote, in the plant's own settings; a box would end the run.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/settings"));
    msg::Script quiet;
    form_main *window = startTarvel(base);
    if (!window)
        return 1;
    showAndWait(window);
    QTextStream(stdout) << "shown" << Qt::endl;
    delete window;
    return 0;
}

int bareStartChild(const QString &base)
{
    sqlite3 *users = nullptr;
    sqlite3 *equipment = nullptr;
    sqlite3_open_v2(userDbPath(base).toUtf8().constData(), &users, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(equipmentDbPath(base).toUtf8().constData(), &equipment, SQLITE_OPEN_READWRITE, nullptr);
    rawRows(equipment, QStringLiteral("PRAGMA journal_mode"));
    rawRows(users, QStringLiteral("SELECT 1 FROM UserTable WHERE UserID=?"), {QStringLiteral("System")});
    sqlite3_close(equipment);
    sqlite3_close(users);
    QTextStream(stdout) << "shown" << Qt::endl;
    return 0;
}

// From starting a child to its line.
double childMs(const QString &mode, const QString &base)
{
    QElapsedTimer t;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    t.start();
    child.start(QCoreApplication::applicationFilePath(), {mode, base});
    while (child.state() != QProcess::NotRunning && !child.canReadLine() && t.elapsed() < 30000)
        child.waitForReadyRead(1000);
    const double ms = child.canReadLine() ? t.nsecsElapsed() / 1e6 : -1;
    if (!child.waitForFinished(10000))
        child.kill();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0)
        return startChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--bare-start") == 0)
        return bareStartChild(QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    QTextStream out(stdout);
    test::PlantOptions options;
    if (argc > 1)
        options.machines = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    gui::initApplication(app);
    registerMaintenanceWindows(); // the windows the program opens here

    test::TempBase tb; // also keeps the login hand-over away from the user's own settings
    test::PlantStats stats;
    if (DbError e = test::generatePlant(tb.equipment(), options, &stats)) {
        out << "cannot generate the plant: " << e.text << Qt::endl;
        return 1;
    }
    tb.closeEquipment();
    writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), QStringLiteral("2026.12.13")});
    out << options.machines << " machines generated (" << stats.rows << " rows)" << Qt::endl;
    msg::Script quiet;

    out << qSetFieldWidth(46) << Qt::left << "" << qSetFieldWidth(0)
        << "ours ms / bare SQLite ms = ratio (wall clock); the same on the processor" << Qt::endl;
    // the ratio only where both took a millisecond or more (below that it says nothing)
    auto ratio = [](double ours, double bare) { return ours >= 1 && bare >= 1 ? QString::number(ours / bare, 'f', 2) : QStringLiteral("-"); };
    auto line = [&](const QString &what, Timing ours, Timing bare) {
        out << qSetFieldWidth(46) << Qt::left << what << qSetFieldWidth(0) << QString::number(ours.wall, 'f', 1)
            << " / " << QString::number(bare.wall, 'f', 1) << " = " << ratio(ours.wall, bare.wall);
        if (ours.cpu > 0)
            out << "   cpu " << QString::number(ours.cpu, 'f', 1) << " / " << QString::number(bare.cpu, 'f', 1)
                << " = " << ratio(ours.cpu, bare.cpu);
        out << Qt::endl;
    };

    // The whole program, from its start to the main window on screen.
    auto startOf = [&](const QString &mode) {
        QList<double> ms;
        for (int i = 0; i < 5; ++i)
            ms << childMs(mode, tb.base());
        return median(ms);
    };
    const Timing startMs{startOf(QStringLiteral("--start")), 0};
    const Timing bareStartMs{startOf(QStringLiteral("--bare-start")), 0};
    line(QStringLiteral("program start to main window on screen"), startMs, bareStartMs);

    form_main *main = startTarvel(tb.base());
    if (!main)
        return 1;
    showAndWait(main);
    QSqlDatabase db = shared_connection();
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    // Form_bydy from the menu to the window on screen, on the schedule tab with its first machine.
    const Timing bydyMs = medianMs([&] {
        caller_tag() = QStringLiteral("by1");
        Form_bydy w(db, main);
        showAndWait(&w);
    });
    const Timing bareBydyMs = medianMs([&] {
        rawRows(raw, QStringLiteral("SELECT nbbh,nbmc FROM jcsj_nbk WHERE EXISTS (SELECT 1 FROM by1_xmdy WHERE "
                                    "by1_xmdy.nbbh=jcsj_nbk.nbbh) ORDER BY nbbh"));
        // The list's keys, then number and name of the first page of entries, the ones shown.
        QVariantList page;
        rawRows(raw,
                QStringLiteral("SELECT EQUIPMENTID FROM BASEDATA WHERE EQUIPMENTID IN (SELECT sbnm FROM by1_sbpymx)")
                    + kOrderByEquipmentNo,
                {}, nullptr, &page, MachineListModel::kPage);
        rawRows(raw,
                QStringLiteral("SELECT EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME FROM BASEDATA WHERE EQUIPMENTID IN (%1)")
                    .arg(QStringList(page.size(), QStringLiteral("?")).join(u',')),
                page);
        const QVariant first = page.value(0);
        rawRows(raw, QStringLiteral("SELECT EQUIPMENTNO,EQUIPMENTNAME,MODEL,PATTERN FROM basedata WHERE EQUIPMENTID=?"),
                {first});
        rawRows(raw, QStringLiteral("SELECT byzq,dw,rq,jhsy,jhtj,jhgs FROM by1_sbpymx WHERE sbnm=?"), {first});
        rawRows(raw, QStringLiteral("SELECT 1 FROM by1_xmdy WHERE sbnm=? LIMIT 1"), {first});
        rawRows(raw,
                QStringLiteral("SELECT by1_xmdy.rowid,by1_xmdy.xmbh,by1_xmdy.xmmc,by1_xmdy.byyq,by1_xmdy.zrz FROM "
                               "by1_xmdy WHERE by1_xmdy.sbnm=?"),
                {first});
    });
    line(QStringLiteral("一级保养定义 (Form_bydy) on screen"), bydyMs, bareBydyMs);

    // Half the machines lose their definitions; one empty plan or month of every kind.
    for (const char *table : {"by1_sbpymx", "by2_sbpymx", "by1_xmdy", "by2_xmdy", "wh_bz", "dj_jcddy", "ztjc_jcddy",
                              "rh_rhddy", "ts_dy"})
        sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE sbnm % 2 = 0").arg(QLatin1String(table)));
    for (const char *table : {"byjh1_ml", "byjh2_ml", "djjh_ml", "ztjcjh_ml", "rhjh_ml", "whqk_ml", "ts_qk_ml"})
        sql::exec(db, QStringLiteral("INSERT INTO %1 (jhbh, jhsj, bz) VALUES (900001, '2026-12-31', '')")
                          .arg(QLatin1String(table)));

    out << Qt::endl << "add-equipment picker, candidates of:" << Qt::endl;
    for (int tag = int(AddTag::BydyList1); tag <= int(AddTag::Tsqk); ++tag) {
        for (const bool all : {false, true}) {
            const AddTag addTag = AddTag(tag);
            if (all && isPlanTag(addTag))
                continue;
            const CandidateRequest request{addTag, QStringLiteral("by1"), all, {}, 900001};
            int rows = 0;
            MachineList machines;
            const Timing ours = medianMs([&] {
                DbError err;
                const std::optional<SqlStatement> s = candidateStatement(db, request, &err);
                QSqlQuery q = sql::run(db, s->sql, s->binds, &err);
                fillMachineList(&machines, readMachineRows(q));
                rows = machines.count();
            });
            const SqlStatement statement = *candidateStatement(db, request);
            const Timing bare = medianMs([&] {
                // The scope's own read, then the statement, as candidateStatement() and the list do.
                if (!isPlanTag(addTag) && !all)
                    rawRows(raw, QStringLiteral("SELECT Item, CodeNo, code FROM itemcode WHERE ifdongtai = 1 ORDER "
                                                "BY Item, CodeNo, code"));
                rawRows(raw, statement.sql, statement.binds);
            });
            const QString list = isPlanTag(addTag) ? QStringLiteral("plan") : all ? QStringLiteral("all") : QStringLiteral("scope");
            line(QStringLiteral("  %1 %2 (%3 rows)").arg(callerTagOf(addTag), list).arg(rows), ours, bare);
        }
    }
    sqlite3_close(raw);
    main->close();
    delete main;
    return 0;
}
