// bench_ledgerprints <plant folder> [copy of the PDF]
// Times, on a copy of a generated plant (run it on the 20,000- and the 100,000-machine plant), the
// ledger prints of the whole ledger: the ledger window opened with its first equipment ledger
// prefilled, the print's rows and footer read, its first page on screen (page index and one page
// made), and the whole ledger written to a PDF file; and the memory the process holds above idle
// while the print preview is open. Each time is printed beside bare SQLite reading the same rows (plus painting the same
// pages where ours paints), as the ratio ours / bare.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "main/FormMain.h"
#include "picker/LedgerBook.h"
#include "prints/FormReport.h"
#include "prints/LedgerDefinitions.h"
#include "prints/LedgerPrint.h"
#include "report/Layout.h"
#include "report/Render.h"
#include "report/ReportPreview.h"
#include "shared/Session.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::ledger;
using bench::anonymousMiB;
using bench::residentMiB;

namespace {

const QString kLedger = QStringLiteral("全厂设备台帐"); // every machine but the scrapped and transferred ones

// Paints laid-out pages into a PDF file: what the bare baseline draws.
void paintPages(const QList<report::Page> &pages, const QString &path, const QPageLayout &layout)
{
    QPdfWriter pdf(path);
    pdf.setPageLayout(layout);
    pdf.setResolution(1200);
    QPainter p(&pdf);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        report::paintPage(p, pages.at(i), pdf.resolution());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_ledgerprints <plant folder> [copy of the PDF]\n");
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
    // A ledger of every machine in use, as a plant keeps one; the footer's depreciation month.
    const LedgerBook book(db, ledgerDefinitions());
    book.add(kLedger);
    book.save(kLedger, buildLedger(LedgerChoices{{}, {}, {}, {}, {LeftOutCode{QStringLiteral("LABEL"), 1, QStringLiteral("1")},
                                                                  LeftOutCode{QStringLiteral("LABEL"), 1, QStringLiteral("2")}}},
                                   ledgerDefinitions()));
    sql::exec(db, QStringLiteral("DELETE FROM parameter"));
    sql::exec(db, QStringLiteral("INSERT INTO parameter (lastdepreciated) VALUES ('2005.06')"));
    const qint64 machines = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM basedata")).toLongLong();
    out << machines << " machines" << Qt::endl;

    DbError e;
    std::unique_ptr<Session> session = Session::open(tb.base(), &e);
    if (!session) {
        out << e.text << Qt::endl;
        return 1;
    }
    session->work_date = QStringLiteral("2006.01.20");
    FormMain main(*session);
    main.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
    msg::Script quiet;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(raw, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);

    // The print as "打  印" builds it for the whole ledger.
    auto job = [&] {
        LedgerPrintJob j;
        j.layout = drReportDepart();
        j.selection.where = ledgerCondition(db, kLedger);
        j.order = kDefaultOrder;
        j.rules = FooterRules::Ledger;
        j.labels.insert(QStringLiteral("Labelbt"), kLedger);
        return j;
    };
    const LedgerPrintJob shape = job();
    const SqlStatement rows = selectionStatement(shape.selection, shape.layout.fields(), shape.order);
    SqlStatement totals{QStringLiteral("SELECT COUNT(*), TOTAL(basedata.VALUE), TOTAL(basedata.PUREVALUE), "
                                       "TOTAL(basedata.DEPRECIATEDVALUE), TOTAL(basedata.MACHINEQUOTIETY), "
                                       "TOTAL(basedata.ELECTROMOTORNUMBER), TOTAL(basedata.MONTHDEPRECIATIONVALUE), "
                                       "TOTAL(basedata.ELECTRICQUOTIETY), TOTAL(basedata.TOTALPOWER)"),
                        {}};
    totals.append(shape.selection.fromWhere());
    const SqlStatement base{QStringLiteral("SELECT COUNT(*) FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                                           "AND basedata.SORT NOT LIKE 'A%' AND basedata.SORT NOT LIKE 'B%'"),
                            {}};
    const SqlStatement span{QStringLiteral("SELECT MIN(basedata.EQUIPMENTNO), MAX(basedata.EQUIPMENTNO), COUNT(*)")
                                + shape.selection.fromWhere().sql,
                            shape.selection.fromWhere().binds};

    // The ledger window: its ledgers listed and the whole ledger's range and count prefilled.
    const double windowMs = bench::bestMs([&] {
        FormReport w(*session, &main);
        w.load();
        auto *list = w.findChild<QListWidget *>(QStringLiteral("List1"));
        list->setCurrentRow(list->count() - 1);
    });
    const double windowRaw = bench::bestMs([&] {
        bench::rawStatementRows(raw, {QStringLiteral("SELECT tzmc FROM taizhang_shezhi ORDER BY rowid"), {}});
        bench::rawStatementRows(raw, {QStringLiteral("SELECT hztj,Sort,Label,Character,Number,DONGTAI FROM taizhang_shezhi WHERE tzmc=?"), {kLedger}});
        bench::rawStatementRows(raw, span);
    });
    bench::printLine(out, "ledger window, whole ledger prefilled", windowMs, windowRaw);

    // The print's rows and footer read into the report.
    int rowCount = 0;
    const double fillMs = bench::bestMs([&] {
        LedgerPrintJob j = job();
        fillLedgerPrint(db, session->work_date, j);
        rowCount = j.layout.report.rows.size();
    });
    const double fillRaw = bench::bestMs([&] {
        bench::rawStatementRows(raw, base);
        bench::rawStatementRows(raw, totals);
        bench::rawStatementRows(raw, rows);
    });
    bench::printLine(out, "print rows and footer read", fillMs, fillRaw);
    if (qEnvironmentVariableIsSet("BENCH_ROWS_ONLY"))
        return 0;

    // The first page on screen: rows read, the page index made on the printer's paper, page 1
    // made and painted, as the preview shows it.
    const QPageLayout paper = main.printer().pageLayout();
    const QSizeF paperTwips(report::paperWidthTwips(paper), report::paperHeightTwips(paper));
    int pageCount = 0;
    const double firstMs = bench::bestMs([&] {
        LedgerPrintJob j = job();
        fillLedgerPrint(db, session->work_date, j);
        const report::ReportPages index(j.layout.report, paperTwips);
        pageCount = index.count();
        QImage screen(1300, 900, QImage::Format_RGB32);
        screen.fill(Qt::white);
        QPainter p(&screen);
        report::paintPage(p, index.page(0), 96 * 0.6);
    });
    LedgerPrintJob laid = job();
    fillLedgerPrint(db, session->work_date, laid);
    const QList<report::Page> pages = report::layoutPages(laid.layout.report, paperTwips);
    const double firstRaw = bench::bestMs([&] {
        bench::rawStatementRows(raw, base);
        bench::rawStatementRows(raw, totals);
        bench::rawStatementRows(raw, rows);
        QImage screen(1300, 900, QImage::Format_RGB32);
        screen.fill(Qt::white);
        QPainter p(&screen);
        report::paintPage(p, pages.first(), 96 * 0.6);
    });
    bench::printLine(out, "first page of the whole ledger on screen", firstMs, firstRaw);

    // The whole ledger to PDF, beside bare SQLite reading the rows and painting the same pages.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
    const double pdfMs = bench::bestMs(
        [&] {
            LedgerPrintJob j = job();
            fillLedgerPrint(db, session->work_date, j);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageLayout(paper);
            report::paint(j.layout.report, &printer);
        },
        1);
    const double pdfRaw = bench::bestMs(
        [&] {
            bench::rawStatementRows(raw, base);
            bench::rawStatementRows(raw, totals);
            bench::rawStatementRows(raw, rows);
            paintPages(pages, dir.filePath(QStringLiteral("bare.pdf")), paper);
        },
        1);
    bench::printLine(out, "whole ledger to PDF", pdfMs, pdfRaw);
    if (argc > 2)
        QFile::copy(pdf, QString::fromLocal8Bit(argv[2]));
    out << rowCount << " rows, " << pageCount << " pages of A3 across; PDF " << QFileInfo(pdf).size() / 1024 << " KiB"
        << Qt::endl;

    // Memory above idle while the preview of the whole ledger is open, and that of its rows alone:
    // the process's own memory, and in brackets its resident set with the database's memory map.
    laid = LedgerPrintJob{};
    const double idle = anonymousMiB(), idleResident = residentMiB();
    {
        LedgerPrintJob j = job();
        fillLedgerPrint(db, session->work_date, j);
        out << "memory of the print's rows: " << QString::number(anonymousMiB() - idle, 'f', 0) << " MiB ("
            << QString::number(residentMiB() - idleResident, 'f', 0) << " MiB resident)" << Qt::endl;
    }
    double open = idle, openResident = idleResident;
    QTimer::singleShot(0, &app, [&] {
        QTimer *poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&, poll] {
            // the preview, not the progress windows of reading and laying out before it
            if (auto *w = qobject_cast<report::ReportPreview *>(QApplication::activeModalWidget())) {
                open = anonymousMiB();
                openResident = residentMiB();
                poll->stop();
                w->close();
            }
        });
        poll->start(50);
    });
    {
        FormReport w(*session, &main);
        w.load();
        auto *list = w.findChild<QListWidget *>(QStringLiteral("List1"));
        list->setCurrentRow(list->count() - 1);
        w.cmdPrint_Click();
    }
    out << "memory above idle with the preview open: " << QString::number(open - idle, 'f', 0) << " MiB ("
        << QString::number(openResident - idleResident, 'f', 0) << " MiB resident)" << Qt::endl;
    sqlite3_close(raw);
    return 0;
}
