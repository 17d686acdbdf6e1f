// Times tarvel's start-up and the add-equipment picker's candidate lists on a generated plant
// (build/bin/plantgen 20000 <folder>), each beside bare SQLite reading the same rows.
// Usage: bench_tarvel <plant folder>. The plant is copied; the copy loses the definitions of
// every second machine, so that the definition windows have candidates too.
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "gui/AppInit.h"
#include "openers/MachineList.h"
#include "shared/AddEquipment.h"
#include "shell/Session.h"
#include "shell/Submain.h"
#include "shell/TarvelMain.h"
#include "shell/form_main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <QSettings>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace qorva;
using namespace tarvel;

namespace {

// Bare SQLite: prepare, bind, step through every row reading the three list columns.
double rawMs(sqlite3 *db, const SqlStatement &s, int *rows)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    const QByteArray text = s.sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    for (int i = 0; i < s.binds.size(); ++i) {
        const QVariant &v = s.binds.at(i);
        if (v.typeId() == QMetaType::QString) {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
    }
    *rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sqlite3_column_int(st, 0);
        sqlite3_column_text(st, 1);
        sqlite3_column_text(st, 2);
        ++*rows;
    }
    sqlite3_finalize(st);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_tarvel <plant folder>\n");
        return 2;
    }
    QElapsedTimer startUp;
    startUp.start();
    QApplication app(argc, argv);
    gui::initApplication(app);
    const double application = startUp.nsecsElapsed() / 1e6;

    QTemporaryDir dir;
    QDir().mkpath(dataDir(dir.path()));
    QFile::copy(equipmentDbPath(QString::fromLocal8Bit(argv[1])), equipmentDbPath(dir.path()));
    QFile::copy(userDbPath(QString::fromLocal8Bit(argv[1])), userDbPath(dir.path()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    writeLogin({QStringLiteral("System"), {}, QStringLiteral("2026.12.13")});

    QElapsedTimer t;
    t.start();
    form_main *window = startTarvel(dir.path());
    app.processEvents();
    const double shown = t.nsecsElapsed() / 1e6;
    if (!window)
        return 1;
    std::printf("application object and fonts: %.1f ms; start-up to the main window shown: %.1f ms\n", application,
                shown);

    {
    // Half the machines lose their definitions; one empty plan or month of every kind.
    QSqlDatabase db = shared_connection();
    for (const char *table : {"by1_sbpymx", "by2_sbpymx", "by1_xmdy", "by2_xmdy", "wh_bz", "dj_jcddy", "ztjc_jcddy",
                                 "rh_rhddy", "ts_dy"})
        sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE sbnm % 2 = 0").arg(QLatin1String(table)));
    for (const char *table : {"byjh1_ml", "byjh2_ml", "djjh_ml", "ztjcjh_ml", "rhjh_ml", "whqk_ml", "ts_qk_ml"})
        sql::exec(db, QStringLiteral("INSERT INTO %1 (jhbh, jhsj, bz) VALUES (900001, '2026-12-31', '')").arg(QLatin1String(table)));

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(dir.path()).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    std::printf("\n%-18s %-8s %7s %12s %12s %7s\n", "candidates of", "list", "rows", "picker ms", "sqlite ms", "ratio");
    for (int tag = int(AddTag::BydyList1); tag <= int(AddTag::Tsqk); ++tag) {
        for (const bool all : {false, true}) {
            const AddTag addTag = AddTag(tag);
            if (all && isPlanTag(addTag))
                continue;
            const CandidateRequest request{addTag, QStringLiteral("by1"), all, {}, 900001};
            double best = 1e9;
            int rows = 0;
            for (int round = 0; round < 3; ++round) {
                QElapsedTimer p;
                p.start();
                DbError err;
                const std::optional<SqlStatement> s = candidateStatement(db, request, &err);
                QSqlQuery q = sql::run(db, s->sql, s->binds, &err);
                const MachineRows machines = readMachineRows(q);
                MachineList list;
                
                
                fillMachineList(&list, machines);
                best = std::min(best, p.nsecsElapsed() / 1e6);
                rows = int(machines.size());
            }
            const SqlStatement s = *candidateStatement(db, request);
            double rawBest = 1e9;
            int rawRows = 0;
            for (int round = 0; round < 3; ++round)
                rawBest = std::min(rawBest, rawMs(raw, s, &rawRows));
            std::printf("%-18s %-8s %7d %12.1f %12.1f %7.2f\n", qPrintable(callerTagOf(addTag)),
                        isPlanTag(addTag) ? "plan" : all ? "all" : "scope", rows, best, rawBest, rawBest / best);
        }
    }
    sqlite3_close(raw);
    }
    window->close();
    delete window;
    return 0;
}
