// The definition engine over every kind it is configured for: the descriptors against the
// schema, and the lubrication points' material, quota and texts through the item editor.
#include "definitions/core/DefinitionStore.h"
#include "definitions/core/ItemEditor.h"
#include "definitions/core/Templates.h"
#include "definitions/core/WorkList.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "fixture/ListedMachines.h"
#include "fixture/TempBase.h"

#include <QSqlQuery>
#include <QTest>

using namespace qorva;
using namespace tarvel;
using qorva::test::count;
using qorva::test::listedMachines;
using qorva::test::mustExec;

Q_DECLARE_METATYPE(tarvel::KindId)

namespace {

QVariant one(const QSqlDatabase &db, const QString &select, const QVariantList &binds = {})
{
    return sql::scalar(db, select, binds);
}

} // namespace

class TstDefinitions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 0))); }
    void cleanup() { Clock::reset(); }
    void everyKindOnItsTables_data();
    void everyKindOnItsTables();
    void lubricationPoints();
    void numberRulesAgainstFile_data();
    void numberRulesAgainstFile();
    void templateGoneOrNameTaken();
    void templateNamedAsRead_data();
    void templateNamedAsRead();
    void itemDeletedAsRead_data();
    void itemDeletedAsRead();
    void machineNotAsListed_data();
    void machineNotAsListed();
};

void TstDefinitions::everyKindOnItsTables_data()
{
    QTest::addColumn<KindId>("id");
    for (KindId id : {KindId::By1, KindId::By2, KindId::Wh, KindId::Dj, KindId::Ztjc, KindId::Rh})
        QTest::newRow(qPrintable(templateKind(id).key)) << id;
}

// The work list is seeded, edited and applied; the machine's rows go into a template and back;
// the machine list and the delete of "删除设备" see them. Every statement is built from the
// descriptor, so a column the schema lacks fails here.
void TstDefinitions::everyKindOnItsTables()
{
    QFETCH(KindId, id);
    const DefinitionKind &kind = templateKind(id);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 m = base.addMachine("A1");
    const qint64 other = base.addMachine("A2");

    QVERIFY(!seedWorkList(db, kind, "2026-03-31"));
    ItemEditor editor(kind, kind.workListTexts);
    editor.setDatabase(db);
    QVERIFY(!editor.load(ItemOwner::workList()));
    QCOMPARE(editor.model()->numbers(), QStringList{"00"});
    editor.setEditing(true);
    editor.startAdd();
    editor.userEdit(0, "01");
    QVERIFY(editor.saveNew().done());
    QVERIFY(!applyWorkList(db, kind, listedMachines(db, {m, other})));

    editor.setEditing(false);
    QVERIFY(!editor.load(ItemOwner::machine(m, "A1")));
    QCOMPARE(editor.model()->numbers(), (QStringList{"00", "01"}));
    QCOMPARE(editor.field(kind.indexOf(kind.numberColumn())).toString(), QStringLiteral("00"));

    QList<QVariantList> rows;
    for (int r = 0; r < editor.model()->rowCount(); ++r) {
        QVariantList row;
        for (int i : kind.templateFields())
            row << editor.model()->value(r, i);
        rows << row;
    }
    qint64 number = 0;
    QVERIFY(!saveNewTemplate(db, kind, "模板", rows, &number));
    ItemRowsModel templateRows(kind);
    QVERIFY(!templateRows.load(db, templateRowsSelect(kind), {number}));
    QCOMPARE(templateRows.rowCount(), 2);
    QVERIFY(!applyTemplateToMachines(db, kind, {number, "模板"}, listedMachines(db, {other})));
    QCOMPARE(count(db, kind.table, "sbnm=?", {other}), 2);

    const DefinitionStore store(db, kind);
    QCOMPARE(store.itemMachines().size(), 2);
    for (const QString &table : kind.ownerTables)
        mustExec(db, QStringLiteral("INSERT INTO %1(sbnm) VALUES(?)").arg(table), {m});
    QVERIFY(!store.deleteMachineItems(listedMachines(db, {m})));
    QCOMPARE(count(db, kind.table, "sbnm=?", {m}), 0);
    for (const QString &table : kind.ownerTables)
        QCOMPARE(count(db, table, "sbnm=?", {m}), 0);
    QCOMPARE(store.itemMachines().size(), 1);
}

void TstDefinitions::lubricationPoints()
{
    const DefinitionKind &kind = templateKind(KindId::Rh);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    mustExec(db, "INSERT INTO rh_cldy(clnm,clbh,clmc,clph) VALUES(7,'07','机油','L-AN46')");
    const qint64 m = base.addMachine("A1");
    mustExec(db, "INSERT INTO rh_rhddy(sbnm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz) "
                 "VALUES(?,'00','',1,0,'',0,'天','2026-03-01',''),(?,'02','',99,0,'',0,'天','2026-03-01','')",
             {m, m});
    ItemEditor editor(kind, kind.definitionTexts);
    editor.setDatabase(db);
    QVERIFY(!editor.load(ItemOwner::machine(m, "A1")));
    QCOMPARE(editor.model()->numbers(), QStringList{"00"}); // a point whose material is gone is not shown
    editor.setEditing(true);

    // A new point names no material, its quota is rounded to 2 places.
    editor.startAdd();
    const int material = kind.indexOf("rhclnm");
    QCOMPARE(editor.field(material), QVariant(1));
    QCOMPARE(editor.saveNew().message, QStringLiteral("项目编号必须填写！"));
    editor.userEdit(0, "01");
    editor.userEdit(kind.indexOf("rhclde"), "1.236");
    QVERIFY(editor.saveNew().done());
    QCOMPARE(one(db, "SELECT rhclnm||'/'||rhclde FROM rh_rhddy WHERE sbnm=? AND rhdbh='01'", {m}).toString(),
             QStringLiteral("1/1.24"));
    QCOMPARE(editor.model()->index(0, kind.indexOf("rhclde")).data().toString(), QStringLiteral("0.00"));

    // The chosen material is written by its key; its name and grade are only shown.
    editor.userEdit(material, 7);
    editor.userEdit(kind.indexOf("rhclmc"), QStringLiteral("机油"));
    QVERIFY(editor.saveEdit().done());
    QVERIFY(!editor.reload());
    const int at = editor.model()->find("01");
    QCOMPARE(editor.model()->value(at, kind.indexOf("rhclph")).toString(), QStringLiteral("L-AN46"));
    QCOMPARE(one(db, "SELECT rhclnm FROM rh_rhddy WHERE sbnm=? AND rhdbh='01'", {m}).toInt(), 7);

    // Saving an existing point names the number in the kind's own words.
    editor.setCurrent(at);
    editor.userEdit(0, " ");
    QCOMPARE(editor.saveEdit().message, QStringLiteral("润滑点定义编号必须填写！"));
    editor.userEdit(0, "011");
    QCOMPARE(editor.saveEdit().message, QStringLiteral("润滑点定义编号必须为2位或4位！"));
}

// Another program gives, takes or deletes numbers between the editor's read and its save: the
// number rules are checked against the file inside the writing transaction, so no number is
// stored twice, no group left with items it no longer has a header for, and nothing is written
// for a machine or item that is gone.
void TstDefinitions::numberRulesAgainstFile_data()
{
    QTest::addColumn<QString>("other");  // what the other program does, "" nothing
    QTest::addColumn<QString>("action"); // new, renumber (item "02"), delete (item "02")
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // "@renumber"/"@delete": the kind's text for a group with items
    QTest::addColumn<QString>("where");   // rows that must be there after the save ...
    QTest::addColumn<int>("rows");        // ... and how many

    const QString addGroup03 = "INSERT INTO dj_jcddy(sbnm,jcdbh) VALUES(:a,'03')";
    const QString addItem0201 = "INSERT INTO dj_jcddy(sbnm,jcdbh) VALUES(:a,'0201')";
    const QString delete02 = "DELETE FROM dj_jcddy WHERE sbnm=:a AND jcdbh='02'";
    QTest::newRow("new group given meanwhile") << addGroup03 << "new" << "03" << "项目编号类别已经存在！" << "jcdbh='03'" << 1;
    QTest::newRow("new item given meanwhile") << "INSERT INTO dj_jcddy(sbnm,jcdbh) VALUES(:a,'0101')" << "new"
                                              << "0101" << "项目编号已经存在！" << "jcdbh='0101'" << 1;
    QTest::newRow("new item's group deleted") << delete02 << "new" << "0201" << "项目编号类别不存在！" << "jcdbh='0201'" << 0;
    QTest::newRow("new item's machine deleted") << "DELETE FROM basedata WHERE EQUIPMENTID=:a" << "new" << "03"
                                                << kRowGoneText << "jcdbh='03'" << 0;
    QTest::newRow("new, nothing meanwhile") << "" << "new" << "03" << "" << "jcdbh='03'" << 1;
    QTest::newRow("renumber to a number given") << addGroup03 << "renumber" << "03" << "项目编号类别已经存在！"
                                                << "jcdbh IN ('02','03')" << 2;
    QTest::newRow("renumber a group given an item") << addItem0201 << "renumber" << "04" << "@renumber"
                                                    << "jcdbh IN ('02','04')" << 1;
    QTest::newRow("renumber, nothing meanwhile") << "" << "renumber" << "04" << "" << "jcdbh='04'" << 1;
    QTest::newRow("delete a group given an item") << addItem0201 << "delete" << "" << "@delete" << "jcdbh='02'" << 1;
    QTest::newRow("delete an item deleted") << delete02 << "delete" << "" << kRowGoneText << "jcdbh LIKE '02%'" << 0;
    QTest::newRow("delete, nothing meanwhile") << "" << "delete" << "" << "" << "jcdbh='02'" << 0;
}

void TstDefinitions::numberRulesAgainstFile()
{
    QFETCH(QString, other);
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, where);
    QFETCH(int, rows);
    const DefinitionKind &kind = templateKind(KindId::Dj);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    DbError opened;
    Connection second = Connection::openEquipment(base.base(), &opened);
    QVERIFY(!opened);
    const qint64 m = base.addMachine("A1");
    mustExec(db, "INSERT INTO dj_jcddy(sbnm,jcdbh) VALUES(?,'00'),(?,'01'),(?,'02')", {m, m, m});
    ItemEditor editor(kind, kind.definitionTexts);
    editor.setDatabase(db);
    QVERIFY(!editor.load(ItemOwner::machine(m, "A1")));
    editor.setEditing(true);
    if (action == QLatin1String("new")) {
        editor.startAdd();
        editor.userEdit(0, typed);
    } else {
        editor.setCurrent(editor.model()->find("02"));
        if (!typed.isEmpty())
            editor.userEdit(0, typed);
    }
    if (!other.isEmpty())
        mustExec(second.db(), QString(other).replace(QStringLiteral(":a"), QString::number(m)));

    const EditOutcome out = action == QLatin1String("new") ? editor.saveNew()
        : action == QLatin1String("renumber")             ? editor.saveEdit()
                                                           : editor.deleteCurrent();
    if (message == QLatin1String("@renumber"))
        message = kind.definitionTexts.renumberGroupHasItems;
    else if (message == QLatin1String("@delete"))
        message = kind.definitionTexts.deleteGroupHasItems;
    QCOMPARE(out.message, message);
    QCOMPARE(out.done(), message.isEmpty());
    QCOMPARE(count(db, "dj_jcddy", QStringLiteral("sbnm=? AND ") + where, {m}), rows);
    if (message == kRowGoneText && action == QLatin1String("delete"))
        QVERIFY(!editor.model()->numbers().contains("02")); // the grid shows what the file holds
}

// A template another program deleted while the manager showed it replaces nothing when applied;
// a name another program took for a template meanwhile is refused and nothing is stored; a
// ticked machine another program deleted is given no items.
void TstDefinitions::templateGoneOrNameTaken()
{
    const DefinitionKind &kind = templateKind(KindId::Dj);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    DbError opened;
    Connection second = Connection::openEquipment(base.base(), &opened);
    QVERIFY(!opened);
    const qint64 m = base.addMachine("A1");
    mustExec(db, "INSERT INTO dj_jcddy(sbnm,jcdbh) VALUES(?,'00'),(?,'01')", {m, m});
    QVERIFY(!seedWorkList(db, kind, "2026-03-31"));
    const QList<QVariantList> rows{{"00", "", 0, "天", "", "2026-03-31", ""}};
    qint64 number = 0;
    const DbError saved = saveNewTemplate(db, kind, "车床", rows, &number);
    QVERIFY2(!saved, qPrintable(saved.text));

    mustExec(second.db(), "DELETE FROM dj_mbmc WHERE mbbh=?", {number});
    QCOMPARE(applyTemplateToMachines(db, kind, {number, "车床"}, listedMachines(db, {m})).text, kRowGoneText);
    QCOMPARE(count(db, "dj_jcddy", "sbnm=?", {m}), 2);
    QCOMPARE(applyTemplateToWorkList(db, kind, {number, "车床"}).text, kRowGoneText);
    QCOMPARE(count(db, kind.workList), 1);

    QVERIFY(checkNewTemplateName(db, kind, "铣床").isEmpty());
    mustExec(second.db(), "INSERT INTO dj_mbmc(mbbh,mbmc) VALUES(9,'铣床')");
    QString refusal;
    QVERIFY(saveNewTemplate(db, kind, "铣床", rows, nullptr, &refusal));
    QCOMPARE(refusal, QStringLiteral("输入名称已经存在，请重新输入！"));
    QCOMPARE(count(db, "dj_mbmc", "mbmc='铣床'"), 1);

    qint64 kept = 0;
    QVERIFY(!saveNewTemplate(db, kind, "刨床", rows, &kept));
    const qint64 gone = base.addMachine("A2");
    const MachineRows listed = listedMachines(db, {m, gone});
    mustExec(second.db(), "DELETE FROM basedata WHERE EQUIPMENTID=?", {gone});
    QCOMPARE(applyTemplateToMachines(db, kind, {kept, "刨床"}, listed).text, kRowGoneText);
    QCOMPARE(applyWorkList(db, kind, listed).text, kRowGoneText);
    QCOMPARE(count(db, "dj_jcddy", "sbnm=?", {gone}), 0);
    QCOMPARE(count(db, "dj_jcddy", "sbnm=?", {m}), 2);
}

// Template 1 "车床" holds the largest number when the manager reads it. Another program deletes
// it and saves a new template, which takes that number; or renames it. Deleting, renaming or
// applying the template read is then the one text and changes nothing: neither the other
// template nor the rows it would have replaced.
void TstDefinitions::templateNamedAsRead_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("other");
    const QString given = "DELETE FROM by1_mbmc WHERE mbbh=1; INSERT INTO by1_mbmc(mbbh,mbmc) VALUES(1,'铣床'); "
                          "INSERT INTO by1_mbmx(mbbh,xmbh) VALUES(1,'09')";
    const QString renamed = "UPDATE by1_mbmc SET mbmc='刨床' WHERE mbbh=1";
    for (const char *action : {"delete", "rename", "machines", "category", "work list"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, number given again").arg(action))) << action << given;
        QTest::newRow(qPrintable(QStringLiteral("%1, renamed").arg(action))) << action << renamed;
    }
}

void TstDefinitions::templateNamedAsRead()
{
    QFETCH(QString, action);
    QFETCH(QString, other);
    const DefinitionKind &kind = templateKind(KindId::By1);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    DbError opened;
    Connection second = Connection::openEquipment(base.base(), &opened);
    QVERIFY(!opened);
    const qint64 m = base.addMachine("A1");
    mustExec(db, "INSERT INTO by1_xmdy(sbnm,xmbh) VALUES(?,'00'),(?,'01')", {m, m});
    mustExec(db, "INSERT INTO by1_xmdy(nbbh,xmbh) VALUES('10','00')");
    QVERIFY(!seedWorkList(db, maintenanceKind("by1"), "2026-03-31"));
    QVERIFY(!saveTemplate(db, kind, 1, "车床", {{"00", "", "", ""}, {"05", "润滑", "", ""}}));
    const TemplateHeader read{1, "车床"};
    for (const QString &statement : other.split(QStringLiteral("; ")))
        mustExec(second.db(), statement);
    const auto state = [&] {
        return test::column(db, "SELECT mbbh||mbmc FROM by1_mbmc") + test::column(db, "SELECT xmbh FROM by1_mbmx ORDER BY xmbh")
            + test::column(db, "SELECT ifnull(sbnm,nbbh)||'/'||xmbh FROM by1_xmdy ORDER BY 1")
            + test::column(db, QStringLiteral("SELECT jcdbh FROM %1 ORDER BY 1").arg(kind.workList));
    };
    const QStringList before = state();

    DbError e;
    if (action == QLatin1String("delete")) {
        e = deleteTemplate(db, kind, read);
    } else if (action == QLatin1String("rename")) {
        RowSnapshot named;
        named.set("mbmc", read.mbmc);
        QList<FieldConflict> conflicts;
        e = renameTemplate(db, kind, read.mbbh, named, "磨床", &conflicts);
        QVERIFY(conflicts.isEmpty());
    } else if (action == QLatin1String("machines")) {
        QList<qint64> gone;
        e = applyTemplateToMachines(db, kind, read, listedMachines(db, {m}), &gone);
    } else if (action == QLatin1String("category")) {
        e = applyTemplateToCategory(db, kind, read, "10");
    } else {
        e = applyTemplateToWorkList(db, kind, read);
    }
    QCOMPARE(e.text, kRowGoneText);
    QCOMPARE(state(), before);
}

void TstDefinitions::itemDeletedAsRead_data()
{
    QTest::addColumn<KindId>("id");
    QTest::addColumn<bool>("category"); // a category's items, not a machine's
    QTest::addColumn<QVariant>("number"); // of the item deleted; "0004": another item has it too
    for (KindId id : {KindId::By1, KindId::By2, KindId::Wh, KindId::Dj, KindId::Ztjc, KindId::Rh}) {
        const QByteArray key = templateKind(id).key.toLatin1();
        QTest::addRow("%s, number Null", key.constData()) << id << false << QVariant();
        QTest::addRow("%s, number held twice", key.constData()) << id << false << QVariant(QStringLiteral("0004"));
    }
    QTest::newRow("by1 category, number Null") << KindId::By1 << true << QVariant();
    QTest::newRow("by2 category, number held twice") << KindId::By2 << true << QVariant(QStringLiteral("0004"));
}

// An item whose number is Null, or one of two items with the same number (an older file, another
// program): 修改, that row, 删除, 是 deletes that row alone, and the grid no longer lists it.
void TstDefinitions::itemDeletedAsRead()
{
    QFETCH(KindId, id);
    QFETCH(bool, category);
    QFETCH(QVariant, number);
    const DefinitionKind &kind = templateKind(id);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    const qint64 m = base.addMachine("A1");
    base.addCategory("10");
    const QString owner = category ? QStringLiteral("nbbh") : QStringLiteral("sbnm");
    const QVariant ownerKey = category ? QVariant(QStringLiteral("10")) : QVariant(m);
    const QString name = kind.fields.at(1).column;
    const bool points = id == KindId::Rh;
    const QString insert = QStringLiteral("INSERT INTO %1(%2,%3,%4%5) VALUES(?,?,?%6)")
                               .arg(kind.table, owner, kind.numberColumn(), name, points ? QStringLiteral(",rhclnm") : QString(),
                                    points ? QStringLiteral(",1") : QString());
    mustExec(db, insert, {ownerKey, QStringLiteral("00"), QStringLiteral("组")});
    mustExec(db, insert, {ownerKey, number, QStringLiteral("甲")});
    mustExec(db, insert, {ownerKey, QStringLiteral("0004"), QStringLiteral("乙")});

    ItemEditor editor(kind, kind.definitionTexts);
    editor.setDatabase(db);
    QVERIFY(!editor.load(category ? ItemOwner::category("10") : ItemOwner::machine(m, "A1")));
    QCOMPARE(editor.model()->rowCount(), 3);
    editor.setEditing(true);
    int row = -1;
    for (int r = 0; r < editor.model()->rowCount(); ++r) {
        if (editor.model()->value(r, 1).toString() == QStringLiteral("甲"))
            row = r;
    }
    QVERIFY(row >= 0);
    editor.setCurrent(row);
    QVERIFY(editor.checkDelete().done());
    const EditOutcome out = editor.deleteCurrent();
    QVERIFY2(out.done(), qPrintable(out.message));
    QCOMPARE(test::column(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(name, kind.table)),
             (QStringList{QStringLiteral("乙"), QStringLiteral("组")}));
    QStringList shown;
    for (int r = 0; r < editor.model()->rowCount(); ++r)
        shown << editor.model()->value(r, 1).toString();
    QCOMPARE(shown, (QStringList{QStringLiteral("组"), QStringLiteral("乙")}));
}

void TstDefinitions::machineNotAsListed_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("meanwhile"); // what another program does to the machine A1 (:a)
    const std::pair<const char *, const char *> changes[] = {
        {"renumbered", "UPDATE basedata SET EQUIPMENTNO='A9' WHERE EQUIPMENTID=:a"},
        {"deleted", "DELETE FROM basedata WHERE EQUIPMENTID=:a"},
    };
    for (const auto &[change, sql] : changes) {
        for (const char *write : {"add item", "edit item", "delete item", "work list", "template", "删除设备"})
            QTest::addRow("%s, %s", write, change) << QString::fromUtf8(write) << QString::fromLatin1(sql);
    }
    QTest::newRow("add item, number case changed: still A1")
        << "add item" << "UPDATE basedata SET EQUIPMENTNO='a1' WHERE EQUIPMENTID=:a";
}

// The definition window lists machine A1 with its number; another program renumbers or deletes it
// before a write for it: the write says the one text and changes nothing, the other machine
// ticked with it included. A number changed only in letter case is still the machine listed.
void TstDefinitions::machineNotAsListed()
{
    QFETCH(QString, write);
    QFETCH(QString, meanwhile);
    const DefinitionKind &kind = templateKind(KindId::Dj);
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    DbError opened;
    Connection second = Connection::openEquipment(base.base(), &opened);
    QVERIFY(!opened);
    const qint64 a = base.addMachine("A1");
    const qint64 b = base.addMachine("B1");
    mustExec(db, "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc) VALUES(?,'00',''),(?,'01','甲'),(?,'00','')", {a, a, b});
    mustExec(db, "INSERT INTO dj_mbmc(mbbh,mbmc) VALUES(1,'车床')");
    mustExec(db, "INSERT INTO dj_mbmx(mbbh,jcdbh,jcdmc) VALUES(1,'00',''),(1,'09','模板')");
    QVERIFY(!seedWorkList(db, kind, "2026-03-31"));
    const MachineRows ticked = listedMachines(db, {b, a});
    ItemEditor editor(kind, kind.definitionTexts);
    editor.setDatabase(db);
    QVERIFY(!editor.load(ItemOwner::machine(a, "A1")));
    editor.setEditing(true);
    editor.setCurrent(editor.model()->find("01"));
    const auto rows = [&] {
        return test::column(db, "SELECT sbnm||'|'||jcdbh||'|'||ifnull(jcdmc,'') FROM dj_jcddy ORDER BY rowid");
    };
    const QStringList before = rows();

    mustExec(second.db(), QString(meanwhile).replace(QStringLiteral(":a"), QString::number(a)));
    DbError e;
    if (write == QLatin1String("add item")) {
        editor.startAdd();
        editor.userEdit(0, "02");
        e = editor.saveNew().error;
    } else if (write == QLatin1String("edit item")) {
        editor.userEdit(1, "乙");
        e = editor.saveEdit().error;
    } else if (write == QLatin1String("delete item")) {
        e = editor.deleteCurrent().error;
    } else if (write == QLatin1String("work list")) {
        e = applyWorkList(db, kind, ticked);
    } else if (write == QLatin1String("template")) {
        e = applyTemplateToMachines(db, kind, {1, "车床"}, ticked);
    } else {
        e = DefinitionStore(db, kind).deleteMachineItems(ticked);
    }
    if (meanwhile.contains(QLatin1String("'a1'"))) {
        QVERIFY2(!e, qPrintable(e.text));
        QCOMPARE(rows(), before + QStringList{QStringLiteral("%1|02|").arg(a)});
        return;
    }
    QVERIFY2(e.isRowGone() && e.text == kRowGoneText, qPrintable(e.text));
    QCOMPARE(rows(), before);
    if (write.endsWith(QLatin1String("item")))
        QVERIFY(editor.takeOwnerGone()); // the window reads its machine list again
}

QTEST_GUILESS_MAIN(TstDefinitions)
#include "tst_definitions.moc"
