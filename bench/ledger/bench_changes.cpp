// bench_changes [machines]
// Times, on a generated plant (20,000 machines unless told), the heavy paths of the ledger's
// changes: the state window from its creation to its lists on screen, the write of an asset
// change over the whole ledger, and the fill of a change's slot from the current values in the
// asset-change window (from the tenth machine before the end, and over the whole ledger). Each
// figure is printed beside bare SQLite doing the same work.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "changes/FrmState.h"
#include "depreciation/AssetChanges.h"
#include "depreciation/SlotModel.h"
#include "depreciation/frmchange.h"
#include "shared/Session.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTextStream>

#include <sqlite3.h>


using namespace qorva;
using namespace qorva::ledger;

using bench::medianMs;
using bench::rawExec;
using bench::rawRows;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTextStream out(stdout);
    const test::PlantOptions options = bench::plantOptions(argc, argv);
    test::TempBase tb;
    if (!bench::generatePlant(tb, options, out))
        return 1;
    QSqlDatabase db = tb.equipment();
    // a history for the machines in a state, a filled slot, a saved change and the parameters
    sql::exec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTSTATE, EXPLAIN) "
                                 "SELECT EQUIPMENTID, '2005.03.15', 'L' || substr(LABEL, 1, 1), '封存' FROM basedata "
                                 "WHERE LABEL GLOB '[1-3]*'"));
    sql::exec(db, QStringLiteral("UPDATE basedata SET c1v1 = VALUE * 1.1, c1p1 = PUREVALUE * 1.1"));
    sql::exec(db, QStringLiteral("INSERT INTO valuechange (changename, changedate) VALUES ('变更一', '2005.7')"));
    sql::exec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.06')"));
    out << options.machines << " machines" << Qt::endl;

    DbError e;
    std::unique_ptr<Session> session = Session::open(tb.base(), &e);
    session->work_date = QStringLiteral("2006.01.20");
    msg::Script quiet;

    // The state window: the states, the machines in no state, those of the first state, on screen.
    const double stateMs = medianMs([&] {
        FrmState w(*session, nullptr);
        w.load();
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        QCoreApplication::processEvents();
    });

    // The asset change written over the whole ledger.
    const AssetChanges changes(session->equipment());
    const double writeMs = medianMs([&] {
        QString refusal;
        changes.write(kChangeSlots.at(0), &refusal);
    });

    // The fill of the slot in the window, from the tenth machine before the end and from the
    // first: its writes, and the grid holding what the file holds afterwards.
    frmchange fillWindow(*session, nullptr);
    fillWindow.load();
    auto *changeBox = fillWindow.findChild<QComboBox *>(QStringLiteral("Combo1"));
    changeBox->setCurrentIndex(0);
    Q_EMIT changeBox->activated(0);
    const int gridRows = fillWindow.grid()->rowCount();
    const double fillTailMs = medianMs([&] { fillWindow.fillFrom(gridRows - 10); });
    const double fillAllMs = medianMs([&] { fillWindow.fillFrom(0); });

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 5000);
    const double rawStateMs = medianMs([&] {
        rawRows(raw, "SELECT Item, CodeNo, code, Explain FROM itemcode WHERE ifhuizong = 1 ORDER BY Item, CodeNo, code");
        rawRows(raw, "SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME FROM basedata WHERE LABEL NOT LIKE '1__' AND "
                     "LABEL NOT LIKE '2__' AND LABEL NOT LIKE '3__' ORDER BY EQUIPMENTNO");
        rawRows(raw, "SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, (SELECT EQUIPMENTTIME FROM equipmentstate WHERE "
                     "equipmentstate.EQUIPMENTID = basedata.EQUIPMENTID ORDER BY equipmentstate.rowid LIMIT 1), EXISTS "
                     "(SELECT 1 FROM equipmentstate WHERE equipmentstate.EQUIPMENTID = basedata.EQUIPMENTID) FROM "
                     "basedata WHERE LABEL LIKE '1__' ORDER BY EQUIPMENTNO");
    });
    const double rawWriteMs = medianMs([&] {
        rawRows(raw, "SELECT changedate FROM valuechange WHERE changename = '变更一' ORDER BY rowid LIMIT 1");
        rawExec(raw, "BEGIN IMMEDIATE");
        rawExec(raw, "UPDATE basedata SET VALUE = COALESCE(c1v1, VALUE), PUREVALUE = COALESCE(c1p1, PUREVALUE) "
                     "WHERE c1v1 IS NOT NULL OR c1p1 IS NOT NULL");
        rawExec(raw, "UPDATE basedata SET DEPRECIATEDVALUE = VALUE - PUREVALUE");
        rawExec(raw, "UPDATE basedata SET NEWQUOTIETY = CASE WHEN PUREVALUE IS NULL THEN 0 ELSE PUREVALUE * 1.0 / VALUE "
                     "END WHERE VALUE IS NOT NULL AND (PUREVALUE IS NULL OR VALUE <> 0)");
        rawExec(raw, "UPDATE parameter SET lastdepreciated = '2005.07', zjrq = '2005.07' WHERE rowid = "
                     "(SELECT MIN(rowid) FROM parameter)");
        rawExec(raw, "COMMIT");
    });
    // The fill's writes: the machines in key order, 100 to a transaction. (A baseline that does
    // less: each machine by its key alone, where ours also checks its number and the values read.)
    QList<qint64> keys;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT EQUIPMENTID FROM basedata ORDER BY EQUIPMENTID", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            keys << sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    auto rawFill = [&](int from) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw, "UPDATE basedata SET c1v1 = VALUE, c1p1 = PUREVALUE WHERE EQUIPMENTID = ?", -1, &st, nullptr);
        for (int r = from; r < keys.size(); r += 100) {
            rawExec(raw, "BEGIN IMMEDIATE");
            for (int i = r; i < std::min(int(keys.size()), r + 100); ++i) {
                sqlite3_bind_int64(st, 1, keys.at(i));
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            rawExec(raw, "COMMIT");
        }
        sqlite3_finalize(st);
    };
    const double rawFillTailMs = medianMs([&] { rawFill(int(keys.size()) - 10); });
    const double rawFillAllMs = medianMs([&] { rawFill(0); });
    sqlite3_close(raw);

    auto line = [&](const char *what, double ours, double bare) { bench::printLine(out, what, ours, bare); };
    line("state window on screen", stateMs, rawStateMs);
    line("asset change written over the ledger", writeMs, rawWriteMs);
    line("slot filled, the last ten machines", fillTailMs, rawFillTailMs);
    line("slot filled over the whole ledger", fillAllMs, rawFillAllMs);
    return 0;
}
