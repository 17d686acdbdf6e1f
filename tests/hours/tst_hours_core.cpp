// Running hours without windows: the six indicators, the definitions, and the changes of a month
// (edits with their calculation, the batch of actual hours, the department add, the department
// calculation) with the refusal of older months.
#include "HoursPlant.h"
#include "fixture/ListedMachines.h"

#include "hours/core/HoursDefinitions.h"
#include "hours/core/HoursEdits.h"
#include "hours/core/HoursRows.h"
#include "plans/core/HoursIndicators.h"
#include "plans/core/MonthList.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace qorva;
using namespace tarvel;
using qorva::test::count;
using qorva::test::listedMachine;
using qorva::test::listedMachines;

// Qt Test runs each private slot as a test; a slot ending in `_data` supplies the rows for the
// slot of the same name without that suffix.
class TstHoursCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void indicators_data();
    void indicators();
    void parseFigure_data();
    void parseFigure();
    void definitionsSaveSetDelete();
    void definitionsMachineNotAsListed_data();
    void definitionsMachineNotAsListed();
    void editThenCalculate();
    void batchActualHours_data();
    void batchActualHours();
    void batchRecomputesEveryTicked();
    void addDepartments();
    void calculateDepartments();
    void olderMonthRefused();
    void keyGivenAgainIsGone_data();
    void keyGivenAgainIsGone();
    void readRows();
    void nullDepartmentRow_data();
    void nullDepartmentRow();
    void notAsListed_data();
    void notAsListed();
};

namespace {

// Compares doubles with an absolute tolerance of 1e-6 rather than exact equality, because
// quotients such as 180/195 are not exact in binary.
bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

// Month `jhbh` of the running hours as the window lists it now.
QStringList monthOf(const QSqlDatabase &db, qint32 jhbh)
{
    // Reads the month's jhsj as it is stored now. A missing month or a Null jhsj gives a
    // one-element list holding a null QString, so the writes compare against the store as if the
    // window had just listed it.
    const QVariant jhsj = sql::scalar(db, QStringLiteral("SELECT jhsj FROM ts_qk_ml WHERE jhbh=?"), {jhbh});
    return {jhsj.isNull() ? QString() : jhsj.toString()};
}

// An edit window's save of a row read just before: the fields given, by column.
using Edited = QList<std::pair<const char *, QVariant>>;
// Turns (column, value) pairs into edit values, passing the column name for both of the first two
// fields of each HoursEditValue.
QList<HoursEditValue> edited(const Edited &fields)
{
    QList<HoursEditValue> out;
    for (const auto &[column, value] : fields)
        out.append({QLatin1String(column), QLatin1String(column), value});
    return out;
}
// Reads the row by its key just before writing, so the snapshot matches the store. A missing row
// gives the snapshot of a default HoursRow.
DbError editMachine(const QSqlDatabase &db, qint32 jhbh, qint32 mainId, const Edited &fields)
{
    QList<FieldConflict> conflicts;
    const DbError e = writeHoursMachine(db, jhbh, monthOf(db, jhbh), mainId,
                                        hoursSnapshot(readHoursMachineRow(db, mainId).value_or(HoursRow{})), edited(fields),
                                        &conflicts);
    // This parses as (e || conflicts.isEmpty()) ? e : …. A write error is returned as it is, and
    // no error with no conflict returns the empty error. Only a conflict without an error becomes
    // code 1 carrying the first conflicting column, so a caller's `!` check fails on either.
    return e || conflicts.isEmpty() ? e : DbError::make(1, conflicts.first().column);
}
DbError editDepartment(const QSqlDatabase &db, qint32 jhbh, const QString &sybm, const Edited &fields)
{
    HoursRow row;
    // Keeps the last department row whose shown name matches. With no match, `row` stays default,
    // and its sybmRead is what the write looks for.
    for (const HoursRow &r : readHoursDepartmentRows(db, jhbh)) {
        if (r.sybm == sybm)
            row = r;
    }
    QList<FieldConflict> conflicts;
    const DbError e = writeHoursDepartment(db, jhbh, monthOf(db, jhbh), row.sybmRead, hoursSnapshot(row), edited(fields),
                                           &conflicts);
    return e || conflicts.isEmpty() ? e : DbError::make(1, conflicts.first().column);
}
} // namespace

// Each row gives the six figures in the order jhts zdts sdts gztj sgtj sgcs, then whether
// new-month rounding applies, then the six indicators expected.
void TstHoursCore::indicators_data()
{
    QTest::addColumn<QList<double>>("figures"); // jhts zdts sdts gztj sgtj sgcs
    QTest::addColumn<bool>("newMonth");
    QTest::addColumn<QList<double>>("expected"); // sbklyl sblyl sbyxlyl sgpl gzpl gztjl

    // Worked through: sbklyl (200−10−5)/200 = 0.925, sblyl 200/250 = 0.8, sbyxlyl 180/(180+10+5),
    // sgpl 1×1000/180, gzpl 10×1000/200 = 50, gztjl 10/(180+10).
    QTest::newRow("worked machine") << QList<double>{200, 250, 180, 10, 5, 1} << false
                                    << QList<double>{0.925, 0.8, 180.0 / 195, 1000.0 / 180, 50, 10.0 / 190};
    // With sdts 0, sgpl has a zero divisor and gives 0. gztjl becomes 10/(0+10) = 1 and sbyxlyl
    // 0/15 = 0.
    QTest::newRow("no actual hours: accident frequency 0")
        << QList<double>{200, 250, 0, 10, 5, 1} << false << QList<double>{0.925, 0.8, 0, 0, 50, 1};
    // With every divisor zero, each indicator is 0, even though sgcs is 3.
    QTest::newRow("every divisor 0") << QList<double>{0, 0, 0, 0, 0, 3} << false << QList<double>{0, 0, 0, 0, 0, 0};
    // Without rounding, sgtj 5.5 stays fractional: sbklyl is (200−4−5.5)/200 = 0.9525, and gzpl is
    // 4×1000/200 = 20.
    QTest::newRow("accident downtime kept with fractions")
        << QList<double>{200, 250, 0, 4, 5.5, 2} << false << QList<double>{0.9525, 0.8, 0, 0, 20, 1};
    // The same figures with NewMonth rounding: sgtj counts as 6, so sbklyl is (200−4−6)/200 =
    // 0.95.
    QTest::newRow("new month: accident downtime 5.5 enters as 6")
        << QList<double>{200, 250, 0, 4, 5.5, 2} << true << QList<double>{0.95, 0.8, 0, 0, 20, 1};
    // gzpl is 1×1000/2000 = 0.5, which NewMonth rounding takes to 0. sblyl 2000/1000 = 2 shows the
    // ratio is not capped at 1.
    QTest::newRow("new month: fault frequency 0.5 gives 0")
        << QList<double>{2000, 1000, 0, 1, 0, 0} << true << QList<double>{0.9995, 2, 0, 0, 0, 1};
    QTest::newRow("fault frequency 0.5 unrounded")
        << QList<double>{2000, 1000, 0, 1, 0, 0} << false << QList<double>{0.9995, 2, 0, 0, 0.5, 1};
    // sgpl would be 2e9×1000/1e-300, beyond the double range, and is expected as 0. The tiny sdts
    // still gives sbyxlyl 1e-300/1e-300 = 1, and gztjl 0/1e-300 = 0.
    QTest::newRow("an overflowing quotient gives 0, never inf")
        << QList<double>{200, 250, 1e-300, 0, 0, 2e9} << false << QList<double>{1, 0.8, 1, 0, 0, 0};
}

void TstHoursCore::indicators()
{
    QFETCH(QList<double>, figures);
    QFETCH(bool, newMonth);
    QFETCH(QList<double>, expected);
    // The figures are passed positionally, in the order of the data column's comment.
    const HoursFigures f{figures[0], figures[1], figures[2], figures[3], figures[4], figures[5]};
    const HoursIndicators i = hoursIndicators(f, newMonth ? IndicatorRounding::NewMonth : IndicatorRounding::None);
    const QList<double> got{i.sbklyl, i.sblyl, i.sbyxlyl, i.sgpl, i.gzpl, i.gztjl};
    for (int n = 0; n < 6; ++n) {
        if (!near(got[n], expected[n]))
            QFAIL(qPrintable(QStringLiteral("indicator %1: %2, expected %3").arg(n).arg(got[n]).arg(expected[n])));
    }
}

// A refused text has value −1, which is the empty optional through value_or, together with its
// refusal text.
void TstHoursCore::parseFigure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value"); // -1: refused
    QTest::addColumn<QString>("refusal");
    // An empty text is accepted as 0, with no refusal.
    QTest::newRow("empty counts 0") << "" << qint64(0) << "";
    QTest::newRow("digits") << "12" << qint64(12) << "";
    QTest::newRow("fraction") << "1.5" << qint64(-1) << "计划工作台时必须为阿拉伯数字！";
    // 2147483648 is one past the largest 32-bit signed value, so it is the first value refused.
    QTest::newRow("beyond a long integer") << "2147483648" << qint64(-1) << "台时不能超过2147483647！";
}

void TstHoursCore::parseFigure()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QFETCH(QString, refusal);
    QString why;
    // The label passed here is the one the refusal text names.
    const std::optional<qint64> n = parseHoursFigure(text, QStringLiteral("计划工作台时"), &why);
    QCOMPARE(n.value_or(-1), value);
    QCOMPARE(why, refusal);
}

void TstHoursCore::definitionsSaveSetDelete()
{
    HoursPlant p;
    const QSqlDatabase db = p.db();
    // The fixture defines A01, A02 and B01; C01 has no definition.
    QCOMPARE(definedMachines(db).size(), 3);
    QCOMPARE(readHoursHeading(db, p.b01).department, QStringLiteral("二车间"));

    RowSnapshot read;
    // Called only for its snapshot: the optional result is dropped, and `read` becomes the base of
    // the save's conflict check.
    readHoursDefinition(db, p.a01, nullptr, &read);
    QList<FieldConflict> conflicts;
    // A save whose snapshot matches the stored row writes jhts 8 and zdts 12 with no conflicts; a
    // falsy DbError means success.
    QVERIFY(!saveHoursDefinition(db, listedMachine(db, p.a01), read, {8, 12}, &conflicts));
    QVERIFY(conflicts.isEmpty());
    const std::optional<HoursDefinition> d = readHoursDefinition(db, p.a01);
    QVERIFY(d && d->jhts == 8 && d->zdts == 12);
    // A machine with no ts_dy row gives an empty optional, not zeros.
    QVERIFY(!readHoursDefinition(db, p.c01));

    // one figure for several machines leaves the other alone
    QVERIFY(!setHoursFigure(db, HoursFigure::System, 7, listedMachines(db, {p.a01, p.b01})));
    // HoursFigure::System sets zdts only. A01 keeps its new jhts 8, B01 keeps its 300, and A02,
    // which was not listed, keeps 100/120.
    QCOMPARE(p.value(QStringLiteral("SELECT group_concat(jhts||'/'||zdts) FROM (SELECT * FROM ts_dy ORDER BY sbnm)"))
                 .toString(),
             QStringLiteral("8.0/7.0,100.0/120.0,300.0/7.0"));

    // Deleting the definitions of A01 and A02 leaves B01's row alone.
    QVERIFY(!deleteHoursDefinitions(db, listedMachines(db, {p.a01, p.a02})));
    QCOMPARE(count(db, QStringLiteral("ts_dy")), 1);
}

void TstHoursCore::definitionsMachineNotAsListed_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("meanwhile"); // what another program does to A01 (:a)
    // Two outside changes times three writes give six rows. `:a` is replaced by A01's id as text
    // before the statement runs.
    for (const auto &[change, sql] : {std::pair{"renumbered", "UPDATE basedata SET EQUIPMENTNO='A09' WHERE EQUIPMENTID=:a"},
                                      std::pair{"deleted", "DELETE FROM basedata WHERE EQUIPMENTID=:a"}}) {
        for (const char *write : {"save", "one figure", "删除设备"})
            QTest::addRow("%s, %s", write, change) << QString::fromUtf8(write) << QString::fromLatin1(sql);
    }
}

// The definition window lists A01 (and A02 ticked with it); another program renumbers or deletes
// A01. Its save says the one text and writes nothing; a write for the ticked machines gives A01
// nothing and names it, A02 is written.
void TstHoursCore::definitionsMachineNotAsListed()
{
    QFETCH(QString, write);
    QFETCH(QString, meanwhile);
    HoursPlant p;
    const QSqlDatabase db = p.db();
    RowSnapshot read;
    readHoursDefinition(db, p.a01, nullptr, &read);
    const MachineRows ticked = listedMachines(db, {p.a01, p.a02});
    DbError e;
    // A second connection stands for the other program, so its change is made outside the
    // connection that the writes use.
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    // Runs the renumbering or the deletion after the snapshot and the ticked list were read.
    test::mustExec(other.db(), QString(meanwhile).replace(QStringLiteral(":a"), QString::number(p.a01)));
    // Reads a machine's definition as jhts/zdts text; an empty list means the machine has no row.
    const auto figures = [&](qint32 m) {
        return p.column(QStringLiteral("SELECT jhts||'/'||zdts FROM ts_dy WHERE sbnm=?"), {m});
    };
    const QStringList before = figures(p.a01);
    QList<qint64> gone;
    if (write == QLatin1String("save")) {
        QList<FieldConflict> conflicts;
        e = saveHoursDefinition(db, ticked.first(), read, {8, 12}, &conflicts);
        // The single-machine save reports the row-gone error with its one text and leaves A01's
        // definition as it was read.
        QVERIFY2(e.isRowGone() && e.text == kRowGoneText, qPrintable(e.text));
        QCOMPARE(figures(p.a01), before);
        return;
    }
    if (write == QLatin1String("one figure")) {
        // The batch write skips A01, puts it in `gone`, and still writes A02: planned becomes 7
        // and system stays 120.
        e = setHoursFigure(db, HoursFigure::Planned, 7, ticked, &gone);
        QCOMPARE(figures(p.a02), QStringList{QStringLiteral("7.0/120.0")});
    } else {
        e = deleteHoursDefinitions(db, ticked, &gone);
        QCOMPARE(figures(p.a02), QStringList());
    }
    QVERIFY2(!e, qPrintable(e.text));
    // The batch returns no error; the missing machine is reported only through `gone`.
    QCOMPARE(gone, QList<qint64>{p.a01});
    QCOMPARE(figures(p.a01), before);
}

void TstHoursCore::editThenCalculate()
{
    HoursPlant p;
    const QSqlDatabase db = p.db();
    // main_id keys the month rows. Only the fixture's month exists here, so sbnm alone finds A01's
    // row.
    const qint32 mainId = p.value(QStringLiteral("SELECT main_id FROM ts_qk_mx WHERE sbnm=?"), {p.a01}).toInt();
    QVERIFY(!editMachine(db, p.month, mainId, {{"sdts", 180.0}, {"gztj", 10.0}, {"sgtj", 5.0}, {"sgcs", 1}, {"bz", QStringLiteral("换油")}}));
    // calcHoursMachine derives the row's indicators from the figures the edit stored.
    QVERIFY(!calcHoursMachine(db, p.month, monthOf(db, p.month), mainId, p.a01));
    const std::optional<HoursRow> r = readHoursMachineRow(db, mainId);
    QVERIFY(r);
    // planned and system hours are not the edit's: they stay the definition's
    QCOMPARE(r->figures.jhts, 200.0);
    QCOMPARE(r->bz, QStringLiteral("换油"));
    // These are the same figures as the first indicator row: 185/200 and 1×1000/180.
    QVERIFY(near(r->indicators.sbklyl, 0.925) && near(r->indicators.sgpl, 1000.0 / 180));
    QVERIFY(near(r->indicators.gztjl, 10.0 / 190));

    // actual hours back to 0: the accident frequency follows to 0
    QVERIFY(!editMachine(db, p.month, mainId, {{"sdts", 0.0}, {"bz", QString()}}));
    QVERIFY(!calcHoursMachine(db, p.month, monthOf(db, p.month), mainId, p.a01));
    // sgcs stays 1, but sdts 0 leaves sgpl with no divisor, so it is 0.
    QCOMPARE(p.machineValue(p.a01, "sgpl"), 0.0);

    // a department row is edited with its planned and system hours
    QVERIFY(!editDepartment(db, p.month, QStringLiteral("二车间"), {{"jhts", 100.0}, {"zdts", 200.0}, {"sdts", 50.0}, {"gztj", 0.0}, {"sgtj", 0.0}, {"sgcs", 0}}));
    QVERIFY(!calcHoursDepartment(db, p.month, monthOf(db, p.month), QStringLiteral("二车间")));
    // sblyl = jhts/zdts = 100/200, and sbyxlyl = sdts/(sdts+gztj+sgtj) = 50/50.
    QCOMPARE(p.departmentValue(QStringLiteral("二车间"), "sblyl"), 0.5);
    QCOMPARE(p.departmentValue(QStringLiteral("二车间"), "sbyxlyl"), 1.0);
}

// −1 marks a refusal, where batchActualHours returns an empty optional.
void TstHoursCore::batchActualHours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("hours");
    // Hours are rounded to whole numbers: 12.6 gives 13, and 12.5 gives 12, the even neighbour.
    QTest::newRow("12.6 gives 13") << "12.6" << 13.0;
    QTest::newRow("halves to even") << "12.5" << 12.0;
    // Leading spaces are skipped and the leading number is read. Text that does not start with a
    // number gives 0, not a refusal.
    QTest::newRow("leading number") << " 7小时" << 7.0;
    QTest::newRow("no number") << "约8" << 0.0;
    // refused (-1 here): hours below 0, and a number too long to be held
    QTest::newRow("negative") << "-3" << -1.0;
    // Four hundred digits cannot be held, so the text is refused rather than clamped.
    QTest::newRow("400 nines") << QString(400, QLatin1Char('9')) << -1.0;
}

void TstHoursCore::batchActualHours()
{
    QFETCH(QString, text);
    // QTEST compares the result against the `hours` column of the current data row.
    QTEST(tarvel::batchActualHours(text).value_or(-1.0), "hours");
}

void TstHoursCore::batchRecomputesEveryTicked()
{
    HoursPlant p;
    // Every month row gets the same downtimes and count, and sgpl is seeded with 99 so that an
    // untouched row can be told from a recomputed one.
    p.exec(QStringLiteral("UPDATE ts_qk_mx SET gztj=10,sgtj=5,sgcs=1,sgpl=99"));
    // Setting the actual hours also recomputes the indicators of the ticked rows.
    QVERIFY(!setActualHours(p.db(), p.month, monthOf(p.db(), p.month), listedMachines(p.db(), {p.a01, p.b01}),
                            *tarvel::batchActualHours(QStringLiteral("12.6"))));
    QCOMPARE(p.machineValue(p.a01, "sdts"), 13.0);
    QCOMPARE(p.machineValue(p.b01, "sdts"), 13.0);
    // 13/(13+10+5): actual hours over actual hours plus both downtimes.
    QVERIFY(near(p.machineValue(p.a01, "sbyxlyl"), 13.0 / 28));
    QVERIFY(near(p.machineValue(p.b01, "sgpl"), 1000.0 / 13));
    // Uses B01's planned 300: (300−10−5)/300.
    QVERIFY(near(p.machineValue(p.b01, "sbklyl"), 285.0 / 300));
    // the machine not ticked is left as it was
    QCOMPARE(p.machineValue(p.a02, "sdts"), 0.0);
    QCOMPARE(p.machineValue(p.a02, "sgpl"), 99.0);

    // a ticked machine whose row another program deleted is told; nothing is written
    p.exec(QStringLiteral("DELETE FROM ts_qk_mx WHERE sbnm=?"), {p.b01});
    // B01's row is gone, so the whole batch is refused, and A02, ticked with it, keeps sdts 0.
    const qorva::DbError gone = setActualHours(p.db(), p.month, monthOf(p.db(), p.month), listedMachines(p.db(), {p.a02, p.b01}), 7);
    QVERIFY(gone.isRowGone());
    QCOMPARE(gone.text, qorva::kRowGoneText);
    QCOMPARE(p.machineValue(p.a02, "sdts"), 0.0);
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM ts_qk_mx WHERE sbnm=?"), {p.b01}).toInt(), 0);
}

void TstHoursCore::addDepartments()
{
    HoursPlant p;
    const QSqlDatabase db = p.db();
    // Offered are the departments that have no row in the month. At first that is only 三车间, since
    // 一车间 and 二车间 have rows.
    QList<DepartmentChoice> offered = departmentsToAdd(db, p.month);
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.at(0).depart, QStringLiteral("三车间"));

    // 三车间's machine has no definition; 二车间 comes back with the sums of its definitions
    QVERIFY(!deleteHoursDepartment(db, p.month, monthOf(db, p.month), QStringLiteral("二车间")));
    offered = departmentsToAdd(db, p.month);
    // Deleting 二车间's row puts it back on offer, which gives two.
    QCOMPARE(offered.size(), 2);
    QVERIFY(!addHoursDepartments(db, p.month, monthOf(db, p.month), offered));
    // 三车间's only machine, C01, has no definition, so its jhts and zdts are 0. The expected row has
    // sbklyl 1 and sblyl 0.
    QCOMPARE(p.value(QStringLiteral("SELECT jhts||'/'||zdts||'/'||sbklyl||'/'||sblyl FROM ts_qk_mx_bm WHERE sybm='三车间'"))
                 .toString(),
             QStringLiteral("0.0/0.0/1.0/0.0"));
    // 二车间 returns with B01's definition summed: jhts 300 and sblyl 300/400.
    QCOMPARE(p.departmentValue(QStringLiteral("二车间"), "jhts"), 300.0);
    QCOMPARE(p.departmentValue(QStringLiteral("二车间"), "sblyl"), 0.75);
    // Departments once added are no longer offered.
    QVERIFY(departmentsToAdd(db, p.month).isEmpty());
}

void TstHoursCore::calculateDepartments()
{
    HoursPlant p;
    const QSqlDatabase db = p.db();
    // A01 and A02 both belong to 一车间. Their sbyxlyl values are set by hand so that averaging can
    // be told from recomputing.
    p.exec(QStringLiteral("UPDATE ts_qk_mx SET sdts=100,gztj=2,sgcs=1,sbyxlyl=0.5 WHERE sbnm=?"), {p.a01});
    p.exec(QStringLiteral("UPDATE ts_qk_mx SET sdts=50,sgtj=1.5,sbyxlyl=0.25 WHERE sbnm=?"), {p.a02});
    // 二车间 has no row: it is not added; 三车间 has no machines: its row keeps its values
    QVERIFY(!deleteHoursDepartment(db, p.month, monthOf(db, p.month), QStringLiteral("二车间")));
    p.exec(QStringLiteral("INSERT INTO ts_qk_mx_bm (jhbh,sybm,jhts,sbklyl) VALUES (?,'三车间',77,0.3)"), {p.month});

    // Recalculates only the department rows the month has. 二车间, deleted, is not recreated, and
    // 三车间, with no machine rows, keeps the values inserted.
    QVERIFY(!tarvel::calculateDepartments(db, p.month, monthOf(db, p.month)));
    QCOMPARE(count(db, QStringLiteral("ts_qk_mx_bm")), 2);
    // jhts sums the planned hours of A01 and A02, 200+100. sdts (100+50), sgtj and sgcs are sums
    // too.
    QCOMPARE(p.departmentValue(QStringLiteral("一车间"), "jhts"), 300.0);
    QCOMPARE(p.departmentValue(QStringLiteral("一车间"), "sdts"), 150.0);
    QCOMPARE(p.departmentValue(QStringLiteral("一车间"), "sgtj"), 1.5);
    QCOMPARE(p.departmentValue(QStringLiteral("一车间"), "sgcs"), 1.0);
    // (0.5+0.25)/2 is the mean of the machines' stored values, not 150/(150+2+1.5) computed from
    // the sums.
    QCOMPARE(p.departmentValue(QStringLiteral("一车间"), "sbyxlyl"), 0.375); // plain average
    QCOMPARE(p.departmentValue(QStringLiteral("三车间"), "jhts"), 77.0);
    QCOMPARE(p.departmentValue(QStringLiteral("三车间"), "sbklyl"), 0.3);
}

void TstHoursCore::olderMonthRefused()
{
    HoursPlant p;
    const QSqlDatabase db = p.db();
    // A second, later month makes the fixture's month an older one.
    const qint32 newer = p.newMonth(2024, 4);
    const qint32 old = p.month;
    const qint32 mainId = p.value(QStringLiteral("SELECT main_id FROM ts_qk_mx WHERE jhbh=? AND sbnm=?"), {old, p.a01}).toInt();
    const QStringList listed = monthOf(db, old);
    // Every change the month window offers, aimed at the older month; each must return the
    // older-month refusal text.
    const QList<std::function<DbError()>> changes{
        [&] { return deleteHoursMonth(db, old, {QStringLiteral("2024-03-31")}); },
        [&] { return deleteHoursMachine(db, old, listed, listedMachine(db, p.a01), mainId); },
        [&] { return deleteHoursDepartment(db, old, listed, QStringLiteral("一车间")); },
        [&] { return editMachine(db, old, mainId, {{"sdts", 5.0}}); },
        [&] { return editDepartment(db, old, QStringLiteral("一车间"), {{"sdts", 0.0}}); },
        [&] { return calcHoursMachine(db, old, listed, mainId, p.a01); },
        [&] { return calcHoursDepartment(db, old, listed, QStringLiteral("一车间")); },
        [&] { return setActualHours(db, old, listed, listedMachines(db, {p.a01}), 5); },
        [&] { return addHoursDepartments(db, old, listed, {{p.third, QStringLiteral("三车间")}}); },
        [&] { return tarvel::calculateDepartments(db, old, listed); },
    };
    // Row count and total sdts over all months, to show that none of the refused changes wrote
    // anything.
    const QString before = p.value(QStringLiteral("SELECT count(*)||'/'||total(sdts) FROM ts_qk_mx")).toString();
    for (const auto &change : changes)
        QCOMPARE(change().text, kOlderMonthRefusal);
    QCOMPARE(p.value(QStringLiteral("SELECT count(*)||'/'||total(sdts) FROM ts_qk_mx")).toString(), before);
    // The older month still has both of its department rows.
    QCOMPARE(count(db, QStringLiteral("ts_qk_mx_bm"), QStringLiteral("jhbh=?"), {old}), 2);

    // the newest month can be deleted, its rows with it
    QVERIFY(!deleteHoursMonth(db, newer, {QStringLiteral("2024-04-30")}));
    QCOMPARE(count(db, QStringLiteral("ts_qk_mx"), QStringLiteral("jhbh=?"), {newer}), 0);
    QCOMPARE(count(db, QStringLiteral("ts_qk_mx_bm"), QStringLiteral("jhbh=?"), {newer}), 0);
}

// One data row per write made against a month row or department row that was read before the
// outside change.
void TstHoursCore::keyGivenAgainIsGone_data()
{
    QTest::addColumn<QString>("write");
    for (const char *write : {"edit machine", "calculate machine", "delete machine", "edit department",
                              "calculate department", "delete department"})
        QTest::newRow(write) << QString::fromUtf8(write);
}

// Another program deletes B01's row (the newest of the month) after the window read it and adds
// C01's, which takes the same key; and deletes 二车间's row. Each write of the row read says the
// one text and writes nothing, C01's new row least of all.
void TstHoursCore::keyGivenAgainIsGone()
{
    QFETCH(QString, write);
    HoursPlant p;
    const QSqlDatabase db = p.db();
    // B01's row is the last one made, so its main_id is the largest.
    const qint32 key = p.value(QStringLiteral("SELECT main_id FROM ts_qk_mx WHERE sbnm=?"), {p.b01}).toInt();
    // The test depends on this: only the highest key is given out again after its row is deleted.
    QCOMPARE(key, p.value(QStringLiteral("SELECT max(main_id) FROM ts_qk_mx")).toInt());
    const HoursRow machine = readHoursMachineRow(db, key).value_or(HoursRow{});
    HoursRow department;
    for (const HoursRow &r : readHoursDepartmentRows(db, p.month)) {
        if (r.sybm == QStringLiteral("二车间"))
            department = r;
    }
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    // The other program deletes B01's row and inserts one for C01, which takes the same main_id,
    // and then removes 二车间's department row.
    test::mustExec(other.db(), "DELETE FROM ts_qk_mx WHERE main_id=?", {key});
    test::mustExec(other.db(), "INSERT INTO ts_qk_mx (jhbh,sbnm,sybm,jhts,zdts,sdts) VALUES (?,?,'三车间',10,20,5)",
                   {p.month, p.c01});
    test::mustExec(other.db(), "DELETE FROM ts_qk_mx_bm WHERE jhbh=? AND sybm='二车间'", {p.month});
    // Confirms the key reuse: the key the window read now belongs to C01.
    QCOMPARE(p.value(QStringLiteral("SELECT sbnm FROM ts_qk_mx WHERE main_id=?"), {key}).toInt(), p.c01);
    // Captures every machine row and department row, so a write to any of them, including C01's
    // new row, would show.
    const auto rows = [&] {
        return p.column(QStringLiteral("SELECT main_id||'/'||sbnm||'/'||sdts||'/'||sbklyl||'/'||ifnull(bz,'') FROM ts_qk_mx "
                                       "ORDER BY main_id"))
            + p.column(QStringLiteral("SELECT sybm||'/'||sdts FROM ts_qk_mx_bm ORDER BY sybm"));
    };
    const QStringList before = rows();

    QList<FieldConflict> conflicts;
    const QList<HoursEditValue> hours = edited({{"sdts", 99.0}});
    const QStringList month = monthOf(db, p.month);
    if (write == QLatin1String("edit machine"))
        e = writeHoursMachine(db, p.month, month, key, hoursSnapshot(machine), hours, &conflicts);
    else if (write == QLatin1String("calculate machine"))
        e = calcHoursMachine(db, p.month, month, key, machine.sbnm);
    else if (write == QLatin1String("delete machine"))
        e = deleteHoursMachine(db, p.month, month, listedMachine(db, p.b01), key);
    else if (write == QLatin1String("edit department"))
        e = writeHoursDepartment(db, p.month, month, department.sybmRead, hoursSnapshot(department), hours, &conflicts);
    else if (write == QLatin1String("calculate department"))
        e = calcHoursDepartment(db, p.month, month, department.sybmRead);
    else
        e = deleteHoursDepartment(db, p.month, month, department.sybmRead);
    // Each write must see that the row it read is gone even though its key exists, return the
    // row-gone text, and leave every row as it was.
    QVERIFY2(e.isRowGone() && e.text == kRowGoneText, qPrintable(e.text));
    QCOMPARE(rows(), before);
}

void TstHoursCore::readRows()
{
    HoursPlant p;
    // Machine rows come ordered by department, then by machine number.
    const HoursRows machines = readHoursMachineRows(p.db(), p.month);
    QStringList order;
    for (const HoursRow &r : machines)
        order << r.sybm + r.sbbh;
    QCOMPARE(order, (QStringList{"一车间A01", "一车间A02", "二车间B01"}));
    QCOMPARE(machines.at(0).sbmc, QStringLiteral("设备A01"));
    // read by key, as the month window reads the machines: the same rows in the same order
    const QList<qint64> keys = readHoursMachineKeys(p.db(), p.month);
    QCOMPARE(keys.size(), machines.size());
    // Matched below by find_if on the key, so byKey is checked for content, not position.
    const HoursRows byKey = readHoursMachineRowsByKey(p.db(), keys);
    QCOMPARE(byKey.size(), machines.size());
    for (int i = 0; i < machines.size(); ++i) {
        QCOMPARE(keys.at(i), qint64(machines.at(i).mainId));
        const auto same = std::find_if(byKey.begin(), byKey.end(), [&](const HoursRow &r) { return r.mainId == keys.at(i); });
        QVERIFY(same != byKey.end());
        QCOMPARE(same->sybm + same->sbbh, order.at(i));
    }
    // B01 is third in department-then-number order.
    QCOMPARE(readHoursMachineKey(p.db(), p.month, p.b01), machines.at(2).mainId);
    const HoursRows departments = readHoursDepartmentRows(p.db(), p.month);
    QCOMPARE(departments.size(), 2);
    // the generator's sums and averages
    QCOMPARE(departments.at(0).sybm, QStringLiteral("一车间"));
    // The generator summed zdts: 250+120 for A01 and A02.
    QCOMPARE(departments.at(0).figures.zdts, 370.0);
    // sblyl is the mean of the machines' ratios 0.8 and 100/120, not 300/370 computed from the
    // sums.
    QVERIFY(near(departments.at(0).indicators.sblyl, (0.8 + 100.0 / 120) / 2));
}

void TstHoursCore::nullDepartmentRow_data()
{
    QTest::addColumn<QString>("write");
    // The value compared is ifnull(bz,'')|jhts|sdts|sblyl of the month's department row with a
    // Null sybm.
    QTest::addColumn<QString>("after"); // the Null department's row: bz|jhts|sdts|sblyl, or "" when gone
    // The edit writes jhts and bz, while sdts and sblyl keep 50 and 0.75.
    QTest::newRow("修改 with a remark") << "edit" << "换油|300.0|50.0|0.75";
    QTest::newRow("删除") << "delete" << "";
    // calcHoursDepartment recomputes from that row's own figures: jhts 0 gives sblyl 0, and sdts
    // stays 50.
    QTest::newRow("indicators") << "calculate" << "|0.0|50.0|0.0";
    // calculateDepartments rebuilds the Null department from B01's row: planned 300, sdts 80 and
    // sblyl 0.75.
    QTest::newRow("自动计算") << "calculate all" << "|300.0|80.0|0.75";
}

// The month was made while 二车间's full name was Null: its department row and B01's row hold a
// Null department. Each write of that department's row reaches it as stored.
void TstHoursCore::nullDepartmentRow()
{
    QFETCH(QString, write);
    QFETCH(QString, after);
    HoursPlant p;
    const QSqlDatabase db = p.db();
    // Both tables lose the department name, so only a Null comparison can find these rows.
    p.exec(QStringLiteral("UPDATE ts_qk_mx SET sybm=NULL WHERE sybm='二车间'"));
    p.exec(QStringLiteral("UPDATE ts_qk_mx SET sdts=80 WHERE sbnm=?"), {p.b01});
    p.exec(QStringLiteral("UPDATE ts_qk_mx_bm SET sybm=NULL,jhts=0,sdts=50,sblyl=0.75 WHERE sybm='二车间'"));
    HoursRow row;
    for (const HoursRow &r : readHoursDepartmentRows(db, p.month)) {
        if (r.sybmRead.isNull())
            row = r;
    }
    // The read keeps the stored Null in sybmRead while the shown sybm is empty, and the writes
    // below are given sybmRead.
    QVERIFY(row.sybmRead.isNull() && row.sybm.isEmpty());
    const QStringList month = monthOf(db, p.month);
    DbError e;
    if (write == QLatin1String("edit")) {
        QList<FieldConflict> conflicts;
        e = writeHoursDepartment(db, p.month, month, row.sybmRead, hoursSnapshot(row),
                                 edited({{"jhts", 300.0}, {"bz", QStringLiteral("换油")}}), &conflicts);
        QVERIFY(conflicts.isEmpty());
    } else if (write == QLatin1String("delete")) {
        e = deleteHoursDepartment(db, p.month, month, row.sybmRead);
    } else if (write == QLatin1String("calculate")) {
        e = calcHoursDepartment(db, p.month, month, row.sybmRead);
    } else {
        e = tarvel::calculateDepartments(db, p.month, month);
    }
    QVERIFY2(!e, qPrintable(e.text));
    // Uses IS NULL because = NULL never matches. A row that is gone reads as an empty string, as
    // the delete row expects.
    QCOMPARE(p.value(QStringLiteral("SELECT ifnull(bz,'')||'|'||jhts||'|'||sdts||'|'||sblyl FROM ts_qk_mx_bm "
                                    "WHERE jhbh=? AND sybm IS NULL"),
                     {p.month})
                 .toString(),
             after);
}

void TstHoursCore::notAsListed_data()
{
    QTest::addColumn<QString>("write");
    // true means B01's machine number changes; false means the month is deleted and remade under
    // the same jhbh.
    QTest::addColumn<bool>("renumbered"); // B01 renumbered, not the month made again
    for (const char *write : {"edit machine", "calculate machine", "delete machine", "actual hours", "edit department",
                              "calculate department", "delete department", "add department", "自动计算"})
        QTest::addRow("%s, month made again", write) << QString::fromUtf8(write) << false;
    // Only the writes that take B01's listed machine row are run against the renumbering.
    for (const char *write : {"delete machine", "actual hours"})
        QTest::addRow("%s, machine renumbered", write) << QString::fromUtf8(write) << true;
}

// The window lists March with B01's row and 二车间's; another program deletes the month and makes
// April under its number with the same rows under the same keys, or renumbers B01. Each write says
// the one text and changes nothing.
void TstHoursCore::notAsListed()
{
    QFETCH(QString, write);
    QFETCH(bool, renumbered);
    HoursPlant p;
    const QSqlDatabase db = p.db();
    const QStringList listed = monthOf(db, p.month);
    // Everything the window would hold is read before the outside change.
    const qint32 key = p.value(QStringLiteral("SELECT main_id FROM ts_qk_mx WHERE sbnm=?"), {p.b01}).toInt();
    const HoursRow machine = readHoursMachineRow(db, key).value_or(HoursRow{});
    const MachineRow b01 = listedMachine(db, p.b01);
    HoursRow department;
    for (const HoursRow &r : readHoursDepartmentRows(db, p.month)) {
        if (r.sybm == QStringLiteral("二车间"))
            department = r;
    }
    DbError e;
    Connection other = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    if (renumbered) {
        test::mustExec(other.db(), "UPDATE basedata SET EQUIPMENTNO='B09' WHERE EQUIPMENTID=?", {p.b01});
    } else {
        // the rows saved, the month deleted with them and made again for April under its number
        test::mustExec(other.db(), "CREATE TEMP TABLE m AS SELECT * FROM ts_qk_mx");
        test::mustExec(other.db(), "CREATE TEMP TABLE d AS SELECT * FROM ts_qk_mx_bm");
        test::mustExec(other.db(), "DELETE FROM ts_qk_ml WHERE jhbh=?", {p.month});
        // Same jhbh with a different jhsj, so the `listed` read earlier no longer matches what is
        // stored.
        test::mustExec(other.db(), "INSERT INTO ts_qk_ml (jhbh,jhsj) VALUES (?,'2024-04-30')", {p.month});
        // The rows go back under their old keys, so only the month's listed text tells the remade
        // month apart.
        test::mustExec(other.db(), "INSERT INTO ts_qk_mx SELECT * FROM m");
        test::mustExec(other.db(), "INSERT INTO ts_qk_mx_bm SELECT * FROM d");
    }
    const auto rows = [&] {
        return p.column(QStringLiteral("SELECT main_id||'/'||sbnm||'/'||sdts||'/'||sbklyl||'/'||ifnull(bz,'') FROM ts_qk_mx "
                                       "ORDER BY main_id"))
            + p.column(QStringLiteral("SELECT sybm||'/'||sdts||'/'||sbklyl FROM ts_qk_mx_bm ORDER BY sybm"));
    };
    // Taken after the outside change, so the comparison shows only what the write itself did.
    const QStringList before = rows();

    QList<FieldConflict> conflicts;
    const QList<HoursEditValue> hours = edited({{"sdts", 99.0}});
    if (write == QLatin1String("edit machine"))
        e = writeHoursMachine(db, p.month, listed, key, hoursSnapshot(machine), hours, &conflicts);
    else if (write == QLatin1String("calculate machine"))
        e = calcHoursMachine(db, p.month, listed, key, machine.sbnm);
    else if (write == QLatin1String("delete machine"))
        e = deleteHoursMachine(db, p.month, listed, b01, key);
    else if (write == QLatin1String("actual hours"))
        e = setActualHours(db, p.month, listed, {b01}, 7);
    else if (write == QLatin1String("edit department"))
        e = writeHoursDepartment(db, p.month, listed, department.sybmRead, hoursSnapshot(department), hours, &conflicts);
    else if (write == QLatin1String("calculate department"))
        e = calcHoursDepartment(db, p.month, listed, department.sybmRead);
    else if (write == QLatin1String("delete department"))
        e = deleteHoursDepartment(db, p.month, listed, department.sybmRead);
    else if (write == QLatin1String("add department"))
        e = addHoursDepartments(db, p.month, listed, {{p.third, QStringLiteral("三车间")}});
    else
        e = tarvel::calculateDepartments(db, p.month, listed);
    // Every write returns the row-gone error and its text, and leaves all rows as they were.
    QVERIFY2(e.isRowGone() && e.text == kRowGoneText, qPrintable(e.text));
    QCOMPARE(rows(), before);
}

QTEST_MAIN(TstHoursCore)
#include "tst_hours_core.moc"
