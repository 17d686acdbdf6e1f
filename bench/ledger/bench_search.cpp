// bench_search [machines]
// Times, on a generated plant (20,000 machines unless told), the equipment search as a user
// works it: the window from its creation to its lists on screen, "查  找" with a condition of three
// terms (a workshop with its sections, a code position, an excluded state) with its count, ten
// sums and their row in find_report, a sort of the whole result by value, the distinct values of
// a field for the free query, and the export of every machine to a workbook. Each figure is
// printed beside bare SQLite doing the same work (the export: the same rows read by one statement
// and written by the same workbook library).
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "picker/PickerLists.h"
#include "search/FindResultModel.h"
#include "search/FrmFind.h"
#include "search/ResultWorkbook.h"
#include "shared/Session.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sqlite3.h>
#include <xlsxwriter.h>

using namespace qorva;
using namespace qorva::ledger;

using bench::medianMs;
using bench::rawRows;

namespace {

// The bare export: one statement over the rows in their order, each cell written by its type.
void rawExport(sqlite3 *db, const char *select, const QString &path)
{
    // The options struct is zeroed first so every field not set here keeps its default.
    // Constant-memory mode has libxlsxwriter flush each row to a temporary file once a later row
    // is started, so rows must be written in rising order. The loop below only ever moves r
    // forward, which keeps that rule.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // QFile::encodeName gives the path in the file system's local 8-bit encoding, which is what
    // the C library's fopen-style calls expect.
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    sqlite3_stmt *st = nullptr;
    // A length of -1 makes SQLite read the statement up to its terminating NUL.
    sqlite3_prepare_v2(db, select, -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    // Row 0 holds the column names as SQLite reports them, so the data starts at row 1. The ++r
    // before each row's cells makes the first stepped row land on row 1, the second on row 2, and
    // so on.
    for (int c = 0; c < n; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), sqlite3_column_name(st, c), nullptr);
    lxw_row_t r = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++r;
        for (int c = 0; c < n; ++c) {
            // The cell is written by the type stored in that row, not by the column's declared
            // type. Integers and floats both go out as doubles. NULL and BLOB values reach the
            // default branch and leave the cell empty.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                worksheet_write_number(sheet, r, lxw_col_t(c), sqlite3_column_double(st, c), nullptr);
                break;
            case SQLITE_TEXT:
                worksheet_write_string(sheet, r, lxw_col_t(c), reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                       nullptr);
                break;
            default:
                break;
            }
        }
    }
    // The statement is finalized before workbook_close, which is the call that writes the .xlsx
    // file out to disk.
    sqlite3_finalize(st);
    workbook_close(book);
}

} // namespace

// Builds a plant with the requested number of machines, then times each user action on the search
// window. Each action's bare-SQLite counterpart is timed after the window work is done. All
// figures are printed together at the end, so the bare runs read the same database the window left
// behind.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTextStream out(stdout);
    // With no argument the machine count falls back to the header's 20,000.
    const test::PlantOptions options = bench::plantOptions(argc, argv);
    test::TempBase tb;
    if (!bench::generatePlant(tb, options, out))
        return 1;
    out << options.machines << " machines" << Qt::endl;

    DbError e;
    std::unique_ptr<Session> session = Session::open(tb.base(), &e);
    // A fixed work date keeps the results comparable from one run to the next.
    session->work_date = QStringLiteral("2006.01.20");
    // This script is used below to answer Yes to the question the search raises about the sections
    // count, so the clicks do not wait on a user.
    msg::Script quiet;

    // The window: lists, the result of every machine, its totals, on screen.
    const double openMs = medianMs([&] {
        // Each round builds a fresh window, so the figure covers creation, load, show and first
        // exposure. processEvents then runs whatever paint work is still pending.
        FrmFind w(*session, nullptr);
        w.load();
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        QCoreApplication::processEvents();
    });

    // This second window stays open for every later measurement. Its search conditions are set
    // here, outside any timing.
    FrmFind w(*session, nullptr);
    w.load();
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    auto *depart = w.findChild<QComboBox *>(QStringLiteral("cboDepart"));
    // findText returns -1 when the text is missing, and setCurrentIndex(-1) then leaves the combo
    // with nothing chosen.
    depart->setCurrentIndex(depart->findText(QStringLiteral("金工车间")));
    auto *sort1 = w.findChild<QComboBox *>(QStringLiteral("cboSort1"));
    sort1->setCurrentIndex(sort1->findText(QStringLiteral("Y、主要设备")));
    auto *excluded = w.findChild<QListWidget *>(QStringLiteral("lstExclude"));
    excluded->item(0)->setCheckState(Qt::Checked); // 1、报废设备
    auto *find = w.findChild<QPushButton *>(QStringLiteral("cmdFind"));
    const double findMs = medianMs([&] {
        // The answer is queued again before every click, so each round of the median finds one
        // waiting.
        quiet.answer(QMessageBox::Yes); // the sections count
        find->click();
        QCoreApplication::processEvents();
    });
    // Every round searches with the same condition, so the count read after the last round holds
    // for all of them.
    const int found = w.result()->rowCount();

    // The whole plant sorted by value.
    depart->setCurrentIndex(0);
    // The workshop, code and exclusion are reset so the untimed click below finds the whole plant,
    // which is the set the sort then works on.
    sort1->setCurrentIndex(0);
    excluded->item(0)->setCheckState(Qt::Unchecked);
    find->click();
    auto *byValue = w.findChild<QRadioButton *>(QStringLiteral("optSort4"));
    auto *byNumber = w.findChild<QRadioButton *>(QStringLiteral("optSort0"));
    // Each round sorts by value and then back by number, so every round starts from the same
    // order. Both clicks are timed, just as the bare run does both orderings.
    const double sortMs = medianMs([&] {
        byValue->click();
        QCoreApplication::processEvents();
        byNumber->click();
    });

    // The distinct values of a field with a value per machine (the equipment number).
    const double distinctMs = medianMs([&] {
        // A fresh combo each round means the timing includes filling it with the values.
        QComboBox values;
        values.addItems(picker::distinctValues(session->equipment(), QStringLiteral("EQUIPMENTNO")));
    });

    // The export of every machine.
    QTemporaryDir dir;
    const QString ours = QDir(dir.path()).filePath(QStringLiteral("ours.xlsx"));
    // The export is timed as the window does it. The count of rows the result holds afterwards is
    // printed at the end.
    const double exportMs = medianMs([&] { w.saveas_excel(ours); });
    const int heldRows = w.result()->heldRows();

    sqlite3 *raw = nullptr;
    // The connection is opened read-write because the bare search updates find_report. The busy
    // timeout waits up to 5000 ms for a lock held by the session's own connection.
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 5000);
    // the settings of the suite's own connections
    bench::rawExec(raw, "PRAGMA mmap_size=268435456");
    bench::rawExec(raw, "PRAGMA synchronous=NORMAL");
    // These are the three search terms as SQL, appended after the join. 'Y__' matches
    // three-character codes starting with Y, and NOT LIKE '1__' drops three-character labels
    // starting with 1.
    const char *where = " AND department.Number LIKE '01%' AND basedata.SORT LIKE 'Y__' AND basedata.LABEL NOT LIKE '1__'";
    const QByteArray keys = QByteArray("SELECT basedata.EQUIPMENTID FROM basedata, department WHERE basedata.BMNM = "
                                       "department.bmnm") + where + " ORDER BY basedata.EQUIPMENTNO, basedata.EQUIPMENTID";
    const QByteArray sums = QByteArray("SELECT count(basedata.EQUIPMENTNO), sum(VALUE), sum(PUREVALUE), sum(MACHINEQUOTIETY), "
                                       "sum(ELECTRICQUOTIETY), sum(TOTALPOWER), sum(ELECTROMOTORNUMBER), sum(DEPRECIATEDVALUE), "
                                       "sum(MAINMOTORNUMBER), sum(MAINMOTORPOWER), sum(MONTHDEPRECIATIONVALUE) FROM basedata, "
                                       "department WHERE basedata.BMNM = department.bmnm") + where;
    // The bare search does four things: looks up the workshop's number, reads the matching keys in
    // the result's order, computes the count and ten sums, then stores two values in find_report's
    // first row.
    const double rawFindMs = medianMs([&] {
        rawRows(raw, "SELECT Number FROM department WHERE Depart = '金工车间'");
        rawRows(raw, keys.constData());
        rawRows(raw, sums.constData());
        // BEGIN IMMEDIATE takes the write lock before the update instead of when the write first
        // happens.
        bench::rawExec(raw, "BEGIN IMMEDIATE");
        bench::rawExec(raw, "UPDATE find_report SET taishu = 1, yuanzhi = 2 WHERE rowid = (SELECT min(rowid) FROM find_report)");
        bench::rawExec(raw, "COMMIT");
    });
    // The bare open reads the department and code lists, the keys of the machines marked renxuan
    // and of every machine, the first 128 full joined rows, and the totals over the whole plant.
    const double rawOpenMs = medianMs([&] {
        rawRows(raw, "SELECT Depart FROM department WHERE Number <> 'X@#' ORDER BY Number");
        rawRows(raw, "SELECT Item, CodeNo, code, Explain FROM itemcode ORDER BY Item, CodeNo, code");
        rawRows(raw, "SELECT basedata.EQUIPMENTID FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                     "AND basedata.renxuan = 1 ORDER BY basedata.EQUIPMENTNO, basedata.EQUIPMENTID");
        rawRows(raw, "SELECT basedata.EQUIPMENTID FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                     "ORDER BY basedata.EQUIPMENTNO, basedata.EQUIPMENTID");
        rawRows(raw, "SELECT * FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                     "ORDER BY basedata.EQUIPMENTNO LIMIT 128");
        rawRows(raw, "SELECT count(basedata.EQUIPMENTNO), sum(VALUE), sum(PUREVALUE), sum(MACHINEQUOTIETY), "
                     "sum(ELECTRICQUOTIETY), sum(TOTALPOWER), sum(ELECTROMOTORNUMBER), sum(DEPRECIATEDVALUE), "
                     "sum(MAINMOTORNUMBER), sum(MAINMOTORPOWER), sum(MONTHDEPRECIATIONVALUE) FROM basedata, department "
                     "WHERE basedata.BMNM = department.bmnm");
    });
    // The bare sort reads the keys by value descending plus the first 128 full rows in that order,
    // then the keys back in number order.
    const double rawSortMs = medianMs([&] {
        rawRows(raw, "SELECT basedata.EQUIPMENTID FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                     "ORDER BY basedata.VALUE DESC, basedata.EQUIPMENTID");
        rawRows(raw, "SELECT * FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                     "ORDER BY basedata.VALUE DESC LIMIT 128");
        rawRows(raw, "SELECT basedata.EQUIPMENTID FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                     "ORDER BY basedata.EQUIPMENTNO, basedata.EQUIPMENTID");
    });
    const double rawDistinctMs = medianMs([&] {
        rawRows(raw, "SELECT DISTINCT EQUIPMENTNO FROM basedata, department WHERE basedata.BMNM = department.bmnm "
                     "ORDER BY EQUIPMENTNO");
    });
    const QString bare = QDir(dir.path()).filePath(QStringLiteral("bare.xlsx"));
    // The header row comes from these column names, and the rows are in the same order the window
    // exports them.
    const double rawExportMs = medianMs([&] {
        rawExport(raw,
                  "SELECT EQUIPMENTNO, EQUIPMENTNAME, MODEL, PATTERN, PRODUCEDDATE, PRODUCEDNATIONALITY, PRODUCEDWORKS, "
                  "PRODUCEDSN, INSTALLEDDATE, DATEFROM, MACHINEQUOTIETY, ELECTRICQUOTIETY, ELECTROMOTORNUMBER, TOTALPOWER, "
                  "VALUE, Depart, SORT, LABEL, CHARACTER, LIFESPAN, DEPRECIATEDVALUE, SEALEDDATE, MAINMOTORNUMBER, "
                  "MAINMOTORPOWER, OUTLINESIZE, WEIGHT, REMARK, MONTHDEPRECIATIONRATE, PUREVALUE, DEPRECIATEDTIME, "
                  "MONTHDEPRECIATIONVALUE, SEALEDNOW, SEALEDONCE, SEALEDTOTAL, NEWQUOTIETY, canzhi FROM basedata, "
                  "department WHERE basedata.BMNM = department.bmnm ORDER BY basedata.EQUIPMENTNO, basedata.EQUIPMENTID",
                  bare);
    });
    // The raw connection is closed before printing, so every figure is already taken by then.
    sqlite3_close(raw);

    auto line = [&](const char *what, double ours, double bareMs) { bench::printLine(out, what, ours, bareMs); };
    line("search window on screen", openMs, rawOpenMs);
    line("查  找 with three terms, totals stored", findMs, rawFindMs);
    out << "  (" << found << " machines found)" << Qt::endl;
    line("whole plant sorted by value and back", sortMs, rawSortMs);
    line("distinct values of the equipment number", distinctMs, rawDistinctMs);
    line("export of every machine", exportMs, rawExportMs);
    out << "  rows held by the result after the export: " << heldRows << Qt::endl;
    return 0;
}
