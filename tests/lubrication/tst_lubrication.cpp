// Lubrication without windows: the material code tree and its reserved rows, the refused delete
// of a material in use, the quota of a point, and the oil-use lines.
#include "PlanBase.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "definitions/core/ItemEditor.h"
#include "lubrication/core/MaterialEditor.h"
#include "lubrication/core/OilUse.h"

#include <QTest>

using namespace qorva;
using namespace tarvel;

namespace {

// Types a new material with `code` (and a name) and saves it; the refusal or error text, or empty.
QString addMaterial(MaterialEditor &editor, const QString &code, const QString &name = QStringLiteral("机油"))
{
    editor.startAdd();
    editor.userEdit(MaterialField::Code, code);
    editor.userEdit(MaterialField::Name, name);
    return editor.saveNew().message;
}

int rowOf(const MaterialEditor &editor, const QString &code) { return int(editor.codes().indexOf(code)); }

} // namespace

class TstLubrication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void materialCodes_data();
    void materialCodes();
    void materialCodesUnderTwoUsers();
    void materialSaveKeepsOtherChanges();
    void materialSaveWritesOnlyTyped();
    void materialKeyGivenAgain_data();
    void materialKeyGivenAgain();
    void oilUseForecastDeletedAsListed_data();
    void oilUseForecastDeletedAsListed();
    void materialInUse_data();
    void materialInUse();
    void quota_data();
    void quota();
    void oilUse();
};

void TstLubrication::materialCodes_data()
{
    QTest::addColumn<QStringList>("codes"); // added in this order after the reserved rows
    QTest::addColumn<QString>("action");    // "add", "edit" or "delete"
    QTest::addColumn<QString>("current");   // the row edited or deleted
    QTest::addColumn<QString>("code");      // the code typed
    QTest::addColumn<QString>("refusal");   // empty: done
    QTest::addColumn<QStringList>("after"); // the codes shown afterwards

    const QStringList tree{"01", "0101", "010101", "02"};
    QTest::newRow("first material") << QStringList() << "add" << "" << "01" << "" << QStringList{"00", "01"};
    QTest::newRow("empty code") << tree << "add" << "" << " " << "材料编号必须填写！" << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("odd length") << tree << "add" << "" << "011" << "材料编号必须为2位、4位或6位！"
                                << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("pasted letters") << tree << "add" << "" << "0a" << "材料编号必须为阿拉伯数字！"
                                    << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("no group 03") << tree << "add" << "" << "0301" << "材料类别不存在！"
                                 << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("no group 0201") << tree << "add" << "" << "020101" << "材料类别不存在！"
                                   << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("group exists") << tree << "add" << "" << "02" << "材料类别已经存在！"
                                  << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("code exists") << tree << "add" << "" << "0101" << "材料编号已经存在！"
                                 << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("edit onto a group") << tree << "edit" << "010101" << "02" << "材料编号已经存在！"
                                       << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("renumber 00") << tree << "edit" << "00" << "03" << "材料编号“00”不能修改！"
                                 << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("renumber a parent") << tree << "edit" << "01" << "03" << "此材料类别中有材料子项，不能修改其编号！"
                                       << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("renumber a leaf") << tree << "edit" << "010101" << "0201" << ""
                                     << QStringList{"00", "01", "0101", "02", "0201"};
    QTest::newRow("leaf under itself") << QStringList{"01", "0101"} << "edit" << "0101" << "010101" << "材料类别不存在！"
                                       << QStringList{"00", "01", "0101"};
    QTest::newRow("delete 00") << tree << "delete" << "00" << "" << "材料编号“00”不能删除！"
                               << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("delete a parent") << tree << "delete" << "0101" << "" << "此材料类别中有材料项目，不能删除！"
                                     << QStringList{"00", "01", "0101", "010101", "02"};
    QTest::newRow("delete a leaf") << tree << "delete" << "010101" << "" << "" << QStringList{"00", "01", "0101", "02"};
}

void TstLubrication::materialCodes()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, action);
    QFETCH(QString, current);
    QFETCH(QString, code);
    QFETCH(QString, refusal);
    QFETCH(QStringList, after);

    PlanBase p;
    p.exec(QStringLiteral("DELETE FROM rh_cldy"));
    MaterialEditor editor(p.db());
    QVERIFY(!editor.open());
    // Opening on an empty table writes the no-material row and the group "00"; the first is never shown.
    QCOMPARE(p.column(QStringLiteral("SELECT clnm||':'||clbh FROM rh_cldy ORDER BY clnm")), (QStringList{"1:", "2:00"}));
    QCOMPARE(editor.codes(), QStringList{"00"});
    for (const QString &c : codes)
        QCOMPARE(addMaterial(editor, c), QString());
    if (!codes.isEmpty())
        QCOMPARE(p.value(QStringLiteral("SELECT clnm FROM rh_cldy WHERE clbh=?"), {codes.first()}).toInt(), 3);

    if (action == QLatin1String("add")) {
        QCOMPARE(addMaterial(editor, code), refusal);
    } else if (action == QLatin1String("edit")) {
        editor.setCurrent(rowOf(editor, current));
        editor.userEdit(MaterialField::Code, code);
        QCOMPARE(editor.saveEdit().message, refusal);
        QVERIFY(!editor.reload());
    } else {
        editor.setCurrent(rowOf(editor, current));
        QCOMPARE(editor.deleteCurrent().message, refusal);
    }
    QCOMPARE(editor.codes(), after);
}

void TstLubrication::materialCodesUnderTwoUsers()
{
    PlanBase p;
    MaterialEditor first(p.db());
    MaterialEditor second(p.db()); // another window, opened before the first one's changes
    QVERIFY(!first.open());
    QVERIFY(!second.open());
    QCOMPARE(addMaterial(first, QStringLiteral("07")), QString());
    QCOMPARE(addMaterial(first, QStringLiteral("09")), QString());

    // the codes are checked against the table inside the write, not against the window's list
    QCOMPARE(addMaterial(second, QStringLiteral("09")), QStringLiteral("材料类别已经存在！"));
    QCOMPARE(p.value(QStringLiteral("SELECT count(*) FROM rh_cldy WHERE clbh='09'")).toInt(), 1);
    QVERIFY(!second.reload());
    QCOMPARE(addMaterial(first, QStringLiteral("0701")), QString());
    second.setCurrent(rowOf(second, QStringLiteral("07")));
    QCOMPARE(second.deleteCurrent().message, QStringLiteral("此材料类别中有材料项目，不能删除！"));
    second.userEdit(MaterialField::Code, QStringLiteral("08"));
    QCOMPARE(second.saveEdit().message, QStringLiteral("此材料类别中有材料子项，不能修改其编号！"));
    QCOMPARE(p.column(QStringLiteral("SELECT clbh FROM rh_cldy WHERE clnm<>1 ORDER BY clbh")),
             (QStringList{"00", "07", "0701", "09"}));
}

// Two windows edit one material: a save writes only the fields its user changed; a field both
// changed is named, and taking the stored value shows it.
void TstLubrication::materialSaveKeepsOtherChanges()
{
    PlanBase p;
    MaterialEditor first(p.db());
    MaterialEditor second(p.db());
    QVERIFY(!first.open());
    QCOMPARE(addMaterial(first, QStringLiteral("07")), QString());
    QVERIFY(!second.open());
    second.setCurrent(rowOf(second, QStringLiteral("07")));
    first.userEdit(MaterialField::Price, QStringLiteral("12.5"));
    first.userEdit(MaterialField::Supplier, QStringLiteral("甲厂"));
    QVERIFY(first.saveEdit().done());
    second.userEdit(MaterialField::Name, QStringLiteral("齿轮油"));
    QVERIFY(second.saveEdit().done());
    const QString row = QStringLiteral("SELECT clmc||'/'||dj||'/'||gys FROM rh_cldy WHERE clbh='07'");
    QCOMPARE(p.column(row), QStringList{"齿轮油/12.5/甲厂"});

    first.userEdit(MaterialField::Name, QStringLiteral("液压油"));
    const EditOutcome o = first.saveEdit();
    QCOMPARE(o.status, EditOutcome::Conflicted);
    QCOMPARE(o.conflicts.size(), 1);
    QCOMPARE(o.conflicts.first().caption, QStringLiteral("材料名称"));
    QCOMPARE(o.conflicts.first().stored.toString(), QStringLiteral("齿轮油"));
    QCOMPARE(p.column(row), QStringList{"齿轮油/12.5/甲厂"});
    first.currentSnapshot().settle(o.conflicts, true);
    QVERIFY(first.saveEdit().done());
    QCOMPARE(first.field(MaterialField::Name), QStringLiteral("齿轮油"));
    QVERIFY(!first.pending());
    QCOMPARE(p.column(row), QStringList{"齿轮油/12.5/甲厂"});
}

// The save of a material writes only what the user typed: a name with blanks around it and a
// price beyond what one may type stay as stored (the price is not checked again). Afterwards the
// row shows what the file holds, so a field another program changed meanwhile is then saved
// without a question. A material another program deleted is said with the one text, whether the
// user changed a field or typed it back, and on its delete; the grid then shows what the file
// holds, so no later save meets it again.
void TstLubrication::materialSaveWritesOnlyTyped()
{
    PlanBase p;
    MaterialEditor editor(p.db());
    QVERIFY(!editor.open());
    QCOMPARE(addMaterial(editor, QStringLiteral("07")), QString());
    p.exec(QStringLiteral("UPDATE rh_cldy SET clmc=' 机油 ', dj=1e13 WHERE clbh='07'"));
    QVERIFY(!editor.reload(QStringLiteral("07")));
    p.exec(QStringLiteral("UPDATE rh_cldy SET zt='停用' WHERE clbh='07'"));
    editor.userEdit(MaterialField::Grade, QStringLiteral("L-AN68"));
    QVERIFY(editor.saveEdit().done());
    const QString row = QStringLiteral("SELECT clmc||'/'||clph||'/'||zt||'/'||(dj=1e13) FROM rh_cldy WHERE clbh='07'");
    QCOMPARE(p.column(row), QStringList{" 机油 /L-AN68/停用/1"});
    QCOMPARE(editor.field(MaterialField::Condition), QStringLiteral("停用"));
    editor.userEdit(MaterialField::Condition, QStringLiteral("在用"));
    QCOMPARE(editor.saveEdit().status, EditOutcome::Done);
    QCOMPARE(p.column(row), QStringList{" 机油 /L-AN68/在用/1"});

    const auto readThenDeleted = [&] {
        p.exec(QStringLiteral("INSERT OR REPLACE INTO rh_cldy (clnm,clbh,clmc) VALUES (3,'07',' 机油 ')"));
        QVERIFY(!editor.reload(QStringLiteral("07")));
        p.exec(QStringLiteral("DELETE FROM rh_cldy WHERE clbh='07'"));
    };
    for (const QString &name : {QStringLiteral("液压油"), QStringLiteral(" 机油 ")}) {
        readThenDeleted();
        editor.userEdit(MaterialField::Name, QStringLiteral("齿轮油"));
        editor.userEdit(MaterialField::Name, name);
        const EditOutcome o = editor.saveEdit();
        QCOMPARE(o.status, EditOutcome::Failed);
        QCOMPARE(o.message, kRowGoneText);
        QCOMPARE(rowOf(editor, QStringLiteral("07")), -1);
        QVERIFY(!editor.pending());
    }
    // Its delete says so too, and the grid then shows what the file holds.
    readThenDeleted();
    QCOMPARE(editor.deleteCurrent().message, kRowGoneText);
    QCOMPARE(rowOf(editor, QStringLiteral("07")), -1);
}

// Material 07 holds the largest key when the window reads it. Another program deletes it and adds
// a material, which takes that key; or gives it another code; or deletes it. The save and the
// delete reach 07 only while it is 07: otherwise the one text, nothing written or deleted, and
// the grid shows what the file holds, with nothing left to save.
void TstLubrication::materialKeyGivenAgain_data()
{
    QTest::addColumn<bool>("save"); // else 删除
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("after"); // code, name and supplier of every material
    const QString given = QStringLiteral("DELETE FROM rh_cldy WHERE clbh='07'; INSERT INTO rh_cldy (clbh,clmc,gys) VALUES ('09','黄油','乙厂')");
    const QString renumbered = QStringLiteral("UPDATE rh_cldy SET clbh='08' WHERE clbh='07'");
    const QString deleted = QStringLiteral("DELETE FROM rh_cldy WHERE clbh='07'");
    const QStringList after09{"00//", "09/黄油/乙厂"}, after08{"00//", "08/机油/"}, afterNone{"00//"};
    QTest::newRow("saved, key given to another") << true << given << after09;
    QTest::newRow("saved, renumbered") << true << renumbered << after08;
    QTest::newRow("saved, deleted") << true << deleted << afterNone;
    QTest::newRow("deleted, key given to another") << false << given << after09;
    QTest::newRow("deleted, renumbered") << false << renumbered << after08;
    QTest::newRow("deleted, deleted") << false << deleted << afterNone;
}

void TstLubrication::materialKeyGivenAgain()
{
    QFETCH(bool, save);
    QFETCH(QString, other);
    QFETCH(QStringList, after);
    PlanBase p;
    p.exec(QStringLiteral("DELETE FROM rh_cldy"));
    DbError err;
    Connection second = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    MaterialEditor editor(p.db());
    QVERIFY(!editor.open());
    QCOMPARE(addMaterial(editor, QStringLiteral("07")), QString());
    editor.setCurrent(rowOf(editor, QStringLiteral("07")));
    if (save)
        editor.userEdit(MaterialField::Supplier, QStringLiteral("甲厂"));
    for (const QString &statement : other.split(QStringLiteral("; ")))
        test::mustExec(second.db(), statement);

    const EditOutcome o = save ? editor.saveEdit() : editor.deleteCurrent();
    QCOMPARE(o.message, kRowGoneText);
    const QStringList stored = p.column(QStringLiteral("SELECT clbh||'/'||clmc||'/'||gys FROM rh_cldy WHERE clnm<>1 ORDER BY clbh"));
    QCOMPARE(stored, after);
    QStringList codes;
    for (const QString &row : after)
        codes << row.section(QLatin1Char('/'), 0, 0);
    QCOMPARE(editor.codes(), codes);
    QVERIFY(!editor.pending());
}

// The delete of an oil-use forecast reaches it only while its number still names the forecast the
// window lists: a new forecast takes the number of the newest one once that is deleted.
void TstLubrication::oilUseForecastDeletedAsListed_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("listed") << "" << "" << QStringList();
    QTest::newRow("deleted") << "DELETE FROM rhjh_ml_yyyc WHERE jhbh=2" << kRowGoneText << QStringList();
    QTest::newRow("deleted, number given again")
        << "DELETE FROM rhjh_ml_yyyc WHERE jhbh=2; INSERT INTO rhjh_ml_yyyc (jhbh,jhsj,qssj,jssj) VALUES (2,'2024-04-12','2024-06-01','2024-06-30')"
        << kRowGoneText << QStringList{"2|2024-06-01"};
}

void TstLubrication::oilUseForecastDeletedAsListed()
{
    QFETCH(QString, other);
    QFETCH(QString, error);
    QFETCH(QStringList, after);
    PlanBase p;
    p.exec(QStringLiteral("INSERT INTO rhjh_ml_yyyc (jhbh,jhsj,qssj,jssj) VALUES (2,'2024-04-12','2024-05-01','2024-05-31')"));
    p.exec(QStringLiteral("INSERT INTO rhjh_mx_yyyc (jhbh,sbnm,rhdbh,rhclnm) VALUES (2,1,'01',1)"));
    const PlanListEntry listed{forecastEntryText(QDate(2024, 5, 1), QDate(2024, 5, 31), QDate(2024, 4, 12)), 2,
                               {QStringLiteral("2024-04-12"), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")}};
    DbError err;
    Connection second = Connection::openEquipment(p.base.base(), &err);
    QVERIFY(!err);
    for (const QString &statement : other.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        test::mustExec(second.db(), statement);
    QCOMPARE(deleteOilUseForecast(p.db(), listed).text, error);
    QCOMPARE(p.column(QStringLiteral("SELECT jhbh||'|'||qssj FROM rhjh_ml_yyyc")), after);
}

void TstLubrication::materialInUse_data()
{
    QTest::addColumn<QString>("use"); // a row that names material 3, or nothing
    QTest::addColumn<bool>("kept");
    QTest::newRow("unused") << "" << false;
    QTest::newRow("point") << "INSERT INTO rh_rhddy (sbnm,rhdbh,rhclnm) VALUES (1,'01',3)" << true;
    QTest::newRow("work list") << "INSERT INTO rh_temp (rhdbh,rhclnm) VALUES ('01',3)" << true;
    QTest::newRow("template") << "INSERT INTO rh_mbmx (mbbh,rhdbh,rhclnm) VALUES (1,'01',3)" << true;
    QTest::newRow("planned") << "INSERT INTO rhjh_mx (jhbh,sbnm,rhdbh,rhclnm,sjrhcl) VALUES (1,1,'01',3,1)" << true;
    QTest::newRow("actual") << "INSERT INTO rhjh_mx (jhbh,sbnm,rhdbh,rhclnm,sjrhcl) VALUES (1,1,'01',1,3)" << true;
    QTest::newRow("forecast") << "INSERT INTO rhjh_mx_yc (jhbh,sbnm,rhdbh,rhclnm) VALUES (1,1,'01',3)" << true;
    QTest::newRow("oil-use forecast") << "INSERT INTO rhjh_mx_yyyc (jhbh,sbnm,rhdbh,rhclnm) VALUES (1,1,'01',3)" << true;
}

void TstLubrication::materialInUse()
{
    QFETCH(QString, use);
    QFETCH(bool, kept);
    PlanBase p;
    p.exec(QStringLiteral("INSERT INTO rh_mbmc (mbbh,mbmc) VALUES (1,'模板')"));
    p.exec(QStringLiteral("INSERT INTO rhjh_ml (jhbh,jhsj) VALUES (1,'2024-04-30')"));
    p.exec(QStringLiteral("INSERT INTO rhjh_ml_yc (jhbh,jhsj) VALUES (1,'2024-04-01')"));
    p.exec(QStringLiteral("INSERT INTO rhjh_ml_yyyc (jhbh,jhsj) VALUES (1,'2024-04-01')"));
    MaterialEditor editor(p.db());
    QVERIFY(!editor.open());
    QCOMPARE(addMaterial(editor, QStringLiteral("01")), QString());
    if (!use.isEmpty())
        p.exec(use);

    editor.setCurrent(rowOf(editor, QStringLiteral("01")));
    const EditOutcome out = editor.deleteCurrent();
    QCOMPARE(out.message, kept ? kMaterialInUse : QString());
    QCOMPARE(editor.codes().contains(QStringLiteral("01")), kept);
    QCOMPARE(p.value(QStringLiteral("SELECT COUNT(*) FROM rh_cldy WHERE clnm=3")).toInt(), kept ? 1 : 0);
}

void TstLubrication::quota_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("stored");
    QTest::newRow("two places") << "1.236" << "" << 1.24;
    QTest::newRow("half up on the digits") << "1.005" << "" << 1.01;
    QTest::newRow("half up 2.675") << "2.675" << "" << 2.68;
    QTest::newRow("whole") << "3" << "" << 3.0;
    QTest::newRow("empty") << "" << "" << 0.0;
    QTest::newRow("two points") << "1.2.3" << "材料定额必须为数字！" << -1.0;
    QTest::newRow("lone point") << "." << "材料定额必须为数字！" << -1.0;
    QTest::newRow("too large for the column") << QString(308, QLatin1Char('9')) << "“材料定额”的数值超出允许的范围！" << -1.0;
}

void TstLubrication::quota()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(double, stored);
    PlanBase p;
    Clock::setFixed(QDateTime(QDate(2024, 4, 12), QTime(9, 0)));
    const qint32 m = p.machine(QStringLiteral("A01"), p.shop);
    p.exec(QStringLiteral("INSERT INTO rh_rhddy (sbnm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz) "
                          "VALUES (?,'00','',1,0,'',0,'天','2024-04-01','')"),
           {m});
    const DefinitionKind &kind = templateKind(KindId::Rh);
    ItemEditor editor(kind, kind.definitionTexts);
    editor.setDatabase(p.db());
    QVERIFY(!editor.load(ItemOwner::machine(m, QStringLiteral("A01"))));
    editor.setEditing(true);
    editor.startAdd();
    editor.userEdit(0, QStringLiteral("01"));
    editor.userEdit(kind.indexOf(QStringLiteral("rhclde")), typed);
    const EditOutcome out = editor.saveNew();
    QCOMPARE(out.message, refusal);
    const QVariant v = p.value(QStringLiteral("SELECT rhclde FROM rh_rhddy WHERE sbnm=? AND rhdbh='01'"), {m});
    if (refusal.isEmpty()) {
        QCOMPARE(v.toDouble(), stored);
    } else {
        QVERIFY(!v.isValid());
        QCOMPARE(out.focus, kind.indexOf(QStringLiteral("rhclde")));
    }
    Clock::reset();
}

// A plan of two machines: A01 with the group row and three points of lubricant A (quotas 0.5, 0.5
// and 1.2; price 10), A02 with the group row and one point of lubricant B (quota 2; price 3.5);
// C has no price. One A point was executed with lubricant B and 1.5 of it.
void TstLubrication::oilUse()
{
    PlanBase p;
    const qint32 a01 = p.machine(QStringLiteral("A01"), p.shop);
    const qint32 a02 = p.machine(QStringLiteral("A02"), p.shop);
    p.exec(QStringLiteral("INSERT INTO rh_cldy (clnm,clbh,clmc,clph,dw,dj) VALUES (3,'01','机油','L-AN46','升',10), "
                          "(4,'02','黄油','3号','千克',3.5), (5,'03','齿轮油','','升',NULL)"));
    p.exec(QStringLiteral("INSERT INTO rhjh_ml (jhbh,jhsj) VALUES (1,'2024-04-30')"));
    const char *insert = "INSERT INTO rhjh_mx (jhbh,sbnm,rhdbh,rhclnm,rhclde,sjrhcl,sjrhyl,jcqk) VALUES (1,?,?,?,?,?,?,?)";
    const struct {
        qint32 m;
        const char *point;
        int material;
        double quota;
        int actual;
        double used;
        const char *status;
    } rows[] = {{a01, "00", 1, 0, 1, 0, "未实施"},    {a01, "0101", 3, 0.5, 3, 0.5, "未实施"},
                {a01, "0102", 3, 0.5, 4, 1.5, "已实施"}, {a01, "0103", 3, 1.2, 3, 1.2, "未实施"},
                {a02, "00", 1, 0, 1, 0, "未实施"},    {a02, "0101", 4, 2, 4, 2, "未实施"}};
    for (const auto &r : rows)
        p.exec(QString::fromLatin1(insert),
               {r.m, QLatin1String(r.point), r.material, r.quota, r.actual, r.used, QString::fromUtf8(r.status)});

    const auto lines = [&p] {
        QStringList out;
        for (const OilUseLine &l : readOilUseLines(p.db()))
            out << QStringLiteral("%1|%2|%3|%4").arg(l.clbh, QString::number(l.quantity.toDouble(), 'f', 2),
                                                    l.price.isNull() ? QString() : QString::number(l.price.toDouble(), 'f', 2),
                                                    l.cost.isNull() ? QString() : QString::number(l.cost.toDouble(), 'f', 2));
        return out;
    };
    // Planned: every row by its planned lubricant; the group rows make a line of no lubricant.
    QVERIFY(!fillOilUse(p.db(), OilUseSource::Planned, 1));
    QCOMPARE(lines(), (QStringList{"|0.00|0.00|0.00", "01|2.20|10.00|22.00", "02|2.00|3.50|7.00"}));
    QCOMPARE(readOilUseTotal(p.db()).toDouble(), 29.0);
    QCOMPARE(readOilUseRows(p.db(), 3).size(), 3);
    // Actual: the executed row alone, by its actual lubricant and quantity.
    QVERIFY(!fillOilUse(p.db(), OilUseSource::Actual, 1));
    QCOMPARE(lines(), QStringList{"02|1.50|3.50|5.25"});
    QCOMPARE(readOilUseRows(p.db(), 3).size(), 0);
    // A lubricant without a price: its line has no price and cost, and the total nothing.
    p.exec(QStringLiteral("UPDATE rhjh_mx SET sjrhcl=5"));
    QVERIFY(!fillOilUse(p.db(), OilUseSource::Actual, 1));
    QCOMPARE(lines(), QStringList{"03|1.50||"});
    QVERIFY(readOilUseTotal(p.db()).isNull());
}

QTEST_MAIN(TstLubrication)
#include "tst_lubrication.moc"
