// bench_summaries [machines]
// Times, on a generated plant (20,000 machines unless told, 200 departments), every summary run
// through its window from the click on "汇总计算" to the finished grid, the print's report filled
// and laid out, the annual return's machine count and the summary by main items. Each figure is
// printed beside bare SQLite running the same grouped statements and writing the same rows.
#include "core/Database.h"
#include "core/Paths.h"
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

#include "BenchTiming.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::ledger;

using bench::medianMs;
using bench::rawExec;
using bench::rawRows;

namespace {

// The window from its creation to a completed run on screen.
template <typename W>
double windowRun(Session &s)
{
    return medianMs([&] {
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
    });
}

template <typename W>
double printRun(Session &s)
{
    return medianMs([&] {
        W w(s, nullptr);
        w.load();
        DbError e;
        const report::Report r = w.printReport(&e);
        if (e)
            qFatal("%s", qPrintable(e.text));
        const QList<report::Page> pages = report::layoutPages(r, QSizeF(23811, 16838)); // A3 landscape
        if (pages.isEmpty())
            qFatal("no page");
    });
}

// Bare SQLite: the grouped statement, then the rows written in one transaction.
double rawRun(sqlite3 *raw, const char *table, const char *grouped, int columns, int rows)
{
    return medianMs([&] {
        rawRows(raw, grouped);
        rawExec(raw, "BEGIN IMMEDIATE");
        rawExec(raw, (QStringLiteral("DELETE FROM ") + QLatin1String(table)).toUtf8().constData());
        QString insert = QStringLiteral("INSERT INTO %1 VALUES ('x'").arg(QLatin1String(table));
        for (int c = 1; c < columns; ++c)
            insert += QStringLiteral(", 1.5");
        insert += u')';
        for (int r = 0; r < rows; ++r)
            rawExec(raw, insert.toUtf8().constData());
        rawExec(raw, "COMMIT");
    });
}

QString conditional(const QString &agg, const QString &term, const QString &field)
{
    return QStringLiteral(", %1(CASE WHEN %2 THEN %3 END)").arg(agg, term, field);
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

    const double serviceMs = windowRun<frmserviceyear>(*s);
    const double generalMs = windowRun<frmgeneral>(*s);
    const double xishuMs = windowRun<frmxishu>(*s);
    const double bigsortMs = windowRun<frmbigsort>(*s);
    const double assetsMs = windowRun<form_gdzc_ybtj>(*s);
    const double servicePrintMs = printRun<frmserviceyear>(*s);
    const double generalPrintMs = printRun<frmgeneral>(*s);
    const double xishuPrintMs = printRun<frmxishu>(*s);
    const double bigsortPrintMs = printRun<frmbigsort>(*s);
    const double assetsPrintMs = printRun<form_gdzc_ybtj>(*s);
    const double countMs = medianMs([&] {
        writeYear(db, repairReturn(), QStringLiteral("2006"));
        countMachines(db, QStringLiteral("2006"));
    });
    MainItemChoice choice;
    choice.departments = MainItemChoice::Departments::All;
    choice.groupedCode = 0;
    const QList<QList<CodeEntry>> lists = codeEntryLists(db);
    choice.groups = lists.at(0) + lists.at(1) + lists.at(2);
    const double mainItemsMs = medianMs([&] { runMainItemSummary(db, choice, &e); });
    const qint64 mainItemRows = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM tem_sumtable")).toLongLong();

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 5000);
    const QString inUse = QStringLiteral("basedata.LABEL NOT GLOB '1?\?' AND basedata.LABEL NOT GLOB '2?\?'");
    const QString year = QStringLiteral("substr(basedata.DATEFROM, 1, 4)");
    QString service = QStringLiteral("SELECT substr(EQUIPMENTNO, 1, 3)");
    for (int b = 0; b < 5; ++b) {
        const QString band = QStringLiteral("%1 >= '%2' AND %1 <= '%3'").arg(year).arg(1950 + 10 * b).arg(1959 + 10 * b);
        for (const QString &kind : {QStringLiteral("1"), QStringLiteral("SORT GLOB '[Yy]*'"),
                                    QStringLiteral("trim(PRODUCEDNATIONALITY) NOT IN ('国产','中国','自制','')")})
            service += conditional(QStringLiteral("COUNT"), band + QStringLiteral(" AND ") + kind, QStringLiteral("EQUIPMENTNO"))
                + conditional(QStringLiteral("SUM"), band + QStringLiteral(" AND ") + kind, QStringLiteral("VALUE"));
    }
    service += QStringLiteral(" FROM basedata WHERE ") + inUse + QStringLiteral(" GROUP BY 1");
    QString general = QStringLiteral("SELECT substr(EQUIPMENTNO, 1, 3)");
    const QStringList subsets{QStringLiteral("1"), QStringLiteral("SORT GLOB '[Yy]*'"), QStringLiteral("SORT GLOB '?[Dd]*'"),
                              QStringLiteral("SORT GLOB '??[Gg]'"), QStringLiteral("CHARACTER GLOB '[Tt]*'"),
                              QStringLiteral("trim(PRODUCEDNATIONALITY) NOT IN ('国产','中国','自制','')")};
    for (const QString &t : subsets)
        general += conditional(QStringLiteral("SUM"), t, QStringLiteral("VALUE")) + conditional(QStringLiteral("COUNT"), t, QStringLiteral("EQUIPMENTNO"));
    for (const QString &t : subsets)
        general += conditional(QStringLiteral("SUM"), t, QStringLiteral("PUREVALUE"));
    general += QStringLiteral(" FROM basedata WHERE ") + inUse + QStringLiteral(" GROUP BY 1");
    const QString join = QStringLiteral(" FROM basedata JOIN department ON basedata.BMNM = department.bmnm WHERE ");
    const QString xishu = QStringLiteral("SELECT upper(department.Number), substr(EQUIPMENTNO, 1, 3), "
                                         "SUM(MACHINEQUOTIETY), SUM(ELECTRICQUOTIETY)")
        + conditional(QStringLiteral("SUM"), QStringLiteral("SORT GLOB '[Yy]*'"), QStringLiteral("MACHINEQUOTIETY"))
        + conditional(QStringLiteral("SUM"), QStringLiteral("SORT GLOB '[Yy]*'"), QStringLiteral("ELECTRICQUOTIETY")) + join
        + QStringLiteral("SORT NOT GLOB 'A?\?' AND SORT NOT GLOB 'B?\?' GROUP BY 1, 2");
    QString bigsort = QStringLiteral("SELECT upper(department.Number), substr(EQUIPMENTNO, 1, 3)");
    for (const char *cls : {"[Yy]*", "[Ff]*", "[Nn]*"}) {
        const QString c = QStringLiteral("SORT GLOB '%1'").arg(QLatin1String(cls));
        bigsort += conditional(QStringLiteral("COUNT"), c, QStringLiteral("EQUIPMENTNO"))
            + conditional(QStringLiteral("COUNT"), c + QStringLiteral(" AND trim(PRODUCEDNATIONALITY) = '自制'"), QStringLiteral("EQUIPMENTNO"))
            + conditional(QStringLiteral("COUNT"), c + QStringLiteral(" AND trim(PRODUCEDNATIONALITY) <> '自制'"), QStringLiteral("EQUIPMENTNO"));
    }
    bigsort += join + inUse + QStringLiteral(" GROUP BY 1, 2");
    QString assets = QStringLiteral("SELECT upper(department.Number)");
    for (const QString &cls : {QStringLiteral("SORT NOT GLOB '[Aa]*' AND SORT NOT GLOB '[Bb]*'"),
                               QStringLiteral("(SORT GLOB '[Aa]*' OR SORT GLOB '[Bb]*')")})
        for (const char *f : {"VALUE", "MONTHDEPRECIATIONVALUE", "PUREVALUE"})
            assets += conditional(QStringLiteral("SUM"), cls, QLatin1String(f));
    assets += join + QStringLiteral("LABEL NOT GLOB '1*' AND LABEL NOT GLOB '2*' GROUP BY 1");
    const int deps = int(departments);
    const double rawService = rawRun(raw, "serviceyear", service.toUtf8().constData(), 33, 10);
    const double rawGeneral = rawRun(raw, "generaltable", general.toUtf8().constData(), 25, 10);
    const double rawXishu = rawRun(raw, "xishu", xishu.toUtf8().constData(), 29, deps + 2);
    const double rawBigsort = rawRun(raw, "bigsort", bigsort.toUtf8().constData(), 40, deps + 1);
    const double rawAssets = rawRun(raw, "gdzc_ybtj", assets.toUtf8().constData(), 10, deps + 1);
    const double rawPrint = medianMs([&] { rawRows(raw, "SELECT * FROM bigsort ORDER BY rowid"); });
    QString counting = QStringLiteral("SELECT 0");
    for (int i = 0; i < 34; ++i)
        counting += conditional(QStringLiteral("COUNT"), QStringLiteral("EQUIPMENTNO GLOB '%1*' AND SORT GLOB 'Y*'").arg(numbers.at(i % 11)),
                                QStringLiteral("EQUIPMENTNO"));
    counting += QStringLiteral(" FROM basedata WHERE (LABEL NOT GLOB '[1-2]*' OR LABEL = '' OR LABEL IS NULL)");
    const double rawCount = medianMs([&] {
        rawRows(raw, counting.toUtf8().constData());
        rawExec(raw, "BEGIN IMMEDIATE");
        for (int i = 0; i < 34; ++i)
            rawExec(raw, "UPDATE maintain SET number = 5 WHERE rowid = 1");
        rawExec(raw, "COMMIT");
    });
    const double rawMainItems = medianMs([&] {
        rawRows(raw, "SELECT upper(substr(SORT, 1, 1)), upper(substr(SORT, 2, 1)), upper(substr(SORT, 3, 1)), department.Depart, "
                     "COUNT(EQUIPMENTNO), SUM(VALUE), SUM(PUREVALUE), SUM(DEPRECIATEDVALUE), SUM(MACHINEQUOTIETY), "
                     "SUM(ELECTRICQUOTIETY), SUM(ELECTROMOTORNUMBER), SUM(TOTALPOWER) FROM basedata, department WHERE "
                     "basedata.BMNM = department.bmnm AND DATEFROM > '' AND length(SORT) = 3 GROUP BY 1, 2, 3, department.bmnm");
        rawExec(raw, "BEGIN IMMEDIATE");
        rawExec(raw, "DELETE FROM tem_sumtable");
        for (qint64 r = 0; r < mainItemRows; ++r)
            rawExec(raw, "INSERT INTO tem_sumtable VALUES ('d', 'i', 1, 1.5, 1.5, 0.5, 1.5, 1.5, 1.5, 1, 1.5)");
        rawExec(raw, "COMMIT");
    });
    sqlite3_close(raw);

    auto line = [&](const char *what, double ours, double bare) { bench::printLine(out, what, ours, bare); };
    line("service-age summary run in its window", serviceMs, rawService);
    line("general summary run in its window", generalMs, rawGeneral);
    line("coefficient summary run in its window", xishuMs, rawXishu);
    line("main-category summary run in its window", bigsortMs, rawBigsort);
    line("monthly asset report run in its window", assetsMs, rawAssets);
    line("service-age print filled and laid out", servicePrintMs, rawPrint);
    line("general print filled and laid out", generalPrintMs, rawPrint);
    line("coefficient print filled and laid out", xishuPrintMs, rawPrint);
    line("main-category print filled and laid out", bigsortPrintMs, rawPrint);
    line("monthly asset print filled and laid out", assetsPrintMs, rawPrint);
    line("annual return machine count", countMs, rawCount);
    line("summary by main items (departments x 类别)", mainItemsMs, rawMainItems);
    return 0;
}
