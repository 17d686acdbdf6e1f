// bench_ledgerprints <plant folder> [rounds]
// Times the ledger print of the whole ledger on a copy of a generated plant (run it on the 20,000-
// and the 100,000-machine plant):
// - as the user meets it: in a fresh process, morbane started to its main window, "设备台帐汇总打印"
//   opened from its menu, the ledger picked, then the click on "打  印" to its preview on screen
//   with the first page painted, and to the page count whole; beside bare SQLite running the
//   statements that click ran (traced), in a fresh process, each column read by its type, after
//   replaying untimed those the program ran before the click (the cache then as the program's);
//   each with the database cold and warm, the runs interleaved, the median of `rounds` (3);
// - in one process: the ledger window opened with the whole ledger prefilled, the print's rows and
//   footer read, and the whole ledger written to a PDF file, beside bare SQLite reading the same
//   rows (for the PDF plus a plain QPdfWriter loop drawing the same texts and lines, the pages'
//   texts made outside its timing).
// Each figure is printed beside its bare one as the ratio ours / bare.
#include "core/Database.h"
#include "core/LoginHandover.h"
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
#include "shared/Session.h"

#include "BenchTiming.h"
#include "PreviewTiming.h"
#include "PrintChild.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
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

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::ledger;
namespace pv = bench::preview;

namespace {

const QString kLedger = QStringLiteral("全厂设备台帐"); // every machine but the scrapped and transferred ones

// A ledger of every machine in use, as a plant keeps one, and the footer's depreciation month.
void prepareLedger(const QSqlDatabase &db)
{
    const LedgerBook book(db, ledgerDefinitions());
    book.add(kLedger);
    book.save(kLedger, buildLedger(LedgerChoices{{}, {}, {}, {}, {LeftOutCode{QStringLiteral("LABEL"), 1, QStringLiteral("1")},
                                                                  LeftOutCode{QStringLiteral("LABEL"), 1, QStringLiteral("2")}}},
                                   ledgerDefinitions()));
    sql::exec(db, QStringLiteral("DELETE FROM parameter"));
    sql::exec(db, QStringLiteral("INSERT INTO parameter (lastdepreciated) VALUES ('2005.06')"));
}

// The child of one fresh run: morbane started, the window opened from its menu, the ledger
// picked (its range and count line), "打  印" clicked.
int oursChild(int argc, char **argv, const QString &base, const QString &traced)
{
    return pv::ledgerPrintChild(argc, argv, base, traced, "Menuprint", "List1", kLedger, "cmdPrint",
                                QStringLiteral("2006.01.20"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString a1 = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (a1 == QLatin1String("--ours") && argc > 3)
        return oursChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (a1 == QLatin1String("--bare") && argc > 3) {
        QCoreApplication app(argc, argv);
        return pv::bareChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc < 2 || a1.startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: bench_ledgerprints <plant folder> [rounds]\n");
        return 2;
    }
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTextStream out(stdout);
    const int rounds = argc > 2 ? std::max(0, QString::fromLocal8Bit(argv[2]).toInt()) : 3; // 0: the figures in one process only

    // The fresh runs: a copy of the plant with the ledger and the login the programs read.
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
        prepareLedger(c.db());
        out << sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM basedata")).toLongLong() << " machines" << Qt::endl;
        c.close();
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/settings"));
    writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), QStringLiteral("2006.01.20")});
    const QString traced = work.filePath(QStringLiteral("statements"));
    const pv::Figures f = pv::measure(equipmentDbPath(base), traced, rounds, [&](QString *text) {
        return pv::runChild({QStringLiteral("--ours"), base, traced}, text);
    });
    pv::print(out, QStringLiteral("the whole ledger (%1): \"打  印\" in \"设备台帐汇总打印\"").arg(kLedger), f);
    out << Qt::endl;

    // In one process, on another copy: the window, the rows and footer, the PDF.
    test::TempBase tb;
    tb.closeEquipment();
    QFile::remove(equipmentDbPath(tb.base()));
    if (!QFile::copy(equipmentDbPath(QString::fromLocal8Bit(argv[1])), equipmentDbPath(tb.base()))) {
        out << "cannot copy the plant's equipment database" << Qt::endl;
        return 1;
    }
    const QSqlDatabase db = tb.equipment();
    prepareLedger(db);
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
    const SqlStatement base100{QStringLiteral("SELECT COUNT(*) FROM basedata, department WHERE basedata.BMNM = department.bmnm "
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

    // The print's rows and footer read into the report (the footer's sums come with the rows).
    int rowCount = 0;
    const double fillMs = bench::bestMs([&] {
        LedgerPrintJob j = job();
        fillLedgerPrint(db, session->work_date, j);
        rowCount = j.layout.report.rows.size();
    });
    const double fillRaw = bench::bestMs([&] {
        bench::rawStatementRows(raw, base100);
        bench::rawStatementRows(raw, rows);
    });
    bench::printLine(out, "print rows and footer read", fillMs, fillRaw);

    // The whole ledger to PDF, beside bare SQLite reading the rows and a plain QPdfWriter loop
    // drawing the same texts and lines (each page's texts made before its drawing is timed).
    const QPageLayout paper = main.printer().pageLayout();
    const QSizeF paperTwips(report::paperWidthTwips(paper), report::paperHeightTwips(paper));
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
    LedgerPrintJob laid = job();
    fillLedgerPrint(db, session->work_date, laid);
    int pageCount = 0;
    double pdfRaw = 0;
    {
        QElapsedTimer t;
        t.start();
        bench::rawStatementRows(raw, base100);
        bench::rawStatementRows(raw, rows);
        pdfRaw = t.nsecsElapsed() / 1e6;
        const report::ReportPages pages(laid.layout.report, paperTwips);
        pageCount = pages.count();
        QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
        writer.setPageLayout(paper);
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
    bench::printLine(out, "whole ledger to PDF (bare: rows + plain PDF loop)", pdfMs, pdfRaw);
    out << rowCount << " rows, " << pageCount << " pages of A3 across; PDF " << QFileInfo(pdf).size() / 1024 << " KiB"
        << Qt::endl;
    sqlite3_close(raw);
    return 0;
}
