// Times the oil-use views on a generated plant (build/bin/plantgen 20000 <folder>): the December
// plan with half of its rows executed, and an oil-use forecast for the whole next year. Each view
// is opened (its list read, the work table emptied and filled, the lines grouped and totalled)
// beside bare SQLite running the same statements on its own connection; the ratio is ours / bare.
// Usage: bench_lubrication <plant folder>. The plant is copied first.
#include "BenchRaw.h"

#include "lubrication/core/OilUse.h"
#include "lubrication/gui/Form_rhjh_yymx.h"
#include "lubrication/gui/OilUseForm.h"
#include "plans/core/CareKind.h"
#include "plans/core/Forecast.h"
#include "plans/core/Generator.h"
#include "core/Clock.h"
#include "shell/Submain.h"

#include <QTableView>

#include <sqlite3.h>

#include <cstdio>

using namespace qorva;
using namespace tarvel;

using bench::best;
using bench::line;
using bench::rawRun;

int main(int argc, char *argv[])
{
    bench::PlantBench start(argc, argv, "bench_lubrication <plant folder>");
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    const QSqlDatabase db = plant.db();
    const QDate today(2026, 12, 13);
    const GenerateResult month = generateMonth(db, careKind(Care::Rhjh), 2026, 12, QString(), today);
    const GenerateResult year =
        generateForecast(db, *forecastKindOfTag(u"form_rhjh_yyyc"), QDate(2027, 1, 1), QDate(2027, 12, 31), today);
    if (!month.done() || !year.done()) {
        std::fprintf(stderr, "generating failed: %s%s\n", qPrintable(month.error.text), qPrintable(year.error.text));
        return 1;
    }
    sql::exec(db, QStringLiteral("UPDATE rhjh_mx SET jcqk='已实施', sjrhcl=rhclnm, sjrhyl=rhclde+1 WHERE jhbh=? AND main_id%2=0"),
              {month.jhbh});
    std::printf("plant: %lld machines, %lld lubrication points; December plan %d rows, forecast for 2027 %d rows\n\n",
                plant.count("basedata"), plant.count("rh_rhddy"), month.rows, year.rows);

    // Bare SQLite on the same file, with the work table of its own.
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(plant.raw(), "main"), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(raw,
                 "PRAGMA busy_timeout=5000; CREATE TEMP TABLE rhjh_yy_temp (sbbh TEXT, sbmc TEXT, sbxh TEXT, sbgg TEXT, "
                 "clnm INTEGER, clbh TEXT, clmc TEXT, clph TEXT, dw TEXT, yl REAL, dj REAL)",
                 nullptr, nullptr, nullptr);

    bench::header();
    for (const OilUseSource source : {OilUseSource::Planned, OilUseSource::Actual, OilUseSource::Foreseen}) {
        const OilUseView &view = oilUseView(source);
        const qint32 jhbh = source == OilUseSource::Foreseen ? year.jhbh : month.jhbh;
        int lines = 0;
        const double ours = best([&] {
            OilUseForm w(view, nullptr);
            lines = w.findChild<QTableView *>(QStringLiteral("DataGrid1"))->model()->rowCount();
        });
        const QString list = source == OilUseSource::Foreseen
            ? QStringLiteral("SELECT jhbh,jhsj,qssj,jssj FROM rhjh_ml_yyyc ORDER BY jhsj DESC")
            : QStringLiteral("SELECT jhbh,jhsj FROM rhjh_ml ORDER BY jhsj DESC");
        int bareLines = 0;
        const double bare = best([&] {
            rawRun(raw, SqlStatement{list, {}});
            sqlite3_exec(raw, "BEGIN IMMEDIATE; DELETE FROM rhjh_yy_temp", nullptr, nullptr, nullptr);
            rawRun(raw, SqlStatement{oilUseFillSql(source), {jhbh}});
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
            bareLines = rawRun(raw, SqlStatement{oilUseLinesSql(), {}});
            rawRun(raw, SqlStatement{QStringLiteral("SELECT sum(dj*yl) FROM rhjh_yy_temp"), {}});
        });
        if (lines != bareLines)
            std::printf("(the window shows %d lines, bare SQLite %d)\n", lines, bareLines);
        const qint64 rows = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM rhjh_yy_temp")).toLongLong();
        line(qPrintable(QStringLiteral("%1 opens (%2 rows)").arg(view.formName).arg(rows)), lines, ours, bare);
    }

    // The detail of the planned view's largest line (the group rows of every machine).
    {
        OilUseForm planned(oilUseView(OilUseSource::Planned), nullptr);
        int rows = 0;
        const double ours = best([&] {
            caller_tag() = QStringLiteral("form_rhjh_yy");
            Form_rhjh_yymx d(&planned);
            rows = d.findChild<QTableView *>(QStringLiteral("DataGrid1"))->model()->rowCount();
        });
        const qint64 clnm = planned.lines().isEmpty() ? 0 : planned.lines().first().clnm;
        sqlite3_exec(raw, "BEGIN IMMEDIATE; DELETE FROM rhjh_yy_temp", nullptr, nullptr, nullptr);
        rawRun(raw, SqlStatement{oilUseFillSql(OilUseSource::Planned), {month.jhbh}});
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        const double bare = best([&] {
            rawRun(raw, SqlStatement{QStringLiteral("SELECT sbbh,sbmc,sbxh,sbgg,yl FROM rhjh_yy_temp WHERE clnm=? ORDER BY sbbh"),
                                     {clnm}});
        });
        line("Form_rhjh_yymx opens on the first line", rows, ours, bare);
    }
    sqlite3_close(raw);
    return 0;
}
