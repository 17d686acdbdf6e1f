// bench_windows: every window of tarvel's menus and of morbane's change and depreciation menus,
// opened as a user opens it, through its menu command in the running program, timed until it is
// on screen and painted.
//
//   bench_windows --prepare <plant folder> <new folder>
//       copies a generated plant (plantgen N <folder> --records ... --repairs) and gives it this
//       month's plans, months and forecasts of every care kind through the program's own
//       generators, and the login hand-over the programs read.
//   bench_windows <prepared folder> [command ...]
//       for each menu command (all of them unless named; "MenuSG", "m_byjh1", "MenuYZCL", ...)
//       starts five fresh processes, each of which starts the program to its main window, runs the
//       command once (the first open of the process) and five times more (each a new window: their
//       median, and the best of the first three, the warm figure). Beside each figure: bare SQLite
//       running the very statements the window ran to show itself (traced on the program's
//       connection, values bound as they were), on a connection with the suite's settings, reading
//       every column by its type; that side reads only (no window, no painting). Printed, each the
//       median over the five processes, ours / bare: the first open, the median of five opens, the
//       warm best of three.
//   bench_windows --scroll <prepared folder>
//       opens the accident and the fault record window, shows the list and scrolls it from the top
//       to the bottom a screen at a time, each step painted before the next: the time of each step.
//   bench_windows --memory <prepared folder>
//       tarvel's heap in use after its start, while each of its six largest windows is open and
//       after it closed; then morbane's equipment card opened and closed seven times.
//
// The child mode (run by the above): --open <folder> <command>.
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "main/FormMain.h"
#include "main/MenuWindows.h"
#include "plans/core/CareKind.h"
#include "plans/core/Forecast.h"
#include "plans/core/Generator.h"
#include "shared/Session.h"
#include "shell/MenuTable.h"
#include "shell/Submain.h"
#include "shell/TarvelMain.h"
#include "shell/WindowCatalog.h"
#include "shell/form_main.h"

#include "BenchReplay.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QSettings>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace qorva;
using bench::Bare;
using bench::Trace;
using bench::medianOf;

namespace {

constexpr int kProcesses = 5;
constexpr int kOpens = 5;     // opens after the first, each a new window
constexpr int kWarmOpens = 3; // of those, the best of the first three

double heapMiB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The process's resident memory of its own (RssAnon: the database file mapped into memory is not
// counted, it is the system's cache).
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : status.readAll().split('\n')) {
        if (l.startsWith("RssAnon:"))
            return l.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}


// One of the two programs, started to its main window on screen.
class Program {
public:
    virtual ~Program() = default;
    virtual QWidget *main() const = 0;
    virtual QSqlDatabase db() const = 0;
    QAction *command(const QString &name) const { return main()->findChild<QAction *>(name); }
};

class Tarvel : public Program {
public:
    explicit Tarvel(const QString &base)
    {
        tarvel::registerWindows();
        m_main.reset(tarvel::startTarvel(base));
    }
    ~Tarvel() override
    {
        if (m_main)
            m_main->close();
    }
    QWidget *main() const override { return m_main.get(); }
    QSqlDatabase db() const override { return tarvel::shared_connection(); }

private:
    std::unique_ptr<tarvel::form_main> m_main;
};

class Morbane : public Program {
public:
    explicit Morbane(const QString &base)
    {
        DbError err;
        m_session = ledger::Session::open(base, &err);
        if (!m_session)
            return;
        m_main = std::make_unique<ledger::FormMain>(*m_session);
        if (!m_main->load()) {
            m_main.reset();
            return;
        }
        m_main->show();
    }
    QWidget *main() const override { return m_main.get(); }
    QSqlDatabase db() const override { return m_session->equipment(); }

private:
    std::unique_ptr<ledger::Session> m_session;
    std::unique_ptr<ledger::FormMain> m_main;
};

bool isMorbaneCommand(const QString &name)
{
    for (const ledger::MenuEntry &e : ledger::menuEntries()) {
        if (QLatin1String(e.control) == name)
            return true;
    }
    return false;
}

// The commands measured: every window of tarvel's menus, then morbane's change and depreciation
// menus. Each with its caption.
QList<std::pair<QString, QString>> allCommands()
{
    QList<std::pair<QString, QString>> out;
    for (const tarvel::CareMenu &m : tarvel::careMenus()) {
        for (const tarvel::MenuCommand &c : m.commands)
            out << std::pair{c.name, c.caption};
    }
    for (const ledger::MenuEntry &e : ledger::menuEntries()) {
        if (e.kind == ledger::MenuEntry::Kind::Window && (qstrcmp(e.menu, "Menu2") == 0 || qstrcmp(e.menu, "Menu3") == 0))
            out << std::pair{QString::fromLatin1(e.control), QString::fromUtf8(e.caption)};
    }
    return out;
}

QString captionOf(const QString &name)
{
    for (const auto &[n, caption] : allCommands()) {
        if (n == name)
            return caption;
    }
    for (const ledger::MenuEntry &e : ledger::menuEntries()) {
        if (QLatin1String(e.control) == name)
            return QString::fromUtf8(e.caption);
    }
    return name;
}

void showAndWait(QWidget *w)
{
    w->show();
    QCoreApplication::processEvents();
    if (!w->windowHandle() || !w->windowHandle()->isExposed())
        (void)QTest::qWaitForWindowExposed(w);
    QCoreApplication::processEvents();
}

// Watches for the first window other than the main window to paint: once it has painted, and
// what its painting posted has been processed, the time is taken and the window closed.
// Closes a window the benchmark opened. A window without a close box ignores the close request
// (Esc and the title bar's button do nothing there), so it is ended as its own 关闭 button ends it.
void closeWindow(QWidget *window)
{
    window->close();
    if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

class OpenWatcher : public QObject {
public:
    OpenWatcher(QWidget *main, Trace *trace) : m_main(main), m_trace(trace) { qApp->installEventFilter(this); }
    ~OpenWatcher() override { qApp->removeEventFilter(this); }

    void start()
    {
        m_ms = -1;
        m_fired = false;
        m_timer.start();
    }
    double ms() const { return m_ms; }
    double heapOpen() const { return m_heap; }
    double residentOpen() const { return m_resident; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_fired || e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        QWidget *top = static_cast<QWidget *>(o)->window();
        if (top == m_main || !qobject_cast<QDialog *>(top))
            return false;
        m_fired = true;
        QPointer<QWidget> window(top);
        QTimer::singleShot(0, this, [this, window] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_ms = m_timer.nsecsElapsed() / 1e6;
            if (m_trace)
                m_trace->on = false;
            m_heap = heapMiB();
            m_resident = residentMiB();
            if (window)
                closeWindow(window);
        });
        return false;
    }

private:
    QWidget *m_main;
    Trace *m_trace;
    QElapsedTimer m_timer;
    bool m_fired = false;
    double m_ms = -1;
    double m_heap = 0;
    double m_resident = 0;
};

std::unique_ptr<Program> startProgram(const QString &base, bool morbane)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/settings"));
    std::unique_ptr<Program> p;
    if (morbane)
        p = std::make_unique<Morbane>(base);
    else
        p = std::make_unique<Tarvel>(base);
    if (!p->main())
        return nullptr;
    showAndWait(p->main());
    return p;
}

// Runs one command in a program already on screen; the time from the command to the window
// painted, -1 when no window showed.
double openOnce(Program &p, QAction *a, Trace *trace, double *heapOpen = nullptr, double *residentOpen = nullptr)
{
    OpenWatcher watcher(p.main(), trace);
    if (trace) {
        trace->statements.clear();
        trace->on = true;
    }
    watcher.start();
    a->trigger();
    if (trace)
        trace->on = false;
    QCoreApplication::processEvents();
    if (heapOpen)
        *heapOpen = watcher.heapOpen();
    if (residentOpen)
        *residentOpen = watcher.residentOpen();
    return watcher.ms();
}

int openChild(int argc, char **argv, const QString &base, const QString &name)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    msg::Script quiet;
    std::unique_ptr<Program> p = startProgram(base, isMorbaneCommand(name));
    if (!p) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    QAction *a = p->command(name);
    if (!a) {
        std::fprintf(stderr, "no command %s\n", qPrintable(name));
        return 1;
    }
    Trace trace(nativeHandle(p->db()));
    const double first = openOnce(*p, a, &trace);
    const QList<QByteArray> statements = trace.statements;
    QList<double> opens;
    // BENCH_WINDOWS_WARM=n opens it n times more, to profile the warm open.
    const int more = std::max(kOpens, qEnvironmentVariableIntValue("BENCH_WINDOWS_WARM"));
    for (int i = 0; i < more; ++i)
        opens << openOnce(*p, a, nullptr);
    trace.detach();
    const double warm = *std::min_element(opens.begin(), opens.begin() + kWarmOpens);

    Bare bare(equipmentDbPath(base));
    QElapsedTimer t;
    t.start();
    const qint64 rows = bare.replay(statements);
    const double bareFirst = t.nsecsElapsed() / 1e6;
    QList<double> bareOpens;
    for (int i = 0; i < kOpens; ++i) {
        t.restart();
        bare.replay(statements);
        bareOpens << t.nsecsElapsed() / 1e6;
    }
    const double bareWarm = *std::min_element(bareOpens.begin(), bareOpens.begin() + kWarmOpens);
    std::printf("RESULT %.1f %.1f %.1f %.1f %.1f %.1f %lld %lld\n", first, medianOf(opens.mid(0, kOpens)), warm, bareFirst,
                medianOf(bareOpens), bareWarm, static_cast<long long>(statements.size()), static_cast<long long>(rows));
    for (const QByteArray &f : bare.failed())
        std::printf("FAILED %s\n", f.simplified().constData());
    if (qEnvironmentVariableIsSet("BENCH_WINDOWS_STATEMENTS")) {
        for (const QByteArray &s : statements)
            std::fprintf(stderr, "  %s\n", s.left(300).constData());
    }
    std::fflush(stdout);
    p.reset();
    return 0;
}

struct ChildResult {
    double first = -1, opens = -1, warm = -1, bareFirst = -1, bareOpens = -1, bareWarm = -1;
    qint64 statements = 0, rows = 0;
    QStringList failed; // bare's statements that failed, with their errors
};

ChildResult runChild(const QString &base, const QString &name)
{
    QProcess child;
    // The platform's notices would drown the table; BENCH_WINDOWS_STATEMENTS shows the statements.
    if (qEnvironmentVariableIsSet("BENCH_WINDOWS_STATEMENTS"))
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), base, name});
    child.waitForFinished(600000);
    ChildResult r;
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &l : lines) {
        if (l.startsWith("FAILED "))
            r.failed << QString::fromUtf8(l.mid(7));
        if (!l.startsWith("RESULT "))
            continue;
        const QList<QByteArray> f = l.split(' ');
        if (f.size() >= 9) {
            r.first = f.at(1).toDouble();
            r.opens = f.at(2).toDouble();
            r.warm = f.at(3).toDouble();
            r.bareFirst = f.at(4).toDouble();
            r.bareOpens = f.at(5).toDouble();
            r.bareWarm = f.at(6).toDouble();
            r.statements = f.at(7).toLongLong();
            r.rows = f.at(8).toLongLong();
        }
    }
    return r;
}

int measure(int argc, char **argv, const QString &base, QStringList names)
{
    QCoreApplication app(argc, argv);
    if (names.isEmpty()) {
        for (const auto &[n, caption] : allCommands())
            names << n;
    }
    QTextStream out(stdout);
    out << "plant " << base << Qt::endl
        << "each window from its menu command to on screen and painted, ms, ours / bare = ratio, each the median of "
        << kProcesses << " fresh processes:" << Qt::endl
        << "  first: the first open in the process; median: the median of the " << kOpens
        << " opens after it; warm: the best of the first " << kWarmOpens << " of them" << Qt::endl
        << "  bare: SQLite running the statements the window ran, columns read by type (bare reads only)" << Qt::endl
        << "  a ratio only where both figures are a millisecond or more (\"-\" otherwise)" << Qt::endl;
    out << qSetFieldWidth(30) << Qt::left << "window" << qSetFieldWidth(0)
        << "first                   median of five          warm best of three      statements rows" << Qt::endl;
    auto figure = [&](double a, double b) {
        return QStringLiteral("%1 / %2 = %3").arg(a, 6, 'f', 0).arg(b, 5, 'f', 0).arg(bench::ratio(a, b, 1), -5);
    };
    for (const QString &name : names) {
        QList<double> first, opens, warm, bareFirst, bareOpens, bareWarm;
        QStringList failed;
        ChildResult last;
        for (int i = 0; i < kProcesses; ++i) {
            last = runChild(base, name);
            for (const QString &f : std::as_const(last.failed)) {
                if (!failed.contains(f))
                    failed << f;
            }
            first << last.first;
            opens << last.opens;
            warm << last.warm;
            bareFirst << last.bareFirst;
            bareOpens << last.bareOpens;
            bareWarm << last.bareWarm;
        }
        out << qSetFieldWidth(30) << Qt::left << (captionOf(name) + QLatin1Char(' ') + name) << qSetFieldWidth(0)
            << figure(medianOf(first), medianOf(bareFirst)) << "  " << figure(medianOf(opens), medianOf(bareOpens)) << "  "
            << figure(medianOf(warm), medianOf(bareWarm)) << QStringLiteral("  %1 %2").arg(last.statements, 4).arg(last.rows, 7)
            << (failed.isEmpty() ? QString() : QStringLiteral("  !")) << Qt::endl;
        // A replay with a statement that failed did not do the window's work: its row is marked.
        if (!failed.isEmpty()) {
            out << "  ! bare: statements of the window that failed:" << Qt::endl;
            for (const QString &f : std::as_const(failed))
                out << "      " << f << Qt::endl;
        }
    }
    return 0;
}

// tarvel's heap with its six largest windows, then morbane's card seven times: the heap in use
// (malloc's own count) and the resident memory of the process.
int memory(int argc, char **argv, const QString &base)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    msg::Script quiet;
    QTextStream out(stdout);
    out << qSetFieldWidth(46) << Qt::left << "" << qSetFieldWidth(0) << "heap in use / resident of its own, MiB" << Qt::endl;
    auto line = [&](const QString &what, double heap, double resident) {
        out << qSetFieldWidth(46) << Qt::left << what << qSetFieldWidth(0) << QString::number(heap, 'f', 1) << " / "
            << QString::number(resident, 'f', 1) << Qt::endl;
    };
    {
        std::unique_ptr<Program> p = startProgram(base, false);
        if (!p)
            return 1;
        const double start = heapMiB();
        line(QStringLiteral("tarvel started"), start, residentMiB());
        for (const char *name : {"MenuSG", "MenuGZ", "MenuYDJH", "MenuNDJH", "m_byjh1", "m_mytshz"}) {
            double heap = 0, resident = 0;
            openOnce(*p, p->command(QString::fromLatin1(name)), nullptr, &heap, &resident);
            line(QStringLiteral("  %1 open").arg(captionOf(QString::fromLatin1(name))), heap, resident);
            line(QStringLiteral("  after it closed"), heapMiB(), residentMiB());
        }
        line(QStringLiteral("tarvel, the six closed (heap +%1)").arg(heapMiB() - start, 0, 'f', 1), heapMiB(), residentMiB());
    }
    {
        std::unique_ptr<Program> p = startProgram(base, true);
        if (!p)
            return 1;
        const double start = heapMiB();
        line(QStringLiteral("morbane started"), start, residentMiB());
        for (int i = 1; i <= 7; ++i) {
            double heap = 0, resident = 0;
            openOnce(*p, p->command(QStringLiteral("MenuWH")), nullptr, &heap, &resident);
            line(QStringLiteral("  card %1 open").arg(i), heap, resident);
            line(QStringLiteral("  card %1 closed").arg(i), heapMiB(), residentMiB());
        }
        line(QStringLiteral("morbane, seven cards (heap +%1)").arg(heapMiB() - start, 0, 'f', 1), heapMiB(), residentMiB());
    }
    return 0;
}

// Opens the window of `name`, shows its list "DataGrid1" and steps it from top to bottom a screen
// at a time, painting each step; the times of the steps, ms.
QList<double> scrollSteps(Program &p, const QString &name)
{
    QList<double> steps;
    QObject context;
    bool done = false;
    // Once the window is up: its list in front, then the steps, then the window closed.
    auto run = [&] {
        QDialog *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != p.main() && w->isVisible() && qobject_cast<QDialog *>(w))
                window = static_cast<QDialog *>(w);
        }
        QTableView *grid = window ? window->findChild<QTableView *>(QStringLiteral("DataGrid1")) : nullptr;
        if (!grid) {
            done = true;
            if (window)
                closeWindow(window);
            return;
        }
        for (QWidget *w = grid; w && w != window; w = w->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        }
        QCoreApplication::processEvents();
        QScrollBar *bar = grid->verticalScrollBar();
        QElapsedTimer t;
        for (int v = 0; v <= bar->maximum(); v += std::max(1, bar->pageStep())) {
            t.start();
            bar->setValue(v);
            grid->viewport()->repaint();
            steps << t.nsecsElapsed() / 1e6;
        }
        done = true;
        closeWindow(window);
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &context, [&] {
        if (done)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != p.main() && w->isVisible() && qobject_cast<QDialog *>(w)) {
                poll.stop();
                run();
                return;
            }
        }
    });
    poll.start(20);
    p.command(name)->trigger();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return steps;
}

int scroll(int argc, char **argv, const QString &base)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    msg::Script quiet;
    std::unique_ptr<Program> p = startProgram(base, false);
    if (!p)
        return 1;
    QTextStream out(stdout);
    out << "the record lists scrolled from top to bottom a screen at a time, each step painted, ms" << Qt::endl;
    for (const char *name : {"MenuSG", "MenuGZ"}) {
        QList<double> steps = scrollSteps(*p, QString::fromLatin1(name));
        if (steps.isEmpty()) {
            out << captionOf(QString::fromLatin1(name)) << ": no list" << Qt::endl;
            continue;
        }
        std::sort(steps.begin(), steps.end());
        double total = 0;
        for (const double s : std::as_const(steps))
            total += s;
        out << captionOf(QString::fromLatin1(name)) << ": " << steps.size() << " steps in " << QString::number(total / 1000, 'f', 1)
            << " s; median " << QString::number(steps.at(steps.size() / 2), 'f', 2) << ", 99th percentile "
            << QString::number(steps.at(steps.size() * 99 / 100), 'f', 2) << ", slowest "
            << QString::number(steps.last(), 'f', 2) << Qt::endl;
    }
    return 0;
}

// A copy of the plant with this month's plans, months and forecasts of every kind, and depreciation
// parameters (opening it for writing gives it the indexes of the delivered schema it lacks).
int prepare(int argc, char **argv, const QString &plant, const QString &target)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (QFileInfo::exists(target)) {
        out << target << " exists" << Qt::endl;
        return 1;
    }
    QDir().mkpath(dataDir(target));
    for (const QString &f : {equipmentDbPath(plant), userDbPath(plant)}) {
        if (!QFile::copy(f, dataDir(target) + QLatin1Char('/') + QFileInfo(f).fileName())) {
            out << "cannot copy " << f << Qt::endl;
            return 1;
        }
    }
    DbError err;
    Connection c = Connection::openEquipment(target, &err);
    if (err) {
        out << err.text << Qt::endl;
        return 1;
    }
    const QDate today = QDate::currentDate();
    for (const tarvel::CareKind &k : tarvel::careKinds()) {
        QElapsedTimer t;
        t.start();
        const tarvel::GenerateResult r = tarvel::generateMonth(c.db(), k, today.year(), today.month(), QString(), today);
        out << "month " << k.header.toString() << ": " << (r.done() ? QStringLiteral("%1 rows").arg(r.rows) : r.error.text)
            << " in " << t.elapsed() << " ms" << Qt::endl;
    }
    // Depreciation parameters, without which the depreciation run and the asset changes do not open:
    // depreciated since January up to last month.
    if (sql::scalar(c.db(), QStringLiteral("SELECT count(*) FROM parameter")).toInt() == 0) {
        const QString last = today.addMonths(-1).toString(QStringLiteral("yyyy.MM"));
        sql::exec(c.db(), QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (1, ?, ?)"),
                  {today.toString(QStringLiteral("yyyy.01")), last});
    }
    const QDate from(today.year() + 1, 1, 1);
    for (const tarvel::ForecastKind &k : tarvel::forecastKinds()) {
        const tarvel::GenerateResult r = tarvel::generateForecast(c.db(), k, from, from.addYears(1).addDays(-1), today);
        out << "forecast " << k.tag.toString() << ": " << (r.done() ? QStringLiteral("%1 rows").arg(r.rows) : r.error.text)
            << Qt::endl;
    }
    c.close();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, target + QStringLiteral("/settings"));
    writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), today.toString(QStringLiteral("yyyy.MM.dd"))});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i)
            a << QString::fromLocal8Bit(argv[i]);
        return a;
    }();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (args.size() == 3 && args.at(0) == QLatin1String("--prepare"))
        return prepare(argc, argv, args.at(1), args.at(2));
    if (args.size() == 3 && args.at(0) == QLatin1String("--open"))
        return openChild(argc, argv, args.at(1), args.at(2));
    if (args.size() == 2 && args.at(0) == QLatin1String("--scroll"))
        return scroll(argc, argv, args.at(1));
    if (args.size() == 2 && args.at(0) == QLatin1String("--memory"))
        return memory(argc, argv, args.at(1));
    if (args.isEmpty() || args.at(0).startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: bench_windows --prepare <plant> <new folder> | <prepared folder> [command ...] | "
                             "--scroll <prepared folder> | --memory <prepared folder>\n");
        return 2;
    }
    return measure(argc, argv, args.at(0), args.mid(1));
}
