// Times the accident and fault record windows on a generated plant with records
// (build/bin/plantgen 20000 <folder> --records 50000), each figure beside bare SQLite running the
// same statements and reading every column of every row; the ratio is ours / bare.
// Usage: bench_accidents <plant folder>. The plant is copied first.
#include "BenchRaw.h"

#include "accidents/core/RecordFields.h"
#include "accidents/core/RecordStore.h"
#include "accidents/gui/FormShigu.h"
#include "core/Database.h"
#include "picker/TermCondition.h"
#include "repairs/core/MachineFacts.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include <sqlite3.h>

#include <cstdio>

using namespace qorva;
using namespace tarvel;

using bench::best;
using bench::line;
using bench::rawRun;

int main(int argc, char *argv[])
{
    bench::PlantBench start(argc, argv, "bench_accidents <plant folder made with --records>");
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    sqlite3 *raw = plant.raw();
    std::printf("plant: %lld machines, %lld accident and %lld fault records\n\n", plant.count("basedata"),
                plant.count("sg_sgqkb"), plant.count("gz_gzqkb"));
    bench::header();

    for (const RecordKind *kind : {&accidentRecords(), &faultRecords()}) {
        // Opening the window: machine list, name lists, department list, the record list and the
        // value list of the first query field; bare SQLite runs the three large statements.
        int rows = 0;
        const double ours = best([&] {
            FormShigu w(*kind, nullptr);
            rows = w.findChild<QTableView *>(QStringLiteral("DataGrid1"))->model()->rowCount();
        });
        const double bare = best([&] {
            rawRun(raw, machineListStatement());
            rawRun(raw, recordListStatement(*kind));
            rawRun(raw, SqlStatement{distinctRecordStatement(*kind, QStringLiteral("EQUIPMENTNO")), {}});
        });
        line(qPrintable(QStringLiteral("%1 window opens").arg(kind->formName)), rows, ours, bare);
    }

    // A three-term condition on the query tab: 发生日期 Like 2024 And 停机台时 > 24 Or 使用部门 = ...
    {
        const QString depart = sql::scalar(plant.db(), QStringLiteral("SELECT Depart FROM department WHERE Number LIKE '____' "
                                                                  "ORDER BY Number LIMIT 1"))
                                   .toString();
        FormShigu w(accidentRecords(), nullptr);
        auto combo = [&](const char *name) { return w.findChild<QComboBox *>(QString::fromLatin1(name)); };
        auto press = [&](const char *name) { w.findChild<QPushButton *>(QString::fromLatin1(name))->click(); };
        combo("Combo3")->setCurrentIndex(4);
        combo("Combo4")->setCurrentIndex(6);
        combo("Combo5")->setEditText(QStringLiteral("2024"));
        press("Command_and");
        combo("Combo3")->setCurrentIndex(8);
        combo("Combo4")->setCurrentIndex(1);
        combo("Combo5")->setEditText(QStringLiteral("24"));
        press("Command_and");
        combo("Combo3")->setCurrentIndex(kRecordDepartField);
        combo("Combo4")->setCurrentIndex(0);
        combo("Combo6")->setCurrentIndex(combo("Combo6")->findText(depart));
        press("Command_or");
        auto *grid = w.findChild<QTableView *>(QStringLiteral("DataGrid1"));
        const double ours = best([&] { press("Command_find"); });
        picker::TermCondition cond(recordFields(accidentRecords()));
        cond.add(picker::Join::And, 4, 6, QStringLiteral("2024"));
        cond.add(picker::Join::And, 8, 1, QStringLiteral("24"));
        cond.add(picker::Join::Or, kRecordDepartField, 0, depart);
        int rows = 0;
        const double bare = best([&] { rows = rawRun(raw, recordListStatement(accidentRecords(), cond.sql())); });
        if (rows != grid->model()->rowCount())
            std::printf("(the window lists %d rows, bare SQLite %d)\n", grid->model()->rowCount(), rows);
        line("query, three terms", rows, ours, bare);
    }
    return 0;
}
