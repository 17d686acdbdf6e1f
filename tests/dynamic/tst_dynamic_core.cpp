// The rules of tarvel's shell and shared dialogs, without windows: the dynamic-management scope,
// the add-equipment picker's candidates and writes, the add-category writes, the rights rule.
#include "CareFixture.h"
#include "fixture/ListedMachines.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "scope/DongtaiScope.h"
#include "shared/AddEquipment.h"
#include "shared/CategoryAdd.h"
#include "shared/DefinitionAdd.h"
#include "shared/MachineRows.h"
#include "shared/NewestMonth.h"
#include "shared/PlanAdd.h"
#include "shell/MenuTable.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace qorva;
using namespace qorva::test;
using namespace tarvel;

// Registers AddTag with Qt's meta-type system so QTest::addColumn<AddTag> and QFETCH can carry the
// tag through the data rows. Rows that cast to int instead do not need this.
Q_DECLARE_METATYPE(tarvel::AddTag)

namespace {

// The header table of the plan or month a plan tag adds to.
QString headerOf(AddTag tag)
{
    // Each plan tag maps to the header table holding its plans' numbers and dates. Any other tag
    // falls to ts_qk_ml, including Tsqk and every definition tag, so notAsListed's ":h" also
    // resolves for its definition rows.
    switch (tag) {
    case AddTag::Byjh1: return QStringLiteral("byjh1_ml");
    case AddTag::Byjh2: return QStringLiteral("byjh2_ml");
    case AddTag::Djjh: return QStringLiteral("djjh_ml");
    case AddTag::Ztjcjh: return QStringLiteral("ztjcjh_ml");
    case AddTag::Rhjh: return QStringLiteral("rhjh_ml");
    case AddTag::Whqk: return QStringLiteral("whqk_ml");
    default: return QStringLiteral("ts_qk_ml");
    }
}

// What the picker hands over for plan `plan` of `tag`: the plan as its window listed it now (the
// header's date as stored).
PlanAddInput listed(const QSqlDatabase &db, AddTag tag, qint32 plan, const QDate &planned = {}, const QString &tab = {})
{
    // Reads the header's jhsj for this plan number exactly as stored, so the input is a snapshot
    // of the header at this moment. notAsListed takes it before the other connection changes the
    // header.
    const QVariant jhsj = sql::scalar(db, QStringLiteral("SELECT jhsj FROM %1 WHERE jhbh=?").arg(headerOf(tag)), {plan});
    // A missing header row or a NULL jhsj becomes an empty QString rather than the text "NULL".
    // The planned date and the tab default to empty, for kinds that take neither.
    return PlanAddInput{tag, plan, {jhsj.isNull() ? QString() : jhsj.toString()}, planned, tab};
}

} // namespace

// Each data-driven case is a pair: the _data slot adds rows, and the slot of the same name runs
// once per row with QFETCH.
class TstDynamicCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scopeShapes_data();
    void scopeShapes();
    void candidates_data();
    void candidates();
    void definitionStarts_data();
    void definitionStarts();
    void definitionStartsLeaveWhatIsThere_data();
    void definitionStartsLeaveWhatIsThere();
    void definitionStartsMachineGone();
    void pointPlanDates_data();
    void pointPlanDates();
    void planRowsCopyDefinitions();
    void machinesWithoutDepartment();
    void olderMonthRefused();
    void notAsListed_data();
    void notAsListed();
    void categoryPicker();
    void rightsToMenus_data();
    void rightsToMenus();

private:
    // Created on first use in candidates and kept for every later row and case, since those rows
    // only read. The unique_ptr frees it when the test object is destroyed.
    std::unique_ptr<CareFixture> m_readOnly; // shared by the cases that only read
};

// Flagged codes "item|position|code", a department the condition asks for (or none), and the
// machines found. Machines: M1 YJZ/000 with a department, M2 YJZ/100 (scrapped), M3 NJZ/000,
// M4 YJZ/000 without a department, M5 FJZ with a Null LABEL, M6 YJZ/3A0 (CHARACTER "01") in the
// other department.
void TstDynamicCore::scopeShapes_data()
{
    QTest::addColumn<QStringList>("flagged");
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QStringList>("found");
    // Code Y at position 1 of item 类别 flagged. All YJZ machines match it; NJZ and FJZ do not.
    const QString y = QStringLiteral("类别|1|Y");
    // Only Y flagged and no department asked for. M1, M4 and M6 are YJZ. M4 has no department and
    // still counts. M2 is YJZ but scrapped, so it is left out.
    QTest::newRow("scope, no condition: machines without department too")
        << QStringList{y} << QString() << QStringList{QStringLiteral("M1"), QStringLiteral("M4"), QStringLiteral("M6")};
    QTest::newRow("scope and condition: joined with the departments")
        << QStringList{y} << QStringLiteral("一车间") << QStringList{QStringLiteral("M1")};
    QTest::newRow("nothing flagged, no condition: empty") << QStringList{} << QString() << QStringList{};
    // With nothing flagged but a department condition, every machine of 一车间 is found, scrapped M2
    // included. M4 (no department) and M6 (二车间) fall out through the join.
    QTest::newRow("nothing flagged, condition: no exclusion of LABEL 1 or 2")
        << QStringList{} << QStringLiteral("一车间")
        << QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("M5")};
    // Flagging F would match M5 by SORT, but its NULL LABEL keeps it out. The result is the same
    // as flagging Y alone.
    QTest::newRow("Null LABEL is left out even when SORT matches")
        << QStringList{y, QStringLiteral("类别|1|F")} << QString()
        << QStringList{QStringLiteral("M1"), QStringLiteral("M4"), QStringLiteral("M6")};
    // M2's LABEL "100" has 1 at position 1, so flagging that code only re-adds what the exclusion
    // removes. The result is empty.
    QTest::newRow("only LABEL 1 flagged: the exclusion removes exactly those")
        << QStringList{QStringLiteral("标识|1|1")} << QString() << QStringList{};
    // M6's LABEL "3A0" has A at position 2. CHARACTER holds two characters here, so a code at
    // position 3 matches nothing.
    QTest::newRow("a code at its position; unknown positions add nothing")
        << QStringList{QStringLiteral("标识|2|A"), QStringLiteral("特征|3|0")} << QString()
        << QStringList{QStringLiteral("M6")};
    // M6's CHARACTER "01" has 1 at position 2; every other machine keeps the default "00".
    QTest::newRow("second position of CHARACTER")
        << QStringList{QStringLiteral("特征|2|1")} << QString() << QStringList{QStringLiteral("M6")};
}

void TstDynamicCore::scopeShapes()
{
    QFETCH(QStringList, flagged);
    QFETCH(QString, depart);
    QFETCH(QStringList, found);

    TempBase t;
    QSqlDatabase db = t.equipment();
    // Clears every flag first, so only the codes this row lists take part in the scope.
    mustExec(db, QStringLiteral("UPDATE itemcode SET ifdongtai = 0"));
    for (const QString &f : flagged) {
        const QStringList p = f.split(QLatin1Char('|'));
        // Any existing code row with the same item and code is removed before addCode, so the
        // flagged one is the only row for it.
        mustExec(db, QStringLiteral("DELETE FROM itemcode WHERE Item=? AND code=?"), {p.at(0), p.at(2)});
        t.addCode(p.at(0), p.at(1), p.at(2), QStringLiteral("测试"), true);
    }
    const qint64 d1 = t.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    const qint64 d2 = t.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    // Builds one machine from number, sort, label, department key and character, and returns the
    // new key. Character defaults to "00" because only M6 differs.
    auto add = [&](const char *no, const char *sort, const char *label, qint64 bmnm, const char *character = "00") {
        TempBase::Machine m{QString::fromLatin1(no), QStringLiteral("机"), bmnm, QString::fromLatin1(sort),
                            QString::fromLatin1(label), QString::fromLatin1(character)};
        return t.addMachine(m);
    };
    add("M1", "YJZ", "000", d1);
    add("M2", "YJZ", "100", d1);
    add("M3", "NJZ", "000", d1);
    // Department key 0 stands for a machine without a department (M4).
    add("M4", "YJZ", "000", 0);
    const qint64 m5 = add("M5", "FJZ", "000", d1);
    // LABEL is nulled after the insert, giving M5 a NULL LABEL.
    mustExec(db, QStringLiteral("UPDATE basedata SET LABEL = NULL WHERE EQUIPMENTID=?"), {m5});
    add("M6", "YJZ", "3A0", d2, "01");

    // The condition stays empty unless the row names a department. The department name is passed
    // as a bind, not spliced into the SQL.
    SqlCondition condition;
    if (!depart.isEmpty())
        condition = SqlCondition{QStringLiteral("Department.\"Depart\" = ?"), {depart}};
    const SqlStatement s = dongtaiStatement(dongtaiScope(db), condition);
    // Ties the Department join to the condition: the statement text mentions Department exactly
    // when a condition is given.
    QCOMPARE(s.sql.contains(QStringLiteral("Department")), !condition.isEmpty());

    DbError err;
    // Runs the scope with the condition and reads column 1 as the equipment number. QCOMPARE on
    // the lists checks their order as well as their content.
    QSqlQuery q = open_dongtai_equipment(db, condition, &err);
    QVERIFY2(!err, qPrintable(err.text));
    QStringList numbers;
    while (q.next())
        numbers << q.value(1).toString();
    QCOMPARE(numbers, found);
}

// Candidates per opener tag: "所有设备" or the dynamic-management scope, with or without a
// condition (the department 一车间), for plan 1 where a plan is concerned.
void TstDynamicCore::candidates_data()
{
    QTest::addColumn<AddTag>("tag");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QStringList>("found");

    // With the scope, P00 is the only candidate; the department filter leaves it in place.
    const QStringList inScope{QStringLiteral("P00")};
    // With "所有设备", every machine not yet held is a candidate; with the filter, P06 falls away, as
    // notHeldInShop shows.
    const QStringList everyNotHeld{QStringLiteral("P00"), QStringLiteral("P04"), QStringLiteral("P06")};
    const QStringList notHeldInShop{QStringLiteral("P00"), QStringLiteral("P04")};
    const struct {
        AddTag tag;
        const char *name;
    } definitions[] = {{AddTag::BydyList1, "schedules"}, {AddTag::BydyList2, "maintenance items"},
                       {AddTag::Whdy, "intactness"},     {AddTag::Djdy, "checkpoints"},
                       {AddTag::Ztjcdy, "condition points"}, {AddTag::Rhdy, "lubrication points"},
                       {AddTag::Tsdy, "running hours"}};
    // Four rows per definition tag: scope or all, each with and without the 一车间 condition.
    for (const auto &d : definitions) {
        QTest::addRow("%s, scope", d.name) << d.tag << false << false << inScope;
        QTest::addRow("%s, scope, filtered", d.name) << d.tag << false << true << inScope;
        QTest::addRow("%s, all", d.name) << d.tag << true << false << everyNotHeld;
        QTest::addRow("%s, all, filtered", d.name) << d.tag << true << true << notHeldInShop;
    }
    // Plans: machines with definitions not in plan 1; maintenance plans in key order.
    const QStringList byKey{QStringLiteral("P03"), QStringLiteral("P02")};
    const QStringList byNumber{QStringLiteral("P02"), QStringLiteral("P03")};
    const struct {
        AddTag tag;
        const char *name;
        QStringList found;
    } plans[] = {{AddTag::Byjh1, "level-1 plan", byKey},        {AddTag::Byjh2, "level-2 plan", byKey},
                 {AddTag::Djjh, "spot-inspection plan", byNumber}, {AddTag::Ztjcjh, "condition plan", byNumber},
                 {AddTag::Rhjh, "lubrication plan", byNumber},     {AddTag::Tsqk, "running-hours month", byNumber}};
    // Three rows per plan kind. The "all" flag must not change the result. None of these plan
    // candidates is in 一车间, so the filtered row expects an empty list.
    for (const auto &p : plans) {
        QTest::addRow("%s", p.name) << p.tag << false << false << p.found;
        // "所有设备" means nothing to a plan.
        QTest::addRow("%s, option all ignored", p.name) << p.tag << true << false << p.found;
        QTest::addRow("%s, filtered", p.name) << p.tag << false << true << QStringList{};
    }
    // The intactness month follows the scope, but P03, which has no department, is not offered.
    QTest::newRow("intactness month: the scope, never without a department")
        << AddTag::Whqk << false << false << QStringList{QStringLiteral("P00"), QStringLiteral("P02")};
    QTest::newRow("intactness month, filtered") << AddTag::Whqk << false << true << QStringList{QStringLiteral("P00")};
}

void TstDynamicCore::candidates()
{
    QFETCH(AddTag, tag);
    QFETCH(bool, all);
    QFETCH(bool, filtered);
    QFETCH(QStringList, found);

    // The fixture is built only for the first row that needs it and then reused.
    if (!m_readOnly)
        m_readOnly = std::make_unique<CareFixture>();
    CareFixture &f = *m_readOnly;
    // Fields in order: tag, level "by1", the all flag, an empty condition and plan 1.
    CandidateRequest r{tag, QStringLiteral("by1"), all, {}, 1};
    if (filtered)
        r.condition = SqlCondition{QStringLiteral("Department.\"Depart\" = ?"), {QStringLiteral("一车间")}};
    DbError err;
    // An empty optional means the statement could not be built, and err says why. The check fails
    // with that text.
    const std::optional<SqlStatement> s = candidateStatement(f.db(), r, &err);
    QVERIFY2(s, qPrintable(err.text));
    // Runs the built SQL with its binds and compares the numbers in the order the query returns
    // them.
    QCOMPARE(f.numbers(s->sql, s->binds), found);
}

// The starting rows of a new machine, checked by a query that counts the expected row(s).
void TstDynamicCore::definitionStarts_data()
{
    QTest::addColumn<AddTag>("tag");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("rows");
    // Under BydyList1 with level by2, a new machine gets one level-2 schedule row: unit 月, today's
    // date and zeros.
    QTest::newRow("level-2 schedule") << AddTag::BydyList1 << QStringLiteral("by2")
                                      << QStringLiteral("SELECT COUNT(*) FROM by2_sbpymx WHERE sbnm=? AND dw='月' AND rq=? "
                                                        "AND byzq=0 AND jhsy=0 AND jhtj=0 AND jhgs=0")
                                      << 1;
    // Every check is run with two binds, the key and the date. Checks that do not need the date
    // still consume it through "? <> ''", which holds for "2026-05-31".
    QTest::newRow("level-1 items") << AddTag::BydyList2 << QStringLiteral("by1")
                                   << QStringLiteral("SELECT COUNT(*) FROM by1_xmdy WHERE sbnm=? AND xmbh='00' AND xmmc='' "
                                                     "AND byyq='' AND zrz='' AND ? <> ''")
                                   << 1;
    // The CTE uses both binds once, as key and as the date test. The two counts add up: one
    // criteria row in wh_bz and one group-00 item in wh_xmdy, 2 in all.
    QTest::newRow("intactness: criteria and group 00")
        << AddTag::Whdy << QString()
        << QStringLiteral("WITH k(key) AS (SELECT ? WHERE ? <> '') "
                          "SELECT (SELECT COUNT(*) FROM wh_bz, k WHERE sbnm=k.key AND zxs=0 AND fxs=0) + "
                          "(SELECT COUNT(*) FROM wh_xmdy, k WHERE sbnm=k.key AND xmbh='00' AND zx='否' AND whbz='')")
        << 2;
    QTest::newRow("checkpoint") << AddTag::Djdy << QString()
                                << QStringLiteral("SELECT COUNT(*) FROM dj_jcddy WHERE sbnm=? AND jcdbh='00' AND jczq=0 "
                                                  "AND dw='天' AND jcrq=?")
                                << 1;
    QTest::newRow("condition point") << AddTag::Ztjcdy << QString()
                                     << QStringLiteral("SELECT COUNT(*) FROM ztjc_jcddy WHERE sbnm=? AND jcdbh='00' "
                                                       "AND jcsd='' AND dw='天' AND jcrq=?")
                                     << 1;
    // Material key 1 marks "no material", with a zero amount and cycle.
    QTest::newRow("lubrication point: no material") << AddTag::Rhdy << QString()
                                                    << QStringLiteral("SELECT COUNT(*) FROM rh_rhddy WHERE sbnm=? AND rhdbh='00' "
                                                                      "AND rhclnm=1 AND rhclde=0 AND rhzq=0 AND dw='天' AND rq=?")
                                                    << 1;
    QTest::newRow("running hours") << AddTag::Tsdy << QString()
                                   << QStringLiteral("SELECT COUNT(*) FROM ts_dy WHERE sbnm=? AND jhts=0 AND zdts=0 AND ? <> ''")
                                   << 1;
}

void TstDynamicCore::definitionStarts()
{
    QFETCH(AddTag, tag);
    QFETCH(QString, level);
    QFETCH(QString, check);
    QFETCH(int, rows);

    CareFixture f;
    // A fixed day keeps the expected date "2026-05-31" independent of the clock.
    const QDate today(2026, 5, 31);
    QList<qint32> order;
    AddHooks hooks;
    // Records each key as addDefinitionStarts reports it.
    hooks.added = [&](qint32 key) { order << key; };
    // A default-constructed DbError is false, so the negation checks success. Machines are listed
    // as 6 then 5, and the hook must report them in that listed order, not in key order.
    QVERIFY(!addDefinitionStarts(f.db(), tag, level, listedMachines(f.db(), {6, 5}), today, hooks));
    QCOMPARE(order, (QList<qint32>{6, 5}));
    // Both machines must end up with the expected starting rows, whatever the order they were
    // added in.
    for (const qint32 key : {5, 6})
        QCOMPARE(sql::scalar(f.db(), check, {key, QStringLiteral("2026-05-31")}).toInt(), rows);
}

void TstDynamicCore::definitionStartsLeaveWhatIsThere_data()
{
    // The tag travels as int here, so this case needs no meta-type, and is cast back to AddTag in
    // the slot.
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("table");
    // Covers a table with a unique key (a second insert would fail) and tables without one (a
    // second insert would duplicate).
    QTest::newRow("running hours (a unique key)") << int(AddTag::Tsdy) << "ts_dy";
    QTest::newRow("spot inspection (no unique key)") << int(AddTag::Djdy) << "dj_jcddy";
    QTest::newRow("lubrication") << int(AddTag::Rhdy) << "rh_rhddy";
}

// Machine 2 was added to the definition by another program after the picker listed it: it keeps
// what it has (no second placeholder, no key error), and the other machine chosen gets its rows.
void TstDynamicCore::definitionStartsLeaveWhatIsThere()
{
    QFETCH(int, tag);
    QFETCH(QString, table);
    CareFixture f;
    // Machine 5 is made new to the definition, while machine 2 keeps its fixture rows, counted
    // into before.
    mustExec(f.db(), QStringLiteral("DELETE FROM %1 WHERE sbnm=5").arg(table));
    const int before = count(f.db(), table, QStringLiteral("sbnm=2"));
    QList<qint32> added;
    int beforeCommit = 0;
    AddHooks hooks;
    hooks.added = [&](qint32 key) { added << key; };
    // Counts commits; the whole choice must be written in one transaction.
    hooks.beforeCommit = [&] { ++beforeCommit; };
    const DbError e = addDefinitionStarts(f.db(), AddTag(tag), {}, listedMachines(f.db(), {5, 2}), QDate(2026, 5, 1), hooks);
    QVERIFY2(!e, qPrintable(e.text));
    QCOMPARE(beforeCommit, 1);
    QCOMPARE(added, (QList<qint32>{5, 2})); // both are in the definition now: the window lists both
    QCOMPARE(count(f.db(), table, QStringLiteral("sbnm=5")), 1);
    // Machine 2's row count is unchanged: nothing duplicated, nothing replaced.
    QCOMPARE(count(f.db(), table, QStringLiteral("sbnm=2")), before);
}

// A machine another program deleted after the picker listed it: told with the one text, and no
// machine of the choice gets rows (a later machine given its number would inherit them).
void TstDynamicCore::definitionStartsMachineGone()
{
    CareFixture f;
    // Starts both machines without checkpoint rows, so any row found afterwards came from this
    // add.
    mustExec(f.db(), "DELETE FROM dj_jcddy WHERE sbnm IN (5,6)");
    // The list is taken while machine 6 still exists, as the picker would have shown it.
    const MachineRows machines = listedMachines(f.db(), {5, 6});
    // Machine 6 is deleted after listing, as another program would do it.
    mustExec(f.db(), "DELETE FROM basedata WHERE EQUIPMENTID=6");
    const DbError e = addDefinitionStarts(f.db(), AddTag::Djdy, {}, machines, QDate(2026, 5, 1));
    // The failure is reported with the shared kRowGoneText.
    QCOMPARE(e.text, kRowGoneText);
    // Machine 5, which still exists, gets no rows either: the whole choice is refused together.
    QCOMPARE(count(f.db(), QStringLiteral("dj_jcddy"), QStringLiteral("sbnm IN (5,6)")), 0);
}

void TstDynamicCore::pointPlanDates_data()
{
    QTest::addColumn<QString>("jhsj");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("planned");
    // Plan month June with today's day 15 gives 2026-06-15.
    QTest::newRow("plan month with today's day") << QStringLiteral("2026-06-30") << QDate(2026, 5, 15) << QDate(2026, 6, 15);
    // April has no 31st, so day 31 of April carries one day over into 2026-05-01.
    QTest::newRow("the 31st in a 30-day month carries") << QStringLiteral("2026-04-30") << QDate(2026, 5, 31)
                                                        << QDate(2026, 5, 1);
    // February 2026 ends on the 28th; day 30 runs two days past it to 2026-03-02.
    QTest::newRow("the 30th in February carries") << QStringLiteral("2026-02-28") << QDate(2026, 1, 30)
                                                  << QDate(2026, 3, 2);
    // A header date written with dots is read too; day 31 exists in December, giving 2026-12-31.
    QTest::newRow("plan date written with points") << QStringLiteral("2026.12.31") << QDate(2026, 5, 31)
                                                   << QDate(2026, 12, 31);
}

void TstDynamicCore::pointPlanDates()
{
    QFETCH(QString, jhsj);
    QFETCH(QDate, today);
    QFETCH(QDate, planned);
    CareFixture f;
    // Changes plan 1's header date in place, so pointPlanDate reads the row's value.
    mustExec(f.db(), QStringLiteral("UPDATE rhjh_ml SET jhsj=? WHERE jhbh=1"), {jhsj});
    QCOMPARE(pointPlanDate(f.db(), AddTag::Rhjh, 1, today), planned);
}

void TstDynamicCore::planRowsCopyDefinitions()
{
    CareFixture f;
    QSqlDatabase db = f.db();
    const QDate planned(2026, 5, 1);

    // Spot inspection: every checkpoint of the machine, "00" included, with the department's own name.
    QList<qint32> added;
    AddHooks hooks;
    hooks.added = [&](qint32 key) { added << key; };
    // Adds machine key 3 to spot-inspection plan 1 with the snapshot of its header and planned
    // date 2026-05-01.
    PlanAddResult r = addToPlan(db, listed(db, AddTag::Djjh, 1, planned), listedMachines(db, {3}), hooks);
    QVERIFY(r.committed);
    QCOMPARE(added, QList<qint32>{3});
    // One plan row per checkpoint of machine 3, five in the fixture. The department name is copied
    // as stored; its quote is doubled only in this SQL literal.
    QCOMPARE(count(db, QStringLiteral("djjh_mx"),
                   QStringLiteral("jhbh=1 AND sbnm=3 AND sybm='O''Neil车间' AND scjcsj='2026-03-01' AND jhjcsj='2026-05-01' "
                                  "AND jcqk='未实施' AND jczq=7 AND zrz='张三'")),
             5);
    // Added again by a window that read the month before another user added it: its rows stay as
    // they are, and the window lists it.
    added.clear();
    // Reuses a snapshot of the same header. The add still commits and reports machine 3, yet no
    // row is added, so the count stays five.
    QVERIFY(addToPlan(db, listed(db, AddTag::Djjh, 1, planned), listedMachines(db, {3}), hooks).committed);
    QCOMPARE(added, QList<qint32>{3});
    QCOMPARE(count(db, QStringLiteral("djjh_mx"), QStringLiteral("jhbh=1 AND sbnm=3")), 5);

    // Condition monitoring also copies the means.
    QVERIFY(addToPlan(db, listed(db, AddTag::Ztjcjh, 1, planned), listedMachines(db, {3})).committed);
    // Condition-monitoring plan rows carry the checkpoint's means (jcsd) as well.
    QCOMPARE(count(db, QStringLiteral("ztjcjh_mx"), QStringLiteral("sbnm=3 AND jcsd='手段'")), 5);

    // Lubrication: the actual material, amount and implementer start as planned.
    QVERIFY(addToPlan(db, listed(db, AddTag::Rhjh, 1, planned), listedMachines(db, {3})).committed);
    // The actual lubrication fields start equal to the planned ones from the definition.
    QCOMPARE(count(db, QStringLiteral("rhjh_mx"),
                   QStringLiteral("sbnm=3 AND rhdbh='0001' AND sjrhcl=2 AND sjrhyl=1.5 AND ssr='李四' AND qk='' "
                                  "AND scjcsj='2026-03-02' AND jhjcsj='2026-05-01'")),
             1);

    // Level-2 plan: the schedule's cycle and last date; the schedule itself is not changed.
    QVERIFY(addToPlan(db, listed(db, AddTag::Byjh2, 1, QDate(2026, 4, 12)), listedMachines(db, {3})).committed);
    QCOMPARE(count(db, QStringLiteral("byjh2_mx"),
                   QStringLiteral("sbnm=3 AND sybm='O''Neil车间' AND sslb=sybm AND scbysj='2026-01-15' AND byzq=3 "
                                  "AND dw='月' AND jhbysj='2026-04-12' AND byqk='未实施'")),
             1);
    // Reading rq back shows the add copied the schedule's last date without moving it.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT rq FROM by2_sbpymx WHERE sbnm=3")).toString(), QStringLiteral("2026-01-15"));

    // Intactness month: the codes, and the state by the tab.
    QVERIFY(addToPlan(db, listed(db, AddTag::Whqk, 1, {}, QStringLiteral("不完好(停机待修)")), listedMachines(db, {3, 5})).committed);
    QCOMPARE(count(db, QStringLiteral("whqk_mx"),
                   QStringLiteral("jhbh=1 AND sbnm IN (3,5) AND wh='否' AND zt='否' AND SORT1='YJZ' AND LABEL='000' "
                                  "AND CHARACTER1='  ' AND bz=''")),
             2);

    // Running-hours month: the department's display name and the machine's hours.
    mustExec(db, QStringLiteral("UPDATE department SET Depart='二车间-O''Neil' WHERE bmnm=?"), {f.quote});
    QVERIFY(addToPlan(db, listed(db, AddTag::Tsqk, 1), listedMachines(db, {3})).committed);
    QCOMPARE(count(db, QStringLiteral("ts_qk_mx"), QStringLiteral("sbnm=3 AND sybm='二车间-O''Neil' AND jhts=400 AND zdts=480")),
             1);
}

void TstDynamicCore::machinesWithoutDepartment()
{
    CareFixture f;
    QSqlDatabase db = f.db();
    // Level-1 plan: P03 (key 1) has no department; P02 is added, P03 is named.
    PlanAddResult r = addToPlan(db, listed(db, AddTag::Byjh1, 1, QDate(2026, 4, 10)), listedMachines(db, {1, 3}));
    QVERIFY(r.committed);
    QCOMPARE(r.added, QList<qint32>{3});
    QCOMPARE(r.noDepartment, QList<qint32>{1});
    QCOMPARE(count(db, QStringLiteral("byjh1_mx"), QStringLiteral("jhbh=1")), 2);

    // Running-hours month: the same.
    r = addToPlan(db, listed(db, AddTag::Tsqk, 1), listedMachines(db, {1}));
    QVERIFY(r.committed);
    QCOMPARE(r.noDepartment, QList<qint32>{1});

    // Spot-inspection plan: rows name the department, so nothing is written at all.
    int added = 0;
    AddHooks hooks;
    hooks.added = [&](qint32) { ++added; };
    // For spot inspection one machine without a department stops the whole add. It is reported
    // through noDepartment with error.ok(), not as an error, and the hook never fires.
    r = addToPlan(db, listed(db, AddTag::Djjh, 1, QDate(2026, 4, 10)), listedMachines(db, {3, 1}), hooks);
    QVERIFY(!r.committed);
    QVERIFY(r.error.ok());
    QCOMPARE(r.noDepartment, QList<qint32>{1});
    QCOMPARE(added, 0);
    // Machine 3, which has a department, gets no rows either.
    QCOMPARE(count(db, QStringLiteral("djjh_mx"), QStringLiteral("sbnm=3")), 0);
}

void TstDynamicCore::notAsListed_data()
{
    QTest::addColumn<int>("tag");
    // The statements are split on "; " and each ":h" is replaced with the tag's header table.
    QTest::addColumn<QString>("meanwhile"); // what another program does; :h the plan's header table
    // Three things another program may do between listing and 确定.
    const std::pair<const char *, const char *> changes[] = {
        {"machine renumbered", "UPDATE basedata SET EQUIPMENTNO='P99' WHERE EQUIPMENTID=3"},
        {"machine deleted", "DELETE FROM basedata WHERE EQUIPMENTID=3"},
        {"plan deleted and made again under its number",
         "DELETE FROM :h WHERE jhbh=1; INSERT INTO :h (jhbh,jhsj) VALUES (1,'2026-05-31')"},
    };
    // One tag per kind of write: four plan kinds and one definition.
    const std::pair<const char *, AddTag> tags[] = {
        {"spot inspection", AddTag::Djjh}, {"level 1", AddTag::Byjh1}, {"intactness", AddTag::Whqk},
        {"running hours", AddTag::Tsqk}, {"definition", AddTag::Djdy}};
    for (const auto &[change, sql] : changes) {
        for (const auto &[name, tag] : tags) {
            // The definition tag has no plan header, so the plan-remaking change is skipped for
            // it.
            if (tag == AddTag::Djdy && QByteArray(change).startsWith("plan"))
                continue;
            QTest::addRow("%s, %s", name, change) << int(tag) << QString::fromLatin1(sql);
        }
    }
}

// The picker listed P02 and P00 (keys 3 and 5) for month 1; before 确定 another program renumbers
// or deletes P02, or deletes the month and makes another under its number. The add says the one
// text and writes nothing, neither for P02 nor for P00, least of all into the new month.
void TstDynamicCore::notAsListed()
{
    QFETCH(int, tag);
    QFETCH(QString, meanwhile);
    CareFixture f;
    QSqlDatabase db = f.db();
    const AddTag t = AddTag(tag);
    // The definition path takes no plan input, so an empty PlanAddInput stands in and is never
    // used.
    const bool definition = t == AddTag::Djdy;
    // The header snapshot and the machine list are both taken before the other program acts.
    const PlanAddInput in = definition ? PlanAddInput{} : listed(db, t, 1, QDate(2026, 4, 10), QStringLiteral("完  好"));
    const MachineRows machines = listedMachines(db, {3, 5});
    // The row table is dj_jcddy for the definition, or the plan's detail table.
    const QString rows = definition ? QStringLiteral("dj_jcddy") : planRowsTable(t);
    // Both machines start without rows, so any write for either would show in the counts.
    mustExec(db, QStringLiteral("DELETE FROM %1 WHERE sbnm IN (3,5)").arg(rows));
    DbError err;
    // A second connection to the same base plays the other program.
    Connection other = Connection::openEquipment(f.base.base(), &err);
    QVERIFY(!err);
    // QString(statement) copies the text because replace changes a string in place and the loop
    // variable is const.
    for (const QString &statement : meanwhile.split(QStringLiteral("; ")))
        mustExec(other.db(), QString(statement).replace(QStringLiteral(":h"), headerOf(t)));
    // The total row count is taken after the change, so rows removed by the change itself do not
    // count against the add.
    const int before = count(db, rows);

    if (definition) {
        err = addDefinitionStarts(db, t, {}, machines, QDate(2026, 5, 1));
    } else {
        const PlanAddResult r = addToPlan(db, in, machines);
        // A refused plan add neither commits nor reports any machine as added.
        QVERIFY(!r.committed && r.added.isEmpty());
        err = r.error;
    }
    // Both the kind of error and its text must match.
    QVERIFY2(err.isRowGone() && err.text == kRowGoneText, qPrintable(err.text));
    QCOMPARE(count(db, rows), before);
    // Machines 3 and 5 stay without rows, in the old month and in any new one alike.
    QCOMPARE(count(db, rows, QStringLiteral("sbnm IN (3,5)")), 0);
}

void TstDynamicCore::olderMonthRefused()
{
    CareFixture f;
    QSqlDatabase db = f.db();
    // Another user has made a newer month of every kind since the window was opened on month 1.
    const struct {
        AddTag tag;
        const char *header, *rows;
    } kinds[] = {{AddTag::Byjh1, "byjh1_ml", "byjh1_mx"}, {AddTag::Djjh, "djjh_ml", "djjh_mx"},
                 {AddTag::Rhjh, "rhjh_ml", "rhjh_mx"},    {AddTag::Whqk, "whqk_ml", "whqk_mx"},
                 {AddTag::Tsqk, "ts_qk_ml", "ts_qk_mx"}};
    for (const auto &k : kinds) {
        const QString header = QString::fromLatin1(k.header), rows = QString::fromLatin1(k.rows);
        // A plan 2 dated later is inserted into the same header, so plan 1 is no longer the
        // newest.
        mustExec(db, QStringLiteral("INSERT INTO %1 (jhbh,jhsj) VALUES (2,'2026-05-31')").arg(header));
        const int before = count(db, rows, QStringLiteral("jhbh=1"));
        // The add to plan 1 is refused with kOlderMonthRefusal, and plan 1's row count is
        // unchanged.
        const PlanAddResult r = addToPlan(db, listed(db, k.tag, 1, QDate(2026, 4, 10)), listedMachines(db, {3}));
        QVERIFY2(!r.committed && r.error.text == kOlderMonthRefusal, k.header);
        QCOMPARE(count(db, rows, QStringLiteral("jhbh=1")), before);
        // The same machine can still be added to the newest month, plan 2.
        QVERIFY2(addToPlan(db, listed(db, k.tag, 2, QDate(2026, 5, 10)), listedMachines(db, {3})).committed, k.header);
    }
}

void TstDynamicCore::categoryPicker()
{
    TempBase t;
    QSqlDatabase db = t.equipment();
    // Eight category codes, where 101 sits under 10, which sits under 1, and likewise for 201, 20
    // and 2.
    for (const char *c : {"1", "10", "101", "11", "2", "20", "201", "3"})
        t.addCategory(QString::fromLatin1(c), QStringLiteral("类") + QString::fromLatin1(c));
    // Categories 1, 10, 11 and 3 are already defined at level 1, through rows keyed by nbbh.
    mustExec(db, QStringLiteral("INSERT INTO by1_xmdy (nbbh,xmbh,xmmc) VALUES ('1','00',''),('10','00',''),('11','00',''),"
                                "('3','00','')"));
    // A row keyed by machine (sbnm) must not count as a category's definition.
    mustExec(db, QStringLiteral("INSERT INTO by1_xmdy (sbnm,xmbh,xmmc) VALUES (7,'00','')")); // a machine's row

    // Offered: the undefined categories with their ancestors, parents first.
    QVERIFY(!fillCategoryWorkList(db, CategoryOpener::Maintenance, QStringLiteral("by1")));
    QStringList offered;
    for (const CategoryRow &r : categoryWorkList(db))
        offered << r.code;
    QCOMPARE(offered, (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("101"), QStringLiteral("2"),
                                   QStringLiteral("20"), QStringLiteral("201")}));

    // Ticking 101 (with its ancestors 1 and 10) writes the group of 101 alone; 201 writes 2, 20, 201.
    QStringList written;
    // Collects each written category as "code:name" in the order addCategories reports it.
    const auto record = [&](const QString &code, const QString &name) { written << code + QLatin1Char(':') + name; };
    // All six offered codes are ticked. The already-defined 1 and 10 are not written again, so
    // 101, 2, 20 and 201 are.
    QVERIFY(!addCategories(db, CategoryOpener::Maintenance, QStringLiteral("by1"),
                           {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("101"), QStringLiteral("2"),
                            QStringLiteral("20"), QStringLiteral("201")},
                           record));
    QCOMPARE(written, (QStringList{QStringLiteral("101:类101"), QStringLiteral("2:类2"), QStringLiteral("20:类20"),
                                   QStringLiteral("201:类201")}));
    QCOMPARE(count(db, QStringLiteral("by1_xmdy"), QStringLiteral("nbbh='201' AND xmbh='00' AND byyq='' AND zrz=''")), 1);

    // The other level and the intactness definitions count separately; every category is free there.
    QVERIFY(!fillCategoryWorkList(db, CategoryOpener::Intactness, {}));
    // The intactness definitions are counted separately, so all eight categories are free there.
    QCOMPARE(categoryWorkList(db).size(), 8);
    written.clear();
    // Category 3, defined at level 1, is still written for intactness: one wh_bz row and one
    // group-00 wh_xmdy row.
    QVERIFY(!addCategories(db, CategoryOpener::Intactness, {}, {QStringLiteral("3")}, record));
    QCOMPARE(written, QStringList{QStringLiteral("3:类3")});
    QCOMPARE(count(db, QStringLiteral("wh_bz"), QStringLiteral("nbbh='3' AND zxs=0 AND fxs=0")), 1);
    QCOMPARE(count(db, QStringLiteral("wh_xmdy"), QStringLiteral("nbbh='3' AND xmbh='00' AND zx='否' AND whbz=''")), 1);

    // Everything defined at level 1: nothing is offered.
    QVERIFY(!fillCategoryWorkList(db, CategoryOpener::Maintenance, QStringLiteral("by1")));
    QVERIFY(categoryWorkList(db).isEmpty());
}

void TstDynamicCore::rightsToMenus_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("rights");
    // One character per menu, 1 for enabled, built in the order allowedMenus returns them.
    QTest::addColumn<QString>("enabled"); // one digit per menu
    // The built-in System gets every menu without any rights rows.
    QTest::newRow("System gets every menu") << QStringLiteral("System") << QStringList{} << QStringLiteral("11111111");
    // Only "System" in exactly this case is built in. In the slot "system" is still not added as a
    // user, so it reads no rights and gets no menus.
    QTest::newRow("system in other case is an ordinary user") << QStringLiteral("system") << QStringList{}
                                                               << QStringLiteral("00000000");
    // A right repeated twice enables its menu once; two distinct captions enable two menus.
    QTest::newRow("rights by caption, twice the same")
        << QStringLiteral("wang")
        << QStringList{QStringLiteral("设备点检"), QStringLiteral("事故及维修"), QStringLiteral("设备点检")}
        << QStringLiteral("00100001");
    // A caption that matches no menu and an empty right are both skipped, leaving only 运行台时.
    QTest::newRow("unknown and empty rights are ignored")
        << QStringLiteral("wang") << QStringList{QStringLiteral("设备变动处理"), QString(), QStringLiteral("运行台时")}
        << QStringLiteral("00000010");
}

void TstDynamicCore::rightsToMenus()
{
    QFETCH(QString, user);
    QFETCH(QStringList, rights);
    QFETCH(QString, enabled);

    TempBase t;
    QList<QPair<QString, QString>> rows;
    // Each right is stored under kRightsArea.
    for (const QString &r : rights)
        rows.append({kRightsArea, r});
    // A row in another area must not enable any menu.
    rows.append({QStringLiteral("固定资产"), QStringLiteral("二级保养")}); // another program's area
    const bool builtIn = user.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0;
    if (!builtIn)
        t.addUser(user.toUpper(), {}, {}, rows); // ids compare without regard to case
    const QStringList read = readRights(t.users(), user);
    // readRights returns every stored row of the area, duplicates and unknown captions included. A
    // built-in user, never added, reads none.
    QCOMPARE(read.size(), builtIn ? 0 : rights.size());

    QString got;
    for (const bool b : allowedMenus(user, read))
        got += b ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, enabled);
}

// Runs the tests under QCoreApplication, since no case opens a window. The moc include supplies
// the Q_OBJECT code for the class defined in this file.
QTEST_GUILESS_MAIN(TstDynamicCore)
#include "tst_dynamic_core.moc"
