// Times the month and forecast generators of every kind on a generated plant
// (build/bin/plantgen 20000 <folder>), each beside bare SQLite doing the same reads, inserts and
// updates with the same statements on its own copy of the plant; then the opening of the
// checkpoint definition windows, and of the plan and execution windows of spot inspection and
// condition monitoring on the new month, beside bare SQLite reading the same rows with the same
// statements.
// Usage: bench_plans <plant folder>. Prints rows, milliseconds and the ratio ours / bare SQLite.
#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "plans/core/CarePlan.h"
#include "plans/core/CycleDates.h"
#include "plans/core/Forecast.h"
#include "plans/core/Generator.h"
#include "plans/core/HoursIndicators.h"
#include "plans/core/MonthRecords.h"
#include "plans/core/PlanRows.h"
#include "definitions/core/Kind.h"
#include "checkpoints/Form_djdy.h"
#include "checkpoints/CheckpointViews.h"
#include "openers/MachineList.h"
#include "plans/gui/ExecutionForm.h"
#include "plans/gui/PointPlanForm.h"
#include "shell/Submain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qorva;
using namespace tarvel;

namespace {

// The bare engine: one prepared statement at a time, values bound by type.
class Raw {
public:
    explicit Raw(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        exec("PRAGMA foreign_keys=ON; PRAGMA busy_timeout=5000; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    }
    ~Raw() { sqlite3_close(m_db); }
    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(m_db));
        return st;
    }
    static void bind(sqlite3_stmt *st, const QVariantList &values)
    {
        sqlite3_reset(st);
        test::bindRaw(st, values);
    }
    // Runs a statement to its end; returns the rows it changed.
    int run(const QString &sql, const QVariantList &values = {})
    {
        sqlite3_stmt *st = prepare(sql);
        bind(st, values);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        return sqlite3_changes(m_db);
    }
    sqlite3_int64 maxOf(const QString &table)
    {
        sqlite3_stmt *st = prepare(QStringLiteral("SELECT MAX(jhbh) FROM %1").arg(table));
        sqlite3_int64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return v;
    }
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

QString text(sqlite3_stmt *st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
}

// The definitions walk of the bare engine: key and date of every row `dateOf` keeps.
struct RawDue {
    sqlite3_int64 key;
    QDate date;
};
using RawDateOf = std::function<std::optional<QDate>(sqlite3_stmt *)>;
QList<RawDue> rawDueRows(Raw &raw, const QString &sql, const RawDateOf &dateOf)
{
    QList<RawDue> out;
    sqlite3_stmt *st = raw.prepare(sql);
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (const std::optional<QDate> d = dateOf(st))
            out.append({sqlite3_column_int64(st, 0), *d});
    }
    sqlite3_finalize(st);
    return out;
}

// Cycle, unit and last date of a definition row read by the bare engine.
struct RawDefinition {
    std::optional<int> cycle;
    QString unit;
    QDate last;
};
RawDefinition definitionOf(sqlite3_stmt *st)
{
    RawDefinition d;
    if (sqlite3_column_type(st, 1) != SQLITE_NULL)
        d.cycle = int(std::nearbyint(sqlite3_column_double(st, 1)));
    d.unit = text(st, 2);
    d.last = QDate::fromString(text(st, 3), Qt::ISODate);
    return d;
}

int rawInsertDue(Raw &raw, const QString &insert, sqlite3_int64 jhbh, const QList<RawDue> &rows,
                 sqlite3_stmt *move = nullptr)
{
    sqlite3_stmt *st = raw.prepare(insert);
    int written = 0;
    for (const RawDue &r : rows) {
        const QByteArray date = toIsoDate(r.date).toUtf8();
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, jhbh);
        sqlite3_bind_text(st, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, r.key);
        sqlite3_step(st);
        if (sqlite3_changes(raw.db()) < 1)
            continue;
        ++written;
        if (move) {
            sqlite3_reset(move);
            sqlite3_bind_text(move, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(move, 2, r.key);
            sqlite3_step(move);
        }
    }
    sqlite3_finalize(st);
    return written;
}

// The header of a new month: the newest month's date checked, the number drawn, the row written.
sqlite3_int64 rawHeader(Raw &raw, const CareKind &kind, const QDate &monthEnd)
{
    const MonthHeaderSql h = monthHeaderSql(kind);
    raw.run(h.newest);
    const sqlite3_int64 jhbh = raw.maxOf(kind.header.toString()) + 1;
    raw.run(h.insert, {jhbh, toIsoDate(monthEnd), QString()});
    return jhbh;
}

int rawCarePlan(Raw &raw, const CareKind &kind, const QDate &monthEnd, const QDate &today)
{
    raw.exec("BEGIN IMMEDIATE");
    const sqlite3_int64 jhbh = rawHeader(raw, kind, monthEnd);
    const CarePlanSql s = carePlanSql(kind);
    const QDate planned = plannedDate(monthEnd, today);
    const QList<RawDue> due = rawDueRows(raw, s.definitions, [&](sqlite3_stmt *st) -> std::optional<QDate> {
        const RawDefinition d = definitionOf(st);
        if (d.cycle && d.last.isValid() && nextDueDate(d.last, *d.cycle, d.unit, kind.dayStep) < monthEnd)
            return planned;
        return std::nullopt;
    });
    sqlite3_stmt *move = kind.planMovesLastDate ? raw.prepare(s.moveLastDate) : nullptr;
    const int rows = rawInsertDue(raw, s.insertRow, jhbh, due, move);
    sqlite3_finalize(move);
    raw.exec("COMMIT");
    return rows;
}

int rawIntactness(Raw &raw, const QSqlDatabase &scopeDb, const QDate &monthEnd)
{
    raw.exec("BEGIN IMMEDIATE");
    const sqlite3_int64 jhbh = rawHeader(raw, careKind(Care::Whqk), monthEnd);
    const IntactnessMonthSql s = intactnessMonthSql(scopeDb, qint32(jhbh), qint32(jhbh - 1));
    int rows = 0;
    if (jhbh == 1) {
        rows = raw.run(s.first.sql, s.first.binds);
    } else {
        rows = raw.run(s.copyRows.sql, s.copyRows.binds);
        rows += raw.run(s.copyItems.sql, s.copyItems.binds);
    }
    raw.exec("COMMIT");
    return rows;
}

int rawHours(Raw &raw, const QDate &monthEnd)
{
    raw.exec("BEGIN IMMEDIATE");
    const sqlite3_int64 jhbh = rawHeader(raw, careKind(Care::Tsqk), monthEnd);
    const HoursMonthSql s = hoursMonthSql();
    int rows = raw.run(s.machines, {jhbh});
    const QString month = toDotMonth(monthEnd) + QLatin1Char('*');
    // Each select read to its end first, then its updates, as the generator does.
    const auto each = [&](const QString &select, const QVariantList &binds, const QString &update,
                          const std::function<QVariantList(sqlite3_stmt *)> &valuesOf) {
        QList<QVariantList> values;
        sqlite3_stmt *st = raw.prepare(select);
        Raw::bind(st, binds);
        while (sqlite3_step(st) == SQLITE_ROW)
            values.append(valuesOf(st));
        sqlite3_finalize(st);
        sqlite3_stmt *u = raw.prepare(update);
        for (const QVariantList &v : std::as_const(values)) {
            Raw::bind(u, v);
            sqlite3_step(u);
        }
        sqlite3_finalize(u);
    };
    each(s.accidents, {month}, s.setAccidents, [&](sqlite3_stmt *st) {
        return QVariantList{sqlite3_column_double(st, 1), sqlite3_column_int64(st, 2), jhbh, sqlite3_column_int64(st, 0)};
    });
    each(s.faults, {month}, s.setFaults, [&](sqlite3_stmt *st) {
        return QVariantList{sqlite3_column_double(st, 1), jhbh, sqlite3_column_int64(st, 0)};
    });
    each(s.figures, {jhbh}, s.setFigures, [](sqlite3_stmt *st) {
        const FirstIndicators f = firstIndicators(sqlite3_column_double(st, 1), sqlite3_column_double(st, 2),
                                                  sqlite3_column_double(st, 3), sqlite3_column_double(st, 4));
        return QVariantList{f.sbklyl, f.sblyl, f.gzpl, sqlite3_column_int64(st, 0)};
    });
    rows += raw.run(s.departments, {jhbh, jhbh});
    raw.exec("COMMIT");
    return rows;
}

int rawForecast(Raw &raw, const ForecastKind &f, const QDate &start, const QDate &end, const QDate &today)
{
    const CareKind &kind = careKind(f.care);
    const ForecastSql s = forecastSql(f);
    raw.exec("BEGIN IMMEDIATE");
    const sqlite3_int64 jhbh = raw.maxOf(f.header.toString()) + 1;
    raw.run(s.header, {jhbh, toIsoDate(today), toIsoDate(start), toIsoDate(end)});
    const QList<RawDue> due = rawDueRows(raw, s.definitions, [&](sqlite3_stmt *st) -> std::optional<QDate> {
        const RawDefinition d = definitionOf(st);
        if (!d.cycle || *d.cycle <= 0 || !d.last.isValid())
            return std::nullopt;
        return forecastDate(d.last, *d.cycle, d.unit, kind.dayStep, start, end);
    });
    const int rows = rawInsertDue(raw, s.insertRow, jhbh, due);
    raw.exec("COMMIT");
    return rows;
}

// What a window reads when it opens on the newest month, read by the bare engine with the same
// statements: the months, the remark, the machines (in the status of the first tab, for an
// execution window), the first machine's labels and rows. Every value is taken as text, as the
// windows take it. Returns the number of machines.
int rawWindowReading(Raw &raw, const CareKind &kind, std::span<const GridColumn> columns, const QString &status)
{
    const auto readAll = [&](const QString &sql, const QVariantList &binds, QList<QStringList> *out) {
        sqlite3_stmt *st = raw.prepare(sql);
        Raw::bind(st, binds);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row << text(st, c);
            out->append(row);
        }
        sqlite3_finalize(st);
    };
    QList<QStringList> months, remark, machines, labels, rows;
    readAll(QStringLiteral("SELECT jhbh,jhsj FROM %1 ORDER BY jhsj DESC,jhbh DESC").arg(kind.header), {}, &months);
    const qint64 jhbh = months.value(0).value(0).toLongLong();
    readAll(QStringLiteral("SELECT bz FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}, &remark);
    const QStringView statusColumn = status.isEmpty() ? QStringView() : kind.status;
    readAll(planMachinesSql(kind.rows, statusColumn), status.isEmpty() ? QVariantList{jhbh} : QVariantList{jhbh, status},
            &machines);
    const qint64 first = machines.value(0).value(0).toLongLong();
    readAll(machineLabelsSql(kind.rows), {first}, &labels);
    const RowSource source{kind.rows, kind.point, kind.status, {}};
    readAll(planRowsSql(source, columns, !status.isEmpty()),
            status.isEmpty() ? QVariantList{jhbh, first} : QVariantList{jhbh, first, status}, &rows);
    return int(machines.size());
}

// What a checkpoint definition window reads at opening: the keys of the machines with rows in
// number order, number and name of the first page of them, then the first machine's rows.
int rawDefinitionReading(Raw &raw, const DefinitionKind &kind)
{
    QVariantList keys;
    sqlite3_stmt *st = raw.prepare(QStringLiteral("SELECT EQUIPMENTID FROM BASEDATA WHERE EQUIPMENTID IN (SELECT DISTINCT "
                                                  "sbnm FROM %1)")
                                       .arg(kind.table)
                                   + kOrderByEquipmentNo);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys << sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    const QVariantList page = keys.mid(0, MachineListModel::kPage);
    raw.run(QStringLiteral("SELECT EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME FROM BASEDATA WHERE EQUIPMENTID IN (%1)")
                .arg(QStringList(page.size(), QStringLiteral("?")).join(u',')),
            page);
    raw.run(kind.rowsSelect(DefinitionKind::Source::Items, DefinitionKind::Filter::Machine), {keys.value(0)});
    return int(keys.size());
}

struct Timed {
    double ms = 0;
    int rows = 0;
};

template <class Work>
Timed timed(Work work)
{
    QElapsedTimer t;
    t.start();
    Timed r;
    r.rows = work();
    r.ms = t.nsecsElapsed() / 1e6;
    return r;
}

// The median of three runs, for figures that read without writing.
template <class Work>
Timed median(Work work)
{
    QList<Timed> runs{timed(work), timed(work), timed(work)};
    std::sort(runs.begin(), runs.end(), [](const Timed &a, const Timed &b) { return a.ms < b.ms; });
    return runs.at(1);
}

void print(const QString &what, const Timed &ours, const Timed &raw)
{
    std::printf("%-28s %8d %8d %10.1f %10.1f %7.2f%s\n", qPrintable(what), ours.rows, raw.rows, ours.ms, raw.ms,
                raw.ms > 0 ? ours.ms / raw.ms : 0.0, ours.rows == raw.rows ? "" : "  (rows differ)");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_plans <plant folder>\n");
        return 2;
    }
    // Two copies of the plant: one for the generators, one for the bare engine.
    QTemporaryDir ours;
    QTemporaryDir bare;
    for (const QTemporaryDir *dir : {&ours, &bare}) {
        QDir().mkpath(dataDir(dir->path()));
        if (!QFile::copy(equipmentDbPath(QString::fromLocal8Bit(argv[1])), equipmentDbPath(dir->path()))) {
            std::fprintf(stderr, "no plant under %s\n", argv[1]);
            return 1;
        }
    }
    DbError err;
    Connection connection = Connection::openEquipment(ours.path(), &err);
    if (err) {
        std::fprintf(stderr, "%s\n", qPrintable(err.text));
        return 1;
    }
    const QSqlDatabase db = connection.db();
    Raw raw(equipmentDbPath(bare.path()));
    const int machines = sql::scalar(db, QStringLiteral("SELECT count(*) FROM basedata")).toInt();
    const QDate today(2026, 12, 13);
    const QDate monthEnd(2026, 12, 31);

    std::printf("plant of %d machines; ratio = ours / bare SQLite\n\n", machines);
    std::printf("%-28s %8s %8s %10s %10s %7s\n", "generator", "rows", "sqlite", "ours ms", "sqlite ms", "ratio");
    for (const CareKind &k : careKinds()) {
        if (!k.isCare())
            continue;
        const Timed o = timed([&] { return generateMonth(db, k, 2026, 12, QString(), today).rows; });
        const Timed r = timed([&] { return rawCarePlan(raw, k, monthEnd, today); });
        print(QStringLiteral("month plan ") + k.key.toString(), o, r);
    }
    for (const int month : {11, 12}) {
        const QDate end = lastDayOfMonth(2026, month);
        const Timed o = timed([&] { return generateMonth(db, careKind(Care::Whqk), 2026, month, QString(), today).rows; });
        const Timed r = timed([&] { return rawIntactness(raw, db, end); });
        print(month == 11 ? QStringLiteral("intactness, first month") : QStringLiteral("intactness, copied month"), o, r);
        if (month == 11) {
            // The first month's item results, as the month window takes them, for the copy to carry.
            const QString items = QStringLiteral(
                "INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,whbz,zx,wh,fs,bz) SELECT m.jhbh,m.sbnm,x.xmbh,x.xmmc,x.whbz,x.zx,"
                "'是',x.fs,'' FROM whqk_mx m,wh_xmdy x WHERE x.sbnm=m.sbnm");
            sql::exec(db, items);
            raw.run(items);
        }
    }
    {
        const Timed o = timed([&] { return generateMonth(db, careKind(Care::Tsqk), 2026, 12, QString(), today).rows; });
        const Timed r = timed([&] { return rawHours(raw, monthEnd); });
        print(QStringLiteral("running hours"), o, r);
    }
    const QDate start(2027, 1, 1);
    const QDate end(2027, 3, 31);
    for (const ForecastKind &f : forecastKinds()) {
        const Timed o = timed([&] { return generateForecast(db, f, start, end, today).rows; });
        const Timed r = timed([&] { return rawForecast(raw, f, start, end, today); });
        print(QStringLiteral("forecast ") + f.tag.mid(5).toString(), o, r);
    }

    // The definition windows: built, filled and shown (the median of three openings).
    std::printf("\n%-28s %8s %8s %10s %10s %7s\n", "definition window", "machines", "sqlite", "ours ms", "sqlite ms",
                "ratio");
    set_shared_connection(db);
    for (const KindId id : {KindId::Dj, KindId::Ztjc}) {
        const Timed o = median([&] {
            Form_djdy w(db, id, nullptr);
            w.show();
            app.processEvents();
            return w.findChild<MachineList *>(QStringLiteral("List1"))->count();
        });
        const Timed r = median([&] { return rawDefinitionReading(raw, templateKind(id)); });
        print(templateKind(id).window.formName, o, r);
    }

    // The windows on the month just made: built, filled and shown (the median of three openings).
    std::printf("\n%-28s %8s %8s %10s %10s %7s\n", "window on the newest month", "machines", "sqlite", "ours ms",
                "sqlite ms", "ratio");
    for (const Care care : {Care::Djjh, Care::Ztjcjh}) {
        const CareKind &kind = careKind(care);
        const PointPlanView &planView = checkpointPlanView(care);
        const Timed o = median([&] {
            PointPlanForm w(planView, nullptr);
            w.show();
            app.processEvents();
            return w.machineList()->count();
        });
        const Timed r = median([&] { return rawWindowReading(raw, kind, planView.columns, {}); });
        print(planView.formName.toString(), o, r);
        const ExecutionView &executionView = checkpointExecutionView(care);
        const Timed oe = median([&] {
            ExecutionForm w(executionView, nullptr);
            w.show();
            app.processEvents();
            return w.machineList()->count();
        });
        const Timed re = median([&] { return rawWindowReading(raw, kind, executionView.columns, kNotDone.toString()); });
        print(executionView.formName.toString(), oe, re);
    }
    return 0;
}
