// bench_summaries [machines]
// Times, on a generated plant (20,000 machines unless told, 200 departments), every summary run
// through its window from the click on "汇总计算" to the finished grid, the print's report filled
// and laid out, the annual return's machine count and the summary by main items. Each figure is
// printed beside bare SQLite replaying the statements that work ran (traced on its connection,
// values bound in) on a connection with the suite's settings, reading each column by its type;
// the two run by turns, and each figure is the median of nine runs. BENCH_STATEMENTS=1 shows the
// statements.
#include "core/Database.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "report/Layout.h"
#include "shared/Session.h"
#include "summaries/AnnualReports.h"
#include "summaries/FrmHuizong.h"
#include "summaries/MainItemSummary.h"
#include "summaries/form_gdzc_ybtj.h"
#include "summaries/frmbigsort.h"
#include "summaries/frmgeneral.h"
#include "summaries/frmserviceyear.h"
#include "summaries/frmxishu.h"

#include "BenchReplay.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

using namespace qorva;
using namespace qorva::ledger;


namespace {

constexpr int kTurns = 3;
constexpr int kRunsPerTurn = 3;

// The window from its creation to a completed run on screen.
template <typename W>
void windowRun(Session &s)
{
    W w(s, nullptr);
    if (!w.load())
        qFatal("the window did not open");
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    msg::Script yes;
    yes.answer(QMessageBox::Yes);
    if (auto *own = w.template findChild<QCheckBox *>(QStringLiteral("Check1")))
        own->setChecked(true); // every department on its own: the most rows
    w.template findChild<QPushButton *>(QStringLiteral("cmdrefresh"))->click();
    QCoreApplication::processEvents();
}

// The window's print filled and laid out.
template <typename W>
void printRun(Session &s)
{
    W w(s, nullptr);
    w.load();
    DbError e;
    const report::Report r = w.printReport(&e);
    if (e)
        qFatal("%s", qPrintable(e.text));
    const QList<report::Page> pages = report::layoutPages(r, QSizeF(23811, 16838)); // A3 landscape
    if (pages.isEmpty())
        qFatal("no page");
}

// A figure of ours beside bare SQLite's: the medians, and what bare SQLite replayed.
struct Beside {
    double ours = 0, bare = 0;
    qint64 statements = 0, rows = 0;
};

// `run` on the connection `db` beside bare SQLite replaying the statements it ran. The statements
// are those of a second run: a run after another deletes the results before it (the first finds
// none), as every timed run does.
Beside beside(const QSqlDatabase &db, const std::function<void()> &run)
{
    run();
    bench::Trace trace(nativeHandle(db));
    const QList<QByteArray> statements = trace.record(run);
    trace.detach();
    if (qEnvironmentVariableIsSet("BENCH_STATEMENTS")) {
        for (const QByteArray &s : statements)
            std::fprintf(stderr, "  %s\n", s.left(300).constData());
    }
    bench::Bare bare(db.databaseName());
    qint64 rows = 0;
    const auto [ours, bareMs] = bench::byTurnsMs(run, [&] { rows = bare.replay(statements); }, kRunsPerTurn, kTurns);
    if (bare.failures() > 0)
        std::fprintf(stderr, "bare SQLite failed %d statements of %lld\n", bare.failures(), qint64(statements.size()));
    return {ours, bareMs, statements.size(), rows};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTextStream out(stdout);
    test::PlantOptions options = bench::plantOptions(argc, argv);
    options.workshops = 16; // 16 workshops with 12 sections each: 208 departments
    options.sectionsPerShop = 12;
    test::TempBase tb;
    if (!bench::generatePlant(tb, options, out))
        return 1;
    QSqlDatabase db = tb.equipment();
    // Categories by the plant's category numbers A .. H, and A1 .. C1 for the last slots.
    const QStringList numbers{"A", "B", "C", "D", "E", "F", "G", "H", "A1", "B1", "C1"};
    for (int c = 0; c < 8; ++c)
        for (const char *table : {"shezhi_general", "shezhi_serviceyear"})
            sql::exec(db, QStringLiteral("INSERT INTO %1 (leibie, lbhz) VALUES (?, ?)").arg(QLatin1String(table)),
                      {QStringLiteral("%1.类别%2").arg(c + 1).arg(numbers.at(c)), QStringLiteral("EQUIPMENTNO like '%1*'").arg(numbers.at(c))});
    for (const char *table : {"shezhi_bigsort", "shezhi_xishu"})
        for (int k = 0; k < 11; ++k)
            sql::exec(db, QStringLiteral("UPDATE %1 SET lbhz = ? WHERE sstno = ?").arg(QLatin1String(table)),
                      {QStringLiteral("EQUIPMENTNO like '%1*'").arg(numbers.at(k)), k + 1});
    sql::exec(db, QStringLiteral("INSERT INTO shezhi_bbaohan (general_dt, serviceyear_dt, bigsort_dt, xishu_dt) VALUES "
                                 "('1LABEL1,2LABEL1', '1LABEL1,2LABEL1', '1LABEL1,2LABEL1', 'ASORT1,BSORT1')"));
    const qint64 departments = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM department")).toLongLong();
    out << options.machines << " machines, " << departments << " departments" << Qt::endl;

    DbError e;
    std::unique_ptr<Session> s = Session::open(tb.base(), &e);
    s->work_date = QStringLiteral("2006.01.20");

    const QSqlDatabase sdb = s->equipment();
    const auto service = beside(sdb, [&] { windowRun<frmserviceyear>(*s); });
    const auto general = beside(sdb, [&] { windowRun<frmgeneral>(*s); });
    const auto xishu = beside(sdb, [&] { windowRun<frmxishu>(*s); });
    const auto bigsort = beside(sdb, [&] { windowRun<frmbigsort>(*s); });
    const auto assets = beside(sdb, [&] { windowRun<form_gdzc_ybtj>(*s); });
    const auto servicePrint = beside(sdb, [&] { printRun<frmserviceyear>(*s); });
    const auto generalPrint = beside(sdb, [&] { printRun<frmgeneral>(*s); });
    const auto xishuPrint = beside(sdb, [&] { printRun<frmxishu>(*s); });
    const auto bigsortPrint = beside(sdb, [&] { printRun<frmbigsort>(*s); });
    const auto assetsPrint = beside(sdb, [&] { printRun<form_gdzc_ybtj>(*s); });
    const auto count = beside(db, [&] {
        writeYear(db, repairReturn(), QStringLiteral("2006"));
        countMachines(db, QStringLiteral("2006"));
    });
    MainItemChoice choice;
    choice.departments = MainItemChoice::Departments::All;
    choice.groupedCode = 0;
    const QList<QList<CodeEntry>> lists = codeEntryLists(db);
    choice.groups = lists.at(0) + lists.at(1) + lists.at(2);
    const auto mainItems = beside(db, [&] { runMainItemSummary(db, choice, &e); });

    out << "each the median of " << kTurns * kRunsPerTurn << " runs, ours and bare by turns of " << kRunsPerTurn
        << "; bare: the statements ours ran, replayed with the suite's settings, columns read by type" << Qt::endl;
    auto line = [&](const char *what, const Beside &b) {
        out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0) << QString::number(b.ours, 'f', 1) << " ms"
            << "   bare SQLite " << QString::number(b.bare, 'f', 1) << " ms   ratio "
            << QString::number(b.bare > 0 ? b.ours / b.bare : 0, 'f', 1) << "   (" << b.statements << " statements, "
            << b.rows << " rows)" << Qt::endl;
    };
    line("service-age summary run in its window", service);
    line("general summary run in its window", general);
    line("coefficient summary run in its window", xishu);
    line("main-category summary run in its window", bigsort);
    line("monthly asset report run in its window", assets);
    line("service-age print filled and laid out", servicePrint);
    line("general print filled and laid out", generalPrint);
    line("coefficient print filled and laid out", xishuPrint);
    line("main-category print filled and laid out", bigsortPrint);
    line("monthly asset print filled and laid out", assetsPrint);
    line("annual return machine count", count);
    line("summary by main items (departments x 类别)", mainItems);
    return 0;
}
