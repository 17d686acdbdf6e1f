// The rules of the base-code windows: classification codes, category numbers, departments and
// the company record, and a few of their dialogs worked as the user works them.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "basecodes/CategoryNumbers.h"
#include "basecodes/Departments.h"
#include "basecodes/ItemCodes.h"
#include "basecodes/WorksRecord.h"

#include "basecodes/FormBianHao.h"
#include "basecodes/FormCode.h"
#include "basecodes/FormDepartment.h"
#include "basecodes/FormWorks.h"
#include "gui/AppInit.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "shared/Session.h"
#include "LedgerWindowTest.h"
#include "ModalWindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::TempBase;
using qorva::test::typeText;
using qorva::test::openSession;
using qorva::test::whenModal;

// Qt Test runs each private slot as one test. A slot ending in _data supplies the rows for the
// slot of the same name without it, and that slot runs once per row with the row's values fetched
// by QFETCH.
class TstLedgerBaseCodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other slot, so whatever gui::initApplication sets on the application
    // is in place for the window and dialog tests further down.
    void initTestCase() { gui::initApplication(*qApp); }
    void codeAdd_data();
    void codeAdd();
    void codeEdit();
    void codePositionKeys();
    void categoryAddAndEdit_data();
    void categoryAddAndEdit();
    void categoryDelete();
    void departmentAdd_data();
    void departmentAdd();
    void departmentEditChecks_data();
    void departmentEditChecks();
    void departmentRenameCarriesToSubsAndUsers();
    void departmentDelete();
    void companyRecord();
    void changeDialogsKeepOtherChanges_data();
    void changeDialogsKeepOtherChanges();
    void checksRunWithTheWrite_data();
    void checksRunWithTheWrite();
    void savesReachOnlyTheRowRead_data();
    void savesReachOnlyTheRowRead();
    void dialogOnAGoneRowSaysItAndRereads_data();
    void dialogOnAGoneRowSaysItAndRereads();
    void boxTypedBackToWhatItShowedIsSaved_data();
    void boxTypedBackToWhatItShowedIsSaved();
    void untouchedBoxKeepsWhatIsStored_data();
    void untouchedBoxKeepsWhatIsStored();
};

namespace {
// Turns a Check into its text: an empty QString when the check passed, else c->message. A data
// row's refusal column can then be compared directly, with "" meaning accepted.
QString message(const Check &c) { return c ? c->message : QString(); }

// Every row of `table` as one text: equal texts tell that nothing was written.
QString tableText(const QSqlDatabase &db, const QString &table)
{
    // Each column is wrapped in quote(), so a text '1' and a number 1 give different texts.
    // Columns are joined with '|' and every row is prefixed with its rowid and ':', ordered by
    // rowid. For example, rowid 3 with 'k' and 1 gives 3:'k'|1, and the rows are joined with
    // newlines.
    const QSqlRecord rec = db.record(table);
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i)
        columns << QStringLiteral("ifnull(quote(\"%1\"), '')").arg(rec.fieldName(i));
    return column(db, QStringLiteral("SELECT rowid || ':' || %1 FROM \"%2\" ORDER BY rowid").arg(columns.join(QStringLiteral(" || '|' || ")), table))
        .join(u'\n');
}

// What another program does to a row between a window's read and its save, by the row's key:
// "deleted"; "reused": deleted, and its key given to a row it adds (`reuse`, the key bound);
// "renumbered": its number or name changed (`renumber`, the columns set).
void otherProgram(const QSqlDatabase &db, const QString &what, const QString &table, qint64 key, const QString &reuse,
                  const QString &renumber)
{
    // "renumbered" only updates the row in place and returns. Any other value deletes the row
    // first, and only "reused" then runs the reuse statement with the key bound to it.
    if (what == QLatin1String("renumbered")) {
        mustExec(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, renumber), {key});
        return;
    }
    mustExec(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {key});
    if (what == QLatin1String("reused"))
        mustExec(db, reuse, {key});
}
} // namespace

// ---- classification codes ----------------------------------------------------------------------

void TstLedgerBaseCodes::codeAdd_data()
{
    // field holds the ItemCodes index of the refused box. It is -1, and unchecked, in rows where
    // nothing is refused.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("explain");
    QTest::addColumn<QString>("codeNo");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("field");
    // The first two rows are refused for a code Y already stored under 类别 by the fixture, whatever
    // the position; row two shows that lower case y counts as the same code.
    QTest::newRow("same character, other position") << "类别" << "Y" << "主" << "2" << "请确定“项目代码”不能重复！"
                                                    << int(ItemCodes::Code);
    QTest::newRow("lower case is the same code") << "类别" << "y" << "主" << "1" << "请确定“项目代码”不能重复！"
                                                 << int(ItemCodes::Code);
    // The same character under another item is accepted, so the duplicate test is per item.
    QTest::newRow("same character, other item") << "特征" << "Y" << "液压" << "1" << "" << -1;
    // The blank rows show the order of the checks. Here item and code are both empty but the code
    // is reported, so the code is checked before the item.
    QTest::newRow("code blank") << "" << " " << "" << "" << "“项目代码”不能为空！" << int(ItemCodes::Code);
    // Item and explanation are both empty and the item is reported, so the item is checked before
    // the explanation.
    QTest::newRow("item before explanation") << "" << "K" << "" << "" << "“项目名称”不能为空！" << int(ItemCodes::Item);
    // An explanation of two blanks counts as empty.
    QTest::newRow("explanation") << "类别" << "K" << "  " << "1" << "“代码说明”不能为空！" << int(ItemCodes::Explain);
    QTest::newRow("position") << "类别" << "K" << "库" << "" << "“所属第几位码”不能为空！" << int(ItemCodes::CodeNo);
}

void TstLedgerBaseCodes::codeAdd()
{
    QFETCH(QString, item);
    QFETCH(QString, code);
    QFETCH(QString, explain);
    QFETCH(QString, codeNo);
    QFETCH(QString, refusal);
    QFETCH(int, field);
    // Each data row starts from its own TempBase, so rows added by an earlier row never count as
    // duplicates.
    TempBase tb;
    ItemCodes rules(tb.equipment());
    ItemCode c;
    c.item = item;
    c.code = code;
    c.explain = explain;
    c.codeNo = codeNo;
    // ifdongtai is set so the stored row can show it survives the add.
    c.ifdongtai = true;
    DbError e;
    // e and the Check are separate: a database failure lands in e. It is tested first so a failing
    // read cannot pass as an empty refusal.
    const Check r = rules.checkAdd(c, &e);
    QVERIFY(!e);
    QCOMPARE(message(r), refusal);
    // A refused code stops here and is not added; only accepted rows go on to add and find.
    if (r) {
        QCOMPARE(r->field, field);
        return;
    }
    // add returns a DbError, which tests false on success.
    QVERIFY(!rules.add(c));
    const std::optional<ItemCode> stored = rules.find(item, code, &e);
    // ifdelete marks the delivered codes (see the A code below), so a code the user adds must come
    // back with it clear, and with ifhuizong clear as well.
    QVERIFY(stored && stored->ifdongtai && !stored->ifdelete && !stored->ifhuizong);
}

void TstLedgerBaseCodes::codeEdit()
{
    TempBase tb;
    // Two codes with the same character: lower-case k under 类别 and upper-case K under 标识.
    tb.addCode(QStringLiteral("类别"), QStringLiteral("2"), QStringLiteral("k"), QStringLiteral("库存设备"));
    tb.addCode(QStringLiteral("标识"), QStringLiteral("2"), QStringLiteral("K"), QStringLiteral("K类"));
    ItemCodes rules(tb.equipment());
    DbError e;
    RowSnapshot read;
    // Passing &read fills the snapshot that update later compares with the stored row.
    const ItemCode loaded = *rules.find(QStringLiteral("类别"), QStringLiteral("k"), &e, &read);
    // Only the letter case changes: no duplicate test, the row itself does not count.
    ItemCode c = loaded;
    c.code = QStringLiteral("K");
    // typed names the fields the user worked in; update writes only these.
    const Given typed{ItemCodes::Item, ItemCodes::Code, ItemCodes::CodeNo};
    // The edited row itself is not counted as a duplicate, so changing k to K under the same item
    // passes.
    QVERIFY(!rules.checkEdit(loaded, c, typed, &e));
    // Moving it to an item that has the character is refused.
    c.item = QStringLiteral("标识");
    // Under 标识 the character K already exists, so the move is refused.
    QCOMPARE(message(rules.checkEdit(loaded, c, typed, &e)), QStringLiteral("请确定“项目代码”不能重复！"));
    c.item = QStringLiteral("特征");
    c.codeNo = QStringLiteral("12"); // the change dialog takes more than one digit
    QVERIFY(!rules.checkEdit(loaded, c, typed, &e));
    QList<FieldConflict> conflicts;
    // Nothing wrote the row between find and update, so no field is named as a conflict.
    QVERIFY(!rules.update(read, loaded, c, typed, &conflicts));
    QVERIFY(conflicts.isEmpty());
    // The row is now found under 特征 with upper-case K, so item, code and position were all
    // written.
    QVERIFY(rules.find(QStringLiteral("特征"), QStringLiteral("K"), &e));

    // The delivered code A under 类别 comes from the fixture and carries ifdelete.
    const ItemCode delivered = *rules.find(QStringLiteral("类别"), QStringLiteral("A"), &e);
    QVERIFY(delivered.ifdelete);
    QCOMPARE(ItemCodes::deliveredMessage(delivered), QStringLiteral("类别为\"A\"的项目代码是原始存在的，不能删除！"));

    // Changing or deleting a code leaves the machines as they were.
    tb.addMachine(TempBase::Machine{QStringLiteral("A1"), {}, 0, QStringLiteral("YK ")});
    // Removing the code succeeds even though a machine's SORT holds its character.
    QVERIFY(!rules.remove(*rules.find(QStringLiteral("特征"), QStringLiteral("K"), &e)));
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT SORT FROM basedata")).toString(), QStringLiteral("YK "));
}

// positionKeyAllowed answers per item which key may be typed into the position box.
void TstLedgerBaseCodes::codePositionKeys()
{
    const QString sort = QStringLiteral("类别"), feature = QStringLiteral("特征");
    // For 类别 the digits 0 to 3 pass; 4 and letters do not. For 特征 the limit is 2.
    QVERIFY(ItemCodes::positionKeyAllowed(sort, QLatin1Char('0')) && ItemCodes::positionKeyAllowed(sort, QLatin1Char('3')));
    QVERIFY(!ItemCodes::positionKeyAllowed(sort, QLatin1Char('4')) && !ItemCodes::positionKeyAllowed(sort, QLatin1Char('a')));
    QVERIFY(ItemCodes::positionKeyAllowed(feature, QLatin1Char('2')) && !ItemCodes::positionKeyAllowed(feature, QLatin1Char('3')));
    QVERIFY(!ItemCodes::positionKeyAllowed(QString(), QLatin1Char('1'))); // no item chosen
    // 0x08 is backspace, which passes so the user can erase the box.
    QVERIFY(ItemCodes::positionKeyAllowed(sort, QChar(0x08)));
}

// ---- category numbers --------------------------------------------------------------------------

void TstLedgerBaseCodes::categoryAddAndEdit_data()
{
    // The fixture numbers are A, AB and ABC. A number's length is its level, and a number of two
    // or three characters needs its one- or two-character prefix to exist.
    QTest::addColumn<QString>("loaded"); // empty: add
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("refusal");
    // For XB the first level X is missing. For AXC in the next row the prefix AX is missing,
    // although A exists.
    QTest::newRow("add AB without A") << "" << "XB" << "无法保存，无相应的第一级类别编号！";
    QTest::newRow("add ABC without AB") << "" << "AXC" << "无法保存，无相应的前二级类别编号！";
    // a duplicates A, so the duplicate test ignores letter case.
    QTest::newRow("add a when A exists") << "" << "a" << "请确定“类别编号”不能重复！";
    QTest::newRow("one character needs no parent") << "" << "Z" << "";
    QTest::newRow("leading blank: parent without it") << "" << " AC" << "";
    // Two Chinese characters count as level 2, and their first character has no first-level
    // number.
    QTest::newRow("two Chinese characters, level 2") << "" << "机床" << "无法保存，无相应的第一级类别编号！";
    QTest::newRow("blank") << "" << "  " << "“类别编号”不能为空！";
    // A is the row being edited, so it cannot serve as AB's parent once it is renamed.
    QTest::newRow("edit A to AB: not its own parent") << "A" << "AB" << "无法保存，无相应的第一级类别编号！";
    QTest::newRow("edit A to X") << "A" << "X" << "";
    QTest::newRow("edit letter case only") << "AB" << "ab" << "";
    QTest::newRow("edit AB to AC existing") << "AB" << "AC" << "";
    // In the same way, AB cannot be the parent ABC needs while AB itself is the row being renamed.
    QTest::newRow("edit AB to ABC: not its own parent") << "AB" << "ABC" << "无法保存，无相应的前二级类别编号！";
}

void TstLedgerBaseCodes::categoryAddAndEdit()
{
    QFETCH(QString, loaded);
    QFETCH(QString, number);
    QFETCH(QString, refusal);
    TempBase tb;
    // The three numbers are added afresh for every data row.
    for (const char *n : {"A", "AB", "ABC"})
        tb.addCategory(QString::fromLatin1(n), QStringLiteral("名称"));
    CategoryNumbers rules(tb.equipment());
    DbError e;
    if (loaded.isEmpty()) {
        QCOMPARE(message(rules.checkAdd(number, &e)), refusal);
        if (refusal.isEmpty()) {
            QVERIFY(!rules.add(number, QString()));
            QCOMPARE(count(tb.equipment(), QStringLiteral("jcsj_nbk"), QStringLiteral("nbbh = ?"), {number}), 1);
        }
        return;
    }
    const qint64 rowid = sql::scalar(tb.equipment(), QStringLiteral("SELECT rowid FROM jcsj_nbk WHERE nbbh = ?"), {loaded})
                             .toLongLong();
    // The AC row's refusal column is not used. The extra AC added here is what that row is
    // compared against, with the duplicate text given below.
    if (number == QLatin1String("AC"))
        tb.addCategory(QStringLiteral("AC")); // (the duplicate of the next row)
    const Check r = rules.checkEdit(rowid, loaded, number, &e);
    if (number == QLatin1String("AC")) {
        QCOMPARE(message(r), QStringLiteral("请确定“类别编号”不能重复！"));
        return;
    }
    QCOMPARE(message(r), refusal);
    if (!r) {
        QList<FieldConflict> conflicts;
        // The row as the dialog would show it. snapshot builds the RowSnapshot from it in place of
        // a read.
        const CategoryRow shown{rowid, loaded, QStringLiteral("名称")};
        QVERIFY(!rules.update(CategoryNumbers::snapshot(shown), shown, number, QStringLiteral("新"),
                              {CategoryNumbers::Number, CategoryNumbers::Name}, &conflicts));
        QVERIFY(conflicts.isEmpty());
        // The edit renames only the row edited. For A to X, AB and ABC keep their numbers and no
        // row is added or lost, so the count stays 3.
        QCOMPARE(count(tb.equipment(), QStringLiteral("jcsj_nbk")), 3); // the numbers below stay as they were
    }
}

void TstLedgerBaseCodes::categoryDelete()
{
    TempBase tb;
    // B? holds a character that is a wildcard in SQLite GLOB patterns.
    for (const char *n : {"A", "AB", "ABC", "B", "B?"})
        tb.addCategory(QString::fromLatin1(n));
    // ABC001 begins with ABC, and B?X01 begins with B?.
    tb.addMachine(QStringLiteral("ABC001"));
    tb.addMachine(QStringLiteral("B?X01"));
    CategoryNumbers rules(tb.equipment());
    DbError e;
    // A has AB beneath it, so A is refused.
    QCOMPARE(message(rules.checkDelete(QStringLiteral("A"), &e)), QStringLiteral("\"A\"编号下还存在下级编号，不能删除！"));
    // abc matches the machine ABC001 although it is written in lower case. The message echoes the
    // number as it was given.
    QCOMPARE(message(rules.checkDelete(QStringLiteral("abc"), &e)),
             QStringLiteral("\"abc\"编号已被部门库中的设备使用，不能删除！"));
    QCOMPARE(message(rules.checkDelete(QStringLiteral("AB"), &e)), QStringLiteral("\"AB\"编号下还存在下级编号，不能删除！"));
    // A pattern character in a number matches only itself.
    QVERIFY(!rules.checkDelete(QStringLiteral("B?"), &e));
    tb.addCategory(QStringLiteral("C"));
    tb.addMachine(QStringLiteral("C0001"));
    // C0001 begins with C, but C has one character, so only the sub-number test applies and it
    // passes.
    QVERIFY(!rules.checkDelete(QStringLiteral("C"), &e)); // machines count for 3-character numbers only
    QVERIFY(!e);

    // The delete checks again as it writes: a sub-number another program added after the dialog's
    // check keeps the number.
    const qint64 c = sql::scalar(tb.equipment(), QStringLiteral("SELECT rowid FROM jcsj_nbk WHERE nbbh = 'C'")).toLongLong();
    // CD is added after C's check passed, as another program would add it.
    tb.addCategory(QStringLiteral("CD"));
    Check stays;
    // The refusal comes back through stays while the DbError stays empty; the count shows C still
    // stored.
    QVERIFY(!rules.remove(c, QStringLiteral("C"), &stays));
    QCOMPARE(message(stays), QStringLiteral("\"C\"编号下还存在下级编号，不能删除！"));
    QCOMPARE(count(tb.equipment(), QStringLiteral("jcsj_nbk"), QStringLiteral("nbbh = 'C'")), 1);
    const qint64 cd = sql::scalar(tb.equipment(), QStringLiteral("SELECT rowid FROM jcsj_nbk WHERE nbbh = 'CD'")).toLongLong();
    // Deleting CD first leaves C with no sub-number, so C's delete then goes through and nothing
    // starting with C remains.
    QVERIFY(!rules.remove(cd, QStringLiteral("CD"), &stays));
    QVERIFY(!rules.remove(c, QStringLiteral("C"), &stays));
    QVERIFY(!stays);
    QCOMPARE(count(tb.equipment(), QStringLiteral("jcsj_nbk"), QStringLiteral("substr(nbbh, 1, 1) = 'C'")), 0);
}

// ---- departments -------------------------------------------------------------------------------

void TstLedgerBaseCodes::departmentAdd_data()
{
    // Before each row, the table holds 01 一车间 added by the rules, plus 0101 车工 and 03 三车间. display
    // is the name the department would be shown under.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("display");
    // 0201 needs the level-1 department 02, which does not exist.
    QTest::newRow("level 2 without parent") << "0201" << "车工" << "无法保存，没有相应的一级部门！" << "";
    // A level-2 display name is the parent's name, '-', and its own name, so 0301 车工 shows as
    // 三车间-车工.
    QTest::newRow("name under another parent") << "0301" << "车工" << "" << "三车间-车工";
    QTest::newRow("name under the same parent") << "0102" << "车工" << "无法保存，部门“车工”在其相应的一级部门下已经存在！" << "";
    // Level-1 names are compared with level-1 names only. 一车间 is refused, but 车工, which exists
    // only at level 2, passes in the next row and shows as plain 车工.
    QTest::newRow("level-1 name taken") << "04" << "一车间" << "无法保存，一级部门“一车间”已经存在！" << "";
    QTest::newRow("level-1 name taken at level 2 only") << "04" << "车工" << "" << "车工";
    // Adding refuses one or three characters as incomplete. The edit checks below word the same
    // case differently.
    QTest::newRow("one character") << "1" << "x" << "“部门编号”不完整！" << "";
    QTest::newRow("three characters") << "011" << "x" << "“部门编号”不完整！" << "";
    QTest::newRow("number taken") << "01" << "x" << "请确定“部门编号”不能重复！" << "";
    QTest::newRow("name blank") << "05" << "  " << "“部门名称”不能为空！" << "";
}

void TstLedgerBaseCodes::departmentAdd()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QFETCH(QString, display);
    TempBase tb;
    Departments rules(tb.equipment(), tb.users());
    DbError e;
    QString shown;
    // The first department after the reserved row gets key 1.
    QVERIFY(!rules.checkAdd(QStringLiteral("01"), QStringLiteral("一车间"), &shown, &e));
    // add returns the new key. It is 1 because only the reserved row, excluded elsewhere by Number
    // 'X@#', comes before it.
    QCOMPARE(rules.add(QStringLiteral("01"), QStringLiteral("一车间"), {}, &e), 1);
    tb.addDepartment(QStringLiteral("0101"), QStringLiteral("车工"));
    tb.addDepartment(QStringLiteral("03"), QStringLiteral("三车间"));

    shown.clear();
    QCOMPARE(message(rules.checkAdd(number, name, &shown, &e)), refusal);
    QVERIFY(!e);
    if (refusal.isEmpty()) {
        QCOMPARE(shown, display);
        // The two departments added above took keys 2 and 3, so the next add gets 4.
        QCOMPARE(rules.add(number, name, QStringLiteral("备注"), &e), 4);
    }
}

void TstLedgerBaseCodes::departmentEditChecks_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    // When editing, one or three characters and five characters get two different texts.
    QTest::newRow("1 character") << "01" << "0" << "一车间" << "“部门编号”只能为2个或4个字符！";
    QTest::newRow("3 characters") << "01" << "011" << "一车间" << "“部门编号”只能为2个或4个字符！";
    QTest::newRow("5 characters") << "01" << "01011" << "一车间" << "请把“部门编号”修改为\"##\"或\"####\"的形式！";
    // Number and name are unchanged, so the row's own number and name are not counted as
    // duplicates.
    QTest::newRow("memo only: no duplicate tests") << "0101" << "0101" << "车工" << "";
    QTest::newRow("number taken") << "0101" << "0102" << "车工" << "请确定“部门编号”不能重复！";
    QTest::newRow("level-1 name taken") << "01" << "01" << "二车间" << "无法保存，一级部门“二车间”已经存在！";
    // Moving 车工 to level 1 as 05 passes, because no level-1 department is named 车工.
    QTest::newRow("level 2 to level 1, same name") << "0101" << "05" << "车工" << "";
    QTest::newRow("sibling name") << "0101" << "0101" << "钳工" << "无法保存，部门“钳工”在其相应的一级部门下已经存在！";
    QTest::newRow("new parent missing") << "0101" << "0901" << "车工" << "无法保存，没有相应的一级部门！";
    // 0199 would need the parent 01, which is the department being edited, so it counts as
    // missing.
    QTest::newRow("own number is no parent") << "01" << "0199" << "一车间" << "无法保存，没有相应的一级部门！";
}

void TstLedgerBaseCodes::departmentEditChecks()
{
    QFETCH(QString, loaded);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    TempBase tb;
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    tb.addDepartment(QStringLiteral("0101"), QStringLiteral("车工"));
    tb.addDepartment(QStringLiteral("0102"), QStringLiteral("钳工"));
    tb.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    Departments rules(tb.equipment(), tb.users());
    DbError e;
    // The key is looked up by number so that byKey loads the row the way the dialog would.
    const qint64 key = sql::scalar(tb.equipment(), QStringLiteral("SELECT bmnm FROM department WHERE Number = ?"), {loaded})
                           .toLongLong();
    QString display;
    // Both Number and Name are passed as typed, so every data row's number and name are checked.
    QCOMPARE(message(rules.checkEdit(*rules.byKey(key, &e), number, name, {Departments::Number, Departments::Name}, &display, &e)),
             refusal);
    QVERIFY(!e);
}

void TstLedgerBaseCodes::departmentRenameCarriesToSubsAndUsers()
{
    TempBase tb;
    // Two branches each hold a 车工 sub-department, so the rename must touch only 01's.
    const qint64 shop = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    tb.addDepartment(QStringLiteral("0101"), QStringLiteral("车工"));
    tb.addDepartment(QStringLiteral("0102"), QStringLiteral("钳工"));
    tb.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    tb.addDepartment(QStringLiteral("0201"), QStringLiteral("车工"));
    tb.addUser(QStringLiteral("li"));
    tb.addUser(QStringLiteral("zhao"));
    // li holds the level-1 display name and zhao holds the sub-department's display name.
    mustExec(tb.users(), QStringLiteral("UPDATE UserTable SET bmnm = '一车间' WHERE UserID = 'li'"));
    mustExec(tb.users(), QStringLiteral("UPDATE UserTable SET bmnm = '一车间-车工' WHERE UserID = 'zhao'"));
    const qint64 machine = tb.addMachine(QStringLiteral("A1"), shop);

    Departments rules(tb.equipment(), tb.users());
    DbError e;
    RowSnapshot read;
    const DepartmentRow loaded = *rules.byKey(shop, &e, &read);
    QString display;
    const Given typed{Departments::Number, Departments::Name, Departments::Memo};
    QVERIFY(!rules.checkEdit(loaded, QStringLiteral("05"), QStringLiteral("机加车间"), typed, &display, &e));
    // The result carries one DbError per connection (departments and users) and the fields written
    // on both sides.
    const Departments::EditResult r = rules.applyEdit(read, loaded, QStringLiteral("05"), QStringLiteral("机加车间"),
                                                      QStringLiteral("新"), typed);
    QVERIFY(!r.departments && !r.users && r.conflicts.isEmpty());
    // 'X@#' is the reserved row, left out so only real departments are listed.
    QSqlQuery q = sql::run(tb.equipment(), QStringLiteral("SELECT Number, Depart FROM department WHERE Number <> 'X@#' "
                                                          "ORDER BY Number"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    // The subs follow the new number, 0101 becoming 0501 and 0102 becoming 0502, and their display
    // names are rebuilt from 机加车间. The 02 branch, with its own 车工, is untouched.
    QCOMPARE(rows, (QStringList{"02 二车间", "0201 二车间-车工", "05 机加车间", "0501 机加车间-车工", "0502 机加车间-钳工"}));
    QCOMPARE(sql::scalar(tb.users(), QStringLiteral("SELECT bmnm FROM UserTable WHERE UserID = 'li'")).toString(),
             QStringLiteral("机加车间"));
    QCOMPARE(sql::scalar(tb.users(), QStringLiteral("SELECT bmnm FROM UserTable WHERE UserID = 'zhao'")).toString(),
             QStringLiteral("一车间-车工")); // users of the sub-departments keep their text
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT BMNM FROM basedata WHERE EQUIPMENTID = ?"), {machine})
                 .toLongLong(),
             shop); // machines hold the key
}

void TstLedgerBaseCodes::departmentDelete()
{
    TempBase tb;
    const qint64 one = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 lathe = tb.addDepartment(QStringLiteral("0101"), QStringLiteral("车工"));
    tb.addDepartment(QStringLiteral("0102"), QStringLiteral("钳工"));
    // The number 0? holds a character that is a wildcard in SQLite GLOB patterns.
    const qint64 two = tb.addDepartment(QStringLiteral("0?"), QStringLiteral("二车间"));
    Departments rules(tb.equipment(), tb.users());
    DbError e;
    // Each check reloads the row by key, so it sees the table as it is at that moment.
    auto check = [&](qint64 key) { return message(rules.checkDelete(*rules.byKey(key, &e), &e)); };

    // A machine or a user of a sub-department keeps the level-1 department in place.
    const qint64 m = tb.addMachine(QStringLiteral("A1"), lathe);
    QCOMPARE(check(one), QStringLiteral("该部门已被“基础数据表”使用，不能删除！"));
    // A machine under 车工 refuses both the sub-department and its level-1 department.
    QCOMPARE(check(lathe), QStringLiteral("该部门已被“基础数据表”使用，不能删除！"));
    mustExec(tb.equipment(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {m});
    tb.addUser(QStringLiteral("li"));
    // The user's text is the display name of 一车间's sub-department 钳工. That is enough to keep 一车间.
    mustExec(tb.users(), QStringLiteral("UPDATE UserTable SET bmnm = '一车间-钳工'"));
    QCOMPARE(check(one), QStringLiteral("该部门已被“用户表”使用，不能删除！"));
    mustExec(tb.users(), QStringLiteral("UPDATE UserTable SET bmnm = ''"));
    // With no machine and no user left, the check passes.
    QCOMPARE(check(one), QString());

    // "0?" is a number, not a pattern: deleting it touches no other department.
    Check stays;
    QVERIFY(!rules.remove(*rules.byKey(two, &e), &stays));
    QVERIFY(!stays);
    // Four rows remain: the reserved row, 01, 0101 and 0102.
    QCOMPARE(count(tb.equipment(), QStringLiteral("department")), 4);
    // Another program gives a sub-department a machine after the check: the delete refuses.
    {
        // A second connection opened on the same base plays the other program. Its block ends
        // before the remove, so the connection is closed by then.
        Connection other = Connection::openEquipment(tb.base(), &e);
        QVERIFY(!e);
        mustExec(other.db(), QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, BMNM) VALUES (99, 'B9', ?)"), {lathe});
    }
    // The remove checks again as it writes: the DbError is empty, stays carries the refusal, and
    // all four rows remain.
    QVERIFY(!rules.remove(*rules.byKey(one, &e), &stays));
    QCOMPARE(message(stays), QStringLiteral("该部门已被“基础数据表”使用，不能删除！"));
    QCOMPARE(count(tb.equipment(), QStringLiteral("department")), 4);
    mustExec(tb.equipment(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = 99"));
    // A level-1 department goes with its sub-departments.
    QVERIFY(!rules.remove(*rules.byKey(one, &e), &stays));
    QVERIFY(!stays);
    // 01 is deleted together with 0101 and 0102, and only the reserved row is left.
    QCOMPARE(count(tb.equipment(), QStringLiteral("department")), 1);
}

// ---- company record ----------------------------------------------------------------------------

void TstLedgerBaseCodes::companyRecord()
{
    TempBase tb;
    WorksRecord works(tb.equipment());
    DbError e;
    // A new base has no company row.
    QVERIFY(!works.hasRow(&e));
    WorksRecord::Values v{QStringLiteral("001"), QStringLiteral("  "), {}, {}, {}};
    // A name of only blanks counts as empty.
    QCOMPARE(message(WorksRecord::check(v)), QStringLiteral("“单位名称”不能为空！"));
    v[WorksRecord::WorksName] = QStringLiteral("东方机械厂");
    QVERIFY(!WorksRecord::check(v) && !works.add(v));
    // An import may have brought a second row: the first one counts.
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO Works (WorksName) VALUES ('导入厂')"));
    RowSnapshot read;
    v = *works.first(&e, &read);
    v[WorksRecord::Phone] = QStringLiteral("0571-1234");
    QList<FieldConflict> conflicts;
    // Only Phone is given, so the update writes that field of the first row.
    QVERIFY(!works.updateFirst(read, v, {WorksRecord::Phone}, &conflicts));
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(works.first(&e)->at(WorksRecord::Phone), QStringLiteral("0571-1234"));
    // remove deletes the row read, which is the first one, so first() now returns the imported
    // row.
    QVERIFY(!works.remove(read));
    QCOMPARE(works.first(&e)->at(WorksRecord::WorksName), QStringLiteral("导入厂"));
}

// ---- another program writing the row a change dialog shows --------------------------------------

void TstLedgerBaseCodes::changeDialogsKeepOtherChanges_data()
{
    // store picks which of the four dialogs is worked. stored is the expected result of the select
    // built below, with its fields joined by '|'.
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("otherSets"); // what another program writes between the read and the save
    QTest::addColumn<QStringList>("conflicts");
    QTest::addColumn<bool>("takeStored");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("gone"); // the row is no longer the one read: nothing is written
    // The user changes the code's explanation, the number's name, the department's name (level 2:
    // its display name follows) and the company's phone.
    QTest::newRow("code: a flag set meanwhile stays") << "code" << "ifzhejiu = 1" << QStringList() << false << "新说明|1" << false;
    // Both sides changed Explain, so Explain is named. The answer keeps the user's 新说明, and
    // ifzhejiu stays 0.
    QTest::newRow("code: the same field, mine") << "code" << "Explain = '他'" << QStringList{"Explain"} << false << "新说明|0"
                                                << false;
    // Once renumbered, the row is no longer the one read. The save reports the row gone and the
    // stored row keeps Z and 名称.
    QTest::newRow("number: renumbered meanwhile, no longer the one read")
        << "number" << "nbbh = 'Z'" << QStringList() << false << "Z|名称" << true;
    QTest::newRow("number: the same field, stored") << "number" << "nbmc = '他'" << QStringList{"nbmc"} << true << "A|他" << false;
    QTest::newRow("department: a memo written meanwhile stays")
        << "department" << "memo = '他'" << QStringList() << false << "铣工|他|一车间-铣工" << false;
    QTest::newRow("department: the same field, stored")
        << "department" << "Department = '刨工', Depart = '一车间-刨工'" << QStringList{"Department"} << true << "刨工||一车间-刨工"
        << false;
    QTest::newRow("department: the same field, mine")
        << "department" << "Department = '刨工', Depart = '一车间-刨工'" << QStringList{"Department"} << false << "铣工||一车间-铣工"
        << false;
    QTest::newRow("company: another contact stays") << "works" << "Person = '王'" << QStringList() << false << "王|新电话" << false;
    // Person was never set, so it reads as empty and the stored text starts with '|'.
    QTest::newRow("company: the same field, mine") << "works" << "Phone = '110'" << QStringList{"Phone"} << false << "|新电话"
                                                   << false;
}

// A change dialog read its row; another program writes it before 确 定: only what the user changed
// is written, and a field changed on both sides is named and settled by the user's answer.
void TstLedgerBaseCodes::changeDialogsKeepOtherChanges()
{
    QFETCH(QString, store);
    QFETCH(QString, otherSets);
    QFETCH(QStringList, conflicts);
    QFETCH(bool, takeStored);
    QFETCH(QString, stored);
    QFETCH(bool, gone);
    TempBase tb;
    tb.addCode(QStringLiteral("类别"), QStringLiteral("2"), QStringLiteral("k"), QStringLiteral("库存设备"));
    tb.addCategory(QStringLiteral("A"), QStringLiteral("名称"));
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 lathe = tb.addDepartment(QStringLiteral("0101"), QStringLiteral("车工"));
    tb.addUser(QStringLiteral("li"));
    mustExec(tb.users(), QStringLiteral("UPDATE UserTable SET bmnm = '一车间-车工'"));
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO Works (WorksName) VALUES ('东方机械厂')"));
    DbError e;
    // A separate connection on the equipment file writes as the other program.
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);

    RowSnapshot read;
    QList<FieldConflict> found;
    // save captures by reference, so its second call sees the snapshot as settle left it.
    std::function<DbError()> save;
    QString table, key, select;
    QVariant id;
    const ItemCodes codes(tb.equipment());
    const CategoryNumbers numbers(tb.equipment());
    const Departments departments(tb.equipment(), tb.users());
    const WorksRecord works(tb.equipment());
    ItemCode shownCode, typedCode;
    CategoryRow shownNumber;
    DepartmentRow shownDepartment;
    WorksRecord::Values typedWorks;
    if (store == QLatin1String("code")) {
        shownCode = typedCode = *codes.find(QStringLiteral("类别"), QStringLiteral("k"), &e, &read);
        typedCode.explain = QStringLiteral("新说明");
        save = [&] { return codes.update(read, shownCode, typedCode, {ItemCodes::Explain}, &found); };
        // table, key and id address the row for the other program's UPDATE and the final SELECT.
        // department is keyed by bmnm, and the other tables by rowid.
        table = QStringLiteral("itemcode"), key = QStringLiteral("rowid"), id = shownCode.rowid;
        select = QStringLiteral("Explain || '|' || ifzhejiu");
    } else if (store == QLatin1String("number")) {
        id = sql::scalar(tb.equipment(), QStringLiteral("SELECT rowid FROM jcsj_nbk WHERE nbbh = 'A'"));
        shownNumber = CategoryRow{id.toLongLong(), QStringLiteral("A"), QStringLiteral("名称")};
        // The number store builds its snapshot from the row shown, not from a read.
        read = CategoryNumbers::snapshot(shownNumber);
        save = [&] {
            return numbers.update(read, shownNumber, QStringLiteral("A"), QStringLiteral("新名"), {CategoryNumbers::Name}, &found);
        };
        table = QStringLiteral("jcsj_nbk"), key = QStringLiteral("rowid");
        select = QStringLiteral("nbbh || '|' || nbmc");
    } else if (store == QLatin1String("department")) {
        shownDepartment = *departments.byKey(lathe, &e, &read);
        save = [&] {
            const Departments::EditResult r = departments.applyEdit(read, shownDepartment, shownDepartment.number,
                                                                    QStringLiteral("铣工"), shownDepartment.memo,
                                                                    {Departments::Name});
            found = r.conflicts;
            // Errors on the department table come first; otherwise the error on the users table is
            // returned.
            return r.departments ? r.departments : r.users;
        };
        table = QStringLiteral("department"), key = QStringLiteral("bmnm"), id = lathe;
        select = QStringLiteral("Department || '|' || ifnull(memo, '') || '|' || Depart");
    } else {
        typedWorks = *works.first(&e, &read);
        typedWorks[WorksRecord::Phone] = QStringLiteral("新电话");
        save = [&] { return works.updateFirst(read, typedWorks, {WorksRecord::Phone}, &found); };
        // The company row has no key of its own in Values, so its rowid is taken from the
        // snapshot.
        table = QStringLiteral("Works"), key = QStringLiteral("rowid"), id = read.value(QStringLiteral("rowid"));
        select = QStringLiteral("ifnull(Person, '') || '|' || Phone");
    }
    QVERIFY(!e);
    // The other program writes after the dialog's read and before its save.
    mustExec(other.db(), QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, otherSets, key), {id});

    const DbError first = save();
    // A gone row is the only case where the first save may fail.
    QCOMPARE(first.isRowGone(), gone);
    QVERIFY2(gone || !first, qPrintable(first.text));
    QStringList named;
    for (const FieldConflict &c : found)
        named << c.column;
    QCOMPARE(named, conflicts);
    // settle takes the answer into the snapshot (true keeps the stored value). The second save
    // must then go through without naming any field again.
    if (!found.isEmpty()) {
        read.settle(found, takeStored);
        QVERIFY(!save());
        QVERIFY(found.isEmpty());
    }
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(select, table, key), {id}).toString(),
             stored);
    // Without a conflict the users' bmnm follows the new display name. section(u'|', 2) takes the
    // third field, so 铣工|他|一车间-铣工 gives 一车间-铣工.
    if (store == QLatin1String("department") && conflicts.isEmpty()) // the users follow the new display name
        QCOMPARE(sql::scalar(tb.users(), QStringLiteral("SELECT bmnm FROM UserTable")).toString(), stored.section(u'|', 2));
}

void TstLedgerBaseCodes::checksRunWithTheWrite_data()
{
    QTest::addColumn<QString>("save");
    // other runs before the save, so the dialog's own check would have passed.
    QTest::addColumn<QString>("other"); // what another program writes after the dialog opened
    QTest::addColumn<QString>("refusal");
    // The count is taken before and after the save, and equal counts show nothing was written.
    QTest::addColumn<QString>("rows"); // a count that shows nothing was written
    // The other program adds lower-case q; the dialog then adds Q, which the case-blind duplicate
    // test refuses.
    QTest::newRow("code added twice") << "code add" << "INSERT INTO itemcode (Item, CodeNo, code, Explain) VALUES ('类别', '1', 'q', '他')"
                                      << "请确定“项目代码”不能重复！" << "SELECT COUNT(*) FROM itemcode WHERE code = 'Q'";
    QTest::newRow("code changed to one added meanwhile")
        << "code edit" << "INSERT INTO itemcode (Item, CodeNo, code, Explain) VALUES ('类别', '1', 'Q', '他')"
        << "请确定“项目代码”不能重复！" << "SELECT COUNT(*) FROM itemcode WHERE code = 'Q'";
    QTest::newRow("number added twice") << "number add" << "INSERT INTO jcsj_nbk (nbbh) VALUES ('AQ')"
                                        << "请确定“类别编号”不能重复！" << "SELECT COUNT(*) FROM jcsj_nbk WHERE nbbh = 'AQ'";
    // The other program deletes A, the parent that AQ needs.
    QTest::newRow("number's parent deleted") << "number add" << "DELETE FROM jcsj_nbk WHERE nbbh = 'A'"
                                             << "无法保存，无相应的第一级类别编号！" << "SELECT COUNT(*) FROM jcsj_nbk";
    QTest::newRow("department number taken") << "department add" << "INSERT INTO department (bmnm, Number, Department, Depart) VALUES (50, '05', '他', '他')"
                                             << "请确定“部门编号”不能重复！" << "SELECT COUNT(*) FROM department WHERE Number = '05'";
    // The other program adds 铣工 under 一车间; renaming 车工 to 铣工 is then refused as a sibling name.
    QTest::newRow("department name taken by a sibling")
        << "department edit" << "INSERT INTO department (bmnm, Number, Department, Depart) VALUES (50, '0109', '铣工', '一车间-铣工')"
        << "无法保存，部门“铣工”在其相应的一级部门下已经存在！" << "SELECT COUNT(*) FROM department WHERE Department = '铣工'";
    QTest::newRow("company record added meanwhile") << "works add" << "INSERT INTO Works (WorksName) VALUES ('他厂')"
                                                    << "单位信息已经存在！" << "SELECT COUNT(*) FROM Works";
}

// A dialog checks what the user typed against the table as it is when the save writes: a row
// another program added or deleted after the dialog opened is counted, and nothing is written.
void TstLedgerBaseCodes::checksRunWithTheWrite()
{
    QFETCH(QString, save);
    QFETCH(QString, other);
    QFETCH(QString, refusal);
    QFETCH(QString, rows);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    tb.addCode(QStringLiteral("类别"), QStringLiteral("2"), QStringLiteral("k"), QStringLiteral("库存设备"));
    tb.addCategory(QStringLiteral("A"), QStringLiteral("名称"));
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 lathe = tb.addDepartment(QStringLiteral("0101"), QStringLiteral("车工"));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    // What the dialog read, before the other program writes.
    const ItemCodes codes(db);
    RowSnapshot read;
    ItemCode code = *codes.find(QStringLiteral("类别"), QStringLiteral("k"), &e, &read);
    const ItemCode shownCode = code;
    const Departments departments(db, tb.users());
    RowSnapshot departmentRead;
    // The department is also read before the other program writes, as a dialog opened earlier
    // would have it.
    const DepartmentRow shownDepartment = *departments.byKey(lathe, &e, &departmentRead);
    mustExec(second.db(), other);
    // The count is taken after the other program's write, so only the save's effect is measured.
    const qint64 before = sql::scalar(db, rows).toLongLong();

    Check refused;
    DbError saved;
    QList<FieldConflict> conflicts;
    if (save == QLatin1String("code add")) {
        code.code = QStringLiteral("Q");
        code.codeNo = QStringLiteral("1");
        saved = codes.add(code, &refused);
    } else if (save == QLatin1String("code edit")) {
        code.code = QStringLiteral("q");
        saved = codes.update(read, shownCode, code, {ItemCodes::Code}, &conflicts, &refused);
    } else if (save == QLatin1String("number add")) {
        saved = CategoryNumbers(db).add(QStringLiteral("AQ"), QString(), &refused);
    } else if (save == QLatin1String("department add")) {
        // add returns the new key, and its DbError and refusal come back through the pointers.
        departments.add(QStringLiteral("05"), QStringLiteral("五车间"), {}, &saved, &refused);
    } else if (save == QLatin1String("department edit")) {
        const Departments::EditResult r =
            departments.applyEdit(departmentRead, shownDepartment, shownDepartment.number, QStringLiteral("铣工"), {},
                                  {Departments::Name});
        refused = r.refusal;
        saved = r.departments;
    } else {
        saved = WorksRecord(db).add(WorksRecord::Values{{{}, QStringLiteral("东方机械厂"), {}, {}, {}}}, &refused);
    }
    // A refusal is no DbError: saved must be empty while refused holds the text.
    QVERIFY2(!saved, qPrintable(saved.text));
    QCOMPARE(message(refused), refusal);
    QCOMPARE(sql::scalar(db, rows).toLongLong(), before);
    // In every row the lathe department keeps 车工, which also shows the department edit wrote
    // nothing.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT Department FROM department WHERE bmnm = ?"), {lathe}).toString(),
             QStringLiteral("车工"));
}

// ---- a key given again ------------------------------------------------------------------------

void TstLedgerBaseCodes::savesReachOnlyTheRowRead_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("remove"); // the delete dialog, else the change dialog
    QTest::addColumn<QString>("other");
    // Four stores, two dialogs and three actions give 24 rows, named for example "number delete,
    // reused".
    for (const char *store : {"code", "number", "department", "works"}) {
        for (const bool remove : {false, true}) {
            for (const char *other : {"deleted", "reused", "renumbered"})
                QTest::addRow("%s %s, %s", store, remove ? "delete" : "change", other) << QString::fromLatin1(store) << remove
                                                                                     << QString::fromLatin1(other);
        }
    }
}

// A dialog read its row; another program deletes it and adds a row under the same key, or
// renumbers it: the save or the delete is refused with the one text, and nothing is written.
void TstLedgerBaseCodes::savesReachOnlyTheRowRead()
{
    QFETCH(QString, store);
    QFETCH(bool, remove);
    QFETCH(QString, other);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    tb.addCode(QStringLiteral("类别"), QStringLiteral("2"), QStringLiteral("k"), QStringLiteral("库存设备"));
    tb.addCategory(QStringLiteral("A"), QStringLiteral("名称"));
    const qint64 workshop = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    mustExec(db, QStringLiteral("INSERT INTO Works (WorksNO, WorksName) VALUES ('001', '东方机械厂')"));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);

    const ItemCodes codes(db);
    const CategoryNumbers numbers(db);
    const Departments departments(db, tb.users());
    const WorksRecord works(db);
    RowSnapshot read;
    QList<FieldConflict> conflicts;
    Check refusal;
    std::function<DbError()> save;
    QString table, reuse, renumber;
    qint64 key = 0;
    ItemCode code;
    CategoryRow number;
    DepartmentRow department;
    WorksRecord::Values company;
    if (store == QLatin1String("code")) {
        code = *codes.find(QStringLiteral("类别"), QStringLiteral("k"), &e, &read);
        table = QStringLiteral("itemcode"), key = code.rowid, renumber = QStringLiteral("code = 'Q'");
        // The reused key goes to a code of another item with character Q.
        reuse = QStringLiteral("INSERT INTO itemcode (rowid, Item, CodeNo, code, Explain) VALUES (?, '标识', '1', 'Q', '他码')");
        save = [&] {
            ItemCode typed = code;
            typed.explain = QStringLiteral("新说明");
            // remove chooses the delete dialog's call or the change dialog's update, both working
            // on the row as read.
            return remove ? codes.remove(code) : codes.update(read, code, typed, {ItemCodes::Explain}, &conflicts, &refusal);
        };
    } else if (store == QLatin1String("number")) {
        key = sql::scalar(db, QStringLiteral("SELECT rowid FROM jcsj_nbk WHERE nbbh = 'A'")).toLongLong();
        number = CategoryRow{key, QStringLiteral("A"), QStringLiteral("名称")};
        read = CategoryNumbers::snapshot(number);
        table = QStringLiteral("jcsj_nbk"), renumber = QStringLiteral("nbbh = 'Z'");
        reuse = QStringLiteral("INSERT INTO jcsj_nbk (rowid, nbbh, nbmc) VALUES (?, 'B', '他')");
        save = [&] {
            return remove ? numbers.remove(key, number.number, &refusal)
                          : numbers.update(read, number, number.number, QStringLiteral("新名"), {CategoryNumbers::Name},
                                           &conflicts, &refusal);
        };
    } else if (store == QLatin1String("department")) {
        department = *departments.byKey(workshop, &e, &read);
        table = QStringLiteral("department"), key = workshop, renumber = QStringLiteral("Number = '03'");
        reuse = QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (?, '02', '二车间', '二车间')");
        save = [&] {
            if (remove)
                return departments.remove(department, &refusal);
            return departments
                .applyEdit(read, department, department.number, QStringLiteral("机修车间"), department.memo, {Departments::Name})
                .departments;
        };
    } else {
        company = *works.first(&e, &read);
        // The company row is keyed by the rowid the snapshot holds.
        table = QStringLiteral("Works"), key = read.value(QStringLiteral("rowid")).toLongLong();
        renumber = QStringLiteral("WorksName = '东方重工'");
        reuse = QStringLiteral("INSERT INTO Works (rowid, WorksNO, WorksName) VALUES (?, '002', '他厂')");
        save = [&] {
            WorksRecord::Values typed = company;
            typed[WorksRecord::Phone] = QStringLiteral("0571-1234");
            return remove ? works.remove(read) : works.updateFirst(read, typed, {WorksRecord::Phone}, &conflicts);
        };
    }
    QVERIFY(!e);
    otherProgram(second.db(), other, table, key, reuse, renumber);
    // The table is read after the other program's write, so any change seen afterwards is the
    // save's.
    const QString before = tableText(db, table);

    const DbError saved = save();
    // Whether the row was deleted, reused or renumbered, the save or the delete reports the row
    // gone with kRowGoneText and names no refusal or conflict.
    QVERIFY(saved.isRowGone());
    QCOMPARE(saved.text, kRowGoneText);
    QVERIFY(!refusal && conflicts.isEmpty());
    QCOMPARE(tableText(db, table), before);
}

// ---- the dialogs ---------------------------------------------------------------------------------

void TstLedgerBaseCodes::dialogOnAGoneRowSaysItAndRereads_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other");
    // listed holds the list's key column, reread from the window after the dialog closes.
    QTest::addColumn<QStringList>("listed"); // the list's rows afterwards
    // texts holds every message box in order; a delete first asks its question, answered 是 by the
    // script.
    QTest::addColumn<QStringList>("texts");  // the boxes shown
    const QString gone = kRowGoneText;
    QTest::newRow("code changed, key given to another code")
        << "code" << "cmdEdit" << "reused" << QStringList{"Q"} << QStringList{gone};
    QTest::newRow("number deleted, renamed meanwhile")
        << "number" << "cmdDelete" << "renumbered" << QStringList{"Z"} << QStringList{"确实要删除该类别编号吗？", gone};
    QTest::newRow("department changed, renumbered meanwhile")
        << "department" << "cmdEdit" << "renumbered" << QStringList{"03"} << QStringList{gone};
    QTest::newRow("department deleted, key given to another department")
        << "department" << "cmdDelete" << "reused" << QStringList{"02"}
        << QStringList{"该部门是一级部门，其下可能还存在二级部门，若继续将一同删除！", gone};
}

// The user presses a list's 修改 or 删除 and 确 定 in its dialog, after another program changed the
// row: the one text, the dialog closes, and the list shows what the file holds. A later save of
// another row goes through.
void TstLedgerBaseCodes::dialogOnAGoneRowSaysItAndRereads()
{
    QFETCH(QString, list);
    QFETCH(QString, button);
    QFETCH(QString, other);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, texts);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    // The other rows are cleared, so each list holds only the one row the test adds and listed can
    // name all of the list's rows.
    mustExec(db, QStringLiteral("DELETE FROM itemcode"));
    mustExec(db, QStringLiteral("DELETE FROM jcsj_nbk"));
    tb.addCode(QStringLiteral("类别"), QStringLiteral("2"), QStringLiteral("k"), QStringLiteral("库存设备"));
    tb.addCategory(QStringLiteral("A"), QStringLiteral("名称"));
    const qint64 workshop = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    std::unique_ptr<Session> s = openSession(tb);
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    std::unique_ptr<BaseCodeList> window;
    QString table, field, reuse, renumber;
    qint64 key = 0;
    if (list == QLatin1String("code")) {
        window = std::make_unique<FormCode>(*s, nullptr);
        table = QStringLiteral("itemcode"), field = QStringLiteral("code"), renumber = QStringLiteral("code = 'Q'");
        key = sql::scalar(db, QStringLiteral("SELECT rowid FROM itemcode")).toLongLong();
        reuse = QStringLiteral("INSERT INTO itemcode (rowid, Item, CodeNo, code, Explain) VALUES (?, '标识', '1', 'Q', '他码')");
    } else if (list == QLatin1String("number")) {
        window = std::make_unique<FormBianHao>(*s, nullptr);
        table = QStringLiteral("jcsj_nbk"), field = QStringLiteral("nbbh"), renumber = QStringLiteral("nbbh = 'Z'");
        key = sql::scalar(db, QStringLiteral("SELECT rowid FROM jcsj_nbk")).toLongLong();
        reuse = QStringLiteral("INSERT INTO jcsj_nbk (rowid, nbbh, nbmc) VALUES (?, 'B', '他')");
    } else {
        window = std::make_unique<FormDepartment>(*s, nullptr);
        table = QStringLiteral("department"), field = QStringLiteral("Number"), renumber = QStringLiteral("Number = '03'");
        key = workshop;
        reuse = QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (?, '02', '二车间', '二车间')");
    }
    // load fills the list; false would mean it could not read the table.
    QVERIFY(window->load());
    window->show();
    // The script answers the message boxes and records their texts for the comparison below.
    msg::Script script;
    script.answer(QMessageBox::Yes); // 确实要删除…？
    bool closed = false;
    QString before; // the table as the other program left it
    // It is scheduled before the click because the click does not return until the dialog closes;
    // the lambda then runs inside the dialog's own event loop.
    whenModal([&](QWidget *dlg) {
        // The user changes a field of the change dialog, another program writes, then 确 定.
        if (auto *explain = dlg->findChild<QLineEdit *>(QStringLiteral("txtExplain")); explain && explain->isEnabled())
            typeText(explain, QStringLiteral("新"));
        else if (auto *memo = dlg->findChild<QPlainTextEdit *>(QStringLiteral("txtmemo")); memo && memo->isEnabled())
            typeText(memo, QStringLiteral("新"));
        otherProgram(second.db(), other, table, key, reuse, renumber);
        // before is the table as the other program left it, for the comparison after the dialog
        // closed.
        before = tableText(db, table);
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        closed = !dlg->isVisible();
        // A dialog still open is rejected so the click below can return, and closed stays false
        // for the check.
        if (!closed)
            static_cast<QDialog *>(dlg)->reject();
    });
    QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(closed);
    QCOMPARE(script.texts(), texts);
    // The save wrote nothing over the other program's change.
    QCOMPARE(tableText(db, table), before);
    QStringList rows;
    // The list is read again after the save; it shows the renumbered or reused row.
    for (int r = 0; r < window->rowCount(); ++r)
        rows << window->value(r, field).toString();
    QCOMPARE(rows, listed);
}

void TstLedgerBaseCodes::boxTypedBackToWhatItShowedIsSaved_data()
{
    QTest::addColumn<QString>("box");   // the box the user types in and erases again
    QTest::addColumn<QString>("person"); // the contact as stored afterwards
    // The contact is stored longer than its box takes: the box shows it empty.
    QTest::newRow("emptied again by the user: saved empty") << "txtPerson" << "";
    // Typing 9 and erasing it leaves 联系电话 at 110, and the untouched 联系人 box keeps the long stored
    // text.
    QTest::newRow("left alone: stays as stored") << "txtPhone" << "欧阳东方西门吹雪独孤求败令狐冲";
}

// A box that shows empty in place of a stored text too long for it is the user's change once the
// user types in it, even when it ends empty again; a box the user did not touch keeps the text.
void TstLedgerBaseCodes::boxTypedBackToWhatItShowedIsSaved()
{
    QFETCH(QString, box);
    QFETCH(QString, person);
    TempBase tb;
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO Works (WorksNO, WorksName, Phone, Person) VALUES ('001', '东方机械厂', '110', ?)"),
             {QStringLiteral("欧阳东方西门吹雪独孤求败令狐冲")});
    std::unique_ptr<Session> s = openSession(tb);
    FormWorks works(*s, nullptr);
    QVERIFY(works.load());
    msg::Script script;
    whenModal([&](QWidget *dlg) {
        auto *shown = dlg->findChild<QLineEdit *>(QStringLiteral("txtPerson"));
        // The stored contact is too long for its box, so the box shows empty.
        QVERIFY(shown->text().isEmpty());
        auto *typed = dlg->findChild<QLineEdit *>(box);
        typed->setFocus();
        // End, one character and a backspace bring the box back to the text it started with, after
        // the user has worked in it.
        QTest::keyClick(typed, Qt::Key_End);
        QTest::keyClicks(typed, QStringLiteral("9"));
        QTest::keyClick(typed, Qt::Key_Backspace);
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::mouseClick(works.findChild<QPushButton *>(QStringLiteral("cmdEdit")), Qt::LeftButton);
    // No message box appears: nothing is refused and nothing conflicts.
    QCOMPARE(script.count(), 0);
    QCOMPARE(sql::scalar(tb.equipment(), QStringLiteral("SELECT Person || '|' || Phone FROM Works")).toString(),
             person + QStringLiteral("|110"));
}

void TstLedgerBaseCodes::untouchedBoxKeepsWhatIsStored_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("stored"); // the row as an import left it
    QTest::addColumn<QString>("box");    // the box the user works in
    // \b in typed stands for a backspace; the other keys are typed at the end of the box's text.
    QTest::addColumn<QString>("typed");  // keys ("\b" a backspace), "<tick>", or "<pick>": the entry shown picked from the list
    QTest::addColumn<QString>("other");  // what another program writes before 确 定
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("row"); // the row afterwards
    const QString longName = QStringLiteral("机械加工第一车间分"); // 18 bytes, the box takes 10
    // Key 7 and number 01 make a level-1 department whose display name equals its name.
    const QString department = QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (7, '01', '%1', '%1')");
    const QString longDepartment = department.arg(longName);
    // Only 备注 is typed, so the long name stays stored in both name columns and the memo becomes 新.
    QTest::newRow("部门: a name longer than its box, 备注 typed")
        << "department" << longDepartment << "txtmemo" << "新" << "" << QStringList() << "01|" + longName + "|" + longName + "|新";
    // x then a backspace leaves the name box empty; it is checked and refused, and the row is
    // unchanged with no memo.
    QTest::newRow("部门: the long name's box typed in and emptied")
        << "department" << longDepartment << "ComDepartment" << "x\b" << "" << QStringList{"“部门名称”不能为空！"}
        << "01|" + longName + "|" + longName + "|";
    // Picking the name shown, 一车间, counts as the user's change. It conflicts with the other
    // program's 二车间, and answering 是 keeps 一车间.
    QTest::newRow("部门: the name shown picked again, renamed meanwhile")
        << "department" << department.arg(QStringLiteral("一车间")) << "ComDepartment" << "<pick>"
        << "UPDATE department SET Department = '二车间', Depart = '二车间' WHERE bmnm = 7"
        << QStringList{gui::editConflictText({FieldConflict{"Department", "部门名称", "一车间", "二车间", "一车间"}})}
        << "01|一车间|一车间|";

    const QString longExplain = QStringLiteral("数控机床及加工中心类专用设备"); // 28 bytes, the box takes 20
    const QString code = QStringLiteral("INSERT INTO itemcode (Item, CodeNo, code, Explain) VALUES ('%1', '1', '%2', '%3')");
    // Ticking Check1 stores ifzhejiu 1, and the long explanation stays as stored.
    QTest::newRow("项目代码: a 说明 longer than its box, a flag ticked")
        << "code" << code.arg(QStringLiteral("类别"), QStringLiteral("k"), longExplain) << "Check1" << "<tick>" << ""
        << QStringList() << "类别|1|k|" + longExplain + "|1";
    // 新 is typed after 旧, so the explanation becomes 旧新, and the code XY is kept.
    QTest::newRow("项目代码: a two-character code, 说明 typed")
        << "code" << code.arg(QStringLiteral("类别"), QStringLiteral("XY"), QStringLiteral("旧")) << "txtExplain" << "新" << ""
        << QStringList() << "类别|1|XY|旧新|0";
    QTest::newRow("项目代码: the two-character code's box typed in and emptied")
        << "code" << code.arg(QStringLiteral("类别"), QStringLiteral("XY"), QStringLiteral("旧")) << "txtCode" << "Z\b" << ""
        << QStringList{"“项目代码”不能为空！"} << "类别|1|XY|旧|0";
    // The blank after 类别 survives the save because the item box was not touched.
    QTest::newRow("项目代码: an item stored with a blank after it, 说明 typed")
        << "code" << code.arg(QStringLiteral("类别 "), QStringLiteral("k"), QStringLiteral("旧")) << "txtExplain" << "新" << ""
        << QStringList() << "类别 |1|k|旧新|0";

    // 机床 is kept while only 类别名称 is typed; emptying the number box in the next row is refused.
    const QString number = QStringLiteral("INSERT INTO jcsj_nbk (nbbh, nbmc) VALUES ('机床', '旧')"); // 4 bytes, the box takes 3
    QTest::newRow("类别编号: a number longer than its box, 类别名称 typed")
        << "number" << number << "txtExplain" << "新" << "" << QStringList() << "机床|旧新";
    QTest::newRow("类别编号: the long number's box typed in and emptied")
        << "number" << number << "txtCode" << "A\b" << "" << QStringList{"“类别编号”不能为空！"} << "机床|旧";

    const QString longWorks = QStringLiteral("东方机械制造集团股份有限公司第一分厂"); // 36 bytes, the box takes 30
    const QString works = QStringLiteral("INSERT INTO Works (WorksNO, WorksName, Phone) VALUES ('001', '%1', '110')");
    // 9 is typed after 110, giving 1109, and the long company name is kept.
    QTest::newRow("单位信息: a name longer than its box, 联系电话 typed")
        << "works" << works.arg(longWorks) << "txtPhone" << "9" << "" << QStringList() << "001|" + longWorks + "|1109";
    QTest::newRow("单位信息: the long name's box typed in and emptied")
        << "works" << works.arg(longWorks) << "txtWorksName" << "x\b" << "" << QStringList{"“单位名称”不能为空！"}
        << "001|" + longWorks + "|110";
    // Typing 9 and erasing it returns the phone to 110, but it still counts as changed. The other
    // program's 120 is then named as a conflict, and answering 是 stores 110.
    QTest::newRow("单位信息: 联系电话 typed back to what it showed, changed meanwhile")
        << "works" << works.arg(QStringLiteral("东方机械厂")) << "txtPhone" << "9\b" << "UPDATE Works SET Phone = '120'"
        << QStringList{gui::editConflictText({FieldConflict{"Phone", "联系电话", "110", "120", "110"}})} << "001|东方机械厂|110";
}

// 修改 of a base code whose stored text its box cannot show (longer than the box takes, or not in
// the box's list): the user works in another box and presses 确 定. A box the user left alone keeps
// what is stored and is not checked; a box the user typed in, picked or ticked is checked and saved
// as it ends, also at the value it showed (compared with another program's change, 是 answered).
void TstLedgerBaseCodes::untouchedBoxKeepsWhatIsStored()
{
    QFETCH(QString, list);
    QFETCH(QString, stored);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    QFETCH(QStringList, texts);
    QFETCH(QString, row);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("DELETE FROM itemcode"));
    mustExec(db, QStringLiteral("DELETE FROM jcsj_nbk"));
    // The table is cleared first, so stored is the only row and each select returns just that row.
    mustExec(db, stored);
    std::unique_ptr<Session> s = openSession(tb);
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    std::unique_ptr<BaseCodeList> window;
    QString select;
    if (list == QLatin1String("department")) {
        window = std::make_unique<FormDepartment>(*s, nullptr);
        select = QStringLiteral("SELECT Number || '|' || Department || '|' || Depart || '|' || ifnull(memo, '') FROM department "
                                "WHERE bmnm = 7");
    } else if (list == QLatin1String("code")) {
        window = std::make_unique<FormCode>(*s, nullptr);
        select = QStringLiteral("SELECT Item || '|' || CodeNo || '|' || code || '|' || Explain || '|' || ifzhejiu FROM itemcode");
    } else if (list == QLatin1String("number")) {
        window = std::make_unique<FormBianHao>(*s, nullptr);
        select = QStringLiteral("SELECT nbbh || '|' || nbmc FROM jcsj_nbk");
    } else {
        window = std::make_unique<FormWorks>(*s, nullptr);
        select = QStringLiteral("SELECT WorksNO || '|' || WorksName || '|' || Phone FROM Works");
    }
    QVERIFY(window->load());
    window->show();
    msg::Script script;
    // The 是 answer settles a conflict box in favour of what the dialog holds.
    script.answer(QMessageBox::Yes); // keep mine
    bool closed = false;
    whenModal([&](QWidget *dlg) {
        QWidget *w = dlg->findChild<QWidget *>(box);
        auto *combo = qobject_cast<QComboBox *>(w);
        if (typed == QLatin1String("<tick>")) {
            // The click falls 6 pixels from the left edge at mid height, on the check box's
            // indicator.
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        } else if (typed == QLatin1String("<pick>")) {
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_F4); // opens the list on the entry shown
            QTRY_VERIFY(combo->view()->isVisible());
            QTest::keyClick(combo->view(), Qt::Key_Return);
        } else {
            // In an editable combo box the keys go to its line edit.
            QWidget *entry = combo && combo->lineEdit() ? combo->lineEdit() : w;
            entry->setFocus();
            QTest::keyClick(entry, Qt::Key_End);
            for (const QChar c : typed) {
                if (c == u'\b')
                    QTest::keyClick(entry, Qt::Key_Backspace);
                else
                    typeText(entry, QString(c));
            }
        }
        // The other program writes after the user's work and before 确 定.
        if (!other.isEmpty())
            mustExec(second.db(), other);
        // When no box appears, closed tells a save from a refusal.
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        closed = !dlg->isVisible();
        if (!closed)
            static_cast<QDialog *>(dlg)->reject();
    });
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdEdit")), Qt::LeftButton);
    QCOMPARE(script.texts(), texts);
    QCOMPARE(sql::scalar(db, select).toString(), row);
    // A refused save keeps the dialog open; a save closes it.
    const bool refused = !texts.isEmpty() && other.isEmpty();
    QCOMPARE(closed, !refused);
}

// QTEST_MAIN creates the application, runs every slot above in order and returns the number of
// failures.
QTEST_MAIN(TstLedgerBaseCodes)
#include "tst_ledger_basecodes.moc"
