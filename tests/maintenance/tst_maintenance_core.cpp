// Maintenance definitions without a window: item numbers, effective items, item and schedule
// editing, the several-machine define and the templates.
#include "definitions/core/EffectiveItems.h"
#include "definitions/core/ItemEditor.h"
#include "definitions/core/Templates.h"
#include "definitions/core/WorkList.h"
#include "maintenance/core/MaintenanceStore.h"
#include "maintenance/core/Schedule.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Gbk.h"
#include "core/Transaction.h"
#include "fixture/ListedMachines.h"
#include "fixture/TempBase.h"

#include <QSqlQuery>
#include <QTest>

using namespace qorva;
using namespace tarvel;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;

Q_DECLARE_METATYPE(tarvel::NumberCheck)
Q_DECLARE_METATYPE(tarvel::ScheduleEdit)

namespace {

// Inserts one item row owned by machine `sbnm` into the table "<level>_xmdy", with empty byyq and
// zrz. `level` is spliced into the table name by `arg`, so it must be a table prefix such as "by1"
// or "by2"; the three values go through binds.
void addItem(const QSqlDatabase &db, const QString &level, qint64 sbnm, const QString &xmbh, const QString &xmmc = {})
{
    mustExec(db, QStringLiteral("INSERT INTO %1_xmdy(sbnm,xmbh,xmmc,byyq,zrz) VALUES(?,?,?,'','')").arg(level),
             {sbnm, xmbh, xmmc});
}

// Same table, but the row is owned by the category number `nbbh` and sbnm is left unset. The
// category tests later count such rows with "sbnm IS NULL".
void addCategoryItem(const QSqlDatabase &db, const QString &level, const QString &nbbh, const QString &xmbh)
{
    mustExec(db, QStringLiteral("INSERT INTO %1_xmdy(nbbh,xmbh,xmmc,byyq,zrz) VALUES(?,?,'','','')").arg(level),
             {nbbh, xmbh});
}

// Gives the machine a schedule row with byzq, jhsy, jhtj and jhgs all 0, unit '月' and date
// 2026-01-05. Later tests compare against exactly this state, as "0|月|2026-01-05|0|0|0", to prove
// a row was not written.
void addSchedule(const QSqlDatabase &db, const QString &level, qint64 sbnm)
{
    mustExec(db, QStringLiteral("INSERT INTO %1_sbpymx(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(?,0,'月','2026-01-05',0,0,0)").arg(level),
             {sbnm});
}

// The fixture resets the clock; a test that needs today's date fixes it afterwards.
void fixToday() { Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 0))); }

} // namespace

// Each private slot is a QTest case; a slot ending in _data supplies the rows its namesake runs
// once for. Throughout, `QVERIFY(!call)` means the call returned no error, and `QVERIFY(call)`
// means it refused or failed.
class TstMaintenanceCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbering_data();
    void numbering();
    void effectiveItems();
    void itemEditingOnMachine();
    void itemEditingOnCategoryAndFailure();
    void schedule();
    void scheduleRefusesWhatIsNoNumber_data();
    void scheduleRefusesWhatIsNoNumber();
    void scheduleFieldEditor_data();
    void scheduleFieldEditor();
    void scheduleMachineNotAsListed_data();
    void scheduleMachineNotAsListed();
    void listDeletes();
    void multiMachineDefine();
    void templates();
    void templateApply();
    void templateKindsOfOtherDefinitions();
};

// Each row gives an operation (add, renumber or delete), the numbers already present, the number
// acted on, the typed new number and the NumberCheck expected. A group number has two digits; an
// item has four, and its first two name its group.
void TstMaintenanceCore::numbering_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<NumberCheck>("expected");

    const QStringList only00{"00"};
    // `tree` holds group 01 with items 0101 and 0102, the empty group 02, and the "00" that every
    // list keeps.
    const QStringList tree{"00", "01", "0101", "0102", "02"};
    QTest::newRow("add empty") << "add" << only00 << "" << "" << NumberCheck::Empty;
    QTest::newRow("add 1 digit") << "add" << only00 << "" << "1" << NumberCheck::WrongLength;
    QTest::newRow("add 3 digits") << "add" << only00 << "" << "010" << NumberCheck::WrongLength;
    QTest::newRow("add item without group") << "add" << only00 << "" << "0101" << NumberCheck::GroupMissing;
    QTest::newRow("add group") << "add" << only00 << "" << "01" << NumberCheck::Ok;
    QTest::newRow("add group twice") << "add" << tree << "" << "01" << NumberCheck::GroupExists;
    QTest::newRow("add item of group") << "add" << tree << "" << "0103" << NumberCheck::Ok;
    QTest::newRow("add item twice") << "add" << tree << "" << "0101" << NumberCheck::ItemExists;
    // "0001" is accepted because its group "00" exists.
    QTest::newRow("add item under 00") << "add" << tree << "" << "0001" << NumberCheck::Ok;
    QTest::newRow("renumber 00") << "renumber" << tree << "00" << "03" << NumberCheck::Renumber00;
    // Renumbering "00" to "00" changes nothing, so it is allowed, while any other target is
    // refused.
    QTest::newRow("renumber 00 to itself") << "renumber" << tree << "00" << "00" << NumberCheck::Ok;
    QTest::newRow("renumber group with items") << "renumber" << tree << "01" << "03" << NumberCheck::RenumberGroupHasItems;
    QTest::newRow("renumber empty group") << "renumber" << tree << "02" << "03" << NumberCheck::Ok;
    QTest::newRow("renumber onto group") << "renumber" << tree << "02" << "01" << NumberCheck::GroupExists;
    // A four-digit item renumbered to two digits becomes a new group, which needs no parent.
    QTest::newRow("renumber item to new group") << "renumber" << tree << "0101" << "05" << NumberCheck::Ok;
    QTest::newRow("renumber item, no group") << "renumber" << tree << "0101" << "0301" << NumberCheck::GroupMissing;
    QTest::newRow("renumber item onto item") << "renumber" << tree << "0101" << "0102" << NumberCheck::ItemExists;
    QTest::newRow("renumber to 3 digits") << "renumber" << tree << "0101" << "010" << NumberCheck::WrongLength;
    QTest::newRow("add pasted letters") << "add" << tree << "" << "0a" << NumberCheck::NotDigits;
    QTest::newRow("renumber to pasted text") << "renumber" << tree << "02" << "a1" << NumberCheck::NotDigits;
    QTest::newRow("delete 00") << "delete" << tree << "00" << "" << NumberCheck::Delete00;
    QTest::newRow("delete group with items") << "delete" << tree << "01" << "" << NumberCheck::DeleteGroupHasItems;
    QTest::newRow("delete empty group") << "delete" << tree << "02" << "" << NumberCheck::Ok;
    QTest::newRow("delete item") << "delete" << tree << "0101" << "" << NumberCheck::Ok;
    // Item 0201 is listed before its group, yet still blocks the delete, so the check does not
    // rely on the list's order.
    QTest::newRow("group items in any order") << "delete" << QStringList{"0201", "00", "02"} << "02" << ""
                                              << NumberCheck::DeleteGroupHasItems;
}

// Only add and renumber pass the typed number through normaliseNumber. Delete takes the existing
// number as is, and any op other than add or renumber falls through to checkDelete.
void TstMaintenanceCore::numbering()
{
    QFETCH(QString, op);
    QFETCH(QStringList, numbers);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(NumberCheck, expected);
    if (op == QLatin1String("add"))
        QCOMPARE(checkNew(numbers, normaliseNumber(to)), expected);
    else if (op == QLatin1String("renumber"))
        QCOMPARE(checkRenumber(numbers, from, normaliseNumber(to)), expected);
    else
        QCOMPARE(checkDelete(numbers, from), expected);
}

// Machine 101-7 has no item rows of its own, so its items come from a category named by a prefix
// of its number. Categories 1, 10 and 101 gain a "00" row in turn, and each deeper one takes over
// as the source.
void TstMaintenanceCore::effectiveItems()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    base.addCategory("1", "机床");
    base.addCategory("10", "车床");
    base.addCategory("101", "普通车床");
    const qint64 m = base.addMachine("101-7");
    const qint64 own00 = base.addMachine("1015");
    addItem(db, "by1", own00, "00");
    const MaintenanceStore store(db, "by1");

    // The category code is the first three characters of the machine's pick-list entry. An error
    // is only warned about, so a failed read shows up as a wrong kind or code in the comparisons
    // below.
    auto source = [&](qint64 id, const QString &no) {
        DbError e;
        const EffectiveSource s = store.effectiveSource(id, pickListEntry(no, {}).left(3), &e);
        if (e)
            qWarning() << e.text;
        return s;
    };
    QCOMPARE(source(m, "101-7").kind, EffectiveSource::None);
    QCOMPARE(effectiveLabel(source(m, "101-7")), QStringLiteral("设备保养项目定义——尚无定义"));
    addCategoryItem(db, "by1", "1", "00");
    // With only category "1" holding rows the source is "1"; once "10" and then "101" hold rows,
    // the longest matching prefix wins.
    QCOMPARE(source(m, "101-7").code, QStringLiteral("1"));
    addCategoryItem(db, "by1", "10", "00");
    QCOMPARE(effectiveLabel(source(m, "101-7")), QStringLiteral("设备保养项目定义——设备类别  10  车床"));
    addCategoryItem(db, "by1", "101", "00");
    QCOMPARE(source(m, "101-7").code, QStringLiteral("101"));
    // only the window's level counts, and a machine whose only own row is "00" keeps it
    QCOMPARE(MaintenanceStore(db, "by2").effectiveSource(m, "101").kind, EffectiveSource::None);
    // Machine 1015 also maps to category 101, which holds rows, but its own "00" row makes the
    // source Own: a machine's own rows come before any category.
    QCOMPARE(source(own00, "1015").kind, EffectiveSource::Own);
    // a short number: the blanks of the padded entry are not part of the code
    QCOMPARE(fallbackCategoryCodes(pickListEntry("A", {}).left(3)), QStringList{"A"});
    QCOMPARE(fallbackCategoryCodes("101"), (QStringList{"101", "10", "1"}));

    // the rows shown are those of the source found
    ItemEditor ed(maintenanceKind("by1"), maintenanceKind("by1").definitionTexts);
    ed.setDatabase(db);
    QString select;
    QVariantList binds;
    store.effectiveSelect(source(m, "101-7"), m, &select, &binds);
    QVERIFY(!ed.showReadOnly(select, binds));
    QCOMPARE(ed.model()->numbers(), QStringList{"00"});
    QCOMPARE(ed.owner().kind, ItemOwner::None);
}

// A1 and A2 each own a "00", and A2 also owns "01". This shows that the number rules are checked
// per owner and that writes touch only A1's by2 rows.
void TstMaintenanceCore::itemEditingOnMachine()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 m = base.addMachine("A1");
    const qint64 other = base.addMachine("A2");
    addItem(db, "by2", m, "00");
    addItem(db, "by2", other, "00");
    addItem(db, "by2", other, "01");
    const DefinitionKind &kind = maintenanceKind("by2");
    ItemEditor ed(kind, kind.definitionTexts);
    ed.setDatabase(db);
    QVERIFY(!ed.load(ItemOwner::machine(m, "A1")));
    ed.setEditing(true);
    QCOMPARE(ed.field(0).toString(), QStringLiteral("00"));

    // Starts an add, types the number into field 0 and the name into field 1, then saves. It
    // returns the EditOutcome so callers can read its status and message.
    auto addNew = [&](const QString &number, const QString &name) {
        ed.startAdd();
        ed.userEdit(0, number);
        ed.userEdit(1, name);
        return ed.saveNew();
    };
    // "0101" is refused because its group 01 does not exist yet. The editor stays in adding mode
    // (saveAddFlag false) and keeps the typed name.
    EditOutcome o = addNew("0101", "x");
    QCOMPARE(o.status, EditOutcome::Refused);
    QCOMPARE(o.message, QStringLiteral("项目编号类别不存在！"));
    QVERIFY(!ed.saveAddFlag()); // still adding with the typed texts
    QCOMPARE(ed.field(1).toString(), QStringLiteral("x"));
    // Undo ends the refused add, puts focus on field 1, and leaves nothing pending.
    QVERIFY(ed.undo().focus == 1);
    QVERIFY(ed.saveAddFlag() && !ed.pending());

    // Blanks around the number and name are trimmed on save: " 01 " is stored as "01" and "  润滑  "
    // as "润滑". The new row becomes current.
    QVERIFY(addNew(" 01 ", "  润滑  ").done());
    QCOMPARE(ed.model()->value(ed.current(), 0).toString(), QStringLiteral("01")); // the new row is current
    QCOMPARE(ed.field(1).toString(), QStringLiteral("润滑"));
    QVERIFY(addNew("0101", "加油").done());
    QCOMPARE(column(db, "SELECT xmbh FROM by2_xmdy WHERE sbnm=? ORDER BY xmbh", {m}), (QStringList{"00", "01", "0101"}));
    // The editor writes only to its kind's level, so by1_xmdy stays empty.
    QCOMPARE(count(db, "by1_xmdy"), 0);
    QCOMPARE(count(db, "by2_xmdy", "sbnm=?", {other}), 2); // another owner may hold the same numbers
    QCOMPARE(addNew("01", "").message, QStringLiteral("项目编号类别已经存在！"));
    ed.undo();

    // renumbering: "00" comes back, a group with items keeps its number
    ed.setCurrent(0);
    // Typing into "00" makes the edit pending. While it is pending the grid is disabled and add
    // and delete are off.
    ed.userEdit(0, "03");
    ed.userEdit(1, "通用");
    QVERIFY(ed.pending() && !ed.gridEnabled() && !ed.canAddDelete());
    // The first save refuses the new number and puts "00" back in field 0 with focus on the name.
    // The second save then writes only the name change.
    o = ed.saveEdit();
    QCOMPARE(o.message, QStringLiteral("编号“00”不能修改！"));
    QCOMPARE(ed.field(0).toString(), QStringLiteral("00"));
    QCOMPARE(o.focus, 1);
    QVERIFY(ed.saveEdit().done()); // the name of "00" may change
    QCOMPARE(column(db, "SELECT xmmc FROM by2_xmdy WHERE sbnm=? AND xmbh='00'", {m}), QStringList{"通用"});
    QVERIFY(!ed.pending() && ed.canAddDelete());

    // Group 01 still holds 0101, so both the renumber and the delete are refused, and the field
    // reverts to "01".
    ed.setCurrent(ed.model()->find("01"));
    ed.userEdit(0, "03");
    QCOMPARE(ed.saveEdit().message, QStringLiteral("此保养项目类别中有保养项目，不能修改其编号！"));
    QCOMPARE(ed.field(0).toString(), QStringLiteral("01"));
    QCOMPARE(ed.checkDelete().message, QStringLiteral("此保养项目类别中有保养项目，不能删除！"));
    ed.undo();
    ed.setCurrent(ed.model()->find("0101"));
    // Deleting item 0101 leaves group 01 empty, so the same renumber to 03 now succeeds.
    QVERIFY(ed.deleteCurrent().done());
    ed.setCurrent(ed.model()->find("01"));
    ed.userEdit(0, "03");
    QVERIFY(ed.saveEdit().done());
    QCOMPARE(column(db, "SELECT xmbh FROM by2_xmdy WHERE sbnm=? ORDER BY xmbh", {m}), (QStringList{"00", "03"}));
    ed.setCurrent(0);
    QCOMPARE(ed.checkDelete().message, QStringLiteral("保养项目类别“00”不能删除！"));
}

// The owner is given as " 10 " with blanks. Load finds the row stored under "10", so the code is
// trimmed before use, and the new row is stored with nbbh '10' and no sbnm.
void TstMaintenanceCore::itemEditingOnCategoryAndFailure()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    base.addCategory("10", "车床");
    addCategoryItem(db, "by1", "10", "00");
    const DefinitionKind &kind = maintenanceKind("by1");
    ItemEditor ed(kind, kind.definitionTexts);
    ed.setDatabase(db);
    QVERIFY(!ed.load(ItemOwner::category(" 10 ")));
    QCOMPARE(ed.model()->rowCount(), 1);
    ed.setEditing(true);
    ed.startAdd();
    ed.userEdit(0, "01");
    // The apostrophe is bound as a value, and the count below finds the name stored unchanged.
    ed.userEdit(1, "O'Neil 的项目"); // an apostrophe is a value like any other
    QVERIFY(ed.saveNew().done());
    QCOMPARE(count(db, "by1_xmdy", "nbbh='10' AND sbnm IS NULL AND xmmc=?", {QStringLiteral("O'Neil 的项目")}), 1);

    // a failing write rolls back and keeps the typed texts; undo shows the stored row again
    mustExec(db, "CREATE TRIGGER t_fail BEFORE UPDATE ON by1_xmdy BEGIN SELECT RAISE(ABORT,'写入失败'); END");
    ed.userEdit(1, "新名称");
    const EditOutcome o = ed.saveEdit();
    QCOMPARE(o.status, EditOutcome::Failed);
    QVERIFY(o.error.text.contains(QStringLiteral("写入失败")));
    QVERIFY(ed.pending());
    QCOMPARE(ed.field(1).toString(), QStringLiteral("新名称"));
    QCOMPARE(Transaction::depth(db), 0);
    // Undo discards the failed text and shows the stored name again, both in the field and in the
    // model's row.
    ed.undo();
    QCOMPARE(ed.field(1).toString(), QStringLiteral("O'Neil 的项目"));
    QCOMPARE(ed.model()->value(ed.current(), 1).toString(), QStringLiteral("O'Neil 的项目"));
}

void TstMaintenanceCore::schedule()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 m = base.addMachine("A1");
    addSchedule(db, "by1", m);

    // loadSchedule reads the row stored by addSchedule, so `stored` is true and the unit is '月'.
    ScheduleRow row = loadSchedule(db, "by1", test::listedMachine(db, m));
    QVERIFY(row.stored);
    QCOMPARE(row.dw, QStringLiteral("月"));
    // The first four texts are byzq, jhsy, jhtj and jhgs; the flag with "年" writes the unit, and
    // the false flag leaves the date. The empty byzq and jhgs end as the 0 they were stored with;
    // jhsy becomes 12.5 and jhtj 3.
    ScheduleEdit edit{"", "12.5", "3", "", true, "年", false, {}};
    QVERIFY(!saveSchedule(db, "by1", row, edit));
    QSqlQuery q = sql::run(db, "SELECT byzq,dw,rq,jhsy,jhtj,jhgs FROM by1_sbpymx WHERE sbnm=?", {m});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("年"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("2026-01-05")); // date untouched
    QCOMPARE(q.value(3).toDouble(), 12.5);
    QCOMPARE(q.value(4).toInt(), 3);
    QCOMPARE(q.value(5).toInt(), 0);
    q.finish();
    // "1.5" in the byzq place is refused, as the column takes only a whole number.
    QVERIFY(saveSchedule(db, "by1", row, {"1.5", "", "", "", false, {}, false, {}})); // not a whole number

    // a machine without a row gets a new, unsaved one; the key -1 is never stored
    const qint64 fresh = base.addMachine("A2");
    // A machine without a row gets an unsaved row and nothing is inserted on load. The save
    // inserts byzq 6 with the flagged date 2026-02-01.
    row = loadSchedule(db, "by2", test::listedMachine(db, fresh));
    QVERIFY(!row.stored);
    QCOMPARE(count(db, "by2_sbpymx"), 0);
    QVERIFY(!saveSchedule(db, "by2", row, {"6", "", "", "", true, "月", true, QDate(2026, 2, 1)}));
    QCOMPARE(count(db, "by2_sbpymx", "sbnm=? AND byzq=6 AND rq='2026-02-01'", {fresh}), 1);
    // A row loaded for no machine is refused on save, and the table still holds one row.
    QVERIFY(saveSchedule(db, "by2", loadSchedule(db, "by2", {}), {}));
    QCOMPARE(count(db, "by2_sbpymx"), 1);

    // a machine another program deleted while its new row was on screen gets none
    const qint64 gone = base.addMachine("A3");
    row = loadSchedule(db, "by2", test::listedMachine(db, gone));
    // The machine vanishes from basedata between load and save. The save then reports isRowGone
    // and inserts nothing for it.
    mustExec(db, "DELETE FROM basedata WHERE EQUIPMENTID=?", {gone});
    QVERIFY(saveSchedule(db, "by2", row, {"6", "", "", "", false, {}, false, {}}).isRowGone());
    QCOMPARE(count(db, "by2_sbpymx", "sbnm=?", {gone}), 0);
}

void TstMaintenanceCore::scheduleRefusesWhatIsNoNumber_data()
{
    QTest::addColumn<ScheduleEdit>("edit");
    QTest::addColumn<QString>("caption"); // of the field the refusal names
    const ScheduleEdit ok{"1", "2.5", "3", "4", false, {}, false, {}};
    // Copies a valid edit and replaces one of byzq, jhsy, jhtj or jhgs (index 0 to 3) with pasted
    // text. The row's caption is the field the refusal must name.
    auto with = [&](int field, const char *text) {
        ScheduleEdit e = ok;
        QString *texts[] = {&e.byzq, &e.jhsy, &e.jhtj, &e.jhgs};
        *texts[field] = QString::fromLatin1(text);
        return e;
    };
    // "inf" and "nan" are not finite and "1e999" overflows a double, so none of them is a cost.
    QTest::newRow("cost inf") << with(1, "inf") << "计划保养费用";
    QTest::newRow("cost nan") << with(1, "nan") << "计划保养费用";
    QTest::newRow("cost overflow") << with(1, "1e999") << "计划保养费用";
    QTest::newRow("cycle beyond a whole number") << with(0, "99999999999") << "保养周期";
    QTest::newRow("hours with a point") << with(3, "8.5") << "计划保养工时";
    QTest::newRow("days as words") << with(2, "三") << "计划停机天数";
}

// A pasted text that is no number of the column never reaches the row; the refusal names its
// field.
void TstMaintenanceCore::scheduleRefusesWhatIsNoNumber()
{
    // Each edit is refused with a text starting “caption”的. The stored row keeps all its zeroes,
    // so nothing reached it.
    QFETCH(ScheduleEdit, edit);
    QFETCH(QString, caption);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 m = base.addMachine("A1");
    addSchedule(db, "by1", m);
    const DbError e = saveSchedule(db, "by1", loadSchedule(db, "by1", test::listedMachine(db, m)), edit);
    QVERIFY2(e.text.startsWith(QStringLiteral("“%1”的").arg(caption)), qPrintable(e.text));
    QCOMPARE(count(db, "by1_sbpymx", "sbnm=? AND byzq=0 AND jhsy=0 AND jhtj=0 AND jhgs=0", {m}), 1);
}

// `tag` picks the field through scheduleFieldForTag; the tag "新增" writes the date and unit
// together with any texts given. A refusal row expects no stored result, because nothing is
// applied.
void TstMaintenanceCore::scheduleFieldEditor_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("expected"); // byzq|dw|rq|jhsy|jhtj|jhgs of a ticked machine

    QTest::newRow("cycle") << "保养周期" << "6" << "月" << "" << "" << "6|月|2026-01-05|0|0|0";
    QTest::newRow("cycle empty") << "保养周期" << "" << "月" << "" << "请输入保养周期！" << "";
    QTest::newRow("cycle, unit not in list") << "保养周期" << "6" << "周" << "" << "请输入保养周期单位！" << "";
    // With today fixed at 2026-03-31, the date field writes that date and leaves the other
    // columns.
    QTest::newRow("date") << "最后保养日期" << "" << "月" << "" << "" << "0|月|2026-03-31|0|0|0";
    QTest::newRow("cost") << "计划保养费用" << "" << "月" << "12.5" << "" << "0|月|2026-01-05|12.5|0|0";
    // A cost of "." alone passes the check and is stored as 0.
    QTest::newRow("cost point only") << "计划保养费用" << "" << "月" << "." << "" << "0|月|2026-01-05|0|0|0";
    QTest::newRow("cost empty") << "计划保养费用" << "" << "月" << "" << "请输入计划保养费用！" << "";
    QTest::newRow("new, date and unit only") << "新增" << "" << "年" << "" << "" << "0|年|2026-03-31|0|0|0";
    QTest::newRow("new, cycle and cost") << "新增" << "3" << "月" << "8" << "" << "3|月|2026-03-31|8|0|0";
}

void TstMaintenanceCore::scheduleFieldEditor()
{
    QFETCH(QString, tag);
    QFETCH(QString, cycle);
    QFETCH(QString, unit);
    QFETCH(QString, cost);
    QFETCH(QString, refusal);
    QFETCH(QString, expected);

    test::TempBase base;
    // fixToday comes after TempBase, which resets the clock on creation.
    fixToday();
    QSqlDatabase db = base.equipment();
    QList<qint64> ids;
    // Three machines all have schedule rows, but only the first and third are ticked below; the
    // second proves unticked machines are left alone.
    for (const char *no : {"A1", "A2", "A3"}) {
        ids << base.addMachine(no);
        addSchedule(db, "by2", ids.last());
    }
    const std::optional<ScheduleField> field = scheduleFieldForTag(tag);
    QVERIFY(field);
    // The input holds cycle, unit, today's date and cost; the last two texts stay empty.
    const ScheduleInput input{cycle, unit, Clock::today(), cost, "", ""};
    QCOMPARE(checkScheduleInput(*field, input), refusal);
    // A refused input must not be applied, so the case ends after the check.
    if (!refusal.isEmpty())
        return;
    QVERIFY(!applyScheduleInput(db, "by2", *field, input, test::listedMachines(db, {ids.at(0), ids.at(2)})));
    // Joins the row's columns and turns ".0|" into "|", so a value printed as 0.0 compares as 0.
    // For example "0|月|2026-01-05|0.0|0|0" becomes "0|月|2026-01-05|0|0|0", while 12.5 stays as it
    // is.
    auto rowOf = [&](qint64 id) {
        return column(db, "SELECT byzq||'|'||dw||'|'||rq||'|'||jhsy||'|'||jhtj||'|'||jhgs FROM by2_sbpymx WHERE sbnm=?",
                      {id})
            .value(0)
            .replace(QStringLiteral(".0|"), QStringLiteral("|"));
    };
    QCOMPARE(rowOf(ids.at(0)), expected);
    QCOMPARE(rowOf(ids.at(2)), expected);
    QCOMPARE(rowOf(ids.at(1)), QStringLiteral("0|月|2026-01-05|0|0|0")); // not ticked, never written
}

void TstMaintenanceCore::scheduleMachineNotAsListed_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("meanwhile"); // what another program does to A1 (:a)
    // Crosses the two changes another program makes to A1, renumbering to A9 or deleting, with
    // four writes, giving eight rows. The SQL keeps ":a" as a marker for A1's id.
    for (const auto &[change, sql] : {std::pair{"renumbered", "UPDATE basedata SET EQUIPMENTNO='A9' WHERE EQUIPMENTID=:a"},
                                      std::pair{"deleted", "DELETE FROM basedata WHERE EQUIPMENTID=:a"}}) {
        for (const char *write : {"schedule", "new schedule", "several schedules", "删除设备"})
            QTest::addRow("%s, %s", write, change) << QString::fromUtf8(write) << QString::fromLatin1(sql);
    }
}

// The schedule window lists A1 (with A2 ticked beside it); another program renumbers or deletes A1
// before a write for it. The schedule's save says the one text and writes nothing; a write for
// several machines gives A1 nothing and names it (`gone`), A2 is written.
void TstMaintenanceCore::scheduleMachineNotAsListed()
{
    QFETCH(QString, write);
    QFETCH(QString, meanwhile);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    DbError e;
    // A second connection to the same base stands for the other program.
    Connection other = Connection::openEquipment(base.base(), &e);
    QVERIFY(!e);
    const qint64 a = base.addMachine("A1");
    const qint64 b = base.addMachine("A2");
    // For "new schedule" A1 gets no row, so its loaded row is an unsaved one.
    if (write != QLatin1String("new schedule"))
        addSchedule(db, "by1", a);
    addSchedule(db, "by1", b);
    // The row and the ticked list are read before the change, so they still hold A1 as it was
    // listed.
    const ScheduleRow row = loadSchedule(db, "by1", test::listedMachine(db, a));
    const MachineRows ticked = test::listedMachines(db, {a, b});
    // ":a" is replaced textually by A1's id before the statement runs.
    mustExec(other.db(), QString(meanwhile).replace(QStringLiteral(":a"), QString::number(a)));
    const auto byzq = [&](qint64 m) { return column(db, "SELECT byzq FROM by1_sbpymx WHERE sbnm=?", {m}); };
    const QStringList before = byzq(a);

    QList<qint64> gone;
    const MaintenanceStore store(db, "by1");
    // A single machine's save must fail with isRowGone and exactly kRowGoneText, leaving A1's byzq
    // as it was.
    if (write == QLatin1String("schedule") || write == QLatin1String("new schedule")) {
        e = saveSchedule(db, "by1", row, {"9", "", "", "", false, {}, false, {}});
        QVERIFY2(e.isRowGone() && e.text == kRowGoneText, qPrintable(e.text));
        QCOMPARE(byzq(a), before);
        return;
    }
    if (write == QLatin1String("several schedules")) {
        ScheduleInput input;
        input.cycle = "9";
        input.unit = "月";
        // Writing cycle 9 to both ticked machines is not an error. A2 gets 9, and A1 is reported
        // in `gone` instead of being written.
        e = applyScheduleInput(db, "by1", ScheduleField::Cycle, input, ticked, &gone);
        QCOMPARE(byzq(b), QStringList{"9"});
    } else {
        // The delete removes A2's schedule row and likewise skips A1 and names it.
        e = store.deleteFromSchedule(ticked, &gone);
        QCOMPARE(byzq(b), QStringList());
    }
    QVERIFY2(!e, qPrintable(e.text));
    QCOMPARE(gone, QList<qint64>{a});
    QCOMPARE(byzq(a), before);
}

void TstMaintenanceCore::listDeletes()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    base.addCategory("1");
    base.addCategory("10");
    // B1 is added first, but the list puts A1 first, so scheduleMachines is ordered by machine
    // number.
    const qint64 a = base.addMachine("B1"), b = base.addMachine("A1"), c = base.addMachine("C1");
    for (qint64 id : {a, b, c}) {
        addSchedule(db, "by1", id);
        addItem(db, "by1", id, "00");
    }
    addCategoryItem(db, "by1", "1", "00");
    addCategoryItem(db, "by1", "10", "00");
    const MaintenanceStore store(db, "by1");
    QCOMPARE(store.scheduleMachines().size(), 3);
    QCOMPARE(store.scheduleMachines().first().no, QStringLiteral("A1"));
    QCOMPARE(store.itemCategories().size(), 2);

    // Deleting schedules leaves the item rows, and deleting items leaves the schedules: each list
    // deletes only its own table.
    QVERIFY(!store.deleteFromSchedule(test::listedMachines(db, {a, c})));
    QCOMPARE(store.scheduleMachines().size(), 1);
    QCOMPARE(store.itemMachines().size(), 3); // items stay
    QVERIFY(!store.deleteMachineItems(test::listedMachines(db, {b})));
    QCOMPARE(store.itemMachines().size(), 2);
    QCOMPARE(store.scheduleMachines().size(), 1); // schedule stays
    // Deleting category 10's items leaves those of its parent category 1.
    QVERIFY(!store.deleteCategoryItems("10"));
    QCOMPARE(store.itemCategories().size(), 1); // the parent's rows stay

    // a failing delete leaves every row
    mustExec(db, "CREATE TRIGGER t_fail BEFORE DELETE ON by1_xmdy WHEN old.sbnm=" + QString::number(c)
                     + " BEGIN SELECT RAISE(ABORT,'删除失败'); END");
    QVERIFY(store.deleteMachineItems(test::listedMachines(db, {a, c})));
    QCOMPARE(store.itemMachines().size(), 2);
}

void TstMaintenanceCore::multiMachineDefine()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 a = base.addMachine("A1"), b = base.addMachine("A2"), untouched = base.addMachine("A3");
    for (qint64 id : {a, b, untouched}) {
        addItem(db, "by2", id, "00", "旧");
        addItem(db, "by2", id, "05", "旧");
    }
    addCategoryItem(db, "by2", "1", "00");
    const DefinitionKind &kind = maintenanceKind("by2");
    // The stale '99' row in by1_temp must be dropped by seeding and opening the work list, as the
    // next checks show.
    mustExec(db, "INSERT INTO by1_temp(xmbh) VALUES('99')");
    QVERIFY(!seedWorkList(db, kind, "2026-03-31"));
    ItemEditor ed(kind, kind.workListTexts);
    ed.setDatabase(db);
    QVERIFY(!ed.load(ItemOwner::workList()));
    QCOMPARE(ed.model()->numbers(), QStringList{"00"}); // opening drops the old list
    QCOMPARE(count(db, "by2_xmdy", "sbnm=?", {a}), 2);   // and touches no machine
    ed.setEditing(true);

    ed.startAdd();
    ed.userEdit(0, "01");
    ed.userEdit(1, "检查");
    QVERIFY(ed.saveNew().done());
    // Applying the list gives A1 and A2 exactly its rows, replacing their old "00" and "05". A3,
    // the category row and the by1 table stay as they were.
    QVERIFY(!applyWorkList(db, kind, test::listedMachines(db, {a, b})));
    for (qint64 id : {a, b})
        QCOMPARE(column(db, "SELECT xmbh||xmmc FROM by2_xmdy WHERE sbnm=? ORDER BY xmbh", {id}), (QStringList{"00", "01检查"}));
    QCOMPARE(count(db, "by2_xmdy", "sbnm=?", {untouched}), 2);
    QCOMPARE(count(db, "by2_xmdy", "nbbh='1'"), 1);
    QCOMPARE(count(db, "by1_xmdy"), 0);
    ed.setCurrent(0);
    QCOMPARE(ed.checkDelete().message, QStringLiteral("保养项目类别'00'不能删除！"));

    // inside an outer transaction the define is a savepoint: the outer rollback undoes it
    {
        // The outer transaction wraps a template with no rows, which empties the list, and
        // applying that empty list to A1 removes all its items. The rollback brings back A1's two
        // rows and the list's two rows, so the apply worked inside the outer transaction.
        Transaction outer(db);
        mustExec(db, "INSERT INTO by2_mbmc(mbbh,mbmc) VALUES(42,'空')");
        QVERIFY(!applyTemplateToWorkList(db, templateKind(KindId::By2), {42, "空"})); // a template without rows: empties the list
        QVERIFY(!applyWorkList(db, kind, test::listedMachines(db, {a})));
        QCOMPARE(count(db, "by2_xmdy", "sbnm=?", {a}), 0);
        outer.rollback();
    }
    QCOMPARE(count(db, "by2_xmdy", "sbnm=?", {a}), 2);
    QCOMPARE(count(db, "by1_temp"), 2);
}

void TstMaintenanceCore::templates()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const DefinitionKind &by1 = templateKind(KindId::By1);
    const DefinitionKind &by2 = templateKind(KindId::By2);
    // The third value of the second row is a null QVariant, stored later as ''.
    const QList<QVariantList> rows{{"00", "", "", ""}, {"01", "润滑", QVariant(), "张三"}};

    QCOMPARE(checkNewTemplateName(db, by1, ""), QStringLiteral("请输入模板名称！"));
    // Three new templates get the numbers 1, 2 and 3 in the order saved.
    for (const char *name : {"车床", "铣床", "磨床"}) {
        const QString n = QString::fromUtf8(name);
        QVERIFY(checkNewTemplateName(db, by1, n).isEmpty());
        QVERIFY(!saveNewTemplate(db, by1, n, rows));
    }
    QCOMPARE(column(db, "SELECT mbbh FROM by1_mbmc ORDER BY mbbh"), (QStringList{"1", "2", "3"}));
    QCOMPARE(count(db, "by1_mbmx", "mbbh=2 AND xmbh='01' AND byyq=''"), 1); // Null text stored as empty
    // The name check trims, so " 车床  " counts as the existing 车床. Names of another level do not
    // clash.
    QCOMPARE(checkNewTemplateName(db, by1, " 车床  "), QStringLiteral("输入名称已经存在，请重新输入！"));
    QVERIFY(checkNewTemplateName(db, by2, "车床").isEmpty()); // levels keep separate names
    // Saving under an explicit number keeps a blank name as typed. A template with no rows is
    // refused and leaves no header row.
    QVERIFY(!saveTemplate(db, by1, 4, "  ", rows));           // blanks alone are a name, stored as typed
    QCOMPARE(column(db, "SELECT mbmc FROM by1_mbmc WHERE mbbh=4"), QStringList{"  "});
    QVERIFY(saveTemplate(db, by1, 5, "空", {}));              // no rows: nothing written
    QCOMPARE(count(db, "by1_mbmc", "mbbh=5"), 0);

    // listed by name; a deleted number is taken again, without the old rows
    QCOMPARE(listTemplates(db, by1).first().mbbh, qint64(4));
    QVERIFY(!deleteTemplate(db, by1, {4, "  "}));
    QVERIFY(!deleteTemplate(db, by1, {3, "磨床"}));
    QCOMPARE(count(db, "by1_mbmx", "mbbh=3"), 0);
    qint64 taken = 0;
    // After numbers 3 and 4 are deleted, the next new template takes 3, without any of the deleted
    // 3's old rows.
    QVERIFY(!saveNewTemplate(db, by1, "新", {{"00", "", "", ""}}, &taken));
    QCOMPARE(taken, qint64(3));
    QCOMPARE(count(db, "by1_mbmx", "mbbh=3"), 1);

    // a rename does not compare names
    RowSnapshot read;
    read.set("mbmc", "新");
    QList<FieldConflict> conflicts;
    // The rename to 车床 succeeds although another template already has that name, and no conflicts
    // are reported.
    QVERIFY(!renameTemplate(db, by1, 3, read, "车床", &conflicts));
    QVERIFY(conflicts.isEmpty());
    // a name read before that rename is not written over it: the number no longer names the
    // template read (it may have been given to another one)
    QCOMPARE(renameTemplate(db, by1, 3, read, "刨床", &conflicts).text, kRowGoneText);
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(count(db, "by1_mbmc", "mbmc='刨床'"), 0);
    QCOMPARE(count(db, "by1_mbmc", "mbmc='车床'"), 2);
}

void TstMaintenanceCore::templateApply()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const DefinitionKind &by1 = templateKind(KindId::By1);
    QVERIFY(!saveTemplate(db, by1, 3, "车床", {{"00", "", "", ""}, {"01", "润滑", "加油", ""}, {"0101", "导轨", "", ""}}));
    const qint64 a = base.addMachine("A1"), b = base.addMachine("A2"), c = base.addMachine("A3");
    for (qint64 id : {a, b, c})
        addItem(db, "by1", id, "00", "旧");
    addCategoryItem(db, "by1", "10", "00");
    addCategoryItem(db, "by1", "10", "07");

    // Applying template 3 replaces A1's items with exactly the template's three rows. A2 and
    // category 10's two rows are untouched.
    QVERIFY(!applyTemplateToMachines(db, by1, {3, "车床"}, test::listedMachines(db, {a})));
    QCOMPARE(column(db, "SELECT xmbh FROM by1_xmdy WHERE sbnm=? ORDER BY xmbh", {a}), (QStringList{"00", "01", "0101"}));
    QCOMPARE(count(db, "by1_xmdy", "sbnm=?", {b}), 1);
    QCOMPARE(count(db, "by1_xmdy", "nbbh='10'"), 2);

    QVERIFY(!applyTemplateToMachines(db, by1, {3, "车床"}, test::listedMachines(db, {b, c})));
    QCOMPARE(count(db, "by1_xmdy", "sbnm IN (?,?) AND xmbh='0101'", {b, c}), 2);

    // Applying to category 10 replaces its rows 00 and 07 with the template's, so 07 disappears.
    QVERIFY(!applyTemplateToCategory(db, by1, {3, "车床"}, "10"));
    QCOMPARE(column(db, "SELECT xmbh FROM by1_xmdy WHERE nbbh='10' AND sbnm IS NULL ORDER BY xmbh"),
             (QStringList{"00", "01", "0101"}));

    // the work list takes the template, then the ticked machines take the list, in one transaction
    const DefinitionKind &kind = maintenanceKind("by1");
    QVERIFY(!seedWorkList(db, kind, "2026-03-31"));
    addItem(db, "by1", a, "09");
    {
        Transaction t(db);
        QVERIFY(!applyTemplateToWorkList(db, by1, {3, "车床"}));
        QVERIFY(!applyWorkList(db, kind, test::listedMachines(db, {a})));
        QVERIFY(!t.commit());
    }
    QCOMPARE(column(db, "SELECT xmbh FROM by1_temp ORDER BY xmbh"), (QStringList{"00", "01", "0101"}));
    QCOMPARE(column(db, "SELECT xmbh FROM by1_xmdy WHERE sbnm=? ORDER BY xmbh", {a}), (QStringList{"00", "01", "0101"}));
}

void TstMaintenanceCore::templateKindsOfOtherDefinitions()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    // The form tag and level choose the template kind. form_ztjcdy maps to Ztjc whatever the
    // level, and form_djjh has none.
    QCOMPARE(templateKindForTag("form_bydy", "by2"), std::optional(KindId::By2));
    QCOMPARE(templateKindForTag("form_ztjcdy", "by1"), std::optional(KindId::Ztjc));
    QVERIFY(!templateKindForTag("form_djjh", "by1"));

    // a checkpoint with cycle 0 is stored without it (the column default), one with 7 with it
    const DefinitionKind &dj = templateKind(KindId::Dj);
    // Rows of the Dj kind carry seven values. A cycle of 0 is stored as the column default, which
    // reads back as "0".
    QVERIFY(!saveTemplate(db, dj, 1, "点检", {{"00", "", 0, "天", "", "2026-03-01", ""},
                                               {"01", "油位", 7, "天", "", "2026-03-01", ""}}));
    QCOMPARE(column(db, "SELECT jczq FROM dj_mbmx ORDER BY jcdbh"), (QStringList{"0", "7"}));
    // a unit the kind cannot do without stops the save, and no template is left
    QVERIFY(saveTemplate(db, dj, 2, "缺单位", {{"00", "", 0, QVariant(), "", "2026-03-01", ""}}));
    QCOMPARE(count(db, "dj_mbmc", "mbbh=2"), 0);

    const DefinitionKind &rh = templateKind(KindId::Rh);
    // An Rh template row applied to A1 gives a rh_rhddy row with rhclnm 1.
    QVERIFY(!saveTemplate(db, rh, 1, "润滑", {{"00", "", 1, 0.0, "", 0, "天", "2026-03-01", ""}}));
    const qint64 m = base.addMachine("A1");
    QVERIFY(!applyTemplateToMachines(db, rh, {1, "润滑"}, test::listedMachines(db, {m})));
    QCOMPARE(count(db, "rh_rhddy", "sbnm=? AND rhclnm=1", {m}), 1);
    const DefinitionKind &wh = templateKind(KindId::Wh);
    QVERIFY(!saveTemplate(db, wh, 1, "完好", {{"00", "", "", "否"}}));
    // A Wh template applied to category 1 stores its zx value '否' in wh_xmdy.
    QVERIFY(!applyTemplateToCategory(db, wh, {1, "完好"}, "1"));
    QCOMPARE(count(db, "wh_xmdy", "nbbh='1' AND zx='否'"), 1);
}

// Runs the cases under a QCoreApplication, as none of them opens a window.
QTEST_GUILESS_MAIN(TstMaintenanceCore)
#include "tst_maintenance_core.moc"
