// Repair plans: plan numbers and origin numbers on empty and filled tables, a new plan written
// whole or not at all, and the new-plan dialog opened with a care window's request.
#include "core/Database.h"
#include "core/Transaction.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "gui/MessageBox.h"
#include "repairs/core/NewRepairPlan.h"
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

class TstRepairs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void planNumbers_data();
    void planNumbers();
    void typedOrigins_data();
    void typedOrigins();
    void planFromRecordIsWholeOrNothing();
    void sheetNumbers();
    void dialogFromRequest();
};

namespace {

struct Plant {
    test::TempBase base;
    QSqlDatabase db;
    qint32 machine = 0;
    Plant()
    {
        db = base.equipment();
        set_shared_connection(db);
        set_today_text(QStringLiteral("2024.03.15"));
        machine = qint32(base.addMachine(QStringLiteral("A01"), base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"))));
    }
    void plan(RepairPlanKind kind, qint64 jhdnm, const QVariant &nynm = {}, const QString &sheet = QStringLiteral("X"))
    {
        mustExec(db, QStringLiteral("INSERT INTO %1 (jhdnm, jhdbh, nynm, sbnm) VALUES (?,?,?,?)").arg(repairPlanTable(kind)),
                 {jhdnm, sheet, nynm, machine});
    }
};

} // namespace

void TstRepairs::planNumbers_data()
{
    QTest::addColumn<bool>("monthly");
    QTest::addColumn<qint64>("largest"); // 0: the table is empty
    QTest::addColumn<qint64>("expected");
    QTest::newRow("first annual") << false << qint64(0) << qint64(300000001);
    QTest::newRow("next annual") << false << qint64(300000041) << qint64(300000042);
    QTest::newRow("first monthly") << true << qint64(0) << qint64(400000001);
    QTest::newRow("next monthly") << true << qint64(400000007) << qint64(400000008);
}

void TstRepairs::planNumbers()
{
    QFETCH(bool, monthly);
    QFETCH(qint64, largest);
    QFETCH(qint64, expected);
    Plant p;
    const RepairPlanKind kind = monthly ? RepairPlanKind::Monthly : RepairPlanKind::Annual;
    p.plan(monthly ? RepairPlanKind::Annual : RepairPlanKind::Monthly, monthly ? 300000099 : 400000099); // the other table
    if (largest)
        p.plan(kind, largest);
    Transaction t(p.db);
    QCOMPARE(nextRepairPlanNumber(t, kind), expected);
    QCOMPARE(repairPlanKindOf(expected), std::optional<RepairPlanKind>(kind));
}

void TstRepairs::typedOrigins_data()
{
    QTest::addColumn<QVariantList>("annual"); // origin numbers of the annual plans
    QTest::addColumn<QVariantList>("monthly");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("no plans") << QVariantList{} << QVariantList{} << qint64(500000001);
    QTest::newRow("records and no origin only") << QVariantList{5, QVariant()} << QVariantList{200000003} << qint64(500000001);
    QTest::newRow("largest among the monthly") << QVariantList{500000002} << QVariantList{500000004} << qint64(500000005);
    // an annual plan typed and not yet carried over counts too
    QTest::newRow("largest among the annual") << QVariantList{500000006} << QVariantList{500000004} << qint64(500000007);
}

void TstRepairs::typedOrigins()
{
    QFETCH(QVariantList, annual);
    QFETCH(QVariantList, monthly);
    QFETCH(qint64, expected);
    Plant p;
    qint64 n = 0;
    for (const QVariant &o : annual)
        p.plan(RepairPlanKind::Annual, kAnnualPlanFirst + n++, o);
    for (const QVariant &o : monthly)
        p.plan(RepairPlanKind::Monthly, kMonthlyPlanFirst + n++, o);
    Transaction t(p.db);
    QCOMPARE(nextTypedOrigin(t), expected);
    QCOMPARE(int(planOriginOf(expected)), int(PlanOrigin::Typed));
}

void TstRepairs::planFromRecordIsWholeOrNothing()
{
    Plant p;
    mustExec(p.db, QStringLiteral("INSERT INTO gz_gzqkb (nm, sbnm, fsrq) VALUES (200000002, ?, '2024.03.01')"), {p.machine});
    RepairPlanInput in{RepairPlanKind::Monthly, QStringLiteral("2024.03"), QStringLiteral("2024.03.15"),
                       QStringLiteral("F1"), p.machine, QStringLiteral("故障"), 200000002};
    RepairPlanResult r = createRepairPlan(p.db, in);
    QCOMPARE(int(r.status), int(RepairPlanResult::Status::Created));
    QCOMPARE(r.jhdnm, qint64(400000001));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhnm FROM gz_gzqkb")).toLongLong(), r.jhdnm);
    QSqlQuery q = sql::run(p.db, QStringLiteral("SELECT jhnd, jhrq, jhdbh, sbnm, jhny, nynm, ifwx, ifhg FROM wx_ydwxjh"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2024.03"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("故障"));
    QCOMPARE(q.value(5).toLongLong(), qint64(200000002));
    QCOMPARE(q.value(6).toInt() + q.value(7).toInt(), 0);
    q.finish();

    // When the record cannot take the number, no plan is left behind.
    mustExec(p.db, QStringLiteral("CREATE TRIGGER no_jhnm BEFORE UPDATE OF jhnm ON gz_gzqkb BEGIN "
                                  "SELECT RAISE(ABORT, 'locked'); END"));
    in.sheet = QStringLiteral("F2");
    r = createRepairPlan(p.db, in);
    QCOMPARE(int(r.status), int(RepairPlanResult::Status::Failed));
    QVERIFY(r.message().startsWith(QStringLiteral("未知的错误：")));
    QCOMPARE(count(p.db, QStringLiteral("wx_ydwxjh")), 1);
}

void TstRepairs::sheetNumbers()
{
    Plant p;
    p.plan(RepairPlanKind::Monthly, 400000001, {}, QStringLiteral("Ab1"));
    auto make = [&](RepairPlanKind kind, const QString &sheet) {
        return createRepairPlan(p.db, RepairPlanInput{kind, QStringLiteral("2024"), QStringLiteral("2024.03.15"), sheet,
                                                      p.machine, QStringLiteral("点检"), 0});
    };
    using S = RepairPlanResult::Status;
    QCOMPARE(int(make(RepairPlanKind::Annual, QStringLiteral("   ")).status), int(S::SheetEmpty));
    QCOMPARE(make(RepairPlanKind::Annual, QStringLiteral("   ")).message(), QStringLiteral("\"计划单编号\"不能为空！"));
    QCOMPARE(int(make(RepairPlanKind::Annual, QStringLiteral("Ab1")).status), int(S::Created)); // other table
    QCOMPARE(int(make(RepairPlanKind::Monthly, QStringLiteral("aB1")).status), int(S::SheetTaken));
    QCOMPARE(make(RepairPlanKind::Monthly, QStringLiteral("aB1")).message(), QStringLiteral("\"计划单编号\"不能重复！"));
    const RepairPlanResult quoted = make(RepairPlanKind::Monthly, QStringLiteral(" O'1"));
    QCOMPARE(int(quoted.status), int(S::Created));
    QCOMPARE(sql::scalar(p.db, QStringLiteral("SELECT jhdbh FROM wx_ydwxjh WHERE jhdnm=?"), {quoted.jhdnm}).toString(),
             QStringLiteral(" O'1"));
    QVERIFY(sql::scalar(p.db, QStringLiteral("SELECT nynm FROM wx_ydwxjh WHERE jhdnm=?"), {quoted.jhdnm}).isNull());
}

void TstRepairs::dialogFromRequest()
{
    Plant p;
    repair_plan_request() = {p.machine, QStringLiteral("点检")};
    msg::Script script;
    {
        Form_wxjh dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("新建维修计划"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("A01"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("Text1(3)"))->text(), QStringLiteral("一车间"));
        auto *sheet = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
        test::typeText(sheet, QStringLiteral("设备X")); // two Chinese characters fill the box
        QCOMPARE(sheet->text(), QStringLiteral("设备"));
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.createdPlan(), qint64(300000001));
    }
    {
        Form_wxjh dialog(nullptr);
        dialog.findChild<QRadioButton *>(QStringLiteral("Option2"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("设备"));
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(dialog.createdPlan(), qint64(400000001));
    }
    QCOMPARE(script.count(), 0);
    QSqlQuery q = sql::run(p.db, QStringLiteral("SELECT jhnd, jhrq, jhdbh, sbnm, jhny, nynm FROM wx_ndwxjh UNION ALL "
                                                "SELECT jhnd, jhrq, jhdbh, sbnm, jhny, nynm FROM wx_ydwxjh"));
    for (const char *period : {"2024", "2024.03"}) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString::fromLatin1(period));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2024.03.15"));
        QCOMPARE(q.value(3).toInt(), p.machine);
        QCOMPARE(q.value(4).toString(), QStringLiteral("点检"));
        QVERIFY(q.value(5).isNull());
    }
}

QTEST_MAIN(TstRepairs)
#include "tst_repairs.moc"
