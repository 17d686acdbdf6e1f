// bench_intactness <plant folder>: a year of intactness months on a generated plant, then the
// yearly ledger print (every machine of the year, by department) and the monthly report, each
// beside bare SQLite reading the same rows.
#include "BenchRaw.h"

#include "intactness/core/LedgerPrint.h"
#include "intactness/core/MonthReport.h"
#include "plans/core/CareKind.h"
#include "plans/core/Generator.h"
#include "reports/core/NoticeQueries.h"

using namespace tarvel;

// Makes twelve months of intactness rows for 2026, marks some of them not intact, then times the
// year's ledger fill and the December report, each beside a single bare SQLite statement.
int main(int argc, char *argv[])
{
    bench::PlantBench start(argc, argv, "bench_intactness <plant folder>", bench::PlantBench::Screen::Offscreen, nullptr);
    // A nonzero code from the setup ends the run with that code.
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    const QSqlDatabase db = plant.db();
    // A fixed day is passed to every generation.
    const QDate today(2026, 12, 13);
    QElapsedTimer t;
    t.start();
    // Months are made in order, January first; the first error ends the run with code 1.
    for (int m = 1; m <= 12; ++m) {
        const GenerateResult g = generateMonth(db, careKind(Care::Whqk), 2026, m, QString(), today);
        if (g.error) {
            std::fprintf(stderr, "%s\n", qPrintable(g.error.text));
            return 1;
        }
    }
    // Some machines not intact, some sealed, so every cell kind is written.
    qorva::sql::exec(db, QStringLiteral("UPDATE whqk_mx SET wh='否',zt=CASE WHEN sbnm%2=0 THEN '是' ELSE '否' END "
                                        "WHERE (sbnm+jhbh)%7=0"));
    // The time printed covers the twelve generations and the marking update.
    std::printf("plant of %lld machines, %lld month rows made in %.0f ms\n\n", plant.count("basedata"),
                plant.count("whqk_mx"), t.nsecsElapsed() / 1e6);
    bench::header();

    // Counted once, outside the timing; its smallest and largest values become the range of every
    // request below.
    const LedgerCount all = countLedger(db, kShopLedger, 2026);
    int lines = 0;
    // lines holds the count from the latest timed fill.
    const double ledger = bench::best([&] {
        qorva::DbError e;
        lines = fillLedger(db, LedgerRequest{kShopLedger, 2026, all.smallest, all.largest, kAllDepartments}, {}, &e);
        if (e)
            std::fprintf(stderr, "%s\n", qPrintable(e.text));
    });
    int rawRows = 0;
    // Reads every month row of the year with machine number and name, leaving out three-character
    // labels that begin with 1 or 2; its count is printed beside the ledger lines.
    const double rawLedger = bench::best([&] {
        rawRows = bench::rawRun(plant.raw(),
                                {QStringLiteral("SELECT whqk_ml.jhsj,whqk_mx.sbnm,whqk_mx.sybm,whqk_mx.wh,whqk_mx.zt,"
                                                "whqk_mx.LABEL,BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME FROM whqk_ml,"
                                                "whqk_mx,BASEDATA WHERE BASEDATA.EQUIPMENTID=whqk_mx.sbnm AND "
                                                "whqk_ml.jhbh=whqk_mx.jhbh AND whqk_ml.jhsj BETWEEN '2026-01-01' AND "
                                                "'2027-01-01' AND whqk_mx.LABEL NOT LIKE '1__' AND whqk_mx.LABEL NOT "
                                                "LIKE '2__' ORDER BY whqk_mx.sybm,whqk_mx.EQUIPMENTNO,whqk_ml.jhsj"),
                                 {}});
    });
    std::printf("(ledger lines %d from %d month rows)\n", lines, rawRows);
    bench::line("ledger print of a year (fill)", lines, ledger, rawLedger);

    // December is the last month made above.
    const qint32 jhbh = *reportMonth(db, 2026, 12);
    int departments = 0;
    const double report = bench::best([&] { departments = int(fillMonthReport(db, jhbh).size()); });
    QString sums;
    // Twenty sum columns, two per digit: machines whose number holds the digit, and those of them
    // intact; d=3 gives sum(EQUIPMENTNO LIKE '%3%').
    for (int d = 0; d <= 9; ++d)
        sums += QStringLiteral(",sum(EQUIPMENTNO LIKE '%1%'),sum(EQUIPMENTNO LIKE '%1%' AND wh='是')").arg(d);
    const double rawReport = bench::best([&] {
        // The digit sums go in after the intact count; '__G' matches SORT1 with G third, '_D_'
        // with D second.
        bench::rawRun(plant.raw(), {QStringLiteral("SELECT sybm,count(*),sum(wh='是')%1,sum(SORT1 LIKE '__G'),"
                                                   "sum(SORT1 LIKE '__G' AND wh='是'),sum(SORT1 LIKE '_D_'),"
                                                   "sum(SORT1 LIKE '_D_' AND wh='是') FROM whqk_mx WHERE jhbh=? "
                                                   "GROUP BY sybm ORDER BY sybm")
                                        .arg(sums),
                                    {jhbh}});
    });
    // departments is the number of entries fillMonthReport returns.
    bench::line("monthly report (fill)", departments, report, rawReport);
    return 0;
}
