// tarvel's windows against stand-in openers: the save prompt, the add-equipment picker with the
// planned-day dialog, the condition picker's hand-over, the add-category picker, the main window.
#include "CareFixture.h"
#include "FakeOpeners.h"
#include "dynamic/MachineLists.h"
#include "fixture/Controls.h"
#include "picker/Form_find_sb.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "gui/MessageBox.h"
#include "openers/MachineList.h"
#include "shared/ConditionPicker.h"
#include "shared/Form_bydy_lbadd.h"
#include "shared/Form_bydy_sbadd.h"
#include "shared/Form_byjh2_sj.h"
#include "shared/Form_save_cancel.h"
#include "shell/Session.h"
#include "shell/Submain.h"
#include "shell/TarvelMain.h"
#include "shell/WindowCatalog.h"
#include "shell/form_main.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace qorva;
using namespace qorva::test;
using namespace tarvel;

namespace {

// Looks the candidate list up by its object name on each call; findChild gives nullptr when no
// child has that name, and the tests dereference the result at once.
MachineList *candidates(Form_bydy_sbadd &picker) { return picker.findChild<MachineList *>(QStringLiteral("List1")); }

// Every test works on 31 May 2026 (after its fixture, which starts from the real date).
void fixToday() { Clock::setFixed(QDateTime(QDate(2026, 5, 31), QTime(9, 0))); }

} // namespace

// Each private slot is one Qt Test case, run in declaration order; a slot with a _data partner is
// run once per row of its table.
class TstDynamicGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, so a date fixed by fixToday
    // never reaches the next case.
    void cleanup() { Clock::reset(); }
    void savePrompt();
    void addToDefinitionList();
    void failedAddLeavesOpenerAsBefore();
    void addToPointPlan();
    void addToMaintenancePlans();
    // Supplies the rows for pickerNotAsListed: the opener's caller tag, the statements another
    // connection runs, and the candidates listed and ticked afterwards.
    void pickerNotAsListed_data();
    void pickerNotAsListed();
    void conditionPickerRefillsOpener();
    void addCategoryPicker();
    void mainWindowFollowsRights();
    void startWithoutDatabase();
    void machineListModel();
    void fixedDialogsAndMainWindow();
};

// The prompt must be built while caller_tag() names the opener. The tag it read then decides which
// of its buttons call a saver on the opener.
void TstDynamicGui::savePrompt()
{
    // While this Script lives, message boxes are recorded and answered instead of being shown, so
    // the test never blocks.
    msg::Script boxes;
    FakeDefinitionWindow opener(QStringLiteral("Form_djdy"));
    caller_tag() = QStringLiteral("form_djdy");
    Form_save_cancel prompt(&opener);
    caller_tag() = QStringLiteral("form_other"); // the prompt keeps the tag it found
    prompt.show();
    // close() returns false: the prompt refuses to close. fixedDialogsAndMainWindow checks that it
    // has no close button.
    QVERIFY(!prompt.close()); // no close box
    // For the form_djdy tag, Command2 asks the opener to "save_and_add" and then hides the prompt.
    prompt.Command2_Click();
    QCOMPARE(opener.saves, QStringList{QStringLiteral("save_and_add")});
    QVERIFY(!prompt.isVisible());

    // A window without savers among the tags: the save buttons do nothing.
    FakeDefinitionWindow hours(QStringLiteral("Form_tsdy"));
    caller_tag() = QStringLiteral("form_tsdy");
    Form_save_cancel other(&hours);
    other.show();
    // Form_tsdy has no savers, so Command1 neither saves nor hides. Command3 hides the prompt and
    // calls nothing on the opener.
    other.Command1_Click();
    QVERIFY(other.isVisible());
    other.Command3_Click();
    QVERIFY(!other.isVisible());
    QVERIFY(hours.saves.isEmpty());
}

void TstDynamicGui::addToDefinitionList()
{
    CareFixture f;
    // The picker reads its candidates in its constructor, so the shared connection and the fixed
    // date have to be in place before it is built.
    set_shared_connection(f.db());
    fixToday();
    FakeDefinitionWindow opener(QStringLiteral("Form_djdy"));
    // P01 (key 2, unticked) is already in the opener's list. It never shows up among the
    // candidates, under either option.
    appendMachineEntry(opener.list1, QStringLiteral("P01         设备P01"), 2, false);
    caller_tag() = QStringLiteral("form_djdy");
    Form_bydy_sbadd picker(&opener);
    // With the default option only P00 is offered. Option_all then widens the list to three
    // machines.
    QCOMPARE(numbersOf(candidates(picker)), QStringList{QStringLiteral("P00")});
    picker.findChild<QRadioButton *>(QStringLiteral("Option_all"))->setChecked(true);
    picker.Option_Click();
    QCOMPARE(numbersOf(candidates(picker)), (QStringList{QStringLiteral("P00"), QStringLiteral("P04"), QStringLiteral("P06")}));
    candidates(picker)->setCurrentRow(1);
    // Command_sel ticks every candidate. The current row stays where it was (row 1).
    picker.Command_sel_Click();
    QCOMPARE(candidates(picker)->currentRow(), 1);

    // Command1 accepts the dialog and writes one dj_jcddy row per ticked machine. Each row gets
    // point code '00' and today's date: 3 rows for keys 4, 5 and 6.
    picker.Command1_Click();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(count(f.db(), QStringLiteral("dj_jcddy"), QStringLiteral("sbnm IN (4,5,6) AND jcdbh='00' AND jcrq='2026-05-31'")), 3);
    // The opener's list now has 4 entries: P01 stays unticked, and the three machines just added
    // come in ticked.
    QCOMPARE(numbersOf(opener.list1, true), (QStringList{QStringLiteral("P00"), QStringLiteral("P04"), QStringLiteral("P06")}));
    QCOMPARE(machineKey(opener.list1->item(1)), 5);
    // After the add the opener's list is selectable, its List1 handler has been run once, and its
    // edit and list buttons are enabled. Command_del1 stays off.
    QVERIFY(opener.ib_listselect);
    QCOMPARE(opener.clicks, QStringList{QStringLiteral("List1")});
    for (const char *name : {"edit", "Command_del", "Command_selall", "Command_selnone", "Command_filter", "Command_all"})
        QVERIFY2(opener.isOn(QString::fromLatin1(name)), name);
    QVERIFY(!opener.isOn(QStringLiteral("Command_del1")));

    // Nothing ticked: the picker closes and writes nothing.
    Form_bydy_sbadd again(&opener);
    // With nothing ticked, OK still accepts but adds nothing, so the opener keeps its 4 entries.
    again.Command_none_Click();
    again.Command1_Click();
    QCOMPARE(again.result(), int(QDialog::Accepted));
    QCOMPARE(opener.list1->count(), 4);
}

void TstDynamicGui::failedAddLeavesOpenerAsBefore()
{
    CareFixture f;
    set_shared_connection(f.db());
    fixToday();
    // The temporary trigger aborts an insert into wh_xmdy for machine 6, with a text of its own.
    // That makes the third of the three ticked machines fail.
    mustExec(f.db(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.wh_xmdy WHEN NEW.sbnm = 6 "
                                    "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END"));
    msg::Script boxes;
    FakeDefinitionWindow opener(QStringLiteral("Form_whdy"));
    appendMachineEntry(opener.list1, QStringLiteral("P01         设备P01"), 2, false);
    caller_tag() = QStringLiteral("form_whdy");
    Form_bydy_sbadd picker(&opener);
    picker.findChild<QRadioButton *>(QStringLiteral("Option_all"))->setChecked(true);
    picker.Option_Click();
    picker.Command_sel_Click();
    // The picker is shown first so that the visibility check after the failed OK means something:
    // a failure leaves the picker open.
    picker.show();
    picker.Command1_Click();

    // The database error's text reaches the user. The candidates keep their ticks, and the opener
    // is as it was: only P01, and edit off.
    QVERIFY(boxes.lastText().contains(QStringLiteral("拒绝写入")));
    QVERIFY(picker.isVisible());
    QCOMPARE(numbersOf(candidates(picker), true), (QStringList{QStringLiteral("P00"), QStringLiteral("P04"), QStringLiteral("P06")}));
    QCOMPARE(numbersOf(opener.list1), QStringList{QStringLiteral("P01")});
    QVERIFY(opener.ib_listselect);
    QVERIFY(!opener.isOn(QStringLiteral("edit")));
    // No wh_bz rows exist for any of the three machines, so the writes made for machines 4 and 5
    // before the refusal did not remain.
    QCOMPARE(count(f.db(), QStringLiteral("wh_bz"), QStringLiteral("sbnm IN (4,5,6)")), 0);
}

void TstDynamicGui::addToPointPlan()
{
    CareFixture f;
    set_shared_connection(f.db());
    fixToday();
    msg::Script boxes;
    FakePointPlanWindow plan(QStringLiteral("Form_djjh"));
    plan.il_id = 1;
    plan.il_dates = {QStringLiteral("2026-04-30")}; // the month as the window listed it
    appendMachineEntry(plan.list, QStringLiteral("P01         设备P01"), 2, false);
    caller_tag() = QStringLiteral("form_djjh");
    Form_bydy_sbadd picker(&plan);
    // For a point-plan opener the Frame1 group box is disabled. The candidates are the machines
    // not yet in plan 1: P02 and P03.
    QVERIFY(!picker.findChild<QGroupBox *>(QStringLiteral("Frame1"))->isEnabled());
    QCOMPARE(numbersOf(candidates(picker)), (QStringList{QStringLiteral("P02"), QStringLiteral("P03")}));

    // P03 has no department: the add stops, names it, and the plan window is as before.
    picker.show();
    picker.Command_sel_Click();
    // The whole add is refused because P03 lacks a department. The message names P03 by number and
    // name, the plan list keeps its single entry, and djjh_mx keeps the fixture's one row.
    picker.Command1_Click();
    QVERIFY(picker.isVisible());
    QVERIFY(boxes.lastText().contains(QStringLiteral("P03 设备P03")));
    QCOMPARE(plan.list->count(), 1);
    QVERIFY(plan.ib_listselect);
    QCOMPARE(count(f.db(), QStringLiteral("djjh_mx")), 1);

    // Leaves only P02 ticked, so the retried add no longer meets P03.
    tick(candidates(picker), {QStringLiteral("P02")});
    picker.Command1_Click();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // Adding P02 (machine 3) writes five djjh_mx rows, all dated 2026-05-01.
    QCOMPARE(count(f.db(), QStringLiteral("djjh_mx"), QStringLiteral("sbnm=3 AND jhjcsj='2026-05-01'")), 5);
    QCOMPARE(numbersOf(plan.list, true), QStringList{QStringLiteral("P02")});
    // The label reads "2", which matches the two entries now in the plan list (P01 and P02).
    QCOMPARE(plan.label->text(), QStringLiteral("2"));
    // The opener is driven in this order: its List1 click, then its command buttons are enabled,
    // then printing is enabled.
    QCOMPARE(plan.calls, (QStringList{QStringLiteral("List1_Click"), QStringLiteral("cmd_enabled 1"),
                                      QStringLiteral("print_enabled 1")}));
}

void TstDynamicGui::addToMaintenancePlans()
{
    CareFixture f;
    set_shared_connection(f.db());
    fixToday();
    msg::Script boxes;

    // Level 1: the planned-day dialog closed without "确  定" keeps today's date.
    FakeMaintenancePlanWindow plan1(QStringLiteral("Form_byjh1"));
    plan1.il_id = 1;
    plan1.il_dates = {QStringLiteral("2026-04-30")}; // the month as the window listed it
    caller_tag() = QStringLiteral("form_byjh1");
    Form_bydy_sbadd picker1(&plan1);
    // The level-1 candidates come in the order P03, P02, not sorted by number.
    QCOMPARE(numbersOf(candidates(picker1)), (QStringList{QStringLiteral("P03"), QStringLiteral("P02")}));
    picker1.Command_sel_Click();
    QString shownDay;
    // The handler runs on the planned-day dialog that Command1 opens modally. It records the year,
    // month and day shown, then rejects the dialog.
    onNextModal([&](QWidget *w) {
        shownDay = w->findChild<QLabel *>(QStringLiteral("Label_year"))->text() + QLatin1Char('.')
            + w->findChild<QLabel *>(QStringLiteral("Label_month"))->text() + QLatin1Char('.')
            + w->findChild<QLineEdit *>(QStringLiteral("Text_day"))->text();
        static_cast<QDialog *>(w)->reject();
    });
    picker1.Command1_Click();
    QCOMPARE(shownDay, QStringLiteral("2026.4.30")); // the last day of April, not past it
    QCOMPARE(picker1.result(), int(QDialog::Accepted));
    // Because the dialog was rejected, P02 (machine 3) is planned for today, 2026-05-31. P03 is
    // left out, and only one byjh1_mx row is written.
    QCOMPARE(count(f.db(), QStringLiteral("byjh1_mx"), QStringLiteral("sbnm=3 AND jhbysj='2026-05-31'")), 1);
    // The plan window is told to reload plan 1 and then to find machine 3, the one just added.
    QCOMPARE(plan1.calls, (QStringList{QStringLiteral("retrieve_jhmx 1"), QStringLiteral("find 3")}));
    QVERIFY(boxes.lastText().contains(QStringLiteral("P03 设备P03"))); // named, not skipped silently

    // Level 2: "确  定" on the 31st in a 30-day month gives the month's last day.
    FakeMaintenancePlanWindow plan2(QStringLiteral("Form_byjh2"));
    plan2.il_id = 1;
    plan2.il_dates = {QStringLiteral("2026-04-30")}; // the month as the window listed it
    caller_tag() = QStringLiteral("form_byjh2");
    Form_bydy_sbadd picker2(&plan2);
    tick(candidates(picker2), {QStringLiteral("P02")});
    // This time the dialog's own OK handler is pressed, so the date it proposes is taken.
    onNextModal([](QWidget *w) { static_cast<Form_byjh2_sj *>(w)->Command1_Click(); });
    picker2.Command1_Click();
    QCOMPARE(picker2.idt_date, QDate(2026, 4, 30)); // inside the plan month
    QCOMPARE(count(f.db(), QStringLiteral("byjh2_mx"), QStringLiteral("sbnm=3 AND jhbysj='2026-04-30'")), 1);

    // The up-down control stops at the month's last day.
    caller_tag() = QStringLiteral("form_byjh2");
    // The day dialog reads caller_tag() too, so the tag is set to form_byjh2 again before it is
    // built under picker2.
    Form_byjh2_sj day(&picker2);
    auto *updown = day.findChild<UpDownControl *>(QStringLiteral("UpDown_day"));
    // For April the up-down maximum is 30. A step up from 30 leaves the day at 30, and the chosen
    // date stays 2026-04-30.
    QCOMPARE(updown->maximum(), 30);
    updown->stepUp();
    QCOMPARE(day.findChild<QLineEdit *>(QStringLiteral("Text_day"))->text(), QStringLiteral("30"));
    QCOMPARE(day.chosenDate(), QDate(2026, 4, 30));
}

void TstDynamicGui::pickerNotAsListed_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("listed");  // the candidates the picker lists afterwards, "" closed
    QTest::addColumn<QStringList>("ticked");  // of them, ticked
    // In each row, the machine that another connection renumbers or deletes loses its tick, or
    // disappears. The machines it leaves alone keep theirs.
    QTest::newRow("definition, machine renumbered")
        << "form_djdy" << "UPDATE basedata SET EQUIPMENTNO='P09' WHERE EQUIPMENTID=4"
        << QStringList{"P00", "P06", "P09"} << QStringList{"P00", "P06"};
    QTest::newRow("definition, machine deleted")
        << "form_djdy" << "DELETE FROM basedata WHERE EQUIPMENTID=4" << QStringList{"P00", "P06"} << QStringList{"P00", "P06"};
    QTest::newRow("spot-inspection plan, machine renumbered")
        << "form_djjh" << "UPDATE basedata SET EQUIPMENTNO='P09' WHERE EQUIPMENTID=3" << QStringList{"P01", "P03", "P09"}
        << QStringList{"P01", "P03"};
    // Deleting and re-inserting plan 1's heading under the same number makes the plan no longer
    // the one listed. Empty "listed" means the picker is expected to close.
    QTest::newRow("spot-inspection plan, month made again")
        << "form_djjh" << "DELETE FROM djjh_ml WHERE jhbh=1; INSERT INTO djjh_ml (jhbh,jhsj,bz) VALUES (1,'2026-05-31','')"
        << QStringList() << QStringList();
}

// All the candidates ticked, another program renumbers or deletes one of them, or makes the plan
// again under its number, before 确定: the one text, nothing written. The picker reads its
// candidates again, the machines still listed as they were keeping their ticks; for a plan no
// longer the one listed it closes.
void TstDynamicGui::pickerNotAsListed()
{
    QFETCH(QString, tag);
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, ticked);
    CareFixture f;
    set_shared_connection(f.db());
    fixToday();
    // Empties the plan detail so that the checks at the end start from zero rows. It also means no
    // machine of the plan is already listed in it.
    mustExec(f.db(), QStringLiteral("DELETE FROM djjh_mx"));
    FakeDefinitionWindow definitions(QStringLiteral("Form_djdy"));
    FakePointPlanWindow plan(QStringLiteral("Form_djjh"));
    plan.il_id = 1;
    plan.il_dates = {QStringLiteral("2026-04-30")};
    caller_tag() = tag;
    // The tag decides which opener the picker is built for: the definition window or the point
    // plan.
    QWidget *opener = tag == QLatin1String("form_djdy") ? static_cast<QWidget *>(&definitions) : &plan;
    Form_bydy_sbadd picker(opener);
    if (tag == QLatin1String("form_djdy")) {
        picker.findChild<QRadioButton *>(QStringLiteral("Option_all"))->setChecked(true);
        picker.Option_Click();
    } else {
        // Gives P03 (EQUIPMENTID 1) a department. Without it, the plan add would stop on P03's
        // missing department (as in addToPointPlan) before reaching the change under test.
        mustExec(f.db(), QStringLiteral("UPDATE basedata SET BMNM=? WHERE EQUIPMENTID=1"), {f.shop}); // P03 has one now
    }
    picker.Command_sel_Click();
    picker.show();
    DbError err;
    // A second connection to the same base plays the other program. Its statements run after the
    // picker has listed and ticked its candidates.
    Connection other = Connection::openEquipment(f.base.base(), &err);
    QVERIFY(!err);
    for (const QString &statement : meanwhile.split(QStringLiteral("; ")))
        mustExec(other.db(), statement);
    // Created just before OK, so boxes holds only what that click shows: exactly one kRowGoneText.
    msg::Script boxes;
    picker.Command1_Click();

    QCOMPARE(boxes.texts(), QStringList{kRowGoneText});
    QCOMPARE(count(f.db(), QStringLiteral("dj_jcddy"), QStringLiteral("sbnm IN (4,5,6)")), 0);
    QCOMPARE(count(f.db(), QStringLiteral("djjh_mx")), 0);
    // Neither opener received an entry. The renumbered or deleted machine blocks the whole add.
    QCOMPARE(definitions.list1->count() + plan.list->count(), 0);
    QCOMPARE(picker.isVisible(), !listed.isEmpty());
    if (listed.isEmpty())
        return;
    QCOMPARE(numbersOf(candidates(picker)), listed);
    QCOMPARE(numbersOf(candidates(picker), true), ticked);
}

void TstDynamicGui::conditionPickerRefillsOpener()
{
    CareFixture f;
    set_shared_connection(f.db());
    fixToday();

    FakeDefinitionWindow opener(QStringLiteral("Form_djdy"));
    caller_tag() = QStringLiteral("form_djdy");
    // The condition dialog works on the fixture's database and hands its result to
    // dispatchCondition. The caller tag set above picks which list that refills.
    Form_find_sb dialog(f.db(), &opener, &dispatchCondition);
    auto *number = dialog.findChild<QLineEdit *>(QStringLiteral("Text2(0)"));
    // Lower-case "p0%" still finds P01 and P02, so the match ignores case here.
    number->setText(QStringLiteral("p0%"));
    dialog.cmdFind1_Click();
    QCOMPARE(numbersOf(opener.list1), (QStringList{QStringLiteral("P01"), QStringLiteral("P02")})); // P03: no department
    QVERIFY(opener.ib_filter);
    // The refilled list selects row 0, and the opener's List1 handler runs once.
    QCOMPARE(opener.list1->currentRow(), 0);
    QCOMPARE(opener.clicks, QStringList{QStringLiteral("List1")});
    QVERIFY(opener.isOn(QStringLiteral("edit")) && opener.isOn(QStringLiteral("Command_filter")));

    // A condition that matches nothing clears List1, which is recorded as "clear List1", and
    // switches the edit and list buttons off.
    number->setText(QStringLiteral("X%"));
    dialog.cmdFind1_Click();
    QCOMPARE(opener.list1->count(), 0);
    QCOMPARE(opener.clicks.last(), QStringLiteral("clear List1"));
    for (const char *name : {"edit", "Command_del", "Command_selall", "Command_selnone", "Command_filter"})
        QVERIFY2(!opener.isOn(QString::fromLatin1(name)), name);

    // The items list of the level-2 maintenance window.
    FakeDefinitionWindow bydy(QStringLiteral("Form_bydy"));
    bydy.is_string = QStringLiteral("by2");
    // The form_bydy_list2 tag aims the condition at List2 with its own flag ib_filter1, leaving
    // ib_filter and List1 alone. The dialog needs the window's is_string "by2" as well.
    caller_tag() = QStringLiteral("form_bydy_list2");
    Form_find_sb second(f.db(), &bydy, &dispatchCondition);
    second.is_string = bydy.is_string;
    second.cmdFind1_Click();
    QCOMPARE(numbersOf(bydy.list2), (QStringList{QStringLiteral("P01"), QStringLiteral("P02")}));
    QVERIFY(bydy.ib_filter1 && !bydy.ib_filter);
    QCOMPARE(bydy.clicks, QStringList{QStringLiteral("List2")});
    QVERIFY(bydy.isOn(QStringLiteral("Command_filter1")));

    // The add-equipment picker takes the condition and rebuilds its list.
    FakeDefinitionWindow points(QStringLiteral("Form_rhdy"));
    caller_tag() = QStringLiteral("form_rhdy");
    Form_bydy_sbadd picker(&points);
    picker.findChild<QRadioButton *>(QStringLiteral("Option_all"))->setChecked(true);
    picker.Option_Click();
    // With the tag form_bydy_sbadd, the condition goes to the add-equipment picker. The picker
    // stores it in is_condition and rebuilds its candidates.
    caller_tag() = QStringLiteral("form_bydy_sbadd");
    Form_find_sb filter(f.db(), &picker, &dispatchCondition);
    auto *depart = filter.findChild<QComboBox *>(QStringLiteral("Combo3"));
    // Choosing the department 一车间 narrows the three Option_all candidates to P00 and P04.
    depart->setCurrentIndex(depart->findText(QStringLiteral("一车间")));
    filter.cmdFind1_Click();
    QCOMPARE(numbersOf(candidates(picker)), (QStringList{QStringLiteral("P00"), QStringLiteral("P04")}));
    // Command_all drops the condition and lists all three candidates again.
    picker.Command_all_Click();
    QVERIFY(picker.is_condition.isEmpty());
    QCOMPARE(candidates(picker)->count(), 3);
}

void TstDynamicGui::addCategoryPicker()
{
    TempBase t;
    QSqlDatabase db = t.equipment();
    set_shared_connection(db);
    // Codes nest by prefix: 201 and 202 sit under 20, which sits under 2. Each name is 类 plus the
    // code.
    for (const char *c : {"1", "2", "20", "201", "202"})
        t.addCategory(QString::fromLatin1(c), QStringLiteral("类") + QString::fromLatin1(c));
    // Category 1 already has a level-2 item, so the picker offers only the branch of category 2.
    mustExec(db, QStringLiteral("INSERT INTO by2_xmdy (nbbh,xmbh,xmmc) VALUES ('1','00','')"));
    msg::Script boxes;

    FakeDefinitionWindow bydy(QStringLiteral("Form_bydy"));
    bydy.is_string = QStringLiteral("by2");
    // The opener starts with category 1 in its tree, selected as its current node.
    addCategoryNode(bydy.tree, QStringLiteral("1"), QStringLiteral("类1"));
    bydy.is_lbbh = QStringLiteral("1");
    bydy.ib_node = true;
    bydy.tree->setCurrentItem(bydy.tree->topLevelItem(0));

    caller_tag() = QStringLiteral("form_bydy");
    Form_bydy_lbadd picker(&bydy);
    QCOMPARE(picker.is_string, QStringLiteral("by2"));
    auto *tree = picker.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    auto *ok = picker.findChild<QPushButton *>(QStringLiteral("Command1"));
    QCOMPARE(tree->topLevelItemCount(), 1); // "1" has items of level 2
    QTreeWidgetItem *n201 = findCategoryNode(tree, QStringLiteral("201"));
    QTreeWidgetItem *n20 = findCategoryNode(tree, QStringLiteral("20"));
    // OK is disabled while nothing is ticked.
    QVERIFY(n201 && n20 && !ok->isEnabled());

    picker.setTicked(n201, true); // ticks 20 and 2 as well
    QCOMPARE(picker.tickedCount(), 3);
    // Unticking a node unticks its descendants but not its ancestors: from 2, 20 and 201 only 2
    // stays ticked. Ticking 201 again brings back all three.
    picker.setTicked(n20, false); // unticks 201, keeps 2
    QCOMPARE(picker.tickedCount(), 1);
    QCOMPARE(n201->checkState(0), Qt::Unchecked);
    QVERIFY(ok->isEnabled());
    picker.setTicked(n201, true);

    // A refused insert: the opener's tree and category stay as they were (the opener is shown the
    // categories only once they are written).
    mustExec(db, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.by2_xmdy WHEN NEW.nbbh = '201' "
                                "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END"));
    picker.show();
    // The refusal keeps the picker open and shows the trigger's text. by2_xmdy keeps its single
    // row, so the rows for 2 and 20 are not kept either.
    picker.Command1_Click();
    QVERIFY(picker.isVisible());
    QVERIFY(boxes.lastText().contains(QStringLiteral("拒绝写入")));
    QCOMPARE(bydy.tree->topLevelItemCount(), 1);
    QCOMPARE(bydy.is_lbbh, QStringLiteral("1"));
    QCOMPARE(bydy.loaded, QStringList());
    QCOMPARE(count(db, QStringLiteral("by2_xmdy")), 1);

    // Dropping the trigger and clearing the record of loads lets the retry's loads be checked on
    // their own.
    mustExec(db, QStringLiteral("DROP TRIGGER temp.refuse"));
    bydy.loaded.clear();
    picker.Command1_Click();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // The opener loads the new categories parent first. It then selects 201 under 20 under 2 and
    // makes 201 its current category.
    QCOMPARE(bydy.loaded, (QStringList{QStringLiteral("2:类2"), QStringLiteral("20:类20"), QStringLiteral("201:类201")}));
    QCOMPARE(categoryCode(bydy.tree->currentItem()), QStringLiteral("201"));
    QCOMPARE(categoryCode(bydy.tree->currentItem()->parent()->parent()), QStringLiteral("2"));
    QVERIFY(bydy.ib_node && bydy.is_lbbh == QStringLiteral("201"));
    QVERIFY(bydy.isOn(QStringLiteral("Command_del2")) && bydy.isOn(QStringLiteral("edit")));
    // Each new category gets one item with code '00' in by2_xmdy, because the opener's is_string
    // is "by2". by1_xmdy is left empty.
    QCOMPARE(count(db, QStringLiteral("by2_xmdy"), QStringLiteral("nbbh IN ('2','20','201') AND xmbh='00'")), 3);
    QCOMPARE(count(db, QStringLiteral("by1_xmdy")), 0);
}

void TstDynamicGui::mainWindowFollowsRights()
{
    TempBase t;
    fixToday();
    // Gives user wang two rights, both under 状态管理.
    t.addUser(QStringLiteral("wang"), QStringLiteral("王"), {},
              {{QStringLiteral("状态管理"), QStringLiteral("设备点检")}, {QStringLiteral("状态管理"), QStringLiteral("运行台时")}});
    msg::Script boxes;
    // Each call opens a new Session and builds a new main window, so every login written below is
    // read afresh. err is not checked.
    auto open = [&] {
        DbError err;
        auto window = std::make_unique<form_main>(Session::open(t.base(), &err));
        return window;
    };

    {
        auto w = open();
        // Form_Load fails and shows 登录错误！ when no login has been written, and likewise for an
        // unknown user.
        QVERIFY(!w->Form_Load()); // nobody logged in
        QCOMPARE(boxes.lastText(), QStringLiteral("登录错误！"));
    }
    writeLogin({QStringLiteral("nobody"), {}, QStringLiteral("2026.05.31")});
    QVERIFY(!open()->Form_Load());
    QCOMPARE(boxes.lastText(), QStringLiteral("登录错误！"));

    // The login "WANG" matches the user "wang", so the user lookup ignores case.
    writeLogin({QStringLiteral("WANG"), {}, QStringLiteral("2026.05.31")});
    auto w = open();
    QVERIFY(w->Form_Load());
    QString enabled;
    // Of the eight care menus, only those at indexes 2 and 6 are enabled for wang's two rights.
    // The m_tc action is enabled regardless.
    for (int i = 0; i < 8; ++i)
        enabled += w->careMenu(i)->menuAction()->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(enabled, QStringLiteral("00100010"));
    QVERIFY(w->menuBar()->findChild<QAction *>(QStringLiteral("m_tc"))->isEnabled());
    // The date label is built from the fixed clock: 2026年05月31日.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("riqi"))->text(), QStringLiteral("2026年05月31日"));

    // A command sets the caller tag and shows its window owned by the main window.
    QWidget *owner = nullptr;
    // Registers a Form_bydy window that records its owner and accepts itself once the event loop
    // runs. That lets runCommand's modal call return.
    registerWindow(QStringLiteral("Form_bydy"), [&](QWidget *o) {
        owner = o;
        auto *d = new QDialog(o);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    // The command m_bydy2 sets the caller tag to "by2" and opens Form_bydy owned by the main
    // window.
    w->runCommand(QStringLiteral("m_bydy2"));
    QCOMPARE(caller_tag(), QStringLiteral("by2"));
    QCOMPARE(owner, w.get());

    // A window not built yet shows a notice.
    QString notice;
    // MenuWXLB shows a notice modal that names the window 维修类别设置. The handler reads the notice and
    // accepts it, and the cursor is an arrow again afterwards.
    onNextModal([&](QWidget *d) {
        notice = d->findChild<QLabel *>(QStringLiteral("Label_notice"))->text();
        static_cast<QDialog *>(d)->accept();
    });
    w->runCommand(QStringLiteral("MenuWXLB"));
    QVERIFY(notice.contains(QStringLiteral("维修类别设置")));
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);

    // The System user gets all eight care menus enabled.
    writeLogin({QStringLiteral("System"), {}, QStringLiteral("2026.05.31")});
    auto all = open();
    QVERIFY(all->Form_Load());
    for (int i = 0; i < 8; ++i)
        QVERIFY(all->careMenu(i)->menuAction()->isEnabled());
}

void TstDynamicGui::startWithoutDatabase()
{
    // An empty folder holds no database. startTarvel fails with exactly one message, titled
    // kTitleOperation.
    QTemporaryDir empty;
    fixToday();
    msg::Script boxes;
    QVERIFY(!startTarvel(empty.path()));
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.lastText().contains(QStringLiteral("找不到数据库文件")));
    QCOMPARE(boxes.shown().last().title, msg::kTitleOperation);
    // No override cursor is left behind after the failed start. today_text() already reflects the
    // fixed clock.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(today_text(), QStringLiteral("2026.05.31"));
}

// The machine list reads its rows when first shown or first asked for them, ticks and removes
// entries as the windows do, and keeps the rows its caller read.
void TstDynamicGui::machineListModel()
{
    MachineList list;
    int fills = 0;
    // The fill is deferred. Nothing is read until the count is first asked for, and asking twice
    // reads only once.
    list.setPendingFill([&] {
        ++fills;
        fillMachineList(&list, {{7, QStringLiteral("A-1"), QStringLiteral("车床")}, {3, QStringLiteral("B-2"), {}},
                                {5, QStringLiteral("C-3"), QStringLiteral("钻床")}});
    });
    QCOMPARE(fills, 0);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.count(), 3);
    QCOMPARE(fills, 1);
    // Each entry's text is the number padded to 12 columns followed by the name: "A-1" plus 9
    // spaces plus "车床". The key is stored under Qt::UserRole.
    QCOMPARE(list.item(0)->text(), QStringLiteral("A-1         车床"));
    QCOMPARE(list.model()->index(2, 0).data(Qt::UserRole).toInt(), 5);

    QSignalSpy current(&list, &MachineList::currentRowChanged);
    list.setCurrentRow(1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(machineKey(list.currentItem()), 3);
    list.item(0)->setCheckState(Qt::Checked);
    // A tick set through the model counts like one set on the item. tickedKeys reports keys in row
    // order (7, then 5).
    QVERIFY(list.model()->setData(list.model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(tickedKeys(&list), (QList<qint32>{7, 5}));
    // entryTexts returns texts in the order of the keys asked for, not in row order.
    QCOMPARE(entryTexts(&list, {5, 7}), (QStringList{QStringLiteral("C-3         钻床"), QStringLiteral("A-1         车床")}));

    QVERIFY(list.entries()->removeTicked()); // the first entry went
    QCOMPARE(list.count(), 1);
    QCOMPARE(machineKey(list.item(0)), 3);
    // An entry built from a row with no name shows only its number. An entry built from text keeps
    // the text as given, with key 11.
    appendMachineEntry(&list, MachineRow{9, QStringLiteral("D-4"), {}}, true);
    appendMachineEntry(&list, QStringLiteral("E-5         磨床"), 11, false);
    QCOMPARE(list.item(1)->text().trimmed(), QStringLiteral("D-4"));
    QCOMPARE(list.item(2)->text(), QStringLiteral("E-5         磨床"));
    list.entries()->truncate(1);
    QCOMPARE(list.count(), 1);
    // After truncate(1) the only entry left, key 3, is unticked, so removeTicked finds nothing and
    // returns false.
    QVERIFY(!list.entries()->removeTicked());
    // a machine added again shows the number and name it is added with now
    appendMachineEntry(&list, MachineRow{9, QStringLiteral("D-4"), QStringLiteral("铣床")}, false);
    QCOMPARE(list.item(1)->text(), QStringLiteral("D-4         铣床"));
    list.entries()->truncate(1);

    // A list read by its keys alone reads number and name a page at a time, when shown.
    MachineRows keys;
    // One hundred keys with no number or name. Their texts are to come from the fetcher.
    for (qint32 k = 1; k <= 100; ++k)
        keys.append({k, {}, {}});
    QList<QList<qint32>> asked;
    // The fetcher is given a page of keys and returns the rows it still finds. Key 70 is left out,
    // as if it had gone.
    list.setFetcher([&](const QList<qint32> &page) {
        asked << page;
        MachineRows rows;
        for (qint32 k : page) {
            if (k != 70) // a machine that has gone since
                rows.append({k, QStringLiteral("N%1").arg(k), QStringLiteral("名%1").arg(k)});
        }
        return rows;
    });
    fillMachineList(&list, keys);
    // Filling with keys alone fetches nothing until rows are read.
    QVERIFY(asked.isEmpty());
    QCOMPARE(list.item(65)->text().simplified(), QStringLiteral("N66 名66"));
    QCOMPARE(list.item(99)->text().simplified(), QStringLiteral("N100 名100"));
    // Reading rows 65 and 99 took a single fetch of 100 - kPage keys.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().size(), 100 - MachineListModel::kPage);
    // The key the fetcher no longer returned keeps its place and its key, with empty text.
    QCOMPARE(list.item(69)->text().trimmed(), QString());
    QCOMPARE(machineKey(list.item(69)), 70);
}

// Fixed dialogs have no minimise or maximise box under a window manager; the main window is
// placed by its frame.
void TstDynamicGui::fixedDialogsAndMainWindow()
{
    CareFixture f;
    set_shared_connection(f.db());
    fixToday();
    msg::Script boxes;
    FakeDefinitionWindow opener(QStringLiteral("Form_djdy"));
    caller_tag() = QStringLiteral("form_djdy");
    Form_save_cancel prompt(&opener);
    Form_bydy_sbadd picker(&opener);
    // The category picker is built under the form_whdy tag, while the prompt and the equipment
    // picker were built under form_djdy.
    caller_tag() = QStringLiteral("form_whdy");
    Form_bydy_lbadd categories(&opener);
    for (QDialog *d : std::initializer_list<QDialog *>{&prompt, &picker, &categories}) {
        const Qt::WindowFlags flags = d->windowFlags();
        QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowMinimizeButtonHint)
                     && !flags.testFlag(Qt::WindowMaximizeButtonHint),
                 qPrintable(d->objectName()));
    }
    // The save prompt has no close button, matching its refusal of close() in savePrompt. The
    // equipment picker keeps its close button.
    QVERIFY(!prompt.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(picker.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    writeLogin({QStringLiteral("System"), {}, QStringLiteral("2026.05.31")});
    DbError err;
    // The main window is built on the fixture's base with System logged in, and after Form_Load it
    // is maximized.
    form_main main(Session::open(f.base.base(), &err));
    QVERIFY(main.Form_Load());
    QVERIFY(main.windowState().testFlag(Qt::WindowMaximized));
}

// The class is declared in this .cpp file, so moc's output has to be included here. QTEST_MAIN
// creates the QApplication and runs the slots.
QTEST_MAIN(TstDynamicGui)
#include "tst_dynamic_gui.moc"
