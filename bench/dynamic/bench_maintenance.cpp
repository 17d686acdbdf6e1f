// Times the maintenance plan windows of both levels on a generated plant
// (build/bin/plantgen 20000 <folder>): a December plan of each level is generated, then the plan
// window is opened on it, and the dispatch sheet of the largest department (and of the whole
// plant) is written as a workbook; then a forecast of each level is made and its window opened; each figure beside bare SQLite reading the same rows with the
// same statements. Usage: bench_maintenance <plant folder>. The plant is copied first.
#include "BenchRaw.h"

#include "maintenance/core/DispatchSheet.h"
#include "maintenance/core/MaintenancePlan.h"
#include "maintenance/gui/Form_byjh.h"
#include "maintenance/gui/MaintenancePlanViews.h"
#include "plans/core/Forecast.h"
#include "plans/core/Generator.h"
#include "plans/gui/ForecastForm.h"
#include "plans/core/PlanRows.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

using namespace qorva;
using namespace tarvel;
using bench::best;
using bench::line;
using bench::rawRun;

int main(int argc, char *argv[])
{
    bench::PlantBench start(argc, argv, "bench_maintenance <plant folder>", bench::PlantBench::Screen::Offscreen);
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    const QSqlDatabase db = plant.db();
    sqlite3 *raw = plant.raw();
    QTemporaryDir out;
    std::printf("plant: %lld machines\n\n", plant.count("basedata"));
    bench::header();

    for (const Care care : {Care::Byjh1, Care::Byjh2}) {
        const CareKind &kind = careKind(care);
        const MaintenancePlanView &view = maintenancePlanView(care);
        const QByteArray level = care == Care::Byjh1 ? "level 1" : "level 2";
        const GenerateResult made = generateMonth(db, kind, 2026, 12, QString(), QDate(2026, 12, 13));
        if (made.error) {
            std::fprintf(stderr, "%s\n", qPrintable(made.error.text));
            return 1;
        }
        const qint32 jhbh = made.jhbh;

        // The window opens on the newest plan: plan list, remark, every row of the plan.
        int shown = 0;
        const double ours = best([&] {
            Form_byjh w(view, nullptr);
            w.show();
            QApplication::processEvents();
            shown = w.rowCount();
        });
        const RowSource source = maintenanceRowSource(kind);
        const double bare = best([&] {
            rawRun(raw, {QStringLiteral("SELECT jhbh,jhsj FROM %1 ORDER BY jhsj DESC,jhbh DESC").arg(kind.header), {}});
            rawRun(raw, {QStringLiteral("SELECT bz FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}});
            rawRun(raw, {monthRowsSql(source, view.columns, false), {jhbh}});
        });
        line((view.formName.toString() + QStringLiteral(" opens (") + QString::fromLatin1(level) + u')').toUtf8().constData(),
             shown, ours, bare);

        // The dispatch sheet of the largest department, and of the whole plant.
        const QString largest = sql::scalar(db, QStringLiteral("SELECT sybm FROM %1 WHERE jhbh=? GROUP BY sybm "
                                                               "ORDER BY count(*) DESC LIMIT 1").arg(kind.rows),
                                            {jhbh})
                                    .toString();
        for (const QString &department : {largest, QStringLiteral("全部")}) {
            const bool one = department != QStringLiteral("全部");
            int rows = 0;
            const QString path = out.filePath(QStringLiteral("sheet.xlsx"));
            const double sheet = best([&] {
                DbError err;
                const QList<DispatchRow> r = readDispatchRows(db, kind, jhbh, department, &err);
                rows = int(r.size());
                const QString failed = writeDispatchWorkbook(path, {QStringLiteral("工厂"), view.sheetTitle.toString(),
                                                                    QDate(2026, 12, 31), department, view.plannedCaption.toString()},
                                                             r);
                if (!failed.isEmpty())
                    std::fprintf(stderr, "%s\n", qPrintable(failed));
            });
            QVariantList binds{jhbh};
            if (one)
                binds << department;
            const double read = best([&] { rawRun(raw, {dispatchRowsSql(kind, one), binds}); });
            line(("dispatch sheet .xlsx, " + QByteArray(one ? "one department" : "whole plant") + " (" + level + ')').constData(),
                 rows, sheet, read);
        }

        // The forecast window of the level opens on a forecast of the first quarter.
        const ForecastView &fv = maintenanceForecastView(care);
        const ForecastKind *fk = forecastKindOfTag(fv.tag);
        const GenerateResult forecast = generateForecast(db, *fk, QDate(2027, 1, 1), QDate(2027, 3, 31), QDate(2026, 12, 13));
        int forecastRows = 0;
        const double openForecast = best([&] {
            ForecastForm w(fv, nullptr);
            w.show();
            QApplication::processEvents();
            forecastRows = w.findChild<QTableView *>(QStringLiteral("DataGrid1"))->model()->rowCount();
        });
        const double readForecast = best([&] {
            rawRun(raw, {QStringLiteral("SELECT jhbh,jhsj,qssj,jssj FROM %1 ORDER BY jhsj DESC,jhbh DESC").arg(fk->header), {}});
            rawRun(raw, {monthRowsSql({fk->rows, fv.point, {}, fv.join, fv.order}, fv.columns, false), {forecast.jhbh}});
        });
        line((fv.formName.toString() + QStringLiteral(" opens")).toUtf8().constData(), forecastRows, openForecast, readForecast);
    }
    return 0;
}
