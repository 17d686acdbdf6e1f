// The ledger's changes without windows: machine states with their snapshots, sealing counters,
// history edit and delete; relocation and its summary; value additions and corrections; asset
// changes written over the ledger.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "LedgerRows.h"
#include "changes/MachineStates.h"
#include "changes/Relocation.h"
#include "card/Attachments.h"
#include "changes/StateChanges.h"
#include "depreciation/AssetChanges.h"
#include "depreciation/DepreciationParameters.h"
#include "depreciation/ValueAdditions.h"

#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::TempBase;

namespace {

// Adds a machine through the fixture, then overwrites its LABEL. Passing an empty QVariant stores
// NULL, which is how the tests build machines with no code (C04, D03). Returns the new
// EQUIPMENTID.
qint64 addLabelled(TempBase &tb, const QString &no, const QVariant &label)
{
    const qint64 id = tb.addMachine(no);
    mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET LABEL = ? WHERE EQUIPMENTID = ?"), {label, id});
    return id;
}

// The delivered state "3、封存设备" (LABEL, first position).
MachineState sealed(const QSqlDatabase &db)
{
    // Reads the states with no error sink and returns the one keyed "L3": the state on the LABEL
    // column with code 3 in its first position. If the delivered itemcode rows give no such state,
    // qFatal stops the whole run instead of letting later tests work on a default state.
    for (const MachineState &s : readStates(db, nullptr)) {
        if (s.key == QLatin1String("L3"))
            return s;
    }
    qFatal("no sealing state");
}

// Wraps the statement's SQL as a subquery and counts it with the same binds. A report statement
// can then be checked by its number of rows without reading any of them.
qint64 rowsOf(const QSqlDatabase &db, const SqlStatement &s)
{
    return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM (") + s.sql + QLatin1Char(')'), s.binds).toLongLong();
}

// The number of a machine as a window lists it now.
QString numberOf(const QSqlDatabase &db, qint64 id)
{
    return column(db, id, QStringLiteral("EQUIPMENTNO")).toString();
}

// Machines as a window lists them now: key and number.
QList<StateMachineRow> listed(const QSqlDatabase &db, const QList<qint64> &keys)
{
    // Each row carries the key and the current number, with empty values in the next two fields
    // and false in the last. This is the shape a list window would hand to execute.
    QList<StateMachineRow> out;
    for (qint64 id : keys)
        out << StateMachineRow{id, numberOf(db, id), {}, {}, false};
    return out;
}

// Every row of the tables a save of these windows writes, as one text: a save refused as gone
// leaves it as it was.
QString fileText(const QSqlDatabase &db)
{
    // Dumps every row of the tables these saves touch, in rowid order, as "table:cell|cell|…".
    // NULL prints as "-", so a NULL and the text "-" look alike here. Comparing two dumps proves
    // that a refused save wrote nothing.
    QStringList out;
    for (const char *table : {"basedata", "deptable", "equipmentstate", "EquState_back", "yizhuang", "fujian", "parameter"}) {
        for (const QVariantList &row :
             sql::readRows(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)))) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            out << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// Keeps the order of the rows, so a QCOMPARE against a QList also checks the order in which the
// code returned the machines.
QList<qint64> ids(const QList<StateMachineRow> &rows)
{
    QList<qint64> out;
    for (const StateMachineRow &r : rows)
        out << r.id;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table of rows for the
// slot of the same name, which then runs once per row.
class TstLedgerChanges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void states_data();
    void states();
    void stateNames_data();
    void stateNames();
    void membership();
    void sealedMonths_data();
    void sealedMonths();
    void executeAndReverse_data();
    void executeAndReverse();
    void executeStopsAtIncompleteCode();
    void editHistoryAndDelete();
    void relocationMovesOnlyByLatestMove();
    void relocationSummary();
    void additionArithmetic_data();
    void additionArithmetic();
    void additionsSaved();
    void assetChangeWrite();
    void assetChangeReport();
    void editsKeepOtherChanges_data();
    void editsKeepOtherChanges();
    void machineGoneIsSaid_data();
    void machineGoneIsSaid();
    void keyGivenAgainIsGone_data();
    void keyGivenAgainIsGone();
    void rowKeyGivenAgainIsGone_data();
    void rowKeyGivenAgainIsGone();
};

// ---- states --------------------------------------------------------------------------------------

void TstLedgerChanges::states_data()
{
    // Columns: the itemcode Item, the position of the code (CodeNo), the code itself, the expected
    // pattern with '?' for every other position, the state key, and the basedata column the state
    // reads.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("codeNo");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("column");
    QTest::newRow("label 1") << "标识" << "1" << "3" << "3??" << "L3" << "LABEL";
    QTest::newRow("label 3") << "标识" << "3" << "7" << "??7" << "L7" << "LABEL";
    QTest::newRow("sort 2") << "类别" << "2" << "Q" << "?Q?" << "SQ" << "SORT";
    QTest::newRow("character 1") << "特征" << "1" << "K" << "K?" << "CK" << "CHARACTER";
    QTest::newRow("character 2") << "特征" << "2" << "M" << "?M" << "CM" << "CHARACTER";
    // The code is '%', a LIKE wildcard. This row expects it to match only a literal '%' in that
    // position.
    QTest::newRow("code with a wildcard") << "类别" << "3" << "%" << "??%" << "S%" << "SORT";
}

void TstLedgerChanges::states()
{
    QFETCH(QString, item);
    QFETCH(QString, codeNo);
    QFETCH(QString, code);
    TempBase tb;
    // Empties the delivered itemcode rows, so the only states are the ones this row inserts.
    mustExec(tb.equipment(), QStringLiteral("DELETE FROM itemcode"));
    mustExec(tb.equipment(),
             QStringLiteral("INSERT INTO itemcode (Item, CodeNo, code, Explain, ifhuizong) VALUES (?, ?, ?, '试验', 1)"),
             {item, codeNo, code});
    // a position outside the column is no state
    mustExec(tb.equipment(),
             QStringLiteral("INSERT INTO itemcode (Item, CodeNo, code, Explain, ifhuizong) VALUES ('特征', '3', 'Z', 'x', 1)"));
    // The second insert names position 3 of 特征, which has only two places. Exactly one state must
    // come back, so that row is dropped rather than turned into a state.
    DbError e;
    const QList<MachineState> states = readStates(tb.equipment(), &e);
    QVERIFY(e.ok());
    QCOMPARE(states.size(), 1);
    const MachineState &s = states.first();
    QTEST(s.pattern(), "pattern");
    QTEST(s.key, "key");
    QTEST(s.column, "column");
    // The entry text is the code, then "、", then the Explain column ("试验").
    QCOMPARE(s.entryText, code + QStringLiteral("、试验"));

    // the pattern's own machine is in the state, a machine with another code is not
    QFETCH(QString, pattern);
    const QString in = QString(pattern).replace(QLatin1Char('?'), QLatin1Char('x'));
    const QString out = QString(pattern).replace(code, QStringLiteral("x")).replace(QLatin1Char('?'), QLatin1Char('x'));
    const qint64 inId = tb.addMachine(QStringLiteral("A1"));
    const qint64 outId = tb.addMachine(QStringLiteral("A2"));
    // The column name comes from the state (LABEL, SORT or CHARACTER) and is quoted as an
    // identifier. The value itself is bound.
    mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET \"%1\" = ? WHERE EQUIPMENTID = ?").arg(s.column), {in, inId});
    mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET \"%1\" = ? WHERE EQUIPMENTID = ?").arg(s.column), {out, outId});
    StateChanges changes(tb.equipment());
    // With one state defined, the two lists must split the two machines: the matching one is in
    // the state, the other is in none.
    QCOMPARE(ids(changes.machinesInState(s, &e)), QList<qint64>{inId});
    QCOMPARE(ids(changes.machinesInNoState(states, &e)), QList<qint64>{outId});
}

void TstLedgerChanges::stateNames_data()
{
    // Each row gives an itemcode entry text, the name expected from it, and whether that name
    // counts as the sealing state.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sealing");
    // Expected: the name taken from "3、封存设备" is "封存", and only that name is a sealing state among
    // these rows.
    QTest::newRow("up to 设备") << "3、封存设备" << "封存" << true;
    QTest::newRow("third and fourth") << "1、报废" << "报废" << false;
    QTest::newRow("longer, no 设备") << "4、长期封存中" << "长期" << false;
    // "5、" holds only two characters, so the name falls back to the second argument of stateName.
    // Here that is "之前".
    QTest::newRow("two characters keep the name") << "5、" << "之前" << false;
}

void TstLedgerChanges::stateNames()
{
    QFETCH(QString, entry);
    // The second argument is the name returned when the entry is too short to give one.
    const QString name = stateName(entry, QStringLiteral("之前"));
    QTEST(name, "name");
    QTEST(isSealingState(name), "sealing");
}

void TstLedgerChanges::membership()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // Only the first character of LABEL decides the state: "512" starts with no delivered code,
    // "3A8" is sealed, "3" starts with 3 but is too short to fill the three-place pattern, and
    // NULL matches nothing.
    const qint64 none = addLabelled(tb, QStringLiteral("C01"), QStringLiteral("512"));
    const qint64 sealedOne = addLabelled(tb, QStringLiteral("C02"), QStringLiteral("3A8"));
    const qint64 shortCode = addLabelled(tb, QStringLiteral("C03"), QStringLiteral("3"));
    const qint64 nullCode = addLabelled(tb, QStringLiteral("C04"), QVariant());
    Q_UNUSED(nullCode);
    DbError e;
    const QList<MachineState> states = readStates(db, &e);
    QCOMPARE(states.size(), 3); // the delivered 报废, 调拨, 封存
    StateChanges changes(db);
    // A Null code is neither in a state nor in none; a short code is in none.
    QCOMPARE(ids(changes.machinesInNoState(states, &e)), (QList<qint64>{none, shortCode}));
    // Listing the machines in no state writes nothing to equipmentstate.
    QCOMPARE(count(db, QStringLiteral("equipmentstate")), 0);
    // Listing a state's machines is what writes a history row for a member that had none. The
    // first load therefore reports hasHistory false.
    const QList<StateMachineRow> in = changes.machinesInState(sealed(db), &e);
    QCOMPARE(ids(in), QList<qint64>{sealedOne});
    QVERIFY(!in.first().hasHistory);
    // The expected text is the number, padded with spaces, then the name. With false as the last
    // argument and an empty time, no time appears in the text.
    QCOMPARE(inStateEntry(in.first().no, QStringLiteral("车床"), in.first().time, false), QStringLiteral("C02        车床"));
    // loading the state gave the machine a history row of its key alone; the next load shows it
    QCOMPARE(count(db, QStringLiteral("equipmentstate"), QStringLiteral("EQUIPMENTID = ? AND EQUIPMENTSTATE IS NULL"),
                   {sealedOne}),
             1);
    // The second load finds the key-only row, reports the history, and adds no second row.
    QVERIFY(changes.machinesInState(sealed(db), &e).first().hasHistory);
    QCOMPARE(count(db, QStringLiteral("equipmentstate")), 1);

    // Lowercase "c0" finds C01, the first no-state machine whose number starts with it, case
    // ignored. C03 would also match.
    QCOMPARE(changes.findInNoState(states, QStringLiteral("c0"), &e), std::optional<qint64>(none));
    QCOMPARE(changes.findInNoState(states, QStringLiteral("C02"), &e), std::nullopt); // in a state
    // A quote in the search text yields no match and leaves the error empty (checked next), so the
    // text is not spliced into the SQL.
    QCOMPARE(changes.findInNoState(states, QStringLiteral("C0'"), &e), std::nullopt);
    QVERIFY(e.ok());
}

void TstLedgerChanges::sealedMonths_data()
{
    // Work date as yyyy.MM.dd, sealing month as yyyy.M or yyyy.MM, expected whole months sealed.
    QTest::addColumn<QString>("workDate");
    QTest::addColumn<QString>("sealedDate");
    QTest::addColumn<int>("months");
    // Worked: from 2005.03 to 2006.01 is 12·(2006−2005) + (1−3) = 10 months.
    QTest::newRow("over a year end") << "2006.01.20" << "2005.03" << 10;
    QTest::newRow("same month") << "2005.03.31" << "2005.03" << 0;
    // A one-digit month still counts: 12·1 + (12−3) = 21.
    QTest::newRow("one-digit month") << "2006.12.01" << "2005.3" << 21;
    // An empty or all-blank sealing month gives 0, not an error.
    QTest::newRow("no sealing month") << "2006.01.20" << "" << 0;
    QTest::newRow("blanks") << "2006.01.20" << "   " << 0;
}

void TstLedgerChanges::sealedMonths()
{
    QFETCH(QString, workDate);
    QFETCH(QString, sealedDate);
    QTEST(ledger::sealedMonths(workDate, sealedDate), "months");
}

void TstLedgerChanges::executeAndReverse_data()
{
    QTest::addColumn<bool>("snapshot");
    QTest::newRow("with its snapshot") << true;
    QTest::newRow("without a snapshot") << false;
}

void TstLedgerChanges::executeAndReverse()
{
    QFETCH(bool, snapshot);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 before = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 later = tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸造"));
    const qint64 id = addLabelled(tb, QStringLiteral("C01-0012"), QStringLiteral("512"));
    // SEALEDONCE is set to NULL and SEALEDTOTAL to 4, so the reverse below can show how each
    // counter is advanced.
    mustExec(db, QStringLiteral("UPDATE basedata SET BMNM = ?, SEALEDONCE = NULL, SEALEDTOTAL = 4 WHERE EQUIPMENTID = ?"),
             {before, id});
    const QList<MachineState> states = readStates(db, nullptr);
    const MachineState s = sealed(db);
    StateChanges changes(db);

    // Arguments: all states, the target state, its name, the listed machines, the change time and
    // the memo. The machine starts in no state, with LABEL "512".
    StateChanges::Outcome run =
        changes.execute(states, s, QStringLiteral("封存"), listed(db, {id}), QStringLiteral("2005.03.15"), QStringLiteral("停产"));
    QVERIFY2(run.error.ok(), qPrintable(run.error.text));
    QCOMPARE(ids(run.done), QList<qint64>{id});
    // Execute writes the state's code into the state's position: "512" → "312". SEALEDDATE takes
    // the year and month of the change time.
    QCOMPARE(column(db, id, QStringLiteral("LABEL")).toString(), QStringLiteral("312"));
    QCOMPARE(column(db, id, QStringLiteral("SEALEDDATE")).toString(), QStringLiteral("2005.03"));
    // The snapshot in EquState_back holds the machine row as it was before the change, LABEL "512"
    // included.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT LABEL FROM EquState_back WHERE EQUIPMENTID = ?"), {id}).toString(),
             QStringLiteral("512"));
    QCOMPARE(count(db, QStringLiteral("equipmentstate"),
                   QStringLiteral("EQUIPMENTID = ? AND EQUIPMENTSTATE = 'L3' AND EXPLAIN = '封存' AND "
                                  "EQUIPMENTTIME = '2005.03.15' AND EQUIPMENTMEMO = '停产'"),
                   {id}),
             1);
    // a second execute finds the machine no longer in no state
    QVERIFY(changes.execute(states, s, QStringLiteral("封存"), listed(db, {id}), QStringLiteral("2005.04.01"), {}).done.isEmpty());

    // while sealed the machine moves and is depreciated
    mustExec(db, QStringLiteral("UPDATE basedata SET BMNM = ?, SEALEDNOW = 10, PUREVALUE = 9000 WHERE EQUIPMENTID = ?"),
             {later, id});
    // This drops the snapshot, so the reverse must work without one.
    if (!snapshot)
        mustExec(db, QStringLiteral("DELETE FROM EquState_back"));

    // Arguments: state, name, key, the number as shown now, time, memo, and the work date the
    // sealed months are counted to.
    run = changes.reverse(s, QStringLiteral("封存"), id, numberOf(db, id), QStringLiteral("2006.01.20"), QStringLiteral("复产"),
                          QStringLiteral("2006.01.20"));
    QVERIFY(run.error.ok());
    QVERIFY(run.refusal.isEmpty());
    QCOMPARE(run.done.first().no, QStringLiteral("C01-0012"));
    // With a snapshot the old LABEL comes back whole. Without one only the state's position is
    // blanked: "312" → " 12".
    QCOMPARE(column(db, id, QStringLiteral("LABEL")).toString(), snapshot ? QStringLiteral("512") : QStringLiteral(" 12"));
    // the snapshot writes back every column: the department and the values of before the sealing
    QCOMPARE(column(db, id, QStringLiteral("BMNM")).toLongLong(), snapshot ? before : later);
    // 10000 is the PUREVALUE the machine had when the snapshot was taken. Without the snapshot,
    // the 9000 written while sealed stays.
    QCOMPARE(column(db, id, QStringLiteral("PUREVALUE")).toDouble(), snapshot ? 10000.0 : 9000.0);
    QCOMPARE(column(db, id, QStringLiteral("SEALEDNOW")).toInt(), 0);
    // SEALEDONCE goes from NULL to 1. SEALEDTOTAL adds the months sealed now: 4 + 10 = 14.
    // SEALEDNOW then goes back to 0.
    QCOMPARE(column(db, id, QStringLiteral("SEALEDONCE")).toInt(), 1); // a Null counter counts as 0
    QCOMPARE(column(db, id, QStringLiteral("SEALEDTOTAL")).toInt(), 14);
    QCOMPARE(column(db, id, QStringLiteral("SEALEDDATE")).toString(), QString());
    // The snapshot is used up by the reverse. The reverse's history row carries the key with "#"
    // appended ("L3#").
    QCOMPARE(count(db, QStringLiteral("EquState_back")), 0);
    QCOMPARE(count(db, QStringLiteral("equipmentstate"),
                   QStringLiteral("EQUIPMENTSTATE = 'L3#' AND EXPLAIN = '取消封存' AND EQUIPMENTMEMO = '复产'")),
             1);
    // both rows belong to the state's history, in time order
    const QList<StateHistoryRow> h = changes.history(id, s.key, nullptr);
    QCOMPARE(h.size(), 2);
    QCOMPARE(h.last().explain, QStringLiteral("取消封存"));
}

void TstLedgerChanges::executeStopsAtIncompleteCode()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // A "4A8" can be sealed. B's "3" is incomplete. C comes after B in the list.
    const qint64 a = addLabelled(tb, QStringLiteral("A1"), QStringLiteral("4A8"));
    const qint64 b = addLabelled(tb, QStringLiteral("A2"), QStringLiteral("3"));
    const qint64 c = addLabelled(tb, QStringLiteral("A3"), QStringLiteral("4B8"));
    const QList<MachineState> states = readStates(db, nullptr);
    StateChanges changes(db);
    const StateChanges::Outcome run =
        changes.execute(states, sealed(db), QStringLiteral("封存"), listed(db, {a, b, c}), QStringLiteral("2005.03.15"), {});
    QVERIFY(run.error.ok());
    // A, done before the stop, keeps its change: its code becomes "3A8", with one snapshot and one
    // history row. C is never reached and keeps "4B8".
    QCOMPARE(ids(run.done), QList<qint64>{a});
    QCOMPARE(run.refusal, QStringLiteral("设备编号为 A2 的标识不完整，请修改后再进行该操作！"));
    QCOMPARE(column(db, a, QStringLiteral("LABEL")).toString(), QStringLiteral("3A8"));
    QCOMPARE(column(db, c, QStringLiteral("LABEL")).toString(), QStringLiteral("4B8"));
    QCOMPARE(count(db, QStringLiteral("EquState_back")), 1);
    QCOMPARE(count(db, QStringLiteral("equipmentstate")), 1);
}

void TstLedgerChanges::editHistoryAndDelete()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 id = addLabelled(tb, QStringLiteral("C01"), QStringLiteral("412"));
    const qint64 idOnly = addLabelled(tb, QStringLiteral("C02"), QStringLiteral("312"));
    const QList<MachineState> states = readStates(db, nullptr);
    const MachineState s = sealed(db);
    StateChanges changes(db);
    // Sealed, unsealed, sealed again: three history rows for the state key, the newest being the
    // second sealing on 2005.09.01.
    changes.execute(states, s, QStringLiteral("封存"), listed(db, {id}), QStringLiteral("2005.03.15"), QStringLiteral("一"));
    changes.reverse(s, QStringLiteral("封存"), id, numberOf(db, id), QStringLiteral("2005.06.01"), {}, QStringLiteral("2005.06.01"));
    changes.execute(states, s, QStringLiteral("封存"), listed(db, {id}), QStringLiteral("2005.09.01"), QStringLiteral("二"));

    StateEditData d = changes.editData(id, s.key, nullptr);
    QVERIFY(d.newest);
    QCOMPARE(d.newest->time, QStringLiteral("2005.09.01"));
    QCOMPARE(d.history.size(), 3);
    // The entry text puts the time, two spaces, then the explanation. The 12 is passed as given.
    const QList<HistoryEntry> entries = historyEntries(d.history, 12);
    QCOMPARE(entries.first().text, QStringLiteral("2005.03.15  封存"));

    // the memo of the first change, then time and memo of the newest; the sealing month follows
    StateEditConflicts conflicts;
    // StateEdit fields, in order: the newest row's rowid, its snapshot, the new time, the new
    // memo, the first row's rowid, its snapshot, and its new memo. Each row is written against the
    // snapshot taken when it was read.
    QVERIFY(changes.saveEdit(id, numberOf(db, id), s, QStringLiteral("封存"),
                             StateEdit{d.newest->rowid, StateChanges::snapshot(*d.newest), QStringLiteral("2005.04.01"),
                                       QStringLiteral("新"), d.history.first().rowid, StateChanges::snapshot(d.history.first()),
                                       QStringLiteral("改过")},
                             &conflicts)
                .ok());
    QVERIFY(conflicts.isEmpty());
    // SEALEDDATE follows the newest change's edited time: 2005.04.01 gives "2005.04".
    QCOMPARE(column(db, id, QStringLiteral("SEALEDDATE")).toString(), QStringLiteral("2005.04"));
    d = changes.editData(id, s.key, nullptr);
    QCOMPARE(d.history.first().memo, QStringLiteral("改过"));
    QCOMPARE(d.history.at(1).time, QStringLiteral("2005.04.01")); // the newest change, now earlier in time
    QCOMPARE(d.history.at(1).memo, QStringLiteral("新"));

    // a machine in the state with only its key in the history gets a change row on its first edit
    changes.machinesInState(s, nullptr);
    // idOnly holds only the key row written by the load above, so there is no newest change row to
    // edit.
    QVERIFY(!changes.editData(idOnly, s.key, nullptr).newest);
    // With no rowids in the edit, the save inserts a change row with the typed time instead of
    // updating one.
    QVERIFY(changes.saveEdit(idOnly, numberOf(db, idOnly), s, QStringLiteral("封存"),
                             StateEdit{std::nullopt, {}, QStringLiteral("2004.12.01"), {}, std::nullopt, {}, {}}, &conflicts)
                .ok());
    QCOMPARE(changes.editData(idOnly, s.key, nullptr).newest->time, QStringLiteral("2004.12.01"));

    // the delete takes the machine's history, snapshots and additions; its relocations stay
    mustExec(db, QStringLiteral("INSERT INTO deptable (equipmentid, adddate, addvalue) VALUES (?, '2005.01', 5)"), {id});
    mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date) VALUES (?, '2005-01-01')"), {id});
    QString inUse;
    // inUse stays empty. It is the text a delete would report when the machine is still in use.
    QVERIFY(changes.deleteMachine(id, QStringLiteral("C01"), &inUse).ok());
    QVERIFY(inUse.isEmpty());
    for (const char *table : {"basedata", "equipmentstate", "EquState_back", "deptable"})
        QCOMPARE(count(db, QLatin1String(table), QStringLiteral("EQUIPMENTID = ?"), {id}), 0);
    // The move row in yizhuang survives the delete. The one basedata row left is idOnly.
    QCOMPARE(count(db, QStringLiteral("yizhuang")), 1);
    QCOMPARE(count(db, QStringLiteral("basedata")), 1);
}

// ---- relocation ----------------------------------------------------------------------------------

void TstLedgerChanges::relocationMovesOnlyByLatestMove()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 d1 = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 d2 = tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸造"));
    const qint64 d3 = tb.addDepartment(QStringLiteral("03"), QStringLiteral("锻压"));
    // B02 is added with no department, so Relocation does not offer it.
    const qint64 id = tb.addMachine(QStringLiteral("B01"), d1);
    tb.addMachine(QStringLiteral("B02")); // no department: not offered
    Relocation r(db);
    DbError e;
    QCOMPARE(r.machines(&e).size(), 1);
    QVERIFY(r.departments(&e).contains(QStringLiteral("X@#"))); // every department row
    // Find matches the start of the number, case ignored, among the offered machines only.
    QCOMPARE(r.find(QStringLiteral("b0"), &e), std::optional<qint64>(id));
    QCOMPARE(r.find(QStringLiteral("B02"), &e), std::nullopt);

    using Status = Relocation::SaveOutcome::Status;
    // Move fields, as the test uses them: key (0 for a new move), date, responsible person,
    // department from, department to, memo. A person of only blanks is refused with EmptyPerson
    // before anything is written.
    Move m{0, QStringLiteral("2005-02-01"), QStringLiteral("  "), QStringLiteral("机修"), QStringLiteral("铸造"), {}};
    QCOMPARE(r.save(id, m).status, Status::EmptyPerson);
    // Blanks around a name are accepted and stored as typed, as the check further down shows.
    m.zrr = QStringLiteral(" 张三 ");
    m.depart2 = QStringLiteral("不存在");
    // A target department not in deptable's names is refused with a message, and no yizhuang row
    // is written.
    const Relocation::SaveOutcome unknown = r.save(id, m);
    QCOMPARE(unknown.status, Status::UnknownDepartment);
    QCOMPARE(unknown.message, QStringLiteral("该部门不存在！"));
    QCOMPARE(count(db, QStringLiteral("yizhuang")), 0);

    m.depart2 = QStringLiteral("铸造");
    // A new move that is the latest sets the machine's BMNM to the target department and reports
    // moved.
    const Relocation::SaveOutcome first = r.save(id, m);
    QCOMPARE(first.status, Status::Saved);
    QVERIFY(first.moved);
    QCOMPARE(column(db, id, QStringLiteral("BMNM")).toLongLong(), d2);
    m = Move{0, QStringLiteral("2005-06-01"), QStringLiteral("李四"), QStringLiteral("铸造"), QStringLiteral("锻压"), {}};
    QVERIFY(r.save(id, m).moved);
    QCOMPARE(column(db, id, QStringLiteral("BMNM")).toLongLong(), d3);

    // editing the earlier move rewrites it but leaves the machine where its latest move put it
    const Move earlier = r.moves(id, &e).first();
    Move old = earlier;
    QCOMPARE(old.zrr, QStringLiteral(" 张三 ")); // stored as typed
    old.depart2 = QStringLiteral("机修");
    // Passing the snapshot and the move as shown makes this an edit of that row, not a new move.
    const Relocation::SaveOutcome edited = r.save(id, old, Relocation::snapshot(earlier), earlier);
    QCOMPARE(edited.status, Status::Saved);
    // The edited move is not the latest, so its row changes but BMNM stays where the latest move
    // (d3) put it.
    QVERIFY(!edited.moved);
    QCOMPARE(column(db, id, QStringLiteral("BMNM")).toLongLong(), d3);
    QCOMPARE(r.moves(id, &e).first().depart2, QStringLiteral("机修"));
    // editing the latest one moves it
    const Move last = r.moves(id, &e).last();
    Move latest = last;
    latest.depart2 = QStringLiteral("机修");
    // Editing the latest move moves the machine too: BMNM goes back to d1.
    QVERIFY(r.save(id, latest, Relocation::snapshot(last), last).moved);
    QCOMPARE(column(db, id, QStringLiteral("BMNM")).toLongLong(), d1);
}

void TstLedgerChanges::relocationSummary()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    DbError e;
    // no move: the work date twice
    QCOMPARE(defaultMovePeriod(db, QStringLiteral("2006.03.09"), &e),
             std::make_pair(QDate(2006, 3, 9), QDate(2006, 3, 9)));
    const qint64 a = tb.addMachine(QStringLiteral("A1"));
    const qint64 b = tb.addMachine(QStringLiteral("A2"));
    // Four moves: two for A, one for B, and one for key 999, which has no basedata row.
    for (const auto &[id, date] : {std::pair{a, "2005-01-10"}, std::pair{a, "2005-03-01"}, std::pair{b, "2005-05-05"},
                                   std::pair{qint64(999), "2004-12-31"}})
        mustExec(db, QStringLiteral("INSERT INTO yizhuang (yz_equipmentid, yz_date, yz_zrr) VALUES (?, ?, 'x')"),
                 {id, QString::fromLatin1(date)});
    // The default period runs from the earliest to the latest yz_date across all moves, the one
    // without a machine included.
    QCOMPARE(defaultMovePeriod(db, QStringLiteral("2006.03.09"), &e),
             std::make_pair(QDate(2004, 12, 31), QDate(2005, 5, 5)));
    // the machine gone from the ledger counts but is not listed
    QCOMPARE(movedMachineCount(db, std::nullopt, &e), 3);
    const SqlStatement all = moveSummaryStatement(std::nullopt);
    // The summary lists A's two moves and B's one. The move of key 999 joins no machine and does
    // not appear.
    QCOMPARE(rowsOf(db, all), 3);
    const MovePeriod spring{QStringLiteral("2005-01-01"), QStringLiteral("2005-03-31")};
    // Only A moved between 2005-01-01 and 2005-03-31, twice. Both moves are listed, but A counts
    // once.
    QCOMPARE(movedMachineCount(db, spring, &e), 1); // moved twice, counted once
    const SqlStatement some = moveSummaryStatement(spring);
    QCOMPARE(rowsOf(db, some), 2);
    // A period whose start is after its end matches no move.
    QCOMPARE(movedMachineCount(db, MovePeriod{QStringLiteral("2005-06-01"), QStringLiteral("2005-01-01")}, &e), 0);
    QVERIFY(e.ok());
}

// ---- value additions -----------------------------------------------------------------------------

void TstLedgerChanges::additionArithmetic_data()
{
    QTest::addColumn<int>("operation"); // 0 addition, 1 one-time charge, 2 correction
    QTest::addColumn<double>("amount"); // amount, rate or accumulated depreciation
    QTest::addColumn<double>("replaced");
    QTest::addColumn<QList<double>>("before"); // value, pure, depreciated, monthly
    QTest::addColumn<QList<double>>("after");
    const QList<double> m{1000, 700, 300, 10};
    // An addition adds the amount to both the value and the pure value: 1000 + 100 = 1100 and 700
    // + 100 = 800.
    QTest::newRow("addition") << 0 << 100.0 << 0.0 << m << QList<double>{1100, 800, 300, 10};
    // A correction from 100 to 150 adds only the difference: 1100 + 50 = 1150 and 800 + 50 = 850.
    QTest::newRow("corrected to 150") << 0 << 150.0 << 100.0 << QList<double>{1100, 800, 300, 10}
                                      << QList<double>{1150, 850, 300, 10};
    // Re-saving the same large amount must leave the values unchanged to the cent, with no drift
    // from subtracting and adding the amount.
    QTest::newRow("unchanged re-save") << 0 << 250000.35 << 250000.35 << QList<double>{1250000.35, 1000000.35, 250000, 0}
                                       << QList<double>{1250000.35, 1000000.35, 250000, 0};
    // 2.67 + 0.005 = 2.675 rounds up to 2.68. A double that holds 2.675 just below its true value
    // would round down, so this row catches plain rounding.
    QTest::newRow("rounded half up") << 0 << 0.005 << 0.0 << QList<double>{2.67, 2.67, 0, 0}
                                     << QList<double>{2.68, 2.68, 0, 0};
    // The one-time charge with rate 5 leaves 5% of the value as pure: 50. Depreciated becomes 1000
    // − 50 = 950, and monthly becomes 10 + (600 − 50) = 560.
    QTest::newRow("one-time charge") << 1 << 5.0 << 0.0 << QList<double>{1000, 600, 400, 10}
                                     << QList<double>{1000, 50, 950, 560};
    // At rate 0 the pure value falls to 0. Depreciated becomes 1000 and monthly becomes 10 + 600 =
    // 610.
    QTest::newRow("charge at no rate") << 1 << 0.0 << 0.0 << QList<double>{1000, 600, 400, 10}
                                       << QList<double>{1000, 0, 1000, 610};
    // A correction sets the accumulated depreciation, rounded to cents: 312.345 → 312.35. Pure
    // becomes 1000 − 312.35 = 687.65.
    QTest::newRow("correction") << 2 << 312.345 << 0.0 << m << QList<double>{1000, 687.65, 312.35, 10};
    // The result is not clamped: depreciation of 1200 on a value of 1000 leaves pure at −200.
    QTest::newRow("correction above the value") << 2 << 1200.0 << 0.0 << m << QList<double>{1000, -200, 1200, 10};
}

void TstLedgerChanges::additionArithmetic()
{
    QFETCH(int, operation);
    QFETCH(double, amount);
    QFETCH(double, replaced);
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, after);
    const MachineMoney m{before.at(0), before.at(1), before.at(2), before.at(3)};
    // Operation 0 replaces the amount `replaced` with `amount`. Operation 1 charges at the rate
    // given. Any other value sets the accumulated depreciation.
    const MachineMoney r = operation == 0   ? addToValue(m, amount, replaced)
                           : operation == 1 ? chargeAtOnce(m, amount)
                                            : correctDepreciation(m, amount);
    // to the cent: a re-save that drifts by 0.01 shows
    QStringList got, expected;
    // Six decimals: a one-cent difference shows, while the digits a double cannot hold exactly
    // stay out of the comparison.
    for (double v : {r.value, r.pure, r.depreciated, r.monthly})
        got << QString::number(v, 'f', 6);
    for (double v : after)
        expected << QString::number(v, 'f', 6);
    QCOMPARE(got, expected);
}

void TstLedgerChanges::additionsSaved()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 id = tb.addMachine(QStringLiteral("D01"));
    addLabelled(tb, QStringLiteral("D02"), QStringLiteral("1A8")); // scrapped: not offered
    // A machine with a NULL LABEL is still offered.
    const qint64 nullLabel = addLabelled(tb, QStringLiteral("D03"), QVariant());
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 1000, DEPRECIATEDVALUE = 300, PUREVALUE = 700 WHERE EQUIPMENTID = ?"),
             {id});
    ValueAdditions v(db);
    DbError e;
    // D01 and D03 are offered, the scrapped D02 is not.
    QCOMPARE(v.offered(&e).size(), 2);
    QCOMPARE(v.find(QStringLiteral("D03"), &e), std::optional<qint64>(nullLabel));
    QCOMPARE(v.find(QStringLiteral("D02"), &e), std::nullopt);

    // Arguments: key, number, month, amount, memo. The value moves from 1000 to 1100 and the pure
    // value from 700 to 800.
    QVERIFY(v.saveAddition(id, QStringLiteral("D01"), QStringLiteral("2005.05"), 100, QStringLiteral("大修")).ok());
    const Addition added = v.additions(id, &e).first();
    QCOMPARE(added.amount.toDouble(), 100.0);
    QList<FieldConflict> conflicts;
    // Correction fields: new month, new amount, new memo. A nullopt field leaves the stored field
    // as it was. The amount goes from 100 to 150, so the value moves by the 50 difference.
    QVERIFY(v.correctAddition(id, QStringLiteral("D01"), added.rowid, ValueAdditions::snapshot(added),
                              ValueAdditions::Correction{QStringLiteral("2005.06"), 150.0, std::nullopt}, &conflicts)
                .ok());
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(v.money(id, &e)->value, 1150.0);
    QCOMPARE(v.money(id, &e)->pure, 850.0);
    QCOMPARE(v.additions(id, &e).size(), 1);
    QCOMPARE(v.additions(id, &e).first().month, QStringLiteral("2005.06"));

    // the one-time charge needs the depreciation parameters
    QVERIFY(!v.chargeAtOnce(id, QStringLiteral("D01"), &e));
    QCOMPARE(v.money(id, &e)->pure, 850.0);
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated, canzhi) VALUES ('2005.01', '2005.01', 5)"));
    QVERIFY(v.chargeAtOnce(id, QStringLiteral("D01"), &e));
    // With residual rate 5 the pure value becomes 5% of the value 1150: 57.5.
    QCOMPARE(v.money(id, &e)->pure, 57.5);
    // Depreciation set to 1000 leaves pure = 1150 − 1000 = 150.
    QVERIFY(v.correctDepreciation(id, QStringLiteral("D01"), 1000).ok());
    QCOMPARE(v.money(id, &e)->pure, 150.0);

    // Typed text is read as an amount rounded to cents. Empty text and a lone "." read as 0.
    // "1.2.3" is read up to its second dot, giving 1.2.
    QCOMPARE(typedAmount(QStringLiteral("12.345")), 12.35);
    QCOMPARE(typedAmount(QStringLiteral("")), 0.0);
    QCOMPARE(typedAmount(QStringLiteral("1.2.3")), 1.2);
    QCOMPARE(typedAmount(QStringLiteral(".")), 0.0);
    // 308 nines would make the value inf, 400 cannot be held: both refused, never 0
    QVERIFY(!typedAmount(QString(308, QLatin1Char('9'))));
    QVERIFY(!typedAmount(QString(400, QLatin1Char('9'))));

    // the print's rows: an open end takes every month from the start on
    mustExec(db, QStringLiteral("INSERT INTO deptable (equipmentid, adddate, addvalue) VALUES (?, '2004.12', 1), (?, '2006.01', 2)"),
             {nullLabel, nullLabel});
    // A blank end month leaves the period open, so from 2005.01 on D01's 2005.06 and D03's 2006.01
    // count: 2 rows.
    const SqlStatement from = additionsInMonthsStatement(QStringLiteral("2005.01"), QStringLiteral("  "));
    QCOMPARE(rowsOf(db, from), 2);
    // Only D01's 2005.06 falls in 2005.01–2005.12.
    const SqlStatement range = additionsInMonthsStatement(QStringLiteral("2005.01"), QStringLiteral("2005.12"));
    QCOMPARE(rowsOf(db, range), 1);
    // Lists one machine's additions, whatever their month: both of D03's.
    const SqlStatement one = machineAdditionsStatement(nullLabel);
    QCOMPARE(rowsOf(db, one), 2);
}

// ---- asset changes -------------------------------------------------------------------------------

void TstLedgerChanges::assetChangeWrite()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // The second slot, whose basedata columns are c2v2 and c2p2 and whose valuechange name is 变更二.
    const ChangeSlot &slot = kChangeSlots.at(1);
    const qint64 a = tb.addMachine(QStringLiteral("E01"));
    const qint64 empty = tb.addMachine(QStringLiteral("E02"));
    const qint64 zero = tb.addMachine(QStringLiteral("E03"));
    // A has slot values 1200 and 800. "empty" has nothing in the slot but its own 5000/4000/0.
    // "zero" has 0 in the slot and a newness coefficient of 0.3.
    mustExec(db, QStringLiteral("UPDATE basedata SET c2v2 = 1200, c2p2 = 800 WHERE EQUIPMENTID = ?"), {a});
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 5000, PUREVALUE = 4000, DEPRECIATEDVALUE = 0 WHERE EQUIPMENTID = ?"),
             {empty});
    mustExec(db, QStringLiteral("UPDATE basedata SET c2v2 = 0, c2p2 = 0, NEWQUOTIETY = 0.3 WHERE EQUIPMENTID = ?"), {zero});
    // The parameter row holds the months the write below replaces.
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2001.01', '2001.12')"));
    AssetChanges changes(db);
    DbError e;
    QVERIFY(changes.hasParameters(&e));

    // first selected: a record with its name only, which the write refuses
    RowSnapshot read;
    // The first select of a slot inserts its valuechange row with only the name, and stores what
    // was read into `read` for the save.
    const ChangeRecord r = changes.select(slot, &e, &read);
    QCOMPARE(r.date, QString());
    QCOMPARE(count(db, QStringLiteral("valuechange"), QStringLiteral("changename = '变更二' AND changedate IS NULL")), 1);
    // A second select finds the row and inserts no other.
    changes.select(slot, &e);
    QCOMPARE(count(db, QStringLiteral("valuechange")), 1);
    QString refusal;
    // Write refuses a record with no date: the result is ok, the refusal is kChangeNotSaved, and
    // A's VALUE keeps its starting 10000.
    QVERIFY(changes.write(slot, &refusal).ok());
    QCOMPARE(refusal, kChangeNotSaved);
    QCOMPARE(column(db, a, QStringLiteral("VALUE")).toDouble(), 10000.0);

    QList<FieldConflict> conflicts;
    // The reason is trimmed before it is stored, and the date is kept as year.month with no
    // leading zero.
    QVERIFY(changes.save(slot, read, QDate(2002, 5, 1), QStringLiteral("  重估  "), &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(changes.select(slot, &e).date, QStringLiteral("2002.5"));
    QCOMPARE(changes.select(slot, &e).reason, QStringLiteral("重估"));
    refusal.clear();
    QVERIFY(changes.write(slot, &refusal).ok());
    QVERIFY(refusal.isEmpty());
    // The write copies the slot into the machine. Depreciated is value minus pure: 1200 − 800 =
    // 400. The coefficient is pure over value: 800/1200.
    QCOMPARE(column(db, a, QStringLiteral("VALUE")).toDouble(), 1200.0);
    QCOMPARE(column(db, a, QStringLiteral("PUREVALUE")).toDouble(), 800.0);
    QCOMPARE(column(db, a, QStringLiteral("DEPRECIATEDVALUE")).toDouble(), 400.0);
    QCOMPARE(column(db, a, QStringLiteral("NEWQUOTIETY")).toDouble(), 800.0 / 1200.0);
    // an empty slot keeps the machine's values; the depreciation follows them
    QCOMPARE(column(db, empty, QStringLiteral("VALUE")).toDouble(), 5000.0);
    // 5000 − 4000 = 1000, and 4000/5000 = 0.8, worked out from the machine's own values.
    QCOMPARE(column(db, empty, QStringLiteral("DEPRECIATEDVALUE")).toDouble(), 1000.0);
    QCOMPARE(column(db, empty, QStringLiteral("NEWQUOTIETY")).toDouble(), 0.8);
    // a value of 0 keeps the newness coefficient
    QCOMPARE(column(db, zero, QStringLiteral("NEWQUOTIETY")).toDouble(), 0.3);
    // Both parameter months are set to the change month, zero-padded: 2002.05.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT lastdepreciated || ' ' || zjrq FROM parameter")).toString(),
             QStringLiteral("2002.05 2002.05"));

    // filling the slot from the current values, for some machines
    QList<SlotRow> filled;
    for (const SlotRow &r : changes.rows(slot, &e)) {
        if (r.id == empty)
            filled << r;
    }
    // Fill writes the machine's current value and pure value into the slot columns, only for the
    // rows it is given.
    QVERIFY(changes.fill(slot, filled).ok());
    QCOMPARE(column(db, empty, QStringLiteral("c2v2")).toDouble(), 5000.0);
    QCOMPARE(column(db, empty, QStringLiteral("c2p2")).toDouble(), 4000.0);
    QCOMPARE(filled.first().slotValue.toDouble(), 5000.0); // what was written, as the file holds it
    QCOMPARE(filled.first().slotPure.toDouble(), 4000.0);
    const SlotRow slotA = changes.rows(slot, &e).first();
    // true picks the slot's pure (net) column: A's slot pure becomes 777.5. The slot snapshot
    // guards the write against changes made since the rows were read.
    QVERIFY(changes.setSlotValue(slot, a, numberOf(db, a), true, 777.5, AssetChanges::slotSnapshot(slot, slotA), &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    const QList<SlotRow> rows = changes.rows(slot, &e);
    // Every machine has a row in the slot grid, with A first.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.first().slotPure.toDouble(), 777.5);

    // A change month is shown as year 年 month 月. A text that is not a month gives an empty period.
    QCOMPARE(changeMonthDisplay(QStringLiteral("2002.5")), QStringLiteral("2002年5月"));
    QCOMPARE(changeMonthPeriod(QStringLiteral("2002.11")), QStringLiteral("2002.11"));
    QCOMPARE(changeMonthPeriod(QStringLiteral("abc")), QString());
}

void TstLedgerChanges::assetChangeReport()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    AssetChanges changes(tb.equipment());
    DbError e;
    // The first call creates the report and its Correspond row, and returns the report's name.
    QCOMPARE(changes.ensureReport(&e), QStringList{kAssetChangeReport});
    QVERIFY(e.ok());
    // Report's columns are named by numbers, so they are quoted. Column "10" is NULL and shows as
    // "end".
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT \"0\"||','||\"4\"||','||\"9\"||','||COALESCE(\"10\", 'end') FROM Report"))
                 .toString(),
             QStringLiteral("0,41,46,end"));
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = ? AND c3p3 = '变更3净值'"),
                   {kAssetChangeReport}),
             1);
    // a second print uses the report as the user left it
    mustExec(db, QStringLiteral("UPDATE Report SET Cap1Text = '改过'"));
    // The call creates nothing when the report exists. The single Report and Correspond rows stay,
    // and so does the user's caption.
    changes.ensureReport(&e);
    QCOMPARE(count(db, QStringLiteral("Report")), 1);
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT Cap1Text FROM Report")).toString(), QStringLiteral("改过"));
    QCOMPARE(count(db, QStringLiteral("Correspond")), 1);
}

// ---- another program writing the row a window shows -----------------------------------------------

void TstLedgerChanges::editsKeepOtherChanges_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("otherSets"); // what another program writes between the read and the save
    QTest::addColumn<QStringList>("conflicts");
    QTest::addColumn<bool>("takeStored");
    QTest::addColumn<QString>("stored");
    // The user changes the reason of a move, the memo of the newest sealing, the amount of an
    // addition (100 to 150 on a value of 1100), the reason of an asset change and a slot value.
    QTest::newRow("move: another person stays") << "move" << "yz_zrr = '李四'" << QStringList() << false << "李四|新原因";
    // Both sides changed yz_memo, which is named as a conflict. Answering "mine" writes the user's
    // memo over theirs.
    QTest::newRow("move: the same field, mine") << "move" << "yz_memo = '他'" << QStringList{"yz_memo"} << false << "张三|新原因";
    QTest::newRow("state: another time stays") << "state" << "EQUIPMENTTIME = '2005.03.20'" << QStringList() << false
                                              << "2005.03.20|新";
    QTest::newRow("state: the same field, stored") << "state" << "EQUIPMENTMEMO = '他'" << QStringList{"EQUIPMENTMEMO"} << true
                                                  << "2005.03.15|他";
    QTest::newRow("addition: another memo stays") << "addition" << "equipmentmemo = '他'" << QStringList() << false
                                                 << "他|150.0|1150.0";
    // The value moves by the difference from the amount stored, not the one shown.
    QTest::newRow("addition: the same amount, mine") << "addition" << "addvalue = 200" << QStringList{"addvalue"} << false
                                                    << "大修|150.0|1050.0";
    // Keeping the stored 200 leaves the value at 1100, since the other program changed only the
    // addition row, not the value.
    QTest::newRow("addition: the same amount, stored") << "addition" << "addvalue = 200" << QStringList{"addvalue"} << true
                                                      << "大修|200.0|1100.0";
    QTest::newRow("change: another month stays") << "change" << "changedate = '2003.1'" << QStringList() << false
                                                << "2003.1|新原因";
    // The kept reason is theirs. The record's date was never set, so it shows empty.
    QTest::newRow("change: the same field, stored") << "change" << "changereason = '他'" << QStringList{"changereason"}
                                                   << true << "|他";
    // A slot value typed into the asset change's grid (its net value, 777.5).
    QTest::newRow("slot: the other value stays") << "slot" << "c1v1 = 900" << QStringList() << false << "900.0|777.5";
    // The conflict is on c1p1 and the user's 777.5 is written. c1v1 was never set, so it shows
    // empty.
    QTest::newRow("slot: the same value, mine") << "slot" << "c1p1 = 500" << QStringList{"c1p1"} << false << "|777.5";
}

// A window read a row; another program writes it before the save: only what the user changed
// is written, and a field changed on both sides is named and settled by the user's answer.
void TstLedgerChanges::editsKeepOtherChanges()
{
    QFETCH(QString, site);
    QFETCH(QString, otherSets);
    QFETCH(QStringList, conflicts);
    QFETCH(bool, takeStored);
    QFETCH(QString, stored);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸造"));
    const qint64 id = addLabelled(tb, QStringLiteral("C01"), QStringLiteral("412"));
    // Gives every machine 1000/1000/0, so the addition rows start from a value of 1000.
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 1000, PUREVALUE = 1000, DEPRECIATEDVALUE = 0"));
    DbError e;
    // A second connection to the same file stands for the other program.
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);

    RowSnapshot read;
    QList<FieldConflict> found;
    std::function<DbError()> save;
    // The table, key column and row let the other program's update and the final check address the
    // same row. Most rows are reached by rowid.
    QString table, key = QStringLiteral("rowid"), select;
    QVariant row;
    const Relocation relocation(db);
    const StateChanges states(db);
    const ValueAdditions additions(db);
    const AssetChanges changes(db);
    Move shownMove, typedMove;
    StateEditData edited;
    const ChangeSlot &slot = kChangeSlots.at(0);
    if (site == QLatin1String("move")) {
        Move first{0, QStringLiteral("2005-02-01"), QStringLiteral("张三"), QStringLiteral("机修"), QStringLiteral("铸造"),
                   QStringLiteral("旧")};
        QVERIFY(relocation.save(id, first).status == Relocation::SaveOutcome::Status::Saved);
        shownMove = typedMove = relocation.moves(id, &e).first();
        read = Relocation::snapshot(shownMove);
        typedMove.memo = QStringLiteral("新原因");
        // The lambda takes `read` by reference, so after settle the second save uses the settled
        // snapshot.
        save = [&] {
            const Relocation::SaveOutcome out = relocation.save(id, typedMove, read, shownMove);
            found = out.conflicts;
            return out.error;
        };
        table = QStringLiteral("yizhuang"), key = QStringLiteral("zdbh"), row = shownMove.zdbh;
        select = QStringLiteral("yz_zrr || '|' || yz_memo");
    } else if (site == QLatin1String("state")) {
        const MachineState s = sealed(db);
        states.execute(readStates(db, nullptr), s, QStringLiteral("封存"), listed(db, {id}), QStringLiteral("2005.03.15"), QStringLiteral("一"));
        edited = states.editData(id, s.key, &e);
        read = StateChanges::snapshot(*edited.newest);
        save = [&, s] {
            StateEditConflicts c;
            const DbError x = states.saveEdit(
                id, QStringLiteral("C01"), s, QStringLiteral("封存"),
                StateEdit{edited.newest->rowid, read, QStringLiteral("2005.03.15"), QStringLiteral("新"), std::nullopt, {}, {}}, &c);
            found = c.newest;
            return x;
        };
        // The state's row is found by the newest change row's rowid.
        table = QStringLiteral("equipmentstate"), row = edited.newest->rowid;
        select = QStringLiteral("EQUIPMENTTIME || '|' || EQUIPMENTMEMO");
    } else if (site == QLatin1String("addition")) {
        QVERIFY(additions.saveAddition(id, QStringLiteral("C01"), QStringLiteral("2005.05"), 100, QStringLiteral("大修")).ok());
        const Addition added = additions.additions(id, &e).first();
        read = ValueAdditions::snapshot(added);
        save = [&, added] {
            return additions.correctAddition(id, QStringLiteral("C01"), added.rowid, read, ValueAdditions::Correction{std::nullopt, 150.0, std::nullopt},
                                             &found);
        };
        table = QStringLiteral("deptable"), row = added.rowid;
        select = QStringLiteral("ifnull(equipmentmemo, '') || '|' || addvalue || '|' || "
                                "(SELECT VALUE FROM basedata WHERE EQUIPMENTID = deptable.equipmentid)");
    } else if (site == QLatin1String("slot")) {
        read = AssetChanges::slotSnapshot(slot, changes.rows(slot, &e).first());
        save = [&] { return changes.setSlotValue(slot, id, QStringLiteral("C01"), true, 777.5, read, &found); };
        table = QStringLiteral("basedata"), key = QStringLiteral("EQUIPMENTID"), row = id;
        select = QStringLiteral("ifnull(c1v1, '') || '|' || c1p1");
    } else {
        changes.select(slot, &e, &read);
        save = [&] { return changes.save(slot, read, std::nullopt, QStringLiteral("新原因"), &found); };
        // The slot's select above left exactly one valuechange row. Its rowid is read here.
        table = QStringLiteral("valuechange"), row = sql::scalar(db, QStringLiteral("SELECT rowid FROM valuechange"));
        select = QStringLiteral("ifnull(changedate, '') || '|' || changereason");
    }
    QVERIFY(!e);
    // The other program's write lands after the window's read and before the save.
    mustExec(other.db(), QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, otherSets, key), {row});

    // The first save succeeds with no error and names the fields both sides changed.
    QVERIFY(!save());
    QStringList named;
    for (const FieldConflict &c : found)
        named << c.column;
    QCOMPARE(named, conflicts);
    if (!found.isEmpty()) {
        // settle merges the answer into the snapshot, taking the stored or the typed value for
        // each named field. The second save must then find no conflict.
        read.settle(found, takeStored);
        QVERIFY(!save());
        QVERIFY(found.isEmpty());
    }
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(select, table, key), {row}).toString(), stored);
}

// Another program deletes the machine after the window read it: what the window then writes for
// that machine is refused with the one text, and nothing is written for it.
void TstLedgerChanges::machineGoneIsSaid_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("table"); // holds no row of the machine afterwards
    QTest::newRow("a new addition") << "add" << "deptable";
    QTest::newRow("an addition's amount corrected") << "correct" << "";
    QTest::newRow("charged at once") << "charge" << "";
    QTest::newRow("the depreciation corrected") << "depreciation" << "";
    QTest::newRow("an attachment typed") << "attachment" << "fujian";
    QTest::newRow("a state's time edited, no change row yet") << "state" << "equipmentstate";
}

void TstLedgerChanges::machineGoneIsSaid()
{
    QFETCH(QString, site);
    QFETCH(QString, table);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 id = tb.addMachine(QStringLiteral("D01"));
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 1000, DEPRECIATEDVALUE = 300, PUREVALUE = 700 WHERE EQUIPMENTID = ?"),
             {id});
    // Residual rate 0.05, so the charge has parameters and can reach the machine.
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated, canzhi) VALUES ('2005.01', '2005.06', 0.05)"));
    const ValueAdditions v(db);
    DbError e;
    Addition added;
    if (site == QLatin1String("correct")) {
        QVERIFY(v.saveAddition(id, QStringLiteral("D01"), QStringLiteral("2005.05"), 100, QStringLiteral("大修")).ok());
        added = v.additions(id, &e).first();
    }
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    // The other program deletes every machine after the window read D01.
    mustExec(other.db(), QStringLiteral("DELETE FROM basedata"));
    QList<FieldConflict> conflicts;
    DbError saved;
    if (site == QLatin1String("add")) {
        saved = v.saveAddition(id, QStringLiteral("D01"), QStringLiteral("2005.05"), 100, QStringLiteral("大修"));
    } else if (site == QLatin1String("correct")) {
        saved = v.correctAddition(id, QStringLiteral("D01"), added.rowid, ValueAdditions::snapshot(added),
                                  ValueAdditions::Correction{std::nullopt, 150.0, QStringLiteral("改")}, &conflicts);
        // The correction leaves the addition row untouched: amount 100 and memo 大修 as first saved.
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT addvalue || equipmentmemo FROM deptable")).toString(),
                 QStringLiteral("100.0大修"));
    } else if (site == QLatin1String("charge")) {
        // chargeAtOnce returns true here. The refusal comes back through the error argument.
        QVERIFY(v.chargeAtOnce(id, QStringLiteral("D01"), &saved));
    } else if (site == QLatin1String("depreciation")) {
        saved = v.correctDepreciation(id, QStringLiteral("D01"), 500);
    } else if (site == QLatin1String("state")) {
        StateEditConflicts stateConflicts;
        saved = StateChanges(db).saveEdit(id, QStringLiteral("D01"), sealed(db), QStringLiteral("封存"),
                                          StateEdit{std::nullopt, {}, QStringLiteral("2004.12.01"), {}, std::nullopt, {}, {}},
                                          &stateConflicts);
        QVERIFY(stateConflicts.isEmpty());
    } else {
        Attachment a;
        a.values[1] = QStringLiteral("电机");
        // The insert returns 0 when the machine is gone.
        QCOMPARE(Attachments(db).insert(id, QStringLiteral("D01"), a, &saved), 0);
    }
    // Every site must report isRowGone with the one shared text, and must name no conflict.
    QVERIFY2(saved.isRowGone(), qPrintable(saved.text));
    QCOMPARE(saved.text, kRowGoneText);
    QVERIFY(conflicts.isEmpty());
    if (!table.isEmpty())
        QCOMPARE(count(db, table), 0);
}

// A window listed machine D01; before its save another program renumbers the machine, or deletes
// it (with its rows, as the card does) and adds a copy of it numbered X99, which takes its key.
// The save or delete reaches no machine: it says the one text (a run over several machines
// passes the machine over and says so), and the file stays as the other program left it.
void TstLedgerChanges::keyGivenAgainIsGone_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("renumbered"); // otherwise deleted, its key given to the copy
    // Thirteen sites, each run twice: once after a renumber, once after the key is given to a
    // copy.
    for (const char *site : {"addition added", "addition corrected", "charged at once", "depreciation corrected",
                             "state executed", "state reversed", "state edited", "machine deleted", "move added",
                             "slot value typed", "slot filled", "residual rate", "attachment added"}) {
        QTest::addRow("%s, renumbered", site) << QString::fromLatin1(site) << true;
        QTest::addRow("%s, key given again", site) << QString::fromLatin1(site) << false;
    }
}

void TstLedgerChanges::keyGivenAgainIsGone()
{
    QFETCH(QString, site);
    QFETCH(bool, renumbered);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 before = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸造"));
    const qint64 id = addLabelled(tb, QStringLiteral("D01"), QStringLiteral("412"));
    // The machine starts in department 01 with 1000/300/700, so each site has something it could
    // change.
    mustExec(db, QStringLiteral("UPDATE basedata SET BMNM = ?, VALUE = 1000, DEPRECIATEDVALUE = 300, PUREVALUE = 700 "
                                "WHERE EQUIPMENTID = ?"),
             {before, id});
    // Residual rate 5 gives the charge and the rate save their parameters.
    mustExec(db, QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated, canzhi) VALUES ('2005.01', '2005.06', 5)"));
    const QString number = QStringLiteral("D01");
    const QList<MachineState> states = readStates(db, nullptr);
    const MachineState s = sealed(db);
    const StateChanges changes(db);
    const ValueAdditions additions(db);
    const AssetChanges assets(db);
    const ChangeSlot &slot = kChangeSlots.at(0);
    DbError e;

    // What the window read.
    if (site == QLatin1String("addition corrected"))
        QVERIFY(additions.saveAddition(id, number, QStringLiteral("2005.05"), 100, QStringLiteral("大修")).ok());
    if (site == QLatin1String("state reversed") || site == QLatin1String("state edited"))
        QCOMPARE(changes.execute(states, s, QStringLiteral("封存"), listed(db, {id}), QStringLiteral("2005.03.15"), {}).done.size(), 1);
    // These are read before the other program acts, as a window would hold them.
    const QList<Addition> added = additions.additions(id, &e);
    const StateEditData edited = changes.editData(id, s.key, &e);
    const QList<SlotRow> slotRows = assets.rows(slot, &e);
    const std::optional<RelocationMachine> mover = Relocation(db).machine(id, &e);
    QVERIFY(!e);

    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    if (renumbered) {
        // Only the number changes. The key still reaches a machine, but not the one the window
        // listed as D01.
        mustExec(other.db(), QStringLiteral("UPDATE basedata SET EQUIPMENTNO = 'D01-2' WHERE EQUIPMENTID = ?"), {id});
    } else {
        // The TEMP table lives only on the other connection. The copy keeps every column,
        // EQUIPMENTID included, so X99 takes D01's key.
        mustExec(other.db(), QStringLiteral("CREATE TEMP TABLE copy AS SELECT * FROM basedata WHERE EQUIPMENTID = ?"), {id});
        for (const char *table : {"basedata", "equipmentstate", "EquState_back", "deptable"})
            mustExec(other.db(), QStringLiteral("DELETE FROM %1 WHERE EQUIPMENTID = ?").arg(QLatin1String(table)), {id});
        mustExec(other.db(), QStringLiteral("UPDATE copy SET EQUIPMENTNO = 'X99'"));
        mustExec(other.db(), QStringLiteral("INSERT INTO basedata SELECT * FROM copy"));
        QCOMPARE(numberOf(db, id), QStringLiteral("X99"));
    }
    // The dump of the file as the other program left it. The site must not change it.
    const QString left = fileText(db);

    DbError saved;
    bool passedOver = false; // a run over machines passed it over
    QList<FieldConflict> conflicts;
    if (site == QLatin1String("addition added")) {
        saved = additions.saveAddition(id, number, QStringLiteral("2005.05"), 100, QStringLiteral("大修"));
    } else if (site == QLatin1String("addition corrected")) {
        saved = additions.correctAddition(id, number, added.first().rowid, ValueAdditions::snapshot(added.first()),
                                          ValueAdditions::Correction{std::nullopt, 150.0, std::nullopt}, &conflicts);
    } else if (site == QLatin1String("charged at once")) {
        // Either the call returns true or it sets the error. The error is what is checked below.
        QVERIFY(additions.chargeAtOnce(id, number, &saved) || saved);
    } else if (site == QLatin1String("depreciation corrected")) {
        saved = additions.correctDepreciation(id, number, 500);
    } else if (site == QLatin1String("state executed")) {
        // The listed row carries the old number D01. Execute must pass the machine over and report
        // it through gone.
        const StateChanges::Outcome run = changes.execute(states, s, QStringLiteral("封存"),
                                                          {StateMachineRow{id, number, {}, {}, false}}, QStringLiteral("2005.04.01"), {});
        QVERIFY(run.error.ok());
        QVERIFY(run.done.isEmpty());
        passedOver = run.gone;
    } else if (site == QLatin1String("state reversed")) {
        saved = changes.reverse(s, QStringLiteral("封存"), id, number, QStringLiteral("2006.01.20"), {}, QStringLiteral("2006.01.20")).error;
    } else if (site == QLatin1String("state edited")) {
        StateEditConflicts c;
        saved = changes.saveEdit(id, number, s, QStringLiteral("封存"),
                                 StateEdit{edited.newest->rowid, StateChanges::snapshot(*edited.newest), QStringLiteral("2005.03.15"),
                                           QStringLiteral("新"), std::nullopt, {}, {}},
                                 &c);
    } else if (site == QLatin1String("machine deleted")) {
        QString inUse;
        saved = changes.deleteMachine(id, number, &inUse);
        QVERIFY(inUse.isEmpty());
    } else if (site == QLatin1String("move added")) {
        // Empty move snapshot and shown move, because this is a new move. The machine snapshot is
        // the guard.
        const Relocation::SaveOutcome out = Relocation(db).save(
            id, Move{0, QStringLiteral("2005-02-01"), QStringLiteral("张三"), QStringLiteral("机修"), QStringLiteral("铸造"), {}},
            {}, {}, Relocation::machineSnapshot(*mover));
        saved = out.error;
    } else if (site == QLatin1String("slot value typed")) {
        saved = assets.setSlotValue(slot, id, number, true, 777.5, AssetChanges::slotSnapshot(slot, slotRows.first()), &conflicts);
    } else if (site == QLatin1String("slot filled")) {
        QList<SlotRow> rows = slotRows;
        // Fill over the rows read reports a machine passed over through its last argument, and
        // still returns ok.
        QVERIFY(assets.fill(slot, rows, &passedOver).ok());
        QCOMPARE(rows.first().slotValue, slotRows.first().slotValue); // the grid's row is left as read
    } else if (site == QLatin1String("residual rate")) {
        // Saves a residual rate of 3.0 over the listed machine. The machine that is no longer D01
        // is passed over.
        QVERIFY(DepreciationParameters(db).save(DepreciationParameters::Edit{readParameters(db, &e), {}, {}},
                                                {ListedMachine{id, number}}, 3.0, &conflicts, &passedOver)
                    .ok());
    } else {
        Attachment a;
        a.values[1] = QStringLiteral("电机");
        QCOMPARE(Attachments(db).insert(id, number, a, &saved), 0);
    }
    // The three run-style sites pass the machine over. Every other site returns the row-gone error
    // with its text.
    if (site == QLatin1String("state executed") || site == QLatin1String("slot filled") || site == QLatin1String("residual rate")) {
        QVERIFY(passedOver);
    } else {
        QVERIFY2(saved.isRowGone(), qPrintable(saved.text));
        QCOMPARE(saved.text, kRowGoneText);
    }
    QVERIFY(conflicts.isEmpty());
    // The other program's state of the file is kept byte for byte in these tables.
    QCOMPARE(fileText(db), left);
}

// A row named by its rowid: before the save or delete another program deletes it and adds a row
// for another machine, which takes its rowid, or renames (renumbers) it. Nothing is reached, the one text is
// said, and the other machine's row stays as it is.
void TstLedgerChanges::rowKeyGivenAgainIsGone_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("otherDoes"); // statements; ROW is the row's rowid, OTHER the other machine
    // Builds two statements: delete the row, then insert one for the other machine. ROW and OTHER
    // are filled in later by the test. The statements are split on "; ", so the values must not
    // contain it.
    const auto again = [](const char *table, const char *columns, const char *values) {
        return QStringLiteral("DELETE FROM %1 WHERE rowid = ROW; INSERT INTO %1 (%2) VALUES (OTHER, %3)")
            .arg(QLatin1String(table), QLatin1String(columns), QString::fromUtf8(values));
    };
    QTest::newRow("addition corrected, key given again")
        << "addition" << again("deptable", "equipmentid, adddate, addvalue", "'2005.05', 100");
    // A change to a column the window read: the row is still there but no longer the row read.
    QTest::newRow("addition corrected, its month changed") << "addition" << "UPDATE deptable SET adddate = '2005.07' WHERE rowid = ROW";
    QTest::newRow("change edited, key given again")
        << "state" << again("equipmentstate", "EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTSTATE", "'2005.03.15', 'L3'");
    QTest::newRow("attachment changed, key given again")
        << "attachment changed" << again("fujian", "equid, xuhao, mingcheng", "1, '电机'");
    // Renumbers the attachment's xuhao in place.
    QTest::newRow("attachment changed, renumbered") << "attachment changed" << "UPDATE fujian SET xuhao = 5 WHERE rowid = ROW";
    QTest::newRow("attachment deleted, key given again")
        << "attachment deleted" << again("fujian", "equid, xuhao, mingcheng", "1, '电机'");
    QTest::newRow("attachment deleted, renumbered") << "attachment deleted" << "UPDATE fujian SET xuhao = 5 WHERE rowid = ROW";
}

void TstLedgerChanges::rowKeyGivenAgainIsGone()
{
    QFETCH(QString, site);
    QFETCH(QString, otherDoes);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 a = addLabelled(tb, QStringLiteral("A01"), QStringLiteral("412"));
    // B is the other machine whose row takes A's rowid.
    const qint64 b = addLabelled(tb, QStringLiteral("B01"), QStringLiteral("412"));
    mustExec(db, QStringLiteral("UPDATE basedata SET VALUE = 1000, PUREVALUE = 1000, DEPRECIATEDVALUE = 0"));
    const StateChanges changes(db);
    const ValueAdditions additions(db);
    const Attachments attachments(db);
    const MachineState s = sealed(db);
    DbError e;
    qint64 rowid = 0;
    RowSnapshot read;
    Attachment attachment;
    if (site == QLatin1String("addition")) {
        QVERIFY(additions.saveAddition(a, QStringLiteral("A01"), QStringLiteral("2005.05"), 100, QStringLiteral("大修")).ok());
        const Addition added = additions.additions(a, &e).first();
        rowid = added.rowid;
        read = ValueAdditions::snapshot(added);
    } else if (site == QLatin1String("state")) {
        changes.execute(readStates(db, nullptr), s, QStringLiteral("封存"), listed(db, {a}), QStringLiteral("2005.03.15"), {});
        const StateHistoryRow newest = *changes.editData(a, s.key, &e).newest;
        rowid = newest.rowid;
        read = StateChanges::snapshot(newest);
    } else {
        attachment.values[0] = 1;
        attachment.values[1] = QStringLiteral("电机");
        // The insert returns the new rowid. Reloading gives the attachment as stored, which is
        // what the snapshot must hold.
        attachment.rowid = rowid = attachments.insert(a, QStringLiteral("A01"), attachment, &e);
        attachment = attachments.load(a, &e).first();
        read = Attachments::snapshot(attachment);
    }
    QVERIFY(!e);

    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    // Fills in the rowid and B's key, then runs each statement on the other connection.
    for (QString statement : otherDoes.split(QStringLiteral("; "))) {
        statement.replace(QStringLiteral("ROW"), QString::number(rowid)).replace(QStringLiteral("OTHER"), QString::number(b));
        mustExec(other.db(), statement);
    }
    // Word 2 of "DELETE FROM table …" is the table name. The new row's rowid equalling the deleted
    // one proves the other machine's row took the key.
    if (otherDoes.startsWith(QLatin1String("DELETE")))
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT MAX(rowid) FROM ") + otherDoes.section(QLatin1Char(' '), 2, 2)).toLongLong(),
                 rowid); // the other machine's new row took the key
    const QString left = fileText(db);

    DbError saved;
    QList<FieldConflict> conflicts;
    if (site == QLatin1String("addition")) {
        saved = additions.correctAddition(a, QStringLiteral("A01"), rowid, read,
                                          ValueAdditions::Correction{std::nullopt, 150.0, QStringLiteral("改")}, &conflicts);
    } else if (site == QLatin1String("state")) {
        StateEditConflicts c;
        saved = changes.saveEdit(a, QStringLiteral("A01"), s, QStringLiteral("封存"),
                                 StateEdit{rowid, read, QStringLiteral("2005.04.01"), QStringLiteral("新"), std::nullopt, {}, {}}, &c);
        QVERIFY(c.isEmpty());
    } else if (site == QLatin1String("attachment changed")) {
        Attachment changed = attachment;
        // values[10] is the memo field named in the comment. Only it differs from the row as read.
        changed.values[10] = QStringLiteral("备用"); // 备注
        saved = attachments.update(a, read, changed, &conflicts);
    } else {
        saved = attachments.remove(a, attachment);
    }
    // Whether the row was deleted and reused or changed in place, the save must say the one
    // row-gone text and change nothing.
    QVERIFY2(saved.isRowGone(), qPrintable(saved.text));
    QCOMPARE(saved.text, kRowGoneText);
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(fileText(db), left);
}

// Builds main with a QCoreApplication, so no GUI is needed. The .moc include is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstLedgerChanges)
#include "tst_ledger_changes.moc"
