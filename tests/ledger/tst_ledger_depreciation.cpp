// The ledger's depreciation without windows: the month's arithmetic, the periods, the run with its
// backups, exclusions and sealing months, the restore, the parameters and residual rates, and the
// machine condition of the residual-rate window.
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "LedgerRows.h"
#include "depreciation/DepreciableCondition.h"
#include "depreciation/DepreciationBackups.h"
#include "depreciation/DepreciationParameters.h"
#include "depreciation/DepreciationRules.h"
#include "depreciation/DepreciationRun.h"
#include "shared/Rounding.h"

#include <QSqlRecord>
#include <QTest>

// Tests the ledger's depreciation on a fresh temporary base in each test. The pure functions
// (monthly arithmetic, period strings and total texts) are checked directly. DepreciationRun is
// then driven over seeded basedata rows and checked through the machine columns, the huifu_zhejiu
// backup rows and the parameter row. DepreciationBackups undoes runs by period key, and
// DepreciationParameters saves K, the start month and residual rates while reporting conflicts
// with changes made since its read. A picker condition filters the machines the residual-rate
// window lists, and helpers seed machines and snapshot tables so a refused or failed run can be
// shown to leave every row as it was.
Q_DECLARE_METATYPE(qorva::picker::ConditionTerm)

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::TempBase;

namespace {

// The machine of the worked example: acquisition value 100000, residual rate 5 %, ten years,
// net value 60000 after 40000 of depreciation.
qint64 addExample(TempBase &tb, const QString &no, const QVariant &label, const QString &sort = QStringLiteral("YJZ"))
{
    const qint64 id = tb.addMachine(TempBase::Machine{no, QStringLiteral("车床"), 0, sort});
    // Every example machine gets the same figures, so all expected values below follow from one
    // calculation: residual value 5000 (5 % of 100000) and 120 months of life. The seeded monthly
    // amount of 100 and SEALEDNOW 2 differ from what a run writes, so skipped or cleared machines
    // stay visible.
    mustExec(tb.equipment(),
             QStringLiteral("UPDATE basedata SET LABEL = ?, VALUE = 100000, canzhi = 5, LIFESPAN = 10, PUREVALUE = 60000, "
                            "DEPRECIATEDVALUE = 40000, MONTHDEPRECIATIONVALUE = 100, NEWQUOTIETY = 0.6, "
                            "MONTHDEPRECIATIONRATE = 0.001, SEALEDNOW = 2 WHERE EQUIPMENTID = ?"),
             {label, id});
    return id;
}

// Deletes every row first, so the parameter table holds exactly this one row; k is a QVariant so a
// row can carry a null K.
void setParameters(const QSqlDatabase &db, const QVariant &k, const QString &start, const QString &last)
{
    mustExec(db, QStringLiteral("DELETE FROM parameter"));
    mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (?, ?, ?)"), {k, start, last});
}

QString lastDepreciated(const QSqlDatabase &db)
{
    return sql::scalar(db, QStringLiteral("SELECT lastdepreciated FROM parameter")).toString();
}

// Everything the run and the restore may touch, row by row.
QList<QVariantList> snapshot(const QSqlDatabase &db)
{
    QList<QVariantList> out;
    // Covers the three tables a run or restore writes, each ordered by its keys, so two snapshots
    // compare equal only when the same rows hold the same values.
    const char *const queries[] = {
        "SELECT EQUIPMENTID, VALUE, PUREVALUE, DEPRECIATEDVALUE, MONTHDEPRECIATIONVALUE, MONTHDEPRECIATIONRATE, "
        "NEWQUOTIETY, SEALEDNOW FROM basedata ORDER BY EQUIPMENTID",
        "SELECT zjrq, equipmentid, jingzhi, yizje, yuezje, xdxs, dqfc FROM huifu_zhejiu ORDER BY zjrq, equipmentid",
        "SELECT K, zjrq, lastdepreciated FROM parameter"};
    for (const char *text : queries) {
        QSqlQuery q = sql::run(db, QString::fromLatin1(text));
        while (q.next()) {
            QVariantList row;
            // Copies every column the query returns, so a column added to a query needs no change
            // here.
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            out << row;
        }
    }
    return out;
}

// The columns the restore writes back, machine by machine.
QList<QVariantList> restoredColumns(const QSqlDatabase &db)
{
    QList<QVariantList> out;
    // Only the columns the backups hold come back: the run's backup check pairs jingzhi, yizje,
    // yuezje, xdxs and dqfc with PUREVALUE, DEPRECIATEDVALUE, MONTHDEPRECIATIONVALUE, NEWQUOTIETY
    // and SEALEDNOW.
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT EQUIPMENTID, PUREVALUE, DEPRECIATEDVALUE, MONTHDEPRECIATIONVALUE, "
                                              "NEWQUOTIETY, SEALEDNOW FROM basedata ORDER BY EQUIPMENTID"));
    while (q.next())
        out << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
    return out;
}

RunOutcome mustRun(const QSqlDatabase &db)
{
    RunOutcome out;
    QString refusal;
    // An empty expected period is passed; the refusal rows show that a non-empty one is compared
    // with the period the run would produce.
    const DbError e = DepreciationRun(db).run({}, &out, &refusal);
    // A database error and a refusal are both fatal and end the whole test program, so this is
    // used only where the run must succeed.
    if (e || !refusal.isEmpty())
        qFatal("run failed: %s%s", qPrintable(e.text), qPrintable(refusal));
    return out;
}

QStringList numbers(const QList<RateMachine> &rows)
{
    QStringList out;
    // Keeps the order the query returns, so the expected found lists also check the ordering.
    for (const RateMachine &r : rows)
        out << r.no;
    return out;
}

} // namespace

// Each data function feeds the test of the same name row by row, and each database test builds its
// own TempBase, so no test relies on another's rows.
class TstLedgerDepreciation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arithmetic_data();
    void arithmetic();
    void periods_data();
    void periods();
    void totalTexts();
    void runDepreciatesAndBacksUp();
    void runRefuses_data();
    void runRefuses();
    void failedRunChangesNothing();
    void restoreGivesBackExactValues();
    void exclusions_data();
    void exclusions();
    void parametersSave();
    void parametersKeepOtherChanges();
    void machineCondition_data();
    void machineCondition();
};

// ---- the month's arithmetic ----------------------------------------------------------------------

void TstLedgerDepreciation::arithmetic_data()
{
    // Null QVariants in value, canzhi, lifespan and k leave the matching DepreciationInput member
    // unset or pass a null K.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("pure");
    QTest::addColumn<QVariant>("canzhi");
    QTest::addColumn<QVariant>("lifespan");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariant>("k");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<double>("monthly");
    QTest::addColumn<double>("newPure");
    QTest::addColumn<double>("newDepreciated");
    QTest::addColumn<double>("newness");
    QTest::addColumn<double>("rate");
    // Unmarked worked row: (100000 - 5000) / (10 × 12) = 791.666…, rounded to 791.67; pure 60000 -
    // 791.67 = 59208.33, depreciated 40791.67, newness 59208.33 / 100000 = 0.59 at two places,
    // rate 791.67 / 100000 = 0.007917 at six places.
    const QVariant v(100000.0), rate(5.0), life(10), none;
    // accumulated depreciation 40000 in every row
    QTest::newRow("unmarked") << v << 60000.0 << rate << life << "YJZ" << "   " << QVariant(2.0) << true << 791.67
                              << 59208.33 << 40791.67 << 0.59 << 0.007917;
    // Label 4A8 with sort YJZ and K 2 halves the month: 395.83, pure 59604.17, newness 0.596
    // rounded to 0.6, rate 0.003958.
    QTest::newRow("marked, K 2") << v << 60000.0 << rate << life << "YJZ" << "4A8" << QVariant(2.0) << true << 395.83
                                 << 59604.17 << 40395.83 << 0.6 << 0.003958;
    // A first SORT letter of lowercase a or uppercase B, a K of 0 and a null K each keep the full
    // 791.67 despite the label.
    QTest::newRow("marked, SORT a") << v << 60000.0 << rate << life << "aJZ" << "  8" << QVariant(2.0) << true << 791.67
                                    << 59208.33 << 40791.67 << 0.59 << 0.007917;
    QTest::newRow("marked, SORT B") << v << 60000.0 << rate << life << "BJZ" << "  8" << QVariant(2.0) << true << 791.67
                                    << 59208.33 << 40791.67 << 0.59 << 0.007917;
    QTest::newRow("marked, K 0") << v << 60000.0 << rate << life << "YJZ" << "  8" << QVariant(0.0) << true << 791.67
                                 << 59208.33 << 40791.67 << 0.59 << 0.007917;
    QTest::newRow("marked, K empty") << v << 60000.0 << rate << life << "YJZ" << "  8" << none << true << 791.67
                                     << 59208.33 << 40791.67 << 0.59 << 0.007917;
    // Capped at the residual value: only 5300 - 5000 = 300 is taken, so pure lands on 5000,
    // newness 0.05 and rate 300 / 100000 = 0.003.
    QTest::newRow("down to the residual value") << v << 5300.0 << rate << life << "YJZ" << "   " << none << true << 300.0
                                                << 5000.0 << 40300.0 << 0.05 << 0.003;
    // At or below the residual value nothing is taken and pure stays; newness still follows pure,
    // so 4000 / 100000 = 0.04 in the next row.
    QTest::newRow("at the residual value") << v << 5000.0 << rate << life << "YJZ" << "   " << none << true << 0.0
                                           << 5000.0 << 40000.0 << 0.05 << 0.0;
    QTest::newRow("below the residual value") << v << 4000.0 << rate << life << "YJZ" << "   " << none << true << 0.0
                                              << 4000.0 << 40000.0 << 0.04 << 0.0;
    // A null residual rate counts as none: 100000 / 120 = 833.33 a month.
    QTest::newRow("no residual rate") << v << 60000.0 << none << life << "YJZ" << "   " << none << true << 833.33
                                      << 59166.67 << 40833.33 << 0.59 << 0.008333;
    // A zero value still applies and takes nothing, giving newness and rate 0 instead of a
    // division by zero.
    QTest::newRow("value 0") << QVariant(0.0) << 0.0 << rate << life << "YJZ" << "   " << none << true << 0.0 << 0.0
                             << 40000.0 << 0.0 << 0.0;
    // A lifespan of 0 or null, or a null value, gives no result, so the remaining columns are
    // placeholders.
    QTest::newRow("lifespan 0") << v << 60000.0 << rate << QVariant(0) << "YJZ" << "   " << none << false << 0.0 << 0.0
                                << 0.0 << 0.0 << 0.0;
    QTest::newRow("no lifespan") << v << 60000.0 << rate << none << "YJZ" << "   " << none << false << 0.0 << 0.0 << 0.0
                                 << 0.0 << 0.0;
    QTest::newRow("no value") << none << 60000.0 << rate << life << "YJZ" << "   " << none << false << 0.0 << 0.0 << 0.0
                              << 0.0 << 0.0;
}

void TstLedgerDepreciation::arithmetic()
{
    QFETCH(QVariant, value);
    QFETCH(double, pure);
    QFETCH(QVariant, canzhi);
    QFETCH(QVariant, lifespan);
    QFETCH(QString, sort);
    QFETCH(QString, label);
    QFETCH(QVariant, k);
    DepreciationInput in;
    // Members are set only for non-null inputs, so the null rows exercise depreciateMonth's
    // handling of absent fields.
    if (!value.isNull())
        in.value = value.toDouble();
    in.pure = pure;
    // Fixed at 40000 to match every row's expected newDepreciated.
    in.depreciated = 40000;
    if (!canzhi.isNull())
        in.canzhi = canzhi.toDouble();
    if (!lifespan.isNull())
        in.lifespan = lifespan.toLongLong();
    in.sort = sort;
    in.label = label;
    // K goes through depreciationFactor, so the K rows test that mapping and the arithmetic
    // together.
    const std::optional<MonthDepreciation> d = depreciateMonth(in, depreciationFactor(k));
    QTEST(d.has_value(), "applies");
    // Without a result the placeholder columns are not compared.
    if (!d)
        return;
    QTEST(d->monthly, "monthly");
    QTEST(d->pure, "newPure");
    QTEST(d->depreciated, "newDepreciated");
    QTEST(d->newness, "newness");
    QTEST(d->rate, "rate");
}

void TstLedgerDepreciation::periods_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("key");
    // The next period rolls the year after December, and the key pads the month to two digits:
    // 2003.9 keys as 2003.09 while its successor is 2003.10.
    QTest::newRow("year end") << "2003.12" << "2004.01" << "2003.12";
    QTest::newRow("one-digit month") << "2003.9" << "2003.10" << "2003.09";
    QTest::newRow("two-digit month") << "2003.05" << "2003.06" << "2003.05";
    // Empty strings, strings without a point and month 13 give empty results from both functions.
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("no point") << "2003" << "" << "";
    QTest::newRow("month 13") << "2003.13" << "" << "";
}

void TstLedgerDepreciation::periods()
{
    QFETCH(QString, last);
    QTEST(periodAfter(last), "next");
    QTEST(periodKey(last), "key");
}

void TstLedgerDepreciation::totalTexts()
{
    // Totals round to two places with trailing zeros dropped: 1234.5678 shows as 1234.57, 100000.0
    // as 100000, a null total as 0.
    QCOMPARE(totalText(QVariant(59208.33)), QStringLiteral("59208.33"));
    QCOMPARE(totalText(QVariant(100000.0)), QStringLiteral("100000"));
    QCOMPARE(totalText(QVariant(1234.5678)), QStringLiteral("1234.57"));
    QCOMPARE(totalText(QVariant()), QStringLiteral("0"));
    // Newness is the first total over the second, 59208.33 / 100000 = 0.59; a null divisor gives
    // 0.
    QCOMPARE(totalNewnessText(QVariant(59208.33), QVariant(100000.0)), QStringLiteral("0.59"));
    QCOMPARE(totalNewnessText(QVariant(5.0), QVariant()), QStringLiteral("0"));
}

// ---- the run ----------------------------------------------------------------------------------

void TstLedgerDepreciation::runDepreciatesAndBacksUp()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // K 2 and a last period written without a leading zero, so the run must both advance to
    // 2003.10 and pad the backup key to 2003.09.
    setParameters(db, 2.0, QStringLiteral("2003.9"), QStringLiteral("2003.9"));
    const qint64 plain = addExample(tb, QStringLiteral("A01"), QStringLiteral("   "));
    const qint64 marked = addExample(tb, QStringLiteral("A02"), QStringLiteral("4A8"));
    const qint64 noLife = addExample(tb, QStringLiteral("A03"), QStringLiteral("   "));
    // A zero lifespan drops this machine from the arithmetic; PUREVALUE 1 shows whether the run
    // still recomputes it.
    mustExec(db, QStringLiteral("UPDATE basedata SET LIFESPAN = 0, PUREVALUE = 1 WHERE EQUIPMENTID = ?"), {noLife});
    // a backup of an earlier run under the same key is overwritten
    mustExec(db, QStringLiteral("INSERT INTO huifu_zhejiu (zjrq, equipmentid, jingzhi) VALUES ('2003.09', ?, 1)"), {plain});

    const RunOutcome out = mustRun(db);
    QVERIFY(out.ran);
    QCOMPARE(out.period, QStringLiteral("2003.10"));
    QCOMPARE(out.backupKey, QStringLiteral("2003.09"));
    // Two machines are depreciated; the A03 machine with no lifespan is not counted.
    QCOMPARE(out.depreciated, 2);
    QCOMPARE(lastDepreciated(db), QStringLiteral("2003.10"));

    QCOMPARE(column(db, plain, "MONTHDEPRECIATIONVALUE").toDouble(), 791.67);
    QCOMPARE(column(db, plain, "PUREVALUE").toDouble(), 59208.33);
    QCOMPARE(column(db, plain, "DEPRECIATEDVALUE").toDouble(), 40791.67);
    QCOMPARE(column(db, plain, "NEWQUOTIETY").toDouble(), 0.59);
    QCOMPARE(column(db, plain, "MONTHDEPRECIATIONRATE").toDouble(), 0.007917);
    // The 4A8 machine under K 2 takes half the plain amount, as in the arithmetic table.
    QCOMPARE(column(db, marked, "MONTHDEPRECIATIONVALUE").toDouble(), 395.83);
    // without a service life only the net value is recomputed
    QCOMPARE(column(db, noLife, "PUREVALUE").toDouble(), 60000.0);
    // Its monthly amount keeps the seeded 100, while PUREVALUE 60000 = VALUE - DEPRECIATEDVALUE
    // replaces the seeded 1.
    QCOMPARE(column(db, noLife, "MONTHDEPRECIATIONVALUE").toDouble(), 100.0);

    // one backup per machine under the last period, holding the values before the month
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu")), 3);
    // Three rows, not four: the earlier A01 backup under 2003.09 was replaced, and every row holds
    // the pre-run values, the undepreciated A03 included.
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu"),
                   QStringLiteral("zjrq = '2003.09' AND jingzhi = 60000 AND yizje = 40000 AND yuezje = 100 AND "
                                  "xdxs = 0.6 AND dqfc = 2")),
             3);

    // the second run continues from the first and backs up under its period
    const RunOutcome second = mustRun(db);
    // Each run keys its backups by the period before it, so the second run's rows sit under
    // 2003.10 beside the first's.
    QCOMPARE(second.period, QStringLiteral("2003.11"));
    QCOMPARE(second.backupKey, QStringLiteral("2003.10"));
    // 40791.67 + 791.67 = 41583.34: the second month starts from the stored result of the first.
    QCOMPARE(column(db, plain, "DEPRECIATEDVALUE").toDouble(), 41583.34);
    // Three new rows under the new key, added to the first run's three.
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu")), 6);
}

void TstLedgerDepreciation::runRefuses_data()
{
    QTest::addColumn<bool>("parameters");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refusal");
    // Without a parameter row, or with a last period that cannot be advanced, the run refuses with
    // the message named in the row.
    QTest::newRow("no parameters") << false << "" << "" << kNoParameters;
    QTest::newRow("empty last period") << true << "" << "" << kInvalidCallMessage;
    QTest::newRow("last period without a point") << true << "200312" << "" << kInvalidCallMessage;
    // The run would produce 2004.02, which differs from the shown 2004.01.
    QTest::newRow("period moved since shown") << true << "2004.01" << "2004.01" << kPeriodMoved;
}

void TstLedgerDepreciation::runRefuses()
{
    QFETCH(bool, parameters);
    QFETCH(QString, last);
    QFETCH(QString, expected);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    if (parameters)
        setParameters(db, 1.0, QStringLiteral("2003.01"), last);
    addExample(tb, QStringLiteral("A01"), QStringLiteral("   "));
    const QList<QVariantList> before = snapshot(db);
    RunOutcome out;
    QString refusal;
    // A refusal is not a database error: run returns ok, reports through the refusal text and
    // leaves out.ran false.
    QVERIFY(DepreciationRun(db).run(expected, &out, &refusal).ok());
    QTEST(refusal, "refusal");
    QVERIFY(!out.ran);
    // The whole snapshot must match, so a refusal writes no backup, machine or parameter change.
    QCOMPARE(snapshot(db), before);
}

void TstLedgerDepreciation::failedRunChangesNothing()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    setParameters(db, 1.0, QStringLiteral("2003.12"), QStringLiteral("2003.12"));
    const qint64 first = addExample(tb, QStringLiteral("A01"), QStringLiteral("   "));
    addExample(tb, QStringLiteral("A02"), QStringLiteral("3  ")); // sealed: counts a month
    const qint64 third = addExample(tb, QStringLiteral("A03"), QStringLiteral("   "));
    addExample(tb, QStringLiteral("A04"), QStringLiteral("   "));
    // the engine refuses the third machine's month, after the backups and the first machine
    mustExec(db, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF DEPRECIATEDVALUE ON basedata "
                                "WHEN NEW.EQUIPMENTID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(third));
    // Taken with the trigger already in place, so it is exactly the state the failed run must
    // return to.
    const QList<QVariantList> before = snapshot(db);
    RunOutcome out;
    QString refusal;
    // 2004.01 is the period after 2003.12, so the run passes the period check and fails only in
    // the update.
    const DbError e = DepreciationRun(db).run(QStringLiteral("2004.01"), &out, &refusal);
    QVERIFY(e);
    // The trigger's abort text reaches the caller in the error.
    QVERIFY(e.text.contains(QStringLiteral("refused")));
    QVERIFY(!out.ran);
    // Equal snapshots show that the backups and the first machine's update, written before the
    // abort, were undone with it.
    QCOMPARE(snapshot(db), before);

    // run again: the month is depreciated once
    mustExec(db, QStringLiteral("DROP TRIGGER refuse"));
    // With the trigger gone one month is applied, 40000 + 791.67 for both machines, not two months
    // for the first.
    mustRun(db);
    QCOMPARE(column(db, first, "DEPRECIATEDVALUE").toDouble(), 40791.67);
    QCOMPARE(column(db, third, "DEPRECIATEDVALUE").toDouble(), 40791.67);
    QCOMPARE(lastDepreciated(db), QStringLiteral("2004.01"));
}

void TstLedgerDepreciation::restoreGivesBackExactValues()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    setParameters(db, 2.0, QStringLiteral("2003.11"), QStringLiteral("2003.11"));
    addExample(tb, QStringLiteral("A01"), QStringLiteral("   "));
    addExample(tb, QStringLiteral("A02"), QStringLiteral("4A8"));
    addExample(tb, QStringLiteral("A03"), QStringLiteral("3  "));
    const qint64 odd = addExample(tb, QStringLiteral("A04"), QStringLiteral("   "));
    // Uneven figures with a 3.5 rate over 7 years make any value that comes back altered show in
    // the comparison with the captured rows.
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 12345.67, PUREVALUE = 7345.66, DEPRECIATEDVALUE = 5000.01, "
                                "canzhi = 3.5, LIFESPAN = 7, NEWQUOTIETY = 0.59 WHERE EQUIPMENTID = ?"),
             {odd});
    // Captured before any run; restoring the earliest key must reproduce it.
    const QList<QVariantList> start = restoredColumns(db);
    mustRun(db); // 2003.12, backed up under 2003.11
    const QList<QVariantList> afterFirst = restoredColumns(db);
    mustRun(db); // 2004.01, backed up under 2003.12
    mustRun(db); // 2004.02, backed up under 2004.01

    const DepreciationBackups backups(db);
    DbError e;
    // One key per run, each the period that run started from, in ascending order.
    QCOMPARE(backups.periods(&e), (QStringList{"2003.11", "2003.12", "2004.01"}));
    // One backup row per machine, the sealed A03 included.
    QCOMPARE(backups.rows(QStringLiteral("2003.12"), &e).size(), 4);

    // the period after the first run gives back its values, except the backups taken since
    bool restored = false;
    // The 2003.12 rows were taken before the second run and so hold the state after the first; the
    // restore also sets the last period to the key.
    QVERIFY(backups.restore(QStringLiteral("2003.12"), &restored).ok());
    QVERIFY(restored);
    QCOMPARE(lastDepreciated(db), QStringLiteral("2003.12"));
    QCOMPARE(restoredColumns(db), afterFirst);

    // the earliest gives back the values before any run
    QVERIFY(backups.restore(QStringLiteral("2003.11"), &restored).ok());
    // Restoring the earliest key brings back the values captured before any run.
    QCOMPARE(restoredColumns(db), start);
    QCOMPARE(lastDepreciated(db), QStringLiteral("2003.11"));

    // a period without backups restores nothing
    QVERIFY(backups.restore(QStringLiteral("1999.01"), &restored).ok());
    // An unknown key leaves restored false and the last period untouched.
    QVERIFY(!restored);
    QCOMPARE(lastDepreciated(db), QStringLiteral("2003.11"));

    // remove drops one key's rows and keeps the others.
    QVERIFY(backups.remove(QStringLiteral("2003.12")).ok());
    QCOMPARE(backups.periods(&e), (QStringList{"2003.11", "2004.01"}));
    // std::nullopt removes the rows of every key.
    QVERIFY(backups.remove(std::nullopt).ok());
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu")), 0);
}

void TstLedgerDepreciation::exclusions_data()
{
    QTest::addColumn<bool>("flagged"); // the delivered codes keep states and "X" out; else no code does
    QTest::addColumn<QVariant>("label");
    QTest::addColumn<bool>("depreciated");
    QTest::addColumn<bool>("cleared"); // its monthly amount becomes 0
    QTest::addColumn<int>("sealedNow");
    const bool yes = true, no = false;
    // Per the row names, sealed and scrapped labels start with 3 and 1, and the fully depreciated
    // one ends with X; only the sealed one moves SEALEDNOW to 3.
    QTest::newRow("in use") << yes << QVariant(QStringLiteral("4A ")) << yes << no << 2;
    QTest::newRow("sealed") << yes << QVariant(QStringLiteral("3A ")) << no << yes << 3;
    QTest::newRow("scrapped") << yes << QVariant(QStringLiteral("1  ")) << no << yes << 2;
    QTest::newRow("fully depreciated") << yes << QVariant(QStringLiteral("  X")) << no << yes << 2;
    // A null label is kept out but, unlike the coded exclusions, keeps its monthly amount of 100.
    QTest::newRow("no label") << yes << QVariant() << no << no << 2;
    // With ifzhejiu 0 on every code, a sealed label is depreciated yet still gets SEALEDNOW 3, and
    // a null label is depreciated too.
    QTest::newRow("sealed, no code flagged") << no << QVariant(QStringLiteral("3A ")) << yes << no << 3;
    QTest::newRow("no label, no code flagged") << no << QVariant() << yes << no << 2;
}

void TstLedgerDepreciation::exclusions()
{
    QFETCH(bool, flagged);
    QFETCH(QVariant, label);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    if (!flagged)
        mustExec(db, QStringLiteral("UPDATE itemcode SET ifzhejiu = 0"));
    setParameters(db, 1.0, QStringLiteral("2003.12"), QStringLiteral("2003.12"));
    addExample(tb, QStringLiteral("A00"), QStringLiteral("   ")); // so that the run has a machine to depreciate
    const qint64 id = addExample(tb, QStringLiteral("A01"), label);
    // PUREVALUE 1 shows whether the run recomputed it.
    mustExec(db, QStringLiteral("UPDATE basedata SET PUREVALUE = 1 WHERE EQUIPMENTID = ?"), {id});
    mustRun(db);
    QFETCH(bool, depreciated);
    QFETCH(bool, cleared);
    QCOMPARE(column(db, id, "DEPRECIATEDVALUE").toDouble(), depreciated ? 40791.67 : 40000.0);
    QCOMPARE(column(db, id, "PUREVALUE").toDouble(), depreciated ? 59208.33 : 60000.0); // recomputed in any case
    // An excluded machine either has its monthly amount set to 0 or keeps the seeded 100, per the
    // cleared column.
    QCOMPARE(column(db, id, "MONTHDEPRECIATIONVALUE").toDouble(), depreciated ? 791.67 : cleared ? 0.0 : 100.0);
    QTEST(column(db, id, "SEALEDNOW").toInt(), "sealedNow");
    // Each machine gets its backup row, excluded or not.
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu"), QStringLiteral("equipmentid = ?"), {id}), 1);

    // the totals and the amount query count the depreciable machines only
    const DepreciableCondition condition = DepreciableCondition::read(db, nullptr);
    // Both counts take the condition read from the base: A00 plus the tested machine only when it
    // was depreciated.
    const DepreciationTotals t = DepreciationRun(db).totals(condition, nullptr);
    QCOMPARE(t.machines, depreciated ? 2 : 1);
    QCOMPARE(DepreciationRun(db).amounts(condition, nullptr).size(), depreciated ? 2 : 1);
}

// ---- parameters and residual rates -------------------------------------------------------------

namespace {
// The parameter window's save of K and the start month it has just read; conflicts fail.
DbError saveParameters(const QSqlDatabase &db, double k, const QDate &start, const QList<qint64> &ids,
                       std::optional<double> rate)
{
    DbError e;
    // The Edit holds the row as read just now, so these saves meet no concurrent change; a read
    // error skips the save and is returned.
    const DepreciationParameters::Edit edit{readParameters(db, &e), k, start};
    QList<FieldConflict> conflicts;
    QList<ListedMachine> machines;
    for (qint64 id : ids)
        machines << ListedMachine{id, column(db, id, QStringLiteral("EQUIPMENTNO")).toString()};
    if (!e)
        e = DepreciationParameters(db).save(edit, machines, rate, &conflicts);
    // Any conflict becomes an error so callers check ok() alone; otherwise the save's own error is
    // returned.
    return conflicts.isEmpty() ? e : DbError::make(1, QStringLiteral("conflict"));
}
} // namespace

void TstLedgerDepreciation::parametersSave()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 a = addExample(tb, QStringLiteral("A01"), QStringLiteral("   "));
    const qint64 b = addExample(tb, QStringLiteral("A02"), QStringLiteral("   "));
    DbError e;
    // A fresh base has no parameter row.
    QVERIFY(!readParameters(db, &e).exists);

    // the first save makes the row with both periods
    QVERIFY(saveParameters(db, 0, QDate(2003, 1, 1), {a}, std::nullopt).ok());
    // The first save creates the row with both zjrq and lastdepreciated set to the start month as
    // 2003.01.
    ParameterRow r = readParameters(db, &e);
    QVERIFY(r.exists);
    QCOMPARE(r.k.toDouble(), 0.0);
    QCOMPARE(r.zjrq, QStringLiteral("2003.01"));
    QCOMPARE(r.lastdepreciated, QStringLiteral("2003.01"));
    QCOMPARE(column(db, a, "canzhi").toDouble(), 5.0); // no rate given: the stored one stays

    // before any run both periods follow the start
    QVERIFY(saveParameters(db, 1.5, QDate(2003, 6, 1), {a, b}, 3.0).ok());
    // Before any run the start can still move and lastdepreciated follows it to 2003.06; rate 3.0
    // goes to both listed machines.
    r = readParameters(db, &e);
    QCOMPARE(r.k.toDouble(), 1.5);
    QCOMPARE(r.lastdepreciated, QStringLiteral("2003.06"));
    QCOMPARE(column(db, a, "canzhi").toDouble(), 3.0);
    QCOMPARE(column(db, b, "canzhi").toDouble(), 3.0);

    // after a run the last period stays
    mustRun(db);
    // The run moved lastdepreciated to 2003.07; this save changes K and the rate but neither
    // month.
    QVERIFY(saveParameters(db, 2, QDate(2003, 6, 1), {b}, 4.0).ok());
    r = readParameters(db, &e);
    // After a run the start is no longer editable.
    QVERIFY(!r.startEditable());
    QCOMPARE(r.zjrq, QStringLiteral("2003.06"));
    QCOMPARE(r.lastdepreciated, QStringLiteral("2003.07"));
    // Only listed machines take a rate: a keeps 3.0 while b gets 4.0.
    QCOMPARE(column(db, a, "canzhi").toDouble(), 3.0);
    QCOMPARE(column(db, b, "canzhi").toDouble(), 4.0);
}

// The window is open while another program moves both months: a save of K alone keeps them; a
// start month changed on both sides is named and nothing is written until the user chose.
void TstLedgerDepreciation::parametersKeepOtherChanges()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (1, '2003.01', '2003.01')"));
    DbError e;
    // Read before the other program's change, so the saves below work from a stale row.
    const ParameterRow read = readParameters(db, &e);
    // Both months change behind the read, as another program would.
    mustExec(db, QStringLiteral("UPDATE parameter SET zjrq = '2003.05', lastdepreciated = '2003.05'"));

    QList<FieldConflict> conflicts;
    DepreciationParameters p(db);
    // An Edit with K and no start month writes K only; the stale read months do not overwrite the
    // newer ones.
    QVERIFY(p.save({read, 2.0, std::nullopt}, {}, std::nullopt, &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    ParameterRow r = readParameters(db, &e);
    QCOMPARE(r.k.toDouble(), 2.0);
    QCOMPARE(r.zjrq, QStringLiteral("2003.05"));
    QCOMPARE(r.lastdepreciated, QStringLiteral("2003.05"));

    // A start month set on a stale read whose stored month also changed is a conflict: it is
    // reported and nothing is written.
    DepreciationParameters::Edit edit{read, std::nullopt, QDate(2003, 3, 1)};
    QVERIFY(p.save(edit, {}, std::nullopt, &conflicts).ok());
    QCOMPARE(conflicts.size(), 1);
    QCOMPARE(conflicts.at(0).caption, QStringLiteral("开始折旧日期"));
    QCOMPARE(readParameters(db, &e).zjrq, QStringLiteral("2003.05"));
    // taking the stored month writes nothing of the user's
    edit.read.read.settle(conflicts, true);
    // After settle with true the stored value is taken, so the repeated save reports no conflict
    // and leaves both months as stored.
    QVERIFY(p.save(edit, {}, std::nullopt, &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    r = readParameters(db, &e);
    QCOMPARE(r.zjrq, QStringLiteral("2003.05"));
    QCOMPARE(r.lastdepreciated, QStringLiteral("2003.05"));
}

void TstLedgerDepreciation::machineCondition_data()
{
    QTest::addColumn<QList<picker::ConditionTerm>>("terms");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("shown");
    using J = picker::Join;
    using Terms = QList<picker::ConditionTerm>;
    // Operator and field codes of the condition; the number row shows field 14 compares the VALUE
    // column.
    enum { Eq = 0, Gt = 1, Lt = 2, Like = 6, NotLike = 7, No = 0, Name = 1, Value = 14, Depart = 15 };
    // With no terms every listed machine is found; A9 lacks a department row and A8 is sealed, so
    // neither appears.
    QTest::newRow("none") << Terms{} << QStringList{"A1", "AB1", "b%", "B2", "C1"} << "";
    // Like matches case-insensitively and takes a plain value as a prefix, shown with a trailing
    // *: a finds A1 and AB1.
    QTest::newRow("like begins with") << Terms{{J::And, No, Like, "a"}} << QStringList{"A1", "AB1"} << "设备编号 Like 'a*'";
    // ? stands for one character, so A?1 finds AB1 but not A1.
    QTest::newRow("like one character") << Terms{{J::And, No, Like, "A?1"}} << QStringList{"AB1"} << "设备编号 Like 'A?1'";
    QTest::newRow("not like") << Terms{{J::And, No, NotLike, "A"}} << QStringList{"b%", "B2", "C1"}
                              << "设备编号 Not Like 'A*'";
    // Under = the value is no pattern: b* finds only the machine numbered b%, not B2.
    QTest::newRow("equal holds a wildcard literally") << Terms{{J::And, No, Eq, "b*"}} << QStringList{"b%"}
                                                      << "设备编号 = 'b*'";
    // VALUE > 5000 finds AB1 (9000) and B2 (6000); the sealed A8 at 100000 stays out because only
    // depreciable machines are listed.
    QTest::newRow("number") << Terms{{J::And, Value, Gt, "5000"}} << QStringList{"AB1", "B2"} << "原值 > 5000";
    // Read as (No Like B* And VALUE < 5000) Or No = A1: b% (10) passes the first part, B2 (6000)
    // fails it, and A1 joins through Or.
    QTest::newRow("and binds before or")
        << Terms{{J::And, No, Like, "B"}, {J::And, Value, Lt, "5000"}, {J::Or, No, Eq, "A1"}} << QStringList{"A1", "b%"}
        << "设备编号 Like 'B*' And 原值 < 5000 Or 设备编号 = 'A1'";
    // The shown text drops the chosen entry's trailing blank, yet the match finds the four
    // machines of the department stored with that blank, not C1.
    QTest::newRow("department") << Terms{{J::And, Depart, Eq, "一车间 "}} << QStringList{"A1", "AB1", "b%", "B2"}
                                << "使用部门 = '一车间'";
    // the entry is matched as chosen, its blank included: 一车间二 does not begin with "一车间 "
    QTest::newRow("department begins with") << Terms{{J::And, Depart, Like, "一车间 "}}
                                            << QStringList{"A1", "AB1", "b%", "B2"} << "使用部门 Like '一车间*'";
    // The quote is part of the compared text, so the name matches nothing and the result does not
    // widen, although the shown text displays it unescaped.
    QTest::newRow("a quote in a value") << Terms{{J::And, Name, Eq, "x' or '1'='1"}} << QStringList{}
                                        << "设备名称 = 'x' or '1'='1'";
}

void TstLedgerDepreciation::machineCondition()
{
    QFETCH(QList<picker::ConditionTerm>, terms);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 other = tb.addDepartment(QStringLiteral("02"), QStringLiteral("一车间二"));
    // Gives the first department a trailing blank, so the department rows test that the blank is
    // matched.
    mustExec(db, QStringLiteral("UPDATE department SET Depart = '一车间 ' WHERE bmnm = ?"), {dept});
    // The values sit around the 5000 of the number rows; b% carries a SQL wildcard character in
    // its number.
    const QList<QPair<const char *, double>> machines{{"A1", 1000}, {"AB1", 9000}, {"B2", 6000}, {"b%", 10}};
    for (const auto &m : machines) {
        const qint64 id = tb.addMachine(QString::fromLatin1(m.first), dept);
        mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = ? WHERE EQUIPMENTID = ?"), {m.second, id});
    }
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 10 WHERE EQUIPMENTID = ?"),
             {tb.addMachine(QStringLiteral("C1"), other)});
    tb.addMachine(QStringLiteral("A9"), other + 100); // no department row: never listed
    addExample(tb, QStringLiteral("A8"), QStringLiteral("3  ")); // sealed: not depreciable
    // Put in the first department so only its sealed label keeps it out of the department rows.
    mustExec(db, QStringLiteral("UPDATE basedata SET BMNM = ? WHERE EQUIPMENTNO = 'A8'"), {dept});

    // Starts from the residual-rate window's condition and adds the row's terms in order; each add
    // must succeed.
    picker::TermCondition condition = rateCondition();
    for (const picker::ConditionTerm &t : terms) {
        QString error;
        QVERIFY2(condition.add(t.join, t.field, t.op, t.value, &error), qPrintable(error));
    }
    QTEST(condition.shown(), "shown");
    DbError e;
    const QList<RateMachine> rows =
        DepreciationParameters(db).machines(DepreciableCondition::read(db, nullptr), condition.sql(), &e);
    QVERIFY2(e.ok(), qPrintable(e.text));
    QTEST(numbers(rows), "found");

    // a number field takes numbers only
    QString error;
    // Field 14 with operator 1 is VALUE >; text that is not a number is refused and the term list
    // keeps its length.
    QVERIFY(!condition.add(picker::Join::And, 14, 1, QStringLiteral("5000 or 1"), &error));
    QCOMPARE(error, picker::kValueNotANumber);
    QCOMPARE(condition.terms().size(), terms.size());
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstLedgerDepreciation)
#include "tst_ledger_depreciation.moc"
