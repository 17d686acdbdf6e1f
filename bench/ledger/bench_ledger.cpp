// bench_ledger [machines]
// Times, on a generated plant (20,000 machines unless told), what a user waits for in the ledger:
// the program from opening its databases to its main window on screen, and the equipment card
// from the menu to the first machine on screen and to the machine list on screen. Each figure is
// printed beside bare SQLite reading the same rows.
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "ledger/card/CardToolbar.h"
#include "ledger/card/FrmEQUIPMENT_new.h"
#include "ledger/main/FormMain.h"
#include "ledger/shared/Session.h"

#include "BenchTiming.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace qorva;
using namespace qorva::ledger;

namespace {

using bench::kRuns;
using bench::median;
using bench::medianMs;
using bench::rawRows;

// The program as its main() starts it: the session, then the main window loaded and on screen.
class StartedLedger {
public:
    explicit StartedLedger(const QString &base) : m_session(Session::open(base, &m_error)), m_main(*m_session)
    {
        m_main.load();
        m_main.showMaximized();
        (void)QTest::qWaitForWindowExposed(&m_main);
    }
    Session &session() { return *m_session; }
    FormMain &main() { return m_main; }

private:
    DbError m_error;
    std::unique_ptr<Session> m_session;
    FormMain m_main;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    test::PlantOptions options;
    if (argc > 1)
        options.machines = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    QElapsedTimer init;
    init.start();
    gui::initApplication(app);
    const double initMs = init.nsecsElapsed() / 1e6;

    test::TempBase tb; // also keeps the login hand-over away from the user's own settings
    test::PlantStats stats;
    if (DbError e = test::generatePlant(tb.equipment(), options, &stats)) {
        out << "cannot generate the plant: " << e.text << Qt::endl;
        return 1;
    }
    writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), QStringLiteral("2024.05.06")});
    out << options.machines << " machines generated (" << stats.rows << " rows)" << Qt::endl;

    msg::Script quiet; // generated machines carry codes the delivered code list does not know

    // Start to main window: the databases, the login and rights, the window on screen.
    const double startMs = medianMs([&] { StartedLedger started(tb.base()); });
    StartedLedger ledger(tb.base());

    // The card: loaded, shown, and its list tab on screen.
    double cardMs = 0, listMs = 0, listLastMs = 0;
    {
        QList<double> card, list, listLast;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer t;
            t.start();
            FrmEQUIPMENT_new w(ledger.session(), &ledger.main());
            w.load();
            w.show();
            (void)QTest::qWaitForWindowExposed(&w);
            QCoreApplication::processEvents();
            card << t.nsecsElapsed() / 1e6;
            t.restart();
            w.tabs()->setCurrentIndex(1);
            QCoreApplication::processEvents();
            list << t.nsecsElapsed() / 1e6;
            // The list opened on the last machine fetches every row up to it.
            w.tabs()->setCurrentIndex(0);
            w.toolbar()->button(QStringLiteral("last"))->trigger();
            t.restart();
            w.tabs()->setCurrentIndex(1);
            QCoreApplication::processEvents();
            listLast << t.nsecsElapsed() / 1e6;
        }
        cardMs = median(card);
        listMs = median(list);
        listLastMs = median(listLast);
    }

    // Bare SQLite reading what the two steps read.
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const double rawStartMs = medianMs([&] {
        sqlite3 *u = nullptr;
        sqlite3 *eq = nullptr;
        sqlite3_open_v2(userDbPath(tb.base()).toUtf8().constData(), &u, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &eq, SQLITE_OPEN_READWRITE, nullptr);
        rawRows(u, "SELECT COUNT(*) FROM UserTable WHERE UserID = 'System'");
        sqlite3_close(eq);
        sqlite3_close(u);
    });
    const double rawCardMs = medianMs([&] {
        rawRows(raw, "SELECT Item, CodeNo, code, Explain, ifhuizong FROM itemcode ORDER BY Item, CodeNo, code");
        rawRows(raw, "SELECT bmnm, Depart FROM department WHERE Number <> 'X@#' ORDER BY Number");
        rawRows(raw, "SELECT DISTINCT PRODUCEDNATIONALITY FROM basedata WHERE PRODUCEDNATIONALITY IS NOT NULL");
        rawRows(raw, "SELECT DISTINCT PRODUCEDWORKS FROM basedata WHERE PRODUCEDWORKS IS NOT NULL");
        rawRows(raw, "SELECT EQUIPMENTID, EQUIPMENTNO FROM basedata ORDER BY EQUIPMENTNO");
        rawRows(raw, "SELECT * FROM basedata ORDER BY EQUIPMENTNO", 1);
    });
    const double rawListMs = medianMs([&] {
        rawRows(raw,
                "SELECT *, (SELECT Depart FROM department WHERE bmnm = basedata.BMNM) FROM basedata ORDER BY EQUIPMENTNO",
                256);
    });
    const double rawListAllMs = medianMs([&] {
        rawRows(raw,
                "SELECT *, (SELECT Depart FROM department WHERE bmnm = basedata.BMNM) FROM basedata ORDER BY EQUIPMENTNO");
    });
    sqlite3_close(raw);

    auto line = [&](const char *what, double ours, double bare) { bench::printLine(out, what, ours, bare); };
    out << "application set-up (translations, fonts): " << QString::number(initMs, 'f', 1) << " ms" << Qt::endl;
    line("start to main window on screen", startMs, rawStartMs);
    line("equipment card on screen", cardMs, rawCardMs);
    line("machine list tab on screen", listMs, rawListMs);
    line("machine list tab on the last machine", listLastMs, rawListAllMs);
    ledger.main().hide();
    return 0;
}
