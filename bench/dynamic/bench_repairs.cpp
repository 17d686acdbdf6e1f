// Times the repair plan, repair order and scheme windows on a generated plant with a year of
// repair plans and orders (build/bin/plantgen 20000 <folder> --repairs), each figure beside bare
// SQLite running the same statements and reading every column of every row; the ratio is
// ours / bare. Usage: bench_repairs <plant folder>. The plant is copied first.
#include "BenchRaw.h"

#include "repairs/core/MachineFacts.h"
#include "repairs/core/RepairOrders.h"
#include "repairs/core/RepairPlans.h"
#include "repairs/core/SchemeQuery.h"
#include "repairs/gui/FormNdwxjh.h"
#include "repairs/gui/FormWxd.h"
#include "repairs/gui/FormWxdfind.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>

using namespace qorva;
using namespace tarvel;
using bench::best;
using bench::line;
using bench::rawRun;

namespace {

int gridRows(QWidget *w, const char *name) { return w->findChild<QTableView *>(QString::fromLatin1(name))->model()->rowCount(); }

SqlStatement distinctStatement(const char *table, const char *column)
{
    return SqlStatement{distinctJoinedStatement(QLatin1String(table), QLatin1String(column)), {}};
}

} // namespace

int main(int argc, char *argv[])
{
    bench::PlantBench start(argc, argv, "bench_repairs <plant folder made with --repairs>");
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    sqlite3 *raw = plant.raw();
    std::printf("plant: %lld machines, %lld annual and %lld monthly plans, %lld orders, %lld parts replaced\n\n",
                plant.count("basedata"), plant.count("wx_ndwxjh"), plant.count("wx_ydwxjh"), plant.count("wx_wxd"),
                plant.count("bj_gh"));
    bench::header();

    // The plan windows open: machine list, category, department and source lists, the plan list
    // and the value list of the first search field.
    for (const PlanWindowKind *kind : {&annualPlanWindow(), &monthlyPlanWindow()}) {
        int rows = 0;
        const double ours = best([&] {
            FormNdwxjh w(*kind, nullptr);
            rows = gridRows(&w, "DataGrid1");
        });
        const char *table = kind->kind == RepairPlanKind::Annual ? "wx_ndwxjh" : "wx_ydwxjh";
        const double bare = best([&] {
            rawRun(raw, machineListStatement());
            rawRun(raw, SqlStatement{QStringLiteral("SELECT DISTINCT jhny FROM %1 ORDER BY jhny").arg(QLatin1String(table)), {}});
            rawRun(raw, planListStatement(kind->kind));
            rawRun(raw, distinctStatement(table, "EQUIPMENTNO"));
        });
        line(qPrintable(QStringLiteral("%1 window opens").arg(kind->formName)), rows, ours, bare);
    }

    // The order window opens on the newest month with open plans: months, plans, orders.
    {
        int rows = 0;
        const double ours = best([&] {
            FormWxd w(nullptr);
            rows = gridRows(&w, "DataGrid1") + gridRows(&w, "DataGrid2");
        });
        const QString month = readOpenMonths(plant.db()).value(0);
        const double bare = best([&] {
            rawRun(raw, SqlStatement{QStringLiteral("SELECT DISTINCT jhnd FROM wx_ydwxjh WHERE ifwx = 0 AND ifhg = 0 "
                                                    "ORDER BY jhnd DESC"),
                                     {}});
            rawRun(raw, planListStatement(RepairPlanKind::Monthly,
                                          SqlCondition{QStringLiteral("wx_ydwxjh.ifwx = 0 AND wx_ydwxjh.ifhg = 0 AND "
                                                                      "wx_ydwxjh.jhnd = ?"),
                                                       {month}}));
            rawRun(raw, orderListStatement());
            rawRun(raw, distinctStatement("wx_wxd", "EQUIPMENTNO"));
        });
        line("FormWxd window opens", rows, ours, bare);
    }

    // The scheme query: the window opens on every order; then two keywords and a part.
    {
        int rows = 0;
        const double ours = best([&] {
            FormWxdfind w(nullptr);
            rows = gridRows(&w, "DataGrid1");
        });
        const double bare = best([&] {
            rawRun(raw, orderListStatement({}, OrderSort::ByEquipment));
            rawRun(raw, SqlStatement{QStringLiteral("SELECT id, bh, mc, bz FROM bjlb ORDER BY bh"), {}});
        });
        line("FormWxdfind window opens", rows, ours, bare);

        FormWxdfind w(nullptr);
        auto *keywords = w.findChild<QLineEdit *>(QStringLiteral("txtgjc"));
        auto *part = w.findChild<QComboBox *>(QStringLiteral("Combo1"));
        auto *find = w.findChild<QPushButton *>(QStringLiteral("Command1"));
        const struct {
            const char *what;
            QString keywords;
            int part;
        } queries[] = {{"scheme query, two keywords", QStringLiteral("轴承,主轴"), 0},
                       {"scheme query, a keyword and a part", QStringLiteral("轴承"), 120}};
        for (const auto &q : queries) {
            keywords->setText(q.keywords);
            part->setCurrentIndex(q.part);
            const double oursQuery = best([&] { find->click(); });
            const SqlStatement s = orderListStatement(schemeCondition(schemeKeywords(q.keywords), part->currentData().toString()),
                                                      OrderSort::ByEquipment);
            int found = 0;
            const double bareQuery = best([&] { found = rawRun(raw, s); });
            line(q.what, found, oursQuery, bareQuery);
        }
    }
    return 0;
}
