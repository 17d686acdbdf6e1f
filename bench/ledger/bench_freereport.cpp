// bench_freereport <plant folder> [copy of the PDF]
// Times, on a copy of a generated plant (run it on the 20,000- and the 100,000-machine plant), a
// free report of 20 fields over the whole ledger: the free report window opened, the design
// window opened with its lists and preview, the report generated with its first page on screen,
// and the whole report written to a PDF file. Each time is printed beside bare SQLite doing the
// same reading (plus painting the same pages where ours paints), as the ratio ours / bare.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "freereport/FreeReportPrint.h"
#include "freereport/FreeReports.h"
#include "freereport/PreviewModel.h"
#include "freereport/ReportStatement.h"
#include "freereport/frmReport.h"
#include "freereport/frmRptDesign.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "report/Layout.h"
#include "report/Render.h"
#include "shared/Session.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::ledger;

namespace {

const QString kName = QStringLiteral("设备清单");

void paintFirst(const report::Page &page)
{
    QImage screen(1300, 900, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter p(&screen);
    report::paintPage(p, page, 96 * 0.6);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_freereport <plant folder> [copy of the PDF]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTextStream out(stdout);
    test::TempBase tb;
    tb.closeEquipment();
    QFile::remove(equipmentDbPath(tb.base()));
    if (!QFile::copy(equipmentDbPath(QString::fromLocal8Bit(argv[1])), equipmentDbPath(tb.base()))) {
        out << "cannot copy the plant's equipment database" << Qt::endl;
        return 1;
    }
    const QSqlDatabase db = tb.equipment();
    const FreeReports reports(db);
    reports.prepare();
    reports.openNames();
    bool taken = false;
    reports.create(kName, &taken);
    // 20 fields of the ledger in 9 points, in equipment-number order, with the footnote.
    FreeReport r = *readFreeReport(db, kName);
    r.fields = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 29};
    r.order = {{QStringLiteral("EQUIPMENTNO"), false}};
    for (const char *c : {"HeadFontSize", "BodyFontSize"})
        r.layout[QString::fromLatin1(c)] = 9;
    r.layout[QStringLiteral("WidthAdd")] = 0;
    r.layout[QStringLiteral("LeftMargin")] = 10;
    r.layout[QStringLiteral("RightMargin")] = 10;
    r.layout[QStringLiteral("Cap1Text")] = kName;
    r.layout[QStringLiteral("isjiao")] = 1;
    if (const DbError e = reports.save(r)) {
        out << e.text << Qt::endl;
        return 1;
    }
    const qint64 machines = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM basedata")).toLongLong();
    out << machines << " machines" << Qt::endl;

    DbError e;
    std::unique_ptr<Session> session = Session::open(tb.base(), &e);
    if (!session) {
        out << e.text << Qt::endl;
        return 1;
    }
    QPrinter &printer = printing::programPrinter();
    msg::Script quiet;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(raw, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    const SqlStatement rows = *reportStatement(r);
    const SqlStatement keys = *reportKeysStatement(r);

    // The free report window: its connection opened and the reports listed.
    const double windowMs = bench::bestMs([&] {
        frmReport w(*session, nullptr);
        w.load();
    });
    const double windowRaw = bench::bestMs([&] {
        bench::rawStatementRows(raw, {QStringLiteral("SELECT ReportName FROM Report ORDER BY rowid"), {}});
    });
    bench::printLine(out, "free report window opened", windowMs, windowRaw);

    // The design window: the report read, its lists filled, the preview's keys and first page.
    frmReport w(*session, nullptr);
    w.load();
    w.fillList(reports.names(), kName);
    const double designMs = bench::bestMs([&] {
        frmRptDesign d(w, kName);
        d.FormLoad();
        d.preview()->data(d.preview()->index(0, 0));
    });
    const double designRaw = bench::bestMs([&] {
        bench::rawStatementRows(raw, {QStringLiteral("SELECT * FROM Report WHERE ReportName = ?"), {kName}});
        bench::rawStatementRows(raw, {QStringLiteral("SELECT * FROM Correspond WHERE ReportName = ?"), {kName}});
        bench::rawStatementRows(raw, keys);
        bench::rawStatementRows(raw, rows, 200);
    });
    bench::printLine(out, "design window with its preview", designMs, designRaw);

    // The report generated and its first page on screen.
    int pageCount = 0;
    const double firstMs = bench::bestMs([&] {
        GeneratedReport g = generateFreeReport(w.cnnEquipment(), kName, printer);
        if (g.outcome != GeneratedReport::Outcome::Ready)
            qFatal("%s", qPrintable(g.message));
        report::applyPage(g.report, printer);
        const report::ReportPages pages(g.report, QSizeF(report::paperWidthTwips(printer.pageLayout()),
                                                         report::paperHeightTwips(printer.pageLayout())));
        pageCount = pages.count();
        paintFirst(pages.page(0));
    });
    const GeneratedReport laid = generateFreeReport(w.cnnEquipment(), kName, printer);
    const QSizeF paper(report::paperWidthTwips(printer.pageLayout()), report::paperHeightTwips(printer.pageLayout()));
    const double firstRaw = bench::bestMs([&] { bench::rawStatementRows(raw, rows); });
    bench::printLine(out, "first page on screen (bare: rows read)", firstMs, firstRaw);

    // The whole report to PDF, beside bare SQLite reading the rows and painting the same pages.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("free.pdf"));
    const double pdfMs = bench::bestMs(
        [&] {
            GeneratedReport g = generateFreeReport(w.cnnEquipment(), kName, printer);
            report::exportPdf(g.report, pdf);
        },
        1);
    const double pdfRaw = bench::bestMs(
        [&] {
            bench::rawStatementRows(raw, rows);
            const report::ReportPages pages(laid.report, paper);
            QPdfWriter out(dir.filePath(QStringLiteral("bare.pdf")));
            out.setPageLayout(printer.pageLayout());
            out.setResolution(1200);
            QPainter p(&out);
            for (int i = 0; i < pages.count(); ++i) {
                if (i > 0)
                    out.newPage();
                report::paintPage(p, pages.page(i), out.resolution());
            }
        },
        1);
    bench::printLine(out, "whole report to PDF (bare: rows + layout)", pdfMs, pdfRaw);
    if (argc > 2)
        QFile::copy(pdf, QString::fromLocal8Bit(argv[2]));
    out << laid.report.rows.size() << " rows, " << pageCount << " pages, " << laid.report.width << " twips wide; PDF "
        << QFileInfo(pdf).size() / 1024 << " KiB" << Qt::endl;
    sqlite3_close(raw);
    return 0;
}
