// The rules of the periodic care plans without a window: the date rules, the month and forecast
// generators of every kind, the month lists and the item picker's reading and writing.
#include "PlanBase.h"
#include "fixture/ListedMachines.h"
#include "core/Database.h"
#include "core/Transaction.h"
#include "plans/core/CarePlan.h"
#include "plans/core/CycleDates.h"
#include "plans/core/DueRows.h"
#include "plans/core/Execution.h"
#include "plans/core/Forecast.h"
#include "plans/core/Generator.h"
#include "plans/core/HoursIndicators.h"
#include "plans/core/ItemPick.h"
#include "plans/core/MonthList.h"
#include "plans/core/MonthRecords.h"
#include "core/KeyedRows.h"
#include "plans/core/PlanRows.h"
#include "plans/core/PointPlan.h"
#include "plans/core/Remark.h"
#include "shared/NewestMonth.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>

using namespace qorva;
using namespace qorva::test;
using namespace tarvel;
using qorva::test::listedMachine;
using qorva::test::listedMachines;

namespace {

// Parses the ISO dates of the data tables; empty text yields an invalid QDate.
QDate iso(const QString &text) { return QDate::fromString(text, Qt::ISODate); }

// The statement prepares against the delivered schema: its tables and columns exist.
bool prepares(const QSqlDatabase &db, const QString &sql)
{
    // The statement is only prepared, never executed, so checking an INSERT writes nothing into
    // the fresh database.
    QSqlQuery q(db);
    if (q.prepare(sql))
        return true;
    // The failing statement is logged so that the QVERIFY that fails also shows which descriptor
    // text is wrong.
    qWarning("%s", qPrintable(sql));
    return false;
}

// Checkpoint `jcdbh` of machine `sbnm` (cycle and last date may be null).
void checkpoint(PlanBase &p, const char *table, qint32 sbnm, const QString &jcdbh, const QVariant &cycle,
                const QString &unit, const QVariant &last)
{
    // The table name is spliced in, so one helper fills both dj_jcddy and ztjc_jcddy. jcdmc is
    // always Null, and the requirement 看 and the person 张三 are fixed; carePlans expects these
    // copied into the month rows.
    p.exec(QStringLiteral("INSERT INTO %1 (sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES (?,?,NULL,?,?,'看',?,'张三')")
               .arg(QLatin1String(table)),
           {sbnm, jcdbh, cycle, unit, last});
}

void schedule(PlanBase &p, int level, qint32 sbnm, const QVariant &cycle, const QString &unit, const QVariant &last)
{
    // `level` picks by1_sbpymx or by2_sbpymx. rq is the schedule's last date: a level-1 month
    // moves it and a level-2 month leaves it.
    p.exec(QStringLiteral("INSERT INTO by%1_sbpymx (sbnm,byzq,dw,rq) VALUES (?,?,?,?)").arg(level),
           {sbnm, cycle, unit, last});
}

void lubricationPoint(PlanBase &p, qint32 sbnm, const QString &rhdbh, int cycle, const QString &unit, const QString &last)
{
    // Every point gets the name 主轴, material 3, quantity 1.5, type 加油 and person 李四. carePlans and
    // pickerWrites expect the material, quantity and person to reappear in the actual columns
    // sjrhcl, sjrhyl and ssr.
    p.exec(QStringLiteral("INSERT INTO rh_rhddy (sbnm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz) "
                          "VALUES (?,?,'主轴',3,1.5,'加油',?,?,?,'李四')"),
           {sbnm, rhdbh, cycle, unit, last});
}

GenerateResult month(PlanBase &p, Care kind, int y, int m, const QDate &today = QDate(2024, 1, 30))
{
    // The remark is 备注 followed by the month, so February gives 备注2. Today defaults to 30 January
    // 2024, whose day 30 sets the planned dates.
    return generateMonth(p.db(), careKind(kind), y, m, QStringLiteral("备注") + QString::number(m), today);
}

} // namespace

// Each slot named X_data feeds its rows to the slot X. Every test that touches the database builds
// its own PlanBase, so no rows pass from one test to the next.
class TstPlansCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dueDates_data();
    void dueDates();
    void plannedDates_data();
    void plannedDates();
    void forecastDates_data();
    void forecastDates();
    void firstIndicators_data();
    void firstIndicators();
    void descriptorsMatchSchema();
    void carePlans();
    void levelOneSchedule();
    void monthGridReadByKey();
    void intactnessMonths();
    void runningHours();
    void forecasts();
    void failedRunLeavesNothing_data();
    void failedRunLeavesNothing();
    void monthLists();
    void pickerTrees();
    void pickerWrites();
    void dayDialogStarts_data();
    void dayDialogStarts();
    void results_data();
    void results();
    void rowResultKeepsOtherChanges_data();
    void rowResultKeepsOtherChanges();
    void nullPointMovesItsDefinition();
    void olderMonthIsReadOnly();
    void goneRowIsTold();
    void keyGivenAgainIsGone_data();
    void keyGivenAgainIsGone();
    void monthMadeAgainIsGone_data();
    void monthMadeAgainIsGone();
    void monthMadeAgainKeepsItsRows_data();
    void monthMadeAgainKeepsItsRows();
    void pointPlanDeletes();
};

void TstPlansCore::dueDates_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QVariant>("cycle");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("points"); // a checkpoint ("天" steps) or a maintenance schedule
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("monthEnd");
    QTest::addColumn<bool>("due");

    // One month from 31 January lands on the nonexistent 31 February and carries into March: 2024
    // has 29 February days, giving 2 March, while in 2023 the same step gives 3 March. Across the
    // rows, a month is due only when the next date falls before its end, so 2 March is not due in
    // February.
    QTest::newRow("31 Jan + 1 month, leap year") << "2024-01-31" << QVariant(1) << "月" << true << "2024-03-02" << "2024-02-29" << false;
    QTest::newRow("... due in March") << "2024-01-31" << QVariant(1) << "月" << true << "2024-03-02" << "2024-03-31" << true;
    QTest::newRow("31 Jan + 1 month") << "2023-01-31" << QVariant(1) << "月" << true << "2023-03-03" << "2023-03-31" << true;
    // A schedule row (points false, level 1): 30 November plus three months is 30 February 2025,
    // carried to 2 March, which is after the February end.
    QTest::newRow("30 Nov + 3 months") << "2024-11-30" << QVariant(3) << "月" << false << "2025-03-02" << "2025-02-28" << false;
    // 29 February plus a year is 29 February 2025, carried to 1 March.
    QTest::newRow("29 Feb + 1 year") << "2024-02-29" << QVariant(1) << "年" << false << "2025-03-01" << "2025-03-31" << true;
    QTest::newRow("15 Feb + 15 days") << "2024-02-15" << QVariant(15) << "天" << true << "2024-03-01" << "2024-02-29" << false;
    // Fourteen days from 15 February is exactly 29 February, the month end, and the row expects
    // not due. The next date must lie before the month end, as the cycle-0 row on 31 March also
    // shows.
    QTest::newRow("15 Feb + 14 days: due on the month end") << "2024-02-15" << QVariant(14) << "天" << true << "2024-02-29" << "2024-02-29" << false;
    QTest::newRow("day 30 + 5 days") << "2024-03-30" << QVariant(5) << "天" << true << "2024-04-04" << "2024-04-30" << true;
    // On a schedule the kind's dayStep does not step 天, so the next date stays the last date and
    // January is due.
    QTest::newRow("days on a schedule: no step") << "2024-01-10" << QVariant(1) << "天" << false << "2024-01-10" << "2024-01-31" << true;
    // A cycle of 0 leaves the next date at the last date, and so does the unit 周 two rows below.
    QTest::newRow("cycle 0") << "2024-03-01" << QVariant(0) << "天" << true << "2024-03-01" << "2024-03-31" << true;
    QTest::newRow("cycle 0 on the month end") << "2024-03-31" << QVariant(0) << "月" << true << "2024-03-31" << "2024-03-31" << false;
    QTest::newRow("unknown unit") << "2024-03-01" << QVariant(2) << "周" << true << "2024-03-01" << "2024-03-31" << true;
    // wholeCycle makes 2.5 months step as 2, so 15 January goes to 15 March.
    QTest::newRow("cycle 2.5 counts 2") << "2024-01-15" << QVariant(2.5) << "月" << true << "2024-03-15" << "2024-03-31" << true;
    // Without a cycle or without a last date there is no next date, and the month is never due.
    QTest::newRow("no cycle") << "2024-01-15" << QVariant() << "月" << true << "" << "2024-03-31" << false;
    QTest::newRow("no last date") << "" << QVariant(1) << "月" << true << "" << "2024-03-31" << false;
}

void TstPlansCore::dueDates()
{
    QFETCH(QString, last);
    QFETCH(QVariant, cycle);
    QFETCH(QString, unit);
    QFETCH(bool, points);
    QFETCH(QString, next);
    QFETCH(QString, monthEnd);
    QFETCH(bool, due);
    // Checkpoints (Djjh) step days and a level-1 schedule (Byjh1) does not; the points column
    // picks between them.
    const CareKind &kind = careKind(points ? Care::Djjh : Care::Byjh1);
    // Rows with no expected next date have no cycle or no last date to step from, so only
    // isDueInMonth is checked for them.
    if (!next.isEmpty())
        QCOMPARE(nextDueDate(iso(last), *wholeCycle(cycle), unit, kind.dayStep), iso(next));
    // An empty last date goes in as a Null QVariant, the form a Null column takes.
    QCOMPARE(isDueInMonth(kind, cycle, unit, last.isEmpty() ? QVariant() : QVariant(last), iso(monthEnd)), due);
}

void TstPlansCore::plannedDates_data()
{
    QTest::addColumn<QString>("monthEnd");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("planned");
    // plannedDate puts today's day of the month into the month being made and carries any
    // overflow. Day 30 gives 1 March in February 2024 and 2 March in February 2023. Today's own
    // year and month play no part, as the 2023-05-30 row shows.
    QTest::newRow("February 2024 on the 30th") << "2024-02-29" << "2024-01-30" << "2024-03-01";
    QTest::newRow("February 2023 on the 30th") << "2023-02-28" << "2023-05-30" << "2023-03-02";
    QTest::newRow("April on the 31st") << "2024-04-30" << "2024-03-31" << "2024-05-01";
    // Day 31 exists in December, so the date stays inside the month although today lies in the
    // next year.
    QTest::newRow("December on the 31st") << "2024-12-31" << "2025-01-31" << "2024-12-31";
    QTest::newRow("a day in the month") << "2024-06-30" << "2024-05-09" << "2024-06-09";
}

void TstPlansCore::plannedDates()
{
    QFETCH(QString, monthEnd);
    QFETCH(QString, today);
    QFETCH(QString, planned);
    QCOMPARE(plannedDate(iso(monthEnd), iso(today)), iso(planned));
}

void TstPlansCore::forecastDates_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QVariant>("cycle");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("points");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("date"); // empty: no row

    // forecastRowDate steps from the last date to the first date on or after the window start, and
    // keeps it only if it is not after the end. 15 January steps to 15 March for a March window,
    // and to 15 April when the window starts on 20 March. A window ending on 10 April gets no row.
    QTest::newRow("one month, in March") << "2024-01-15" << QVariant(1) << "月" << true << "2024-03-01" << "2024-03-31" << "2024-03-15";
    QTest::newRow("one month, from 20 March") << "2024-01-15" << QVariant(1) << "月" << true << "2024-03-20" << "2024-04-30" << "2024-04-15";
    QTest::newRow("one month, none in the window") << "2024-01-15" << QVariant(1) << "月" << true << "2024-03-20" << "2024-04-10" << "";
    // 27 February plus 7 days in the leap year is 5 March.
    QTest::newRow("seven days, first in the month") << "2024-02-27" << QVariant(7) << "天" << true << "2024-03-01" << "2024-03-31" << "2024-03-05";
    // The steps continue from the carried date: 31 January becomes 2 March, and further months
    // keep the 2nd, giving 2 May rather than 31 May. The next row shows the carry happening once
    // in 2000, a leap year, and holding for 24 years.
    QTest::newRow("31 Jan: the carried day stays") << "2024-01-31" << QVariant(1) << "月" << false << "2024-05-01" << "2024-05-31" << "2024-05-02";
    QTest::newRow("years since 2000, carried once") << "2000-01-31" << QVariant(1) << "月" << true << "2024-05-01" << "2024-05-31" << "2024-05-02";
    // 29 February 2024 yearly carries to 1 March 2025 and then stays on 1 March, so 2027 gives 1
    // March.
    QTest::newRow("29 Feb yearly") << "2024-02-29" << QVariant(1) << "年" << false << "2027-01-01" << "2027-12-31" << "2027-03-01";
    // 1470 days separate 1 January 2020 from 10 January 2024, exactly 147 ten-day cycles, so the
    // cycle lands on 10 January. The step before it, 31 December 2023, lies before the window.
    QTest::newRow("ten days over four years") << "2020-01-01" << QVariant(10) << "天" << true << "2024-01-01" << "2024-01-31" << "2024-01-10";
    // A zero cycle gives no forecast row at all, while the month rule leaves the date as it is.
    QTest::newRow("cycle 0: no row") << "2024-03-01" << QVariant(0) << "天" << true << "2024-03-01" << "2024-03-31" << "";
    // Where the unit does not step (天 on a level-2 schedule), the last date itself is the row's
    // date, even before the window start. The 周 row after the window end gets no row.
    QTest::newRow("unit without a step, before the start") << "2024-01-10" << QVariant(1) << "天" << false << "2024-03-01" << "2024-03-31" << "2024-01-10";
    QTest::newRow("unit without a step, after the end") << "2024-04-10" << QVariant(1) << "周" << true << "2024-03-01" << "2024-03-31" << "";
    // A one-day window: 1 March plus two weeks is 15 March, so a window on the 15th gets a row and
    // one on the 14th gets none.
    QTest::newRow("one day, due that day") << "2024-03-01" << QVariant(7) << "天" << true << "2024-03-15" << "2024-03-15" << "2024-03-15";
    QTest::newRow("one day, not due") << "2024-03-01" << QVariant(7) << "天" << true << "2024-03-14" << "2024-03-14" << "";
}

void TstPlansCore::forecastDates()
{
    QFETCH(QString, last);
    QFETCH(QVariant, cycle);
    QFETCH(QString, unit);
    QFETCH(bool, points);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, date);
    // Rhjh steps 天 and Byjh2 does not; the points column picks between them.
    const std::optional<QDate> d =
        forecastRowDate(careKind(points ? Care::Rhjh : Care::Byjh2), cycle, unit, last, iso(start), iso(end));
    QCOMPARE(d ? d->toString(Qt::ISODate) : QString(), date);
}

void TstPlansCore::firstIndicators_data()
{
    QTest::addColumn<double>("jhts");
    QTest::addColumn<double>("zdts");
    QTest::addColumn<double>("gztj");
    QTest::addColumn<double>("sgtj");
    QTest::addColumn<double>("sbklyl");
    QTest::addColumn<double>("sblyl");
    QTest::addColumn<double>("gzpl");
    // The rows fit these formulas: sbklyl is (jhts − gztj − rounded sgtj) / jhts, sblyl is jhts /
    // zdts, and gzpl is gztj / jhts × 1000, rounded. For example, (200 − 4 − 6) / 200 = 0.95, 200
    // / 250 = 0.8 and 4 / 200 × 1000 = 20.
    QTest::newRow("accident downtime 5.5 enters as 6") << 200.0 << 250.0 << 4.0 << 5.5 << 0.95 << 0.8 << 20.0;
    // sgtj 5.5 enters as 6 but 2.5 enters as 2, giving (100 − 0.5 − 2) / 100 = 0.975. The expected
    // values match rounding halves to the even neighbour.
    QTest::newRow("accident downtime 2.5 enters as 2") << 100.0 << 100.0 << 0.5 << 2.5 << 0.975 << 1.0 << 5.0;
    // gzpl is 1 / 2000 × 1000 = 0.5, expected as 0, and the next row's 1.5 is expected as 2. sblyl
    // of 2000 / 1000 = 2 shows that the use ratio is not capped at 1.
    QTest::newRow("fault frequency 0.5 gives 0") << 2000.0 << 1000.0 << 1.0 << 0.0 << 0.9995 << 2.0 << 0.0;
    QTest::newRow("fault frequency 1.5 gives 2") << 2000.0 << 1000.0 << 3.0 << 0.0 << 0.9985 << 2.0 << 2.0;
    // Zero planned hours give 0 for every figure.
    QTest::newRow("no planned hours") << 0.0 << 250.0 << 4.0 << 1.0 << 0.0 << 0.0 << 0.0;
    // Zero system hours give sblyl 0 rather than a division by zero, while sbklyl is 200 / 200 =
    // 1.
    QTest::newRow("no system hours") << 200.0 << 0.0 << 0.0 << 0.0 << 1.0 << 0.0 << 0.0;
}

void TstPlansCore::firstIndicators()
{
    QFETCH(double, jhts);
    QFETCH(double, zdts);
    QFETCH(double, gztj);
    QFETCH(double, sgtj);
    const FirstIndicators f = tarvel::firstIndicators(jhts, zdts, gztj, sgtj);
    QTEST(f.sbklyl, "sbklyl");
    QTEST(f.sblyl, "sblyl");
    QTEST(f.gzpl, "gzpl");
}

void TstPlansCore::descriptorsMatchSchema()
{
    PlanBase p;
    const QSqlDatabase db = p.db();
    // Each kind's SQL texts are prepared against the real schema. Kinds for which isCare() is
    // false have only their header insert and the row table's jhbh, sbnm and sybm checked.
    for (const CareKind &k : careKinds()) {
        QVERIFY(prepares(db, monthHeaderSql(k).insert));
        QVERIFY(prepares(db, QStringLiteral("SELECT jhbh,sbnm,sybm FROM %1").arg(k.rows)));
        if (!k.isCare())
            continue;
        const CarePlanSql s = carePlanSql(k);
        QVERIFY(prepares(db, s.definitions));
        QVERIFY(prepares(db, s.insertRow));
        // moveLastDate is checked only for kinds whose plan moves a last date.
        QVERIFY(!k.planMovesLastDate || prepares(db, s.moveLastDate));
        QVERIFY(prepares(db, QStringLiteral("SELECT %1,%2,%3 FROM %4")
                                 .arg(k.plannedDate, k.previousDate, k.status, k.rows)));
        // Kinds without an actual-date column have an empty actualDate and skip this check.
        QVERIFY(k.actualDate.isEmpty() || prepares(db, QStringLiteral("SELECT %1 FROM %2").arg(k.actualDate, k.rows)));
    }
    for (const ForecastKind &f : forecastKinds()) {
        const ForecastSql s = forecastSql(f);
        QVERIFY(prepares(db, s.header));
        QVERIFY(prepares(db, s.insertRow));
    }
    const HoursMonthSql h = hoursMonthSql();
    // The running-hours month is built from its own statements, each checked the same way.
    for (const QString &s : {h.machines, h.accidents, h.setAccidents, h.faults, h.setFaults, h.figures, h.setFigures,
                             h.departments})
        QVERIFY(prepares(db, s));
}

void TstPlansCore::carePlans()
{
    PlanBase p;
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    // B01 has department 0, so its checkpoint never reaches a month row.
    const qint32 b = p.machine(QStringLiteral("B01"), 0); // no department
    // For February 2024 with today 30 January, only A's checkpoint 00 is due, since cycle 0 leaves
    // 10 January before the month end. 0001 steps to 2 March, 0002 to 1 March and 0003 to 29
    // February, the month end itself. 0004 has no cycle, and 0005 and 0006 have no last date.
    checkpoint(p, "dj_jcddy", a, QStringLiteral("00"), 0, QStringLiteral("天"), QStringLiteral("2024-01-10"));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-01-31"));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0002"), 15, QStringLiteral("天"), QStringLiteral("2024-02-15"));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0003"), 14, QStringLiteral("天"), QStringLiteral("2024-02-15"));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0004"), QVariant(), QStringLiteral("天"), QStringLiteral("2024-01-01"));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0005"), 1, QStringLiteral("天"), QStringLiteral(""));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0006"), 1, QStringLiteral("天"), QVariant());
    checkpoint(p, "dj_jcddy", b, QStringLiteral("00"), 0, QStringLiteral("天"), QStringLiteral("2024-01-10"));

    // The first month is number 1, dated on its last day, with the remark; its rows are planned
    // on today's day (30th), which February 2024 carries into March.
    GenerateResult r = month(p, Care::Djjh, 2024, 2);
    QVERIFY(r.done());
    QCOMPARE(r.jhbh, 1);
    QCOMPARE(p.value(QStringLiteral("SELECT jhsj||'|'||bz FROM djjh_ml WHERE jhbh=1")).toString(),
             QStringLiteral("2024-02-29|备注2"));
    // SQLite's || yields Null when any part is Null, so the single expected line also proves that
    // every column except sjjcsj (shown as - by ifnull) holds a value. jcdmc, Null in the
    // definition, arrives as empty text, jczq as the real 0.0 and sybm as the department name.
    QCOMPARE(p.column(QStringLiteral("SELECT sbnm||'|'||sybm||'|'||jcdbh||'|'||jcdmc||'|'||jczq||'|'||dw||'|'||jcyq||'|'||"
                                     "scjcsj||'|'||zrz||'|'||jhjcsj||'|'||jcqk||'|'||ifnull(sjjcsj,'-') FROM djjh_mx")),
             QStringList{QStringLiteral("%1|一车间|00||0.0|天|看|2024-01-10|张三|2024-03-01|未实施|-").arg(a)});

    // Not later than the newest: refused, nothing written; a later month skipping one is fine.
    for (const int m : {2, 1}) {
        r = month(p, Care::Djjh, 2024, m);
        QCOMPARE(r.outcome, GenerateOutcome::Refused);
    }
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM djjh_ml")).toInt(), 1);
    // April with today 31 March: every checkpoint with a cycle and a last date now falls before 30
    // April, giving four rows. Day 31 does not exist in April and carries to 1 May, and jhbh
    // counts on to 2 although March was skipped.
    r = month(p, Care::Djjh, 2024, 4, QDate(2024, 3, 31));
    QVERIFY(r.done());
    QCOMPARE(r.jhbh, 2);
    QCOMPARE(r.rows, 4);
    QCOMPARE(p.column(QStringLiteral("SELECT jcdbh||' '||jhjcsj FROM djjh_mx WHERE jhbh=2 ORDER BY main_id")),
             (QStringList{QStringLiteral("00 2024-05-01"), QStringLiteral("0001 2024-05-01"),
                          QStringLiteral("0002 2024-05-01"), QStringLiteral("0003 2024-05-01")}));
    // Definitions other than the level-1 schedule keep their last dates.
    QCOMPARE(p.value(QStringLiteral("SELECT jcrq FROM dj_jcddy WHERE jcdbh='0001'")).toString(), QStringLiteral("2024-01-31"));

    // Condition monitoring copies the means; lubrication starts its actual columns from the plan.
    checkpoint(p, "ztjc_jcddy", a, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-01-15"));
    // The update sets jcsd on every monitoring checkpoint, here only A's 0001 of 15 January, which
    // one month makes due on 15 February.
    p.exec(QStringLiteral("UPDATE ztjc_jcddy SET jcsd='测振仪'"));
    QVERIFY(month(p, Care::Ztjcjh, 2024, 2).done());
    QCOMPARE(p.value(QStringLiteral("SELECT jcsd||'|'||jhjcsj FROM ztjcjh_mx")).toString(), QStringLiteral("测振仪|2024-03-01"));
    lubricationPoint(p, a, QStringLiteral("0001"), 30, QStringLiteral("天"), QStringLiteral("2024-01-20"));
    // 30 days from 20 January is 19 February, before the month end. The actual material, quantity
    // and person start as the planned 3, 1.5 and 李四, and the status as 未实施. The trailing | shows
    // qk as empty text rather than Null.
    QVERIFY(month(p, Care::Rhjh, 2024, 2).done());
    QCOMPARE(p.value(QStringLiteral("SELECT rhdbh||'|'||rhdmc||'|'||rhclnm||'|'||rhclde||'|'||rhlx||'|'||rhzq||'|'||dw||'|'||"
                                    "scjcsj||'|'||zrz||'|'||jhjcsj||'|'||sjrhcl||'|'||sjrhyl||'|'||ssr||'|'||jcqk||'|'||qk "
                                    "FROM rhjh_mx"))
                 .toString(),
             QStringLiteral("0001|主轴|3|1.5|加油|30.0|天|2024-01-20|李四|2024-03-01|3|1.5|李四|未实施|"));
}

void TstPlansCore::levelOneSchedule()
{
    PlanBase p;
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    const qint32 b = p.machine(QStringLiteral("B01"), 0);     // no department: no row
    const qint32 c = p.machine(QStringLiteral("C01"), p.shop); // unit "天": its last date is its next date
    const qint32 d = p.machine(QStringLiteral("D01"), p.shop); // no last date
    const qint32 e = p.machine(QStringLiteral("E01"), p.shop); // due after the month
    // A: 10 January plus a month is 10 February, which is due. E: plus two months is 10 March,
    // after 29 February. C: a level-1 schedule does not step 天, so its next date is 20 February,
    // which is due. D has no last date and B has no department.
    schedule(p, 1, a, 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
    schedule(p, 1, b, 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
    schedule(p, 1, c, 5, QStringLiteral("天"), QStringLiteral("2024-02-20"));
    schedule(p, 1, d, 1, QStringLiteral("月"), QStringLiteral(""));
    schedule(p, 1, e, 2, QStringLiteral("月"), QStringLiteral("2024-01-10"));
    // The level-2 schedule: one year from 1 February 2023 is 1 February 2024, due in February.
    schedule(p, 2, a, 1, QStringLiteral("年"), QStringLiteral("2023-02-01"));

    // Today 12 February gives day 12, which lies inside the month, so A's and C's planned dates
    // are 2024-02-12.
    GenerateResult r = month(p, Care::Byjh1, 2024, 2, QDate(2024, 2, 12));
    QVERIFY(r.done());
    QCOMPARE(p.column(QStringLiteral("SELECT sbnm||'|'||sybm||'|'||scbysj||'|'||byzq||'|'||dw||'|'||jhbysj||'|'||sslb||'|'||byqk "
                                     "FROM byjh1_mx ORDER BY main_id")),
             (QStringList{QStringLiteral("%1|一车间|2024-01-10|1.0|月|2024-02-12|一车间|未实施").arg(a),
                          QStringLiteral("%1|一车间|2024-02-20|5.0|天|2024-02-12|一车间|未实施").arg(c)}));
    // The schedules of the planned machines move to the planned date; the machine that got no
    // row keeps its date, and nothing writes an empty date.
    QCOMPARE(p.column(QStringLiteral("SELECT sbnm||' '||rq FROM by1_sbpymx ORDER BY sbnm")),
             (QStringList{QStringLiteral("%1 2024-02-12").arg(a), QStringLiteral("%1 2024-01-10").arg(b),
                          QStringLiteral("%1 2024-02-12").arg(c), QStringLiteral("%1 ").arg(d),
                          QStringLiteral("%1 2024-01-10").arg(e)}));

    // Level 2 leaves its schedule alone.
    QVERIFY(month(p, Care::Byjh2, 2024, 2, QDate(2024, 2, 12)).done());
    // scbysj takes the schedule's last date and jhbysj the planned day.
    QCOMPARE(p.value(QStringLiteral("SELECT scbysj||' '||jhbysj FROM byjh2_mx")).toString(), QStringLiteral("2023-02-01 2024-02-12"));
    QCOMPARE(p.value(QStringLiteral("SELECT rq FROM by2_sbpymx")).toString(), QStringLiteral("2023-02-01"));
}

// A whole month's grid read by key gives the rows of the whole read, in its order (by equipment
// number, which is not the order of the keys), and finds a machine's row.
void TstPlansCore::monthGridReadByKey()
{
    PlanBase p;
    QList<qint32> machines;
    // Machine i is numbered M(299−i), so the keys, given in insert order, run opposite to the
    // equipment-number order of the reads: M000, the last machine made, comes first.
    for (int i = 0; i < 300; ++i) {
        machines << p.machine(QStringLiteral("M%1").arg(299 - i, 3, 10, QLatin1Char('0')), p.shop);
        schedule(p, 1, machines.last(), 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
    }
    const GenerateResult r = month(p, Care::Byjh1, 2024, 2, QDate(2024, 2, 12));
    QVERIFY(r.done());
    // The source names byjh1_mx with its sbnm and byqk columns, a join to BASEDATA and an order on
    // BASEDATA.EQUIPMENTNO. The same source serves the whole read, the key list and the paged
    // reads.
    const RowSource source{u"byjh1_mx", u"sbnm", u"byqk", u" JOIN BASEDATA ON BASEDATA.EQUIPMENTID=r.sbnm",
                           u"+BASEDATA.EQUIPMENTNO"};
    const GridColumn columns[] = {{u"设备编号", u"BASEDATA.EQUIPMENTNO"}, {u"计划日期", u"r.jhbysj", true}};
    const PlanGridRows whole = readMonthRows(p.db(), source, columns, r.jhbh);
    QCOMPARE(whole.size(), 300);
    QCOMPARE(whole.first().cells.first().toString(), QStringLiteral("M000"));
    // All 300 rows are 未实施, so the key list filtered on that status holds every row.
    const QList<qint64> keys = readMonthKeys(p.db(), source, r.jhbh, QStringLiteral("未实施"));
    QCOMPARE(keys.size(), whole.size());
    // Each page of kKeyedPageRows keys is read by its keys alone. A key's position in keys is its
    // row's position in whole, so each paged row is checked field by field against the whole read.
    for (int first = 0; first < keys.size(); first += kKeyedPageRows) {
        const QList<qint64> page = keys.mid(first, kKeyedPageRows);
        const PlanGridRows rows = readMonthRowsByKey(p.db(), source, columns, page);
        QCOMPARE(rows.size(), page.size());
        for (const PlanGridRow &row : rows) {
            const int at = int(keys.indexOf(row.mainId));
            QCOMPARE(whole.at(at).mainId, row.mainId);
            QCOMPARE(row.point, whole.at(at).point);
            QCOMPARE(row.status, whole.at(at).status);
            QCOMPARE(row.cells, whole.at(at).cells);
        }
    }
    // machines.at(7) is M292, which sits at position 292 in number order. A point value that
    // matches no machine gives -1.
    QCOMPARE(readMonthKeyOfPoint(p.db(), source, r.jhbh, {}, QString::number(machines.at(7))), whole.at(292).mainId);
    QCOMPARE(readMonthKeyOfPoint(p.db(), source, r.jhbh, {}, QStringLiteral("0")), -1);
}

void TstPlansCore::intactnessMonths()
{
    {
        // No code flagged for dynamic management: the first month has no machines.
        PlanBase none;
        none.machine(QStringLiteral("A01"), none.shop);
        // Clearing ifdongtai on all of itemcode leaves the month empty, even for a YJZ machine
        // that does get a row below.
        none.exec(QStringLiteral("UPDATE itemcode SET ifdongtai=0"));
        const GenerateResult r = month(none, Care::Whqk, 2024, 1);
        QVERIFY(r.done());
        QCOMPARE(none.value(QStringLiteral("SELECT count(*) FROM whqk_mx")).toInt(), 0);
    }
    PlanBase p;
    // B01 is made before A01, yet A01's row comes first by main_id, so the month is written in
    // equipment-number order.
    const qint32 b = p.machine(QStringLiteral("B01"), p.shop);
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    p.machine(QStringLiteral("C01"), p.shop, QStringLiteral("NJZ"));          // not managed
    p.machine(QStringLiteral("D01"), 0);                                       // no department
    // C01 with sort NJZ, D01 without a department and E01 with label 100 get no row. That leaves
    // A01 and B01, each with wh and zt 是, an empty remark, zxs 0 and if_choose 0. The first month
    // writes no items into whqk_qk.
    p.machine(QStringLiteral("E01"), p.shop, QStringLiteral("YJZ"), QStringLiteral("100")); // scrapped

    GenerateResult r = month(p, Care::Whqk, 2024, 1);
    QVERIFY(r.done());
    QCOMPARE(p.column(QStringLiteral("SELECT EQUIPMENTNO||'|'||sybm||'|'||SORT1||'|'||wh||'|'||zt||'|'||bz||'|'||zxs||'|'||"
                                     "if_choose FROM whqk_mx ORDER BY main_id")),
             (QStringList{QStringLiteral("A01|一车间|YJZ|是|是||0.0|0"), QStringLiteral("B01|一车间|YJZ|是|是||0.0|0")}));
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM whqk_qk")).toInt(), 0);

    // A's month: not intact and stopped, criteria taken, two item results; then A moves to the
    // other department and is renumbered; B leaves the ledger.
    p.exec(QStringLiteral("UPDATE whqk_mx SET wh='否',zt='否',zxs=2,fxs=3,zxs1=4,fs=5,if_choose=1,if_choose1=1,bz='漏油' "
                          "WHERE sbnm=?"),
           {a});
    p.exec(QStringLiteral("INSERT INTO whqk_qk (jhbh,sbnm,xmbh,xmmc,whbz,zx,wh,fs,bz) VALUES "
                          "(1,?,'0001','精度','合格','是','否',20,'超差'),(1,?,'0002','安全','齐全','否','是',10,'')"),
           {a, a});
    p.exec(QStringLiteral("UPDATE basedata SET BMNM=?,EQUIPMENTNO='A09',SORT='FJZ' WHERE EQUIPMENTID=?"), {p.store, a});
    p.exec(QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID=?"), {b});

    // The second month carries A's row on from January: wh, zt, zxs and fxs stay as recorded,
    // while the remark, zxs1, fs and both choices start again at empty or 0. Its equipment number
    // stays A01 although the ledger now says A09, while sybm and SORT1 follow the ledger. B, gone
    // from basedata, gets no row.
    r = month(p, Care::Whqk, 2024, 2);
    QVERIFY(r.done());
    QCOMPARE(r.jhbh, 2);
    QCOMPARE(p.column(QStringLiteral("SELECT EQUIPMENTNO||'|'||sybm||'|'||SORT1||'|'||wh||'|'||zt||'|'||bz||'|'||zxs||'|'||fxs||'|'||"
                                     "zxs1||'|'||fs||'|'||if_choose||'|'||if_choose1 FROM whqk_mx WHERE jhbh=2")),
             QStringList{QStringLiteral("A01|二车间|FJZ|否|否||2.0|3.0|0.0|0.0|0|0")});
    // Each item row is copied with its number, name, criterion and two yes/no answers, with its
    // score and note reset.
    QCOMPARE(p.column(QStringLiteral("SELECT xmbh||'|'||xmmc||'|'||whbz||'|'||zx||'|'||wh||'|'||fs||'|'||bz FROM whqk_qk "
                                     "WHERE jhbh=2 ORDER BY main_id")),
             (QStringList{QStringLiteral("0001|精度|合格|是|否|0.0|"), QStringLiteral("0002|安全|齐全|否|是|0.0|")}));
    // Month 2 exists now, so making it again is refused.
    QCOMPARE(month(p, Care::Whqk, 2024, 2).outcome, GenerateOutcome::Refused);
}

void TstPlansCore::runningHours()
{
    PlanBase p;
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    const qint32 b = p.machine(QStringLiteral("B01"), p.shop);
    const qint32 c = p.machine(QStringLiteral("C01"), p.store);
    const qint32 d = p.machine(QStringLiteral("D01"), 0); // no department: no row
    // After this update 一车间's Depart text is 总厂-一车间, and the rows show that text as sybm.
    p.exec(QStringLiteral("UPDATE department SET Depart='总厂-一车间' WHERE bmnm=?"), {p.shop});
    // Hours per machine: A planned 200 of 250, B has none, and C has 100 with 0 system hours. D
    // has 8 of 8 but no department, so it gets no row.
    p.exec(QStringLiteral("INSERT INTO ts_dy (sbnm,jhts,zdts) VALUES (?,200,250),(?,0,0),(?,100,0),(?,8,8)"), {a, b, c, d});
    // Accident dates are text with dots. Only A's accidents of 5 and 28 March count for March,
    // giving 2.5 + 3 = 5.5 hours in 2 accidents; 1 April, 29 February and D's accident fall out.
    p.exec(QStringLiteral("INSERT INTO sg_sgqkb (nm,sbnm,fsrq,tjts) VALUES (1,?,'2024.03.05',2.5),(2,?,'2024.03.28',3),"
                          "(3,?,'2024.04.01',9),(4,?,'2024.02.29',9),(5,?,'2024.03.02',1)"),
           {a, a, a, a, d});
    // Of the faults, only A's of 10 March counts, with 4 hours.
    p.exec(QStringLiteral("INSERT INTO gz_gzqkb (nm,sbnm,fsrq,tjts) VALUES (200000001,?,'2024.03.10',4),"
                          "(200000002,?,'2024.04.10',7)"),
           {a, a});

    const GenerateResult r = month(p, Care::Tsqk, 2024, 3);
    QVERIFY(r.done());
    // A's figures follow firstIndicators: (200 − 4 − 6) / 200 = 0.95, 200 / 250 = 0.8 and 4 / 200
    // × 1000 = 20. C's zero system hours give sbklyl 1.0 and sblyl 0.
    QCOMPARE(p.column(QStringLiteral("SELECT sybm||'|'||jhts||'|'||zdts||'|'||sdts||'|'||gztj||'|'||sgtj||'|'||sgcs||'|'||"
                                     "sbklyl||'|'||sblyl||'|'||sbyxlyl||'|'||sgpl||'|'||gzpl||'|'||gztjl FROM ts_qk_mx "
                                     "ORDER BY sbnm")),
             (QStringList{QStringLiteral("总厂-一车间|200.0|250.0|0.0|4.0|5.5|2|0.95|0.8|0.0|0.0|20.0|0.0"),
                          QStringLiteral("总厂-一车间|0.0|0.0|0.0|0.0|0.0|0|0.0|0.0|0.0|0.0|0.0|0.0"),
                          QStringLiteral("二车间|100.0|0.0|0.0|0.0|0.0|0|1.0|0.0|0.0|0.0|0.0|0.0")}));
    // Department rows sum the hours and counts but average their machines' ratios. 一车间 holds A and
    // B, so sbklyl is (0.95 + 0) / 2 = 0.475, sblyl 0.4 and gzpl 10, not the 0.95 that the summed
    // hours would give.
    QCOMPARE(p.column(QStringLiteral("SELECT sybm||'|'||jhts||'|'||zdts||'|'||gztj||'|'||sgtj||'|'||sgcs||'|'||sbklyl||'|'||"
                                     "sblyl||'|'||gzpl||'|'||sdts FROM ts_qk_mx_bm ORDER BY sybm")),
             (QStringList{QStringLiteral("二车间|100.0|0.0|0.0|0.0|0|1.0|0.0|0.0|0.0"),
                          QStringLiteral("总厂-一车间|200.0|250.0|4.0|5.5|2|0.475|0.4|10.0|0.0")}));
}

void TstPlansCore::forecasts()
{
    PlanBase p;
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    const qint32 b = p.machine(QStringLiteral("B01"), 0);
    // Window March 2024, made on 20 February: 00 has cycle 0 and gives no row, 0001 steps from 15
    // January to 15 March, and 0002 from 27 February to 5 March. B01 has no department.
    checkpoint(p, "dj_jcddy", a, QStringLiteral("00"), 0, QStringLiteral("天"), QStringLiteral("2024-01-10"));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-01-15"));
    checkpoint(p, "dj_jcddy", a, QStringLiteral("0002"), 7, QStringLiteral("天"), QStringLiteral("2024-02-27"));
    checkpoint(p, "dj_jcddy", b, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-01-15"));
    schedule(p, 1, a, 1, QStringLiteral("月"), QStringLiteral("2024-01-31"));
    lubricationPoint(p, a, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-01-31"));
    const QDate start(2024, 3, 1);
    const QDate end(2024, 3, 31);
    const QDate today(2024, 2, 20);

    const ForecastKind &dj = *forecastKindOfTag(u"form_djjh_yc");
    // With start and end swapped the run is refused and writes nothing, so the next run still gets
    // jhbh 1.
    QCOMPARE(generateForecast(p.db(), dj, end, start, today).outcome, GenerateOutcome::Refused);
    GenerateResult r = generateForecast(p.db(), dj, start, end, today);
    QVERIFY(r.done());
    QCOMPARE(r.jhbh, 1);
    // jhsj holds the day the forecast was made, and qssj and jssj the window.
    QCOMPARE(p.value(QStringLiteral("SELECT jhsj||' '||qssj||' '||jssj FROM djjh_ml_yc")).toString(),
             QStringLiteral("2024-02-20 2024-03-01 2024-03-31"));
    QCOMPARE(p.column(QStringLiteral("SELECT sbnm||'|'||sybm||'|'||jcdbh||'|'||jcdmc||'|'||jczq||'|'||dw||'|'||jhjcsj "
                                     "FROM djjh_mx_yc ORDER BY main_id")),
             (QStringList{QStringLiteral("%1|一车间|0001||1.0|月|2024-03-15").arg(a),
                          QStringLiteral("%1|一车间|0002||7.0|天|2024-03-05").arg(a)}));

    const ForecastKind &by1 = *forecastKindOfTag(u"form_byjh1_yc");
    // 31 January monthly carries to 2 March and keeps the 2nd, so May's row is on 2 May. The
    // forecast leaves the schedule's last date rq as it was.
    QVERIFY(generateForecast(p.db(), by1, QDate(2024, 5, 1), QDate(2024, 5, 31), today).done());
    QCOMPARE(p.value(QStringLiteral("SELECT sybm||'|'||byzq||'|'||dw||'|'||jhbysj FROM byjh1_mx_yc")).toString(),
             QStringLiteral("一车间|1.0|月|2024-05-02"));
    QCOMPARE(p.value(QStringLiteral("SELECT rq FROM by1_sbpymx")).toString(), QStringLiteral("2024-01-31"));

    // The lubrication and oil-use forecasts of one window hold the same rows, each in its tables.
    const QString lubeRows = QStringLiteral("SELECT rhdbh||'|'||rhdmc||'|'||rhclnm||'|'||rhclde||'|'||rhzq||'|'||dw||'|'||jhjcsj "
                                            "FROM %1");
    // The lubrication point of 31 January also carries to 2 March, inside the window.
    QVERIFY(generateForecast(p.db(), *forecastKindOfTag(u"form_rhjh_yc"), start, end, today).done());
    QVERIFY(generateForecast(p.db(), *forecastKindOfTag(u"form_rhjh_yyyc"), start, end, today).done());
    QCOMPARE(p.column(lubeRows.arg(QStringLiteral("rhjh_mx_yc"))), QStringList{QStringLiteral("0001|主轴|3|1.5|1.0|月|2024-03-02")});
    QCOMPARE(p.column(lubeRows.arg(QStringLiteral("rhjh_mx_yyyc"))), p.column(lubeRows.arg(QStringLiteral("rhjh_mx_yc"))));
}

void TstPlansCore::failedRunLeavesNothing_data()
{
    QTest::addColumn<QString>("kind");  // a care kind's key, or a forecast tag
    QTest::addColumn<QString>("rows");  // the table whose second insert fails
    QTest::newRow("level 1") << "byjh1" << "byjh1_mx";
    QTest::newRow("spot inspection") << "djjh" << "djjh_mx";
    QTest::newRow("intactness") << "whqk" << "whqk_mx";
    QTest::newRow("running hours") << "tsqk" << "ts_qk_mx_bm";
    QTest::newRow("forecast") << "form_rhjh_yyyc" << "rhjh_mx_yyyc";
}

void TstPlansCore::failedRunLeavesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, rows);
    PlanBase p;
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    const qint32 b = p.machine(QStringLiteral("B01"), p.store);
    for (const qint32 m : {a, b}) {
        // Both machines, in different departments, are due in February 2024 for every kind, since
        // 10 January plus a month is 10 February. Every run therefore writes at least two rows
        // into the table under test.
        schedule(p, 1, m, 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
        checkpoint(p, "dj_jcddy", m, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
        lubricationPoint(p, m, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
        p.exec(QStringLiteral("INSERT INTO ts_dy (sbnm,jhts,zdts) VALUES (?,8,8)"), {m});
    }
    // The second row (the second machine, or the second department) cannot be written.
    p.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.%1 WHEN (SELECT count(*) FROM main.%1) > 0 "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
               .arg(rows));
    // The snapshot counts every header and row table a run could fill, plus the level-1 last dates
    // a month moves, so a partial write to any of them shows.
    const auto snapshot = [&] {
        QStringList s;
        for (const char *t : {"byjh1_ml", "byjh1_mx", "djjh_ml", "djjh_mx", "whqk_ml", "whqk_mx", "ts_qk_ml", "ts_qk_mx",
                              "ts_qk_mx_bm", "rhjh_ml_yyyc", "rhjh_mx_yyyc"})
            s << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(p.value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt());
        s << p.column(QStringLiteral("SELECT rq FROM by1_sbpymx ORDER BY sbnm"));
        return s;
    };
    const QStringList before = snapshot();

    GenerateResult r;
    // forecastKindOfTag gives null for the care keys, which are then matched against careKinds by
    // key.
    if (const ForecastKind *f = forecastKindOfTag(kind)) {
        r = generateForecast(p.db(), *f, QDate(2024, 2, 1), QDate(2024, 2, 29), QDate(2024, 1, 20));
    } else {
        for (const CareKind &k : careKinds()) {
            if (k.key == kind)
                r = month(p, k.id, 2024, 2);
        }
    }
    // The failed run is rolled back whole: the header and first row go with the second, the
    // schedules keep their dates, and no transaction stays open.
    QCOMPARE(r.outcome, GenerateOutcome::Failed);
    QVERIFY2(r.error.text.contains(QStringLiteral("disk full")), qPrintable(r.error.text));
    QCOMPARE(snapshot(), before);
    QCOMPARE(Transaction::depth(p.db()), 0);
}

void TstPlansCore::monthLists()
{
    PlanBase p;
    // The months are inserted as 1, 3, 2, but the list comes newest first. Each entry is titled
    // with the year and month of its jhsj and carries jhsj as stored.
    p.exec(QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (1,'2023-12-31',''),(3,'2024-03-31',''),(2,'2024-01-31','')"));
    QCOMPARE(readMonthList(p.db(), careKind(Care::Djjh)),
             (QList<PlanListEntry>{{QStringLiteral("2024年3月"), 3, {QStringLiteral("2024-03-31")}},
                                   {QStringLiteral("2024年1月"), 2, {QStringLiteral("2024-01-31")}},
                                   {QStringLiteral("2023年12月"), 1, {QStringLiteral("2023-12-31")}}}));
    // Only the first entry, the newest month, is changeable.
    QVERIFY(isChangeableEntry(0) && !isChangeableEntry(1));

    // Forecast entries: start and end padded to 15 characters, then the day it was made; two
    // forecasts of one day list the later one first.
    p.exec(QStringLiteral("INSERT INTO rhjh_ml_yc (jhbh,jhsj,qssj,jssj) VALUES "
                          "(1,'2024-02-20','2024-03-01','2024-03-31'),(2,'2024-02-20','2024-10-01','2024-12-31')"));
    const QList<PlanListEntry> forecasts = readForecastList(p.db(), *forecastKindOfTag(u"form_rhjh_yc"));
    QCOMPARE(forecasts.size(), 2);
    QCOMPARE(forecasts.at(0).jhbh, 2);
    // Each date is padded to 15 characters: 2024年3月1日 is 9 characters plus 6 spaces, and
    // 2024年12月31日 is 11 plus 4.
    QCOMPARE(forecasts.at(1).text, QStringLiteral("2024年3月1日      2024年3月31日     2024年2月20日"));
    QCOMPARE(forecasts.at(0).text, QStringLiteral("2024年10月1日     2024年12月31日    2024年2月20日"));
}

void TstPlansCore::pickerTrees()
{
    PlanBase p;
    const qint32 own = p.machine(QStringLiteral("A01"), p.shop);
    const qint32 byCategory = p.machine(QStringLiteral("ABC-1"), p.shop);
    const qint32 byParent = p.machine(QStringLiteral("ABD-1"), p.shop);
    // A01's own items are group 01, its child 0101, the orphan 0301 (no group 03 exists) and the
    // one-digit number 1. The rows with a Null machine are shared by nbbh, ABC and AB.
    p.exec(QStringLiteral("INSERT INTO by2_xmdy (sbnm,nbbh,xmbh,xmmc,byyq,zrz) VALUES "
                          "(?,NULL,'01','清洁','','王'),(?,NULL,'0101','擦拭','无油污','王'),(?,NULL,'0301','孤项','',''),"
                          "(?,NULL,'1','错号','',''),(NULL,'ABC','02','润滑','',''),(NULL,'AB','05','紧固','','')"),
           {own, own, own, own});
    p.exec(QStringLiteral("INSERT INTO byjh2_ml (jhbh,jhsj,bz) VALUES (1,'2024-03-31','')"));
    // 0101 is in plan 1 for A01, which makes it held.
    p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc) VALUES (1,?,'0101','擦拭')"), {own});

    const auto describe = [](const QList<PickItem> &items) {
        QStringList out;
        for (const PickItem &i : items)
            out << QStringLiteral("%1 %2 %3%4").arg(i.number, i.name).arg(i.parent).arg(i.held ? QStringLiteral(" held") : QString());
        return out;
    };
    DbError err;
    const QList<PickItem> items = readPickItems(p.db(), PickSource::MaintenanceItems, 1, own, QStringLiteral("A01"), &err);
    QVERIFY(!err);
    // Only 01 and 0101 are listed, with parent -1 marking a top item and 0 giving the index of its
    // group. The orphan and the one-digit number are left out.
    QCOMPARE(describe(items), (QStringList{QStringLiteral("01 清洁 -1"), QStringLiteral("0101 擦拭 0 held")}));
    QCOMPARE(items.at(1).requirement, QStringLiteral("无油污"));
    // ABC-1 gets the ABC item and not AB's, though its number also begins with AB. ABD-1, with no
    // ABD items, gets AB's.
    QCOMPARE(describe(readPickItems(p.db(), PickSource::MaintenanceItems, 1, byCategory, QStringLiteral("ABC-1"))),
             QStringList{QStringLiteral("02 润滑 -1")});
    QCOMPARE(describe(readPickItems(p.db(), PickSource::MaintenanceItems, 1, byParent, QStringLiteral("ABD-1"))),
             QStringList{QStringLiteral("05 紧固 -1")});

    // Checkpoints: only the machine's own, those in the plan shown as held.
    checkpoint(p, "dj_jcddy", own, QStringLiteral("01"), 0, QStringLiteral("天"), QStringLiteral("2024-01-10"));
    // The checkpoints are inserted as 01, 0102, 0101 but listed in number order. Names are empty
    // because the helper leaves jcdmc Null, and 0102 is held by plan 4.
    checkpoint(p, "dj_jcddy", own, QStringLiteral("0102"), 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
    checkpoint(p, "dj_jcddy", own, QStringLiteral("0101"), 1, QStringLiteral("月"), QStringLiteral("2024-01-10"));
    p.exec(QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (4,'2024-04-30','')"));
    p.exec(QStringLiteral("INSERT INTO djjh_mx (jhbh,sbnm,jcdbh) VALUES (4,?,'0102')"), {own});
    QCOMPARE(describe(readPickItems(p.db(), PickSource::Checkpoints, 4, own, QString())),
             (QStringList{QStringLiteral("01  -1"), QStringLiteral("0101  0"), QStringLiteral("0102  0 held")}));
    // No monitoring points are defined, so that source lists nothing.
    QVERIFY(readPickItems(p.db(), PickSource::MonitoringPoints, 4, own, QString()).isEmpty());
}

void TstPlansCore::pickerWrites()
{
    PlanBase p;
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    // Department 99 was never added, so this machine's rows get an empty sybm.
    const qint32 homeless = p.machine(QStringLiteral("B01"), 99); // its department row is gone
    p.exec(QStringLiteral("INSERT INTO byjh2_ml (jhbh,jhsj,bz) VALUES (1,'2024-04-30','')"));
    p.exec(QStringLiteral("INSERT INTO byjh2_mx (jhbh,sbnm,byqk) VALUES (1,?,'未实施')"), {a});
    const PickItem group{QStringLiteral("01"), QStringLiteral("清洁"), QString(), QStringLiteral("王")};
    const PickItem item{QStringLiteral("0101"), QStringLiteral("擦拭"), QStringLiteral("无油污"), QStringLiteral("王"), 0};

    // A ticked group counts like an item; an item the record holds is not written again.
    PickResult r = addPickedItems(p.db(), PickSource::MaintenanceItems, 1, p.dates(QStringLiteral("byjh2_ml"), 1), listedMachine(p.db(), a), {group, item}, QDate(2024, 3, 31));
    QVERIFY(!r.error);
    QCOMPARE(r.added, 2);
    // 0101 is now held, so nothing is added; the two rows stay, with bz Null in both.
    r = addPickedItems(p.db(), PickSource::MaintenanceItems, 1, p.dates(QStringLiteral("byjh2_ml"), 1), listedMachine(p.db(), a), {item}, QDate(2024, 3, 31));
    QCOMPARE(r.added, 0);
    QCOMPARE(p.column(QStringLiteral("SELECT xmbh||'|'||xmmc||'|'||byyq||'|'||zrz||'|'||ifnull(bz,'-') FROM byjh2_qk ORDER BY main_id")),
             (QStringList{QStringLiteral("01|清洁||王|-"), QStringLiteral("0101|擦拭|无油污|王|-")}));

    // Checkpoints on the 31st into a 30-day month: planned on the 1st of the next; the last date
    // is the checkpoint's own, as it stands now.
    for (const qint32 m : {a, homeless})
        checkpoint(p, "ztjc_jcddy", m, QStringLiteral("0101"), 1, QStringLiteral("月"), QStringLiteral("2024-03-12"));
    p.exec(QStringLiteral("UPDATE ztjc_jcddy SET jcsd='听'"));
    p.exec(QStringLiteral("INSERT INTO ztjcjh_ml (jhbh,jhsj,bz) VALUES (2,'2024-04-30','')"));
    const PickItem point{QStringLiteral("0101"), {}, {}, {}};
    // Each machine gets its 0101 once. The planned date is day 31 in April, carried to 1 May;
    // scjcsj is the checkpoint's 12 March, and the means is 听 as updated. The homeless machine's
    // sybm is empty text, not Null, as the joined line shows.
    for (const qint32 m : {a, homeless})
        QCOMPARE(addPickedItems(p.db(), PickSource::MonitoringPoints, 2, p.dates(QStringLiteral("ztjcjh_ml"), 2), listedMachine(p.db(), m), {point}, QDate(2024, 3, 31)).added, 1);
    // A second pick of the same point for A adds nothing.
    QCOMPARE(addPickedItems(p.db(), PickSource::MonitoringPoints, 2, p.dates(QStringLiteral("ztjcjh_ml"), 2), listedMachine(p.db(), a), {point}, QDate(2024, 3, 31)).added, 0);
    QCOMPARE(p.column(QStringLiteral("SELECT sbnm||'|'||sybm||'|'||jcdbh||'|'||jcsd||'|'||scjcsj||'|'||jhjcsj||'|'||jcqk "
                                     "FROM ztjcjh_mx ORDER BY main_id")),
             (QStringList{QStringLiteral("%1|一车间|0101|听|2024-03-12|2024-05-01|未实施").arg(a),
                          QStringLiteral("%1||0101|听|2024-03-12|2024-05-01|未实施").arg(homeless)}));

    // Lubrication points go the same way into a lubrication plan.
    lubricationPoint(p, a, QStringLiteral("0001"), 1, QStringLiteral("月"), QStringLiteral("2024-03-02"));
    p.exec(QStringLiteral("INSERT INTO rhjh_ml (jhbh,jhsj,bz) VALUES (1,'2024-04-30','')"));
    // Day 9 exists in April, so the planned date is 9 April. The actual material and person start
    // as the point's 3 and 李四.
    QCOMPARE(addPickedItems(p.db(), PickSource::LubricationPoints, 1, p.dates(QStringLiteral("rhjh_ml"), 1), listedMachine(p.db(), a), {{QStringLiteral("0001"), {}, {}, {}}}, QDate(2024, 4, 9)).added, 1);
    QCOMPARE(p.value(QStringLiteral("SELECT rhdbh||'|'||scjcsj||'|'||jhjcsj||'|'||sjrhcl||'|'||ssr FROM rhjh_mx")).toString(),
             QStringLiteral("0001|2024-03-02|2024-04-09|3|李四"));

    // Another program has made the next month meanwhile: the picker writes nothing into the old one.
    p.exec(QStringLiteral("INSERT INTO rhjh_ml (jhbh,jhsj,bz) VALUES (2,'2024-05-31','')"));
    p.exec(QStringLiteral("INSERT INTO byjh2_ml (jhbh,jhsj,bz) VALUES (2,'2024-05-31','')"));
    lubricationPoint(p, a, QStringLiteral("0002"), 1, QStringLiteral("月"), QStringLiteral("2024-03-02"));
    // Month 2 now exists in both plans, so month 1 is no longer the newest and both picks are
    // refused with kOlderMonthRefusal. That includes the homeless machine's group, though it holds
    // none of the items.
    r = addPickedItems(p.db(), PickSource::LubricationPoints, 1, p.dates(QStringLiteral("rhjh_ml"), 1), listedMachine(p.db(), a), {{QStringLiteral("0002"), {}, {}, {}}}, QDate(2024, 4, 9));
    QCOMPARE(r.error.text, kOlderMonthRefusal);
    QCOMPARE(r.added, 0);
    r = addPickedItems(p.db(), PickSource::MaintenanceItems, 1, p.dates(QStringLiteral("byjh2_ml"), 1), listedMachine(p.db(), homeless), {group}, QDate(2024, 3, 31));
    QCOMPARE(r.error.text, kOlderMonthRefusal);
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM rhjh_mx")).toInt(), 1);
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM byjh2_qk")).toInt(), 2);
}

void TstPlansCore::dayDialogStarts_data()
{
    QTest::addColumn<QDate>("monthEnd");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("rowDate");
    QTest::addColumn<int>("day");
    // dayDialogStart gives the day the dialog opens on. Without a row date it is today's day
    // capped at the month's last: 12 here, 29 for 31 March against February 2024, and 30 against
    // April. A row date inside the month gives its own day, while one carried past it (1 May for
    // April) gives the month end's 30.
    QTest::newRow("today") << QDate(2024, 4, 30) << QDate(2024, 5, 12) << QDate() << 12;
    QTest::newRow("today past a leap February") << QDate(2024, 2, 29) << QDate(2024, 3, 31) << QDate() << 29;
    QTest::newRow("today past April") << QDate(2024, 4, 30) << QDate(2024, 5, 31) << QDate() << 30;
    QTest::newRow("the row's day") << QDate(2024, 4, 30) << QDate(2024, 5, 31) << QDate(2024, 4, 7) << 7;
    QTest::newRow("a date carried past the month") << QDate(2024, 4, 30) << QDate(2024, 5, 2) << QDate(2024, 5, 1) << 30;
}

void TstPlansCore::dayDialogStarts()
{
    QFETCH(QDate, monthEnd);
    QFETCH(QDate, today);
    QFETCH(QDate, rowDate);
    QFETCH(int, day);
    QCOMPARE(dayDialogStart(monthEnd, today, rowDate), day);
}

namespace {

// Two machines with checkpoint 0101 in the newest spot-inspection plan (2, April 2024) and an
// older plan (1); each row has status `from`, previous date `previous` (Null when empty), the
// note "旧", and when executed the actual date 5 April, which is then the checkpoint's last date.
struct ResultPlan {
    PlanBase p;
    qint32 a = 0;
    qint32 b = 0;
    ResultPlan(const QString &from, const QString &previous)
    {
        a = p.machine(QStringLiteral("A01"), p.shop);
        b = p.machine(QStringLiteral("B01"), p.shop);
        p.exec(QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (1,'2024-03-31',''),(2,'2024-04-30','')"));
        // Any status other than 未实施 counts as executed, which sets 5 April as both the
        // checkpoint's last date and the rows' actual date.
        const bool executed = from != QStringLiteral("未实施");
        // Each machine gets one row in plan 1 and one in plan 2, made alike, so plan 1's row of A
        // starts equal to plan 2's row of B.
        for (const qint32 m : {a, b}) {
            checkpoint(p, "dj_jcddy", m, QStringLiteral("0101"), 1, QStringLiteral("月"),
                       executed ? QStringLiteral("2024-04-05") : QStringLiteral("2024-03-01"));
            for (const int plan : {1, 2})
                p.exec(QStringLiteral("INSERT INTO djjh_mx (jhbh,sbnm,sybm,jcdbh,jcdmc,scjcsj,jhjcsj,jcqk,sjjcsj,qk) "
                                      "VALUES (?,?,'一车间','0101','油位',?,'2024-04-10',?,?,'旧')"),
                       {plan, m, previous.isEmpty() ? QVariant() : QVariant(previous), from,
                        executed ? QVariant(QStringLiteral("2024-04-05")) : QVariant()});
        }
    }
    qint32 rowOf(qint32 plan, qint32 m)
    {
        // Each pair of plan and machine has exactly one row here, so the lookup yields one key.
        return p.value(QStringLiteral("SELECT main_id FROM djjh_mx WHERE jhbh=? AND sbnm=?"), {plan, m}).toInt();
    }
    // A result dialog's save as the window listed month `plan` and machine A01 (B01 with `b`).
    RowResult listed(RowResult r, qint32 plan, bool ofB = false)
    {
        // dates takes jhsj as the month now stands, so the result carries the month the window
        // listed.
        r.dates = p.dates(QStringLiteral("djjh_ml"), plan);
        r.machineNo = ofB ? QStringLiteral("B01") : QStringLiteral("A01");
        return r;
    }
    QStringList month(qint32 plan) { return p.dates(QStringLiteral("djjh_ml"), plan); }
    // status|actual|note of the row, and the checkpoint's last date
    QString row(qint32 plan, qint32 m)
    {
        return p.value(QStringLiteral("SELECT jcqk||'|'||ifnull(sjjcsj,'')||'|'||ifnull(qk,'') FROM djjh_mx WHERE jhbh=? AND sbnm=?"),
                       {plan, m})
            .toString();
    }
    QString last(qint32 m) { return p.value(QStringLiteral("SELECT jcrq FROM dj_jcddy WHERE sbnm=?"), {m}).toString(); }
};

} // namespace

void TstPlansCore::results_data()
{
    QTest::addColumn<bool>("oneRow");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("row");  // status|actual|note afterwards
    QTest::addColumn<QString>("last"); // the checkpoint's last date afterwards
    QTest::addColumn<bool>("moved");   // the machine leaves the list of `from`
    const QString no = QStringLiteral("未实施");
    const QString done = QStringLiteral("已实施");
    const QString problem = QStringLiteral("已实施但有问题");
    const QString prev = QStringLiteral("2024-03-01");
    // Done records the actual date 12 April and moves the checkpoint's last date there. Setting
    // the status back to 未实施 clears the actual date and restores the previous date of 1 March, or
    // leaves 5 April where there is no previous date.
    QTest::newRow("row: done") << true << no << done << prev << "已实施|2024-04-12|新" << "2024-04-12" << true;
    QTest::newRow("row: done becomes problem") << true << done << problem << prev << "已实施但有问题|2024-04-12|新"
                                               << "2024-04-12" << true;
    // The status is unchanged, so moved is false, yet the corrected day 12 April is still written
    // and taken as the last date.
    QTest::newRow("row: day corrected") << true << done << done << prev << "已实施|2024-04-12|新" << "2024-04-12" << false;
    QTest::newRow("row: undone") << true << problem << no << prev << "未实施||新" << "2024-03-01" << true;
    QTest::newRow("row: undone, no previous date") << true << done << no << "" << "未实施||新" << "2024-04-05" << true;
    // Only the note changes, so the status and both dates stay.
    QTest::newRow("row: note only") << true << no << no << prev << "未实施||新" << "2024-03-01" << false;
    // The several-machines save writes no note, so 旧 stays in every machines row.
    QTest::newRow("machines: problem") << false << no << problem << prev << "已实施但有问题|2024-04-12|旧" << "2024-04-12" << true;
    QTest::newRow("machines: day corrected") << false << done << done << prev << "已实施|2024-04-12|旧" << "2024-04-12" << false;
    QTest::newRow("machines: undone") << false << problem << no << prev << "未实施||旧" << "2024-03-01" << true;
    QTest::newRow("machines: undone, no previous date") << false << done << no << "" << "未实施||旧" << "2024-04-05" << true;
    QTest::newRow("machines: nothing") << false << no << no << prev << "未实施||旧" << "2024-03-01" << false;
}

void TstPlansCore::results()
{
    QFETCH(bool, oneRow);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, previous);
    QFETCH(QString, row);
    QFETCH(QString, last);
    QFETCH(bool, moved);
    ResultPlan r(from, previous);
    // B's row and last date are saved first, to show later that only A's row changed.
    const QString otherRow = r.row(2, r.b);
    const QString otherLast = r.last(r.b);
    const QDate actual(2024, 4, 12);
    const CareKind &kind = careKind(Care::Djjh);
    // setsStatus from resultWrite is true just when the row changes status, which is also when the
    // machine leaves the list of `from`.
    QCOMPARE(resultWrite(from, to, oneRow ? ResultScope::OneRow : ResultScope::Machines).setsStatus, moved);
    if (oneRow) {
        const qint32 mainId = r.rowOf(2, r.a);
        // The note field qk carries the new text with its caption. read holds the actual date as
        // the dialog read it, and qk is set to 旧, so the note counts as changed from what was read
        // yet equal to what is stored, and no conflict arises.
        RowResult result{2, mainId, to, actual, {{QStringLiteral("qk"), QStringLiteral("新"), QStringLiteral("情况说明")}}, {}, {}, {}};
        result.read = readMonthRow(r.p.db(), kind, 2, mainId, {kind.actualDate}).read;
        result.read.set(QStringLiteral("qk"), QStringLiteral("旧"));
        QList<FieldConflict> conflicts;
        const DbError err = recordRowResult(r.p.db(), kind, r.listed(result, 2), &conflicts);
        QVERIFY2(err.ok(), qPrintable(err.text));
        QVERIFY(conflicts.isEmpty());
    } else {
        // The several-machines save takes A's listed rows and reports in `moved` the machines
        // whose status changed.
        const MachinesRecorded m = recordMachineResults(r.p.db(), kind, 2, r.month(2), listedMachines(r.p.db(), {r.a}), from, to, actual);
        QVERIFY2(m.error.ok(), qPrintable(m.error.text));
        QCOMPARE(m.moved, moved ? QList<qint32>{r.a} : QList<qint32>{});
    }
    QCOMPARE(r.row(2, r.a), row);
    QCOMPARE(r.last(r.a), last);
    // the other machine and the older plan keep what they had
    QCOMPARE(r.row(2, r.b), otherRow);
    QCOMPARE(r.last(r.b), otherLast);
    // Plan 1's A row began equal to plan 2's B row, so an unchanged older plan compares equal to
    // otherRow.
    QCOMPARE(r.row(1, r.a), otherRow);
}

void TstPlansCore::rowResultKeepsOtherChanges_data()
{
    QTest::addColumn<QStringList>("other");     // what another program writes while the dialog is open
    QTest::addColumn<QString>("to");            // the status the user records on 2024-04-12
    QTest::addColumn<QString>("note");          // the user's note ("" = left as read)
    QTest::addColumn<QStringList>("conflicts"); // columns named
    QTest::addColumn<int>("answer");            // 0 keep mine, 1 take stored
    QTest::addColumn<QString>("row");           // status|actual|note afterwards
    QTest::addColumn<QString>("last");          // the checkpoint's last date afterwards

    // the dialog read: 未实施, no actual date, note 旧; the checkpoint's last date 2024-03-01
    const QStringList noteMeanwhile{QStringLiteral("UPDATE djjh_mx SET qk='他'")};
    const QStringList recordedMeanwhile{QStringLiteral("UPDATE djjh_mx SET jcqk='已实施但有问题', sjjcsj='2024-04-08'"),
                                        QStringLiteral("UPDATE dj_jcddy SET jcrq='2024-04-08'")};
    const QString done = QStringLiteral("已实施");
    // With only their note changed there is no conflict: the result is written and 他 is kept.
    QTest::newRow("their note kept") << noteMeanwhile << done << "" << QStringList() << 0 << "已实施|2024-04-12|他"
                                     << "2024-04-12";
    // Both sides wrote the note, so qk conflicts, and keeping mine writes 新.
    QTest::newRow("note on both sides") << noteMeanwhile << done << "新" << QStringList{"qk"} << 0 << "已实施|2024-04-12|新"
                                        << "2024-04-12";
    // Both sides recorded a result, so status and actual date conflict. Keeping mine writes 12
    // April and moves the last date there, while the note, untouched on both sides, stays 旧.
    QTest::newRow("recorded on both sides, mine") << recordedMeanwhile << done << "" << QStringList{"jcqk", "sjjcsj"} << 0
                                                  << "已实施|2024-04-12|旧" << "2024-04-12";
    // Taking theirs keeps 已实施但有问题 on 8 April and their last date, while my note, which nobody else
    // changed, is still written.
    QTest::newRow("recorded on both sides, theirs") << recordedMeanwhile << done << "新" << QStringList{"jcqk", "sjjcsj"} << 1
                                                    << "已实施但有问题|2024-04-08|新" << "2024-04-08";
    // Undoing to 未实施 conflicts with their result in the same way, and taking theirs keeps it.
    QTest::newRow("their result not undone unasked") << recordedMeanwhile << QStringLiteral("未实施") << "新"
                                                     << QStringList{"jcqk", "sjjcsj"} << 1 << "已实施但有问题|2024-04-08|新"
                                                     << "2024-04-08";
}

// A result dialog reads its row when it opens; another program records the row or writes its note
// meanwhile. Nothing it changed is put back unasked; the user's answer decides.
void TstPlansCore::rowResultKeepsOtherChanges()
{
    QFETCH(QStringList, other);
    QFETCH(QString, to);
    QFETCH(QString, note);
    QFETCH(QStringList, conflicts);
    QFETCH(int, answer);
    ResultPlan r(QStringLiteral("未实施"), QStringLiteral("2024-03-01"));
    const CareKind &kind = careKind(Care::Djjh);
    const QSqlDatabase db = r.p.db();
    const qint32 mainId = r.rowOf(2, r.a);
    // The last two texts are the captions for the status and the actual date; the first is checked
    // below when jcqk conflicts.
    RowResult result{2, mainId, to, QDate(2024, 4, 12), {}, {}, QStringLiteral("检查情况"), QStringLiteral("实际检查日期")};
    result.read = readMonthRow(db, kind, 2, mainId, {kind.actualDate}).read;
    // qk is read from the file before the other program writes, so the snapshot holds the note as
    // it stood when read.
    result.read.set(QStringLiteral("qk"), r.p.value(QStringLiteral("SELECT qk FROM djjh_mx WHERE main_id=?"), {mainId}));
    if (!note.isEmpty())
        result.fields << FieldValue{QStringLiteral("qk"), note, QStringLiteral("情况说明")};

    DbError err;
    // A second connection to the same file plays the other program.
    Connection writer = Connection::openEquipment(r.p.base.base(), &err);
    QVERIFY(!err);
    // Statements on djjh_mx are limited to the dialog's row by main_id, and the one on dj_jcddy to
    // A's checkpoint by sbnm.
    for (const QString &statement : other)
        test::mustExec(writer.db(), statement + (statement.contains(QLatin1String("djjh_mx")) ? QStringLiteral(" WHERE main_id=?")
                                                                                               : QStringLiteral(" WHERE sbnm=?")),
                       {statement.contains(QLatin1String("djjh_mx")) ? mainId : r.a});

    QList<FieldConflict> found;
    err = recordRowResult(db, kind, r.listed(result, 2), &found);
    QVERIFY2(err.ok(), qPrintable(err.text));
    QStringList columns;
    for (const FieldConflict &c : found)
        columns << c.column;
    QCOMPARE(columns, conflicts);
    if (!found.isEmpty()) {
        QCOMPARE(found.first().caption, columns.first() == QLatin1String("qk") ? QStringLiteral("情况说明")
                                                                               : QStringLiteral("检查情况"));
        // settle folds the user's answer into the read snapshot, with 1 meaning take the stored
        // values. The second save must then find nothing in conflict.
        result.read.settle(found, answer == 1);
        err = recordRowResult(db, kind, r.listed(result, 2), &found);
        QVERIFY2(err.ok() && found.isEmpty(), qPrintable(err.text));
    }
    QTEST(r.row(2, r.a), "row");
    QTEST(r.last(r.a), "last");
}

// A checkpoint and its month row whose point number is Null (an older file): the result recorded
// for the row moves that checkpoint's last date, found by its number as stored.
void TstPlansCore::nullPointMovesItsDefinition()
{
    ResultPlan r(QStringLiteral("未实施"), QStringLiteral("2024-03-01"));
    const CareKind &kind = careKind(Care::Djjh);
    const QSqlDatabase db = r.p.db();
    // A's row and A's checkpoint both get a Null point number, while B's keep 0101.
    r.p.exec(QStringLiteral("UPDATE djjh_mx SET jcdbh=NULL WHERE sbnm=?"), {r.a});
    r.p.exec(QStringLiteral("UPDATE dj_jcddy SET jcdbh=NULL WHERE sbnm=?"), {r.a});
    const qint32 row = r.rowOf(2, r.a);
    RowResult result{2, row, QStringLiteral("已实施"), QDate(2024, 4, 12), {}, {}, {}, {}};
    result.read = readMonthRow(db, kind, 2, row, {kind.actualDate}).read;
    QList<FieldConflict> conflicts;
    const DbError err = recordRowResult(db, kind, r.listed(result, 2), &conflicts);
    QVERIFY2(err.ok() && conflicts.isEmpty(), qPrintable(err.text));
    // A's Null-numbered checkpoint moves to 12 April, while B's 0101 keeps 1 March.
    QCOMPARE(r.p.value(QStringLiteral("SELECT jcrq FROM dj_jcddy WHERE sbnm=?"), {r.a}).toString(), QStringLiteral("2024-04-12"));
    QCOMPARE(r.last(r.b), QStringLiteral("2024-03-01"));
}

void TstPlansCore::olderMonthIsReadOnly()
{
    ResultPlan r(QStringLiteral("已实施"), QStringLiteral("2024-03-01"));
    const CareKind &kind = careKind(Care::Djjh);
    const QSqlDatabase db = r.p.db();
    // Plan 2 is the newest, and plan 1 is the older month all the writes below aim at.
    QVERIFY(isNewestMonth(db, kind, 2) && !isNewestMonth(db, kind, 1));
    const qint32 older = r.rowOf(1, r.a);
    // These are the writes a window can make on plan 1's rows, machines or header: a row result, a
    // several-machines result, a planned date, and deleting one row, a machine's rows or the whole
    // month.
    const QList<std::function<DbError()>> writes{
        [&] {
            QList<FieldConflict> conflicts;
            RowResult result{1, older, QStringLiteral("未实施"), QDate(2024, 3, 2), {}, {}, {}, {}};
            result.read = readMonthRow(db, kind, 1, older, {kind.actualDate}).read;
            return recordRowResult(db, kind, r.listed(result, 1), &conflicts);
        },
        [&] {
            return recordMachineResults(db, kind, 1, r.month(1), listedMachines(db, {r.a}), QStringLiteral("已实施"),
                                        QStringLiteral("未实施"), {})
                .error;
        },
        [&] {
            QList<FieldConflict> conflicts;
            return setPlannedDate(db, kind, 1, r.month(1), older, readMonthRow(db, kind, 1, older, {kind.plannedDate}).read,
                                  QDate(2024, 3, 3), QStringLiteral("计划检查日期"), &conflicts);
        },
        [&] { return deletePlanRow(db, kind, 1, r.month(1), {older, r.a, QStringLiteral("0101")}).error; },
        [&] { return deletePlanMachines(db, kind, 1, r.month(1), listedMachines(db, {r.a})).error; },
        [&] { return deletePlan(db, kind, 1, {QStringLiteral("2024-03-31")}).error; },
    };
    // Plan 1's A row plus every planned date in djjh_mx, to show that no write reached the rows.
    const QString before = r.row(1, r.a) + r.p.value(QStringLiteral("SELECT group_concat(jhjcsj) FROM djjh_mx")).toString();
    for (const auto &write : writes)
        QCOMPARE(write().text, kOlderMonthRefusal);
    QCOMPARE(r.row(1, r.a) + r.p.value(QStringLiteral("SELECT group_concat(jhjcsj) FROM djjh_mx")).toString(), before);
    // The last date stays at the 5 April set up, so no write moved a checkpoint either.
    QCOMPARE(r.last(r.a), QStringLiteral("2024-04-05"));
    // Both headers remain, so the month delete was refused too.
    QCOMPARE(count(db, QStringLiteral("djjh_ml")), 2);
}

// Another program deletes machine A01's rows of the newest month (or the month itself) after a
// dialog read them: each save says so with the one text, also when nothing was to write, and
// writes nothing, neither the row again nor the checkpoint's last date.
void TstPlansCore::goneRowIsTold()
{
    ResultPlan r(QStringLiteral("已实施"), QStringLiteral("2024-03-01"));
    const CareKind &kind = careKind(Care::Djjh);
    const QSqlDatabase db = r.p.db();
    const qint32 row = r.rowOf(2, r.a);
    // The snapshot as read, with actual and planned dates, is taken before the other connection
    // deletes A's plan-2 row.
    const RowSnapshot read = readMonthRow(db, kind, 2, row, {kind.actualDate, kind.plannedDate}).read;
    // The header as the remark write expects to have read it: an empty remark and jhsj 30 April.
    RowSnapshot month;
    month.set(QStringLiteral("bz"), QString());
    month.set(QStringLiteral("jhsj"), QStringLiteral("2024-04-30"));
    const QStringList listed = r.month(2);
    // The several-machines save lists B before A. With A's row gone the save is told so and B is
    // not written either; undoing B would have put its last date back to 1 March.
    const MachineRows machines = listedMachines(db, {r.b, r.a});
    DbError err;
    Connection other = Connection::openEquipment(r.p.base.base(), &err);
    QVERIFY(!err);
    test::mustExec(other.db(), QStringLiteral("DELETE FROM djjh_mx WHERE jhbh=2 AND sbnm=?"), {r.a});
    QList<FieldConflict> conflicts;
    const auto result = [&](const QString &to, bool dayEdited) {
        // The last member is the day-edited flag. The first save changes nothing and is still told
        // that the row is gone.
        RowResult result{2, row, to, QDate(2024, 4, 20), {}, read, {}, {}, dayEdited};
        result.dates = listed;
        result.machineNo = QStringLiteral("A01");
        return recordRowResult(db, kind, result, &conflicts);
    };
    const QList<std::pair<const char *, std::function<DbError()>>> saves{
        {"result, nothing changed", [&] { return result(QStringLiteral("已实施"), false); }},
        {"result, undone", [&] { return result(QStringLiteral("未实施"), true); }},
        {"several machines", [&] { return recordMachineResults(db, kind, 2, listed, machines, QStringLiteral("已实施"), QStringLiteral("未实施"), {}).error; }},
        {"planned day left", [&] { return setPlannedDate(db, kind, 2, listed, row, read, std::nullopt, QStringLiteral("计划检查日期"), &conflicts); }},
        {"planned day changed", [&] { return setPlannedDate(db, kind, 2, listed, row, read, QDate(2024, 4, 3), QStringLiteral("计划检查日期"), &conflicts); }},
        {"remark of a deleted month, left", [&] {
             // Before the last save the month itself is deleted too, and writing an unchanged
             // remark to it is told the same way.
             test::mustExec(other.db(), QStringLiteral("DELETE FROM djjh_ml WHERE jhbh=2"));
             return writeRemark(db, kind, 2, month, QString(), &conflicts);
         }},
    };
    for (const auto &[name, save] : saves) {
        err = save();
        QVERIFY2(err.isRowGone() && err.text == kRowGoneText, name);
    }
    QCOMPARE(r.p.value(QStringLiteral("SELECT count(*) FROM djjh_mx WHERE jhbh=2")).toInt(), 0);
    QCOMPARE(r.row(2, r.b), QString()); // gone with its month
    QCOMPARE(r.last(r.a), QStringLiteral("2024-04-05"));
    QCOMPARE(r.last(r.b), QStringLiteral("2024-04-05"));
}

void TstPlansCore::keyGivenAgainIsGone_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("meanwhile"); // what another program does to the row (? its key)
    const char *const writes[] = {"delete", "planned day", "planned day left", "result", "result left"};
    // In the first change, main_id 1 is A's plan-1 row, so the inserted row belongs to A and
    // carries 已实施.
    const std::pair<const char *, const char *> changes[] = {
        // the row deleted, then a row of another machine added: the newest key is given again
        {"key given to another machine", "DELETE FROM djjh_mx WHERE main_id=?; "
                                         "INSERT INTO djjh_mx (jhbh,sbnm,sybm,jcdbh,jcdmc,jhjcsj,jcqk) "
                                         "SELECT 2,sbnm,'一车间','0101','油位','2024-04-10','已实施' FROM djjh_mx WHERE main_id=1"},
        {"point renumbered", "UPDATE djjh_mx SET jcdbh='0102' WHERE main_id=?"},
        {"deleted", "DELETE FROM djjh_mx WHERE main_id=?"},
    };
    // Each of the three changes is crossed with each of the five writes, giving fifteen rows.
    for (const auto &[change, sql] : changes) {
        for (const char *write : writes)
            QTest::addRow("%s, %s", change, write) << QString::fromUtf8(write) << QString::fromUtf8(sql);
    }
}

// Another program deletes the newest row of the month after the window read it and adds a row
// for another machine, which takes the same key; or renumbers the row's point; or deletes it.
// Every save and delete of the window's row says the one text and writes nothing, neither into
// the row now under the key nor into a checkpoint's last date.
void TstPlansCore::keyGivenAgainIsGone()
{
    QFETCH(QString, write);
    QFETCH(QString, meanwhile);
    ResultPlan r(QStringLiteral("未实施"), QStringLiteral("2024-03-01"));
    const CareKind &kind = careKind(Care::Djjh);
    const QSqlDatabase db = r.p.db();
    // The row must hold the largest key for the insert after its delete to take the same key
    // again.
    const qint32 row = r.rowOf(2, r.b); // the newest row
    QCOMPARE(row, r.p.value(QStringLiteral("SELECT max(main_id) FROM djjh_mx")).toInt());
    // What the window showed: the key, machine B and point 0101. The rows show that a changed
    // machine or point under the key counts as gone.
    const PlanRowRead shown{row, r.b, QStringLiteral("0101")};
    const RowSnapshot read = readMonthRow(db, kind, 2, row, {kind.actualDate, kind.plannedDate}).read;

    DbError err;
    Connection other = Connection::openEquipment(r.p.base.base(), &err);
    QVERIFY(!err);
    // Statements are split on "; ", and those holding a ? are bound to the row's key.
    for (const QString &statement : meanwhile.split(QStringLiteral("; ")))
        mustExec(other.db(), statement, statement.contains(QLatin1Char('?')) ? QVariantList{row} : QVariantList{});
    // The state is taken after the other program's change, so the window's write must leave it
    // unchanged.
    const QString before = r.p.column(QStringLiteral("SELECT main_id||sbnm||jcdbh||jcqk||jhjcsj||ifnull(sjjcsj,'') "
                                                     "FROM djjh_mx ORDER BY main_id")).join(QLatin1Char(','));
    const QString lastDates = r.last(r.a) + r.last(r.b);

    QList<FieldConflict> conflicts;
    if (write == QLatin1String("delete")) {
        const DeleteResult d = deletePlanRow(db, kind, 2, r.month(2), shown);
        QCOMPARE(d.outcome, DeleteOutcome::Failed);
        err = d.error;
    } else if (write.startsWith(QLatin1String("planned day"))) {
        const bool left = write.endsWith(QLatin1String("left"));
        err = setPlannedDate(db, kind, 2, r.month(2), row, read, left ? std::nullopt : std::optional<QDate>(QDate(2024, 4, 20)),
                             QStringLiteral("计划检查日期"), &conflicts);
    } else {
        const bool left = write.endsWith(QLatin1String("left"));
        // A left result keeps 未实施 and sets neither flag; otherwise the result is 已实施 with both
        // flags set. The machine number passed is B01, the machine the window listed.
        RowResult result{2, row, left ? QStringLiteral("未实施") : QStringLiteral("已实施"), QDate(2024, 4, 20), {}, read,
                         {}, {}, !left, !left};
        err = recordRowResult(db, kind, r.listed(result, 2, true), &conflicts);
    }
    QVERIFY2(err.isRowGone() && err.text == kRowGoneText, qPrintable(err.text));
    QCOMPARE(r.p.column(QStringLiteral("SELECT main_id||sbnm||jcdbh||jcqk||jhjcsj||ifnull(sjjcsj,'') "
                                       "FROM djjh_mx ORDER BY main_id")).join(QLatin1Char(',')),
             before);
    QCOMPARE(r.last(r.a) + r.last(r.b), lastDates);
}

void TstPlansCore::monthMadeAgainIsGone_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("date"); // of the month made again under the number; empty: none
    // Each write meets the month either made again with 31 May or simply deleted.
    for (const char *write : {"delete month", "remark", "delete forecast"}) {
        QTest::addRow("%s, made again for another day", write) << QString::fromUtf8(write) << "2024-05-31";
        QTest::addRow("%s, deleted", write) << QString::fromUtf8(write) << QString();
    }
}

// Another program deletes the newest month (or forecast) the window lists and makes another under
// the same number: the window's delete or remark reaches neither; the one text is said.
void TstPlansCore::monthMadeAgainIsGone()
{
    QFETCH(QString, write);
    QFETCH(QString, date);
    PlanBase p;
    const CareKind &kind = careKind(Care::Djjh);
    const ForecastKind &forecast = *forecastKindOfTag(u"form_djjh_yc");
    const bool ofForecast = write == QLatin1String("delete forecast");
    // header is djjh_ml for the month writes and djjh_ml_yc for the forecast delete.
    const QString header = ofForecast ? forecast.header.toString() : kind.header.toString();
    p.exec(QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (1,'2024-03-31',''),(2,'2024-04-30','四月')"));
    p.exec(QStringLiteral("INSERT INTO djjh_ml_yc (jhbh,jhsj,qssj,jssj) VALUES (1,'2024-03-01','2024-03-01','2024-03-31'),"
                          "(2,'2024-04-01','2024-04-01','2024-04-30')"));
    const QList<PlanListEntry> listed = ofForecast ? readForecastList(p.db(), forecast) : readMonthList(p.db(), kind);
    QCOMPARE(listed.first().jhbh, 2);
    RowSnapshot remark;
    // readRemark fills `remark` with the header as read (remark 四月), which the remark write is
    // checked against.
    QCOMPARE(readRemark(p.db(), kind, 2, nullptr, &remark), QStringLiteral("四月"));

    DbError err;
    Connection other = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    // The other connection deletes number 2 and, unless `date` is empty, makes it again under
    // another jhsj. The listed entry still holds the old jhsj.
    mustExec(other.db(), QStringLiteral("DELETE FROM %1 WHERE jhbh=2").arg(header));
    if (!date.isEmpty())
        mustExec(other.db(), QStringLiteral("INSERT INTO %1 (jhbh,jhsj) VALUES (2,?)").arg(header), {date});

    QList<FieldConflict> conflicts;
    if (write == QLatin1String("delete month"))
        err = deletePlan(p.db(), kind, 2, listed.first().dates).error;
    else if (write == QLatin1String("remark"))
        err = writeRemark(p.db(), kind, 2, remark, QStringLiteral("五月"), &conflicts);
    else
        err = deleteForecast(p.db(), forecast, 2, listed.first().dates);
    QVERIFY2(err.isRowGone() && err.text == kRowGoneText, qPrintable(err.text));
    // The made-again header, or its absence, is left untouched, and the remark 五月 reached no
    // header.
    QCOMPARE(p.column(QStringLiteral("SELECT jhsj FROM %1 WHERE jhbh=2").arg(header)),
             date.isEmpty() ? QStringList() : QStringList{date});
    if (!ofForecast)
        QCOMPARE(p.value(QStringLiteral("SELECT ifnull(bz,'') FROM djjh_ml WHERE jhbh=2")).toString(), QString());
}

void TstPlansCore::monthMadeAgainKeepsItsRows_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("renumbered"); // A01 renumbered, not the month made again
    for (const char *write : {"删除设备", "delete row", "planned day", "result", "several machines", "item picker"})
        QTest::addRow("%s, month made again", write) << QString::fromUtf8(write) << false;
    // the writes for the machine (a row's write reaches the row by its key, machine and point)
    for (const char *write : {"删除设备", "result", "several machines", "item picker"})
        QTest::addRow("%s, machine renumbered", write) << QString::fromUtf8(write) << true;
}

// The window lists month 2 (April) with A01's row. Another program deletes the month and makes
// May under the same number, with a row of A01 for the same point under the same key; or gives
// A01 another number. Every write of the window into the month it listed, and every write for the
// machine it listed, says the one text and leaves the file as it is.
void TstPlansCore::monthMadeAgainKeepsItsRows()
{
    QFETCH(QString, write);
    QFETCH(bool, renumbered);
    ResultPlan r(QStringLiteral("未实施"), QStringLiteral("2024-03-01"));
    const CareKind &kind = careKind(Care::Djjh);
    const QSqlDatabase db = r.p.db();
    const qint32 row = r.rowOf(2, r.a);
    const QStringList listed = r.month(2);
    const MachineRows machines = listedMachines(db, {r.a});
    const RowSnapshot read = readMonthRow(db, kind, 2, row, {kind.actualDate, kind.plannedDate}).read;
    // A second checkpoint, 0102 for A, not yet in the month, is what the item picker tries to add.
    checkpoint(r.p, "dj_jcddy", r.a, QStringLiteral("0102"), 1, QStringLiteral("月"), QStringLiteral("2024-03-01"));

    DbError err;
    Connection other = Connection::openEquipment(r.p.base.base(), &err);
    QVERIFY(!err);
    if (renumbered) {
        // Renumbering A01 to A09 leaves every row and key in place; only the machine number the
        // window listed no longer matches.
        mustExec(other.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO='A09' WHERE EQUIPMENTID=?"), {r.a});
    } else {
        // May replaces April under jhbh 2, and A's new row is given the old key, the same machine
        // and the same point, so only the month's date tells them apart.
        mustExec(other.db(), QStringLiteral("DELETE FROM djjh_ml WHERE jhbh=2"));
        mustExec(other.db(), QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (2,'2024-05-31','')"));
        mustExec(other.db(), QStringLiteral("INSERT INTO djjh_mx (main_id,jhbh,sbnm,sybm,jcdbh,jcdmc,jhjcsj,jcqk) "
                                            "VALUES (?,2,?,'一车间','0101','油位','2024-05-10','未实施')"),
                 {row, r.a});
    }
    // Every row of djjh_mx plus A's checkpoint last dates, compared before and after the write.
    const auto state = [&] {
        return r.p.column(QStringLiteral("SELECT main_id||'|'||jhbh||'|'||sbnm||'|'||jcdbh||'|'||jcqk||'|'||jhjcsj "
                                         "FROM djjh_mx ORDER BY main_id"))
            + r.p.column(QStringLiteral("SELECT jcdbh||'|'||jcrq FROM dj_jcddy WHERE sbnm=? ORDER BY jcdbh"), {r.a});
    };
    const QStringList before = state();

    QList<FieldConflict> conflicts;
    if (write == QStringLiteral("删除设备")) {
        err = deletePlanMachines(db, kind, 2, listed, machines).error;
    } else if (write == QLatin1String("delete row")) {
        err = deletePlanRow(db, kind, 2, listed, {row, r.a, QStringLiteral("0101")}).error;
    } else if (write == QLatin1String("planned day")) {
        err = setPlannedDate(db, kind, 2, listed, row, read, QDate(2024, 4, 20), QStringLiteral("计划检查日期"), &conflicts);
    } else if (write == QLatin1String("result")) {
        RowResult result{2, row, QStringLiteral("已实施"), QDate(2024, 4, 20), {}, read, {}, {}};
        result.dates = listed;
        result.machineNo = QStringLiteral("A01");
        err = recordRowResult(db, kind, result, &conflicts);
    } else if (write == QLatin1String("several machines")) {
        err = recordMachineResults(db, kind, 2, listed, machines, QStringLiteral("未实施"), QStringLiteral("已实施"),
                                   QDate(2024, 4, 20))
                  .error;
    } else {
        err = addPickedItems(db, PickSource::Checkpoints, 2, listed, machines.first(), {{QStringLiteral("0102"), {}, {}, {}}},
                             QDate(2024, 4, 20))
                  .error;
    }
    QVERIFY2(err.isRowGone() && err.text == kRowGoneText, qPrintable(err.text));
    QCOMPARE(state(), before);
}

void TstPlansCore::pointPlanDeletes()
{
    PlanBase p;
    const CareKind &kind = careKind(Care::Ztjcjh);
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    const qint32 b = p.machine(QStringLiteral("B01"), p.shop);
    const qint32 c = p.machine(QStringLiteral("C01"), p.shop);
    p.exec(QStringLiteral("INSERT INTO ztjcjh_ml (jhbh,jhsj,bz) VALUES (1,'2024-04-30','')"));
    // Three machines with points 0101 and 0102 each make six rows; only B's 0102 is then executed.
    for (const qint32 m : {a, b, c}) {
        for (const QString &point : {QStringLiteral("0101"), QStringLiteral("0102")})
            p.exec(QStringLiteral("INSERT INTO ztjcjh_mx (jhbh,sbnm,jcdbh,jcqk) VALUES (1,?,?,'未实施')"), {m, point});
    }
    p.exec(QStringLiteral("UPDATE ztjcjh_mx SET jcqk='已实施但有问题' WHERE sbnm=? AND jcdbh='0102'"), {b});

    // The plan has an executed row: refused, nothing deleted.
    const QStringList month{QStringLiteral("2024-04-30")};
    // A single executed row makes the whole plan refuse deletion.
    QCOMPARE(deletePlan(p.db(), kind, 1, month).outcome, DeleteOutcome::Refused);
    QCOMPARE(count(p.db(), QStringLiteral("ztjcjh_mx")), 6);

    // Three machines, the second with an executed row: the first and the third go.
    const MachinesDeleted m = deletePlanMachines(p.db(), kind, 1, month, listedMachines(p.db(), {a, b, c}));
    QVERIFY(m.error.ok());
    QCOMPARE(m.deleted, (QList<qint32>{a, c}));
    QCOMPARE(m.refused, QList<qint32>{b});
    QCOMPARE(p.column(QStringLiteral("SELECT DISTINCT sbnm FROM ztjcjh_mx")), QStringList{QString::number(b)});

    // Rows: the executed one stays; the other goes, and the machine keeps a row.
    const auto rowOf = [&](const char *point) {
        // The row is looked up by point alone, which is unambiguous once only B's rows are left.
        const qint32 key = p.value(QStringLiteral("SELECT main_id FROM ztjcjh_mx WHERE jcdbh=?"), {QLatin1String(point)}).toInt();
        return PlanRowRead{key, b, QLatin1String(point)};
    };
    QCOMPARE(deletePlanRow(p.db(), kind, 1, month, rowOf("0102")).outcome, DeleteOutcome::Refused);
    const DeleteResult first = deletePlanRow(p.db(), kind, 1, month, rowOf("0101"));
    QCOMPARE(first.outcome, DeleteOutcome::Deleted);
    // B still has 0102, so the machine has not lost its last row.
    QVERIFY(!first.machineLeft);
    // A row another program deleted: told, nothing deleted, and its machine is not taken for one
    // that lost its last row.
    const DeleteResult gone = deletePlanRow(p.db(), kind, 1, month, {99999, b, QStringLiteral("0101")});
    QCOMPARE(gone.outcome, DeleteOutcome::Failed);
    QVERIFY(gone.error.isRowGone() && !gone.machineLeft);
    // With B's 0102 back at 未实施 it can be deleted, and it was B's last row.
    p.exec(QStringLiteral("UPDATE ztjcjh_mx SET jcqk='未实施'"));
    const DeleteResult last = deletePlanRow(p.db(), kind, 1, month, rowOf("0102"));
    QVERIFY(last.machineLeft);

    // A plan without executed rows goes with its rows.
    p.exec(QStringLiteral("INSERT INTO ztjcjh_mx (jhbh,sbnm,jcdbh,jcqk) VALUES (1,?,'0101','未实施')"), {a});
    // With a fresh row for A and no executed row, the plan and all its rows go.
    QCOMPARE(deletePlan(p.db(), kind, 1, month).outcome, DeleteOutcome::Deleted);
    QCOMPARE(count(p.db(), QStringLiteral("ztjcjh_mx")), 0);
}

// QTEST_GUILESS_MAIN builds a main with only a QCoreApplication, since no test here opens a
// window.
QTEST_GUILESS_MAIN(TstPlansCore)
#include "tst_plans_core.moc"
