#pragma once
// What the print benchmarks share that time a print as the user meets it: in a fresh process,
// from the click on the print command to its preview on screen with the first page painted,
// beside bare SQLite reading the same rows in a fresh process, with the database file cold
// (its pages put out of the system's cache) or warm.
//
// A benchmark runs itself as child processes: one that starts the program, clicks through its
// windows and prints "RESULT name value" lines (times in ms, memory in MiB) and the statements
// the click ran into a file; one that replays those statements on bare SQLite.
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
#include <QSqlDatabase>
#include <QSqlDriver>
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

// The statements run on every open connection of the program while `on`, with their values
// bound in, kept in a file for the process that replays them.
class Trace : public bench::Trace {
public:
    void attachAll()
    {
        for (const QString &name : QSqlDatabase::connectionNames()) {
            const QVariant h = QSqlDatabase::database(name, false).driver()->handle();
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                attach(*static_cast<sqlite3 *const *>(h.data()));
        }
    }
    void detachAll() { detach(); }

    bool save(const QString &path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        for (const QByteArray &s : statements)
            f.write(s.toBase64() + '\n');
        return true;
    }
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

// The click on `button` timed: the process's own memory just before it, the statements it runs
// until the first page shows (the watch then stops the trace), and the memory once the preview
// has closed and given its rows back.
inline void timeClick(QAbstractButton *button, Watch &watch, Trace &trace, double *before, double *after)
{
    QCoreApplication::processEvents();
    malloc_trim(0);
    *before = anonymousMiB();
    trace.attachAll();
    trace.on = true;
    watch.start();
    button->click();
    trace.on = false;
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(); // the preview's memory given back
    *after = anonymousMiB();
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

// Runs this program again with `args`; its "RESULT name value" lines.
inline QHash<QString, double> runChild(const QStringList &args, QString *text = nullptr)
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

// Ends a child that timed a print: the statements the click ran into `traced`, the times and the
// memory (above `before`, the moment of the click) as RESULT lines, the page count as TEXT. 1 when
// the preview never showed.
inline int finishChild(const Watch &watch, Trace &trace, const QString &traced, double before, double after)
{
    trace.detachAll();
    if (!watch.done())
        return 1;
    trace.save(traced);
    result("shown", watch.shownMs());
    result("counted", watch.countedMs());
    result("memShown", watch.shanonymousMiB() - before);
    result("memCounted", watch.countedMiB() - before);
    result("memAfter", after - before);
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

// The child that replays the statements of `file` on bare SQLite: the time, the rows read.
inline int bareChild(const QString &database, const QString &file)
{
    const QList<QByteArray> statements = Trace::load(file);
    QElapsedTimer t;
    t.start();
    const qint64 rows = bench::Bare(database).replay(statements);
    result("bare", t.nsecsElapsed() / 1e6);
    result("rows", double(rows));
    result("statements", double(statements.size()));
    std::fflush(stdout);
    return 0;
}

// The figures of the runs: ours and bare, each cold and warm, interleaved: each round puts the
// database out of the cache, runs ours, runs ours again (warm), puts it out again, runs bare,
// runs bare again (warm). `ours` runs one child of ours and returns its results.
struct Figures {
    QList<double> oursCold, oursWarm, bareCold, bareWarm, countedCold, countedWarm;
    QList<double> memShown, memCounted, memAfter;
    double cachedBeforeCold = -1;
    double rows = 0, statements = 0;
    QString countText;
};

inline Figures measure(const QString &database, const QString &statements, int rounds,
                       const std::function<QHash<QString, double>(QString *countText)> &ours)
{
    Figures f;
    auto bare = [&] { return runChild({QStringLiteral("--bare"), database, statements}); };
    for (int i = 0; i < rounds; ++i) {
        evict(database);
        if (i == 0)
            f.cachedBeforeCold = cachedShare(database);
        QHash<QString, double> r = ours(&f.countText);
        f.oursCold << r.value(QStringLiteral("shown"), -1);
        f.countedCold << r.value(QStringLiteral("counted"), -1);
        r = ours(nullptr);
        f.oursWarm << r.value(QStringLiteral("shown"), -1);
        f.countedWarm << r.value(QStringLiteral("counted"), -1);
        f.memShown << r.value(QStringLiteral("memShown"), -1);
        f.memCounted << r.value(QStringLiteral("memCounted"), -1);
        f.memAfter << r.value(QStringLiteral("memAfter"), -1);
        evict(database);
        QHash<QString, double> b = bare();
        f.bareCold << b.value(QStringLiteral("bare"), -1);
        b = bare();
        f.bareWarm << b.value(QStringLiteral("bare"), -1);
        f.rows = b.value(QStringLiteral("rows"));
        f.statements = b.value(QStringLiteral("statements"));
    }
    return f;
}

inline void print(QTextStream &out, const QString &what, const Figures &f)
{
    if (f.oursCold.isEmpty())
        return; // no fresh runs asked for
    auto ratio = [](double a, double b) { return b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("-"); };
    auto ms = [](double v) { return QString::number(v, 'f', 0); };
    const double oc = medianOf(f.oursCold), ow = medianOf(f.oursWarm), bc = medianOf(f.bareCold), bw = medianOf(f.bareWarm);
    out << what << Qt::endl
        << "  click to first page on screen, ms (median of " << f.oursCold.size() << " fresh processes each):" << Qt::endl
        << "    cold  ours " << ms(oc) << "   bare SQLite " << ms(bc) << "   ratio " << ratio(oc, bc) << Qt::endl
        << "    warm  ours " << ms(ow) << "   bare SQLite " << ms(bw) << "   ratio " << ratio(ow, bw) << Qt::endl
        << "  click to the page count whole (" << f.countText << "), ms: cold " << ms(medianOf(f.countedCold)) << " (ratio to bare "
        << ratio(medianOf(f.countedCold), bc) << "), warm " << ms(medianOf(f.countedWarm)) << " (ratio " << ratio(medianOf(f.countedWarm), bw)
        << ")" << Qt::endl
        << "  bare: " << f.statements << " statements of the click replayed, " << f.rows
        << " rows, every column read by its type, on a fresh connection with the suite's settings" << Qt::endl
        << "  memory of the process above the moment of the click, MiB (warm runs): first page shown "
        << QString::number(medianOf(f.memShown), 'f', 0) << ", count whole " << QString::number(medianOf(f.memCounted), 'f', 0)
        << ", after the preview closed " << QString::number(medianOf(f.memAfter), 'f', 0) << Qt::endl
        << "  cold: the database file's pages put out of the system's cache before the run ("
        << QString::number(f.cachedBeforeCold * 100, 'f', 0) << "% of it cached after that); warm: run again at once"
        << Qt::endl
        << "  ours cold " << QStringList([&] { QStringList s; for (double v : f.oursCold) s << ms(v); return s; }()).join(QLatin1Char(' '))
        << "; warm " << QStringList([&] { QStringList s; for (double v : f.oursWarm) s << ms(v); return s; }()).join(QLatin1Char(' '))
        << "; bare cold " << QStringList([&] { QStringList s; for (double v : f.bareCold) s << ms(v); return s; }()).join(QLatin1Char(' '))
        << "; warm " << QStringList([&] { QStringList s; for (double v : f.bareWarm) s << ms(v); return s; }()).join(QLatin1Char(' '))
        << Qt::endl;
}

} // namespace bench::preview
