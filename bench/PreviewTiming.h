#pragma once
// What the print benchmarks share that time a print as the user meets it: in a fresh process,
// from the click on the print command to its preview on screen with the first page painted,
// beside bare SQLite reading the same rows in a fresh process, with the database file cold
// (its pages put out of the system's cache before the program starts) or warm.
//
// A benchmark runs itself as child processes: one that starts the program, clicks through its
// windows and prints "RESULT name value" lines (times in ms, memory in MiB) and writes the
// statements the program ran into two files, those before the click and the click's own; one
// that replays the statements before the click untimed, so that its click meets the system's
// cache as the program's did, and then times the click's statements on bare SQLite.
#include "BenchReplay.h"
#include "core/Paths.h"
#include "report/Layout.h"
#include "report/Report.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace bench::preview {

using bench::anonymousMiB;

using bench::medianOf;

// Puts a file's pages out of the system's cache (written back first), so the next read of it
// comes from the disk: the cold start of a database without dropping anybody else's cache.
inline void evict(const QString &path)
{
    for (const QString &p : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        const int fd = ::open(QFile::encodeName(p).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// The share of a file's pages in the system's cache, 0 to 1.
inline double cachedShare(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("fincore"), {QStringLiteral("--bytes"), QStringLiteral("--noheadings"), QStringLiteral("--output"),
                                        QStringLiteral("RES,SIZE"), path});
    if (!p.waitForFinished(10000))
        return -1;
    const QList<QByteArray> f = p.readAllStandardOutput().simplified().split(' ');
    return f.size() >= 2 && f.at(1).toDouble() > 0 ? f.at(0).toDouble() / f.at(1).toDouble() : -1;
}

// The statements the program runs on its connections to one database file while `on`, with
// their values bound in: those before the click (window: the program's start, its windows, the
// pick) and the click's own (statements), kept in files for the process that replays them.
class Trace : public bench::Trace {
public:
    ~Trace() { detachAll(); }

    // Traces every connection the process opens from now on to the database file `path`, from
    // its opening (others, such as the users' database, are left out), and starts recording.
    void traceOpened(const QString &path)
    {
        m_database = path;
        m_canonical = QFileInfo(path).canonicalFilePath();
        s_opening = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Trace::opened));
        on = true;
    }
    const QString &database() const { return m_database; }

    // The click begins: what was recorded so far ran before it.
    void beginClick()
    {
        window = std::move(statements);
        statements.clear();
        on = true;
    }

    void detachAll()
    {
        if (s_opening == this) {
            sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Trace::opened));
            s_opening = nullptr;
        }
        detach();
    }

    // The click's statements into `path`, those before it beside (windowFile()).
    bool save(const QString &path) const { return write(path, statements) && write(windowFile(path), window); }
    static QString windowFile(const QString &path) { return path + QStringLiteral(".window"); }

    QList<QByteArray> window;
    static QList<QByteArray> load(const QString &path)
    {
        QFile f(path);
        QList<QByteArray> out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (!line.isEmpty())
                out << QByteArray::fromBase64(line);
        }
        return out;
    }

private:
    static bool write(const QString &path, const QList<QByteArray> &list)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        for (const QByteArray &s : list)
            f.write(s.toBase64() + '\n');
        return true;
    }
    // Called by SQLite on every connection opened while traceOpened() holds.
    static int opened(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        const char *file = sqlite3_db_filename(db, "main");
        if (s_opening && file && QFileInfo(QString::fromUtf8(file)).canonicalFilePath() == s_opening->m_canonical)
            s_opening->attach(db);
        return SQLITE_OK;
    }

    QString m_database, m_canonical;
    static inline Trace *s_opening = nullptr;
};

// Watches for a print preview to paint its first page after start(): the time then, and once
// its page count is whole ("共 m 页" without "…"), the time then; the process's own memory at
// both; then the preview is closed as its 关闭 closes it.
class Watch : public QObject {
public:
    Watch() { qApp->installEventFilter(this); }
    ~Watch() override { qApp->removeEventFilter(this); }

    void start()
    {
        m_shown = m_counted = -1;
        m_fired = false;
        m_timer.start();
    }
    bool done() const { return m_closed; }
    double shownMs() const { return m_shown; }
    double countedMs() const { return m_counted; }
    double shanonymousMiB() const { return m_shownMiB; }
    double countedMiB() const { return m_countedMiB; }
    QString countText() const { return m_countText; }
    std::function<void()> onShown; // called once the first page is painted (the trace stops)

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_fired || e->type() != QEvent::Paint || !o->isWidgetType() || !m_timer.isValid())
            return false;
        QWidget *w = static_cast<QWidget *>(o);
        if (!w->parentWidget() || w->parentWidget()->objectName() != QLatin1String("pageView"))
            return false; // the page view's viewport paints the pages
        m_fired = true;
        QPointer<QWidget> preview(w->window());
        QTimer::singleShot(0, this, [this, preview] {
            m_shown = m_timer.nsecsElapsed() / 1e6;
            m_shownMiB = anonymousMiB();
            if (onShown)
                onShown();
            poll(preview);
        });
        return false;
    }

private:
    // The count shown by the preview: whole once its label says "共 m 页" without "…".
    static QString countOf(QWidget *preview)
    {
        for (QLabel *l : preview->findChildren<QLabel *>()) {
            if (l->text().contains(QStringLiteral("共")))
                return l->text().trimmed();
        }
        return {};
    }
    void poll(QPointer<QWidget> preview)
    {
        if (!preview)
            return;
        const QString count = countOf(preview);
        if (count.isEmpty() || count.contains(QStringLiteral("…"))) {
            QTimer::singleShot(1, this, [this, preview] { poll(preview); });
            return;
        }
        m_counted = m_timer.nsecsElapsed() / 1e6;
        m_countedMiB = anonymousMiB();
        m_countText = count;
        m_closed = true;
        if (auto *close = preview->findChild<QAction *>(QStringLiteral("close")))
            close->trigger();
        else
            preview->close();
    }

    QElapsedTimer m_timer;
    bool m_fired = false;
    bool m_closed = false;
    double m_shown = -1, m_counted = -1, m_shownMiB = 0, m_countedMiB = 0;
    QString m_countText;
};

// What a child sees around its click: the share of the database file in the system's cache and
// the process's own memory just before it, and the memory once the preview has closed.
struct Click {
    double cached = -1, before = 0, after = 0;
};

// The click on `button` timed: the statements it runs until the first page shows (the watch then
// stops the trace), the cache and memory around it into `click`.
inline void timeClick(QAbstractButton *button, Watch &watch, Trace &trace, Click *click)
{
    QCoreApplication::processEvents();
    click->cached = cachedShare(trace.database());
    malloc_trim(0);
    click->before = anonymousMiB();
    trace.beginClick();
    watch.start();
    button->click();
    trace.on = false;
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(); // the preview's memory given back
    click->after = anonymousMiB();
}

// The plant's two databases copied into the data folder under `base`; false, the cause on
// standard error, when one cannot be copied.
inline bool copyPlant(const QString &plant, const QString &base)
{
    QDir().mkpath(qorva::dataDir(base));
    for (const QString &f : {qorva::equipmentDbPath(plant), qorva::userDbPath(plant)}) {
        if (!QFile::copy(f, qorva::dataDir(base) + QLatin1Char('/') + QFileInfo(f).fileName())) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(f));
            return false;
        }
    }
    return true;
}

// With BENCH_KEEP set, the prepared copy of the plant stays (its folder is printed), for
// profiling a child on it: <benchmark> --ours <folder> <statements file>.
inline void keepIfAsked(QTemporaryDir &dir)
{
    if (!qEnvironmentVariableIsSet("BENCH_KEEP"))
        return;
    dir.setAutoRemove(false);
    std::fprintf(stderr, "kept: %s\n", qPrintable(dir.path()));
}

// Runs this program again with `args`; its "RESULT name value" lines (its "TEXT" line into
// `text`, its "FAILED" lines into `failed`).
inline QHash<QString, double> runChild(const QStringList &args, QString *text = nullptr, QStringList *failed = nullptr)
{
    QProcess child;
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(1800000);
    QHash<QString, double> out;
    for (const QByteArray &l : child.readAllStandardOutput().split('\n')) {
        if (l.startsWith("RESULT ")) {
            const QList<QByteArray> f = l.split(' ');
            if (f.size() >= 3)
                out.insert(QString::fromUtf8(f.at(1)), f.at(2).toDouble());
        } else if (l.startsWith("TEXT ") && text) {
            *text = QString::fromUtf8(l.mid(5));
        } else if (l.startsWith("FAILED ") && failed) {
            *failed << QString::fromUtf8(l.mid(7));
        }
    }
    return out;
}

inline void result(const char *name, double value) { std::printf("RESULT %s %.2f\n", name, value); }

// Closes a dialog as its close box does (some windows keep their reject() to themselves).
inline void closeDialog(QWidget *w)
{
    w->close();
    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
        d->done(QDialog::Rejected);
}

// Ends a child that timed a print: the statements into `traced` (and those before the click
// beside), the times, the cache at the click and the memory (above the moment of the click) as
// RESULT lines, the page count as TEXT. 1 when the preview never showed.
inline int finishChild(const Watch &watch, Trace &trace, const QString &traced, const Click &click)
{
    trace.detachAll();
    if (!watch.done())
        return 1;
    trace.save(traced);
    result("shown", watch.shownMs());
    result("counted", watch.countedMs());
    result("cachedAtClick", click.cached);
    result("memShown", watch.shanonymousMiB() - click.before);
    result("memCounted", watch.countedMiB() - click.before);
    result("memAfter", click.after - click.before);
    std::printf("TEXT %s\n", qPrintable(watch.countText()));
    std::fflush(stdout);
    return 0;
}

// Draws the texts and lines of a made page into a PDF with QPdfWriter and plain QPainter calls:
// the bare side of the PDF figures.
inline void plainPdf(QPdfWriter &pdf, QPainter &p, const qorva::report::Page &page, bool first)
{
    if (!first)
        pdf.newPage();
    p.save();
    const double scale = pdf.resolution() / double(qorva::report::kTwipsPerInch);
    p.scale(scale, scale);
    for (const qorva::report::PageLine &l : page.lines) {
        p.setPen(QPen(Qt::black, l.weight * qorva::report::kTwipsPerPoint));
        p.drawLine(l.line);
    }
    p.setPen(Qt::black);
    for (const qorva::report::PageText &t : page.texts) {
        QFont f(t.family.isEmpty() ? qorva::report::kReportFont : t.family);
        f.setPixelSize(qRound(t.points * qorva::report::kTwipsPerPoint));
        f.setBold(t.bold);
        f.setItalic(t.italic);
        p.setFont(f);
        const int h = t.align == qorva::report::Align::Left ? Qt::AlignLeft : t.align == qorva::report::Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
        p.drawText(t.box, h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, t.text);
    }
    p.restore();
}

// The child that replays the statements of `file` on bare SQLite: first, untimed, those the
// program ran before its click (its start, its windows, the pick), so that the click's statements
// meet the system's cache as the program's click met it; then the click's, timed. The time, the
// rows read, the share of the file cached at the click, and each statement that failed as a
// "FAILED" line (those before the click as "FAILED before the click:").
inline int bareChild(const QString &database, const QString &file)
{
    const QList<QByteArray> window = Trace::load(Trace::windowFile(file)), statements = Trace::load(file);
    bench::Bare bare(database);
    bare.replay(window);
    const int windowFailures = bare.failures();
    const qsizetype windowFailed = bare.failed().size();
    result("cachedAtClick", cachedShare(database));
    QElapsedTimer t;
    t.start();
    const qint64 rows = bare.replay(statements);
    result("bare", t.nsecsElapsed() / 1e6);
    result("rows", double(rows));
    result("statements", double(statements.size()));
    result("window", double(window.size()));
    result("windowFailures", windowFailures);
    result("failures", bare.failures() - windowFailures);
    for (qsizetype i = 0; i < bare.failed().size(); ++i)
        std::printf("FAILED %s%s\n", i < windowFailed ? "before the click: " : "", bare.failed().at(i).simplified().constData());
    std::fflush(stdout);
    return 0;
}

// The figures of the runs: ours and bare, each cold and warm, interleaved: each round puts the
// database out of the cache, runs ours, runs ours again (warm), puts it out again, runs bare,
// runs bare again (warm). `ours` runs one child of ours and returns its results.
struct Figures {
    QList<double> oursCold, oursWarm, bareCold, bareWarm, countedCold, countedWarm;
    QList<double> memShown, memCounted, memAfter;
    QList<double> oursCachedAtClick, bareCachedAtClick; // cold runs
    double cachedBeforeCold = -1;
    double rows = 0, statements = 0, window = 0;
    int failures = 0, windowFailures = 0; // of bare's replay, the most of one run
    QStringList failed;                   // bare's statements that failed, with their errors
    QString countText;
};

inline Figures measure(const QString &database, const QString &statements, int rounds,
                       const std::function<QHash<QString, double>(QString *countText)> &ours)
{
    Figures f;
    auto bare = [&] {
        QStringList failed;
        const QHash<QString, double> b = runChild({QStringLiteral("--bare"), database, statements}, nullptr, &failed);
        f.failures = std::max(f.failures, int(b.value(QStringLiteral("failures"))));
        f.windowFailures = std::max(f.windowFailures, int(b.value(QStringLiteral("windowFailures"))));
        for (const QString &s : std::as_const(failed)) {
            if (!f.failed.contains(s))
                f.failed << s;
        }
        return b;
    };
    for (int i = 0; i < rounds; ++i) {
        evict(database);
        if (i == 0)
            f.cachedBeforeCold = cachedShare(database);
        QHash<QString, double> r = ours(&f.countText);
        f.oursCold << r.value(QStringLiteral("shown"), -1);
        f.countedCold << r.value(QStringLiteral("counted"), -1);
        f.oursCachedAtClick << r.value(QStringLiteral("cachedAtClick"), -1);
        r = ours(nullptr);
        f.oursWarm << r.value(QStringLiteral("shown"), -1);
        f.countedWarm << r.value(QStringLiteral("counted"), -1);
        f.memShown << r.value(QStringLiteral("memShown"), -1);
        f.memCounted << r.value(QStringLiteral("memCounted"), -1);
        f.memAfter << r.value(QStringLiteral("memAfter"), -1);
        evict(database);
        QHash<QString, double> b = bare();
        f.bareCold << b.value(QStringLiteral("bare"), -1);
        f.bareCachedAtClick << b.value(QStringLiteral("cachedAtClick"), -1);
        b = bare();
        f.bareWarm << b.value(QStringLiteral("bare"), -1);
        f.rows = b.value(QStringLiteral("rows"));
        f.statements = b.value(QStringLiteral("statements"));
        f.window = b.value(QStringLiteral("window"));
    }
    return f;
}

// The share of the file cached at the click from which a cold run is called "after a cold start".
inline constexpr double kCachedAgain = 0.9;

inline void print(QTextStream &out, const QString &what, const Figures &f)
{
    if (f.oursCold.isEmpty())
        return; // no fresh runs asked for
    auto ms = [](double v) { return QString::number(v, 'f', 0); };
    // A bare figure whose replay had a statement fail is marked: it is not the program's work.
    const QString mark = f.failures + f.windowFailures > 0 ? QStringLiteral("!") : QString();
    auto bareMs = [&](double v) { return ms(v) + mark; };
    auto percent = [](double share) { return share < 0 ? QStringLiteral("?") : QString::number(share * 100, 'f', 0); };
    auto list = [&](const QList<double> &values, bool bare) {
        QStringList s;
        for (double v : values)
            s << (bare ? bareMs(v) : ms(v));
        return s.join(QLatin1Char(' '));
    };
    const double oc = medianOf(f.oursCold), ow = medianOf(f.oursWarm), bc = medianOf(f.bareCold), bw = medianOf(f.bareWarm);
    // A cold run that finds the file back in the cache by the click (the program's start read it
    // all) is no cold read of the click's pages: its line says so, beside the share.
    const double oursCached = medianOf(f.oursCachedAtClick), bareCached = medianOf(f.bareCachedAtClick);
    const bool cachedAgain = oursCached >= kCachedAgain || bareCached >= kCachedAgain;
    const QString coldLine = cachedAgain ? QStringLiteral("after a cold start (at the click %1% of the file cached for ours, %2% for bare)\n         ")
                                               .arg(percent(oursCached), percent(bareCached))
                                         : QStringLiteral("cold  ");
    out << what << Qt::endl
        << "  click to first page on screen, ms (median of " << f.oursCold.size() << " fresh processes each):" << Qt::endl
        << "    " << coldLine << "ours " << ms(oc) << "   bare SQLite " << bareMs(bc) << "   ratio " << ratio(oc, bc) << Qt::endl
        << "    warm  ours " << ms(ow) << "   bare SQLite " << bareMs(bw) << "   ratio " << ratio(ow, bw) << Qt::endl
        << "  click to the page count whole (" << f.countText << "), ms: cold " << ms(medianOf(f.countedCold)) << " (ratio to bare "
        << ratio(medianOf(f.countedCold), bc) << "), warm " << ms(medianOf(f.countedWarm)) << " (ratio " << ratio(medianOf(f.countedWarm), bw)
        << ")" << Qt::endl
        << "  bare: " << f.statements << " statements of the click replayed, " << f.rows
        << " rows, every column read by its type, on a fresh connection with the suite's settings that first replayed, untimed, the "
        << f.window << " statements the program ran before the click" << Qt::endl;
    if (!mark.isEmpty()) {
        out << "  ! bare: " << f.failures << " of the click's " << f.statements << " statements failed, and " << f.windowFailures
            << " of the " << f.window << " before it (the figures marked ! are not the program's work):" << Qt::endl;
        for (const QString &s : f.failed)
            out << "      " << s << Qt::endl;
    }
    out << "  memory of the process above the moment of the click, MiB (warm runs): first page shown "
        << QString::number(medianOf(f.memShown), 'f', 0) << ", count whole " << QString::number(medianOf(f.memCounted), 'f', 0)
        << ", after the preview closed " << QString::number(medianOf(f.memAfter), 'f', 0) << Qt::endl
        << "  cold: the database file's pages put out of the system's cache before each process started ("
        << percent(f.cachedBeforeCold) << "% of it cached after that; at the click ours " << percent(medianOf(f.oursCachedAtClick))
        << "%, bare " << percent(medianOf(f.bareCachedAtClick)) << "%); warm: run again at once" << Qt::endl
        << "  ours cold " << list(f.oursCold, false) << "; warm " << list(f.oursWarm, false) << "; bare cold " << list(f.bareCold, true)
        << "; warm " << list(f.bareWarm, true) << Qt::endl;
}

} // namespace bench::preview
