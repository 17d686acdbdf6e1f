// bench_depreciation [machines]
// Times, on a generated plant (20,000 machines unless told), the monthly depreciation run over the
// whole ledger: the backups of every machine, the month of every depreciable one, the sealing
// months, the excluded machines and the new period, in one transaction. Beside it bare SQLite does
// the same reads and updates, with the same arithmetic, in one transaction. Runs of the two
// alternate, each depreciating the next month, so both work on the same kind of ledger.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "depreciation/DepreciationRules.h"
#include "depreciation/DepreciationRun.h"

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sqlite3.h>

#include <vector>

using namespace qorva;
using namespace qorva::ledger;

using bench::rawExec;

namespace {

// Prepares `sql` on `db` or ends the process with the statement text and SQLite's message, so
// callers never check for failure. The caller owns the returned statement and must finalize it.
sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db));
    return st;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so callers can pass temporaries
// such as `key` or a term's pattern.
void bindText(sqlite3_stmt *st, int i, const QByteArray &text)
{
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Reads the column's UTF-8 bytes with their exact length. A NULL column gives a null pointer and 0
// bytes, which becomes an empty QString.
QString columnText(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// Keeps NULL apart from 0.0. The caller can then tell a missing value from a zero one, as the
// pure-value check in bareRun needs.
std::optional<double> columnDouble(sqlite3_stmt *st, int i)
{
    return sqlite3_column_type(st, i) == SQLITE_NULL ? std::nullopt : std::optional<double>(sqlite3_column_double(st, i));
}

// The flagged code positions as (column, pattern) terms.
struct Term {
    // The quoted, table-qualified column the term tests: SORT, LABEL or CHARACTER of BASEDATA.
    QByteArray column;
    // A LIKE pattern with the code at its position and '_' at every other position.
    QByteArray pattern;
};

// Turns each itemcode row flagged ifzhejiu = 1 into a term. For example, item 类别 with CodeNo " 2"
// and code "X" gives width 3 and the pattern "_X_" on SORT. Item 特征 has width 2 and item 标识 maps
// to LABEL.
std::vector<Term> rawTerms(sqlite3 *db)
{
    std::vector<Term> out;
    sqlite3_stmt *st =
        prepare(db, "SELECT Item, CodeNo, code, Explain FROM itemcode WHERE ifzhejiu = 1 ORDER BY Item, CodeNo, code");
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString item = columnText(st, 0);
        // A CodeNo that is not a number gives 0, which the position check below skips.
        const int position = columnText(st, 1).trimmed().toInt();
        const QByteArray code = columnText(st, 2).toUtf8();
        const bool character = item == QStringLiteral("特征");
        const int width = character ? 2 : 3;
        // Other items, positions outside 1..width and empty codes are dropped rather than
        // producing a pattern of the wrong length.
        if ((item != QStringLiteral("类别") && item != QStringLiteral("标识") && !character) || position < 1
            || position > width || code.isEmpty())
            continue;
        QByteArray pattern;
        for (int p = 1; p <= width; ++p)
            pattern += p == position ? code : QByteArray("_");
        out.push_back({item == QStringLiteral("类别") ? "BASEDATA.\"SORT\"" : character ? "BASEDATA.\"CHARACTER\"" : "BASEDATA.\"LABEL\"",
                       pattern});
    }
    sqlite3_finalize(st);
    return out;
}

// Builds "col NOT LIKE ? ESCAPE '\'" style tests, joined by `joiner`, one placeholder per term in
// vector order. bindPatterns must bind them in that same order.
QByteArray joined(const std::vector<Term> &terms, const char *op, const char *joiner)
{
    QByteArray out;
    for (const Term &t : terms) {
        if (!out.isEmpty())
            out += joiner;
        out += t.column + op + " ? ESCAPE '\\'";
    }
    return out;
}

// Binds each term's pattern to parameters first, first+1, …, matching the placeholder order that
// joined wrote.
void bindPatterns(sqlite3_stmt *st, const std::vector<Term> &terms, int first)
{
    for (std::size_t i = 0; i < terms.size(); ++i)
        bindText(st, first + int(i), terms[i].pattern);
}

// The run as bare SQLite: the same statements, rows and arithmetic in one transaction.
void bareRun(sqlite3 *db)
{
    // IMMEDIATE takes the write lock before the first read, so every read below sees the ledger
    // this same transaction then writes.
    rawExec(db, "BEGIN IMMEDIATE");
    // Only the first parameter row by rowid is read. A NULL K reaches depreciationFactor as an
    // empty QVariant.
    sqlite3_stmt *st = prepare(db, "SELECT K, zjrq, lastdepreciated FROM parameter ORDER BY rowid LIMIT 1");
    sqlite3_step(st);
    const float k = depreciationFactor(sqlite3_column_type(st, 0) == SQLITE_NULL ? QVariant() : QVariant(sqlite3_column_double(st, 0)));
    const QString last = columnText(st, 2);
    sqlite3_finalize(st);
    // `period` becomes the new lastdepreciated at the end. `key` labels this run's backup rows in
    // huifu_zhejiu.
    const QByteArray period = periodAfter(last).toUtf8();
    const QByteArray key = periodKey(last).toUtf8();
    const std::vector<Term> terms = rawTerms(db);
    // Zeroes NULL values first, so DEPRECIATEDVALUE can later be read with sqlite3_column_double
    // without a NULL check.
    rawExec(db, "UPDATE basedata SET VALUE = COALESCE(VALUE, 0), PUREVALUE = COALESCE(PUREVALUE, 0), "
                "DEPRECIATEDVALUE = COALESCE(DEPRECIATEDVALUE, 0) "
                "WHERE VALUE IS NULL OR PUREVALUE IS NULL OR DEPRECIATEDVALUE IS NULL");

    // One machine as read. `stored` is PUREVALUE before recomputation. `depreciable` is the result
    // of the NOT LIKE test in column 10.
    struct Machine {
        qint64 id;
        DepreciationInput in;
        std::optional<double> stored;
        bool depreciable;
    };
    std::vector<Machine> machines;
    // Column 10 is 1 only when the machine matches none of the flagged patterns, since the tests
    // are joined with And.
    st = prepare(db, "SELECT EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, VALUE, PUREVALUE, DEPRECIATEDVALUE, canzhi, "
                     "LIFESPAN, SORT, LABEL, ("
                         + joined(terms, " NOT LIKE", " And ") + ") FROM basedata ORDER BY EQUIPMENTNO");
    bindPatterns(st, terms, 1);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Machine m;
        m.id = sqlite3_column_int64(st, 0);
        sqlite3_column_text(st, 1);
        sqlite3_column_text(st, 2);
        m.in.value = columnDouble(st, 3);
        m.stored = columnDouble(st, 4);
        m.in.depreciated = sqlite3_column_double(st, 5);
        m.in.canzhi = columnDouble(st, 6);
        if (sqlite3_column_type(st, 7) != SQLITE_NULL)
            m.in.lifespan = sqlite3_column_int64(st, 7);
        m.in.sort = columnText(st, 8);
        m.in.label = columnText(st, 9);
        m.depreciable = sqlite3_column_int(st, 10) == 1;
        machines.push_back(std::move(m));
    }
    sqlite3_finalize(st);

    st = prepare(db, "UPDATE basedata SET PUREVALUE = ? WHERE EQUIPMENTID = ?");
    for (Machine &m : machines) {
        // The net value is recomputed from the original value (0 when NULL) and the depreciated
        // amount. It is written back only when the stored value was NULL or differs, so unchanged
        // rows cost no write.
        m.in.pure = recomputedNetValue(m.in.value.value_or(0.0), m.in.depreciated);
        if (!m.stored || *m.stored != m.in.pure) {
            sqlite3_bind_double(st, 1, m.in.pure);
            sqlite3_bind_int64(st, 2, m.id);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    // Backs up every machine under `key` after the net values are rewritten. ON CONFLICT
    // overwrites an earlier backup of the same period instead of failing. The WHERE true is what
    // lets SQLite parse an upsert after INSERT … SELECT.
    st = prepare(db, "INSERT INTO huifu_zhejiu (zjrq, equipmentid, jingzhi, yizje, yuezje, xdxs, dqfc) "
                     "SELECT ?, EQUIPMENTID, PUREVALUE, DEPRECIATEDVALUE, MONTHDEPRECIATIONVALUE, NEWQUOTIETY, SEALEDNOW "
                     "FROM basedata WHERE true ON CONFLICT (zjrq, equipmentid) DO UPDATE SET jingzhi = excluded.jingzhi, "
                     "yizje = excluded.yizje, yuezje = excluded.yuezje, xdxs = excluded.xdxs, dqfc = excluded.dqfc");
    bindText(st, 1, key);
    sqlite3_step(st);
    sqlite3_finalize(st);

    st = prepare(db, "UPDATE basedata SET PUREVALUE = ?, DEPRECIATEDVALUE = ?, NEWQUOTIETY = ?, "
                     "MONTHDEPRECIATIONRATE = ?, MONTHDEPRECIATIONVALUE = ? WHERE EQUIPMENTID = ?");
    // Only depreciable machines are updated, and only those for which depreciateMonth returns a
    // month. A nullopt leaves the row as it is.
    for (const Machine &m : machines) {
        if (!m.depreciable)
            continue;
        const std::optional<MonthDepreciation> d = depreciateMonth(m.in, k);
        if (!d)
            continue;
        sqlite3_bind_double(st, 1, d->pure);
        sqlite3_bind_double(st, 2, d->depreciated);
        sqlite3_bind_double(st, 3, d->newness);
        sqlite3_bind_double(st, 4, d->rate);
        sqlite3_bind_double(st, 5, d->monthly);
        sqlite3_bind_int64(st, 6, m.id);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // COALESCE makes a NULL SEALEDNOW count as 0, so it becomes 1 for every label starting with
    // '3'.
    rawExec(db, "UPDATE basedata SET SEALEDNOW = COALESCE(SEALEDNOW, 0) + 1 WHERE LABEL LIKE '3%'");
    // Machines that match any flagged pattern (the tests are joined with Or) get a monthly amount
    // of 0.
    st = prepare(db, "UPDATE basedata SET MONTHDEPRECIATIONVALUE = 0 WHERE (" + joined(terms, " LIKE", " Or ") + ")");
    bindPatterns(st, terms, 1);
    sqlite3_step(st);
    sqlite3_finalize(st);
    // MIN(rowid) targets the same parameter row that was read with ORDER BY rowid LIMIT 1.
    st = prepare(db, "UPDATE parameter SET lastdepreciated = ? WHERE rowid = (SELECT MIN(rowid) FROM parameter)");
    bindText(st, 1, period);
    sqlite3_step(st);
    sqlite3_finalize(st);
    rawExec(db, "COMMIT");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const test::PlantOptions options = bench::plantOptions(argc, argv);
    test::TempBase tb;
    if (!bench::generatePlant(tb, options, out))
        return 1;
    QSqlDatabase db = tb.equipment();
    // residual rates, a few marked machines, the parameters
    sql::exec(db, QStringLiteral("UPDATE basedata SET canzhi = 5"));
    // Every seventh key gets '8' as the third character of its label.
    sql::exec(db, QStringLiteral("UPDATE basedata SET LABEL = substr(LABEL, 1, 2) || '8' WHERE EQUIPMENTID % 7 = 0"));
    sql::exec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (2, '2005.01', '2005.06')"));
    // This count only feeds the header line. It uses fixed patterns, not the itemcode flags the
    // runs use.
    const qint64 depreciable = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM basedata WHERE LABEL NOT LIKE '1__' "
                                                              "AND LABEL NOT LIKE '2__' AND LABEL NOT LIKE '3__' "
                                                              "AND LABEL NOT LIKE '__X'"))
                                   .toLongLong();
    out << options.machines << " machines, " << depreciable << " depreciable" << Qt::endl;

    const DepreciationRun run(db);
    qint64 steps = 0;
    auto ours = [&] {
        RunOutcome outcome;
        QString refusal;
        // The progress callback only counts phases. Any error text or refusal ends the benchmark
        // through qFatal below.
        const DbError e = run.run({}, &outcome, &refusal, [&steps](RunPhase, const QString &, const QString &) { ++steps; });
        if (e || !outcome.ran)
            qFatal("run failed: %s%s", qPrintable(e.text), qPrintable(refusal));
    };
    ours(); // the first run recomputes the generated net values; the others are the monthly work

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 5000);
    rawExec(raw, "PRAGMA journal_mode=WAL"); // as the suite's connections
    rawExec(raw, "PRAGMA synchronous=NORMAL");

    // Each iteration times our run and then the bare run. Each run reads the lastdepreciated the
    // previous one wrote and advances it by one period, so the ledger moves forward two months per
    // iteration.
    QList<double> oursMs, bareMs;
    for (int i = 0; i < bench::kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        ours();
        oursMs << t.nsecsElapsed() / 1e6;
        t.restart();
        bareRun(raw);
        bareMs << t.nsecsElapsed() / 1e6;
    }
    sqlite3_close(raw);
    // The final period is printed, which shows that every run actually advanced the ledger.
    out << "last period depreciated "
        << sql::scalar(db, QStringLiteral("SELECT lastdepreciated FROM parameter")).toString() << Qt::endl;
    bench::printLine(out, "monthly depreciation run", bench::median(oursMs), bench::median(bareMs));
    return 0;
}
