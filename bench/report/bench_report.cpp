// Times the report layer on a generated plant (build/bin/plantgen 20000 <folder>): the whole
// plant's spot-inspection notice (every machine's checkpoints in one month, all departments)
// and a year's spot-inspection forecast, from the click to the first page on screen (query,
// page index, the preview shown and painted), the PDF export of the whole notice beside bare
// SQLite reading the same rows plus painting the same pages on the same PDF engine, and the
// memory before, while the preview is open (paged to the middle and the end) and after it
// closed. Usage: bench_report <plant folder>. The plant is copied first.
#include "BenchRaw.h"

#include "checkpoints/CheckpointViews.h"
#include "gui/Printing.h"
#include "plans/core/CareKind.h"
#include "plans/core/Forecast.h"
#include "plans/gui/ForecastReport.h"
#include "report/Layout.h"
#include "report/PrintJob.h"
#include "report/Render.h"
#include "report/ReportPreview.h"
#include "reports/Notices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace qorva;
using namespace tarvel;

namespace {

double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n')) {
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The click on "打  印" to the first page painted on the screen: the rows read, the page index
// made, the preview shown and its first page painted.
struct FirstPage {
    double read = 0, index = 0, shown = 0;
    int pages = 0;
    double total() const { return read + index + shown; }
};

FirstPage firstPage(const std::function<report::Report()> &fill, double *peak = nullptr, double *during = nullptr)
{
    FirstPage f;
    QElapsedTimer t;
    t.start();
    report::Report r = fill();
    f.read = ms(t);
    t.restart();
    QPrinter &printer = printing::programPrinter();
    report::applyPage(r, printer);
    const report::ReportPages pages(r, report::paperTwips(printer.pageLayout()));
    f.index = ms(t);
    f.pages = pages.count();
    t.restart();
    {
        report::ReportPreview preview(r, pages, printer, nullptr, r.name);
        preview.resize(1366, 768);
        preview.show();
        preview.view()->viewport()->repaint();
        f.shown = ms(t);
        if (peak) {
            // paging through: the middle, the end, and back to the start
            for (int p : {pages.count() / 2, pages.count(), 1}) {
                preview.showPage(p);
                preview.view()->viewport()->repaint();
                QCoreApplication::processEvents();
            }
            *during = rssMiB();
            *peak = *during;
        }
    }
    return f;
}

void firstPageLine(const char *what, const FirstPage &f, double bare)
{
    bench::line(what, f.pages, f.total(), bare);
    std::printf("    read %.0f ms, page index %.0f ms, preview shown and painted %.0f ms\n", f.read, f.index, f.shown);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::PlantBench start(argc, argv, "bench_report <plant folder>", bench::PlantBench::Screen::Offscreen);
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    const QSqlDatabase db = plant.db();

    // The whole plant in one spot-inspection month (every machine added), and a year's forecast.
    sql::exec(db, QStringLiteral("INSERT INTO djjh_ml (jhbh, jhsj, bz) VALUES (1, '2026-12-31', '')"));
    sql::exec(db, QStringLiteral("INSERT INTO djjh_mx (jhbh, sbnm, sybm, jcdbh, jcdmc, jczq, dw, jcyq, scjcsj, zrz, "
                                 "jhjcsj, jcqk) SELECT 1, d.sbnm, p.Department, d.jcdbh, d.jcdmc, d.jczq, d.dw, d.jcyq, "
                                 "d.jcrq, d.zrz, '2026-12-13', '未实施' FROM dj_jcddy d JOIN basedata b ON "
                                 "b.EQUIPMENTID=d.sbnm JOIN department p ON p.bmnm=b.BMNM ORDER BY d.sbnm, d.jcdbh"));
    const ForecastKind &fk = *forecastKindOfTag(u"form_djjh_yc");
    const GenerateResult year = generateForecast(db, fk, QDate(2027, 1, 1), QDate(2027, 12, 31), QDate(2026, 12, 13));
    if (!year.done()) {
        std::fprintf(stderr, "forecast failed: %s\n", qPrintable(year.error.text));
        return 1;
    }
    std::printf("plant: %lld machines; spot-inspection month of the whole plant %lld rows, forecast for 2027 %d rows\n\n",
                plant.count("basedata"), plant.count("djjh_mx"), year.rows);

    const NoticeDocument &notice = *noticeDocument(QStringLiteral("form_djjh"));
    const NoticeInputs all{1, QStringLiteral("全部"), {}};
    const NoticeQuery q = noticeQuery(notice, all);
    auto fillNotice = [&] { return buildNotice(notice, all, db); };
    const ForecastView &view = checkpointForecastView(Care::Djjh);
    const SqlStatement forecastSql{view.statement.toString().arg(fk.rows), {year.jhbh}};
    auto fillForecast = [&] {
        report::Report doc = forecastReport(view, QDate(2026, 12, 13), QDate(2027, 1, 1), QDate(2027, 12, 31));
        doc.rows = report::RowSet::query(db, forecastSql.sql, forecastSql.binds);
        return doc;
    };

    bench::header();
    const double bareNotice = bench::best([&] { bench::rawRun(plant.raw(), SqlStatement{q.text, q.binds}); });
    const double bareForecast = bench::best([&] { bench::rawRun(plant.raw(), forecastSql); });

    // Memory: before, while a preview is open and paged through, after it closed. One small print
    // first sets up what a program's first print sets up once (the printer, the window's style,
    // the faces), so the figures are those of the big print alone.
    const NoticeInputs oneDepartment{1, sql::scalar(db, QStringLiteral("SELECT sybm FROM djjh_mx LIMIT 1")).toString(), {}};
    firstPage([&] { return buildNotice(notice, oneDepartment, db); });
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const double before = rssMiB();
    double peak = 0, during = 0;
    const FirstPage n = firstPage(fillNotice, &peak, &during);
#if defined(__GLIBC__)
    malloc_trim(0); // what the preview's release does once the print window let go of the report
#endif
    const double after = rssMiB();
    firstPageLine("notice: click to first page on screen", n, bareNotice);
    firstPageLine("forecast of a year: click to first page", firstPage(fillForecast), bareForecast);

    // PDF export of the whole notice, beside bare reading plus painting the same pages.
    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    {
        const report::Report r = fillNotice();
        report::exportPdf(r, dir.filePath(QStringLiteral("notice.pdf")));
    }
    const double ours = ms(t);
    double bare = 0;
    int pageCount = 0;
    {
        t.restart();
        bench::rawRun(plant.raw(), SqlStatement{q.text, q.binds});
        bare = ms(t);
        const report::Report r = fillNotice();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("bare.pdf")));
        report::applyPage(r, printer);
        const report::ReportPages pages(r, report::paperTwips(printer.pageLayout()));
        pageCount = pages.count();
        QPainter painter(&printer);
        for (int i = 0; i < pages.count(); ++i) {
            const report::Page page = pages.page(i); // made outside the timing
            t.restart();
            if (i > 0)
                printer.newPage();
            report::paintPage(painter, page, printer.resolution());
            bare += ms(t);
        }
        t.restart();
        painter.end();
        bare += ms(t);
    }
    bench::line("notice as PDF (bare: read + paint)", pageCount, ours, bare);
    std::printf("    per 1,000 pages: ours %.0f ms, bare %.0f ms\n\n", ours * 1000 / pageCount, bare * 1000 / pageCount);

    std::printf("memory: before %.0f MiB, preview of %d pages open %.0f MiB (growth %.0f MiB), after it closed %.0f MiB "
                "(growth %.0f MiB)\n",
                before, n.pages, during, during - before, after, after - before);
    return 0;
}
