// bench_ledger [machines]
// Times, on a generated plant (20,000 machines unless told; run it at 20,000 and 100,000), what a
// user waits for in the ledger: the whole program from its start to its main window on screen,
// the same inside one process, and the equipment card from the menu to the first machine on
// screen and to the machine list on screen, at its first and at its last machine. Each figure is
// printed beside bare SQLite doing the same work (the same statements and rows), as the ratio
// ours / bare.
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "card/CardToolbar.h"
#include "card/FrmEQUIPMENT_new.h"
#include "card/MachineListModel.h"
#include "main/FormMain.h"
#include "shared/Session.h"

#include "BenchTiming.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::ledger;

namespace {

using bench::kRuns;
using bench::median;
using bench::medianMs;
using bench::residentMiB;

constexpr int kPageRows = 128; // as the card's machine list reads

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

// Bare SQLite: run a statement with text binds and step through every row it gives.
void rawRows(sqlite3 *db, const QString &sql, const QStringList &binds = {})
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    for (int i = 0; i < binds.size(); ++i) {
        const QByteArray b = binds.at(i).toUtf8();
        sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
    }
    sqlite3_finalize(st);
}

QString rawText(sqlite3 *db, const QString &sql, const QStringList &binds = {})
{
    QString out;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    for (int i = 0; i < binds.size(); ++i) {
        const QByteArray b = binds.at(i).toUtf8();
        sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

const char *const kPragmas = "PRAGMA foreign_keys=ON; PRAGMA busy_timeout=15000; PRAGMA journal_mode=WAL; "
                             "PRAGMA synchronous=NORMAL;";

// Bare SQLite doing what the program does from its start to its main window: both databases
// opened and set up, the work lists of the equipment connection, the login's user and rights.
void rawStart(const QString &base)
{
    sqlite3 *u = nullptr;
    sqlite3 *eq = nullptr;
    sqlite3_open_v2(userDbPath(base).toUtf8().constData(), &u, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(u, kPragmas, nullptr, nullptr, nullptr);
    sqlite3_open_v2(equipmentDbPath(base).toUtf8().constData(), &eq, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(eq, kPragmas, nullptr, nullptr, nullptr);
    sqlite3_exec(eq, schemaText(QStringLiteral("equipment_work")).toUtf8().constData(), nullptr, nullptr, nullptr);
    rawRows(u, QStringLiteral("SELECT COUNT(*) FROM UserTable WHERE UserID = ? COLLATE NOCASE"), {QStringLiteral("System")});
    rawRows(u, QStringLiteral("SELECT UserPurview FROM UserPurview WHERE UserID = ? AND SortName = ?"),
            {QStringLiteral("System"), QStringLiteral("固定资产")});
    sqlite3_close(eq);
    sqlite3_close(u);
}

const QString kDistinct = QStringLiteral(
    "WITH RECURSIVE v(x) AS (SELECT MIN(%1) FROM basedata UNION ALL "
    "SELECT (SELECT MIN(%1) FROM basedata WHERE %1 > v.x) FROM v WHERE v.x IS NOT NULL) SELECT x FROM v WHERE x IS NOT NULL");

const QString kListColumns = QStringLiteral(
    "EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, MODEL, PATTERN, PRODUCEDDATE, PRODUCEDNATIONALITY, PRODUCEDWORKS, "
    "PRODUCEDSN, INSTALLEDDATE, DATEFROM, MACHINEQUOTIETY, ELECTRICQUOTIETY, ELECTROMOTORNUMBER, TOTALPOWER, VALUE, "
    "(SELECT Depart FROM department WHERE bmnm = basedata.BMNM) AS depart, SORT, LABEL, \"CHARACTER\", LIFESPAN, "
    "DEPRECIATEDVALUE, MAINMOTORNUMBER, MAINMOTORPOWER, OUTLINESIZE, WEIGHT, REMARK, SEALEDDATE, nextljzj, BMNM, c0v0");

// The program started as a process of its own until it has painted its main window, seen from
// the outside: the program lies in `dir` beside its databases, on the offscreen screen, and
// reports its painting through Qt's own log.
double processStartMs(const QString &program, const QString &configHome)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    QByteArray seen;
    double ms = -1;
    while (ms < 0 && p.waitForReadyRead(30000)) {
        seen += p.readAll();
        if (seen.contains("Flushing QRegion") && seen.contains("FormMain"))
            ms = t.nsecsElapsed() / 1e6;
        if (seen.size() > (1 << 20))
            seen = seen.right(4096);
    }
    p.kill();
    p.waitForFinished();
    return ms;
}

// A bare process that does the program's database work from start to main window and ends.
double rawProcessMs(const QString &base)
{
    QElapsedTimer t;
    t.start();
    QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-start"), base});
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--bare-start") == 0) {
        QCoreApplication app(argc, argv);
        rawStart(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    QElapsedTimer init;
    init.start();
    QApplication app(argc, argv);
    gui::initApplication(app);
    const double initMs = init.nsecsElapsed() / 1e6;
    QTextStream out(stdout);
    test::PlantOptions options;
    if (argc > 1)
        options.machines = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());

    test::TempBase tb; // also keeps the login hand-over away from the user's own settings
    test::PlantStats stats;
    if (DbError e = test::generatePlant(tb.equipment(), options, &stats)) {
        out << "cannot generate the plant: " << e.text << Qt::endl;
        return 1;
    }
    writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), QStringLiteral("2024.05.06")});
    out << options.machines << " machines generated (" << stats.rows << " rows)" << Qt::endl;

    msg::Script quiet; // generated machines carry codes the delivered code list does not know

    // The program beside the plant's databases, with the login handed over in its own settings.
    const QString program = QDir(tb.base()).filePath(QStringLiteral("morbane"));
    const QString configHome = QDir(tb.base()).filePath(QStringLiteral("config"));
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("morbane")), program);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(configHome + QStringLiteral("/QORVA"));
    {
        QFile ini(configHome + QStringLiteral("/QORVA/QORVA.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[UserLogin]\nLoginNumber=System\nLoginName=\nLoginDate=2024.05.06\n");
    }
    double processMs = 0;
    {
        QList<double> ms;
        for (int i = 0; i < kRuns; ++i)
            ms << processStartMs(program, configHome);
        processMs = median(ms);
    }
    const double rawProcess = medianMs([&] { rawProcessMs(tb.base()); });

    // Start to main window inside this process: the databases, the login and rights, the window.
    const double startMs = medianMs([&] { StartedLedger started(tb.base()); });
    StartedLedger ledger(tb.base());

    // The card: loaded, shown, and its list tab on screen, at the first and at the last machine.
    double cardMs = 0, listMs = 0, listLastMs = 0;
    int heldRows = 0;
    const double memoryBefore = residentMiB();
    double memoryAfter = 0;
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
            w.tabs()->setCurrentIndex(0);
            w.toolbar()->button(QStringLiteral("last"))->trigger();
            t.restart();
            w.tabs()->setCurrentIndex(1);
            QCoreApplication::processEvents();
            listLast << t.nsecsElapsed() / 1e6;
            heldRows = w.listModel()->heldRows();
            memoryAfter = std::max(memoryAfter, residentMiB());
        }
        cardMs = median(card);
        listMs = median(list);
        listLastMs = median(listLast);
    }

    // Bare SQLite running the statements of the same steps.
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const double rawStartMs = medianMs([&] { rawStart(tb.base()); });
    const QString firstId = rawText(raw, QStringLiteral("SELECT EQUIPMENTID FROM basedata ORDER BY EQUIPMENTNO, EQUIPMENTID LIMIT 1"));
    const QString lastId = rawText(raw, QStringLiteral("SELECT EQUIPMENTID FROM basedata ORDER BY EQUIPMENTNO DESC LIMIT 1"));
    const double rawCardMs = medianMs([&] {
        rawRows(raw, QStringLiteral("SELECT Item, CodeNo, code, Explain, ifhuizong FROM itemcode ORDER BY Item, CodeNo, code"));
        rawRows(raw, QStringLiteral("SELECT bmnm, Depart FROM department WHERE Number <> 'X@#' ORDER BY Number"));
        rawRows(raw, kDistinct.arg(QStringLiteral("PRODUCEDNATIONALITY")));
        rawRows(raw, kDistinct.arg(QStringLiteral("PRODUCEDWORKS")));
        rawRows(raw, QStringLiteral("SELECT EQUIPMENTID, EQUIPMENTNO FROM basedata ORDER BY EQUIPMENTNO, EQUIPMENTID"));
        rawRows(raw, QStringLiteral("SELECT * FROM basedata WHERE EQUIPMENTID = ?"), {firstId});
        rawRows(raw, QStringLiteral("SELECT COUNT(*) FROM basedata"));
    });
    const auto rawPageAt = [&](const QString &id) {
        const QString number = rawText(raw, QStringLiteral("SELECT EQUIPMENTNO FROM basedata WHERE EQUIPMENTID = ?"), {id});
        rawRows(raw,
                QStringLiteral("SELECT (SELECT COUNT(*) FROM basedata WHERE EQUIPMENTNO IS NULL) "
                               "+ (SELECT COUNT(*) FROM basedata WHERE EQUIPMENTNO < ?)"),
                {number});
        rawRows(raw,
                QStringLiteral("SELECT %1 FROM basedata WHERE EQUIPMENTNO >= ? ORDER BY EQUIPMENTNO, EQUIPMENTID LIMIT %2")
                    .arg(kListColumns)
                    .arg(kPageRows),
                {number});
    };
    const double rawListMs = medianMs([&] { rawPageAt(firstId); });
    const double rawListLastMs = medianMs([&] {
        rawPageAt(lastId);
        // the rows above the last machine that the grid shows
        rawRows(raw,
                QStringLiteral("SELECT %1 FROM basedata WHERE EQUIPMENTNO < (SELECT EQUIPMENTNO FROM basedata WHERE EQUIPMENTID = ?) "
                               "ORDER BY EQUIPMENTNO DESC, EQUIPMENTID DESC LIMIT %2")
                    .arg(kListColumns)
                    .arg(kPageRows),
                {lastId});
    });
    sqlite3_close(raw);

    auto line = [&](const char *what, double ours, double bare) { bench::printLine(out, what, ours, bare); };
    out << "application set-up (translations, fonts): " << QString::number(initMs, 'f', 1) << " ms" << Qt::endl;
    line("program start to main window (process)", processMs, rawProcess);
    line("start to main window (in process)", startMs, rawStartMs);
    line("equipment card on screen", cardMs, rawCardMs);
    line("machine list tab on screen", listMs, rawListMs);
    line("machine list tab on the last machine", listLastMs, rawListLastMs);
    out << "machine list rows held in memory: " << heldRows << " of " << options.machines << "; memory grew by "
        << QString::number(memoryAfter - memoryBefore, 'f', 1) << " MiB over " << kRuns << " card openings" << Qt::endl;
    ledger.main().hide();
    return 0;
}
