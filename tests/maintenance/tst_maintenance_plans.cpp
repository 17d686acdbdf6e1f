// The maintenance plans of both levels without a window: how each change of a plan moves the
// schedule's last date, the second-level results, the refusals, and the dispatch workbook.
#include "PlanBase.h"
#include "fixture/ListedMachines.h"
#include "core/Database.h"
#include "maintenance/core/DispatchSheet.h"
#include "maintenance/core/MaintenanceExecution.h"
#include "maintenance/core/MaintenanceItems.h"
#include "maintenance/core/MaintenancePlan.h"
#include "plans/core/Generator.h"
#include "plans/core/MonthList.h"
#include "shared/PlanAdd.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace qorva;
using namespace tarvel;
using qorva::test::count;
using qorva::test::listedMachine;
using qorva::test::listedMachines;

// Registers PlanChange with the meta-type system, so lastDateFollowsPlan_data can declare a column
// of that type and lastDateFollowsPlan can fetch it. Without it, addColumn<PlanChange> does not
// compile.
Q_DECLARE_METATYPE(tarvel::PlanChange)

namespace {

// A fixed "today" passed to generateMonth, so the generated plan does not depend on the day the
// test runs. The level-1 rows of lastDateFollowsPlan_data expect A01's generated date to be this
// day, the 12th.
const QDate kToday(2024, 4, 12);

// Plan `jhbh` of `kind` as its window lists it now (its header's date as stored).
QStringList planOf(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh)
{
    // Reads the header's jhsj for the plan and wraps it in a one-element list, with NULL turned
    // into an empty string. Each write receives this list as the plan as the window shows it.
    // notAsListed remakes the header with another jhsj while the test keeps the list it read
    // earlier.
    const QVariant jhsj = sql::scalar(db, QStringLiteral("SELECT jhsj FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh});
    return {jhsj.isNull() ? QString() : jhsj.toString()};
}
// Shorthand for planOf on the level-2 kind. Record calls and the items model take the plan in this
// form.
QStringList level2Plan(const QSqlDatabase &db, qint32 jhbh) { return planOf(db, careKind(Care::Byjh2), jhbh); }

// A01 falls due in April 2024 (last 10 February, every month); A02 does not (last 5 April).
struct Plant {
    // A fresh fixture database per Plant. Each test builds its own Plant, so no test sees
    // another's rows.
    PlanBase p;
    // A01's machine id as returned by PlanBase::machine; it stays 0 until the constructor runs.
    qint32 a01 = 0;
    qint32 a02 = 0;
    // Creates A01 in the shop and A02 in the store, then gives each one schedule row in
    // kind.definitions with period 1 and unit '月'. The rows go into the definitions table of the
    // level being tested only, so the other level's schedule stays empty.
    explicit Plant(const CareKind &kind)
    {
        a01 = p.machine(QStringLiteral("A01"), p.shop);
        a02 = p.machine(QStringLiteral("A02"), p.store);
        for (const auto &[m, last] : {std::pair{a01, "2024-02-10"}, std::pair{a02, "2024-04-05"}})
            p.exec(QStringLiteral("INSERT INTO %1 (sbnm,byzq,dw,rq) VALUES (?,1,'月',?)").arg(kind.definitions),
                   {m, QLatin1String(last)});
    }
    // Reads a machine's schedule last date from the definitions table. A NULL comes back as the
    // text 'null', so an emptied date cannot pass for a missing row, whose value would be an empty
    // string.
    QString last(const CareKind &kind, qint32 m)
    {
        return p.value(QStringLiteral("SELECT ifnull(rq,'null') FROM %1 WHERE sbnm=?").arg(kind.definitions), {m}).toString();
    }
    // Generates the month's plan as of kToday and returns its plan number. A failed generation is
    // recorded with its error text, but the caller still receives r.jhbh and carries on.
    qint32 generate(const CareKind &kind, int month = 4)
    {
        const GenerateResult r = generateMonth(p.db(), kind, 2024, month, {}, kToday);
        if (!r.done())
            QTest::qFail(qPrintable(r.error.text), __FILE__, __LINE__);
        return r.jhbh;
    }
    // status|actual date of a level-2 row
    QString row(qint32 plan, qint32 m)
    {
        // Reads byjh2_mx only, so it is for level-2 plans. An unrecorded actual date becomes an
        // empty string, which gives "status|".
        return p.value(QStringLiteral("SELECT byqk||'|'||ifnull(sjbysj,'') FROM byjh2_mx WHERE jhbh=? AND sbnm=?"), {plan, m}).toString();
    }
};

// The cells of the first sheet of a workbook by their reference ("A5"), read from its zip with
// unzip: shared strings as text, numbers as written.
QHash<QString, QString> sheetCells(const QString &path)
{
    // Streams one entry of the workbook's zip to standard output with `unzip -p` and returns that
    // output. If unzip is missing or the entry is absent, the result is empty and the XML readers
    // below find no elements.
    const auto part = [&path](const char *name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QLatin1String(name)});
        unzip.waitForFinished();
        return unzip.readAllStandardOutput();
    };
    QStringList strings;
    // Collects the text of every <t> element in document order. A shared-string cell's value is an
    // index into this list.
    QXmlStreamReader s(part("xl/sharedStrings.xml"));
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == QLatin1String("t"))
            strings << s.readElementText();
    }
    QHash<QString, QString> cells;
    // Walks the first sheet. Each <c> element records its reference and type and enters the cell
    // with an empty value, so a cell with no <v> still counts for contains(). A following <v>
    // overwrites that value.
    QXmlStreamReader x(part("xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            cells.insert(ref, QString());
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // Resolves shared strings by index and keeps other values verbatim. For example, <c
            // r="A5" t="s"><v>3</v></c> yields strings[3], while a numeric date cell yields its
            // serial number as text.
            cells.insert(ref, type == QLatin1String("s") ? strings.value(v.toInt()) : v);
        }
    }
    return cells;
}

// The record dialog's save of a row read just before.
DbError recordRow(const QSqlDatabase &db, qint32 plan, qint32 sbnm, const QString &to, const QDate &actual)
{
    // Takes the snapshot immediately before the save, so no other writer can come between the read
    // and the write. The record is therefore expected to go through without conflicts.
    RowSnapshot read = readMaintenanceRow(db, careKind(Care::Byjh2), plan, sbnm).read;
    // Passes the target status, the actual day and the snapshot as the result. The plan and
    // machine lists are read fresh, so they always match what is stored.
    return recordMaintenanceRow(db, plan, level2Plan(db, plan), listedMachine(db, sbnm), {to, actual, &read});
}

// The row editor's save of a row read just before.
DbError editRow(const QSqlDatabase &db, const CareKind &kind, qint32 plan, qint32 sbnm, const QDate &planned,
                const QString &category)
{
    // Filled by editPlanRow with the fields that both this save and another writer changed since
    // the snapshot.
    QList<FieldConflict> conflicts;
    const DbError e = editPlanRow(db, kind, plan, planOf(db, kind, plan), listedMachine(db, sbnm), readMaintenanceRow(db, kind, plan, sbnm).read, planned, category,
                                  QStringLiteral("本次保养日期"), &conflicts);
    // Because of precedence, this reads `(e || conflicts.isEmpty()) ? e : ...`. A real error, or a
    // save without conflicts, is returned as is. Otherwise the first conflict's caption becomes
    // error code 1, so callers checking ok() treat a conflict as a failure.
    return e || conflicts.isEmpty() ? e : DbError::make(1, conflicts.first().caption);
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name, which QtTest then runs once per row.
class TstMaintenancePlans : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lastDateFollowsPlan_data();
    void lastDateFollowsPlan();
    void recordedResult_data();
    void recordedResult();
    void executedPlanIsKept();
    void olderPlanIsReadOnly();
    void itemLimits();
    void recordKeepsOtherChanges();
    void datesLeftAsShownStayStored_data();
    void datesLeftAsShownStayStored();
    void goneRowIsTold_data();
    void goneRowIsTold();
    void itemKeyGivenAgain_data();
    void itemKeyGivenAgain();
    void notAsListed_data();
    void notAsListed();
    void dispatchWorkbook();
};

// Declares the columns: level, change, and the expected schedule last dates of A01 and A02. Each
// entry of rows yields two test rows, one per level.
void TstMaintenancePlans::lastDateFollowsPlan_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<PlanChange>("change");
    QTest::addColumn<QString>("a01"); // A01's last date afterwards
    QTest::addColumn<QString>("a02");

    // A01 is planned on the 12th; A02, when added by hand, on the 20th.
    const struct {
        const char *name;
        PlanChange change;
        const char *level1[2];
        const char *level2[2];
    } rows[] = {
        {"plan generated", PlanChange::Generated, {"2024-04-12", "2024-04-05"}, {"2024-02-10", "2024-04-05"}},
        {"machines added", PlanChange::MachinesAdded, {"2024-04-12", "2024-04-05"}, {"2024-02-10", "2024-04-05"}},
        {"row edited", PlanChange::RowEdited, {"2024-04-18", "2024-04-05"}, {"2024-02-10", "2024-04-05"}},
        {"dates edited", PlanChange::DatesEdited, {"2024-04-25", "2024-04-25"}, {"2024-02-10", "2024-04-05"}},
        {"categories edited", PlanChange::CategoriesEdited, {"2024-04-12", "2024-04-05"}, {"2024-02-10", "2024-04-05"}},
        // the edited date is not what comes back: the row's previous date is
        {"machine deleted", PlanChange::MachineDeleted, {"2024-02-10", "2024-04-05"}, {"2024-02-10", "2024-04-05"}},
        {"plan deleted", PlanChange::PlanDeleted, {"2024-02-10", "2024-04-05"}, {"2024-02-10", "2024-04-05"}},
    };
    // addRow formats the row name from the entry, so the names read "level 1, row edited", and so
    // on.
    for (const auto &r : rows) {
        QTest::addRow("level 1, %s", r.name) << 1 << r.change << QString::fromLatin1(r.level1[0]) << QString::fromLatin1(r.level1[1]);
        QTest::addRow("level 2, %s", r.name) << 2 << r.change << QString::fromLatin1(r.level2[0]) << QString::fromLatin1(r.level2[1]);
    }
}

void TstMaintenancePlans::lastDateFollowsPlan()
{
    QFETCH(int, level);
    QFETCH(PlanChange, change);
    // Selects the care kind, and with it the tables the queries below reach through kind.rows,
    // kind.header and kind.definitions.
    const CareKind &kind = careKind(level == 1 ? Care::Byjh1 : Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    // After generation only A01 has a row. A02's seeded date makes it not due in April.
    QCOMPARE(plant.p.column(QStringLiteral("SELECT sbnm FROM %1 WHERE jhbh=?").arg(kind.rows), {plan}),
             QStringList{QString::number(plant.a01)});
    // A02 joins by hand in every case but the first, so each change meets a row of each kind.
    if (change != PlanChange::Generated) {
        // Adds A02 by hand with the plan's tag, number and listed state, planned on the 20th. In
        // this form the row differs from a generated one.
        const PlanAddResult added = addToPlan(db, {level == 1 ? AddTag::Byjh1 : AddTag::Byjh2, plan, planOf(db, kind, plan), QDate(2024, 4, 20), {}},
                                              listedMachines(db, {plant.a02}));
        // committed is false when the add wrote nothing; the error text then explains why.
        QVERIFY2(added.committed, qPrintable(added.error.text));
    }
    DbError err;
    // Generated and MachinesAdded fall to default. Their effect is already in place, so err stays
    // as constructed and must report ok.
    switch (change) {
    case PlanChange::RowEdited:
        // Moves A01's planned date to the 18th and sets a category in one save of the row editor.
        err = editRow(db, kind, plan, plant.a01, QDate(2024, 4, 18), QStringLiteral("大修"));
        break;
    case PlanChange::DatesEdited:
        // In both editPlanMachines calls, the first bool and string set the category and the
        // second bool and date set the planned day. Here only the day is applied to both machines.
        err = editPlanMachines(db, kind, plan, planOf(db, kind, plan), listedMachines(db, {plant.a01, plant.a02}), {false, {}, true, QDate(2024, 4, 25)});
        break;
    case PlanChange::CategoriesEdited:
        err = editPlanMachines(db, kind, plan, planOf(db, kind, plan), listedMachines(db, {plant.a01, plant.a02}), {true, QStringLiteral("小修"), false, {}});
        // Has no plan filter, but this test's database holds only this plan. Both rows must carry
        // the new category.
        QCOMPARE(plant.p.column(QStringLiteral("SELECT sslb FROM %1 ORDER BY sbnm").arg(kind.rows)),
                 (QStringList{QStringLiteral("小修"), QStringLiteral("小修")}));
        break;
    case PlanChange::MachineDeleted:
        // First moves A01 to the 18th with an empty category, so the deletion has to restore the
        // row's previous date rather than the edited one.
        QVERIFY(editRow(db, kind, plan, plant.a01, QDate(2024, 4, 18), {}).ok());
        for (const qint32 m : {plant.a01, plant.a02})
            QCOMPARE(deleteMaintenanceMachine(db, kind, plan, planOf(db, kind, plan), listedMachine(db, m)).outcome, DeleteOutcome::Deleted);
        break;
    case PlanChange::PlanDeleted:
        QVERIFY(editRow(db, kind, plan, plant.a01, QDate(2024, 4, 18), {}).ok());
        QCOMPARE(deleteMaintenancePlan(db, kind, plan, planOf(db, kind, plan)).outcome, DeleteOutcome::Deleted);
        // Deleting the plan must also remove all its rows.
        QCOMPARE(count(db, kind.rows.toString()), 0);
        break;
    default:
        break;
    }
    // Checks the error of the cases that assigned err. Cases that check their own outcome leave
    // err as constructed.
    QVERIFY2(err.ok(), qPrintable(err.text));
    QTEST(plant.last(kind, plant.a01), "a01");
    QTEST(plant.last(kind, plant.a02), "a02");
}

// Each row sets the status both machines start from, the status recorded, whether the row holds a
// previous date, and the expected row and last date.
void TstMaintenancePlans::recordedResult_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("previous"); // the row keeps a previous date (10 February)
    QTest::addColumn<QString>("row");   // status|actual date afterwards
    QTest::addColumn<QString>("last");  // the schedule's last date afterwards

    // Before: a done row was done on the 8th, and the schedule's date moved with it; the new day is the 10th.
    const QString no = kNotDone.toString(), done = kDone.toString(), problem = kDoneWithProblem.toString();
    QTest::newRow("not done -> done") << no << done << true << done + QStringLiteral("|2024-04-10") << QStringLiteral("2024-04-10");
    QTest::newRow("not done -> problem") << no << problem << true << problem + QStringLiteral("|2024-04-10") << QStringLiteral("2024-04-10");
    QTest::newRow("done -> problem") << done << problem << true << problem + QStringLiteral("|2024-04-10") << QStringLiteral("2024-04-10");
    QTest::newRow("done -> done, new day") << done << done << true << done + QStringLiteral("|2024-04-10") << QStringLiteral("2024-04-10");
    // Undoing a done row restores the row's previous date of 10 February, even though the schedule
    // had been moved to the 8th.
    QTest::newRow("done -> not done") << done << no << true << no + QStringLiteral("|") << QStringLiteral("2024-02-10");
    // With no previous date, undo leaves the schedule at the 8th it already held. The row still
    // loses its actual date.
    QTest::newRow("done -> not done, no previous date") << done << no << false << no + QStringLiteral("|") << QStringLiteral("2024-04-08");
    // No result on either side: the schedule keeps the 1 March written by the test, and the
    // recorded day is not stored.
    QTest::newRow("not done -> not done") << no << no << true << no + QStringLiteral("|") << QStringLiteral("2024-03-01");
}

void TstMaintenancePlans::recordedResult()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, previous);
    const CareKind &kind = careKind(Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    // Moves A02's level-2 date back to 10 February so that A02 also falls due. The generated plan
    // then holds rows for both machines.
    plant.p.exec(QStringLiteral("UPDATE by2_sbpymx SET rq='2024-02-10' WHERE sbnm=?"), {plant.a02});
    const qint32 plan = plant.generate(kind);
    // A01 through the dialog of one machine, A02 through that of several, from the same state.
    const bool executed = from != kNotDone;
    // Sets every row's status, actual date and previous date to the starting state. The actual
    // date is the 8th only when the row starts executed.
    plant.p.exec(QStringLiteral("UPDATE byjh2_mx SET byqk=?,sjbysj=?,scbysj=?"),
                 {from, executed ? QVariant(QStringLiteral("2024-04-08")) : QVariant(), previous ? QVariant(QStringLiteral("2024-02-10")) : QVariant()});
    // Another plan may have moved the date meanwhile; undo still goes back to the row's own.
    plant.p.exec(QStringLiteral("UPDATE by2_sbpymx SET rq=?"), {executed ? QStringLiteral("2024-04-08") : QStringLiteral("2024-03-01")});

    // Records A01 alone through a fresh snapshot, on the 10th.
    const DbError one = recordRow(db, plan, plant.a01, to, QDate(2024, 4, 10));
    QVERIFY2(one.ok(), qPrintable(one.text));
    // Records A02 through the several-machines path, which takes both the expected current status
    // and the new one.
    const MachinesRecorded several = recordMaintenanceMachines(db, plan, level2Plan(db, plan), listedMachines(db, {plant.a02}), from, to, QDate(2024, 4, 10));
    QVERIFY2(several.error.ok(), qPrintable(several.error.text));
    // moved lists a machine only when the status changes. In "done -> done, new day" it stays
    // empty, although the expected row still takes the 10th.
    QCOMPARE(several.moved, from != to ? QList<qint32>{plant.a02} : QList<qint32>{});
    // Both paths must leave their machine in the same row state and schedule date.
    for (const qint32 m : {plant.a01, plant.a02}) {
        QTEST(plant.row(plan, m), "row");
        QTEST(plant.last(kind, m), "last");
    }
}

// Only A01 is due, so the plan has one row. Recording it as done makes both deletions refuse, and
// that row stays.
void TstMaintenancePlans::executedPlanIsKept()
{
    const CareKind &kind = careKind(Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    QVERIFY(recordRow(db, plan, plant.a01, kDone.toString(), QDate(2024, 4, 10)).ok());
    QCOMPARE(deleteMaintenancePlan(db, kind, plan, planOf(db, kind, plan)).outcome, DeleteOutcome::Refused);
    QCOMPARE(deleteMaintenanceMachine(db, kind, plan, planOf(db, kind, plan), listedMachine(db, plant.a01)).outcome, DeleteOutcome::Refused);
    QCOMPARE(count(db, QStringLiteral("byjh2_mx")), 1);

    // All rows not done again: the plan goes, with the items recorded for its rows.
    QVERIFY(recordRow(db, plan, plant.a01, kNotDone.toString(), {}).ok());
    // Adds an item for the row, to show that deleting the plan also removes its items.
    plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc) VALUES (?,?,'01','清洗')"), {plan, plant.a01});
    QCOMPARE(deleteMaintenancePlan(db, kind, plan, planOf(db, kind, plan)).outcome, DeleteOutcome::Deleted);
    // The header, rows and items must all be gone; the sum of the three counts is zero.
    QCOMPARE(count(db, QStringLiteral("byjh2_ml")) + count(db, QStringLiteral("byjh2_mx")) + count(db, QStringLiteral("byjh2_qk")), 0);
}

// Runs once per level, each with its own Plant.
void TstMaintenancePlans::olderPlanIsReadOnly()
{
    for (const Care care : {Care::Byjh1, Care::Byjh2}) {
        const CareKind &kind = careKind(care);
        Plant plant(kind);
        const QSqlDatabase db = plant.p.db();
        // Generating May after April makes April the older month. From then on, each write to
        // April must be refused with kOlderMonthRefusal.
        const qint32 april = plant.generate(kind);
        plant.generate(kind, 5);
        // Fingerprints April's rows as planned date plus category, so the check at the end can
        // prove that no refused write changed them.
        const QString before = plant.p.column(QStringLiteral("SELECT jhbysj||sslb FROM %1 WHERE jhbh=?").arg(kind.rows), {april}).join(',');
        const QString last = plant.last(kind, plant.a01);
        QCOMPARE(editRow(db, kind, april, plant.a01, QDate(2024, 4, 20), QStringLiteral("x")).text, kOlderMonthRefusal);
        QCOMPARE(editPlanMachines(db, kind, april, planOf(db, kind, april), listedMachines(db, {plant.a01}), {true, QStringLiteral("x"), true, QDate(2024, 4, 20)}).text,
                 kOlderMonthRefusal);
        QCOMPARE(deleteMaintenanceMachine(db, kind, april, planOf(db, kind, april), listedMachine(db, plant.a01)).error.text, kOlderMonthRefusal);
        QCOMPARE(deleteMaintenancePlan(db, kind, april, planOf(db, kind, april)).error.text, kOlderMonthRefusal);
        if (care == Care::Byjh2) {
            QCOMPARE(recordRow(db, april, plant.a01, kDone.toString(), QDate(2024, 4, 20)).text, kOlderMonthRefusal);
            QCOMPARE(recordMaintenanceMachines(db, april, level2Plan(db, april), listedMachines(db, {plant.a01}), kNotDone.toString(), kDone.toString(), QDate(2024, 4, 20)).error.text,
                     kOlderMonthRefusal);
            // Loading April's items still succeeds; only the save is refused, and no item reaches
            // byjh2_qk.
            MaintenanceItemsModel items;
            QVERIFY(items.load(db, april, level2Plan(db, april), listedMachine(db, plant.a01)).ok());
            items.appendItem();
            QCOMPARE(saveMaintenanceItems(db, items).text, kOlderMonthRefusal);
            QCOMPARE(count(db, QStringLiteral("byjh2_qk")), 0);
        }
        // The rows and A01's schedule date must be exactly as they were before the refused writes.
        QCOMPARE(plant.p.column(QStringLiteral("SELECT jhbysj||sslb FROM %1 WHERE jhbh=?").arg(kind.rows), {april}).join(','), before);
        QCOMPARE(plant.last(kind, plant.a01), last);
    }
}

void TstMaintenancePlans::itemLimits()
{
    // Items exist only for level-2 plans, so this test uses that kind.
    const CareKind &kind = careKind(Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    MaintenanceItemsModel items;
    QVERIFY(items.load(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01)).ok());
    items.appendItem();
    // Editing is turned on before any setData, as in the other tests that edit items.
    items.setEditable(true);
    using M = MaintenanceItemsModel;
    // Name 20 bytes, requirement and remark 50, the number none.
    const auto put = [&items](int column, const QString &text) { return items.setData(items.index(0, column), text); };
    // Ten CJK ideographs pass the 20-byte name limit, and one more ASCII letter is refused. The
    // ideographs therefore count as two each: 10 × 2 = 20, and 20 + 1 = 21 is over the limit.
    QVERIFY(put(M::Name, QString(10, QChar(0x4E00))));
    QVERIFY(!put(M::Name, QString(10, QChar(0x4E00)) + QLatin1Char('x')));
    // refusal is static and returns the message for a value, without a model. It is shown for 21
    // ASCII letters.
    QCOMPARE(M::refusal(M::Name, QString(21, QLatin1Char('x'))), QStringLiteral("输入内容长度不能超过20个字符！"));
    QVERIFY(!put(M::Remark, QString(51, QLatin1Char('x'))));
    // 26 ideographs count as 52 against the 50 limit and are refused. The 25 in the next line
    // count as 50 and are accepted.
    QCOMPARE(M::refusal(M::Requirement, QString(26, QChar(0x4E00))), QStringLiteral("输入内容长度不能超过50个字符！"));
    QVERIFY(put(M::Requirement, QString(25, QChar(0x4E00))));
    // Eighty digits are accepted, which shows that the number column has no length limit.
    QVERIFY(put(M::Number, QString(80, QLatin1Char('9'))));
    QCOMPARE(items.data(items.index(0, M::Name)).toString(), QString(10, QChar(0x4E00)));

    // Saved as a batch; a removed item goes at the next save.
    QVERIFY(saveMaintenanceItems(db, items).ok());
    QVERIFY(items.load(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01)).ok());
    QCOMPARE(items.rowCount(), 1);
    // Removing an item only marks it; the row leaves byjh2_qk at the following save.
    items.removeItem(0);
    QVERIFY(saveMaintenanceItems(db, items).ok());
    QCOMPARE(count(db, QStringLiteral("byjh2_qk")), 0);
}

// The record dialog of one machine read its row and items; another program records the machine and
// edits the items meanwhile. What it changed that the user did not is kept; what both changed is
// named in one question, the items by their rows, and the answer settles each.
void TstMaintenancePlans::recordKeepsOtherChanges()
{
    const CareKind &kind = careKind(Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    // Seeds two items, 01 and 02, with an empty requirement and remark, for A01's row.
    plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (?,?,'01','清洗','','')"), {plan, plant.a01});
    plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (?,?,'02','润滑','','')"), {plan, plant.a01});
    MaintenanceItemsModel items;
    QVERIFY(items.load(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01)).ok());
    items.setEditable(true);
    // Takes the row snapshot and loads the items before the second connection writes. Both then
    // describe the state the dialog showed.
    RowSnapshot read = readMaintenanceRow(db, kind, plan, plant.a01).read;

    DbError err;
    // A second connection to the same database file stands for another program writing between the
    // read and the save.
    Connection other = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    test::mustExec(other.db(), QStringLiteral("UPDATE byjh2_qk SET byyq='彻底' WHERE xmbh='01'"));
    test::mustExec(other.db(), QStringLiteral("UPDATE byjh2_qk SET xmmc='加油' WHERE xmbh='02'"));
    // The other writer records A01 as done on the 8th.
    QVERIFY(recordMaintenanceMachines(other.db(), plan, level2Plan(other.db(), plan), listedMachines(other.db(), {plant.a01}), kNotDone.toString(), kDone.toString(), QDate(2024, 4, 8))
                .error.ok());

    QVERIFY(items.setData(items.index(0, MaintenanceItemsModel::Name), QStringLiteral("清洗机身")));
    QVERIFY(items.setData(items.index(1, MaintenanceItemsModel::Name), QStringLiteral("润滑导轨")));
    const MaintenanceResult result{kDone.toString(), QDate(2024, 4, 10), &read};
    QList<RowConflicts> conflicts;
    // A save with conflicts returns ok but writes nothing; the caller must check the conflicts
    // list. The row's entry comes first, pointing at the snapshot passed in and naming the actual
    // date. The items' entry comes next, naming only item 02's name; item 01's requirement was
    // changed by the other writer alone.
    QVERIFY(recordMaintenanceRow(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01), result, &items, &conflicts).ok());
    QCOMPARE(conflicts.size(), 2);
    QCOMPARE(conflicts.at(0).read, &read);
    QCOMPARE(conflicts.at(0).conflicts.first().column, QStringLiteral("sjbysj"));
    QCOMPARE(conflicts.at(1).conflicts.size(), 1);
    QCOMPARE(conflicts.at(1).conflicts.first().caption, QStringLiteral("第2行 项目名称"));
    QCOMPARE(plant.row(plan, plant.a01), QStringLiteral("已实施|2024-04-08")); // nothing written yet

    // the stored values taken
    for (const RowConflicts &c : std::as_const(conflicts))
        c.read->settle(c.conflicts, true);
    QVERIFY(recordMaintenanceRow(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01), result, &items, &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    // The settled date keeps the other writer's 8th, and the schedule follows it.
    QCOMPARE(plant.row(plan, plant.a01), QStringLiteral("已实施|2024-04-08"));
    QCOMPARE(plant.last(kind, plant.a01), QStringLiteral("2024-04-08"));
    // Item 01 has the user's name with the other writer's requirement. Item 02 keeps the other
    // writer's name, as settled.
    QCOMPARE(plant.p.column(QStringLiteral("SELECT xmmc||'/'||byyq FROM byjh2_qk ORDER BY xmbh")),
             (QStringList{"清洗机身/彻底", "加油/"}));
}

void TstMaintenancePlans::datesLeftAsShownStayStored_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("stored"); // the date the row holds: planned (level 1), actual (level 2)
    QTest::addColumn<bool>("edited");    // the user changed the day shown (the 20th)
    QTest::addColumn<QString>("row");    // planned|category or status|actual afterwards
    QTest::addColumn<QString>("last");   // the schedule's last date afterwards
    // The stored March date lies outside the April plan. Left as shown, the row keeps it, and the
    // schedule keeps the 12th set by generation.
    QTest::newRow("planned in March, left") << 1 << "2024-03-31" << false << "2024-03-31|大修" << "2024-04-12";
    QTest::newRow("planned in March, changed") << 1 << "2024-03-31" << true << "2024-04-20|大修" << "2024-04-20";
    QTest::newRow("done without a date, left") << 2 << QString() << false << "已实施|" << "2024-02-10";
    // Level 2 stores the actual March date that was left alone, and the schedule takes that stored
    // date.
    QTest::newRow("done in March, left") << 2 << "2024-03-30" << false << "已实施|2024-03-30" << "2024-03-30";
    QTest::newRow("done without a date, changed") << 2 << QString() << true << "已实施|2024-04-20" << "2024-04-20";
}

// A date the editor or record dialog cannot show (none, or outside the plan month) shows a day
// of its own; a save that leaves that day as shown keeps the stored date, and the schedule
// follows only a date the user gave.
void TstMaintenancePlans::datesLeftAsShownStayStored()
{
    QFETCH(int, level);
    QFETCH(QString, stored);
    QFETCH(bool, edited);
    QFETCH(QString, row);
    QFETCH(QString, last);
    const CareKind &kind = careKind(level == 1 ? Care::Byjh1 : Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    // An empty string in the table stands for NULL in the row.
    const QVariant date = stored.isEmpty() ? QVariant() : QVariant(stored);
    const QDate shown(2024, 4, 20);
    if (level == 1) {
        // Overwrites the planned date of the plan's rows; only A01 is due, so that is its one row.
        plant.p.exec(QStringLiteral("UPDATE byjh1_mx SET jhbysj=? WHERE jhbh=?"), {date, plan});
        QList<FieldConflict> conflicts;
        // std::nullopt tells editPlanRow that the shown day was left as shown; a date means the
        // user gave it.
        QVERIFY(editPlanRow(db, kind, plan, planOf(db, kind, plan), listedMachine(db, plant.a01), readMaintenanceRow(db, kind, plan, plant.a01).read,
                            edited ? std::optional<QDate>(shown) : std::nullopt, QStringLiteral("大修"), QStringLiteral("本次保养日期"),
                            &conflicts)
                    .ok());
        QCOMPARE(plant.p.value(QStringLiteral("SELECT jhbysj||'|'||sslb FROM byjh1_mx WHERE jhbh=?"), {plan}).toString(), row);
    } else {
        // Marks the row as done with the stored actual date, or with none.
        plant.p.exec(QStringLiteral("UPDATE byjh2_mx SET byqk='已实施',sjbysj=? WHERE jhbh=?"), {date, plan});
        RowSnapshot read = readMaintenanceRow(db, kind, plan, plant.a01).read;
        MaintenanceResult result{kDone.toString(), shown, &read};
        // dayEdited plays the role of the optional date at level 1: when false, the shown day is
        // not taken as the actual date.
        result.dayEdited = edited;
        QVERIFY(recordMaintenanceRow(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01), result).ok());
        QCOMPARE(plant.row(plan, plant.a01), row);
    }
    QCOMPARE(plant.last(kind, plant.a01), last);
}

void TstMaintenancePlans::goneRowIsTold_data()
{
    QTest::addColumn<int>("level");
    // Selects a save path by number, matched to the cases of the switch in goneRowIsTold.
    QTest::addColumn<int>("save");
    QTest::newRow("row editor, nothing changed") << 1 << 0;
    QTest::newRow("row editor, date changed") << 1 << 1;
    QTest::newRow("several rows") << 1 << 2;
    QTest::newRow("record one machine") << 2 << 3;
    QTest::newRow("record several machines") << 2 << 4;
    QTest::newRow("item changed") << 2 << 5;
    QTest::newRow("item added") << 2 << 6;
}

// Another program deletes the machine's row (or item) of the plan after a window read it: each
// save says so with the one text and writes nothing, neither the row again nor the schedule.
void TstMaintenancePlans::goneRowIsTold()
{
    QFETCH(int, level);
    QFETCH(int, save);
    const CareKind &kind = careKind(level == 1 ? Care::Byjh1 : Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    // At level 2 the row gets one item, for the item saves and for the count at the end.
    if (level == 2)
        plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (?,?,'01','清洗','','')"), {plan, plant.a01});
    // The snapshot, the items and the schedule date are all taken before the other writer deletes
    // anything.
    RowSnapshot read = readMaintenanceRow(db, kind, plan, plant.a01).read;
    MaintenanceItemsModel items;
    QVERIFY(items.load(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01)).ok());
    items.setEditable(true);
    const QString before = plant.last(kind, plant.a01);

    DbError err;
    Connection other = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    // Path 5 deletes the item; every other path deletes A01's row. Because this raw delete leaves
    // a level-2 row's item in place, the count at the end expects it to remain.
    test::mustExec(other.db(), QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(save == 5 ? QStringView(u"byjh2_qk") : QStringView(kind.rows)), {plant.a01});

    QList<FieldConflict> conflicts;
    const QDate day(2024, 4, 20);
    switch (save) {
    case 0:
        // Even a save that changes nothing must notice that the row is gone.
        err = editPlanRow(db, kind, plan, planOf(db, kind, plan), listedMachine(db, plant.a01), read, std::nullopt, QString(), QStringLiteral("本次保养日期"), &conflicts);
        break;
    case 1:
        err = editPlanRow(db, kind, plan, planOf(db, kind, plan), listedMachine(db, plant.a01), read, day, QString(), QStringLiteral("本次保养日期"), &conflicts);
        break;
    case 2:
        err = editPlanMachines(db, kind, plan, planOf(db, kind, plan), listedMachines(db, {plant.a01}), {true, QStringLiteral("大修"), true, day});
        break;
    case 3:
        err = recordMaintenanceRow(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01), {kDone.toString(), day, &read});
        break;
    case 4:
        err = recordMaintenanceMachines(db, plan, level2Plan(db, plan), listedMachines(db, {plant.a01}), kNotDone.toString(), kDone.toString(), day).error;
        break;
    case 5:
        QVERIFY(items.setData(items.index(0, MaintenanceItemsModel::Name), QStringLiteral("清洗机身")));
        err = saveMaintenanceItems(db, items);
        break;
    case 6:
        items.appendItem();
        err = saveMaintenanceItems(db, items);
        break;
    }
    // isRowGone and kRowGoneText together identify this case, apart from other errors.
    QVERIFY(err.isRowGone());
    QCOMPARE(err.text, kRowGoneText);
    // No save recreates the row. Path 6's new item is not written either, so the item count stays
    // at one.
    QCOMPARE(count(db, kind.rows.toString()), save == 5 ? 1 : 0);
    QCOMPARE(count(db, QStringLiteral("byjh2_qk")), save == 5 || level == 1 ? 0 : 1);
    // The schedule's last date must be exactly as it was before the save.
    QCOMPARE(plant.last(kind, plant.a01), before);
}

// A01's items 01 and 02 are read, 02 holding the table's largest key. The user changes 01 and
// changes or removes 02; meanwhile another program deletes 02 and adds item 07 for A02, which
// takes that key; or renumbers 02; or deletes it. The save reaches 02 only while it is A01's item
// 02: it says so with the one text, writes nothing for it and nothing onto A02's item, and saves
// the change of 01 (and, at 确定, the status).
void TstMaintenancePlans::itemKeyGivenAgain_data()
{
    QTest::addColumn<bool>("record"); // 确定 with the status, else the item list alone
    QTest::addColumn<bool>("removed"); // 02 removed by the user, else changed
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("after"); // machine|number|requirement of every item
    // Each entry runs on the second connection. Statements are separated by "; ", and :plan and
    // :a02 are replaced as text before running.
    const QString drop = QStringLiteral("DELETE FROM byjh2_qk WHERE xmbh='02'");
    const QString given = drop + QStringLiteral("; INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (:plan,:a02,'07','清洁','每日','')");
    const QString renumbered = QStringLiteral("UPDATE byjh2_qk SET xmbh='03' WHERE xmbh='02'");
    // Item 01 with the user's requirement must be present in every row of the table. For example,
    // in "key given to A02", A02's item 07 keeps "每日", and the user's "每月" for 02 is not written
    // onto it.
    const QStringList a01 = {"A01|01|每周"};
    // Two choices times two times three changes gives twelve test rows.
    for (bool record : {false, true}) {
        for (bool removed : {false, true}) {
            const QString name = QStringLiteral("%1, 02 %2").arg(record ? "确定" : "items", removed ? "removed" : "changed");
            QTest::newRow(qPrintable(name + ", key given to A02")) << record << removed << given << a01 + QStringList{"A02|07|每日"};
            QTest::newRow(qPrintable(name + ", renumbered")) << record << removed << renumbered << a01 + QStringList{"A01|03|"};
            QTest::newRow(qPrintable(name + ", deleted")) << record << removed << drop << a01;
        }
    }
}

void TstMaintenancePlans::itemKeyGivenAgain()
{
    QFETCH(bool, record);
    QFETCH(bool, removed);
    QFETCH(QString, other);
    QFETCH(QStringList, after);
    const CareKind &kind = careKind(Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    // Inserts items 01 and 02 in that order with empty requirements. The renumbered case expects
    // item 03 to keep that empty requirement.
    for (const char *number : {"01", "02"})
        plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) VALUES (?,?,?,'清洗','','')"),
                     {plan, plant.a01, QLatin1String(number)});
    RowSnapshot read = readMaintenanceRow(db, kind, plan, plant.a01).read;
    MaintenanceItemsModel items;
    QVERIFY(items.load(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01)).ok());
    items.setEditable(true);
    QVERIFY(items.setData(items.index(0, MaintenanceItemsModel::Requirement), QStringLiteral("每周")));
    if (removed)
        items.removeItem(1);
    else
        QVERIFY(items.setData(items.index(1, MaintenanceItemsModel::Requirement), QStringLiteral("每月")));

    DbError err;
    Connection second = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    // statement is taken by value, so replace edits a copy. The plan number and A02's id are
    // substituted as numbers.
    for (QString statement : other.split(QStringLiteral("; ")))
        test::mustExec(second.db(), statement.replace(QStringLiteral(":plan"), QString::number(plan))
                                        .replace(QStringLiteral(":a02"), QString::number(plant.a02)));

    // With 确定, the status and the items are saved together; otherwise only the items are saved.
    // Either way, the change to item 01 must go through.
    err = record ? recordMaintenanceRow(db, plan, level2Plan(db, plan), listedMachine(db, plant.a01), {kDone.toString(), QDate(2024, 4, 10), &read}, &items)
                 : saveMaintenanceItems(db, items);
    // The gone text is returned even though other parts of the save were written.
    QCOMPARE(err.text, kRowGoneText);
    // Joins BASEDATA so that each item shows its machine number rather than its id. The rows are
    // sorted by the whole string.
    QCOMPARE(plant.p.column(QStringLiteral("SELECT b.EQUIPMENTNO||'|'||q.xmbh||'|'||q.byyq FROM byjh2_qk q "
                                           "JOIN BASEDATA b ON b.EQUIPMENTID=q.sbnm ORDER BY 1")),
             after);
    // Only 确定 records the status; the items-only save leaves the row as not done with no actual
    // date.
    QCOMPARE(plant.row(plan, plant.a01), record ? QStringLiteral("已实施|2024-04-10") : QStringLiteral("未实施|"));
}

void TstMaintenancePlans::notAsListed_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("renumbered"); // A01 renumbered, not the plan made again
    for (const bool renumbered : {false, true}) {
        const char *change = renumbered ? "machine renumbered" : "plan made again";
        // Level 1 tries the row editor, the several-rows editor and 删除设备, in both kinds of change.
        for (const char *write : {"row editor", "several rows", "删除设备"})
            QTest::addRow("level 1, %s, %s", write, change) << 1 << QString::fromUtf8(write) << renumbered;
        // Level 2 tries the two record dialogs and the items save.
        for (const char *write : {"record one machine", "record several machines", "items"})
            QTest::addRow("level 2, %s, %s", write, change) << 2 << QString::fromUtf8(write) << renumbered;
    }
    // Plan deletion is tried only for the remade plan, making thirteen test rows in all.
    QTest::newRow("level 1, 删除 the plan, plan made again") << 1 << "删除" << false;
}

// The plan window lists April with A01's row; another program deletes the plan and makes it again
// for May under the same number with the same rows, or gives A01 another number. Each write says
// the one text and changes nothing: neither the rows, nor the items, nor the schedule.
void TstMaintenancePlans::notAsListed()
{
    QFETCH(int, level);
    QFETCH(QString, write);
    QFETCH(bool, renumbered);
    const CareKind &kind = careKind(level == 1 ? Care::Byjh1 : Care::Byjh2);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    const qint32 plan = plant.generate(kind);
    // Gives each level-2 row one item, so that "items" and the state check have an item to
    // compare.
    plant.p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz) SELECT jhbh,sbnm,'01','清洗','','' FROM byjh2_mx"));
    // Everything the window holds is read here, before the other program changes anything: the
    // listed header, A01's machine row, the row snapshot and the items.
    const QStringList listed = planOf(db, kind, plan);
    const MachineRow a01 = listedMachine(db, plant.a01);
    RowSnapshot read = readMaintenanceRow(db, kind, plan, plant.a01).read;
    MaintenanceItemsModel items;
    QVERIFY(items.load(db, plan, listed, a01).ok());

    DbError err;
    Connection other = Connection::openEquipment(plant.p.base.base(), &err);
    QVERIFY(!err);
    if (renumbered) {
        // Gives A01 another number. The MachineRow read earlier still shows A01.
        test::mustExec(other.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO='A09' WHERE EQUIPMENTID=?"), {plant.a01});
    } else {
        const QString rows = kind.rows.toString();
        // Copies the rows and items into temporary tables of the second connection, so they can be
        // put back unchanged once the header has been deleted and made again.
        test::mustExec(other.db(), QStringLiteral("CREATE TEMP TABLE r AS SELECT * FROM %1").arg(rows));
        test::mustExec(other.db(), QStringLiteral("CREATE TEMP TABLE q AS SELECT * FROM byjh2_qk"));
        test::mustExec(other.db(), QStringLiteral("DELETE FROM %1 WHERE jhbh=?").arg(kind.header), {plan});
        // Recreates the header under the same number, with the end of May as jhsj. This differs
        // from the list read earlier.
        test::mustExec(other.db(), QStringLiteral("INSERT INTO %1 (jhbh,jhsj,bz) VALUES (?,'2024-05-31','')").arg(kind.header), {plan});
        test::mustExec(other.db(), QStringLiteral("INSERT INTO %1 SELECT * FROM r").arg(rows));
        test::mustExec(other.db(), QStringLiteral("INSERT INTO byjh2_qk SELECT * FROM q"));
    }
    // Captures every row (machine, planned date, category, status), every item and both schedule
    // dates. The rows are ordered by main_id, so any change in content or order shows.
    const auto state = [&] {
        return plant.p.column(QStringLiteral("SELECT sbnm||'|'||%1||'|'||ifnull(sslb,'')||'|'||%2 FROM %3 ORDER BY main_id")
                                  .arg(kind.plannedDate, kind.status, kind.rows))
            + plant.p.column(QStringLiteral("SELECT sbnm||'|'||xmmc FROM byjh2_qk ORDER BY main_id"))
            + QStringList{plant.last(kind, plant.a01), plant.last(kind, plant.a02)};
    };
    const QStringList before = state();

    QList<FieldConflict> conflicts;
    const QDate day(2024, 4, 20);
    // The value of write chooses which window's save to try; anything not matched is the items
    // save.
    if (write == QStringLiteral("row editor")) {
        err = editPlanRow(db, kind, plan, listed, a01, read, day, QStringLiteral("大修"), QStringLiteral("本次保养日期"), &conflicts);
    } else if (write == QStringLiteral("several rows")) {
        err = editPlanMachines(db, kind, plan, listed, {a01}, {true, QStringLiteral("大修"), true, day});
    } else if (write == QStringLiteral("删除设备")) {
        err = deleteMaintenanceMachine(db, kind, plan, listed, a01).error;
    } else if (write == QStringLiteral("删除")) {
        err = deleteMaintenancePlan(db, kind, plan, listed).error;
    } else if (write == QStringLiteral("record one machine")) {
        err = recordMaintenanceRow(db, plan, listed, a01, {kDone.toString(), day, &read});
    } else if (write == QStringLiteral("record several machines")) {
        err = recordMaintenanceMachines(db, plan, listed, {a01}, kNotDone.toString(), kDone.toString(), day).error;
    } else {
        items.setEditable(true);
        QVERIFY(items.setData(items.index(0, MaintenanceItemsModel::Name), QStringLiteral("清洗机身")));
        err = saveMaintenanceItems(db, items);
    }
    // The error text is printed if the check fails, so a wrong refusal can be told from a missing
    // one.
    QVERIFY2(err.isRowGone() && err.text == kRowGoneText, qPrintable(err.text));
    QCOMPARE(state(), before);
}

void TstMaintenancePlans::dispatchWorkbook()
{
    const CareKind &kind = careKind(Care::Byjh1);
    Plant plant(kind);
    const QSqlDatabase db = plant.p.db();
    // Adds a third machine, A00, in the shop and due in April, so the plan holds two generated
    // rows and one row added by hand.
    const qint32 a00 = plant.p.machine(QStringLiteral("A00"), plant.p.shop);
    plant.p.exec(QStringLiteral("INSERT INTO by1_sbpymx (sbnm,byzq,dw,rq) VALUES (?,1,'月','2024-01-31')"), {a00});
    const qint32 plan = plant.generate(kind);
    QVERIFY(addToPlan(db, {AddTag::Byjh1, plan, planOf(db, kind, plan), QDate(2024, 4, 20), {}}, listedMachines(db, {plant.a02})).committed);

    // The plan's departments each appear once, in the order shown.
    QCOMPARE(dispatchDepartments(db, kind, plan), (QStringList{QStringLiteral("二车间"), QStringLiteral("一车间")}));
    // All departments by department and number; one department alone.
    const auto numbers = [](const QList<DispatchRow> &rows) {
        QStringList out;
        for (const DispatchRow &r : rows)
            out << r.no;
        return out;
    };
    // "全部" selects every department. The rows come back as A00, A01 and A02.
    const QList<DispatchRow> all = readDispatchRows(db, kind, plan, QStringLiteral("全部"));
    QCOMPARE(numbers(all), (QStringList{QStringLiteral("A00"), QStringLiteral("A01"), QStringLiteral("A02")}));
    QCOMPARE(numbers(readDispatchRows(db, kind, plan, QStringLiteral("二车间"))), QStringList{QStringLiteral("A02")});
    // The file name is the title, an underscore, the ISO date and .xlsx.
    QCOMPARE(dispatchFileName(QStringLiteral("一级保养计划"), QDate(2004, 3, 15)), QStringLiteral("一级保养计划_2004-03-15.xlsx"));

    // Written over an older file: the heading, the first machine in row 5, the date as a date
    // cell; nothing else is left in the folder.
    QTemporaryDir dir;
    // A file with other content already has the target name, so the write must replace it.
    const QString path = dir.filePath(QStringLiteral("派工单.xlsx"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const DispatchHeading heading{QStringLiteral("红星机械厂"), QStringLiteral("一级保养计划"), QDate(2024, 4, 30),
                                  QStringLiteral("全部"), QStringLiteral("本次保养时间")};
    // An empty return means the workbook was written without remarks.
    QCOMPARE(writeDispatchWorkbook(path, heading, all), QString());
    // Hidden files are listed as well, so any temporary file left next to the workbook would make
    // this fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("派工单.xlsx")});
    const QHash<QString, QString> cells = sheetCells(path);
    // A1 joins the first two heading fields with a space. A2 gives the plan month from the heading
    // date, D2 the department, and F4 the date caption.
    QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("红星机械厂 一级保养计划"));
    QCOMPARE(cells.value(QStringLiteral("A2")), QStringLiteral("计划月份：2024年4月"));
    QCOMPARE(cells.value(QStringLiteral("D2")), QStringLiteral("部门：全部"));
    QCOMPARE(cells.value(QStringLiteral("F4")), QStringLiteral("本次保养时间"));
    const QStringList row5{cells.value(QStringLiteral("A5")), cells.value(QStringLiteral("B5")), cells.value(QStringLiteral("C5")),
                           cells.value(QStringLiteral("F5"))};
    QCOMPARE(row5, (QStringList{QStringLiteral("一车间"), QStringLiteral("A00"), QStringLiteral("设备A00"),
                                QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 4, 12)))}));
    // The data starts at row 5, so the third machine, A02, is in row 7, and no row 8 is written.
    QCOMPARE(cells.value(QStringLiteral("B7")), QStringLiteral("A02"));
    QVERIFY(!cells.contains(QStringLiteral("A8")));

    // A workbook that cannot be made (a sheet name the format refuses) leaves the file before it.
    DispatchHeading refused = heading;
    // The title apparently becomes the sheet name. The square brackets make it a name the format
    // refuses.
    refused.title = QStringLiteral("[一级保养计划]");
    QVERIFY(!writeDispatchWorkbook(path, refused, all).isEmpty());
    // The refused write leaves the previous workbook readable and unchanged, and no other file is
    // left behind.
    QCOMPARE(sheetCells(path).value(QStringLiteral("B7")), QStringLiteral("A02"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("派工单.xlsx")});

    // A name longer than a cell holds: the cell takes its first 32,767 characters and the row
    // is named, the workbook written all the same.
    QList<DispatchRow> longName = all;
    // Index 1 is A01, which lands in sheet row 6. Its name is longer than the 32,767-character
    // cell limit.
    longName[1].name = QString(40000, QChar(u'名'));
    // A non-empty return can also be a remark after a successful write, so callers cannot take a
    // non-empty text as failure alone.
    QCOMPARE(writeDispatchWorkbook(path, heading, longName),
             QStringLiteral("工作簿已保存，但下列各行有文字超过了一个单元格能容纳的32767个字符，单元格中只写入了前32767个字符：\n"
                            "第6行（设备编号A01）"));
    QCOMPARE(sheetCells(path).value(QStringLiteral("C6")), QString(32767, QChar(u'名')));

    // A folder that is not there: a reason, and no file.
    const QString nowhere = dir.filePath(QStringLiteral("无/派工单.xlsx"));
    // A missing folder is not created; the write returns a reason instead.
    QVERIFY(!writeDispatchWorkbook(nowhere, heading, all).isEmpty());
    QVERIFY(!QFile::exists(nowhere));
}

// Runs the tests with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstMaintenancePlans)
#include "tst_maintenance_plans.moc"
