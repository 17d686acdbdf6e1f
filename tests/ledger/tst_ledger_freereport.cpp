// Free reports without windows: the field catalogue against the caption table, the statements
// made from a report's structure, the definitions' life (template, new, rename, delete, captions,
// save, the reports other windows keep) and the layout of a report on the page.
#include "core/Database.h"
#include "core/Gbk.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "freereport/FreeReports.h"
#include "freereport/ReportCatalogue.h"
#include "freereport/ReportGeometry.h"
#include "freereport/ReportStatement.h"

#include <QSqlQuery>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::TempBase;

namespace {

// A report over the default captions printing `fields`.
FreeReport report(const QList<int> &fields, const QList<ReportTerm> &terms = {})
{
    // The captions are filled from the whole catalogue in its order, so captions[k] is always the
    // caption of catalogue field k, and `fields` holds catalogue indexes into that list; callers
    // overwrite single captions by index afterwards.
    FreeReport r;
    r.name = QStringLiteral("甲");
    r.fields = fields;
    for (const CatalogueField &f : reportCatalogue())
        r.captions << f.caption;
    r.terms = terms;
    return r;
}

// The rows of a statement, each row's columns joined by "|".
QStringList rowsOf(const QSqlDatabase &db, const SqlStatement &s)
{
    QStringList out;
    // A Null cell becomes an empty string through QVariant::toString, so a missing value shows as
    // nothing between two bars.
    for (const QVariantList &row : sql::readRows(db, s.sql, s.binds)) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The layout of the delivered defaults with their fonts, with lines exactly one size high.
FreeReport defaults(const QSqlDatabase &db)
{
    // Only the name is given, so every other column of both rows takes its column default; the two
    // rows are what readFreeReport needs to build a whole report, and its optional is dereferenced
    // because the rows were just written.
    mustExec(db, QStringLiteral("INSERT INTO Report (ReportName) VALUES ('默认')"));
    mustExec(db, QStringLiteral("INSERT INTO Correspond (ReportName) VALUES ('默认')"));
    return *readFreeReport(db, QStringLiteral("默认"));
}

// Builds the layout input shared by the layout tests: `bytes` gives the widest value of each
// printed field in GBK bytes, and rowCount 3 is what the footnote later prints as 共3台.
LayoutInput input(int paperWidth, const QList<std::optional<int>> &bytes)
{
    LayoutInput in;
    in.paperWidth = paperWidth;
    in.valueBytes = bytes;
    in.rowCount = 3;
    in.date = QStringLiteral("2003-05-01");
    // A text's height is its point size times 20, passed through wholeEven, so a 10-point line is
    // 200 high, the same unit the column widths and row heights use.
    in.textHeight = [](const PlacedText &t) { return wholeEven(t.size * 20); };
    return in;
}

// Returns the first text with that name, or nullptr; some callers check the result before use and
// others dereference it directly.
const PlacedText *placed(const QList<PlacedText> &texts, const QString &name)
{
    for (const PlacedText &t : texts) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

} // namespace

// Each slot is a separate QtTest function; a slot with a `_data` twin runs once per row that twin
// adds, reading the row through QFETCH.
class TstLedgerFreeReport : public QObject {
    Q_OBJECT
    // Four machines in two departments and one without, and the delivered layout defaults, for
    // the tests that only read.
    std::unique_ptr<TempBase> m_plant;
    // Read once in initTestCase; the layout tests copy it into a local report before changing
    // anything, so every test starts from the same delivered defaults.
    FreeReport m_defaults;

private Q_SLOTS:
    void initTestCase();
    void catalogueIsTheCaptionTable();
    void statementFromStructure();
    void clauseTexts();
    void conditionSelects_data();
    void conditionSelects();
    void storedStructureIsChecked();
    void templateNewRenameDelete();
    void newReportMakesMissingTemplate();
    void captionsAndSave();
    void designSaveKeepsOtherChanges();
    void reportsReachedOnlyAsRead_data();
    void reportsReachedOnlyAsRead();
    void assetChangeReport();
    void olderDatabaseGetsStructure();
    void columnWidths_data();
    void columnWidths();
    void styleAndPageTexts();
    void layoutAcrossTheWidth_data();
    void layoutAcrossTheWidth();
    void layoutHeightsAndRefusals();
};

// Runs once before every other slot; the machines and departments built here are read by
// catalogueIsTheCaptionTable and conditionSelects, which expect exactly this set.
void TstLedgerFreeReport::initTestCase()
{
    m_plant = std::make_unique<TempBase>();
    TempBase &tb = *m_plant;
    // The returned department ids become the machines' department; A1 goes to 01, A2 and A3 to 02.
    const qint64 d1 = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    const qint64 d2 = tb.addDepartment(QStringLiteral("02"), QStringLiteral("电工"));
    TempBase::Machine m{QStringLiteral("A1"), QStringLiteral("车床"), d1};
    m.value = 10000;
    tb.addMachine(m);
    // The fourth member set here is the value the SORT conditions match: A2 is FJZ and A3 is YGS,
    // so `SORT like 'Y%'` keeps A3 but not A2.
    m = {QStringLiteral("A2"), QStringLiteral("铣床"), d2, QStringLiteral("FJZ")};
    m.value = 20000;
    tb.addMachine(m);
    m = {QStringLiteral("A3"), QStringLiteral("刨床"), d2, QStringLiteral("YGS")};
    m.value = 30000;
    tb.addMachine(m);
    // Department 0 leaves A4 without a department, so it drops out of every statement that links
    // machines to departments, even though its SORT would meet the Y conditions.
    tb.addMachine(TempBase::Machine{QStringLiteral("A4"), QStringLiteral("钻床"), 0, QStringLiteral("YJZ")});
    m_defaults = defaults(tb.equipment());
}

void TstLedgerFreeReport::catalogueIsTheCaptionTable()
{
    QSqlDatabase db = m_plant->equipment();
    // Correspond: one column per catalogue field in its order, its default caption as column
    // default, ReportName last; every field a column of its table, text where the table says so.
    QStringList names, defaults;
    // SQLite's table_info gives one row per column in declared order; value 1 is the column name
    // and value 4 its default as SQL text.
    QSqlQuery q = sql::run(db, QStringLiteral("PRAGMA table_info(Correspond)"));
    while (q.next()) {
        names << q.value(1).toString();
        defaults << q.value(4).toString();
    }
    // One column per catalogue field plus the ReportName key, which must come last so that column
    // k matches catalogue field k.
    QCOMPARE(names.size(), kCatalogueSize + 1);
    QCOMPARE(names.last(), QStringLiteral("ReportName"));
    for (int k = 0; k < kCatalogueSize; ++k) {
        const CatalogueField &f = reportCatalogue().at(k);
        QCOMPARE(names.at(k), f.column);
        // SQLite reports a text default as a quoted literal, so a caption X is expected back as
        // 'X'.
        QCOMPARE(defaults.at(k), QLatin1Char('\'') + f.caption + QLatin1Char('\''));
        QSqlQuery t =
            sql::run(db, QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), {f.table, f.column});
        QVERIFY2(t.next(), qPrintable(f.column));
        // A field is text exactly when its column is declared TEXT; the two must agree in both
        // directions.
        QCOMPARE(t.value(0).toString() == QLatin1String("TEXT"), f.text);
    }
    // the positions the asset-change report prints
    const QStringList fixed{QStringLiteral("EQUIPMENTNO"), QStringLiteral("EQUIPMENTNAME"), QStringLiteral("VALUE"),
                            QStringLiteral("PUREVALUE"),   QStringLiteral("c1v1"),          QStringLiteral("c3p3")};
    // Catalogue positions of the six columns named above; assetChangeReport expects its printed
    // fields to start with 0, 1, 14 and 29 and to run from 41 to 46.
    const QList<int> at{0, 1, 14, 29, 41, 46};
    for (int i = 0; i < fixed.size(); ++i)
        QCOMPARE(cataloguePosition(fixed.at(i)), at.at(i));
}

void TstLedgerFreeReport::statementFromStructure()
{
    // A fresh database of its own, so the machines added here never mix with the shared plant.
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 d = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    // A machine name with an apostrophe, to show that the condition value travels as a bind rather
    // than inside the SQL text.
    tb.addMachine(TempBase::Machine{QStringLiteral("A2"), QStringLiteral("O'Brien车床"), d});
    tb.addMachine(TempBase::Machine{QStringLiteral("A1"), QStringLiteral("铣床"), d});
    // B9 has no department, so it appears in none of the expected row lists below.
    tb.addMachine(QStringLiteral("B9")); // no department

    // Captions are double-quoted aliases; a value with quotes is bound.
    FreeReport r = report({0, 1, 16}, {{QStringLiteral("and"), QStringLiteral("EQUIPMENTNAME"), QStringLiteral("like"),
                                        QStringLiteral("O'B*")}});
    // A caption with double quotes and a comma: the alias must double each inner quote, giving
    // "编号""x"", 1", and still parse as one column.
    r.captions[0] = QStringLiteral("编号\"x\", 1");
    r.order = {{QStringLiteral("EQUIPMENTNO"), false}};
    QString why;
    const std::optional<SqlStatement> s = reportStatement(r, &why);
    QVERIFY2(s, qPrintable(why));
    QVERIFY(s->sql.startsWith(QStringLiteral("SELECT basedata.\"EQUIPMENTNO\" AS \"编号\"\"x\"\", 1\", ")));
    QVERIFY(!s->sql.contains(QStringLiteral("O'B")));
    // Only A2 meets the condition; field 16 prints its department's name, which is why the third
    // cell is 机修.
    QCOMPARE(rowsOf(db, *s), QStringList{QStringLiteral("A2|O'Brien车床|机修")});

    // no condition: every machine with a department, in the order asked, then the ledger's
    r.terms.clear();
    // Without terms every machine with a department is listed, A1 before A2 by the requested
    // order, and B9 is left out.
    QCOMPARE(rowsOf(db, *reportStatement(r)),
             (QStringList{QStringLiteral("A1|铣床|机修"), QStringLiteral("A2|O'Brien车床|机修")}));
    r.order = {{QStringLiteral("EQUIPMENTNO"), true}};
    QCOMPARE(rowsOf(db, *reportStatement(r)).first(), QStringLiteral("A2|O'Brien车床|机修"));
    // the preview's keys come in the same order, and their rows by keys
    const QList<QVariantList> keys = sql::readRows(db, reportKeysStatement(r)->sql, reportKeysStatement(r)->binds);
    QCOMPARE(keys.size(), 2);
    const std::optional<SqlStatement> byKeys = reportRowsByKeys(r, {keys.at(1).at(0).toLongLong()});
    // Rows fetched by key start with the key itself, followed by the printed fields.
    QCOMPARE(rowsOf(db, *byKeys), QStringList{keys.at(1).at(0).toString() + QStringLiteral("|A1|铣床|机修")});

    // refusals: no field, an empty caption, two equal captions (letter case ignored)
    struct Refusal {
        QList<int> fields;
        int caption;
        QString text;
        QString why;
    };
    // Spaces only count as an empty caption; in the third case caption 0 is "A" and caption 2 is
    // "a", which collide because letter case is ignored, and the message names "a".
    const QList<Refusal> refusals{
        {{}, -1, {}, kNoPrintedFields},
        {{0, 1}, 1, QStringLiteral("  "), kEmptyCaption},
        {{0, 2}, 2, QStringLiteral("a"), duplicateCaptionMessage(QStringLiteral("a"))},
    };
    for (const Refusal &x : refusals) {
        FreeReport bad = report(x.fields);
        // Caption 0 is set for every case, and that is what makes the third case a duplicate.
        bad.captions[0] = QStringLiteral("A");
        if (x.caption >= 0)
            bad.captions[x.caption] = x.text;
        QVERIFY(!reportStatement(bad, &why));
        QCOMPARE(why, x.why);
    }
}

// The clause texts are plain text for the stored report rather than bound statements: values are
// written inline and captions stay unquoted unless they need quotes.
void TstLedgerFreeReport::clauseTexts()
{
    QStringList captions;
    for (const CatalogueField &f : reportCatalogue())
        captions << f.caption;
    QCOMPARE(selectClauseText({0, 1}, captions),
             QStringLiteral("select EQUIPMENTNO as 设备编号,EQUIPMENTNAME as 设备名称 from basedata,department where "
                            "basedata.bmnm=department.bmnm"));
    // A caption with a space and double quotes is quoted, with each inner quote doubled.
    captions[1] = QStringLiteral("名 \"称\"");
    QCOMPARE(
        selectClauseText({1}, captions),
        QStringLiteral(
            "select EQUIPMENTNAME as \"名 \"\"称\"\"\" from basedata,department where basedata.bmnm=department.bmnm"));
    // No printed field gives an empty select clause rather than a statement with no columns.
    QCOMPARE(selectClauseText({}, captions), QString());

    const QList<ReportTerm> terms{
        {QStringLiteral("and"), QStringLiteral("SORT"), QStringLiteral("like"), QStringLiteral("1%")},
        {QStringLiteral("or"), QStringLiteral("VALUE"), QStringLiteral(">"), QStringLiteral("1000")},
        {QStringLiteral("and"), QStringLiteral("WEIGHT"), QStringLiteral("="), QString()},
        {QStringLiteral("or"), QStringLiteral("REMARK"), QStringLiteral("="), QStringLiteral("it's")}};
    // Every term, the first one included, starts with its logic word, so the text begins with "
    // and ".
    QCOMPARE(whereClauseText(terms.mid(0, 1)), QStringLiteral(" and SORT like '1%'"));
    // A number value stays bare, an empty value becomes Null, and an apostrophe in text is
    // doubled, giving 'it''s'.
    QCOMPARE(whereClauseText(terms),
             QStringLiteral(" and SORT like '1%' or VALUE > 1000 and WEIGHT = Null or REMARK = 'it''s'"));
    QCOMPARE(orderClauseText({{QStringLiteral("EQUIPMENTNO"), false}}), QStringLiteral(" order by EQUIPMENTNO"));
    // An empty order gives an empty text, so no " order by" is appended.
    QCOMPARE(orderClauseText({}), QString());
}

void TstLedgerFreeReport::conditionSelects_data()
{
    QTest::addColumn<QList<ReportTerm>>("terms");
    QTest::addColumn<QStringList>("numbers");
    // Builds one term from plain strings; the operator goes through fromUtf8 and the value is
    // passed unchanged.
    auto t = [](const char *logic, const char *field, const char *op, const QString &value) {
        return ReportTerm{QString::fromLatin1(logic), QString::fromLatin1(field), QString::fromUtf8(op), value};
    };
    // Against the shared plant: A1 and A3 have SORT values starting with Y, A2 has FJZ, and A4 has
    // no department.
    QTest::newRow("like with %") << QList<ReportTerm>{t("and", "SORT", "like", QStringLiteral("Y%"))}
                                 << QStringList{QStringLiteral("A1"), QStringLiteral("A3")};
    // The value is matched as typed, with no wildcard added, so a bare "Y" matches no SORT value.
    QTest::newRow("like as typed, no prefix")
        << QList<ReportTerm>{t("and", "SORT", "like", QStringLiteral("Y"))} << QStringList{};
    // A? matches every two-character number; A4 would match too but has no department, so three
    // rows come back.
    QTest::newRow("* and ? turned") << QList<ReportTerm>{t("and", "EQUIPMENTNO", "like", QStringLiteral("A?"))}
                                    << QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    QTest::newRow("text ignores case") << QList<ReportTerm>{t("and", "SORT", "=", QStringLiteral("yjz"))}
                                       << QStringList{QStringLiteral("A1")};
    // VALUE is compared as a number: 20000 and 30000 pass, 10000 does not.
    QTest::newRow("number") << QList<ReportTerm>{t("and", "VALUE", ">=", QStringLiteral("20000"))}
                            << QStringList{QStringLiteral("A2"), QStringLiteral("A3")};
    // An empty number value becomes Null, and `= Null` is true for no row, so the list is empty.
    QTest::newRow("empty number is Null") << QList<ReportTerm>{t("and", "VALUE", "=", QString())} << QStringList{};
    // or: every machine that meets either term, once, with its own department
    QTest::newRow("or") << QList<ReportTerm>{t("and", "SORT", "=", QStringLiteral("FJZ")),
                                             t("or", "Depart", "=", QStringLiteral("机修"))}
                        << QStringList{QStringLiteral("A1"), QStringLiteral("A2")};
    // and binds before or, and the whole condition holds for the department link
    QTest::newRow("and before or") << QList<ReportTerm>{t("and", "VALUE", "<", QStringLiteral("0")),
                                                        t("or", "SORT", "like", QStringLiteral("Y*")),
                                                        t("and", "Depart", "=", QStringLiteral("电工"))}
                                   << QStringList{QStringLiteral("A3")};
}

void TstLedgerFreeReport::conditionSelects()
{
    QFETCH(QList<ReportTerm>, terms);
    QFETCH(QStringList, numbers);
    QSqlDatabase db = m_plant->equipment();

    // Only field 0, the machine number, is printed and sorted ascending, so each row is just the
    // number and the list can be compared in order.
    FreeReport r = report({0}, terms);
    r.order = {{QStringLiteral("EQUIPMENTNO"), false}};
    QString why;
    const std::optional<SqlStatement> s = reportStatement(r, &why);
    QVERIFY2(s, qPrintable(why));
    QCOMPARE(rowsOf(db, *s), numbers);
}

void TstLedgerFreeReport::storedStructureIsChecked()
{
    // terms and order come back as stored; names and operators outside their lists are refused
    const QList<ReportTerm> terms{
        {QStringLiteral("and"), QStringLiteral("SORT"), QStringLiteral("not like"), QStringLiteral("a\"b")},
        {QStringLiteral("or"), QStringLiteral("Depart"), QStringLiteral("<>"), QStringLiteral("x")}};
    // Terms written with termsText and read back with parseTerms must be equal, including "not
    // like" and a value containing a double quote.
    QCOMPARE(*parseTerms(termsText(terms)), terms);
    QCOMPARE(*parseOrder(orderText({{QStringLiteral("VALUE"), true}})),
             (QList<ReportOrder>{{QStringLiteral("VALUE"), true}}));
    // An empty stored text means no terms, not a refusal.
    QVERIFY(parseTerms(QString())->isEmpty());
    // Refused in turn: a field outside the catalogue's condition fields, an operator outside the
    // allowed list, an unknown logic word, and text that is no term list at all.
    for (const char *bad : {R"([{"logic":"and","field":"EQUIPMENTID","op":"=","value":"1"}])",
                            R"([{"logic":"and","field":"SORT","op":"= 1 or 1 =","value":"1"}])",
                            R"([{"logic":"xor","field":"SORT","op":"=","value":"1"}])", "select 1"})
        QVERIFY2(!parseTerms(QString::fromLatin1(bad)), bad);
    // An order field that is not a known column name refuses the whole order.
    QVERIFY(!parseOrder(QStringLiteral(R"([{"field":"SORT; DROP TABLE x"}])")));
    // a number term whose value is no number makes no statement
    QString why;
    // The refusal comes from reportStatement rather than from parsing, and it always comes with a
    // message.
    QVERIFY(!reportStatement(
        report({0}, {{QStringLiteral("and"), QStringLiteral("VALUE"), QStringLiteral(">"), QStringLiteral("1a")}}),
        &why));
    QVERIFY(!why.isEmpty());
}

void TstLedgerFreeReport::templateNewRenameDelete()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const FreeReports reports(db);
    DbError e;
    // the first opening adds the template to both tables, once
    QCOMPARE(reports.openNames(&e), QStringList{kTemplateReport});
    QCOMPARE(reports.openNames(&e), QStringList{kTemplateReport});
    QCOMPARE(count(db, QStringLiteral("Correspond")), 1);
    QCOMPARE(count(db, QStringLiteral("Report")), 1);

    // a new report is a copy of the template as the user designed it
    mustExec(
        db,
        QStringLiteral("UPDATE Report SET Cap1Text = '模板标题', \"6\" = 20, ConditionTerms = ? WHERE ReportName = ?"),
        {termsText({{QStringLiteral("and"), QStringLiteral("SORT"), QStringLiteral("="), QStringLiteral("Y")}}),
         kTemplateReport});
    // MODEL is catalogue field 2, so the new report's caption at index 2 must become 规格型号.
    mustExec(db, QStringLiteral("UPDATE Correspond SET MODEL = '规格型号' WHERE ReportName = ?"), {kTemplateReport});
    // These names exist only in Correspond, yet proposedName still skips them and proposes 报表3;
    // names() later lists neither, so the report list comes from Report.
    for (const char *n : {"报表1", "报表2"})
        mustExec(db, QStringLiteral("INSERT INTO Correspond (ReportName) VALUES (?)"), {QString::fromUtf8(n)});
    QCOMPARE(reports.proposedName(&e), QStringLiteral("报表3"));
    bool taken = true;
    // create returns ok with taken false on success; a refused name is also ok but sets taken.
    QVERIFY(reports.create(QStringLiteral("报表3"), &taken).ok());
    QVERIFY(!taken);
    const FreeReport made = *readFreeReport(db, QStringLiteral("报表3"));
    QCOMPARE(made.value(QStringLiteral("Cap1Text")).toString(), QStringLiteral("模板标题"));
    QCOMPARE(made.fields, (QList<int>{0, 1, 2, 3, 14, 16, 20}));
    QCOMPARE(made.captions.at(2), QStringLiteral("规格型号"));
    QCOMPARE(made.terms.size(), 1);
    QCOMPARE(reports.names(), (QStringList{kTemplateReport, QStringLiteral("报表3")}));
    // a name that exists (letter case ignored) is refused and nothing is written
    mustExec(db, QStringLiteral("INSERT INTO Report (ReportName) VALUES ('Abc')"));
    // Abc already exists, so aBC counts as taken; the call still reports ok, and no row is written
    // in either table.
    QVERIFY(reports.create(QStringLiteral("aBC"), &taken).ok());
    QVERIFY(taken);
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = 'aBC'")), 0);

    // rename: both tables; a name in use, its own included, is refused
    QVERIFY(reports.rename(QStringLiteral("报表3"), QStringLiteral("报表3"), &taken).ok());
    QVERIFY(taken);
    // The new name is stored exactly as given, surrounding spaces included, in both tables.
    QVERIFY(reports.rename(QStringLiteral("报表3"), QStringLiteral(" 设备清单 "), &taken).ok());
    QVERIFY(!taken);
    QCOMPARE(count(db, QStringLiteral("Report"), QStringLiteral("ReportName = ' 设备清单 '")), 1);
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = ' 设备清单 '")), 1);

    // delete: both tables
    QVERIFY(reports.remove(QStringLiteral(" 设备清单 ")).ok());
    QCOMPARE(count(db, QStringLiteral("Report"), QStringLiteral("ReportName = ' 设备清单 '")), 0);
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = ' 设备清单 '")), 0);
}

void TstLedgerFreeReport::newReportMakesMissingTemplate()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const FreeReports reports(db);
    // the template's Report row exists, its captions do not: they are made, and the new report
    // comes with both rows in the same step
    mustExec(db, QStringLiteral("INSERT INTO Report (ReportName, Cap1Text) VALUES (?, '旧模板')"), {kTemplateReport});
    QVERIFY(!reports.hasTemplate());
    bool taken = false;
    // create first makes the missing caption row, then copies the template: the new report takes
    // 旧模板 from the template's Report row and the default captions.
    QVERIFY(reports.create(QStringLiteral("新"), &taken).ok());
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = ?"), {kTemplateReport}), 1);
    QCOMPARE(count(db, QStringLiteral("Report"), QStringLiteral("ReportName = ?"), {kTemplateReport}), 1);
    QCOMPARE(readFreeReport(db, QStringLiteral("新"))->value(QStringLiteral("Cap1Text")).toString(),
             QStringLiteral("旧模板"));
    QCOMPARE(readFreeReport(db, QStringLiteral("新"))->captions.first(), QStringLiteral("设备编号"));

    // a failure half way leaves nothing behind
    mustExec(db, QStringLiteral("DELETE FROM Report WHERE ReportName = ?"), {kTemplateReport});
    // The trigger makes the Report insert for 半 fail after the template has already been removed
    // from Report, so create has to repair the template and then fail.
    mustExec(db, QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON Report WHEN NEW.ReportName = '半' "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QVERIFY(!reports.create(QStringLiteral("半"), &taken).ok());
    // After the failure neither the new report's captions nor a repaired template row remain, so
    // all of create's writes are undone together.
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = '半'")), 0);
    QCOMPARE(count(db, QStringLiteral("Report"), QStringLiteral("ReportName = ?"), {kTemplateReport}), 0);
}

void TstLedgerFreeReport::captionsAndSave()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const FreeReports reports(db);
    // Makes the template exist, so it can be read and changed below.
    reports.openNames();
    bool taken = false;
    ReportRead read;
    // The ReportRead records what was read, the captions among them; renameCaption and save
    // compare against it.
    readFreeReport(db, kTemplateReport, nullptr, &read);
    QList<FieldConflict> conflicts;
    // a caption of another field (letter case ignored) is refused; its own new one is stored
    QVERIFY(reports.renameCaption(kTemplateReport, 2, QStringLiteral("设备编号"), &read.captions, &taken, &conflicts).ok());
    QVERIFY(taken);
    // An apostrophe in a caption is stored verbatim in the MODEL column.
    QVERIFY(reports.renameCaption(kTemplateReport, 2, QStringLiteral("型 号'"), &read.captions, &taken, &conflicts).ok());
    QVERIFY(!taken);
    QCOMPARE(column(db, QStringLiteral("SELECT MODEL FROM Correspond")), QStringList{QStringLiteral("型 号'")});

    // save: layout, the printed fields with Null after the last, the structure and its clause
    // texts, the captions
    FreeReport shown = *readFreeReport(db, kTemplateReport, nullptr, &read);
    FreeReport r = shown;
    // shown moves to r only after a save with no error and no conflicts, so the next save compares
    // against what is really stored.
    const auto save = [&] {
        const DbError e = reports.save(shown, r, &read, &conflicts);
        if (e.ok() && conflicts.isEmpty())
            shown = r;
        return e;
    };
    r.layout[QStringLiteral("Cap2Text")] = QStringLiteral("二");
    r.captions[5] = QStringLiteral("国别");
    r.layout[QStringLiteral("SelectClause")] = selectClauseText({5, 0}, r.captions);
    r.fields = {5, 0};
    r.terms = {{QStringLiteral("and"), QStringLiteral("SORT"), QStringLiteral("="), QStringLiteral("Y")}};
    r.order = {{QStringLiteral("VALUE"), false}};
    QVERIFY(save().ok());
    QVERIFY(conflicts.isEmpty());
    const FreeReport back = *readFreeReport(db, kTemplateReport);
    QCOMPARE(back.fields, (QList<int>{5, 0}));
    QCOMPARE(back.value(QStringLiteral("Cap2Text")).toString(), QStringLiteral("二"));
    QCOMPARE(back.terms, r.terms);
    QCOMPARE(back.order, r.order);
    QCOMPARE(back.captions.at(5), QStringLiteral("国别"));
    QVERIFY(back.value(QStringLiteral("SelectClause"))
                .toString()
                .startsWith(QStringLiteral("select PRODUCEDNATIONALITY as 国别,")));

    // 39 fields fill "0" to "38"; a 40th is refused and nothing changes
    r.fields.clear();
    for (int k = 0; k < kMaxPrintedFields; ++k)
        r.fields << k;
    QVERIFY(save().ok());
    QCOMPARE(readFreeReport(db, kTemplateReport)->fields.size(), kMaxPrintedFields);
    r.fields << 39;
    QVERIFY(!save().ok());
    QCOMPARE(readFreeReport(db, kTemplateReport)->fields.size(), kMaxPrintedFields);

    // a report deleted in the meantime is said so, and no captions are written
    r.fields.removeLast();
    // The template is removed from both tables and only a caption row comes back, so the Report
    // row read earlier is gone.
    reports.remove(kTemplateReport);
    mustExec(db, QStringLiteral("INSERT INTO Correspond (ReportName) VALUES (?)"), {kTemplateReport});
    r.captions[5] = QStringLiteral("国家");
    const DbError e = save();
    // The save reports the row as gone, and the caption stays at its column default instead of the
    // new 国家.
    QCOMPARE(e.text, kRowGoneText);
    QCOMPARE(column(db, QStringLiteral("SELECT PRODUCEDNATIONALITY FROM Correspond")),
             QStringList{QStringLiteral("生产国别")});
}

// Another program writes the report while the design window shows it (the search keeps its
// report's machines, another designer its titles): a save writes only what the user changed; the
// printed fields are one list, named whole when both sides changed it.
void TstLedgerFreeReport::designSaveKeepsOtherChanges()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const FreeReports reports(db);
    reports.openNames();
    ReportRead read;
    FreeReport shown = *readFreeReport(db, kTemplateReport, nullptr, &read);
    FreeReport r = shown;
    DbError e;
    // A second connection to the same file plays the other program, which writes between this
    // window's read and its save.
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(other.db(), QStringLiteral("UPDATE Report SET Cap1Text = '他', FoundMachines = 1"));
    mustExec(other.db(), QStringLiteral("UPDATE Correspond SET MODEL = '机型'"));
    r.layout[QStringLiteral("Cap2Text")] = QStringLiteral("二");
    r.captions[0] = QStringLiteral("编号");
    QList<FieldConflict> conflicts;
    // Window and other program changed different things, so both survive: Cap1Text and
    // FoundMachines from the other side, Cap2Text and caption 0 from the window.
    QVERIFY(reports.save(shown, r, &read, &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(column(db, QStringLiteral("SELECT Cap1Text || '|' || Cap2Text || '|' || FoundMachines FROM Report")),
             QStringList{QStringLiteral("他|二|1")});
    QCOMPARE(column(db, QStringLiteral("SELECT EQUIPMENTNO || '|' || MODEL FROM Correspond")), QStringList{QStringLiteral("编号|机型")});
    shown = r;

    // The other side now stores only field 14 and a new Cap2Text, while the window changes both
    // the fields and Cap2Text, so both sides touched the same values.
    mustExec(other.db(), QStringLiteral("UPDATE Report SET \"0\" = 14, \"1\" = NULL, Cap2Text = '另'"));
    r.fields = {2, 3};
    r.layout[QStringLiteral("Cap2Text")] = QStringLiteral("三");
    QVERIFY(reports.save(shown, r, &read, &conflicts).ok());
    QStringList named;
    for (const FieldConflict &c : conflicts)
        named << c.caption + QLatin1Char(':') + c.stored.toString() + QLatin1Char('>') + c.value.toString();
    // Each conflict gives its caption, the stored value and the window's value; the printed fields
    // are reported as one entry.
    QCOMPARE(named, (QStringList{QStringLiteral("标题二:另>三"), QStringLiteral("打印字段:原值>型号、规格")}));
    // With conflicts outstanding the save writes nothing, and the other side's single field
    // remains.
    QCOMPARE(readFreeReport(db, kTemplateReport)->fields, QList<int>{14}); // nothing written
    // Once settle has been called with these conflicts and false, the same save passes and writes
    // both the fields and Cap2Text.
    read.report.settle(conflicts, false);
    QVERIFY(reports.save(shown, r, &read, &conflicts).ok());
    QVERIFY(conflicts.isEmpty());
    QCOMPARE(readFreeReport(db, kTemplateReport)->fields, (QList<int>{2, 3}));
    QCOMPARE(readFreeReport(db, kTemplateReport)->value(QStringLiteral("Cap2Text")).toString(), QStringLiteral("三"));
}

void TstLedgerFreeReport::reportsReachedOnlyAsRead_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("other"); // another program, between the window's read and its write
    const struct {
        const char *name;
        const char *sql;
    } others[] = {
        {"deleted", "DELETE FROM Report WHERE ReportName = '甲'"},
        {"renamed", "UPDATE Report SET ReportName = '甲改' WHERE ReportName = '甲'"},
        {"name given to another report",
         "UPDATE Report SET ReportName = CASE ReportName WHEN '甲' THEN '甲改' ELSE '甲' END WHERE ReportName IN ('甲', '乙')"},
        {"deleted, its rowid given to a new report",
         "REPLACE INTO Report (rowid, ReportName) SELECT rowid, '丙' FROM Report WHERE ReportName = '甲'"},
    };
    // Each of the four actions meets each of the four changes, giving sixteen rows.
    for (const char *action : {"rename", "delete", "save", "field caption"}) {
        for (const auto &o : others)
            QTest::addRow("%s, %s", action, o.name) << QString::fromLatin1(action) << QString::fromUtf8(o.sql);
    }
}

// A window read report 甲 (its rowid and name); another program changes the reports: renaming,
// deleting or saving 甲, or renaming one of its fields, reaches no other report; the one text,
// and nothing is written.
void TstLedgerFreeReport::reportsReachedOnlyAsRead()
{
    QFETCH(QString, action);
    QFETCH(QString, other);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    const FreeReports reports(db);
    reports.openNames();
    bool taken = false;
    // DbError's operator! holds when there is no error, so both creates have to succeed.
    QVERIFY(!reports.create(QStringLiteral("甲"), &taken) && !reports.create(QStringLiteral("乙"), &taken));
    DbError e;
    ReportRead read;
    // The window's read keeps 甲's rowid, and every action below is tied to that rowid as well as
    // to the name.
    const FreeReport shown = *readFreeReport(db, QStringLiteral("甲"), &e, &read);
    QVERIFY(read.rowid > 0);
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), other);
    // A snapshot of both tables, with rowid, name and one value per row, taken after the other
    // program's change and compared after the action.
    const auto tables = [&] {
        return column(db, QStringLiteral("SELECT rowid || '|' || ifnull(ReportName, '') || '|' || ifnull(Cap1Text, '') FROM Report"))
            + column(db, QStringLiteral("SELECT rowid || '|' || ifnull(ReportName, '') || '|' || ifnull(MODEL, '') FROM Correspond"));
    };
    const QStringList before = tables();

    QList<FieldConflict> conflicts;
    if (action == QLatin1String("rename")) {
        e = reports.rename(QStringLiteral("甲"), QStringLiteral("丁"), &taken, read.rowid);
    } else if (action == QLatin1String("delete")) {
        e = reports.remove(QStringLiteral("甲"), read.rowid);
    } else if (action == QLatin1String("save")) {
        FreeReport typed = shown;
        typed.layout.insert(QStringLiteral("Cap1Text"), QStringLiteral("月报"));
        e = reports.save(shown, typed, &read, &conflicts);
    } else {
        e = reports.renameCaption(QStringLiteral("甲"), 2, QStringLiteral("机型"), &read.captions, &taken, &conflicts, read.rowid);
    }
    // Whichever change came between, the action must find its row gone, return that one text, and
    // leave both tables exactly as they were.
    QVERIFY2(e.isRowGone(), qPrintable(e.text));
    QCOMPARE(e.text, kRowGoneText);
    QVERIFY(!taken && conflicts.isEmpty());
    QCOMPARE(tables(), before);
}

void TstLedgerFreeReport::assetChangeReport()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 d = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    tb.addMachine(QStringLiteral("A1"), d);
    // B1 has no department, yet the asset-change report lists it, so its statement gives two rows.
    tb.addMachine(QStringLiteral("B1")); // no department: the asset changes list it too
    const FreeReports reports(db);
    // keep writes the asset-change report when no report of that name exists.
    QVERIFY(reports.keep(ledger::assetChangeReport()).ok());
    FreeReport r = *readFreeReport(db, kAssetChangeReport);
    QCOMPARE(r.fields, (QList<int>{0, 1, 14, 29, 41, 42, 43, 44, 45, 46}));
    QCOMPARE(r.value(QStringLiteral("Cap1Text")).toString(), kAssetChangeReport);
    QVERIFY(r.value(QStringLiteral("SelectClause")).toString().contains(QStringLiteral("purevalue as  净值")));
    QCOMPARE(rowsOf(db, *reportStatement(r)).size(), 2);
    // One column per printed field, ten in all.
    QCOMPARE(sql::readRows(db, reportStatement(r)->sql, reportStatement(r)->binds).first().size(), 10);

    // kept as the user left it; renamed, the next print makes a new one
    mustExec(db, QStringLiteral("UPDATE Report SET Cap1Text = '改过'"));
    // keep leaves an existing report alone, so the user's Cap1Text survives.
    QVERIFY(reports.keep(ledger::assetChangeReport()).ok());
    QCOMPARE(column(db, QStringLiteral("SELECT Cap1Text FROM Report")), QStringList{QStringLiteral("改过")});
    bool taken = false;
    // Once renamed, the name is free, so keep makes a second report and Correspond holds two rows.
    reports.rename(kAssetChangeReport, QStringLiteral("旧变更"), &taken);
    QVERIFY(reports.keep(ledger::assetChangeReport()).ok());
    QCOMPARE(reports.names(), (QStringList{QStringLiteral("旧变更"), kAssetChangeReport}));
    QCOMPARE(count(db, QStringLiteral("Correspond")), 2);
}

void TstLedgerFreeReport::olderDatabaseGetsStructure()
{
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    // Removes what the structure step adds, giving the shape of an older database with one report
    // row.
    mustExec(db, QStringLiteral("ALTER TABLE Report DROP COLUMN ConditionTerms"));
    mustExec(db, QStringLiteral("ALTER TABLE Report DROP COLUMN JoinDepartment"));
    mustExec(db, QStringLiteral("ALTER TABLE Report DROP COLUMN FoundMachines"));
    mustExec(db, QStringLiteral("DROP TABLE FoundMachines"));
    mustExec(db, QStringLiteral("INSERT INTO Report (ReportName) VALUES ('旧')"));
    const FreeReports reports(db);
    // A second prepare must succeed on a database that is already prepared.
    QVERIFY(reports.prepare().ok());
    QVERIFY(reports.prepare().ok());
    // The added columns give the old row a Null ConditionTerms, JoinDepartment 1 and FoundMachines
    // 0, so the check reads "none10".
    QCOMPARE(column(db, QStringLiteral("SELECT COALESCE(ConditionTerms, 'none') || JoinDepartment || FoundMachines FROM Report")),
             QStringList{QStringLiteral("none10")});
    QCOMPARE(count(db, QStringLiteral("FoundMachines")), 0);
    const QString places = QStringLiteral("SELECT name FROM pragma_table_info('FoundMachines') WHERE name = 'Position'");
    QCOMPARE(column(db, places).size(), 1);
    // the found machines of a database made before they kept their places get the column
    mustExec(db, QStringLiteral("DROP TABLE FoundMachines"));
    mustExec(db, QStringLiteral("CREATE TABLE FoundMachines (EQUIPMENTID INTEGER PRIMARY KEY)"));
    mustExec(db, QStringLiteral("INSERT INTO FoundMachines VALUES (7)"));
    QVERIFY(reports.prepare().ok());
    QCOMPARE(column(db, QStringLiteral("SELECT EQUIPMENTID || '|' || COALESCE(Position, 'none') FROM FoundMachines")),
             QStringList{QStringLiteral("7|none")});
}

void TstLedgerFreeReport::columnWidths_data()
{
    QTest::addColumn<QString>("caption");
    // Widths come out in the same unit as the text heights: characters times points times 20.
    QTest::addColumn<QStringList>("values"); // empty: every value Null
    QTest::addColumn<double>("headSize");
    QTest::addColumn<double>("bodySize");
    QTest::addColumn<int>("width");
    // The expected numbers agree with (bytes + 2) / 2 characters at the larger of the two widths:
    // 8 caption bytes give 5 × 10 × 20 = 1000, ahead of the value's (5 + 2) / 2.
    QTest::newRow("caption wider") << QStringLiteral("设备编号") << QStringList{QStringLiteral("A1234")} << 10.0 << 9.0
                                   << 1000;
    QTest::newRow("value wider") << QStringLiteral("号") << QStringList{QStringLiteral("A1234")} << 10.0 << 9.0 << 720;
    QTest::newRow("all Null") << QStringLiteral("设备编号") << QStringList{} << 10.0 << 9.0 << 1000;
    // The widest value, 卧式车床, is 8 GBK bytes, giving 5 characters; the 10.5-point size counts as
    // 10, which matches 5 × 10 × 20.
    QTest::newRow("Chinese value, halves even")
        << QStringLiteral("名称") << QStringList{QStringLiteral("车床"), QStringLiteral("卧式车床")} << 10.5 << 10.5
        << 5 * 10 * 20;
    // Three bytes give 2.5 characters, counted as 2, and 12.5 points count as 12, giving 480; the
    // caption x gives 2 × 9 × 20 = 360, which is smaller.
    QTest::newRow("odd bytes") << QStringLiteral("x") << QStringList{QStringLiteral("abc")} << 9.0 << 12.5
                               << 2 * 12 * 20;
}

void TstLedgerFreeReport::columnWidths()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, values);
    QFETCH(double, headSize);
    QFETCH(double, bodySize);
    QFETCH(int, width);
    // Stays empty when there are no values, the all-Null case, so only the caption decides the
    // width.
    std::optional<int> widest;
    for (const QString &v : values)
        widest = std::max(widest.value_or(0), gbkLength(v));
    QCOMPARE(columnWidth(gbkLength(caption), widest, headSize, bodySize), width);
}

void TstLedgerFreeReport::styleAndPageTexts()
{
    // Alignment names map to codes 0, 1 and 2; any other name has no code.
    QCOMPARE(alignmentCode(QStringLiteral("左对齐")), std::optional<int>(0));
    QCOMPARE(alignmentCode(QStringLiteral("右对齐")), std::optional<int>(1));
    QCOMPARE(alignmentCode(QStringLiteral("居中")), std::optional<int>(2));
    QVERIFY(!alignmentCode(QStringLiteral("中")));
    // The style name sets bold and italic separately; an empty name gives no style at all.
    QVERIFY(fontStyle(QStringLiteral("斜粗体"))->bold && fontStyle(QStringLiteral("斜粗体"))->italic);
    QVERIFY(!fontStyle(QStringLiteral("斜体"))->bold && fontStyle(QStringLiteral("斜体"))->italic);
    QVERIFY(!fontStyle(QStringLiteral("粗体"))->italic && !fontStyle(QStringLiteral("规则"))->bold);
    QVERIFY(!fontStyle(QString()));

    QCOMPARE(pageNumberText(QStringLiteral("#")), QStringLiteral("%p"));
    QCOMPARE(pageNumberText(QStringLiteral("第#页")), QStringLiteral("第%p页"));
    // The first # becomes the current page and the second the page count, with a space inserted
    // before 共.
    QCOMPARE(pageNumberText(QStringLiteral("第#页共#页")), QStringLiteral("第%p页 共%P页"));
    // A Null setting falls back to the page number alone.
    QCOMPARE(pageNumberText(QVariant()), QStringLiteral("%p"));
    QCOMPARE(footnoteText(QStringLiteral("统计记录"), 12, QStringLiteral("2003-05-01")), QStringLiteral("共12台"));
    QCOMPARE(footnoteText(QStringLiteral("插入日期"), 12, QStringLiteral("2003-05-01")),
             QStringLiteral("日期：2003-05-01"));
    // Both keywords give both parts, the count first, joined by one space; a Null setting gives no
    // footnote.
    QCOMPARE(footnoteText(QStringLiteral("统计记录插入日期"), 12, QStringLiteral("2003-05-01")),
             QStringLiteral("共12台 日期：2003-05-01"));
    QCOMPARE(footnoteText(QVariant(), 12, QStringLiteral("2003-05-01")), QString());
}

void TstLedgerFreeReport::layoutAcrossTheWidth_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("left");
    // The table is 6000 wide on 11000, so centring leaves (11000 − 6000) / 2 = 2500 on the left
    // and right alignment leaves 5000.
    QTest::newRow("居中") << QStringLiteral("居中") << 2500;
    QTest::newRow("右对齐") << QStringLiteral("右对齐") << 5000;
    QTest::newRow("左对齐") << QStringLiteral("左对齐") << 0;
    // An alignment name without a code places the table as left alignment does.
    QTest::newRow("other") << QStringLiteral("两端") << 0;
}

void TstLedgerFreeReport::layoutAcrossTheWidth()
{
    QFETCH(QString, align);
    QFETCH(int, left);
    FreeReport r = m_defaults;
    // W = 11000 (paper 11000, no margins); two columns of 3000 (values of 28 bytes in 10 points)
    for (const char *c : {"LeftMargin", "RightMargin", "WidthAdd"})
        r.layout[QString::fromLatin1(c)] = 0;
    r.layout[QStringLiteral("BodyFontSize")] = 10;
    r.layout[QStringLiteral("TableAlign")] = align;
    r.layout[QStringLiteral("Cap1Text")] = QStringLiteral("一");
    r.layout[QStringLiteral("Cap2Text")] = QStringLiteral("二");
    r.layout[QStringLiteral("Foot1Text")] = QStringLiteral("脚一");
    r.layout[QStringLiteral("Foot2Text")] = QStringLiteral("脚二");
    r.layout[QStringLiteral("isjiao")] = 1;
    r.fields = {0, 1};
    QString why;
    const std::optional<FreeReportLayout> l = layoutFreeReport(r, input(11000, {28, 28}), &why);
    QVERIFY2(l, qPrintable(why));
    QCOMPARE(l->printableWidth, 11000);
    // Each 28-byte value column at 10 points is 3000 wide, so the two columns make 6000.
    QCOMPARE(l->tableWidth, 6000);
    QCOMPARE(l->left, left);
    QList<PlacedText> lines = l->header.mid(0, 3) + l->pageFooter + l->reportFooter;
    QCOMPARE(lines.size(), 6); // two titles, the page number, two footers, the footnote
    for (const PlacedText &t : lines) {
        QCOMPARE(t.left, left);
        QCOMPARE(t.width, 6000);
    }
    // The second heading and the second cell start one column width, 3000, right of the table's
    // left edge.
    QCOMPARE(placed(l->header, QStringLiteral("Label1"))->left, left);
    QCOMPARE(placed(l->header, QStringLiteral("Label2"))->left, left + 3000);
    QCOMPARE(l->cells.at(1).left, left + 3000);
    // A cell names the field by its caption, here the default caption of catalogue field 1.
    QCOMPARE(l->cells.at(1).field, QStringLiteral("设备名称"));
    // rowCount 3 from input() appears in the footnote.
    QCOMPARE(l->reportFooter.first().text, QStringLiteral("共3台"));
}

void TstLedgerFreeReport::layoutHeightsAndRefusals()
{
    FreeReport r = m_defaults;
    r.fields = {0};
    r.layout[QStringLiteral("BodyFontSize")] = 10;
    // With chardown 0, only the row factor decides the row height.
    r.layout[QStringLiteral("chardown")] = 0;
    // the row factor: hwscale / 100 with halves to even (149: one body size, 150: two)
    for (const auto &[scale, height] :
         {std::pair{QVariant(149), 200}, std::pair{QVariant(150), 400}, std::pair{QVariant(), 200}}) {
        r.layout[QStringLiteral("hwscale")] = scale;
        QCOMPARE(layoutFreeReport(r, input(12000, {5}))->rowHeight, height);
    }
    // titles, page number and headings stand one below the other
    r.layout[QStringLiteral("Cap1Text")] = QStringLiteral("一");
    r.layout[QStringLiteral("Cap2Text")] = QStringLiteral("二");
    const FreeReportLayout l = *layoutFreeReport(r, input(12000, {5}));
    int bottom = 0;
    // Each text must start at or below the bottom of the previous one, and the header's height
    // must end at the last one's bottom.
    for (const QString &name : {QStringLiteral("lblHeader1"), QStringLiteral("lblHeader2"),
                                QStringLiteral("lblpagecode"), QStringLiteral("Label1")}) {
        const PlacedText *t = placed(l.header, name);
        QVERIFY2(t && t->top >= bottom, qPrintable(name));
        bottom = t->top + t->height;
    }
    QCOMPARE(l.headerHeight, bottom);

    QString why;
    // Paper 1000 wide is narrower than this table, so the layout is refused.
    QVERIFY(!layoutFreeReport(r, input(1000, {5}), &why));
    QCOMPARE(why, kTableTooWide);
    // A Null WidthAdd refuses the layout rather than counting as zero.
    r.layout[QStringLiteral("WidthAdd")] = QVariant();
    QVERIFY(!layoutFreeReport(r, input(12000, {5}), &why));
    QCOMPARE(why, kNullUsed);
    r.layout[QStringLiteral("WidthAdd")] = 0;
    // An unknown font style does not stop the layout; it only adds one warning.
    r.layout[QStringLiteral("HeadFontStyle")] = QStringLiteral("花体");
    QCOMPARE(layoutFreeReport(r, input(12000, {5}))->warnings, QStringList{kBadFontStyle});
}

// Runs the slots under a QCoreApplication, with no GUI objects.
QTEST_GUILESS_MAIN(TstLedgerFreeReport)
#include "tst_ledger_freereport.moc"
