// The definition engine over every kind it is configured for: the descriptors against the
// schema, and the lubrication points' material, quota and texts through the item editor.
#include "definitions/core/DefinitionStore.h"
#include "definitions/core/ItemEditor.h"
#include "definitions/core/Templates.h"
#include "definitions/core/WorkList.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "fixture/TempBase.h"

#include <QSqlQuery>
#include <QTest>

using namespace qorva;
using namespace tarvel;
using qorva::test::count;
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
    QVERIFY(!applyWorkList(db, kind, {m, other}));

    editor.setEditing(false);
    QVERIFY(!editor.load(ItemOwner::machine(m)));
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
    QVERIFY(!applyTemplateToMachines(db, kind, number, {other}));
    QCOMPARE(count(db, kind.table, "sbnm=?", {other}), 2);

    const DefinitionStore store(db, kind);
    QCOMPARE(store.itemMachines().size(), 2);
    for (const QString &table : kind.ownerTables)
        mustExec(db, QStringLiteral("INSERT INTO %1(sbnm) VALUES(?)").arg(table), {m});
    QVERIFY(!store.deleteMachineItems({m}));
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
    QVERIFY(!editor.load(ItemOwner::machine(m)));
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

QTEST_GUILESS_MAIN(TstDefinitions)
#include "tst_definitions.moc"
