// bench_freereport <plant folder> [rounds]
// Times the free reports on a copy of a generated plant (run it on the 20,000- and the
// 100,000-machine plant):
// - as the user meets it: in a fresh process, morbane started to its main window, "设备自由报表打印"
//   opened from its menu, "报表模板" picked, then the click on the print preview to the preview on
//   screen with the first page painted, and to the page count whole; beside bare SQLite running
//   the statements that click ran (traced), in a fresh process, each column read by its type,
//   after replaying untimed those the program ran before the click (the cache then as the
//   program's); each with the database cold and warm, the runs interleaved, the median of
//   `rounds` (3);
// - in one process, a free report of 20 fields over the whole ledger: the free report window
//   opened, the design window opened with its lists and preview, and the whole report written to
//   a PDF file, beside bare SQLite doing the same reading (for the PDF plus a plain QPdfWriter
//   loop drawing the same texts and lines, the pages' texts made outside its timing).
// Each figure is printed beside its bare one as the ratio ours / bare.
#include "core/Database.h"
#include "core/LoginHandover.h"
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
#include "main/FormMain.h"
#include "report/Layout.h"
#include "report/Render.h"
#include "shared/Session.h"

#include "BenchTiming.h"
#include "PreviewTiming.h"
#include "PrintChild.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <optional>

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::ledger;

namespace pv = bench::preview;

namespace {

const QString kName = QStringLiteral("设备清单");

// The templates and a report of 20 fields of the ledger in 9 points, in equipment-number order,
// with the footnote.
std::optional<FreeReport> listReport(const QSqlDatabase &db, QTextStream *out)
{
    const FreeReports reports(db);
    reports.prepare();
    reports.openNames(); // the template report, as the window's first opening makes it
    bool taken = false;
    reports.create(kName, &taken);
    ReportRead read;
    const FreeReport shown = *readFreeReport(db, kName, nullptr, &read);
    FreeReport r = shown;
    r.fields = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 29};
    r.order = {{QStringLiteral("EQUIPMENTNO"), false}};
    for (const char *c : {"HeadFontSize", "BodyFontSize"})
        r.layout[QString::fromLatin1(c)] = 9;
    r.layout[QStringLiteral("WidthAdd")] = 0;
    r.layout[QStringLiteral("LeftMargin")] = 10;
    r.layout[QStringLiteral("RightMargin")] = 10;
    r.layout[QStringLiteral("Cap1Text")] = kName;
    r.layout[QStringLiteral("isjiao")] = 1;
    QList<FieldConflict> conflicts;
    if (const DbError e = reports.save(shown, r, &read, &conflicts)) {
        *out << e.text << Qt::endl;
        return std::nullopt;
    }
    return r;
}

// The child of one fresh run: morbane started, the free report window opened from its menu, the
// report picked, the print preview clicked.
int oursChild(int argc, char **argv, const QString &base, const QString &traced, const QString &report)
{
    return pv::ledgerPrintChild(argc, argv, base, traced, "menuselfreport", "lstReport", report, "cmdPrintPreview");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString a1 = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (a1 == QLatin1String("--ours") && argc > 4)
        return oursChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QString::fromLocal8Bit(argv[4]));
    if (a1 == QLatin1String("--bare") && argc > 3) {
        QCoreApplication app(argc, argv);
        return pv::bareChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc < 2 || a1.startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: bench_freereport <plant folder> [rounds]\n");
        return 2;
    }
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTextStream out(stdout);
    const int rounds = argc > 2 ? std::max(0, QString::fromLocal8Bit(argv[2]).toInt()) : 3; // 0: the figures in one process only

    // The fresh runs, on a copy of the plant with the login the programs read.
    {
        QTemporaryDir work;
        pv::keepIfAsked(work);
        const QString base = work.path();
        if (!pv::copyPlant(QString::fromLocal8Bit(argv[1]), base))
            return 1;
        {
            DbError e;
            Connection c = Connection::openEquipment(base, &e);
            if (e) {
                out << e.text << Qt::endl;
                return 1;
            }
            if (!listReport(c.db(), &out))
                return 1;
            out << sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM basedata")).toLongLong() << " machines" << Qt::endl;
            c.close();
        }
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/settings"));
        writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), QStringLiteral("2006.01.20")});
        for (const QString &name : {kTemplateReport, kName}) {
            const QString traced = work.filePath(QStringLiteral("statements"));
            const pv::Figures f = pv::measure(equipmentDbPath(base), traced, rounds, [&](QString *text) {
                return pv::runChild({QStringLiteral("--ours"), base, traced, name}, text);
            });
            pv::print(out, QStringLiteral("the free report \"%1\" over the whole ledger: the print preview in \"设备自由报表打印\"")
                               .arg(name),
                      f);
            out << Qt::endl;
        }
    }

    // In one process, on another copy: a report of 20 fields, its windows and its PDF.
    test::TempBase tb;
    tb.closeEquipment();
    QFile::remove(equipmentDbPath(tb.base()));
    if (!QFile::copy(equipmentDbPath(QString::fromLocal8Bit(argv[1])), equipmentDbPath(tb.base()))) {
        out << "cannot copy the plant's equipment database" << Qt::endl;
        return 1;
    }
    const QSqlDatabase db = tb.equipment();
    const std::optional<FreeReport> made = listReport(db, &out);
    if (!made)
        return 1;
    const FreeReport &r = *made;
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
    w.fillList(FreeReports(db).names(), kName);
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

    const GeneratedReport laid = generateFreeReport(w.cnnEquipment(), kName, printer);
    report::applyPage(laid.report, printer);
    const QSizeF paper(report::paperWidthTwips(printer.pageLayout()), report::paperHeightTwips(printer.pageLayout()));
    int pageCount = 0;

    // The whole report to PDF, beside bare SQLite reading the rows and a plain QPdfWriter loop
    // drawing the same texts and lines (each page's texts made before its drawing is timed).
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("free.pdf"));
    const double pdfMs = bench::bestMs(
        [&] {
            GeneratedReport g = generateFreeReport(w.cnnEquipment(), kName, printer);
            report::exportPdf(g.report, pdf);
        },
        1);
    double pdfRaw = 0;
    {
        QElapsedTimer t;
        t.start();
        bench::rawStatementRows(raw, rows);
        pdfRaw = t.nsecsElapsed() / 1e6;
        const report::ReportPages pages(laid.report, paper);
        pageCount = pages.count();
        QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(1200);
        QPainter painter(&writer);
        for (int i = 0; i < pages.count(); ++i) {
            const report::Page page = pages.page(i); // made outside the timing
            t.restart();
            pv::plainPdf(writer, painter, page, i == 0);
            pdfRaw += t.nsecsElapsed() / 1e6;
        }
        t.restart();
        painter.end();
        pdfRaw += t.nsecsElapsed() / 1e6;
    }
    bench::printLine(out, "whole report to PDF (bare: rows + plain PDF loop)", pdfMs, pdfRaw);
    out << laid.report.rows.size() << " rows, " << pageCount << " pages, " << laid.report.width << " twips wide; PDF "
        << QFileInfo(pdf).size() / 1024 << " KiB" << Qt::endl;
    sqlite3_close(raw);
    return 0;
}
