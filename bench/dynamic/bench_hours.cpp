// Times the running-hours month on a generated plant (build/bin/plantgen 20000 <folder>): the
// month made from the definitions, the month window opening on it, the actual hours of every
// machine set at once with their indicators, and the department figures computed from the
// machines; each beside bare SQLite doing the same rows with the same statements.
// Usage: bench_hours <plant folder>. Prints rows, milliseconds and the ratio ours / bare SQLite.
#include "BenchRaw.h"

#include "hours/core/HoursEdits.h"
#include "hours/core/HoursRows.h"
#include "hours/gui/Form_tsqk.h"
#include "plans/core/Generator.h"
#include "plans/core/HoursIndicators.h"

#include <QTableView>

using namespace qorva;
using namespace tarvel;

using bench::best;
using bench::line;
using bench::rawRun;

namespace {

// A writing bare connection on the same file.
class RawWriter {
public:
    explicit RawWriter(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(m_db, "PRAGMA busy_timeout=5000", nullptr, nullptr, nullptr);
    }
    ~RawWriter() { sqlite3_close(m_db); }
    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        return st;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Binds doubles from `first` on, then runs `st` to its end.
void step(sqlite3_stmt *st, std::initializer_list<double> values)
{
    sqlite3_reset(st);
    int i = 1;
    for (double v : values)
        sqlite3_bind_double(st, i++, v);
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
}

// The batch of actual hours: for every machine, its hours, its figures read back and its six
// indicators written, in one transaction.
void rawBatch(RawWriter &raw, qint32 jhbh, const QList<qint32> &keys, double sdts)
{
    raw.exec("BEGIN IMMEDIATE");
    sqlite3_stmt *newest = raw.prepare("SELECT jhbh FROM ts_qk_ml ORDER BY jhsj DESC LIMIT 1");
    sqlite3_step(newest);
    sqlite3_finalize(newest);
    sqlite3_stmt *hours = raw.prepare("UPDATE ts_qk_mx SET sdts=? WHERE jhbh=? AND sbnm=?");
    sqlite3_stmt *figures = raw.prepare("SELECT jhts,zdts,sdts,gztj,sgtj,sgcs FROM ts_qk_mx WHERE jhbh=? AND sbnm=?");
    sqlite3_stmt *indicators = raw.prepare(
        "UPDATE ts_qk_mx SET sbklyl=?,sblyl=?,sbyxlyl=?,sgpl=?,gzpl=?,gztjl=? WHERE jhbh=? AND sbnm=?");
    for (const qint32 key : keys) {
        step(hours, {sdts, double(jhbh), double(key)});
        sqlite3_reset(figures);
        sqlite3_bind_int64(figures, 1, jhbh);
        sqlite3_bind_int64(figures, 2, key);
        QList<HoursFigures> rows;
        while (sqlite3_step(figures) == SQLITE_ROW)
            rows.append({sqlite3_column_double(figures, 0), sqlite3_column_double(figures, 1),
                         sqlite3_column_double(figures, 2), sqlite3_column_double(figures, 3),
                         sqlite3_column_double(figures, 4), sqlite3_column_double(figures, 5)});
        for (const HoursFigures &f : std::as_const(rows)) {
            const HoursIndicators i = hoursIndicators(f);
            step(indicators, {i.sbklyl, i.sblyl, i.sbyxlyl, i.sgpl, i.gzpl, i.gztjl, double(jhbh), double(key)});
        }
    }
    for (sqlite3_stmt *st : {hours, figures, indicators})
        sqlite3_finalize(st);
    raw.exec("COMMIT");
}

// The department calculation: the grouped sums and averages, then one update per group.
int rawCalculate(RawWriter &raw, qint32 jhbh)
{
    raw.exec("BEGIN IMMEDIATE");
    sqlite3_stmt *groups = raw.prepare(
        "SELECT sum(jhts),sum(zdts),sum(sdts),sum(gztj),sum(sgtj),sum(sgcs),avg(sbklyl),avg(sblyl),avg(sbyxlyl),"
        "avg(sgpl),avg(gzpl),avg(gztjl),sybm FROM ts_qk_mx WHERE jhbh=? GROUP BY sybm");
    sqlite3_bind_int64(groups, 1, jhbh);
    QList<QList<double>> values;
    QList<QByteArray> names;
    while (sqlite3_step(groups) == SQLITE_ROW) {
        QList<double> v;
        for (int c = 0; c < 12; ++c)
            v << sqlite3_column_double(groups, c);
        values << v;
        names << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(groups, 12)));
    }
    sqlite3_finalize(groups);
    sqlite3_stmt *update = raw.prepare("UPDATE ts_qk_mx_bm SET jhts=?,zdts=?,sdts=?,gztj=?,sgtj=?,sgcs=?,sbklyl=?,"
                                       "sblyl=?,sbyxlyl=?,sgpl=?,gzpl=?,gztjl=? WHERE jhbh=? AND sybm=?");
    for (int g = 0; g < values.size(); ++g) {
        sqlite3_reset(update);
        for (int c = 0; c < 12; ++c)
            sqlite3_bind_double(update, c + 1, values[g][c]);
        sqlite3_bind_int64(update, 13, jhbh);
        sqlite3_bind_text(update, 14, names[g].constData(), int(names[g].size()), SQLITE_STATIC);
        sqlite3_step(update);
    }
    sqlite3_finalize(update);
    raw.exec("COMMIT");
    return int(values.size());
}

} // namespace

int main(int argc, char *argv[])
{
    bench::PlantBench start(argc, argv, "bench_hours <plant folder>");
    if (start.exitCode())
        return start.exitCode();
    bench::PlantCopy &plant = start.plant();
    const QSqlDatabase db = plant.db();
    std::printf("plant: %lld machines, %lld running-hours definitions\n\n", plant.count("basedata"),
                plant.count("ts_dy"));
    const GenerateResult month = generateMonth(db, careKind(Care::Tsqk), 2026, 12, QString(), QDate(2026, 12, 13));
    if (!month.done()) {
        std::fprintf(stderr, "no month: %s\n", qPrintable(month.error.text));
        return 1;
    }
    const qint32 jhbh = month.jhbh;
    bench::header();

    // Opening the window: the months, the machine rows and the department rows of the newest.
    {
        int rows = 0;
        const double ours = best([&] {
            Form_tsqk w(nullptr);
            rows = w.findChild<QTableView *>(QStringLiteral("DataGrid_sb"))->model()->rowCount();
        });
        const double bare = best([&] {
            rawRun(plant.raw(), SqlStatement{QStringLiteral("SELECT jhbh,jhsj FROM ts_qk_ml ORDER BY jhsj DESC"), {}});
            rawRun(plant.raw(), SqlStatement{hoursMachineRowsSql(), {jhbh}});
            rawRun(plant.raw(), SqlStatement{hoursDepartmentRowsSql(), {jhbh}});
        });
        line("running-hours month window opens", rows, ours, bare);
    }

    QList<qint32> keys;
    MachineRows machines; // as the batch dialog lists them
    for (const HoursRow &r : readHoursMachineRows(db, jhbh)) {
        keys << r.sbnm;
        machines << MachineRow{r.sbnm, r.sbbh, r.sbmc};
    }

    RawWriter raw(QDir(plant.db().databaseName()).absolutePath());
    {
        const double ours = best([&] { setActualHours(db, jhbh, month.dates, machines, 160); });
        const double bare = best([&] { rawBatch(raw, jhbh, keys, 160); });
        line("actual hours of every machine", int(keys.size()), ours, bare);
    }
    {
        const double ours = best([&] { calculateDepartments(db, jhbh, month.dates); });
        int groups = 0;
        const double bare = best([&] { groups = rawCalculate(raw, jhbh); });
        line("department figures computed", groups, ours, bare);
    }
    return 0;
}
