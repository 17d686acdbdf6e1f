// bench_report <plant folder> [rounds]
// Times the report layer on a generated plant (build/bin/plantgen 20000 <folder>) with the whole
// plant in one spot-inspection month (every machine's checkpoints, all departments):
// - as the user meets it: in a fresh process, tarvel started to its main window, "点检计划" opened
//   from its menu, "打  印" there, "全部" departments, then the click on "打  印" to the notice's
//   preview on screen with its first page painted, and to its page count whole; beside bare SQLite
//   running the statements that click ran (traced), in a fresh process, each column read by its
//   type, after replaying untimed those the program ran before the click (the cache then as the
//   program's); each with the database cold and warm, the runs interleaved, the median of
//   `rounds` (3);
//   with the process's memory while the preview is open and after it closed;
// - in one process: a year's spot-inspection forecast from its rows read to its first page on
//   screen, beside bare SQLite reading the same rows; and the PDF export of the whole notice
//   beside bare SQLite reading the same rows plus a plain QPdfWriter loop drawing the same texts
//   and lines (each page's texts made outside its timing).
#include "BenchRaw.h"
#include "PreviewTiming.h"

#include "checkpoints/CheckpointViews.h"
#include "core/LoginHandover.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "plans/core/CareKind.h"
#include "plans/core/Forecast.h"
#include "plans/core/Generator.h"
#include "plans/gui/ForecastReport.h"
#include "report/Layout.h"
#include "report/PrintJob.h"
#include "report/Render.h"
#include "report/ReportPreview.h"
#include "reports/Notices.h"
#include "shell/TarvelMain.h"
#include "shell/WindowCatalog.h"
#include "shell/form_main.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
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
namespace pv = bench::preview;

namespace {

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The spot-inspection month of December 2026 as the program's generator makes it on 13 December:
// every checkpoint of the plant that falls due.
void wholePlantMonth(const QSqlDatabase &db)
{
    const GenerateResult month = generateMonth(db, careKind(Care::Djjh), 2026, 12, QString(), QDate(2026, 12, 13));
    if (!month.done())
        std::fprintf(stderr, "the month failed: %s\n", qPrintable(month.error.text));
}

// The child of one fresh run: tarvel started, the plan window opened from its menu, its "打  印",
// "全部" departments, "打  印" clicked; the times and memory as RESULT lines, the statements into
// `traced` (those before the click beside).
int oursChild(int argc, char **argv, const QString &base, const QString &traced)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/settings"));
    msg::Script quiet;
    registerWindows();
    pv::Trace trace; // from the program's start: what ran before the click, then the click's own
    trace.traceOpened(equipmentDbPath(base));
    std::unique_ptr<form_main> main(startTarvel(base));
    if (!main)
        return 1;
    main->show();
    (void)QTest::qWaitForWindowExposed(main.get());

    pv::Watch watch;
    watch.onShown = [&] { trace.on = false; };
    pv::Click click;
    int stage = 0;
    QTimer poll;
    // Each window is worked from a timer of its own: a timer does not fire again while its own
    // handler waits in a window's event loop.
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (stage == 0 && w->objectName() == QLatin1String("Form_djjh")) {
            stage = 1;
            QTimer::singleShot(0, w, [&, w] {
                auto *month = w->findChild<QComboBox *>(QStringLiteral("Combo1"));
                if (const int i = month->findData(1); i >= 0 && i != month->currentIndex()) {
                    month->setCurrentIndex(i);
                    Q_EMIT month->activated(i);
                }
                w->findChild<QPushButton *>(QStringLiteral("Command_print"))->click(); // the print chooser
                stage = 4;
                pv::closeDialog(w);
            });
        } else if (stage == 1 && w->objectName() == QLatin1String("Form_djjh_print")) {
            stage = 2;
            QTimer::singleShot(0, w, [&, w] {
                auto *departments = w->findChild<QComboBox *>(QStringLiteral("Combo1"));
                departments->setCurrentIndex(departments->findText(kAllDepartments));
                pv::timeClick(w->findChild<QPushButton *>(QStringLiteral("Command1")), watch, trace, &click);
                stage = 3;
                pv::closeDialog(w);
            });
        }
    });
    poll.start(10);
    main->findChild<QAction *>(QStringLiteral("m_djjh"))->trigger();
    poll.stop();
    const int done = pv::finishChild(watch, trace, traced, click);
    main->close();
    return done;
}

// A print's rows read, its whole page index made and its first page shown and painted in the
// preview.
double firstPage(const std::function<report::Report()> &fill, int *pageCount)
{
    QElapsedTimer t;
    t.start();
    report::Report r = fill();
    QPrinter &printer = printing::programPrinter();
    report::applyPage(r, printer);
    report::ReportPages pages(r, report::paperTwips(printer.pageLayout()));
    report::ReportPreview preview(r, pages, printer, nullptr, r.name);
    preview.resize(1366, 768);
    preview.show();
    preview.view()->viewport()->repaint();
    *pageCount = pages.count();
    return ms(t);
}

} // namespace

int main(int argc, char *argv[])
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
    const int rounds = argc > 2 ? std::max(0, QString::fromLocal8Bit(argv[2]).toInt()) : 3; // 0: the figures in one process only
    bench::PlantBench start(argc, argv, "bench_report <plant folder> [rounds]", bench::PlantBench::Screen::Offscreen);
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    const QSqlDatabase db = plant.db();
    QTextStream out(stdout);

    // The fresh runs, on a copy of the plant with the month and the login the programs read.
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
                std::fprintf(stderr, "%s\n", qPrintable(e.text));
                return 1;
            }
            wholePlantMonth(c.db());
            c.close();
        }
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/settings"));
        writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), QStringLiteral("2026.12.13")});
        const QString traced = work.filePath(QStringLiteral("statements"));
        const pv::Figures f = pv::measure(equipmentDbPath(base), traced, rounds, [&](QString *text) {
            return pv::runChild({QStringLiteral("--ours"), base, traced}, text);
        });
        pv::print(out, QStringLiteral("the month's spot-inspection notice of the whole plant: \"打  印\", \"全部\" in \"点检计划\""), f);
        out << Qt::endl;
    }

    // In one process: the whole plant in one month, and a year's forecast.
    wholePlantMonth(db);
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

    bench::header("pages");
    const double bareForecast = bench::best([&] { bench::rawRun(plant.raw(), forecastSql); });
    int forecastPages = 0;
    firstPage(fillForecast, &forecastPages); // what a program's first print sets up once
    bench::line("forecast of a year: rows, index, first page", forecastPages, firstPage(fillForecast, &forecastPages), bareForecast);

    // PDF export of the whole notice, beside bare reading plus a plain PDF loop.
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
        report::applyPage(r, printer);
        const report::ReportPages pages(r, report::paperTwips(printer.pageLayout()));
        pageCount = pages.count();
        QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(1200);
        QPainter painter(&writer);
        for (int i = 0; i < pages.count(); ++i) {
            const report::Page page = pages.page(i); // made outside the timing
            t.restart();
            pv::plainPdf(writer, painter, page, i == 0);
            bare += ms(t);
        }
        t.restart();
        painter.end();
        bare += ms(t);
    }
    bench::line("notice as PDF (bare: rows + plain PDF loop)", pageCount, ours, bare);
    std::printf("    per 1,000 pages: ours %.0f ms, bare %.0f ms\n", ours * 1000 / pageCount, bare * 1000 / pageCount);
    return 0;
}
