// Repair plans: plan numbers and origin numbers on empty and filled tables, a new plan written
// whole or not at all, and the new-plan dialog opened with a care window's request.
#include "RepairPlant.h"

#include "accidents/core/RecordKind.h"
#include "accidents/core/RecordStore.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Transaction.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "gui/MessageBox.h"
#include "repairs/core/CarryOver.h"
#include "repairs/core/ConditionItems.h"
#include "repairs/core/Messages.h"
#include "repairs/core/NewRepairPlan.h"
#include "repairs/core/PlanChains.h"
#include "repairs/core/RepairOrders.h"
#include "repairs/core/RepairPlans.h"
#include "repairs/core/SchemeQuery.h"
#include "repairs/core/SpareParts.h"
#include "repairs/core/PlanNumbers.h"
#include "repairs/core/RepairPlanRequest.h"
#include "repairs/gui/Form_wxjh.h"
#include "shell/Submain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

using namespace qorva;
using namespace tarvel;
using qorva::test::count;
using qorva::test::mustExec;

namespace {

// A Null figure shows as an empty box and any other value as its text, so an input built from this
// matches the window's boxes; a box left as shown then equals what was read and is not checked
// again.
QString shownAmount(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// An order as the order window shows it when editing begins.
OrderEdit shownOrder(const QSqlDatabase &db, qint64 wxdnm)
{
    // QList::value(0) gives a default OrderRow when no order has this number, so a missing order
    // yields an empty edit rather than a crash.
    const OrderRow row = readOrdersByKey(db, {wxdnm}).value(0);
    // The scheme text is read on its own and goes into both the snapshot and the shown input, so
    // the edit starts with nothing typed.
    const QString scheme = readScheme(db, wxdnm);
    // The read snapshot and the shown input come from the same row, which is how the save tells
    // which fields the user changed: a field equal in both is left to whatever is stored.
    return OrderEdit{wxdnm, orderSnapshot(row, scheme),
                     OrderInput{row.wxrq, shownAmount(row.wxgs), shownAmount(row.wxfy), shownAmount(row.tjts), row.wxgjc,
                                scheme, row.wxr}};
}

// An order as a window read it.
OrderKey keyOf(const QSqlDatabase &db, qint64 wxdnm) { return orderKey(readOrdersByKey(db, {wxdnm}).value(0)); }

// A monthly plan as the order window read it when "添加" was pressed.
OrderTarget targetOf(const QSqlDatabase &db, qint64 jhdnm)
{
    // Reads the plan through the monthly table only; the OrderTarget carries what saveOrder later
    // uses for the new order's plan and machine, as ordersCloseAndReopenChains checks.
    return orderTarget(readPlansByKey(db, RepairPlanKind::Monthly, {jhdnm}).value(0));
}

// A plan as a plan window shows it when editing begins.
PlanEdit shownPlan(const QSqlDatabase &db, RepairPlanKind kind, qint64 jhdnm)
{
    // value(0) yields a default PlanRow when the number is absent; the PlanInput fields follow the
    // struct's order, the same order savedPlans fills by hand.
    const PlanRow row = readPlansByKey(db, kind, {jhdnm}).value(0);
    // Figures go through shownAmount so that a stored Null reads back as an empty box, not as "0".
    return PlanEdit{jhdnm, planSnapshot(row),
                    PlanInput{row.equipmentNo, row.sbnm, row.jhnd, row.jhrq, row.jhdbh, shownAmount(row.jhfy),
                              shownAmount(row.jhtjds), shownAmount(row.jhwxgs), row.wxnb, row.ssbm, row.jhny}};
}

// A row of one of the repair windows, edited as the window edits it: read when editing begins,
// then saved with one field typed anew. `userColumn` is the field the user types, `otherColumn`
// one the user leaves alone.
class EditedRow {
public:
    // Each site writes exactly one row to edit and records, through set(), where it lives and
    // which columns the test types into and leaves alone; the plant must outlive this object,
    // since m_p is a reference.
    EditedRow(RepairPlant &p, const QString &site) : m_p(p), m_site(site)
    {
        // Order 1 is filed under monthly plan 400000001, which is never written here;
        // RepairPlant::order also adds one part and one condition item under it.
        if (site == QLatin1String("order")) {
            // The window types the keywords (wxgjc); the cost wxfy is the column another program
            // changes.
            p.order(1, 400000001);
            set("wx_wxd", "wxdnm = 1", "wxgjc", "wxfy", "维修内容的关键词");
        } else if (site == QLatin1String("annual plan") || site == QLatin1String("monthly plan")) {
            // Only these two sites set m_plan, and read(), snapshot() and save() take the plan
            // branch by m_plan being nonzero, so the first plan number must not be 0.
            m_kind = site == QLatin1String("annual plan") ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
            m_plan = firstRepairPlanNumber(m_kind);
            // Written with the helper's defaults, sheet "X", planned 2024.03.10, cost 1200; jhny
            // is typed and jhfy is changed elsewhere.
            p.plan(m_kind, m_plan);
            set(repairPlanTable(m_kind), QStringLiteral("jhdnm = %1").arg(m_plan), "jhny", "jhfy", "计划来源");
        } else if (site == QLatin1String("part")) {
            // Part id 1 with number BJ-1 and spec 6205, the same values save() passes back
            // unchanged.
            mustExec(p.db, QStringLiteral("INSERT INTO bjlb (id, bh, mc, bz) VALUES (1, 'BJ-1', '轴承', '6205')"));
            set("bjlb", "id = 1", "mc", "bz", "备件名称");
        } else if (site == QLatin1String("item")) {
            // The item needs an order 1 to hang from; OR IGNORE leaves an existing order 1 alone.
            mustExec(p.db, QStringLiteral("INSERT OR IGNORE INTO wx_wxd (wxdnm) VALUES (1)"));
            // state1 is filled so that another program has a value to change while the user types
            // state2.
            mustExec(p.db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc, state1) VALUES (1, '主轴', '异响')"));
            set("wx_jszk", "wxdid = 1", "state2", "state1", "维修后技术状况");
        }
    }

    // table and key form the WHERE text the test uses to read, change or delete the row over SQL;
    // caption is the caption the conflict for userColumn is expected to carry.
    QString table, key, userColumn, otherColumn, caption;

    // The window reads the row as it shows it when editing begins.
    void read()
    {
        // Reads as the window does when editing begins; read() must run before save() or
        // snapshot(), since both use the state kept here.
        if (m_site == QLatin1String("order")) {
            m_order = shownOrder(m_p.db, 1);
        } else if (m_plan) {
            m_planEdit = shownPlan(m_p.db, m_kind, m_plan);
        } else if (m_site == QLatin1String("part")) {
            // The catalogue holds only part 1 here, so its first row is the part being edited.
            m_read = partSnapshot(readCatalogue(m_p.db).value(0));
        } else {
            // Order 1 holds only the one item this site wrote.
            m_read = itemSnapshot(readConditionItems(m_p.db, 1).value(0));
        }
    }

    // Returns a reference, so settle() on the result changes the very snapshot the next save()
    // compares against.
    RowSnapshot &snapshot() { return m_site == QLatin1String("order") ? m_order.read : m_plan ? m_planEdit.read : m_read; }

    // Saves with the user's field typed as `typed`: the conflicts, nothing written when there are some.
    QList<FieldConflict> save(const QString &typed, DbError *err)
    {
        // Each branch copies the input as shown and puts the typed text only into the user's
        // field, so every other field reaches the save unchanged.
        if (m_site == QLatin1String("order")) {
            // A copy: m_order.shown stays as read, so a second save starts again from the shown
            // values.
            OrderInput in = m_order.shown;
            in.wxgjc = typed;
            // The error goes out through err and the conflicts are returned; on conflicts the save
            // writes nothing, which editsKeepOtherChanges checks before settling.
            const OrderSaveResult r = saveOrder(m_p.db, in, m_order);
            *err = r.error;
            return r.conflicts;
        }
        if (m_plan) {
            PlanInput in = m_planEdit.shown;
            in.jhny = typed;
            // Plans save through the table of m_kind with the PlanEdit read in read().
            const PlanSaveResult r = savePlan(m_p.db, m_kind, in, m_planEdit);
            *err = r.error;
            return r.conflicts;
        }
        if (m_site == QLatin1String("part")) {
            // Number and spec are passed as seeded; only the name, the user column, takes the
            // typed text.
            const PartEditResult r = editPart(m_p.db, 1, m_read, QStringLiteral("BJ-1"), typed, QStringLiteral("6205"));
            *err = r.error;
            return r.conflicts;
        }
        // The key names order 1 by number only; name and state1 are as seeded and state2 is typed.
        const ItemEditResult r =
            editConditionItem(m_p.db, OrderKey{1, {}, {}}, m_read, {QStringLiteral("主轴"), QStringLiteral("异响"), typed});
        *err = r.error;
        return r.conflicts;
    }

private:
    // Fills the public fields; the captions are UTF-8 literals, hence fromUtf8 for the caption.
    void set(const QString &t, const QString &k, const char *user, const char *other, const char *userCaption)
    {
        table = t;
        key = k;
        userColumn = QLatin1String(user);
        otherColumn = QLatin1String(other);
        caption = QString::fromUtf8(userCaption);
    }

    // Held by reference: the plant owns the database this row lives in.
    RepairPlant &m_p;
    QString m_site;
    // Read only when m_plan is nonzero; Annual is just a default.
    RepairPlanKind m_kind = RepairPlanKind::Annual;
    qint64 m_plan = 0;
    // Each of these three holds what read() got for its kind of site; only the one matching m_site
    // is used.
    OrderEdit m_order;
    PlanEdit m_planEdit;
    RowSnapshot m_read;
};

} // namespace

// Each test builds its own RepairPlant, so no test sees rows another wrote; the slots named X_data
// supply the rows that QTest runs X with.
class TstRepairs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Data slots come right before the slot they feed; QTest pairs them by the _data suffix.
    void planNumbers_data();
    void planNumbers();
    void typedOrigins_data();
    void typedOrigins();
    void planFromRecordIsWholeOrNothing();
    void sheetNumbers();
    void dialogFromRequest();
    void recordPlannedMeanwhile_data();
    void recordPlannedMeanwhile();
    void cascades_data();
    void cascades();
    void ordersCloseAndReopenChains();
    void carryOver_data();
    void carryOver();
    void savedPlans();
    void catalogueAndSelection();
    void conditionItems();
    void editsKeepOtherChanges_data();
    void editsKeepOtherChanges();
    void storedFiguresLeftAlone_data();
    void storedFiguresLeftAlone();
    void orderPartsKeepOtherChanges();
    void keyGivenAgain_data();
    void keyGivenAgain();
    void keysAsStored_data();
    void keysAsStored();
    void schemeKeywords_data();
    void schemeKeywords();
    void schemeQuery();
};


// Plan numbers run in ranges by kind: annual from 300000001, monthly from 400000001, and the next
// number is the largest in the same table plus one.
void TstRepairs::planNumbers_data()
{
    QTest::addColumn<bool>("monthly");
    // A nonzero value is written as an existing plan of the tested kind before the number is asked
    // for.
    QTest::addColumn<qint64>("largest"); // 0: the table is empty
    QTest::addColumn<qint64>("expected");
    QTest::newRow("first annual") << false << qint64(0) << qint64(300000001);
    // 300000041 is the largest annual number, so the next is 300000042.
    QTest::newRow("next annual") << false << qint64(300000041) << qint64(300000042);
    QTest::newRow("first monthly") << true << qint64(0) << qint64(400000001);
    QTest::newRow("next monthly") << true << qint64(400000007) << qint64(400000008);
}

// Also checks that a plan number maps back to its kind.
void TstRepairs::planNumbers()
{
    QFETCH(bool, monthly);
    QFETCH(qint64, largest);
    QFETCH(qint64, expected);
    RepairPlant p;
    const RepairPlanKind kind = monthly ? RepairPlanKind::Monthly : RepairPlanKind::Annual;
    // A plan in the other table with a higher in-range number must not raise the count: for the
    // monthly rows the annual 300000099 is there, yet the first monthly number is still 400000001.
    p.plan(monthly ? RepairPlanKind::Annual : RepairPlanKind::Monthly, monthly ? 300000099 : 400000099); // the other table
    if (largest)
        p.plan(kind, largest);
    // nextRepairPlanNumber reads inside a Transaction on the fixture connection, as a save would.
    Transaction t(p.db);
    QCOMPARE(nextRepairPlanNumber(t, kind), expected);
    // repairPlanKindOf tells the kind from the number alone; std::optional leaves room for numbers
    // of neither kind.
    QCOMPARE(repairPlanKindOf(expected), std::optional<RepairPlanKind>(kind));
}

// Typed origins are numbered from 500000001 above the largest typed origin found in either plan
// table; origins of other kinds and non-number values do not count.
void TstRepairs::typedOrigins_data()
{
    // One annual plan is written per entry, with the entry as its nynm; an invalid QVariant
    // becomes a Null origin.
    QTest::addColumn<QVariantList>("annual"); // origin numbers of the annual plans
    QTest::addColumn<QVariantList>("monthly");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("no plans") << QVariantList{} << QVariantList{} << qint64(500000001);
    // 5 is an accident record's number and 200000003 a fault record's; neither is a typed origin,
    // so the count starts at 500000001.
    QTest::newRow("records and no origin only") << QVariantList{5, QVariant()} << QVariantList{200000003} << qint64(500000001);
    QTest::newRow("largest among the monthly") << QVariantList{500000002} << QVariantList{500000004} << qint64(500000005);
    // an annual plan typed and not yet carried over counts too
    QTest::newRow("largest among the annual") << QVariantList{500000006} << QVariantList{500000004} << qint64(500000007);
    // an import may leave a text, which sorts above every number, or a fraction
    QTest::newRow("a text counts for nothing") << QVariantList{QStringLiteral("x7")} << QVariantList{500000004} << qint64(500000005);
    // 500000004.5 is above 500000004, so the next whole number, 500000005, follows it.
    QTest::newRow("a fraction") << QVariantList{500000004.5} << QVariantList{} << qint64(500000005);
}

// Checks both the number and that planOriginOf classes it as typed.
void TstRepairs::typedOrigins()
{
    QFETCH(QVariantList, annual);
    QFETCH(QVariantList, monthly);
    QFETCH(qint64, expected);
    RepairPlant p;
    // A single counter runs over both loops so every plan gets its own number within its kind's
    // range.
    qint64 n = 0;
    for (const QVariant &o : annual)
        p.plan(RepairPlanKind::Annual, kAnnualPlanFirst + n++, o);
    for (const QVariant &o : monthly)
        p.plan(RepairPlanKind::Monthly, kMonthlyPlanFirst + n++, o);
    // Like nextRepairPlanNumber, the origin is computed inside a transaction.
    Transaction t(p.db);
    QCOMPARE(nextTypedOrigin(t), expected);
    QCOMPARE(int(planOriginOf(expected)), int(PlanOrigin::Typed));
}

// createRepairPlan writes the plan and stamps the record's jhnm with its number in one step; if
// the stamp fails the plan insert is undone.
void TstRepairs::planFromRecordIsWholeOrNothing()
{
    RepairPlant p;
    // A fault record, number 200000002, with no plan yet.
    mustExec(p.db, QStringLiteral("INSERT INTO gz_gzqkb (nm, sbnm, fsrq) VALUES (200000002, ?, '2024.03.01')"), {p.machine});
    // A monthly plan for period 2024.03, dated 2024.03.15, sheet F1, category 故障, from record
    // 200000002 of 2024.03.01 on machine A01.
    RepairPlanInput in{RepairPlanKind::Monthly, QStringLiteral("2024.03"), QStringLiteral("2024.03.15"),
                       QStringLiteral("F1"), p.machine, QStringLiteral("故障"), 200000002, QStringLiteral("2024.03.01"),
                       QStringLiteral("A01")};
    RepairPlanResult r = createRepairPlan(p.db, in);
    QCOMPARE(int(r.status), int(RepairPlanResult::Status::Created));
    // The first monthly number on an empty monthly table.
    QCOMPARE(r.jhdnm, qint64(400000001));
    // The record now names the new plan.
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhnm FROM gz_gzqkb")).toLongLong(), r.jhdnm);
    QSqlQuery q = sql::run(p.db, QStringLiteral("SELECT jhnd, jhrq, jhdbh, sbnm, jhny, nynm, ifwx, ifhg FROM wx_ydwxjh"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2024.03"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("故障"));
    // The plan's origin is the record's number.
    QCOMPARE(q.value(5).toLongLong(), qint64(200000002));
    // A new plan is neither repaired (ifwx) nor carried over (ifhg).
    QCOMPARE(q.value(6).toInt() + q.value(7).toInt(), 0);
    // Finishes the read before the connection writes again below.
    q.finish();

    // When the record cannot take the number, no plan is left behind.
    mustExec(p.db, QStringLiteral("UPDATE gz_gzqkb SET jhnm = 0"));
    // This SQLite trigger aborts any update of jhnm, so the plan insert succeeds and the stamp
    // after it fails.
    mustExec(p.db, QStringLiteral("CREATE TRIGGER no_jhnm BEFORE UPDATE OF jhnm ON gz_gzqkb BEGIN "
                                  "SELECT RAISE(ABORT, 'locked'); END"));
    // A new sheet number, so the duplicate sheet check does not refuse the plan before the write
    // is tried.
    in.sheet = QStringLiteral("F2");
    r = createRepairPlan(p.db, in);
    // The failure comes back as Failed with the unknown-error prefix.
    QCOMPARE(int(r.status), int(RepairPlanResult::Status::Failed));
    QVERIFY(r.message().startsWith(QStringLiteral("未知的错误：")));
    // Still only the first plan: the row written before the failing stamp was rolled back with it.
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh")), 1);
}

// Sheet numbers are checked after trimming and without regard to case, only within the table of
// the plan's kind, and stored as typed.
void TstRepairs::sheetNumbers()
{
    RepairPlant p;
    // The existing monthly plan has sheet "Ab1".
    p.plan(RepairPlanKind::Monthly, 400000001, {}, QStringLiteral("Ab1"));
    // Period "2024" is passed for both kinds; origin 0 means the plan comes from no record.
    auto make = [&](RepairPlanKind kind, const QString &sheet) {
        return createRepairPlan(p.db, RepairPlanInput{kind, QStringLiteral("2024"), QStringLiteral("2024.03.15"), sheet,
                                                      p.machine, QStringLiteral("点检"), 0, {}, QStringLiteral("A01")});
    };
    using S = RepairPlanResult::Status;
    // Three blanks trim to empty.
    QCOMPARE(int(make(RepairPlanKind::Annual, QStringLiteral("   ")).status), int(S::SheetEmpty));
    QCOMPARE(make(RepairPlanKind::Annual, QStringLiteral("   ")).message(), QStringLiteral("\"计划单编号\"不能为空！"));
    // "Ab1" is only in the monthly table, so an annual plan may take it.
    QCOMPARE(int(make(RepairPlanKind::Annual, QStringLiteral("Ab1")).status), int(S::Created)); // other table
    // "aB1" differs from "Ab1" only in case and is refused.
    QCOMPARE(int(make(RepairPlanKind::Monthly, QStringLiteral("aB1")).status), int(S::SheetTaken));
    QCOMPARE(make(RepairPlanKind::Monthly, QStringLiteral("aB1")).message(), QStringLiteral("\"计划单编号\"不能重复！"));
    // A leading blank and a quote: the plan is created and the sheet comes back with both kept.
    const RepairPlanResult quoted = make(RepairPlanKind::Monthly, QStringLiteral(" O'1"));
    QCOMPARE(int(quoted.status), int(S::Created));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhdbh FROM wx_ydwxjh WHERE jhdnm=?"), {quoted.jhdnm}).toString(),
             QStringLiteral(" O'1"));
    // Origin 0 stores a Null nynm, not 0.
    QVERIFY(sql::scalar(p.db, QStringLiteral("SELECT nynm FROM wx_ydwxjh WHERE jhdnm=?"), {quoted.jhdnm}).isNull());
}

// With no record source, the dialog takes its machine and category from the shared
// repair_plan_request().
void TstRepairs::dialogFromRequest()
{
    RepairPlant p;
    // Machine A01, category 点检, and an empty third field.
    repair_plan_request() = {p.machine, QStringLiteral("点检"), {}};
    // Collects the message boxes shown while it lives; the count checked at the end proves neither
    // dialog showed one.
    msg::Script script;
    {
        // The first dialog keeps its default kind, which the number 300000001 shows is annual.
        Form_wxjh dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("新建维修计划"));
        // The machine's number and department are filled in from the request's machine.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("A01"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("Text1(3)"))->text(), QStringLiteral("一车间"));
        auto *sheet = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
        test::typeText(sheet, QStringLiteral("设备X")); // two Chinese characters fill the box
        QCOMPARE(sheet->text(), QStringLiteral("设备"));
        // Clicking OK saves and accepts the dialog; the new plan's number is then available.
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The first annual number on an empty table.
        QCOMPARE(dialog.createdPlan(), qint64(300000001));
    }
    {
        // The second dialog reads the request again, so the same machine and category apply.
        Form_wxjh dialog(nullptr);
        // Option2 picks the monthly kind, as the number 400000001 shows.
        dialog.findChild<QRadioButton *>(QStringLiteral("Option2"))->setChecked(true);
        // setText bypasses typing; the box's limit is not in question here.
        dialog.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("设备"));
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(dialog.createdPlan(), qint64(400000001));
    }
    // No message box came up in either dialog.
    QCOMPARE(script.count(), 0);
    // UNION ALL gives the annual row first, then the monthly one, which the loop relies on.
    QSqlQuery q = sql::run(p.db, QStringLiteral("SELECT jhnd, jhrq, jhdbh, sbnm, jhny, nynm FROM wx_ndwxjh UNION ALL "
                                                "SELECT jhnd, jhrq, jhdbh, sbnm, jhny, nynm FROM wx_ydwxjh"));
    // The period comes from today, 2024.03.15, set by the fixture: the year for an annual plan,
    // year and month for a monthly one.
    for (const char *period : {"2024", "2024.03"}) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString::fromLatin1(period));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2024.03.15"));
        QCOMPARE(q.value(3).toInt(), p.machine);
        QCOMPARE(q.value(4).toString(), QStringLiteral("点检"));
        // A plan from a request has no origin.
        QVERIFY(q.value(5).isNull());
    }
}

// Each row names the kind of record and what another program does before OK, with the one message
// expected.
void TstRepairs::recordPlannedMeanwhile_data()
{
    QTest::addColumn<bool>("fault");
    QTest::addColumn<QString>("other"); // what another program does while the dialog is open
    QTest::addColumn<QString>("message");
    // kRecordPlannedMeanwhile and kRowGoneText are the two texts the save can end with here.
    QTest::newRow("accident planned") << false << "planned" << kRecordPlannedMeanwhile;
    QTest::newRow("fault planned") << true << "planned" << kRecordPlannedMeanwhile;
    QTest::newRow("accident deleted") << false << "deleted" << kRowGoneText;
}

// The plan dialog of a record makes the plan only while the record is there without a plan: a
// plan another program made for it meanwhile keeps the record, and nothing is written.
void TstRepairs::recordPlannedMeanwhile()
{
    // The plan is made only if the record still exists and has no plan; otherwise the dialog
    // reports it, writes nothing, and flags the record as changed.
    QFETCH(bool, fault);
    QFETCH(QString, other);
    QFETCH(QString, message);
    RepairPlant p;
    const QString table = fault ? QStringLiteral("gz_gzqkb") : QStringLiteral("sg_sgqkb");
    // Accident records are numbered from 1 and fault records from 200000001, the same ranges the
    // origin numbers use.
    const qint64 nm = fault ? 200000001 : 1;
    mustExec(p.db, QStringLiteral("INSERT INTO %1 (nm, sbnm, fsrq) VALUES (?, ?, '2024.03.01')").arg(table), {nm, p.machine});
    DbError e;
    // A second connection to the same base stands in for another program.
    Connection second = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    msg::Script script;
    // Opens the dialog for a record: the form name, record number, machine, category, date and
    // machine number.
    Form_wxjh dialog(RecordPlanSource{fault ? QStringLiteral("FormguzhangWxAdd") : QStringLiteral("FormshiguWxAdd"), nm,
                                      p.machine, fault ? QStringLiteral("故障") : QStringLiteral("事故"),
                                      QStringLiteral("2024.03.01"), QStringLiteral("A01")},
                     nullptr);
    // The sheet is typed before the other program acts, so only the record's state can stop the
    // save.
    test::typeText(dialog.findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("S1"));
    if (other == QLatin1String("planned")) {
        // The other program makes its own plan S0 for the record.
        mustExec(second.db(), QStringLiteral("INSERT INTO wx_ndwxjh (jhdnm, jhdbh, nynm, sbnm) VALUES (300000001, 'S0', ?, ?)"),
                 {nm, p.machine});
        // It also stamps the record's jhnm with that plan.
        mustExec(second.db(), QStringLiteral("UPDATE %1 SET jhnm = 300000001").arg(table));
    } else {
        // Or the record is removed altogether.
        mustExec(second.db(), QStringLiteral("DELETE FROM %1").arg(table));
    }
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    // Exactly one message, the expected one.
    QCOMPARE(script.texts(), QStringList{message});
    // Not accepted, and no plan number reported.
    QVERIFY(dialog.result() != QDialog::Accepted && dialog.createdPlan() == 0);
    QVERIFY(dialog.recordChanged()); // closed, so the record window reads the record again
    // Only the other program's plan S0 exists, or none when the record was deleted.
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT jhdbh FROM wx_ndwxjh UNION ALL SELECT jhdbh FROM wx_ydwxjh")),
             other == QLatin1String("planned") ? QStringList{QStringLiteral("S0")} : QStringList{});
    // The other program's stamp stays, or no record remains.
    QCOMPARE(test::column(p.db, QStringLiteral("SELECT jhnm FROM %1").arg(table)),
             other == QLatin1String("planned") ? QStringList{QStringLiteral("300000001")} : QStringList{});
}

// Deleting a plan deletes what belongs to its chain, depending on the origin and on whether the
// annual plan was carried over.
void TstRepairs::cascades_data()
{
    // The origin decides which plans form one chain with the deleted plan.
    QTest::addColumn<QString>("origin"); // accident, fault, typed, none
    QTest::addColumn<bool>("record");    // the accident or fault record still exists
    QTest::addColumn<bool>("monthly");   // the open monthly copy is deleted, else the annual plan
    QTest::addColumn<bool>("carried");   // the annual plan was carried over (a carried and an open copy)
    QTest::addColumn<int>("annualLeft");
    QTest::addColumn<int>("monthlyLeft");
    QTest::addColumn<int>("ordersLeft");
    // The chain: its annual plan; carried: a carried monthly copy and the open copy; not carried:
    // an open monthly plan of the same origin. The open one has an order with a part and an item.
    // Counts leave out the other chain, which is never touched.
    QTest::newRow("accident, annual, carried") << "accident" << true << false << true << 0 << 0 << 0;
    // Not carried: deleting the annual plan leaves the open monthly plan of the same origin and
    // its order, 1 and 1.
    QTest::newRow("accident, annual, not carried") << "accident" << true << false << false << 0 << 1 << 1;
    QTest::newRow("accident, monthly") << "accident" << true << true << true << 0 << 0 << 0;
    QTest::newRow("fault, annual, carried, record gone") << "fault" << false << false << true << 0 << 0 << 0;
    QTest::newRow("fault, monthly, not carried") << "fault" << true << true << false << 0 << 0 << 0;
    QTest::newRow("typed, annual, carried") << "typed" << false << false << true << 0 << 0 << 0;
    QTest::newRow("typed, annual, not carried") << "typed" << false << false << false << 0 << 1 << 1;
    // A typed origin's annual plan is kept when only its monthly copy is deleted.
    QTest::newRow("typed, monthly: the annual plan stays") << "typed" << false << true << true << 1 << 0 << 0;
    // No origin: the annual plan goes alone, and both monthly plans and the order stay, 2 and 1.
    QTest::newRow("no origin, annual") << "none" << false << false << true << 0 << 2 << 1;
    // No origin: the deleted open copy takes its order along, while the annual plan and the
    // carried copy stay.
    QTest::newRow("no origin, monthly, carried") << "none" << false << true << true << 1 << 1 << 0;
    QTest::newRow("no origin, monthly") << "none" << false << true << false << 1 << 0 << 0;
}

// Every count adds 1 for the other chain, which must survive.
void TstRepairs::cascades()
{
    QFETCH(QString, origin);
    QFETCH(bool, record);
    QFETCH(bool, monthly);
    QFETCH(bool, carried);
    QFETCH(int, annualLeft);
    QFETCH(int, monthlyLeft);
    QFETCH(int, ordersLeft);
    RepairPlant p;
    // The origin numbers: 7 an accident, 200000007 a fault, 500000003 typed, Null for none.
    const QVariant n = origin == QStringLiteral("accident") ? QVariant(7)
                       : origin == QStringLiteral("fault")  ? QVariant(200000007)
                       : origin == QStringLiteral("typed")  ? QVariant(500000003)
                                                            : QVariant();
    // originRecordTable picks the record table from the number's range; it is used only when
    // record is true, which only accident and fault rows set.
    const QString recordTable = originRecordTable(n.toLongLong());
    // The record points at the chain's annual plan.
    if (record)
        mustExec(p.db, QStringLiteral("INSERT INTO %1 (nm, sbnm, fsrq, jhnm) VALUES (?,?,'2024.01.05',300000001)").arg(recordTable),
                 {n, p.machine});
    // The other chain, of typed origin 500000009: a carried annual plan, an open monthly copy and
    // order 9.
    p.plan(RepairPlanKind::Annual, 300000009, 500000009, QStringLiteral("O"), 1); // the other chain
    p.plan(RepairPlanKind::Monthly, 400000009, 500000009, QStringLiteral("O"));
    p.order(9, 400000009);

    // The annual plan's ifhg follows carried.
    p.plan(RepairPlanKind::Annual, 300000001, n, QStringLiteral("A"), carried ? 1 : 0);
    if (carried)
        p.plan(RepairPlanKind::Monthly, 400000001, n, QStringLiteral("A"), 1);
    // The open copy, with order 2, its part and item.
    p.plan(RepairPlanKind::Monthly, 400000002, n, QStringLiteral("A"));
    p.order(2, 400000002);

    const PlanChains chains(p.db);
    // deleteMonthlyPlan and deleteAnnualPlan return an error that is false on success.
    QVERIFY(!(monthly ? chains.deleteMonthlyPlan(400000002) : chains.deleteAnnualPlan(300000001)));
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh")), annualLeft + 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh")), monthlyLeft + 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_wxd")), ordersLeft + 1);
    // no part or condition item outlives its order
    QCOMPARE(count(p.db, QStringLiteral("bj_gh")), ordersLeft + 1);
    QCOMPARE(count(p.db, QStringLiteral("wx_jszk")), ordersLeft + 1);
    // Order 9 of the other chain stays.
    QCOMPARE(count(p.db, QStringLiteral("wx_wxd"), QStringLiteral("wxdnm = 9")), 1);
    // A surviving record's jhnm is set back to 0, marking it unplanned.
    if (record)
        QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhnm FROM %1").arg(recordTable)).toLongLong(), qint64(0));
}

// Saving an order marks repaired (ifwx) every plan of its plan's chain; deleting the order clears
// them again.
void TstRepairs::ordersCloseAndReopenChains()
{
    RepairPlant p;
    // Chain 500000001: the carried annual plan, its carried monthly copy and the open copy.
    p.plan(RepairPlanKind::Annual, 300000001, 500000001, QStringLiteral("T1"), 1);
    p.plan(RepairPlanKind::Monthly, 400000001, 500000001, QStringLiteral("T1"), 1); // carried copy
    p.plan(RepairPlanKind::Monthly, 400000002, 500000001, QStringLiteral("T1"));    // the open copy
    p.plan(RepairPlanKind::Monthly, 400000003, {}, QStringLiteral("N1"));           // no origin
    p.plan(RepairPlanKind::Monthly, 400000004, 500000002, QStringLiteral("O1"));    // another chain
    // The open copy is moved to machine B02, so the order shows it takes its machine from the
    // plan.
    mustExec(p.db, QStringLiteral("UPDATE wx_ydwxjh SET sbnm = ? WHERE jhdnm = 400000002"), {p.second});
    // The ifwx flags in the order: annual 300000001, then monthly 400000001 to 400000004.
    auto flags = [&] {
        return QList<int>{p.flag("ifwx", RepairPlanKind::Annual, 300000001), p.flag("ifwx", RepairPlanKind::Monthly, 400000001),
                          p.flag("ifwx", RepairPlanKind::Monthly, 400000002), p.flag("ifwx", RepairPlanKind::Monthly, 400000003),
                          p.flag("ifwx", RepairPlanKind::Monthly, 400000004)};
    };

    // Date, hours 2.5, cost "300元", empty standstill hours, keywords, scheme and repairer.
    OrderInput in{QStringLiteral("2024.03.16"), QStringLiteral("2.5"), QStringLiteral("300元"), QString(),
                  QStringLiteral("主轴,轴承"), QStringLiteral("拆检\n更换轴承"), QStringLiteral("王五")};
    // the machine and plan remembered when the order was begun
    OrderSaveResult r = saveOrder(p.db, in, {}, targetOf(p.db, 400000002));
    // The first order takes number 1.
    QCOMPARE(int(r.status), int(OrderSaveResult::Status::Saved));
    QCOMPARE(r.wxdnm, qint64(1));
    // 王五 is not yet a known person, so the save reports a new one.
    QVERIFY(r.newPerson);
    // The three plans of chain 500000001 are marked; the plan with no origin and the other chain
    // are not.
    QCOMPARE(flags(), (QList<int>{1, 1, 1, 0, 0}));
    // The cost "300元" is stored as 300, the empty standstill as 0, and the machine is the plan's,
    // B02.
    QCOMPARE(count(p.db, QStringLiteral("wx_wxd"), QStringLiteral("wxdnm = 1 AND ydjhdnm = 400000002 AND sbnm = ? AND wxfy = 300 "
                                                                  "AND tjts = 0"),
                   {p.second}),
             1);

    // parts and items left under the next number by an order removed elsewhere are not inherited:
    // the new order is numbered above them, and they stay as they are
    mustExec(p.db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (2, '旧项目')"));
    // The order goes to the plan with no origin.
    r = saveOrder(p.db, in, {}, targetOf(p.db, 400000003));
    // Numbered 3, above the item's 2, not 2.
    QCOMPARE(r.wxdnm, qint64(3));
    // 王五 was added by the first save, so he is not new now.
    QVERIFY(!r.newPerson);
    QCOMPARE(count(p.db, QStringLiteral("wx_jszk"), QStringLiteral("wxdid = 3")), 0);
    QCOMPARE(count(p.db, QStringLiteral("wx_jszk"), QStringLiteral("wxdid = 2")), 1);
    // The person was written once.
    QCOMPARE(count(p.db, QStringLiteral("jcsj_RYK"), QStringLiteral("xm = '王五'")), 1);
    // Only the plan without origin is added; a plan with no origin forms a chain of its own.
    QCOMPARE(flags(), (QList<int>{1, 1, 1, 1, 0}));

    // editing keeps plan and machine; a blank repairer is refused
    in.wxr = QStringLiteral("  ");
    // The edit passes no target; shownOrder supplies the order as read.
    r = saveOrder(p.db, in, shownOrder(p.db, 1));
    QCOMPARE(int(r.status), int(OrderSaveResult::Status::Refused));
    QCOMPARE(r.message, QStringLiteral("\"维修人\"不能为空！"));
    in.wxr = QStringLiteral("赵六");
    // 400 nines are beyond the range of the hours field.
    in.wxgs = QString(400, QLatin1Char('9'));
    QCOMPARE(saveOrder(p.db, in, shownOrder(p.db, 1)).message, QStringLiteral("“维修工时”的数值超出允许的范围！"));
    in.wxgs = QStringLiteral("8");
    // The edit keeps number 1.
    QCOMPARE(saveOrder(p.db, in, shownOrder(p.db, 1)).wxdnm, qint64(1));
    // The hours are saved while plan and machine are kept from the stored order.
    QCOMPARE(count(p.db, QStringLiteral("wx_wxd"), QStringLiteral("wxdnm = 1 AND wxgs = 8 AND ydjhdnm = 400000002 AND sbnm = ?"),
                   {p.second}),
             1);

    // deleting an order reopens its whole chain and takes its parts and items along
    mustExec(p.db, QStringLiteral("INSERT INTO bj_gh (bjid, wxdid) VALUES (3, 1)"));
    mustExec(p.db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (1, '导轨')"));
    // deleteOrder reports the plan whose chain it reopened.
    qint64 plan = 0;
    // A false error means the delete went through.
    QVERIFY(!deleteOrder(p.db, keyOf(p.db, 1), &plan));
    QCOMPARE(plan, qint64(400000002));
    // Chain 500000001 is cleared; plan 400000003 stays marked by order 3.
    QCOMPARE(flags(), (QList<int>{0, 0, 0, 1, 0}));
    QCOMPARE(count(p.db, QStringLiteral("bj_gh"), QStringLiteral("wxdid = 1")), 0);
    QCOMPARE(count(p.db, QStringLiteral("wx_jszk"), QStringLiteral("wxdid = 1")), 0);
    // The pointer for the plan is optional.
    QVERIFY(!deleteOrder(p.db, keyOf(p.db, 3)));
    // Order 3 gone, its plan clears too.
    QCOMPARE(flags(), (QList<int>{0, 0, 0, 0, 0}));
    // the item left under 2 still names it
    QCOMPARE(saveOrder(p.db, in, {}, targetOf(p.db, 400000004)).wxdnm, qint64(3));
}

// Carrying over copies last month's unfinished plans and this month's annual plans into new
// monthly plans of the current month.
void TstRepairs::carryOver_data()
{
    // today decides the current month and the one before.
    QTest::addColumn<QString>("today");
    // sources: kind (A annual, M monthly) | planned date | repaired and carried flags | period when
    // it differs from the date's
    QTest::addColumn<QStringList>("sources");
    // copies in the order they are made: date | source text | sheet number (of the source)
    QTest::addColumn<QStringList>("copies");
    // On 2024.01.20 the annual plan of 2023.12.05 and the monthly plan of 2023.12.20 are carried,
    // as is the annual plan of 2024.01.31; November's plan and January's monthly plan are not.
    QTest::newRow("January: December before")
        << "2024.01.20"
        << QStringList{"A|2023.12.05|00", "M|2023.12.20|00", "A|2024.01.31|00", "A|2023.11.05|00", "M|2024.01.03|00"}
        << QStringList{"2024.01.05|上一月份的年度计划|S0", "2024.01.20|上一月份的月度计划|S1", "2024.01.31|本月份的年度计划|S2"};
    // The day is kept even where the new month lacks it: 2024.01.31 becomes 2024.02.31.
    QTest::newRow("the 31st carried into February") << "2024.02.15" << QStringList{"M|2024.01.31|00"}
                                                     << QStringList{"2024.02.31|上一月份的月度计划|S0"};
    // "10" is repaired and "01" carried; only the "00" plan is copied.
    QTest::newRow("repaired or carried stay") << "2024.03.15"
                                              << QStringList{"A|2024.02.10|10", "M|2024.02.11|01", "M|2024.02.12|00"}
                                              << QStringList{"2024.03.12|上一月份的月度计划|S2"};
    // The first source is dated February and copied though its period says January; the second is
    // dated January and left.
    QTest::newRow("chosen by date, not period") << "2024.03.15" << QStringList{"M|2024.02.05|00|2024.01", "M|2024.01.28|00|2024.02"}
                                                << QStringList{"2024.03.05|上一月份的月度计划|S0"};
}

// Each source gets a first-of-range number plus its index, origin 500000000 plus its index and
// sheet S plus its index, so a copy can be traced back.
void TstRepairs::carryOver()
{
    QFETCH(QString, today);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, copies);
    RepairPlant p;
    // Plan 400000050 is marked carried and dated 2020, so it is never a source; it is the largest
    // monthly number, and copies start at 400000051.
    p.plan(RepairPlanKind::Monthly, 400000050, {}, QStringLiteral("Z"), 1, 0, QStringLiteral("2020.01.01")); // largest number
    for (int i = 0; i < sources.size(); ++i) {
        const QStringList f = sources.at(i).split(QLatin1Char('|'));
        const RepairPlanKind kind = f.at(0) == QStringLiteral("A") ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
        // The flag text's first character is ifwx, the second ifhg; a missing fourth field leaves
        // the period to come from the date.
        p.plan(kind, firstRepairPlanNumber(kind) + i, 500000000 + i, QStringLiteral("S%1").arg(i), f.at(2).mid(1, 1).toInt(),
               f.at(2).left(1).toInt(), f.at(1), f.value(3));
    }
    // m holds the current month (m.current) and the months the query looks at.
    const CarryOverMonths m = carryOverMonths(today);
    // The count before the run is the number of copies it will make.
    QCOMPARE(countCarryOver(p.db, m), int(copies.size()));
    int copied = 0;
    // runCarryOver returns an error, false on success, and reports how many it copied.
    QVERIFY(!runCarryOver(p.db, today, &copied));
    QCOMPARE(copied, int(copies.size()));

    // Copies are read in number order, which is the order they were made.
    QSqlQuery q = sql::run(p.db, QStringLiteral("SELECT jhdnm, jhrq, jhny, jhdbh, jhnd, nynm, ifwx, ifhg FROM wx_ydwxjh "
                                                "WHERE jhdnm > 400000050 ORDER BY jhdnm"));
    QStringList made;
    qint64 number = 400000051;
    while (q.next()) {
        // Each copy as date|source text|sheet, the form the data rows use.
        made << QStringLiteral("%1|%2|%3").arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        QCOMPARE(q.value(0).toLongLong(), number++); // consecutive after the largest
        // Every copy takes the current month as its period.
        QCOMPARE(q.value(4).toString(), m.current);
        // The origin matches the source's: sheet S2 gives 500000002.
        QCOMPARE(q.value(5).toLongLong(), 500000000 + q.value(3).toString().mid(1).toInt()); // the source's origin
        // Copies start neither repaired nor carried.
        QCOMPARE(q.value(6).toInt() + q.value(7).toInt(), 0);
    }
    // Finishes the read before the count below queries again.
    q.finish();
    QCOMPARE(made, copies);
    // the sources are marked, so a second run finds nothing
    QCOMPARE(countCarryOver(p.db, m), 0);
    // The texts are checked on the January row only.
    if (today == QStringLiteral("2024.01.20")) {
        QCOMPARE(nothingToCarryMessage(m), QStringLiteral("无\"2023.12\"月份未完成的维修计划、以及\"2024.01\"月份的年度维修计划 ！"));
        QCOMPARE(carryOverQuestion(m), QStringLiteral("本次操作将把\"2023.12\"月份未完成的维修计划、以及\"2024.01\"月份的年度维修计划，"
                                                      "转接到\"2024.01\"月份的月度维修计划中，继续吗？"));
    }
}

// savePlan checks blank fields in a fixed order, then figures, then the sheet number; a new plan
// gets the next number and a new typed origin.
void TstRepairs::savedPlans()
{
    RepairPlant p;
    // Fields in PlanInput's order: number, machine, period, date, sheet, cost, standstill, hours,
    // category, department, source text.
    PlanInput in{QStringLiteral("A01"), p.machine, QStringLiteral("2024"), QStringLiteral("2024.05.20"), QStringLiteral("Ab"),
                 QStringLiteral("12.5元"), QString(), QStringLiteral("3"), QStringLiteral("中修"), QStringLiteral("一车间"),
                 QStringLiteral("巡检")};
    // the checks, in their order
    for (const auto &[field, message] : {std::pair{&PlanInput::equipmentNo, "\"设备编号\"不能为空！"},
                                         std::pair{&PlanInput::wxnb, "\"维修类别\"不能为空！"},
                                         std::pair{&PlanInput::ssbm, "\"实施部门\"不能为空！"},
                                         std::pair{&PlanInput::jhdbh, "\"计划单编号\"不能为空！"}}) {
        PlanInput blank = in;
        // A single blank counts as empty, since fields are trimmed.
        blank.*field = QStringLiteral(" ");
        QCOMPARE(savePlan(p.db, RepairPlanKind::Annual, blank).message, QString::fromUtf8(message));
    }
    PlanInput huge = in;
    // 309 nines are beyond the standstill field's range.
    huge.jhtjds = QString(309, QLatin1Char('9'));
    QCOMPARE(savePlan(p.db, RepairPlanKind::Annual, huge).message, QStringLiteral("“计划停机台时”的数值超出允许的范围！"));
    PlanSaveResult r = savePlan(p.db, RepairPlanKind::Annual, in);
    // The first annual number.
    QCOMPARE(r.jhdnm, qint64(300000001));
    // 中修 was not yet a repair category, so it is added.
    QVERIFY(r.newCategory);
    // "12.5元" is stored as 12.5 and the empty standstill as 0; the plan gets typed origin
    // 500000001.
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh"), QStringLiteral("nynm = 500000001 AND jhfy = 12.5 AND jhtjds = 0 "
                                                                     "AND ifwx = 0 AND ifhg = 0")),
             1);
    // The new category is written under 维修 with sequence 1.
    QCOMPARE(count(p.db, QStringLiteral("sg_leixing"), QStringLiteral("lxqf = '维修' AND lxmc = '中修' AND xuhao = 1")), 1);
    // "aB" matches "Ab" without regard to case.
    in.jhdbh = QStringLiteral("aB");
    QCOMPARE(savePlan(p.db, RepairPlanKind::Annual, in).message, QStringLiteral("\"计划单编号\"不能重复！"));
    // a monthly plan typed meanwhile takes an origin of its own
    in.jhnd = QStringLiteral("2024.05");
    // A monthly plan typed directly gets origin 500000002, one above the annual plan's.
    r = savePlan(p.db, RepairPlanKind::Monthly, in);
    QCOMPARE(r.jhdnm, qint64(400000001));
    // 中修 now exists, so it is not new.
    QVERIFY(!r.newCategory);
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT nynm FROM wx_ydwxjh")).toLongLong(), qint64(500000002));

    in.jhnd = QStringLiteral("2024");
    in.jhdbh = QStringLiteral("Cd");
    // A second annual plan, sheet Cd, number 300000002.
    QCOMPARE(savePlan(p.db, RepairPlanKind::Annual, in).jhdnm, qint64(300000002));
    // editing: the own sheet number, also in other letters, passes; another plan's does not
    in.jhny = QStringLiteral("改");
    // The plan's own sheet "Ab" in other case passes when editing that plan.
    in.jhdbh = QStringLiteral("AB");
    QCOMPARE(int(savePlan(p.db, RepairPlanKind::Annual, in, shownPlan(p.db, RepairPlanKind::Annual, 300000001)).status),
             int(PlanSaveResult::Status::Saved));
    // "cd" belongs to plan 300000002 and is refused for 300000001.
    in.jhdbh = QStringLiteral("cd");
    QCOMPARE(savePlan(p.db, RepairPlanKind::Annual, in, shownPlan(p.db, RepairPlanKind::Annual, 300000001)).message,
             QStringLiteral("\"计划单编号\"不能重复！"));
    // The edit kept the origin and wrote the new text and sheet.
    QCOMPARE(count(p.db, QStringLiteral("wx_ndwxjh"), QStringLiteral("jhdnm = 300000001 AND jhny = '改' AND jhdbh = 'AB' "
                                                                     "AND nynm = 500000001")),
             1);
}

// Part numbers are unique without regard to case; SelectedParts keeps the dialog's chosen list
// sorted, once each.
void TstRepairs::catalogueAndSelection()
{
    RepairPlant p;
    using S = PartEditResult::Status;
    // The first part is added and its id returned.
    const PartEditResult bearing = addPart(p.db, QStringLiteral("BJ-1"), QStringLiteral("轴承"), QStringLiteral("6205"));
    QCOMPARE(int(bearing.status), int(S::Done));
    // "bj-1" is taken by "BJ-1".
    QCOMPARE(addPart(p.db, QStringLiteral("bj-1"), QStringLiteral("轴承"), {}).message(), QStringLiteral("\"备件编号\"不能重复！"));
    QCOMPARE(addPart(p.db, QStringLiteral(" "), QStringLiteral("轴承"), {}).message(), QStringLiteral("\"备件编号\"不能为空！"));
    QCOMPARE(addPart(p.db, QStringLiteral("BJ-2"), QStringLiteral(""), {}).message(), QStringLiteral("\"备件名称\"不能为空！"));
    const PartEditResult belt = addPart(p.db, QStringLiteral("BJ-2"), QStringLiteral("皮带"), {});
    // The snapshot is built as a window would have read the part.
    const RowSnapshot bearingRead = partSnapshot({bearing.id, QStringLiteral("BJ-1"), QStringLiteral("轴承"), QStringLiteral("6205")});
    // The part may take its own number in other case.
    QCOMPARE(int(editPart(p.db, bearing.id, bearingRead, QStringLiteral("bj-1"), QStringLiteral("轴承"), {}).status), int(S::Done));
    const RowSnapshot beltRead = partSnapshot({belt.id, QStringLiteral("BJ-2"), QStringLiteral("皮带"), {}});
    // The belt may not take "BJ-1", held by the bearing as "bj-1".
    QCOMPARE(int(editPart(p.db, belt.id, beltRead, QStringLiteral("BJ-1"), QStringLiteral("皮带"), {}).status),
             int(S::DuplicateNumber));

    // Order 5 exists so its parts can be written.
    mustExec(p.db, QStringLiteral("INSERT INTO wx_wxd (wxdnm) VALUES (5)"));
    // Nothing read and both chosen: both are added.
    QVERIFY(!changeOrderParts(p.db, OrderKey{5, {}, {}}, {}, {belt.id, bearing.id}));
    QCOMPARE(readOrderParts(p.db, 5).size(), 2);
    // Deleting the bearing takes it off order 5 too.
    QVERIFY(!deletePart(p.db, bearing.id));
    const QList<SparePart> left = readOrderParts(p.db, 5);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().mc, QStringLiteral("皮带"));

    // the parts chosen in the dialog: sorted, each once, a number compared up to two blanks
    SelectedParts chosen;
    const SparePart a{1, QStringLiteral("B7"), QStringLiteral("螺母"), {}};
    const SparePart b{2, QStringLiteral("A1  X"), QStringLiteral("垫圈"), {}};
    const SparePart c{3, QStringLiteral("A1"), QStringLiteral("垫片"), {}};
    // add returns where the part went in the sorted list: "B7" at 0, then "A1  X" at 0 before it.
    QCOMPARE(chosen.add(a), 0);
    QCOMPARE(chosen.add(b), 0);
    // The shown text puts number before name.
    QCOMPARE(chosen.entries().first().text, QStringLiteral("A1  X   垫圈"));
    // -1: the part is already chosen.
    QCOMPARE(chosen.add(b), -1);
    QCOMPARE(chosen.add(c), -1); // "A1  X" reads as "A1"
    // Removing entry 1 returns 0, the entry before it; removing the only one returns -1.
    QCOMPARE(chosen.remove(1), 0); // the last removed: the one before
    QCOMPARE(chosen.remove(0), -1);
    // The list is empty afterwards.
    QVERIFY(chosen.ids().isEmpty());
}

// Item names are unique within an order without regard to case; another order may reuse a name.
void TstRepairs::conditionItems()
{
    RepairPlant p;
    using S = ItemEditResult::Status;
    // Orders 1 and 2 exist; OR IGNORE leaves them if already there.
    mustExec(p.db, QStringLiteral("INSERT OR IGNORE INTO wx_wxd (wxdnm) VALUES (1), (2)"));
    // Keys naming the orders by number only.
    const OrderKey one{1, {}, {}}, two{2, {}, {}};
    QCOMPARE(int(addConditionItem(p.db, one, {QStringLiteral("Spindle"), QStringLiteral("异响"), {}}).status), int(S::Done));
    // "SPINDLE" matches "Spindle" in order 1.
    QCOMPARE(addConditionItem(p.db, one, {QStringLiteral("SPINDLE"), {}, {}}).message(), QStringLiteral("\"项目名称\"不能重复！"));
    QCOMPARE(addConditionItem(p.db, one, {QStringLiteral(" "), {}, {}}).message(), QStringLiteral("\"项目名称\"不能为空！"));
    QCOMPARE(int(addConditionItem(p.db, two, {QStringLiteral("Spindle"), {}, {}}).status), int(S::Done)); // another order
    QCOMPARE(int(addConditionItem(p.db, one, {QStringLiteral("导轨"), {}, {}}).status), int(S::Done));
    // The first item read for order 1 is Spindle, as checked next.
    const RowSnapshot spindle = itemSnapshot(readConditionItems(p.db, 1).value(0));
    QCOMPARE(spindle.value(QStringLiteral("xmmc")).toString(), QStringLiteral("Spindle"));
    // Renaming to its own name in other case passes, and state2 is saved.
    QCOMPARE(int(editConditionItem(p.db, one, spindle, {QStringLiteral("spindle"), QStringLiteral("异响"), QStringLiteral("正常")})
                     .status),
             int(S::Done));
    // Read again, so the snapshot holds the renamed row.
    const RowSnapshot renamed = itemSnapshot(readConditionItems(p.db, 1).value(0));
    // "导轨" is another item of order 1.
    QCOMPARE(int(editConditionItem(p.db, one, renamed, {QStringLiteral("导轨"), {}, {}}).status), int(S::DuplicateName));
    // The second item read, 导轨, is deleted.
    QVERIFY(!deleteConditionItem(p.db, one, readConditionItems(p.db, 1).value(1)));
    const QList<ConditionItem> items = readConditionItems(p.db, 1);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().xmmc, QStringLiteral("spindle"));
    // The rename and the new state2 are stored.
    QCOMPARE(items.first().state2, QStringLiteral("正常"));
}

// Five sites, each with five cases of what happens meanwhile.
void TstRepairs::editsKeepOtherChanges_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("other"); // what another program does meanwhile: "field", "same field", "delete"
    QTest::addColumn<int>("answer");    // to the question about the same field: 1 take the stored value, 0 save mine;
                                        // to a delete: 1 the user changed nothing
    for (const char *site : {"order", "annual plan", "monthly plan", "part", "item"}) {
        // answer -1: no question arises when another field changed.
        QTest::addRow("%s: another field", site) << site << "field" << -1;
        QTest::addRow("%s: same field, stored taken", site) << site << "same field" << 1;
        QTest::addRow("%s: same field, mine saved", site) << site << "same field" << 0;
        QTest::addRow("%s: deleted", site) << site << "delete" << 0;
        QTest::addRow("%s: deleted, nothing changed", site) << site << "delete" << 1;
    }
}

// Each repair window saves only the field the user changed: what another program changed in
// that row meanwhile stays, the field both changed is named and the user decides, and a row
// another program deleted is not saved as if it were there.
void TstRepairs::editsKeepOtherChanges()
{
    // Each row is read, changed by a second connection, then saved with the user's field typed.
    QFETCH(QString, site);
    QFETCH(QString, other);
    QFETCH(int, answer);
    RepairPlant p;
    // The constructor writes the row through the fixture connection.
    EditedRow row(p, site);
    // Read before the other program acts, as when editing began.
    row.read();
    DbError e;
    // A second connection to the same base acts as the other program.
    Connection second = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    // Reads a column of the row as the file now holds it.
    const auto stored = [&](const QString &column) {
        return sql::scalar(p.db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, row.table, row.key)).toString();
    };
    // '77' goes into the column the user leaves alone.
    if (other == QLatin1String("field"))
        mustExec(second.db(), QStringLiteral("UPDATE %1 SET %2 = '77' WHERE %3").arg(row.table, row.otherColumn, row.key));
    else if (other == QLatin1String("same field"))
        mustExec(second.db(), QStringLiteral("UPDATE %1 SET %2 = '别人的' WHERE %3").arg(row.table, row.userColumn, row.key));
    else
        mustExec(second.db(), QStringLiteral("DELETE FROM %1 WHERE %2").arg(row.table, row.key));

    // A deleted row gives the row-gone error whether or not the user changed anything.
    if (other == QLatin1String("delete")) {
        // the one text for a row gone, with no error number before it
        const QString typed = answer == 1 ? row.snapshot().value(row.userColumn).toString() : QStringLiteral("我的");
        row.save(typed, &e);
        QVERIFY(e.isRowGone());
        // unknownErrorText gives kRowGoneText as it is, without an error number.
        QCOMPARE(unknownErrorText(e), kRowGoneText);
        // The save did not write the row back.
        QCOMPARE(count(p.db, row.table), 0);
        return;
    }
    QList<FieldConflict> conflicts = row.save(QStringLiteral("我的"), &e);
    // Shows the error's text if the save failed.
    QVERIFY2(!e, qPrintable(e.text));
    if (other == QLatin1String("field")) {
        // A change to another field raises no conflict.
        QVERIFY(conflicts.isEmpty());
        // Both changes are kept: the other column's 77 and the user's text.
        QCOMPARE(stored(row.otherColumn), QStringLiteral("77"));
        QCOMPARE(stored(row.userColumn), QStringLiteral("我的"));
        return;
    }
    // The same field changed on both sides gives one conflict with its caption and the stored
    // value.
    QCOMPARE(conflicts.size(), 1);
    QCOMPARE(conflicts.first().caption, row.caption);
    QCOMPARE(conflicts.first().stored.toString(), QStringLiteral("别人的"));
    QCOMPARE(stored(row.userColumn), QStringLiteral("别人的")); // nothing written yet
    // settle with true takes the stored value into the user's input; with false it keeps the
    // user's.
    row.snapshot().settle(conflicts, answer == 1);
    // After settling, the second save goes through without conflict.
    conflicts = row.save(QStringLiteral("我的"), &e);
    QVERIFY(!e && conflicts.isEmpty());
    QCOMPARE(stored(row.userColumn), answer == 1 ? QStringLiteral("别人的") : QStringLiteral("我的"));
}

// The parts of an order: the window writes the parts the user chose and took out, not the list
// it read, so a part another window added or took out meanwhile stays so.
void TstRepairs::storedFiguresLeftAlone_data()
{
    // Each row names a site, what the user types, the message and the figure stored afterwards.
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("typed"); // "text": another field; "other": another figure too large; "figure": the figure
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("stored"); // the figure afterwards
    // Each site with the caption of its other figure, whose message a too-large value must
    // produce.
    const struct {
        const char *site, *otherCaption;
    } sites[] = {{"order", "维修工时"},
                 {"annual plan", "计划停机台时"},
                 {"monthly plan", "计划费用"},
                 {"accident", "停机台时"},
                 {"fault", "停机损失"}};
    for (const auto &s : sites) {
        // Changing the text leaves the stored -5 alone.
        QTest::addRow("%s: another field changed", s.site) << s.site << "text" << QString() << -5.0;
        // A too-large other figure is refused with that field's message; -5 stays.
        QTest::addRow("%s: another figure typed too large", s.site)
            << s.site << "other" << num::outOfRange(QString::fromUtf8(s.otherCaption)) << -5.0;
        // A typed figure replaces -5 with 7.
        QTest::addRow("%s: the figure typed anew", s.site) << s.site << "figure" << QString() << 7.0;
    }
}

// A figure another program, an import or an older version stored out of the window's range (-5)
// is left alone while the user leaves its box as shown: the save goes through and keeps it. A
// figure the user types is checked, and refused with its own field's message.
void TstRepairs::storedFiguresLeftAlone()
{
    // The stored -5 sits in the figure's box unchanged, so it is not checked; only typed figures
    // are.
    QFETCH(QString, site);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, stored);
    RepairPlant p;
    // Takes references to the text, the figure and the other figure, and changes exactly one of
    // them.
    const auto act = [&](QString &text, QString &figure, QString &other) {
        if (typed == QLatin1String("text"))
            text = QStringLiteral("改过");
        else if (typed == QLatin1String("other"))
            other = QString(400, QLatin1Char('9'));
        else
            figure = QStringLiteral("7");
    };
    QString table, figure, text, got;
    // Order: figure wxfy, other figure wxgs, text wxgjc.
    if (site == QLatin1String("order")) {
        p.order(1, 400000001);
        // -5 is written after the order so the window reads it.
        mustExec(p.db, QStringLiteral("UPDATE wx_wxd SET wxfy = -5"));
        const OrderEdit shown = shownOrder(p.db, 1);
        OrderInput in = shown.shown;
        act(in.wxgjc, in.wxfy, in.wxgs);
        got = saveOrder(p.db, in, shown).message;
        table = QStringLiteral("wx_wxd"), figure = QStringLiteral("wxfy"), text = QStringLiteral("wxgjc");
    } else if (site.endsWith(QLatin1String("plan"))) {
        // Annual plan: figure jhfy, other jhtjds; monthly plan: figure jhwxgs, other jhfy.
        const RepairPlanKind kind = site.startsWith(QLatin1String("annual")) ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
        const bool annual = kind == RepairPlanKind::Annual;
        const qint64 jhdnm = firstRepairPlanNumber(kind);
        table = repairPlanTable(kind), figure = annual ? QStringLiteral("jhfy") : QStringLiteral("jhwxgs");
        text = QStringLiteral("jhny");
        p.plan(kind, jhdnm);
        mustExec(p.db, QStringLiteral("UPDATE %1 SET %2 = -5").arg(table, figure));
        const PlanEdit shown = shownPlan(p.db, kind, jhdnm);
        PlanInput in = shown.shown;
        if (annual)
            act(in.jhny, in.jhfy, in.jhtjds);
        else
            act(in.jhny, in.jhwxgs, in.jhfy);
        got = savePlan(p.db, kind, in, shown).message;
    } else {
        // Records: fault uses amount 4 and other 1, accident amount 3 and other 0.
        const RecordKind &kind = site == QLatin1String("fault") ? faultRecords() : accidentRecords();
        const int at = site == QLatin1String("fault") ? 4 : 3, other = site == QLatin1String("fault") ? 1 : 0;
        table = kind.table, figure = amountColumns().at(at), text = QStringLiteral("sgfx");
        // Every required text is filled so only the figures decide the save.
        mustExec(p.db, QStringLiteral("INSERT INTO %1 (nm, sbnm, fsrq, sgnx, zrr, sgyy, sgjg, sgfx, %2) "
                                      "VALUES (?, ?, '2024.03.01', '机械', '张三', '磨损', '经过', '处理', -5)")
                           .arg(table, figure),
                 {kind.firstNumber, p.machine});
        // Reads the record by the kind's first number, which was used for the insert.
        const RecordRow row = readRecordsByKey(p.db, kind, {kind.firstNumber}).value(0);
        const RecordTexts texts = readRecordTexts(p.db, kind, row.nm);
        // The input as shown, amounts through shownAmount like the other windows.
        RecordInput in{row.equipmentNo, row.sbnm, row.fsrq, row.sgnx, row.zrr, row.sgyy, texts.sgjg, texts.sgfx, {}};
        for (int i = 0; i < kAmountCount; ++i)
            in.amounts[i] = shownAmount(row.amounts[i]);
        // The RecordEdit pairs the snapshot read with the shown input.
        const RecordEdit shown{row.nm, recordSnapshot(row, texts), in};
        act(in.sgfx, in.amounts[at], in.amounts[other]);
        got = saveRecord(p.db, kind, in, shown).message;
    }
    // Empty unless the other figure was typed too large.
    QCOMPARE(got, message);
    // The figure stays -5 unless typed anew as 7.
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT %1 FROM %2").arg(figure, table)).toDouble(), stored);
    // The text changed only when the text was typed.
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT %1 FROM %2").arg(text, table)).toString() == QStringLiteral("改过"),
             typed == QLatin1String("text"));
}

// changeOrderParts writes only the difference between what was read and what was chosen.
void TstRepairs::orderPartsKeepOtherChanges()
{
    RepairPlant p;
    // Four catalogue parts, A to D.
    mustExec(p.db, QStringLiteral("INSERT INTO bjlb (id, bh, mc) VALUES (1, 'A', '甲'), (2, 'B', '乙'), (3, 'C', '丙'), "
                                  "(4, 'D', '丁')"));
    // Order 7 has parts A and B.
    mustExec(p.db, QStringLiteral("INSERT INTO bj_gh (bjid, wxdid) VALUES (1, 7), (2, 7)"));
    mustExec(p.db, QStringLiteral("INSERT INTO wx_wxd (wxdnm) VALUES (7)"));
    QList<qint64> read;
    for (const SparePart &part : readOrderParts(p.db, 7))
        read << part.id;
    // The window read parts 1 and 2.
    QCOMPARE(read, (QList<qint64>{1, 2}));
    // meanwhile: C added, B taken out
    mustExec(p.db, QStringLiteral("INSERT INTO bj_gh (bjid, wxdid) VALUES (3, 7)"));
    mustExec(p.db, QStringLiteral("DELETE FROM bj_gh WHERE bjid = 2"));
    // the user takes out A and chooses C and D
    QVERIFY(!changeOrderParts(p.db, OrderKey{7, {}, {}}, read, {2, 3, 4}));
    QCOMPARE(sql::readRows(p.db, QStringLiteral("SELECT bjid FROM bj_gh WHERE wxdid = 7 ORDER BY bjid")),
             (QList<QVariantList>{{3}, {4}}));

    // Another program deletes the order (and its parts and items) while the dialogs are open:
    // nothing is written for it.
    mustExec(p.db, QStringLiteral("DELETE FROM wx_wxd WHERE wxdnm = 7"));
    mustExec(p.db, QStringLiteral("DELETE FROM bj_gh WHERE wxdid = 7"));
    // Changing the parts of a missing order fails with the row-gone error.
    QVERIFY(changeOrderParts(p.db, OrderKey{7, {}, {}}, {3, 4}, {1}).isRowGone());
    // Adding an item fails the same way.
    const ItemEditResult item = addConditionItem(p.db, OrderKey{7, {}, {}}, {QStringLiteral("导轨"), {}, {}});
    QCOMPARE(int(item.status), int(ItemEditResult::Status::Failed));
    QVERIFY(item.error.isRowGone());
    // No part or item row came back.
    QCOMPARE(count(p.db, QStringLiteral("bj_gh"), QStringLiteral("wxdid = 7")) + count(p.db, QStringLiteral("wx_jszk"), QStringLiteral("wxdid = 7")), 0);
}

// Each site is paired with the changes another program can make that make the save fail.
void TstRepairs::keyGivenAgain_data()
{
    QTest::addColumn<QString>("site");
    // what another program does after the window read the row: "deleted"; "given again" (deleted,
    // and its key given to a row of another machine or plan); "renumbered" (its sheet number,
    // name or day changed); for the machine the window showed: "machine deleted", "machine given
    // again" (deleted, and its key given to another machine), "machine renumbered"; "part deleted"
    // (a part the user chose)
    QTest::addColumn<QString>("other");
    const struct {
        const char *site;
        QStringList others;
    } sites[] = {
        {"order saved", {"deleted", "given again"}},
        {"order deleted", {"deleted", "given again"}},
        {"order parts saved", {"given again", "part deleted"}},
        {"item added", {"given again"}},
        {"item saved", {"given again", "renumbered"}},
        {"item deleted", {"given again", "renumbered"}},
        {"annual plan saved", {"deleted", "given again", "renumbered"}},
        {"monthly plan saved", {"given again", "renumbered"}},
        {"annual plan deleted", {"given again", "renumbered"}},
        {"monthly plan deleted", {"deleted", "given again", "renumbered"}},
        {"plan added", {"machine deleted", "machine given again", "machine renumbered"}},
        {"plan moved", {"machine deleted", "machine given again", "machine renumbered"}}, // another machine chosen
        {"order for a plan", {"given again", "renumbered", "machine deleted", "machine given again", "machine renumbered"}},
        {"plan requested", {"machine deleted", "machine given again", "machine renumbered"}},
        {"plan from a record",
         {"given again", "renumbered", "machine deleted", "machine given again", "machine renumbered"}},
    };
    // One test row per site and change, named "site, change".
    for (const auto &s : sites) {
        for (const QString &o : s.others)
            QTest::addRow("%s, %s", s.site, qPrintable(o)) << QString::fromLatin1(s.site) << o;
    }
}

// A row named by a key the window read is written, deleted or planned only while it is the row
// read: keys are given again (the largest plus one after the newest row is deleted), so another
// program that deletes the row and adds one for another machine or plan, or renumbers it, makes
// the save the one text for a row gone, and nothing is written.
void TstRepairs::keyGivenAgain()
{
    // Every site must end with the row-gone error and leave every table as it was.
    QFETCH(QString, site);
    QFETCH(QString, other);
    RepairPlant p;
    // Annual A1, monthly M1 and M2; M2 moves to machine B02 below.
    p.plan(RepairPlanKind::Annual, 300000001, {}, QStringLiteral("A1"));
    p.plan(RepairPlanKind::Monthly, 400000001, {}, QStringLiteral("M1"));
    p.plan(RepairPlanKind::Monthly, 400000002, {}, QStringLiteral("M2"));
    mustExec(p.db, QStringLiteral("UPDATE wx_ydwxjh SET sbnm = ? WHERE jhdnm = 400000002"), {p.second});
    // Order 599, the newest, under plan M1, with part 1 and item 主轴.
    p.order(599, 400000001); // the newest order, with part 1 and item 主轴
    mustExec(p.db, QStringLiteral("INSERT INTO bjlb (id, bh, mc) VALUES (1, 'BJ-1', '轴承'), (2, 'BJ-2', '皮带')"));
    // Accident record 1 on machine A01, for the plan from a record.
    mustExec(p.db, QStringLiteral("INSERT INTO sg_sgqkb (nm, sbnm, fsrq) VALUES (1, ?, '2024.03.01')"), {p.machine});

    // what the windows read
    const RepairPlanKind kind = site.startsWith(QLatin1String("annual")) ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
    const qint64 planNo = kind == RepairPlanKind::Annual ? 300000001 : 400000001;
    // Everything the windows read is read before the other program acts.
    const OrderKey order = keyOf(p.db, 599);
    const OrderEdit orderEdit = shownOrder(p.db, 599);
    const ConditionItem item = readConditionItems(p.db, 599).value(0);
    const PlanEdit planEdit = shownPlan(p.db, kind, planNo);
    const PlanRow planRow = readPlansByKey(p.db, kind, {planNo}).value(0);
    const OrderTarget target = targetOf(p.db, 400000001);

    DbError e;
    Connection second = Connection::openEquipment(p.base.base(), &e);
    QVERIFY(!e);
    // The other program's connection.
    const QSqlDatabase o = second.db();
    // Order sites act on order 599; "order for a plan" makes a new order.
    const bool orders = site.startsWith(QLatin1String("order")) && site != QLatin1String("order for a plan");
    // the machine the window showed: A01, or B02 chosen for the plan moved
    const qint32 shown = site == QLatin1String("plan moved") ? p.second : p.machine;
    // The machine's key is deleted, and in one case given to machine C07.
    if (other == QLatin1String("machine deleted") || other == QLatin1String("machine given again")) {
        mustExec(o, QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {shown});
        if (other == QLatin1String("machine given again"))
            mustExec(o, QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, BMNM) VALUES (?, 'C07', '刨床', ?)"),
                     {shown, p.shop});
    } else if (other == QLatin1String("machine renumbered")) {
        // The machine keeps its key but its number changes.
        mustExec(o, QStringLiteral("UPDATE basedata SET EQUIPMENTNO = EQUIPMENTNO || '-1' WHERE EQUIPMENTID = ?"), {shown});
    } else if (other == QLatin1String("part deleted")) {
        // Part 2 is the one the user adds at the parts save.
        mustExec(o, QStringLiteral("DELETE FROM bjlb WHERE id = 2"));
    } else if (orders || site.startsWith(QLatin1String("item"))) {
        // The item 主轴 becomes 导轨 and a new 主轴 takes its name.
        if (other == QLatin1String("renumbered")) { // the item renamed, another one given its name
            mustExec(o, QStringLiteral("UPDATE wx_jszk SET xmmc = '导轨'"));
            mustExec(o, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (599, '主轴')"));
        } else {
            // Order 599 goes with its items and parts.
            for (const char *t : {"wx_jszk", "bj_gh"})
                mustExec(o, QStringLiteral("DELETE FROM %1 WHERE wxdid = 599").arg(QLatin1String(t)));
            mustExec(o, QStringLiteral("DELETE FROM wx_wxd WHERE wxdnm = 599"));
        }
        // Number 599 is given to a new order of plan M2 on B02, with an item named 主轴.
        if (other == QLatin1String("given again")) {
            mustExec(o, QStringLiteral("INSERT INTO wx_wxd (wxdnm, ydjhdnm, sbnm, wxgs) VALUES (599, 400000002, ?, 5)"), {p.second});
            mustExec(o, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (599, '主轴')"));
        }
    } else if (site == QLatin1String("plan from a record")) {
        // A changed date makes the record another row.
        if (other == QLatin1String("renumbered")) {
            mustExec(o, QStringLiteral("UPDATE sg_sgqkb SET fsrq = '2024.03.02'"));
        } else {
            // Record 1 is deleted and its number given to a record of B02.
            mustExec(o, QStringLiteral("DELETE FROM sg_sgqkb"));
            mustExec(o, QStringLiteral("INSERT INTO sg_sgqkb (nm, sbnm, fsrq) VALUES (1, ?, '2024.03.01')"), {p.second});
        }
    } else {
        const QString table = repairPlanTable(kind);
        // A changed sheet makes it another plan.
        if (other == QLatin1String("renumbered")) {
            mustExec(o, QStringLiteral("UPDATE %1 SET jhdbh = 'R' WHERE jhdnm = ?").arg(table), {planNo});
        } else {
            // Deleted, and perhaps re-added under the same number for B02.
            mustExec(o, QStringLiteral("DELETE FROM %1 WHERE jhdnm = ?").arg(table), {planNo});
            if (other == QLatin1String("given again"))
                mustExec(o, QStringLiteral("INSERT INTO %1 (jhdnm, jhdbh, sbnm, jhny) VALUES (?, 'N', ?, '别的')").arg(table),
                         {planNo, p.second});
        }
    }
    // Dumps every row of every touched table, Nulls spelt out, in rowid order.
    const auto files = [&] {
        QStringList out;
        for (const char *t : {"wx_wxd", "bj_gh", "wx_jszk", "wx_ndwxjh", "wx_ydwxjh", "sg_sgqkb", "jcsj_RYK", "sg_leixing", "bjlb"}) {
            for (const QVariantList &row : sql::readRows(p.db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)))) {
                QStringList fields;
                for (const QVariant &v : row)
                    fields << (v.isNull() ? QStringLiteral("Null") : v.toString());
                out << QLatin1String(t) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
            }
        }
        return out;
    };
    // The file after the other program, before the window acts.
    const QStringList before = files();

    // A new order: date, hours 2 and repairer.
    const OrderInput newOrder{QStringLiteral("2024.03.16"), QStringLiteral("2"), {}, {}, {}, {}, QStringLiteral("王五")};
    if (site == QLatin1String("order saved")) {
        OrderInput in = orderEdit.shown;
        in.wxgs = QStringLiteral("8");
        e = saveOrder(p.db, in, orderEdit).error;
    } else if (site == QLatin1String("order deleted")) {
        e = deleteOrder(p.db, order);
    } else if (site == QLatin1String("order parts saved")) {
        // Read {1}, chosen {1, 2}: only part 2 is added.
        e = changeOrderParts(p.db, order, {1}, {1, 2});
    } else if (site == QLatin1String("item added")) {
        e = addConditionItem(p.db, order, {QStringLiteral("床身"), {}, {}}).error;
    } else if (site == QLatin1String("item saved")) {
        // Edits the item read, giving it state2.
        e = editConditionItem(p.db, order, itemSnapshot(item), {item.xmmc, item.state1, QStringLiteral("正常")}).error;
    } else if (site == QLatin1String("item deleted")) {
        e = deleteConditionItem(p.db, order, item);
    } else if (site.endsWith(QLatin1String("plan saved"))) {
        PlanInput in = planEdit.shown;
        in.jhny = QStringLiteral("改");
        e = savePlan(p.db, kind, in, planEdit).error;
    } else if (site == QLatin1String("plan moved")) {
        PlanInput in = planEdit.shown;
        in.equipmentNo = QStringLiteral("B02"), in.sbnm = p.second;
        const PlanSaveResult r = savePlan(p.db, kind, in, planEdit);
        // machineGone reports that the chosen machine is not the one shown.
        QVERIFY(r.machineGone);
        e = r.error;
    } else if (site.endsWith(QLatin1String("plan deleted"))) {
        e = deletePlan(p.db, kind, planRow);
    } else if (site == QLatin1String("plan added")) {
        // A new plan on A01.
        const PlanSaveResult r = savePlan(p.db, kind, PlanInput{QStringLiteral("A01"), p.machine, QStringLiteral("2024.03"),
                                                                QStringLiteral("2024.03.20"), QStringLiteral("P9"), {}, {}, {},
                                                                QStringLiteral("大修"), QStringLiteral("一车间"), {}});
        QVERIFY(r.machineGone);
        e = r.error;
    } else if (site == QLatin1String("order for a plan")) {
        e = saveOrder(p.db, newOrder, {}, target).error;
    } else if (site == QLatin1String("plan requested")) {
        // Origin 0: a plan from the request, not from a record.
        e = createRepairPlan(p.db, RepairPlanInput{RepairPlanKind::Annual, QStringLiteral("2024"), QStringLiteral("2024.03.15"),
                                                   QStringLiteral("S9"), p.machine, QStringLiteral("点检"), 0, {},
                                                   QStringLiteral("A01")})
                .error;
    } else {
        // Origin 1 and date 2024.03.01: accident record 1 as read.
        e = createRepairPlan(p.db, RepairPlanInput{RepairPlanKind::Annual, QStringLiteral("2024"), QStringLiteral("2024.03.15"),
                                                   QStringLiteral("S9"), p.machine, QStringLiteral("事故"), 1,
                                                   QStringLiteral("2024.03.01"), QStringLiteral("A01")})
                .error;
    }
    // Shows the error's text if it is not row-gone.
    QVERIFY2(e.isRowGone(), qPrintable(e.text));
    QCOMPARE(unknownErrorText(e), kRowGoneText);
    // Nothing was written, deleted or stamped.
    QCOMPARE(files(), before);
}

// A naming column left Null, as a fraction or as text.
void TstRepairs::keysAsStored_data()
{
    QTest::addColumn<QString>("site");
    // SQL literals, written into the column as they stand.
    QTest::addColumn<QString>("stored"); // the value of the column the row is named by, in SQL
    const struct {
        const char *site;
        QStringList stored;
    } sites[] = {
        {"order saved", {"NULL", "400000001.25", "'x3'"}},   // its plan, ydjhdnm
        {"order deleted", {"NULL", "400000001.25", "'x3'"}},
        {"plan saved", {"NULL", "1.25", "'x3'"}},             // its origin, nynm
        {"plan deleted", {"NULL", "1.25", "'x3'"}},
        {"item saved", {"NULL"}},                            // its name, xmmc
        {"item deleted", {"NULL"}},
    };
    for (const auto &s : sites) {
        for (const QString &v : s.stored)
            QTest::addRow("%s, %s", s.site, qPrintable(v)) << QString::fromLatin1(s.site) << v;
    }
}

// A row whose naming column another program left Null, with a fraction or as a text is saved and
// deleted as any other: the value is compared as stored, not as a number or text made of it; and
// it names no other row by the number made of it: an order of plan 400000001.25 reopens no plan
// 400000001, a plan of origin 1.25 takes no plan of the chain of record 1 along.
void TstRepairs::keysAsStored()
{
    // The site names the row; stored is the literal put into its naming column.
    QFETCH(QString, site);
    QFETCH(QString, stored);
    RepairPlant p;
    // Record 1 with jhnm pointing at its annual plan.
    mustExec(p.db, QStringLiteral("INSERT INTO sg_sgqkb (nm, sbnm, fsrq, jhnm) VALUES (1, ?, '2024.03.01', 300000001)"), {p.machine});
    // Record 1's chain, all repaired, must stay as it is.
    p.plan(RepairPlanKind::Annual, 300000001, 1, QStringLiteral("A1"), 0, 1); // record 1's chain, repaired
    p.plan(RepairPlanKind::Monthly, 400000001, 1, QStringLiteral("M1"), 0, 1);
    // M2 has no origin until stored is written into it.
    p.plan(RepairPlanKind::Monthly, 400000002, {}, QStringLiteral("M2"));
    // Dumps the same way keyGivenAgain does, for counting rows.
    const auto files = [&] {
        QStringList out;
        for (const char *t : {"wx_wxd", "bj_gh", "wx_jszk", "wx_ndwxjh", "wx_ydwxjh", "sg_sgqkb"}) {
            for (const QVariantList &row : sql::readRows(p.db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)))) {
                QStringList fields;
                for (const QVariant &v : row)
                    fields << (v.isNull() ? QStringLiteral("Null") : v.toString());
                out << QLatin1String(t) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
            }
        }
        return out;
    };
    DbError e;
    QString written; // the row as the file holds it afterwards, empty when deleted
    QString row;     // the statement reading it
    // Order 1 of plan M2, its ydjhdnm then replaced by the literal.
    if (site.startsWith(QLatin1String("order"))) {
        p.order(1, 400000002);
        mustExec(p.db, QStringLiteral("UPDATE wx_wxd SET ydjhdnm = %1").arg(stored));
        const QStringList before = files();
        if (site == QLatin1String("order saved")) {
            OrderEdit edit = shownOrder(p.db, 1);
            OrderInput in = edit.shown;
            in.wxgjc = QStringLiteral("导轨");
            e = saveOrder(p.db, in, edit).error;
            // A save neither adds nor removes rows.
            QCOMPARE(files().size(), before.size());
        } else {
            e = deleteOrder(p.db, keyOf(p.db, 1));
            // Deleting takes three rows; none is a plan.
            QCOMPARE(files().size(), before.size() - 3); // the order, its part and its item; no plan reopened
            // Plan 400000001 stays repaired: 400000001.25 does not name it.
            QCOMPARE(p.flag("ifwx", RepairPlanKind::Monthly, 400000001), 1);
        }
        // Reads what the file holds: keywords and the stored plan, Null spelt out.
        row = QStringLiteral("SELECT wxgjc||'|'||ifnull(ydjhdnm, 'Null') FROM wx_wxd");
        // The saved keywords followed by the stored value.
        written = site == QLatin1String("order saved") ? QStringLiteral("导轨|") : QString();
    } else if (site.startsWith(QLatin1String("plan"))) {
        // M2's origin takes the literal.
        mustExec(p.db, QStringLiteral("UPDATE wx_ydwxjh SET nynm = %1 WHERE jhdnm = 400000002").arg(stored));
        if (site == QLatin1String("plan saved")) {
            PlanEdit edit = shownPlan(p.db, RepairPlanKind::Monthly, 400000002);
            PlanInput in = edit.shown;
            in.jhny = QStringLiteral("改");
            e = savePlan(p.db, RepairPlanKind::Monthly, in, edit).error;
            // The saved text followed by the stored origin.
            written = QStringLiteral("改|");
        } else {
            e = deletePlan(p.db, RepairPlanKind::Monthly, readPlansByKey(p.db, RepairPlanKind::Monthly, {400000002}).value(0));
        }
        // Reads M2 by its sheet.
        row = QStringLiteral("SELECT jhny||'|'||ifnull(nynm, 'Null') FROM wx_ydwxjh WHERE jhdbh = 'M2'");
        // record 1's chain stays whole
        QCOMPARE(test::column(p.db, QStringLiteral("SELECT jhdbh FROM wx_ndwxjh UNION ALL SELECT jhdbh FROM wx_ydwxjh "
                                                   "WHERE nynm IS 1 UNION ALL SELECT jhnm FROM sg_sgqkb")),
                 (QStringList{QStringLiteral("A1"), QStringLiteral("M1"), QStringLiteral("300000001")}));
    } else {
        // Order 1 of M2, its item renamed to the literal.
        p.order(1, 400000002);
        mustExec(p.db, QStringLiteral("UPDATE wx_jszk SET xmmc = %1").arg(stored));
        // A second item, 导轨, so the first read is the Null one.
        mustExec(p.db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (1, '导轨')"));
        const ConditionItem item = readConditionItems(p.db, 1).value(0);
        // The item read is the Null one.
        QVERIFY(item.xmmc.isNull());
        if (site == QLatin1String("item saved")) {
            // Names it 主轴 and sets state2.
            const ItemEditResult r = editConditionItem(p.db, keyOf(p.db, 1), itemSnapshot(item),
                                                       {QStringLiteral("主轴"), {}, QStringLiteral("正常")});
            QCOMPARE(int(r.status), int(ItemEditResult::Status::Done));
            e = r.error;
            written = QStringLiteral("主轴|正常");
        } else {
            // Deletes the Null-named item.
            e = deleteConditionItem(p.db, keyOf(p.db, 1), item);
        }
        // IS NOT keeps Null names in the result.
        row = QStringLiteral("SELECT xmmc||'|'||ifnull(state2, '') FROM wx_jszk WHERE xmmc IS NOT '导轨'");
        // The other item is unchanged.
        QCOMPARE(count(p.db, QStringLiteral("wx_jszk"), QStringLiteral("xmmc = '导轨' AND state2 IS NULL")), 1);
    }
    QVERIFY2(!e, qPrintable(e.text));
    // Renders the literal through SQLite, as the file would give it back.
    const QString storedText = sql::scalar(p.db, QStringLiteral("SELECT ifnull(%1, 'Null')").arg(stored)).toString();
    // Empty when deleted; a trailing bar gets the stored value appended, as "导轨|400000001.25".
    QCOMPARE(test::column(p.db, row),
             written.isEmpty() ? QStringList{} : QStringList{written.endsWith(QLatin1Char('|')) ? written + storedText : written});
}

// The text is trimmed as a whole and split at ASCII commas; the parts keep their inner blanks.
void TstRepairs::schemeKeywords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keywords");
    // Blank gives no keywords.
    QTest::newRow("blank") << "   " << QStringList{};
    QTest::newRow("one, trimmed") << "  轴承 " << QStringList{"轴承"};
    QTest::newRow("inner blanks stay") << " a , b" << QStringList{"a ", " b"};
    // One comma gives two empty keywords.
    QTest::newRow("one comma, two empty keywords") << "," << QStringList{"", ""};
    // The full-width comma does not separate.
    QTest::newRow("full-width comma") << "轴承，主轴" << QStringList{"轴承，主轴"};
}

void TstRepairs::schemeKeywords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keywords);
    QCOMPARE(tarvel::schemeKeywords(text), keywords);
}

// Every keyword must appear, wildcards are taken literally, and only machines with a department
// are searched.
void TstRepairs::schemeQuery()
{
    RepairPlant p;
    // Orders of A01, B02 and the department-less C03.
    p.order(1, 400000001, QStringLiteral("主轴,轴承更换"));
    p.order(2, 400000001, QStringLiteral("轴承"), p.second);
    p.order(3, 400000001, QStringLiteral("齿轮 50%"));
    p.order(4, 400000001, QStringLiteral("轴承"), p.orphan); // no department: never found
    // Order 5 has no keywords.
    mustExec(p.db, QStringLiteral("INSERT INTO wx_wxd (wxdnm, ydjhdnm, sbnm) VALUES (5, 400000001, ?)"), {p.machine});
    mustExec(p.db, QStringLiteral("INSERT INTO bjlb (id, bh, mc) VALUES (1, 'BJ-1', '轴承'), (2, 'BJ-2', '皮带')"));
    // Only order 1 keeps its part BJ-1.
    mustExec(p.db, QStringLiteral("DELETE FROM bj_gh WHERE wxdid <> 1"));
    auto found = [&](const QString &keywords, const QString &part = {}) {
        QList<qint64> out;
        for (const OrderRow &r : findSchemes(p.db, keywords, part))
            out << r.wxdnm;
        return out;
    };
    // Only order 1 has both keywords.
    QCOMPARE(found(QStringLiteral("轴承,主轴")), (QList<qint64>{1}));
    QCOMPARE(found(QStringLiteral("轴承")), (QList<qint64>{1, 2})); // by equipment number
    // "%" is matched as a character.
    QCOMPARE(found(QStringLiteral("%")), (QList<qint64>{3}));        // a literal percent sign
    // No order contains "_".
    QCOMPARE(found(QStringLiteral("_")), (QList<qint64>{}));
    // Two empty keywords match orders 1 to 3, not 4 or 5.
    QCOMPARE(found(QStringLiteral(",")).size(), 3); // every keyword text that is not Null
    // No keywords: orders 1, 2, 3 and 5.
    QCOMPARE(found(QString()).size(), 4);
    // The part number matches without regard to case.
    QCOMPARE(found(QString(), QStringLiteral("bj-1")), (QList<qint64>{1}));
    // Keywords and part must both match: order 3 has no part.
    QCOMPARE(found(QStringLiteral("齿轮"), QStringLiteral("BJ-1")), (QList<qint64>{}));
}

// The moc include is needed since the Q_OBJECT class is defined in this file.
QTEST_MAIN(TstRepairs)
#include "tst_repairs.moc"
