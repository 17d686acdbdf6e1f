// The plan dialogs against stand-in openers: the month and forecast generators, the remark
// dialog across its windows, and the item picker in its two modes.
#include "PlanBase.h"
#include "PlanFakes.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "gui/MessageBox.h"
#include "fixture/Controls.h"
#include "openers/MachineList.h"
#include "plans/gui/DayField.h"
#include "plans/gui/ExecutionForm.h"
#include "plans/gui/PointPlanForm.h"
#include "plans/gui/Form_byjh2_add.h"
#include "plans/gui/Form_byjh2_add_yc.h"
#include "plans/gui/Form_byss2_bz.h"
#include "plans/gui/Form_byss2_gain.h"
#include "shared/Form_byjh2_sj.h"
#include "shell/Submain.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

using namespace qorva;
using namespace tarvel;
using qorva::test::child;
using qorva::test::onNextDialog;

namespace {

void fixToday(const QDate &d) { Clock::setFixed(QDateTime(d, QTime(9, 0))); }

QString formOf(const QString &tag) { return QStringLiteral("Form_") + tag.mid(5); }

// The nodes of a picker's tree in order: text, then "[ ]" / "[x]" for a tick box, "held" for none.
QStringList nodes(QTreeWidget *tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QVariant tick = (*it)->data(0, Qt::CheckStateRole);
        out << (*it)->text(0)
                + (tick.isValid() ? ((*it)->checkState(0) == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"))
                                  : QStringLiteral(" held"));
    }
    return out;
}

void tick(QTreeWidget *tree, const QStringList &numbers)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (numbers.contains((*it)->text(0).section(QLatin1Char(' '), 0, 0)))
            (*it)->setCheckState(0, Qt::Checked);
    }
}

} // namespace

class TstPlansGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Clock::reset(); }
    void monthGenerator_data();
    void monthGenerator();
    void yearMonthAndDayTakeKeys();
    void forecastGenerator();
    void remarkDialog_data();
    void remarkDialog();
    void remarkLeftAsShown_data();
    void remarkLeftAsShown();
    void remarkNotSaved_data();
    void remarkNotSaved();
    void maintenanceItemPicker();
    void heldGroupKeepsItsItems();
    void checkpointPicker();
    void dayPickedAsShown_data();
    void dayPickedAsShown();
    void goneRowReadAgain_data();
    void goneRowReadAgain();
    void statusPickedAsShown_data();
    void statusPickedAsShown();
    void goneMachineLeavesTheOthers();
};

void TstPlansGui::monthGenerator_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("header");
    QTest::newRow("spot inspection") << "form_djjh" << "新增点检计划" << "请输入比上次计划日期大的日期值！" << "djjh_ml";
    QTest::newRow("level 1") << "form_byjh1" << "新增一级保养计划" << "请输入比上次计划日期大的日期值！" << "byjh1_ml";
    QTest::newRow("intactness") << "form_whqk" << "新增月度完好情况" << "请输入比上次日期大的日期值！" << "whqk_ml";
    QTest::newRow("running hours") << "form_tsqk" << "新增台时情况" << "请输入比上次日期大的日期值！" << "ts_qk_ml";
    QTest::newRow("another window") << "form_djss" << "新建保养计划" << "" << "";
}

void TstPlansGui::monthGenerator()
{
    QFETCH(QString, tag);
    QFETCH(QString, caption);
    QFETCH(QString, refusal);
    QFETCH(QString, header);
    PlanBase p;
    set_shared_connection(p.db());
    fixToday(QDate(2024, 3, 10));
    FakeMonthWindow opener(formOf(tag));
    if (!header.isEmpty()) {
        p.exec(QStringLiteral("INSERT INTO %1 (jhbh,jhsj,bz) VALUES (5,'2024-03-31','')").arg(header));
        opener.combo->addItem(QStringLiteral("2024年3月"), 5);
    }
    msg::Script boxes;
    caller_tag() = tag;
    Form_byjh2_add dialog(&opener);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), caption);
    auto *year = dialog.findChild<QLineEdit *>(QStringLiteral("Text_year"));
    auto *month = dialog.findChild<QLineEdit *>(QStringLiteral("Text_month"));
    QCOMPARE(year->text() + QLatin1Char('/') + month->text(), QStringLiteral("2024/3"));

    // The newest month again: refused, the dialog stays.
    dialog.Command1_Click();
    QVERIFY(dialog.isVisible());
    if (header.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
        return; // another tag: nothing happens
    }
    QCOMPARE(boxes.texts(), QStringList{refusal});
    QCOMPARE(boxes.shown().last().title, msg::kTitleInfo);
    QCOMPARE(boxes.shown().last().icon, msg::Icon::Information);

    // The next month, with a remark: at the top of the opener's list, selected and loaded once.
    dialog.findChild<UpDownControl *>(QStringLiteral("UpDown_month"))->stepUp();
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("Text_bz"))->setPlainText(QStringLiteral("四月"));
    dialog.Command1_Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(p.value(QStringLiteral("SELECT jhsj||' '||bz FROM %1 WHERE jhbh=6").arg(header)).toString(),
             QStringLiteral("2024-04-30 四月"));
    QCOMPARE(opener.combo->itemText(0), QStringLiteral("2024年4月"));
    QCOMPARE(opener.combo->itemData(0).toInt(), 6);
    QCOMPARE(opener.clicks, QStringList{QStringLiteral("0 2024年4月")});
    QCOMPARE(opener.il_id, 6);
}

void TstPlansGui::yearMonthAndDayTakeKeys()
{
    PlanBase p;
    set_shared_connection(p.db());
    fixToday(QDate(2024, 12, 10));
    p.exec(QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (5,'2024-12-31','')"));
    FakeMonthWindow opener(QStringLiteral("Form_djjh"));
    opener.combo->addItem(QStringLiteral("2024年12月"), 5);
    caller_tag() = QStringLiteral("form_djjh");
    Form_byjh2_add dialog(&opener);
    dialog.show();
    auto *year = dialog.findChild<QLineEdit *>(QStringLiteral("Text_year"));
    auto *month = dialog.findChild<QLineEdit *>(QStringLiteral("Text_month"));

    // January of next year: the year typed, the month stepped down with the keys
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2025x"));
    QCOMPARE(year->text(), QStringLiteral("2025"));
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(month, Qt::Key_Down);
    QCOMPARE(month->text(), QStringLiteral("1"));
    QTest::keyClick(month, Qt::Key_Down); // the first month is the least
    QCOMPARE(month->text(), QStringLiteral("1"));
    dialog.Command1_Click();
    QCOMPARE(p.value(QStringLiteral("SELECT jhsj FROM djjh_ml WHERE jhbh=6")).toString(), QStringLiteral("2025-01-31"));

    // a day typed beyond the month is brought into it when the box is left
    DayField day;
    day.setMonth(QDate(2024, 2, 29));
    auto *box = day.findChild<QLineEdit *>(QStringLiteral("Text_day"));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("31"));
    QCOMPARE(day.date(), QDate(2024, 2, 29));
    QTest::keyClick(box, Qt::Key_Return); // as when the box is left
    QCOMPARE(box->text(), QStringLiteral("29"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QStringLiteral("29"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(day.date(), QDate(2024, 2, 28));
}

void TstPlansGui::forecastGenerator()
{
    PlanBase p;
    set_shared_connection(p.db());
    fixToday(QDate(2024, 2, 20));
    FakeMonthWindow opener(QStringLiteral("Form_rhjh_yc"));
    msg::Script boxes;
    caller_tag() = QStringLiteral("form_rhjh_yc");
    Form_byjh2_add_yc dialog(&opener);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("新建预测性润滑计划"));
    auto *start = dialog.findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
    auto *end = dialog.findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
    QCOMPARE(start->date(), QDate(2024, 2, 20));
    QCOMPARE(end->date(), QDate(2024, 2, 20));

    start->setDate(QDate(2024, 3, 31));
    end->setDate(QDate(2024, 3, 1));
    dialog.Command1_Click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("结束日期不能小于起始日期！")});
    QCOMPARE(boxes.shown().last().title, msg::kTitleInfo);
    QVERIFY(dialog.isVisible());

    start->setDate(QDate(2024, 3, 1));
    end->setDate(QDate(2024, 3, 31));
    dialog.Command1_Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(p.value(QStringLiteral("SELECT jhbh||' '||jhsj||' '||qssj||' '||jssj FROM rhjh_ml_yc")).toString(),
             QStringLiteral("1 2024-02-20 2024-03-01 2024-03-31"));
    QCOMPARE(opener.combo->itemText(0), QStringLiteral("2024年3月1日      2024年3月31日     2024年2月20日"));
    QCOMPARE(opener.clicks.size(), 1);
    QCOMPARE(opener.il_id, 1);
}

void TstPlansGui::remarkDialog_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("header");
    QTest::newRow("level-1 plan") << "form_byjh1" << "byjh1_ml";
    QTest::newRow("level-2 execution") << "form_byss2" << "byjh2_ml";
    QTest::newRow("lubrication execution") << "form_rhss" << "rhjh_ml";
    QTest::newRow("intactness month") << "form_whqk" << "whqk_ml";
    QTest::newRow("running-hours month") << "form_tsqk" << "ts_qk_ml";
}

void TstPlansGui::remarkDialog()
{
    QFETCH(QString, tag);
    QFETCH(QString, header);
    PlanBase p;
    set_shared_connection(p.db());
    p.exec(QStringLiteral("INSERT INTO %1 (jhbh,jhsj,bz) VALUES (2,'2024-02-29','二月'),(3,'2024-03-31','三月')").arg(header));
    FakeMonthWindow opener(formOf(tag));
    opener.il_id = 3;
    opener.label->setText(QStringLiteral("三月"));
    caller_tag() = tag;
    Form_byss2_bz dialog(&opener);
    caller_tag() = QStringLiteral("form_djjh"); // the dialog keeps the tag it found
    dialog.show();
    auto *text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("Text_bz"));
    QCOMPARE(text->toPlainText(), QStringLiteral("三月"));

    // An empty remark is stored as empty text and clears the label.
    text->clear();
    dialog.Command1_Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(p.column(QStringLiteral("SELECT quote(bz) FROM %1 ORDER BY jhbh").arg(header)),
             (QStringList{QStringLiteral("'二月'"), QStringLiteral("''")}));
    QCOMPARE(opener.label->text(), QString());
}

void TstPlansGui::remarkLeftAsShown_data()
{
    QTest::addColumn<QString>("other"); // what another program writes while the dialog is open
    QTest::newRow("line ends kept") << QString();
    QTest::newRow("changed meanwhile") << QStringLiteral("改过");
}

// A stored remark with Windows line ends, left as the box shows it: nothing is written and no
// question asked, whatever another program wrote meanwhile; the opener's label shows what the file
// holds.
void TstPlansGui::remarkLeftAsShown()
{
    QFETCH(QString, other);
    PlanBase p;
    set_shared_connection(p.db());
    p.exec(QStringLiteral("INSERT INTO byjh1_ml (jhbh,jhsj,bz) VALUES (3,'2024-03-31',?)"), {QStringLiteral("一行\r\n二行")});
    DbError err;
    Connection second = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    FakeMonthWindow opener(formOf(QStringLiteral("form_byjh1")));
    opener.il_id = 3;
    msg::Script shown;
    caller_tag() = QStringLiteral("form_byjh1");
    Form_byss2_bz dialog(&opener);
    dialog.show();
    if (!other.isEmpty())
        test::mustExec(second.db(), QStringLiteral("UPDATE byjh1_ml SET bz=? WHERE jhbh=3"), {other});
    dialog.Command1_Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(shown.texts(), QStringList());
    const QString stored = other.isEmpty() ? QStringLiteral("一行\r\n二行") : other;
    QCOMPARE(p.value(QStringLiteral("SELECT bz FROM byjh1_ml WHERE jhbh=3")).toString(), stored);
    QCOMPARE(opener.label->text(), stored);
}

void TstPlansGui::remarkNotSaved_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("lubrication execution") << "form_rhss" << QStringList{QStringLiteral("保存出错！"), QStringLiteral("refused")};
    QTest::newRow("spot-inspection execution") << "form_djss" << QStringList{QStringLiteral("refused")};
    QTest::newRow("another window") << "form_djdy" << QStringList();
}

void TstPlansGui::remarkNotSaved()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, boxes);
    PlanBase p;
    set_shared_connection(p.db());
    for (const char *t : {"rhjh_ml", "djjh_ml"}) {
        p.exec(QStringLiteral("INSERT INTO %1 (jhbh,jhsj,bz) VALUES (1,'2024-03-31','旧')").arg(QLatin1String(t)));
        p.exec(QStringLiteral("CREATE TEMP TRIGGER no_%1 BEFORE UPDATE ON main.%1 BEGIN SELECT RAISE(ABORT,'refused'); END")
                   .arg(QLatin1String(t)));
    }
    FakeMonthWindow opener(formOf(tag));
    opener.il_id = 1;
    opener.label->setText(QStringLiteral("旧"));
    msg::Script shown;
    caller_tag() = tag;
    Form_byss2_bz dialog(&opener);
    dialog.show();
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("Text_bz"))->setPlainText(QStringLiteral("新"));
    dialog.Command1_Click();
    // The dialog closes all the same; the label keeps the remark that is stored.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(opener.label->text(), QStringLiteral("旧"));
    QCOMPARE(shown.count(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY2(shown.shown().at(i).text.contains(boxes.at(i)), qPrintable(shown.shown().at(i).text));
        QCOMPARE(shown.shown().at(i).title, msg::kTitleOperation);
    }
    QCOMPARE(p.column(QStringLiteral("SELECT bz FROM rhjh_ml UNION ALL SELECT bz FROM djjh_ml")),
             (QStringList{QStringLiteral("旧"), QStringLiteral("旧")}));
}

void TstPlansGui::maintenanceItemPicker()
{
    PlanBase p;
    set_shared_connection(p.db());
    const qint32 m = p.machine(QStringLiteral("ABC-1"), p.shop);
    p.exec(QStringLiteral("INSERT INTO by2_xmdy (nbbh,xmbh,xmmc,byyq,zrz) VALUES ('ABC','01','清洁','',''),"
                          "('ABC','0101','擦拭','无油污','王'),('ABC','0102','除锈','','')"));
    p.exec(QStringLiteral("INSERT INTO byjh2_ml (jhbh,jhsj,bz) VALUES (1,'2024-03-31','')"));
    p.exec(QStringLiteral("INSERT INTO byjh2_mx (jhbh,sbnm,byqk) VALUES (1,?,'未实施')"), {m});
    p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc) VALUES (1,?,'0102','除锈')"), {m});

    FakeRecordWindow record;
    record.il_jhbh = 1;
    record.il_dates = {QStringLiteral("2024-03-31")}; // the plan as its window listed it
    record.il_sbnm = m;
    record.is_sbbh = QStringLiteral("ABC-1");
    record.no->setText(QStringLiteral("ABC-1"));
    record.name->setText(QStringLiteral("设备ABC-1"));
    record.rows = 3;
    caller_tag() = QStringLiteral("form_byss2_qk");
    Form_byss2_gain dialog(&record);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("保养情况选择——ABC-1  设备ABC-1"));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QCOMPARE(nodes(tree), (QStringList{QStringLiteral("01  清洁 [ ]"), QStringLiteral("0101  擦拭 [ ]"),
                                       QStringLiteral("0102  除锈 held")}));
    QVERIFY(tree->topLevelItem(0)->isExpanded());

    tick(tree, {QStringLiteral("01"), QStringLiteral("0101")});
    dialog.Command1_Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(p.column(QStringLiteral("SELECT xmbh||'|'||xmmc||'|'||byyq||'|'||zrz FROM byjh2_qk WHERE xmbh<>'0102' ORDER BY main_id")),
             (QStringList{QStringLiteral("01|清洁||"), QStringLiteral("0101|擦拭|无油污|王")}));
    QCOMPARE(record.calls, (QStringList{QStringLiteral("requery"), QStringLiteral("allowUpdate 1")}));

    // A machine without items: an empty tree, and "确  定" only closes.
    FakeRecordWindow bare;
    bare.il_jhbh = 1;
    bare.il_dates = {QStringLiteral("2024-03-31")};
    bare.il_sbnm = p.machine(QStringLiteral("Z9"), p.shop);
    bare.is_sbbh = QStringLiteral("Z9");
    Form_byss2_gain empty(&bare);
    empty.show();
    empty.Command1_Click();
    QVERIFY(!empty.isVisible());
    QVERIFY(bare.calls.isEmpty());
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM byjh2_qk")).toInt(), 3);
}

void TstPlansGui::heldGroupKeepsItsItems()
{
    PlanBase p;
    set_shared_connection(p.db());
    const qint32 m = p.machine(QStringLiteral("ABC-1"), p.shop);
    p.exec(QStringLiteral("INSERT INTO by2_xmdy (nbbh,xmbh,xmmc,byyq,zrz) VALUES ('ABC','01','清洁','',''),"
                          "('ABC','0101','擦拭','','')"));
    p.exec(QStringLiteral("INSERT INTO byjh2_ml (jhbh,jhsj,bz) VALUES (1,'2024-03-31','')"));
    p.exec(QStringLiteral("INSERT INTO byjh2_mx (jhbh,sbnm,byqk) VALUES (1,?,'未实施')"), {m});
    p.exec(QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc) VALUES (1,?,'01','清洁')"), {m});
    FakeRecordWindow record;
    record.il_jhbh = 1;
    record.il_dates = {QStringLiteral("2024-03-31")}; // the plan as its window listed it
    record.il_sbnm = m;
    record.is_sbbh = QStringLiteral("ABC-1");
    caller_tag() = QStringLiteral("form_byss2_qk");
    Form_byss2_gain dialog(&record);
    dialog.show();
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QCOMPARE(nodes(tree), (QStringList{QStringLiteral("01  清洁 held"), QStringLiteral("0101  擦拭 [ ]")}));

    // The record holds the group: its item is still reached and ticked from the keyboard.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("0101  擦拭"));
    QTest::keyClick(tree, Qt::Key_Space);
    QCOMPARE(nodes(tree).last(), QStringLiteral("0101  擦拭 [x]"));
    dialog.Command1_Click();
    QCOMPARE(p.column(QStringLiteral("SELECT xmbh FROM byjh2_qk ORDER BY main_id")), (QStringList{"01", "0101"}));
}

void TstPlansGui::checkpointPicker()
{
    PlanBase p;
    set_shared_connection(p.db());
    fixToday(QDate(2024, 3, 31));
    const qint32 a = p.machine(QStringLiteral("A01"), p.shop);
    p.exec(QStringLiteral("INSERT INTO dj_jcddy (sbnm,jcdbh,jcdmc,jczq,dw,jcrq) VALUES "
                          "(?,'01','主轴',0,'天','2024-01-01'),(?,'0101','温升',1,'月','2024-03-05'),(?,'0102','噪声',1,'月','2024-03-06')"),
           {a, a, a});
    p.exec(QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (2,'2024-04-30','')"));
    p.exec(QStringLiteral("INSERT INTO djjh_mx (jhbh,sbnm,jcdbh,jcqk) VALUES (2,?,'0101','已实施')"), {a});

    FakePointPlan plan(QStringLiteral("Form_djjh"));
    plan.il_id = 2;
    plan.il_dates = {QStringLiteral("2024-04-30")}; // the month as the window listed it
    plan.il_sbnm = a;
    plan.list->entries()->append(MachineRow{a, QStringLiteral("A01"), QStringLiteral("设备A01")}, false);
    plan.list->setCurrentRow(0);
    msg::Script boxes;
    caller_tag() = QStringLiteral("form_djjh");
    Form_byss2_gain dialog(&plan);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("检查点选择——A01         设备A01"));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QCOMPARE(nodes(tree), (QStringList{QStringLiteral("01  主轴 [ ]"), QStringLiteral("0101  温升 held"),
                                       QStringLiteral("0102  噪声 [ ]")}));

    // A failed write keeps the dialog open with its ticks; the next try goes through.
    tick(tree, {QStringLiteral("0102")});
    p.exec(QStringLiteral("CREATE TEMP TRIGGER full BEFORE INSERT ON main.djjh_mx BEGIN SELECT RAISE(ABORT,'disk full'); END"));
    dialog.Command1_Click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.shown().first().title, msg::kTitleOperation);
    QVERIFY(plan.calls.isEmpty());
    QCOMPARE(nodes(tree).last(), QStringLiteral("0102  噪声 [x]"));

    p.exec(QStringLiteral("DROP TRIGGER temp.full"));
    dialog.Command1_Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(p.column(QStringLiteral("SELECT jcdbh||'|'||sybm||'|'||jcdmc||'|'||scjcsj||'|'||jhjcsj||'|'||jcqk FROM djjh_mx "
                                     "WHERE jcdbh='0102'")),
             QStringList{QStringLiteral("0102|一车间|噪声|2024-03-06|2024-05-01|未实施")});
    QCOMPARE(plan.calls, QStringList{QStringLiteral("requery")});
}

QTEST_MAIN(TstPlansGui)
namespace {

// A spot-inspection plan window and its execution window, configured as the care areas configure
// theirs.
constexpr GridColumn kPointColumns[] = {{u"编号", u"r.jcdbh"}, {u"计划检查日期", u"r.jhjcsj", true}};
constexpr PointPlanView kPointPlan{
    Care::Djjh, u"Form_djjh", u"设备检查点检查计划", u"点检计划", kPointColumns, u"",
    {u"Form_djjh_qk", u"检查点内容", u"检查点编号：", u"检查点名称：", u"计划检查日期："},
    u"本点检计划中有设备已经实施，不能删除！", u"是否删除当前点检计划？", u"请在复选框中选择所要删除的点检设备！",
    u"是否删除当前所选的点检设备？", u"    中有检查点已经实施，不能删除！", u"此检查点已经实施，不能删除！",
    u"是否删除当前检查点？",
};
constexpr QStringView kPointStatuses[] = {kNotDone, kDone, kDoneWithProblem};
constexpr ExecutionView kPointExecution{
    Care::Djjh, u"Form_djss", u"点检实施", u"点检实施", kPointStatuses, kPointColumns, u"",
    u"Form_djss_qk", u"设备检查点情况", u"点检情况", u"检查点编号：", u"检查点名称：", u"实际检查日期：", true, nullptr,
    u"Form_djss_define", u"多台设备点检情况统一定义", u"点检情况", u"请在复选框中选择要统一定义的点检设备！", u"", nullptr,
};

// April 2024 with one checkpoint row of A01 and one of B01 (the newest key), neither planned
// on a day nor done; today is 12 April.
struct PointMonth : PlanBase {
    qint32 a = 0, b = 0;
    PointMonth()
    {
        a = machine(QStringLiteral("A01"), shop);
        b = machine(QStringLiteral("B01"), shop);
        exec(QStringLiteral("INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (1,'2024-04-30','')"));
        for (const qint32 m : {a, b})
            exec(QStringLiteral("INSERT INTO djjh_mx (jhbh,sbnm,sybm,jcdbh,jcdmc,jcqk) VALUES (1,?,'一车间','0101','油位','未实施')"),
                 {m});
        set_shared_connection(db());
        fixToday(QDate(2024, 4, 12));
    }
    qint32 rowOf(qint32 m) { return value(QStringLiteral("SELECT main_id FROM djjh_mx WHERE sbnm=?"), {m}).toInt(); }
    // main_id|sbnm|jcdbh|jcqk|jhjcsj|sjjcsj of every row, "-" for Null
    QStringList rows()
    {
        return column(QStringLiteral("SELECT main_id||'|'||sbnm||'|'||jcdbh||'|'||jcqk||'|'||ifnull(jhjcsj,'-')||'|'||"
                                     "ifnull(sjjcsj,'-') FROM djjh_mx ORDER BY main_id"));
    }
};

} // namespace

void TstPlansGui::dayPickedAsShown_data()
{
    QTest::addColumn<QStringList>("keys"); // pressed in the day box: "Up", "Down", or digits typed
    QTest::addColumn<bool>("arrows");      // the up-down's arrows clicked, up then down
    QTest::addColumn<QString>("stored");
    QTest::newRow("left as shown") << QStringList() << false << "-";
    QTest::newRow("stepped on and back") << QStringList{"Up", "Down"} << false << "2024-04-12";
    QTest::newRow("arrows up and back") << QStringList() << true << "2024-04-12";
    QTest::newRow("the day shown typed") << QStringList{"12"} << false << "2024-04-12";
    QTest::newRow("stepped on") << QStringList{"Up"} << false << "2024-04-13";
}

// A row without a planned day shows today's: a day the user stepped or typed is stored even when
// it ends at the day shown; left alone, the row keeps no date.
void TstPlansGui::dayPickedAsShown()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, arrows);
    QFETCH(QString, stored);
    PointMonth p;
    msg::Script boxes;
    PointPlanForm w(kPointPlan, nullptr);
    w.show();
    QCOMPARE(w.il_sbnm, p.a);
    onNextDialog([&](QDialog *d) {
        auto *day = child<QLineEdit>(d, QStringLiteral("Text_day"));
        QCOMPARE(day->text(), QStringLiteral("12"));
        for (const QString &key : keys) {
            if (key == QLatin1String("Up") || key == QLatin1String("Down")) {
                QTest::keyClick(day, key == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
            } else {
                day->selectAll();
                QTest::keyClicks(day, key);
            }
        }
        if (arrows) {
            auto *upDown = child<QWidget>(d, QStringLiteral("UpDown_day"));
            QTest::mouseClick(child<QToolButton>(upDown, QStringLiteral("up")), Qt::LeftButton);
            QTest::mouseClick(child<QToolButton>(upDown, QStringLiteral("down")), Qt::LeftButton);
        }
        qorva::test::click(d, "Command1");
    });
    qorva::test::click(&w, "Command_edit2");
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(p.value(QStringLiteral("SELECT ifnull(jhjcsj,'-') FROM djjh_mx WHERE sbnm=?"), {p.a}).toString(), stored);
}

void TstPlansGui::goneRowReadAgain_data()
{
    QTest::addColumn<QString>("gesture"); // "delete" the row, or move its planned "day"
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("delete") << "delete" << QStringList{QStringLiteral("是否删除当前检查点？"), kRowGoneText};
    QTest::newRow("day") << "day" << QStringList{kRowGoneText};
}

// The window shows B01's row, the newest. Another program deletes it and adds a checkpoint of A01,
// which takes the same key. The window's delete or day says the one text and writes nothing; the
// window then shows what the file holds (B01 has no row left), the day dialog only shows the row
// it read, and the next delete goes through without the text.
void TstPlansGui::goneRowReadAgain()
{
    QFETCH(QString, gesture);
    QFETCH(QStringList, boxes);
    PointMonth p;
    const qint32 key = p.rowOf(p.b);
    PointPlanForm w(kPointPlan, nullptr);
    w.show();
    MachineList *list = child<MachineList>(&w, QStringLiteral("List1"));
    QCOMPARE(list->count(), 2);
    list->setCurrentRow(1);
    QCOMPARE(w.il_sbnm, p.b);
    QCOMPARE(w.currentRowKey(), key);

    DbError err;
    Connection other = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    qorva::test::mustExec(other.db(), QStringLiteral("DELETE FROM djjh_mx WHERE main_id=?"), {key});
    qorva::test::mustExec(other.db(), QStringLiteral("INSERT INTO djjh_mx (jhbh,sbnm,sybm,jcdbh,jcdmc,jcqk) "
                                                     "VALUES (1,?,'一车间','0102','油温','未实施')"),
                          {p.a});
    QCOMPARE(p.rowOf(p.a) < key && p.value(QStringLiteral("SELECT sbnm FROM djjh_mx WHERE main_id=?"), {key}).toInt() == p.a,
             true);
    const QStringList before = p.rows();

    msg::Script shown;
    shown.answer(QMessageBox::Yes);
    if (gesture == QLatin1String("delete")) {
        qorva::test::click(&w, "Command_del2");
    } else {
        onNextDialog([&](QDialog *d) {
            QTest::keyClick(child<QLineEdit>(d, QStringLiteral("Text_day")), Qt::Key_Up);
            auto *ok = child<QPushButton>(d, QStringLiteral("Command1"));
            ok->click();
            QVERIFY(d->isVisible() && !ok->isEnabled());
            d->reject();
        });
        qorva::test::click(&w, "Command_edit2");
    }
    QCOMPARE(shown.texts(), boxes);
    QCOMPARE(p.rows(), before);
    QCOMPARE(list->count(), 1);
    QCOMPARE(w.il_sbnm, p.a);

    // The window reads what the file holds: the next delete is of A01's first row, and says nothing.
    shown.clear();
    shown.answer(QMessageBox::Yes);
    QCOMPARE(w.currentRowKey(), p.rowOf(p.a));
    qorva::test::click(&w, "Command_del2");
    QCOMPARE(shown.texts(), QStringList{QStringLiteral("是否删除当前检查点？")});
    QCOMPARE(p.rows().size(), 1);
}

void TstPlansGui::statusPickedAsShown_data()
{
    QTest::addColumn<QStringList>("clicks"); // the status options clicked, in order
    QTest::addColumn<int>("asked");          // conflict questions, each answered 是
    QTest::addColumn<QString>("row");        // jcqk|sjjcsj of A01's row after "确  定"
    QTest::newRow("left as shown") << QStringList() << 0 << "已实施|2024-04-05";
    QTest::newRow("the one shown clicked") << QStringList{"Option1"} << 1 << "未实施|-";
    QTest::newRow("another and back") << QStringList{"Option2", "Option1"} << 1 << "未实施|-";
}

// The result dialog shows the status of the window's tab. Another program records A01's row as
// done after the window read it: left as shown, the status and day recorded stay; a status the
// user picked is theirs even when it is the one shown, and the question names what is stored.
void TstPlansGui::statusPickedAsShown()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, asked);
    QFETCH(QString, row);
    PointMonth p;
    ExecutionForm w(kPointExecution, nullptr);
    w.show();
    QCOMPARE(w.currentStatus(), kNotDone.toString());
    QCOMPARE(w.currentRowKey(), p.rowOf(p.a));
    DbError err;
    Connection other = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    qorva::test::mustExec(other.db(), QStringLiteral("UPDATE djjh_mx SET jcqk='已实施',sjjcsj='2024-04-05' WHERE sbnm=?"), {p.a});

    msg::Script shown;
    for (int i = 0; i < asked; ++i)
        shown.answer(QMessageBox::Yes);
    onNextDialog([&](QDialog *d) {
        QVERIFY(child<QRadioButton>(d, QStringLiteral("Option1"))->isChecked());
        for (const QString &option : clicks) {
            // on its round box: the option is wider than its text
            auto *b = child<QRadioButton>(d, option);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            QVERIFY(b->isChecked());
        }
        qorva::test::click(d, "Command1");
    });
    qorva::test::click(&w, "Command_edit");
    QCOMPARE(shown.count(), asked);
    QCOMPARE(p.value(QStringLiteral("SELECT jcqk||'|'||ifnull(sjjcsj,'-') FROM djjh_mx WHERE sbnm=?"), {p.a}).toString(), row);
}

// The several-machine result with A01 and B01 ticked; another program deletes B01's rows first.
// The result says the one text and writes nothing; the window drops B01 and keeps A01 ticked, so
// the next "确  定" records A01 without the text.
void TstPlansGui::goneMachineLeavesTheOthers()
{
    PointMonth p;
    ExecutionForm w(kPointExecution, nullptr);
    w.show();
    MachineList *list = w.machineList();
    QCOMPARE(list->count(), 2);
    for (int row = 0; row < 2; ++row)
        list->item(row).setCheckState(Qt::Checked);
    DbError err;
    Connection other = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    qorva::test::mustExec(other.db(), QStringLiteral("DELETE FROM djjh_mx WHERE sbnm=?"), {p.b});

    msg::Script shown;
    QStringList afterFirst;
    onNextDialog([&](QDialog *d) {
        auto *done = child<QRadioButton>(d, QStringLiteral("Option2"));
        QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(8, done->height() / 2));
        qorva::test::click(d, "Command1");
        afterFirst = p.rows();
        QVERIFY(d->isVisible());
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0).checkState(), Qt::Checked);
        qorva::test::click(d, "Command1");
        QVERIFY(!d->isVisible());
    });
    qorva::test::click(&w, "Command_define");
    QCOMPARE(shown.texts(), QStringList{kRowGoneText});
    QCOMPARE(afterFirst, QStringList{QStringLiteral("1|%1|0101|未实施|-|-").arg(p.a)});
    QCOMPARE(p.rows(), QStringList{QStringLiteral("1|%1|0101|已实施|-|2024-04-12").arg(p.a)});
}

#include "tst_plans_gui.moc"
