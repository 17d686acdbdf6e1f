// The ledger's rules without windows: rounding, the delete guard, login and rights, the card's
// entry rules, code decoding, save, delete and clipboard.
#include "core/Clock.h"
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "basecodes/Departments.h"
#include "card/Attachments.h"
#include "card/CardStore.h"
#include "card/CodeBook.h"
#include "card/DepartmentList.h"
#include "card/EntryRules.h"
#include "card/MachineListModel.h"
#include "depreciation/DepreciationParameters.h"
#include "freereport/FreeReports.h"
#include "main/MenuRights.h"
#include "picker/LedgerBook.h"
#include "prints/LedgerDefinitions.h"
#include "prints/PageMargins.h"
#include "shared/DeleteGuard.h"
#include "shared/Rounding.h"
#include "summaries/DefinitionStore.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::TempBase;

// Each private slot is a test that QTest runs in declaration order; a slot whose name ends in
// _data fills the table of rows that its namesake then runs once per row, reading them back with
// QFETCH.
class TstLedgerCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rounding_data();
    void rounding();
    void guardOrder_data();
    void guardOrder();
    void loginAndRights_data();
    void loginAndRights();
    void monthMask();
    void monthCheck_data();
    void monthCheck();
    void decimalKeys_data();
    void decimalKeys();
    void decodeCodes_data();
    void decodeCodes();
    void positionBoxLists();
    void saveRequiredFields_data();
    void saveRequiredFields();
    void saveNewMachines();
    void saveNumbers_data();
    void saveNumbers();
    void duplicateOnlyForTheNumber();
    void saveDepreciationOnceBooked();
    void deleteAndClearAfterLast();
    void machineAddedAfterDeleteNamesNothingLeft();
    void clipboardKeepsOneRow();
    void machineListPagesByKey();
    void listOpenWhileAnotherProgramWrites();
    void twoProgramsAddAtOnce();
    void rowGoneIsSaid_data();
    void rowGoneIsSaid();
    void cardReachesOnlyTheMachineRead_data();
    void cardReachesOnlyTheMachineRead();
};

// ---- rounding ----------------------------------------------------------------------------------

void TstLedgerCore::rounding_data()
{
    // Each row gives a value, the number of decimal places to keep and the exact double the
    // rounding must give; the rows hold the rule to half away from zero, judged by the decimal
    // figure the double stands for.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.344") << 2.344 << 2 << 2.34;
    QTest::newRow("2.345 half up") << 2.345 << 2 << 2.35;
    // Only the first cut digit decides: in 2.3449 it is 4, so the result is 2.34 and the trailing
    // 9 does not carry upward digit by digit.
    QTest::newRow("first cut digit only") << 2.3449 << 2 << 2.34;
    // 1.005 is held as a double slightly below 1.005, yet the expected 1.01 requires rounding up
    // as if the decimal text were exact.
    QTest::newRow("1.005 by its text") << 1.005 << 2 << 1.01;
    // The expected 2.01, not 2.00, means the long run of trailing nines does not hold the result
    // down at 2.00.
    QTest::newRow("nine-digit text") << 2.0049999999 << 2 << 2.01;
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("0.125") << 0.125 << 2 << 0.13;
    QTest::newRow("0.5 at 0") << 0.5 << 0 << 1.0;
    QTest::newRow("0.4 at 0") << 0.4 << 0 << 0.0;
    QTest::newRow("12.5 at 0") << 12.5 << 0 << 13.0;
    QTest::newRow("12 at 0") << 12.0 << 0 << 12.0;
    QTest::newRow("3.14 at 2 unchanged") << 3.14 << 2 << 3.14;
    QTest::newRow("3.14 at 5 unchanged") << 3.14 << 5 << 3.14;
    // With nine places the value keeps every digit the test compares, so it must come back
    // unchanged rather than be disturbed by the rounding arithmetic.
    QTest::newRow("9 places unchanged") << 1.123456789012 << 9 << 1.123456789012;
    QTest::newRow("0") << 0.0 << 2 << 0.0;
    QTest::newRow("money") << 791.6666666 << 2 << 791.67;
    QTest::newRow("rate at 6") << 0.00791666 << 6 << 0.007917;
    QTest::newRow("large") << 123456789.125 << 2 << 123456789.13;
    // Negative values round away from zero like positive ones: -2.346 gives -2.35, and -12.5 at
    // zero places gives -13, not -12.
    QTest::newRow("negative keeps sign") << -2.346 << 2 << -2.35;
    QTest::newRow("negative at 0") << -12.5 << 0 << -13.0;
    QTest::newRow("negative below 1") << -0.5 << 0 << -1.0;
    // a sum of doubles comes back as the decimal figure it stands for, its noise gone
    QTest::newRow("sum noise above") << 82940.7000000002 << 3 << 82940.7;
    QTest::newRow("sum noise below") << 58449.7999999999 << 3 << 58449.8;
    // 0.1 + 0.2 is 0.30000000000000004 as a double; at two places it must become exactly the
    // double of 0.3.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 2 << 0.3;
    QTest::newRow("rounded up exactly") << 2.345 << 2 << 2.35;
    // The carry runs through every place: 99.995 at two places rounds its last kept 9 up and gives
    // 100.0.
    QTest::newRow("carried into the whole part") << 99.995 << 2 << 100.0;
}

void TstLedgerCore::rounding()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(double, expected);
    // Starts as true so that the check after the call proves round_to_digits cleared the flag
    // itself for every row.
    bool refused = true;
    const double rounded = round_to_digits(value, places, &refused);
    // the very double of the decimal figure, not one near it
    QCOMPARE(QString::number(rounded, 'g', 17), QString::number(expected, 'g', 17));
    // None of these rows may be refused; each is a plain finite value with places from 0 to 9.
    QVERIFY(!refused);
}

// ---- delete guard ------------------------------------------------------------------------------

void TstLedgerCore::guardOrder_data()
{
    // One row per entry of kGuardTables, named by its table and holding that entry's index, so
    // each guard table in turn is the first one to name the machine.
    QTest::addColumn<int>("first");
    for (int i = 0; i < int(kGuardTables.size()); ++i)
        QTest::newRow(kGuardTables.at(i).table) << i;
}

// The machine is defined in this table and every later one: the first in the order names it.
void TstLedgerCore::guardOrder()
{
    QFETCH(int, first);
    TempBase tb;
    const qint64 id = tb.addMachine(QStringLiteral("A1001"));
    // Rows naming the machine go into table `first` and every later table only, so every earlier
    // table stays empty for it.
    for (int i = first; i < int(kGuardTables.size()); ++i)
        mustExec(tb.equipment(), QStringLiteral("INSERT INTO %1 (sbnm) VALUES (?)").arg(QLatin1String(kGuardTables.at(i).table)),
                 {id});
    DbError e;
    // The guard must report the message of entry `first` although every later table also names the
    // machine, so it checks in kGuardTables order and stops at the first hit.
    QCOMPARE(equipmentInUse(tb.equipment(), id, &e), std::optional<QString>(QString::fromUtf8(kGuardTables.at(first).message)));
    // Finding a use is an answer, not an error: the error stays unset.
    QVERIFY(!e);
    // Another machine with plans and accident records only is free to go.
    const qint64 other = tb.addMachine(QStringLiteral("A1002"));
    // A plan header numbered 1, then a plan detail of plan 1 naming the second machine, then an
    // accident record for it; none of these may count as a use.
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO byjh1_ml (jhbh, jhsj) VALUES (1, '2024-01-31')"));
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO byjh1_mx (jhbh, sbnm) VALUES (1, ?)"), {other});
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO sg_sgqkb (nm, sbnm) VALUES (1, ?)"), {other});
    QCOMPARE(equipmentInUse(tb.equipment(), other, &e), std::nullopt);
}

// ---- login and rights --------------------------------------------------------------------------

void TstLedgerCore::loginAndRights_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("rights"); // of program area 固定资产 unless "area:right"
    QTest::addColumn<QStringList>("menus");
    // The five menus that System and a user holding every right both get.
    const QStringList all{"Menu1", "Menu2", "Menu3", "Menu4", "Menu5"};
    // System needs no right rows and no user row to get every menu.
    QTest::newRow("System, no rows") << "System" << QStringList{} << all;
    QTest::newRow("state right enables Menu2") << "wang" << QStringList{"设备状态管理"} << QStringList{"Menu2"};
    // A right must match exactly; a text that is only a menu caption enables nothing.
    QTest::newRow("menu caption is no right") << "wang" << QStringList{"设备变动处理"} << QStringList{};
    QTest::newRow("unknown texts") << "wang" << QStringList{"打印", "查询"} << QStringList{};
    // A right listed twice does no harm: the five rights enable all five menus.
    QTest::newRow("every pair, one twice")
        << "wang"
        << QStringList{"设备数据管理", "设备状态管理", "设备折旧与增值", "设备汇总打印", "基础数据设置", "设备汇总打印"} << all;
    // The right name is one of the ledger's own, but it belongs to another program area, so it
    // enables nothing.
    QTest::newRow("other program area") << "wang" << QStringList{"状态管理:设备数据管理"} << QStringList{};
    // Like System, no user row is added for it, yet the login still reads back; it gets no menus.
    QTest::newRow("system in lower case is a user") << "system" << QStringList{} << QStringList{};
}

void TstLedgerCore::loginAndRights()
{
    QFETCH(QString, login);
    QFETCH(QStringList, rights);
    QFETCH(QStringList, menus);
    TempBase tb;
    QList<QPair<QString, QString>> rows;
    // Each right becomes an (area, right) pair; without a colon the area is 固定资产. For example
    // "状态管理:设备数据管理" gives ("状态管理", "设备数据管理").
    for (const QString &r : rights) {
        const int colon = int(r.indexOf(QLatin1Char(':')));
        rows << (colon < 0 ? qMakePair(QStringLiteral("固定资产"), r) : qMakePair(r.left(colon), r.mid(colon + 1)));
    }
    // System in either case gets no user row; every other login is added as a user holding the
    // pairs.
    if (login != QLatin1String("System") && login != QLatin1String("system"))
        tb.addUser(login, QStringLiteral("王工"), {}, rows);
    // The clock is fixed so that a login handed over without a date reads back with the work date
    // 2024.03.05.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));

    QVERIFY(!readLedgerLogin(tb.users())); // nothing handed over yet
    // The handover names the login and person and leaves the login date empty.
    writeLogin({login, QStringLiteral("王工"), QString()});
    const std::optional<LedgerLogin> l = readLedgerLogin(tb.users());
    QVERIFY(l);
    QCOMPARE(l->work_date, QStringLiteral("2024.03.05")); // no LoginDate: today
    DbError e;
    // The menus come from the user's right rows in the users base; any read error is reported
    // through `e`.
    QSet<QString> got = enabledMenus(tb.users(), login, &e);
    QVERIFY(!e);
    QCOMPARE(got, QSet<QString>(menus.begin(), menus.end()));

    // A handover naming a login that has no user row must read back as no login at all, even with
    // a date given.
    writeLogin({QStringLiteral("nobody"), QString(), QStringLiteral("2024.01.02")});
    QVERIFY(!readLedgerLogin(tb.users())); // a number that names no user is no login
}

// ---- entry rules -------------------------------------------------------------------------------

void TstLedgerCore::monthMask()
{
    // Keys typed one by one into an empty month field, with what each leaves.
    QString text;
    // Applies one key as a field would: Replace puts the whole returned text in, Take appends the
    // key or drops the last character on backspace, and Refuse leaves the text alone.
    auto type = [&text](QChar key) {
        const MonthKey r = monthMaskKey(text, false, key);
        if (r.kind == MonthKey::Replace)
            text = r.text;
        else if (r.kind == MonthKey::Take)
            text = key == kBackspace ? text.chopped(1) : text + key;
        return r.kind;
    };
    // Four year digits and then 5 leave "2003.05": the mask itself adds the point and the leading
    // zero of the month.
    for (QChar k : QStringLiteral("20035"))
        type(k);
    QCOMPARE(text, QStringLiteral("2003.05"));
    type(kBackspace);
    QCOMPARE(text, QStringLiteral("2003.0"));
    type(kBackspace);
    QCOMPARE(text, QStringLiteral("2003."));
    // The third backspace removes the point together with the last year digit, so "2003." becomes
    // "200", not "2003".
    type(kBackspace);
    QCOMPARE(text, QStringLiteral("200"));
    // Starting from "2003.1", a 3 would make month 13 and is refused, while a 2 gives month 12.
    text = QStringLiteral("2003.1");
    QCOMPARE(type(QLatin1Char('3')), MonthKey::Refuse);
    type(QLatin1Char('2'));
    QCOMPARE(text, QStringLiteral("2003.12"));
    QCOMPARE(type(QLatin1Char('1')), MonthKey::Refuse); // seven characters at most
    // A letter is refused in the middle of a month.
    QCOMPARE(monthMaskKey(QStringLiteral("20"), false, QLatin1Char('a')).kind, MonthKey::Refuse);
    // With a selection even a letter is taken, since the typed key replaces the selected text.
    QCOMPARE(monthMaskKey(QStringLiteral("2003.05"), true, QLatin1Char('a')).kind, MonthKey::Take); // selection
}

void TstLedgerCore::monthCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept"); // "!" for the format message
    // An empty month is accepted and kept empty.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("month") << "2003.05" << "2003.05";
    // A one-digit month is written out with its leading zero.
    QTest::newRow("short month written out") << "2003.5" << "2003.05";
    QTest::newRow("no point") << "20035" << "!";
    QTest::newRow("year only") << "2003" << "!";
    QTest::newRow("month 00") << "2003.00" << "!";
    QTest::newRow("month 13") << "2003.13" << "!";
    QTest::newRow("two points") << "2003..1" << "!";
    // "2003.0" has a month of zero, so it is refused rather than padded to "2003.00".
    QTest::newRow("short month 0") << "2003.0" << "!";
}

void TstLedgerCore::monthCheck()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    // checkMonth gives no value when the format is wrong, and otherwise the text to keep.
    const std::optional<QString> r = checkMonth(text);
    if (kept == QLatin1String("!"))
        QVERIFY(!r);
    else
        QCOMPARE(r, std::optional<QString>(kept));
}

void TstLedgerCore::decimalKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("answer"); // DecimalKey
    QTest::newRow("digit") << "123" << 2 << false << "4" << int(DecimalKey::Take);
    // Once the text holds as many decimals as `places` allows, neither another digit nor a point
    // is taken.
    QTest::newRow("places full") << "123.45" << 2 << false << "6" << int(DecimalKey::Refuse);
    QTest::newRow("places full, point") << "123.45" << 2 << false << "." << int(DecimalKey::Refuse);
    // With a selection the same key is taken, since it replaces the selected text.
    QTest::newRow("places full, selection") << "123.45" << 2 << true << "6" << int(DecimalKey::Take);
    QTest::newRow("one place full") << "1.5" << 1 << false << "0" << int(DecimalKey::Refuse);
    QTest::newRow("three places open") << "1.25" << 3 << false << "0" << int(DecimalKey::Take);
    // The full-width stop is refused, but with a hint, unlike other refused keys.
    QTest::newRow("full stop hint") << "12" << 2 << false << "。" << int(DecimalKey::RefuseWithHint);
    // A minus is refused even at the start of an empty field, so negative values cannot be typed.
    QTest::newRow("minus") << "" << 2 << false << "-" << int(DecimalKey::Refuse);
    QTest::newRow("letter") << "1" << 2 << false << "e" << int(DecimalKey::Refuse);
    // Backspace is always taken, even when every decimal place is used.
    QTest::newRow("backspace") << "123.45" << 2 << false << "\b" << int(DecimalKey::Take);
}

void TstLedgerCore::decimalKeys()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(bool, selection);
    QFETCH(QString, key);
    QFETCH(int, answer);
    // Each key is a one-character string; "\b" supplies the backspace character.
    QCOMPARE(int(decimalKey(text, places, selection, key.at(0))), answer);
    // Checked on every row: whole-number fields take digits and backspace but not the point.
    QVERIFY(wholeNumberKey(QLatin1Char('7')) && !wholeNumberKey(QLatin1Char('.')) && wholeNumberKey(kBackspace));
}

// ---- showing code strings ----------------------------------------------------------------------

void TstLedgerCore::decodeCodes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("warnings");
    // Sort and Label are decoded into three boxes and Character into two, as the expected lists of
    // each row show.
    const int sort = int(CodeString::Sort), label = int(CodeString::Label), feature = int(CodeString::Character);
    // A blank middle position leaves its box empty without a warning.
    QTest::newRow("Y blank S") << sort << QVariant("Y S") << QStringList{"Y、主要设备", "", "S、稀有设备"} << QStringList{};
    // A lower-case code is matched as upper case, so b shows as "B、B类设备".
    QTest::newRow("lower case and state code")
        << label << QVariant("3b8") << QStringList{"3、封存设备", "B、B类设备", "8、加速折旧设备"} << QStringList{};
    // A null stored value empties every box, and the warning names the machine by the number
    // passed to decode.
    QTest::newRow("Null") << sort << QVariant(QMetaType(QMetaType::QString)) << QStringList{"", "", ""}
                          << QStringList{"设备‘A1’类别码不符合编码原则！系统将忽略该字段值。"};
    // A Character string shorter than its two positions is ignored as a whole, with a warning.
    QTest::newRow("too short") << feature << QVariant("T") << QStringList{"", ""}
                               << QStringList{"设备‘A1’特征码不符合编码原则！系统将忽略该字段值。"};
    // A blank first Sort position warns, yet the other positions are still decoded.
    QTest::newRow("first category blank") << sort << QVariant(" JZ") << QStringList{"", "J、关键设备", "Z、重型设备"}
                                          << QStringList{"‘类别’第一位码为空，不符合编码原则！"};
    // In a Label, blank positions give empty boxes without a warning.
    QTest::newRow("label blank is quiet") << label << QVariant(" A ") << QStringList{"", "A、A类设备", ""} << QStringList{};
    // Each position is decoded on its own: unknown first and third codes each give their own
    // warning and an empty box, while the known J in between is still shown.
    QTest::newRow("unknown codes")
        << sort << QVariant("QJq") << QStringList{"", "J、关键设备", ""}
        << QStringList{"无法识别‘类别’第一位码 'Q'！", "无法识别‘类别’第三位码'q'！"};
    QTest::newRow("unknown feature") << feature << QVariant("TK") << QStringList{"T、特种设备", ""}
                                     << QStringList{"无法识别‘特征’第二位码'K'！"};
}

void TstLedgerCore::decodeCodes()
{
    QFETCH(int, which);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, warnings);
    TempBase tb;
    DbError e;
    // The codes come from the equipment base that TempBase creates.
    const CodeBook book = CodeBook::load(tb.equipment(), &e);
    QVERIFY(!e);
    // "A1" is the machine number that the warnings quote.
    const CodeBook::Decoded d = book.decode(CodeString(which), stored, QStringLiteral("A1"));
    QCOMPARE(d.boxes, boxes);
    QCOMPARE(d.warnings, warnings);
}

// The eight boxes offer the codes of their item and position that are not equipment states.
void TstLedgerCore::positionBoxLists()
{
    TempBase tb;
    // A code added to the base shows up in box 7 after the seeded "N、数控设备", so added codes follow
    // the ones already there.
    tb.addCode(QStringLiteral("特征"), QStringLiteral("3"), QStringLiteral("H"), QStringLiteral("液压"));
    DbError e;
    const CodeBook book = CodeBook::load(tb.equipment(), &e);
    QCOMPARE(book.positionEntries(0), (QStringList{"A、房屋", "B、建筑物", "F、一般设备", "N、非生产设备", "Y、主要设备"}));
    QCOMPARE(book.positionEntries(2), (QStringList{"G、精密设备", "S、稀有设备", "Z、重型设备"}));
    // The label's first box offers only this code, while decoding at the "3b8" row still shows
    // "3、封存设备" there: decoding shows codes that the boxes do not offer.
    QCOMPARE(book.positionEntries(3), QStringList{"4、闲置设备"});
    QCOMPARE(book.positionEntries(5), (QStringList{"8、加速折旧设备", "X、提足折旧设备"}));
    QCOMPARE(book.positionEntries(6), QStringList{"T、特种设备"});
    QCOMPARE(book.positionEntries(7), (QStringList{"N、数控设备", "H、液压"}));
}

// ---- saving ------------------------------------------------------------------------------------

namespace {

// The fewest fields that pass the card's required checks: number, name, start month, service life,
// value and the first sort position.
CardValues filledCard(const QString &number)
{
    CardValues v;
    v.text[F_EQUIPMENTNO] = number;
    v.text[F_EQUIPMENTNAME] = QStringLiteral("车床");
    v.text[F_DATEFROM] = QStringLiteral("2003.05");
    v.text[F_LIFESPAN] = QStringLiteral("10");
    v.text[F_VALUE] = QStringLiteral("12000.5");
    v.positions[0] = QStringLiteral("Y、主要设备");
    return v;
}

// Adds a machine with the department list read from the same base; an error in that read is not
// checked here. Texts are trimmed unless `trim` is false.
SaveOutcome saveNew(const QSqlDatabase &db, const CardValues &v, bool trim = true)
{
    SaveRequest r;
    r.mode = SaveRequest::Mode::Add;
    r.values = v;
    r.trimTexts = trim;
    DbError e;
    return CardStore(db).save(r, DepartmentList::load(db, &e));
}

// An edit of the machine `id` as the card makes it: the row read and shown, then `values` typed
// (department and codes as shown).
SaveRequest editRequest(const QSqlDatabase &db, qint64 id, const CardValues &values)
{
    SaveRequest r;
    r.mode = SaveRequest::Mode::Edit;
    r.id = id;
    r.values = values;
    // Begins as the typed values; when the row is found, its texts replace shown.text, so the save
    // can tell what the user changed from what was read.
    r.shown = values;
    DbError e;
    if (const std::optional<QSqlRecord> rec = CardStore(db).machine(id, &e)) {
        // The snapshot of the row as read lets the save notice a row that another program changed
        // or deleted since; when the machine is missing, read and shown.text keep their defaults.
        r.read = RowSnapshot(*rec);
        r.shown.text = cardTexts(*rec);
    }
    return r;
}

} // namespace

void TstLedgerCore::saveRequiredFields_data()
{
    QTest::addColumn<int>("field"); // emptied; -2 = department typed unknown, -3 = month 00
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    QTest::newRow("number") << int(F_EQUIPMENTNO) << "“设备编号”不能为空！" << int(F_EQUIPMENTNO);
    QTest::newRow("start month") << int(F_DATEFROM) << "“始用年月”不能为空！" << int(F_DATEFROM);
    QTest::newRow("service life") << int(F_LIFESPAN) << "“耐用年限”不能为空！" << int(F_LIFESPAN);
    // -1 clears the first sort position, which the save reports against the first sort box.
    QTest::newRow("first category") << -1 << "“类别码”第一位必需选择！" << kFocusFirstSortBox;
    QTest::newRow("unknown department") << -2 << "“三车间”部门不存在，请先添加该部门！" << kFocusDepartment;
    // A produced date with month 00 is refused with the format message and puts the focus on that
    // field.
    QTest::newRow("no such month") << -3 << "请确定日期的格式为“####.##”！" << int(F_PRODUCEDDATE);
}

void TstLedgerCore::saveRequiredFields()
{
    QFETCH(int, field);
    QFETCH(QString, message);
    QFETCH(int, focus);
    TempBase tb;
    // One department exists, so "三车间" is checked against a real list and found missing.
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    CardValues v = filledCard(QStringLiteral("A1001"));
    // A field index empties that text; the negative codes select the other cases listed with the
    // columns.
    if (field >= 0)
        v.text[field].clear();
    else if (field == -1)
        v.positions[0].clear();
    else if (field == -2)
        v.department = QStringLiteral("三车间");
    else
        v.text[F_PRODUCEDDATE] = QStringLiteral("2003.00");
    const SaveOutcome o = saveNew(tb.equipment(), v);
    QCOMPARE(o.status, SaveOutcome::Status::Refused);
    QCOMPARE(o.message, message);
    QCOMPARE(o.focus, focus);
    // A refused save writes no row.
    QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 0);
}

void TstLedgerCore::saveNewMachines()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 dept = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));

    // The number carries a blank on each side, which the trimming save removes.
    CardValues v = filledCard(QStringLiteral(" A1001 "));
    v.text[F_DEPRECIATEDVALUE] = QStringLiteral("1000");
    // "2001.5" is stored written out as "2001.05".
    v.text[F_PRODUCEDDATE] = QStringLiteral("2001.5");
    v.department = QStringLiteral("一车间");
    v.positions[3] = QStringLiteral("4、闲置设备");
    SaveOutcome o = saveNew(db, v);
    QCOMPARE(o.status, SaveOutcome::Status::Saved);
    QCOMPARE(o.id, 1); // the first machine of an empty ledger
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT EQUIPMENTNO, DEPRECIATEDVALUE, nextljzj, c0v0, BMNM, SORT, LABEL, "
                                              "\"CHARACTER\", PRODUCEDDATE, WEIGHT FROM basedata WHERE EQUIPMENTID = 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("A1001")); // the ledger card trims
    QCOMPARE(q.value(1).toDouble(), 1000.0);
    // An added machine gets nextljzj equal to its depreciated value.
    QCOMPARE(q.value(2).toDouble(), 1000.0);
    // c0v0 holds the value typed into the value field.
    QCOMPARE(q.value(3).toDouble(), 12000.5);
    QCOMPARE(q.value(4).toLongLong(), dept);
    // Each code string is stored one character per position, with blanks for empty ones: "Y  " for
    // Sort, "4  " for Label and two blanks for Character.
    QCOMPARE(q.value(5).toString(), QStringLiteral("Y  "));
    QCOMPARE(q.value(6).toString(), QStringLiteral("4  "));
    QCOMPARE(q.value(7).toString(), QStringLiteral("  "));
    QCOMPARE(q.value(8).toString(), QStringLiteral("2001.05"));
    QCOMPARE(q.value(9).toDouble(), 0.0); // an empty number is 0

    // The same number in other letters is the same machine; nothing is stored.
    o = saveNew(db, filledCard(QStringLiteral("a1001")));
    QCOMPARE(o.status, SaveOutcome::Status::Duplicate);
    // The message quotes the number as typed, in its own letters.
    QCOMPARE(o.message, QStringLiteral("关健字重复，编号为a1001的设备已经存在！"));

    // Blanks pass the required tests; without a department the machine has none.
    CardValues blanks = filledCard(QStringLiteral("   "));
    blanks.department = QStringLiteral("  ");
    // Trimming is off, so the blank number is kept as it is.
    o = saveNew(db, blanks, false);
    QCOMPARE(o.status, SaveOutcome::Status::Saved);
    QCOMPARE(o.id, 2);
    // Without a department BMNM is stored as 0.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT EQUIPMENTNO || '|' || BMNM FROM basedata WHERE EQUIPMENTID = 2")).toString(),
             QStringLiteral("   |0")); // the single-machine card keeps blanks

    // A number that is no number is refused like the database refuses it.
    CardValues bad = filledCard(QStringLiteral("A1003"));
    bad.text[F_VALUE] = QStringLiteral("1..2");
    o = saveNew(db, bad);
    QCOMPARE(o.status, SaveOutcome::Status::Failed);
    // A number the database refuses fails the save, with the database's error after the "错误:"
    // prefix.
    QVERIFY(o.message.startsWith(QStringLiteral("错误:  ")));
    // Only the two earlier machines are stored.
    QCOMPARE(count(db, QStringLiteral("basedata")), 2);
}

void TstLedgerCore::saveNumbers_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored"); // invalid: refused
    QTest::newRow("money") << int(F_VALUE) << "12000.5" << QVariant(12000.5);
    // Infinity, NaN and values beyond the double range are all refused at save.
    QTest::newRow("infinity") << int(F_VALUE) << "inf" << QVariant();
    QTest::newRow("not a number") << int(F_TOTALPOWER) << "nan" << QVariant();
    QTest::newRow("overflow") << int(F_WEIGHT) << "1e400" << QVariant();
    QTest::newRow("years, whole") << int(F_LIFESPAN) << "12" << QVariant(12);
    // Service life takes whole numbers only.
    QTest::newRow("years, fraction") << int(F_LIFESPAN) << "2.5" << QVariant();
    // These values are refused because they do not fit the column, although they are whole
    // numbers.
    QTest::newRow("years beyond the column") << int(F_LIFESPAN) << "1e20" << QVariant();
    QTest::newRow("motors beyond the column") << int(F_MAINMOTORNUMBER) << "40000" << QVariant();
}

void TstLedgerCore::saveNumbers()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    TempBase tb;
    CardValues v = filledCard(QStringLiteral("A1001"));
    v.text[field] = text;
    const SaveOutcome o = saveNew(tb.equipment(), v);
    if (!stored.isValid()) {
        QCOMPARE(o.status, SaveOutcome::Status::Failed);
        // The refusal names the field by its card caption after a fixed error prefix; the full
        // message is printed when the check fails.
        QVERIFY2(o.message.startsWith(QStringLiteral("错误:  20  “") + cardCaption(field)), qPrintable(o.message));
        QCOMPARE(count(tb.equipment(), QStringLiteral("basedata")), 0);
        return;
    }
    QCOMPARE(o.status, SaveOutcome::Status::Saved);
    const QVariant v2 = sql::scalar(tb.equipment(), QStringLiteral("SELECT %1 FROM basedata").arg(cardColumn(field)));
    // Compared as doubles, so a whole-number column holding 12 matches the expected 12.
    QCOMPARE(v2.toDouble(), stored.toDouble());
}

// Only another machine's number is reported as the number's duplicate; any other refusal of the
// database is shown as the error it is.
void TstLedgerCore::duplicateOnlyForTheNumber()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    QCOMPARE(saveNew(db, filledCard(QStringLiteral("A1001"))).status, SaveOutcome::Status::Saved);
    // Both cards are named 车床, so the second add breaks this index and not the number's
    // uniqueness.
    mustExec(db, QStringLiteral("CREATE UNIQUE INDEX ux_test_name ON basedata (EQUIPMENTNAME)"));
    const SaveOutcome o = saveNew(db, filledCard(QStringLiteral("A1002")));
    QCOMPARE(o.status, SaveOutcome::Status::Failed);
    // The message is the database's own error number and text, not the duplicate message.
    QVERIFY2(o.message.startsWith(QStringLiteral("错误:  2067  ")), qPrintable(o.message));
    // A true duplicate of the number, in other letters, is still reported as Duplicate while the
    // extra index exists.
    QCOMPARE(saveNew(db, filledCard(QStringLiteral("a1001"))).status, SaveOutcome::Status::Duplicate);
}

void TstLedgerCore::saveDepreciationOnceBooked()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // The machine starts with 1000 depreciated, which the add also writes to nextljzj.
    QVERIFY(saveNew(db, [] {
                CardValues v = filledCard(QStringLiteral("A1001"));
                v.text[F_DEPRECIATEDVALUE] = QStringLiteral("1000");
                return v;
            }())
                .status
            == SaveOutcome::Status::Saved);
    // Edits machine 1 with the given depreciation and name; depreciatedAtEdit is 1200 for every
    // edit.
    auto edit = [&](const QString &depreciation, const QString &name) {
        CardValues typed = filledCard(QStringLiteral("A1001"));
        typed.text[F_DEPRECIATEDVALUE] = depreciation;
        typed.text[F_EQUIPMENTNAME] = name;
        SaveRequest r = editRequest(db, 1, typed);
        r.depreciatedAtEdit = 1200;
        DbError e;
        return CardStore(db).save(r, DepartmentList::load(db, &e));
    };
    // Still editable: both values follow the box.
    SaveOutcome o = edit(QStringLiteral("1100"), QStringLiteral("车床"));
    QVERIFY(o.notices.isEmpty());
    // While the stored value and nextljzj agree, the typed 1100 is written to both.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT DEPRECIATEDVALUE || '/' || nextljzj FROM basedata")).toString(),
             QStringLiteral("1100.0/1100.0"));

    // A depreciation run booked 100 more: the value is no longer the card's.
    mustExec(db, QStringLiteral("UPDATE basedata SET DEPRECIATEDVALUE = 1200"));
    o = edit(QStringLiteral("1500"), QStringLiteral("铣床"));
    QCOMPARE(o.status, SaveOutcome::Status::Saved);
    // The typed 1500 is not stored, and the save still succeeds with a notice.
    QCOMPARE(o.notices, QStringList{QStringLiteral("“已折旧额”不允许更改！")});
    o = edit(QString(), QStringLiteral("铣床"));
    // An emptied field gives its own notice, worded without the quotation marks.
    QCOMPARE(o.notices, QStringList{QStringLiteral("已折旧额不允许更改！")});
    o = edit(QStringLiteral("1200"), QStringLiteral("刨床"));
    // Typing 1200, equal to depreciatedAtEdit, counts as unchanged.
    QVERIFY(o.notices.isEmpty()); // unchanged: nothing to say
    // The name change is stored each time, while the depreciation and nextljzj keep 1200 and 1100.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT EQUIPMENTNAME || ' ' || DEPRECIATEDVALUE || '/' || nextljzj FROM basedata"))
                 .toString(),
             QStringLiteral("刨床 1200.0/1100.0"));

    // A machine deleted by another program meanwhile is not reported as saved.
    CardValues typed = filledCard(QStringLiteral("A1001"));
    typed.text[F_EQUIPMENTNAME] = QStringLiteral("钻床");
    // Built from the row while it still exists, then saved after another statement has deleted
    // every machine.
    const SaveRequest late = editRequest(db, 1, typed);
    mustExec(db, QStringLiteral("DELETE FROM basedata"));
    DbError e;
    QCOMPARE(CardStore(db).save(late, DepartmentList::load(db, &e)).status, SaveOutcome::Status::Failed);
}

void TstLedgerCore::deleteAndClearAfterLast()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 a = tb.addMachine(QStringLiteral("A1"));
    const qint64 b = tb.addMachine(QStringLiteral("A2"));
    // Each machine gets a row in the state, state backup, deptable and attachment tables.
    for (qint64 id : {a, b}) {
        mustExec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID) VALUES (?)"), {id});
        mustExec(db, QStringLiteral("INSERT INTO EquState_back (EQUIPMENTID) VALUES (?)"), {id});
        mustExec(db, QStringLiteral("INSERT INTO deptable (equipmentid) VALUES (?)"), {id});
        mustExec(db, QStringLiteral("INSERT INTO fujian (equid) VALUES (?)"), {id});
    }
    CardStore store(db);
    QString inUse;
    // deleteMachine returns an error that is empty on success; `inUse` receives the guard's reason
    // when the machine may not go.
    QVERIFY(!store.deleteMachine(a, QStringLiteral("A1"), &inUse));
    DbError e;
    QVERIFY(!store.ledgerIsEmpty(&e));
    // Deleting the first machine removes its rows from these three tables and leaves the other
    // machine's.
    for (const char *t : {"equipmentstate", "EquState_back", "deptable"})
        QCOMPARE(count(db, QString::fromLatin1(t)), 1);
    QCOMPARE(count(db, QStringLiteral("fujian")), 2); // attachments stay

    QVERIFY(!store.deleteMachine(b, QStringLiteral("a2"), &inUse)); // numbers compare without case
    QVERIFY(inUse.isEmpty());
    QVERIFY(store.ledgerIsEmpty(&e));
    // Once the ledger is empty, clearing after the last machine succeeds.
    QVERIFY(!store.clearAfterLastMachine());
    for (const char *t : {"equipmentstate", "EquState_back", "deptable"})
        QCOMPARE(count(db, QString::fromLatin1(t)), 0);
    // The clearing leaves one department, the row numbered 'X@#'; the department added for the
    // test is gone.
    QCOMPARE(count(db, QStringLiteral("department")), 1);
    QCOMPARE(count(db, QStringLiteral("department"), QStringLiteral("Number = 'X@#'")), 1);
}

// The card's delete leaves the machine's attachments, moves and depreciation backups: the next
// machine added takes a key none of them names, so it shows none of them.
void TstLedgerCore::machineAddedAfterDeleteNamesNothingLeft()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const SaveOutcome a = saveNew(db, filledCard(QStringLiteral("ZZ-A001")));
    QCOMPARE(a.status, SaveOutcome::Status::Saved);
    DbError e;
    Attachments attachments(db);
    Attachment part;
    // The attachment's first two values: a number and a name.
    part.values[0] = 1;
    part.values[1] = QStringLiteral("电机");
    attachments.insert(a.id, QStringLiteral("ZZ-A001"), part, &e);
    QVERIFY2(!e, qPrintable(e.text));
    // A move row and a depreciation backup row for the first machine, both left behind by its
    // delete.
    mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date) VALUES (?, '2005-01-01')"), {a.id});
    mustExec(db, QStringLiteral("INSERT INTO huifu_zhejiu (zjrq, equipmentid, yizje) VALUES ('2005.01', ?, 500)"), {a.id});
    QString inUse;
    QVERIFY(!CardStore(db).deleteMachine(a.id, QStringLiteral("ZZ-A001"), &inUse));
    QVERIFY(inUse.isEmpty());

    const SaveOutcome b = saveNew(db, filledCard(QStringLiteral("ZZ-B002")));
    QCOMPARE(b.status, SaveOutcome::Status::Saved);
    // The new machine takes the next key rather than the freed one, so the rows left behind under
    // a.id are never its own.
    QCOMPARE(b.id, a.id + 1);
    QVERIFY(attachments.load(b.id, &e).isEmpty());
    QCOMPARE(count(db, QStringLiteral("fujian"), QStringLiteral("equid = ?"), {a.id}), 1); // left as it was
    QCOMPARE(count(db, QStringLiteral("yizhuang"), QStringLiteral("yz_equipmentid = ?"), {b.id}), 0);
    QCOMPARE(count(db, QStringLiteral("huifu_zhejiu"), QStringLiteral("equipmentid = ?"), {b.id}), 0);
}

void TstLedgerCore::clipboardKeepsOneRow()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("INSERT INTO ZanCun (niandai) VALUES ('1960')")); // the service-age summary's row
    CardStore store(db);
    DbError e;
    // The table already holds a row, so the clipboard counts as having one.
    QVERIFY(store.clipboardHasRow(&e));
    CardValues v = filledCard(QStringLiteral("A1001 "));
    v.text[F_SEALEDDATE] = QStringLiteral("2010.01");
    v.department = QStringLiteral("一车间");
    // copyToClipboard returns an error that is empty on success; copying twice still leaves one
    // row, the second copy overwriting the first.
    QVERIFY(!store.copyToClipboard(v));
    v.text[F_EQUIPMENTNAME] = QStringLiteral("铣床");
    QVERIFY(!store.copyToClipboard(v));
    QCOMPARE(count(db, QStringLiteral("ZanCun")), 1);
    const std::optional<ClipboardRow> row = store.readClipboard(&e);
    QVERIFY(row);
    QCOMPARE(row->text[F_EQUIPMENTNO].toString(), QStringLiteral("A1001 ")); // as it stood, blanks included
    QCOMPARE(row->text[F_EQUIPMENTNAME].toString(), QStringLiteral("铣床"));
    QCOMPARE(row->text[F_SEALEDDATE].toString(), QStringLiteral("2010.01"));
    // The sort code is stored in its three-position form.
    QCOMPARE(row->sort.toString(), QStringLiteral("Y  "));
    // The copy writes the card's columns and leaves niandai as it was.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT niandai FROM ZanCun")).toString(), QStringLiteral("1960"));
}

// ---- the machine list and a second program ------------------------------------------------------

namespace {

// `n` machines whose numbers do not follow their keys, and three without a number.
void addShuffledMachines(const QSqlDatabase &db, int n)
{
    // Keys run from 1 to n, and each number is printf('M%05d', (i * 7919) % n). For n = 1000, key
    // 1 gets M00919 and key 2 gets M00838, so number order differs from key order.
    mustExec(db, QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
                                "INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, BMNM) "
                                "SELECT i, printf('M%05d', (i * 7919) % ?), 0 FROM k"),
             {n, n});
    // Keys n+1 to n+3 get a NULL number.
    for (int id : {n + 1, n + 2, n + 3})
        mustExec(db, QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO) VALUES (?, NULL)"), {id});
}

QList<qint64> idsInListOrder(const QSqlDatabase &db)
{
    QList<qint64> ids;
    // The list's expected order: number, then key. SQLite sorts NULL first, so the numberless
    // machines lead in key order.
    for (const QVariantList &r : sql::readRows(db, QStringLiteral("SELECT EQUIPMENTID FROM basedata ORDER BY EQUIPMENTNO, EQUIPMENTID")))
        ids << r.at(0).toLongLong();
    return ids;
}

// An add of a filled card with no department and no read row.
SaveRequest addRequest(const QString &number)
{
    SaveRequest r;
    r.mode = SaveRequest::Mode::Add;
    r.values = filledCard(number);
    return r;
}

// One program adding machines and departments as fast as it can: `count` machines numbered
// <prefix>0000 on, and `departments` level-1 departments numbered from `firstDepartment` on.
// The number of adds that were not stored.
int addMany(const QSqlDatabase &db, const QString &prefix, int count, int firstDepartment, int departments)
{
    int failed = 0;
    DbError e;
    // Read once before the loop; it is passed to every save.
    const DepartmentList none = DepartmentList::load(db, &e);
    CardStore store(db);
    Departments depts(db, QSqlDatabase());
    for (int i = 0; i < count; ++i) {
        // The machine number is the prefix and a four-digit index: i = 7 gives "P0007".
        if (store.save(addRequest(prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))), none).status
            != SaveOutcome::Status::Saved)
            ++failed;
        if (i < departments) {
            // Department numbers have two digits: firstDepartment 51 with i = 0 gives "51", named
            // with the prefix as "C51".
            const QString number = QStringLiteral("%1").arg(firstDepartment + i, 2, 10, QLatin1Char('0'));
            DbError err;
            // An add counts as failed when it returns 0 or sets an error.
            if (depts.add(number, prefix + number, {}, &err) == 0 || err)
                ++failed;
        }
    }
    return failed;
}

// Each program stores 150 machines and 30 departments; the parent numbers its departments from 01
// and the child from 51, so the two ranges never meet.
constexpr int kAddsPerProgram = 150;
constexpr int kDepartmentsPerProgram = 30;

} // namespace

void TstLedgerCore::machineListPagesByKey()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // 1003 machines in all: 1000 numbered and three without a number.
    addShuffledMachines(db, 1000);
    const QList<qint64> expected = idsInListOrder(db);
    const int n = int(expected.size());

    MachineListModel forward;
    // requery returns an error that is empty on success.
    QVERIFY(!forward.requery(db));
    QCOMPARE(forward.rowCount(), n);
    for (int r = 0; r < n; ++r)
        QCOMPARE(forward.idAt(r), expected.at(r));
    QVERIFY(forward.heldRows() <= 16 * 128); // the memory stays the same however large the plant

    // Opened at the last machine and scrolled back to the first.
    MachineListModel backward;
    QVERIFY(!backward.requery(db));
    // Asking for the last machine's row first, then walking backward row by row, must give the
    // same order as walking forward.
    QCOMPARE(backward.rowOfId(expected.last()), n - 1);
    for (int r = n - 1; r >= 0; --r)
        QCOMPARE(backward.idAt(r), expected.at(r));

    // Dragged anywhere; machines without a number stand first.
    MachineListModel jumps;
    QVERIFY(!jumps.requery(db));
    // A fixed seed makes the same fifty jumps on every run.
    QRandomGenerator rnd(9);
    for (int i = 0; i < 50; ++i) {
        const int r = int(rnd.bounded(n));
        QCOMPARE(jumps.idAt(r), expected.at(r));
        QCOMPARE(jumps.rowOfId(expected.at(r)), r);
    }
    // Machine 1003 is the third numberless machine, so it stands at row 2.
    QCOMPARE(jumps.rowOfId(1003), 2);
    // Column 1 holds the number, which is null for the first row.
    QVERIFY(jumps.data(jumps.index(0, 1)).isNull());
    // A key that names no machine has row -1.
    QCOMPARE(jumps.rowOfId(99999), -1);
    // No statement may stay open after these reads; any that do are listed in the failure message.
    QVERIFY2(sql::openStatements(db).isEmpty(), qPrintable(sql::openStatements(db).join(QLatin1Char('\n'))));
}

// A list open on the program's connection must not stop its next write once another program
// has written the same file.
void TstLedgerCore::listOpenWhileAnotherProgramWrites()
{
    TempBase tb;
    QSqlDatabase first = tb.equipment();
    addShuffledMachines(first, 600);
    MachineListModel list;
    QVERIFY(!list.requery(first));
    // Reads rows in the middle of the list so that the model has fetched some of them before the
    // other program writes.
    QVERIFY(list.rowOfId(300) >= 0);
    QVERIFY(list.data(list.index(400, 2)).isValid() || list.idAt(400) > 0);

    DbError e;
    // A second connection to the same file acts as the other program.
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    const SaveOutcome other = CardStore(second.db()).save(addRequest(QStringLiteral("N0001")), DepartmentList::load(second.db(), &e));
    QCOMPARE(other.status, SaveOutcome::Status::Saved);

    // The edit goes through the connection the list is open on.
    const SaveRequest edit = editRequest(first, 300, filledCard(QStringLiteral("E0300")));
    const SaveOutcome o = CardStore(first).save(edit, DepartmentList::load(first, &e));
    QVERIFY2(o.status == SaveOutcome::Status::Saved, qPrintable(o.message));
    // The save leaves no statement open on that connection.
    QVERIFY(sql::openStatements(first).isEmpty());

    QVERIFY(!list.requery(first));
    // 600 + 3 shuffled machines plus the one the other program added.
    QCOMPARE(list.rowCount(), 604);
    QCOMPARE(list.idAt(list.rowOfId(other.id)), other.id);
    // The renumbered machine shows its new number in column 1.
    QCOMPARE(list.data(list.index(list.rowOfId(300), 1)).toString(), QStringLiteral("E0300"));
}

// Two programs adding machines and departments at the same time: every add is stored, each
// under a key of its own.
void TstLedgerCore::twoProgramsAddAtOnce()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    QProcess child;
    // The child's output goes straight to this process's channels.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this same test program in child mode, which main handles, on the same file.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-add"), equipmentDbPath(tb.base())});
    QVERIFY(child.waitForStarted());
    // The parent adds its machines and departments while the child adds its own; every add must be
    // stored.
    QCOMPARE(addMany(db, QStringLiteral("P"), kAddsPerProgram, 1, kDepartmentsPerProgram), 0);
    // Waits up to 60 seconds for the child.
    QVERIFY(child.waitForFinished(60000));
    // Exit code 0 means the child stored every add; main maps the child's failures into its exit
    // code.
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(count(db, QStringLiteral("basedata")), 2 * kAddsPerProgram);
    // The highest key equals the number of machines stored by both programs.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT MAX(EQUIPMENTID) FROM basedata")).toLongLong(), 2 * kAddsPerProgram);
    // 30 departments from each program, besides the row numbered 'X@#'.
    QCOMPARE(count(db, QStringLiteral("department"), QStringLiteral("Number <> 'X@#'")), 2 * kDepartmentsPerProgram);
}

// A row a window read is deleted by another program before the save: the save says so with the
// one text, writes nothing and makes no row in its place, also when nothing was to write.
void TstLedgerCore::rowGoneIsSaid_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("typed"); // the user changed something
    QTest::addColumn<QString>("table"); // holds no row after the save
    QTest::newRow("parameter row, K typed") << "parameters" << true << "parameter";
    QTest::newRow("parameter row, nothing typed") << "parameters" << false << "parameter";
    QTest::newRow("margins, one typed") << "margins" << true << "yebianju";
    QTest::newRow("margins, nothing typed") << "margins" << false << "yebianju";
    QTest::newRow("summary inclusion row, a code ticked") << "inclusion" << true << "shezhi_bbaohan";
    QTest::newRow("summary inclusion row, the item's condition only") << "inclusion" << false << "shezhi_bbaohan";
    QTest::newRow("ledger renamed elsewhere, then renamed") << "ledger renamed" << true << "";
    QTest::newRow("ledger deleted, then renamed") << "ledger deleted" << true << "taizhang_shezhi";
    QTest::newRow("ledger deleted, saved unchanged") << "ledger saved" << false << "taizhang_shezhi";
    QTest::newRow("free report deleted, then renamed") << "report" << true << "";
    QTest::newRow("machine, a field typed") << "card" << true << "basedata";
    QTest::newRow("machine, nothing typed") << "card" << false << "basedata";
}

void TstLedgerCore::rowGoneIsSaid()
{
    QFETCH(QString, site);
    QFETCH(bool, typed);
    QFETCH(QString, table);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    DbError e;
    // A second connection to the same file plays the other program.
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    const auto otherDoes = [&](const QString &statement) { mustExec(other.db(), statement); };
    // A vanished row must not be reported as a field conflict.
    QList<FieldConflict> conflicts;
    DbError saved;
    QStringList names; // the rows of the renamed kind afterwards
    if (site == QLatin1String("parameters")) {
        mustExec(db, QStringLiteral("INSERT INTO parameter (K, zjrq, lastdepreciated) VALUES (1, '2005.01', '2005.01')"));
        // The edit holds the parameters as read and, when typed, a new K of 2.0.
        const DepreciationParameters::Edit edit{readParameters(db, &e), typed ? std::optional<double>(2.0) : std::nullopt, {}};
        otherDoes(QStringLiteral("DELETE FROM parameter"));
        saved = DepreciationParameters(db).save(edit, {}, std::nullopt, &conflicts);
    } else if (site == QLatin1String("margins")) {
        mustExec(db, QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (1, 1, 24, 24)"));
        RowSnapshot read;
        // Reading the margins also fills `read` with the row's snapshot.
        const MarginTexts shown = marginTexts(db, &e, &read);
        MarginTexts texts = shown;
        if (typed)
            texts[0] = QStringLiteral("5");
        otherDoes(QStringLiteral("DELETE FROM yebianju"));
        // The save gets the typed texts, the row as read and the texts as shown.
        saved = saveMargins(db, texts, read, shown, &conflicts);
    } else if (site == QLatin1String("inclusion")) {
        mustExec(db, QStringLiteral("INSERT INTO shezhi_bbaohan (general_dt) VALUES ('')"));
        mustExec(db, QStringLiteral("INSERT INTO shezhi_general (leibie) VALUES ('甲')"));
        const DefinitionStore store(db);
        // The edit holds the left-out row and the item 甲 as read, with a condition for the item.
        DefinitionStore::Edit edit{{}, {}, store.readLeftOutRow(SummaryKind::General, &e), QStringLiteral("甲"),
                                   QStringLiteral("EQUIPMENTNO like '1%'"), QStringLiteral("1"), {}, {},
                                   store.readItem(SummaryKind::General, QStringLiteral("甲"), &e)};
        // Ticking a left-out code is the change typed.
        if (typed)
            edit.leftOut << qorva::ledger::LeftOutCode{QStringLiteral("LABEL"), 1, QStringLiteral("1")};
        otherDoes(QStringLiteral("DELETE FROM shezhi_bbaohan"));
        store.save(SummaryKind::General, edit, &conflicts, &saved);
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT lbhz FROM shezhi_general")).toString(), QString()); // nor the item
    } else if (site.startsWith(QLatin1String("ledger"))) {
        const LedgerBook book(db, ledgerDefinitions());
        QVERIFY(!book.add(QStringLiteral("甲台帐")));
        RowSnapshot row;
        // Reading the ledger also fills `row` with its snapshot.
        const LedgerColumns shown = *book.read(QStringLiteral("甲台帐"), &e, &row);
        otherDoes(site == QLatin1String("ledger renamed") ? QStringLiteral("UPDATE taizhang_shezhi SET tzmc = '乙台帐' WHERE tzmc = '甲台帐'")
                                                          : QStringLiteral("DELETE FROM taizhang_shezhi"));
        // "ledger saved" saves the columns unchanged; the other cases rename the ledger to 丙台帐.
        saved = site == QLatin1String("ledger saved") ? book.saveChanges(QStringLiteral("甲台帐"), row, shown, shown, &conflicts)
                                                      : book.rename(QStringLiteral("甲台帐"), QStringLiteral("丙台帐"));
        names = book.names(true, &e);
        // Neither case may leave a ledger named 丙台帐.
        QVERIFY(!names.contains(QStringLiteral("丙台帐")));
    } else if (site == QLatin1String("report")) {
        const FreeReports reports(db);
        bool taken = false;
        // create returns an error that is empty on success; `taken` stays false because no report
        // of that name exists.
        QVERIFY(!reports.create(QStringLiteral("甲报表"), &taken) && !taken);
        otherDoes(QStringLiteral("DELETE FROM Report WHERE ReportName = '甲报表'"));
        saved = reports.rename(QStringLiteral("甲报表"), QStringLiteral("丙报表"), &taken);
        QVERIFY(!reports.exists(QStringLiteral("丙报表"), &e));
        // The failed rename leaves no Correspond rows under the new name.
        QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = '丙报表'")), 0);
    } else {
        QCOMPARE(saveNew(db, filledCard(QStringLiteral("A1001"))).status, SaveOutcome::Status::Saved);
        CardValues v = filledCard(QStringLiteral("A1001"));
        if (typed)
            v.text[F_EQUIPMENTNAME] = QStringLiteral("钻床");
        // The edit is built from the row while it still exists.
        const SaveRequest edit = editRequest(db, 1, v);
        otherDoes(QStringLiteral("DELETE FROM basedata"));
        const SaveOutcome o = CardStore(db).save(edit, DepartmentList::load(db, &e));
        QCOMPARE(o.status, SaveOutcome::Status::Failed);
        QCOMPARE(o.message, kRowGoneText); // no error number beside it
        saved = o.error;
    }
    // Every site reports the vanished row the same way, with kRowGoneText.
    QVERIFY2(saved.isRowGone(), qPrintable(saved.text));
    QCOMPARE(saved.text, kRowGoneText);
    QVERIFY(conflicts.isEmpty());
    // An empty table name skips this check, since in those cases the other program's row is still
    // there.
    if (!table.isEmpty())
        QCOMPARE(count(db, table), 0);
}

// The card read machine A1001; before its save or delete another program renumbers it, or deletes
// it and adds a copy numbered X99 that takes its key, or defines care for it. The save or delete
// reaches no machine: it says the one text (or the guard's reason), and the file stays as the
// other program left it.
void TstLedgerCore::cardReachesOnlyTheMachineRead_data()
{
    QTest::addColumn<bool>("deleting"); // otherwise a save with a field typed
    QTest::addColumn<QString>("otherDoes");
    QTest::addColumn<QString>("said");
    // Renumbers the machine while keeping its key.
    const QString renumber = QStringLiteral("UPDATE basedata SET EQUIPMENTNO = 'A1001-2'");
    // Deletes the machine and puts back a copy with the same key but numbered X99.
    const QString again = QStringLiteral("CREATE TEMP TABLE copy AS SELECT * FROM basedata; DELETE FROM basedata; "
                                         "UPDATE copy SET EQUIPMENTNO = 'X99'; INSERT INTO basedata SELECT * FROM copy");
    for (const bool deleting : {false, true}) {
        const char *what = deleting ? "delete" : "save";
        QTest::addRow("%s, renumbered", what) << deleting << renumber << kRowGoneText;
        QTest::addRow("%s, key given again", what) << deleting << again << kRowGoneText;
    }
    // A care definition now names machine 1, so the delete is stopped by the guard, whose reason
    // is that of entry 4 of kGuardTables.
    QTest::newRow("delete, care defined meanwhile")
        << true << QStringLiteral("INSERT INTO dj_jcddy (sbnm) VALUES (1)") << QString::fromUtf8(kGuardTables.at(4).message);
}

void TstLedgerCore::cardReachesOnlyTheMachineRead()
{
    QFETCH(bool, deleting);
    QFETCH(QString, otherDoes);
    QFETCH(QString, said);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    QCOMPARE(saveNew(db, filledCard(QStringLiteral("A1001"))).status, SaveOutcome::Status::Saved);
    CardValues v = filledCard(QStringLiteral("A1001"));
    v.text[F_EQUIPMENTNAME] = QStringLiteral("钻床");
    const SaveRequest edit = editRequest(db, 1, v);
    // The number as the card read it, which the delete passes along with the key.
    const QString number = edit.read.value(QStringLiteral("EQUIPMENTNO")).toString();
    DbError e;
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    // The statements are run one at a time, split on "; ".
    for (const QString &statement : otherDoes.split(QStringLiteral("; ")))
        mustExec(other.db(), statement);
    const auto file = [&db] { return sql::readRows(db, QStringLiteral("SELECT * FROM basedata")); };
    // The file as the other program left it; the save or delete must not change it.
    const QList<QVariantList> left = file();

    QString text;
    if (deleting) {
        QString inUse;
        // The delete either stops at the guard and fills `inUse`, or finds the row gone and
        // reports it in `e`.
        e = CardStore(db).deleteMachine(1, number, &inUse);
        text = inUse.isEmpty() ? e.text : inUse;
        // Exactly one of the two holds: a guard reason and no row-gone error, or the reverse.
        QVERIFY(inUse.isEmpty() == e.isRowGone());
    } else {
        const SaveOutcome o = CardStore(db).save(edit, DepartmentList::load(db, &e));
        QCOMPARE(o.status, SaveOutcome::Status::Failed);
        QVERIFY(o.error.isRowGone());
        text = o.message;
    }
    QCOMPARE(text, said);
    QVERIFY(file() == left);
    // The other program's one machine is still the only row.
    QCOMPARE(left.size(), 1);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Child mode: started by twoProgramsAddAtOnce with the path of the file to add to.
    if (argc == 3 && qstrcmp(argv[1], "--child-add") == 0) {
        DbError e;
        Connection c = Connection::open(QString::fromLocal8Bit(argv[2]), &e);
        // Exits 100 when the file cannot be opened, and otherwise with the number of failed adds
        // capped at 99, so only a fully stored run gives 0.
        return e ? 100 : std::min(99, addMany(c.db(), QStringLiteral("C"), kAddsPerProgram, 51, kDepartmentsPerProgram));
    }
    TstLedgerCore tc;
    // Without the child arguments, the tests run as usual.
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_ledger_core.moc"
