// The report layer (formats, margins, data commands, layout and pages, PDF output) and the
// notices of `tarvel`'s report viewer.
#include "fixture/TempBase.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "report/DataEnvironment.h"
#include "report/Format.h"
#include "report/Layout.h"
#include "report/PageSettings.h"
#include "report/Render.h"
#include "reports/DataEnvironment1.h"
#include "reports/Form_print_preview.h"
#include "reports/Notices.h"
#include "reports/PrintOptionsWindow.h"
#include "openers/PlanWindows.h"
#include "shell/Submain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;
using namespace qorva::report;
using namespace qorva::test;

namespace {

// A plant with two departments, three machines and one month of every kind the notices read.
struct Plant {
    TempBase base;
    QSqlDatabase db;
    qint64 lathe = 0, mill = 0, press = 0;

    // base is declared before db, so it is built first and base.equipment() can hand its
    // connection to db in the initializer list; swapping the two members would read an unbuilt
    // base.
    Plant() : db(base.equipment())
    {
        const qint64 d1 = base.addDepartment(QStringLiteral("01"), QStringLiteral("机加车间"));
        // The apostrophe in this department name shows whether a notice binds the department as a
        // value or pastes it into SQL, where the quote would break the statement.
        const qint64 d2 = base.addDepartment(QStringLiteral("02"), QStringLiteral("O'Neil"));
        // The lathe is numbered C-002 but added before the mill (C-001), so a notice sorted by
        // machine number must reorder them against insertion order.
        lathe = base.addMachine(TempBase::Machine{QStringLiteral("C-002"), QStringLiteral("普通车床"), d1});
        mill = base.addMachine(TempBase::Machine{QStringLiteral("C-001"), QStringLiteral("立式铣床"), d1});
        press = base.addMachine(TempBase::Machine{QStringLiteral("Y-001"), QStringLiteral("液压机"), d2});
        // Model and pattern become the machine number with an M or P in front, so the lathe shows
        // MC-002 and PC-002, as the notice texts below expect.
        mustExec(db, QStringLiteral("UPDATE basedata SET MODEL='M' || EQUIPMENTNO, PATTERN='P' || EQUIPMENTNO"));
        // Both plan headers get plan 1 with month date 2024-03-31, which the notices print as
        // 2024年3月; the byjh headers are inserted only by the tests that need them.
        for (const char *t : {"djjh_ml", "whqk_ml"})
            mustExec(db, QStringLiteral("INSERT INTO %1 (jhbh, jhsj, bz) VALUES (1, '2024-03-31', '')").arg(QLatin1String(t)));
    }

    // Adds one checkpoint row to plan 1; its name and requirement text carry the checkpoint number
    // so each row can be told apart in a layout, and the status defaults to not carried out.
    void checkpoint(qint64 machine, const QString &dept, const QString &no, const QString &status = QStringLiteral("未实施"))
    {
        mustExec(db,
                 QStringLiteral("INSERT INTO djjh_mx (jhbh, sbnm, sybm, jcdbh, jcdmc, jczq, dw, jcyq, zrz, jhjcsj, jcqk) "
                                "VALUES (1, ?, ?, ?, ?, 1, '月', ?, '张三', '2024-03-15', ?)"),
                 {machine, dept, no, QStringLiteral("检查点") + no, QStringLiteral("要求") + no, status});
    }

    // Adds one machine's intactness row and one item row per entry of items, all under plan 1.
    void intactness(qint64 machine, const QString &dept, const QString &wh, const QString &zt, const QStringList &items)
    {
        mustExec(db,
                 QStringLiteral("INSERT INTO whqk_mx (jhbh, sbnm, sybm, wh, zt, bz) VALUES (1, ?, ?, ?, ?, '说明')"),
                 {machine, dept, wh, zt});
        for (const QString &item : items) {
            // Each item's result comes from its number's length: a four-character number such as
            // 0101 gets 否 and score 8, a two-character one such as 01 gets 是 and score 4.
            mustExec(db,
                     QStringLiteral("INSERT INTO whqk_qk (jhbh, sbnm, xmbh, xmmc, whbz, wh, fs, bz) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
                     {machine, item, QStringLiteral("项目") + item, QStringLiteral("标准") + item,
                      item.size() == 4 ? QStringLiteral("否") : QStringLiteral("是"), item.size() * 2, QStringLiteral("说明") + item});
        }
    }
};

// Returns one field of every row as text, in row order, so a test can compare a whole sort order
// with one QStringList.
QStringList column(const RowSet &rows, const QString &name)
{
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        out << rows.value(r, name).toString();
    return out;
}

// A plain list of `n` rows with one long text, for the page tests.
Report listReport(int n)
{
    Report r;
    r.name = QStringLiteral("清单");
    // The title sits in the page header, whose 600-twip height is repeated on each page, so every
    // page starts with the title and then the column heading.
    r.pageHeader.labels << Label{QStringLiteral("Labelbt"), QStringLiteral("设备清单"), {}, {}, 0, 0, 0, Align::Center, 15.75, true};
    r.pageHeader.height = 600;
    // The kPageOfPages text with pageNumbers set is expected to print as 第 x 页 共 y 页 in the
    // 400-twip page footer.
    Label pages{QStringLiteral("page"), kPageOfPages, {}, {}, 0, 100, 0, Align::Center};
    pages.pageNumbers = true;
    r.pageFooter.labels << pages;
    r.pageFooter.height = 400;
    // The report footer belongs only after the last row, so the page test finds it on the last
    // page and never on the first.
    r.reportFooter.labels << Label{{}, QStringLiteral("制表：张三"), {}, {}, 0, 200, 0, Align::Left};
    r.columns << Column{QStringLiteral("no"), QStringLiteral("编号"), 1500, Align::Left, {}, {}}
              << Column{QStringLiteral("text"), QStringLiteral("说明"), 3000, Align::Left, {}, {}};
    QList<QVariantList> rows;
    // Numbers are padded to three digits (N001 to N120), so the pattern N\d{3} matches each row
    // exactly once when rows are counted.
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("短")};
    // An empty report has no row 0 to overwrite, so the long text is set only when n is positive.
    if (n > 0)
        rows[0][1] = QStringLiteral("这是一段很长的说明文字，它在单元格里放不下，必须折行显示，而且一个字也不能丢掉。结尾");
    r.rows = RowSet({QStringLiteral("no"), QStringLiteral("text")}, rows);
    return r;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // pdftotext writes the extracted text to standard output when given "-" as the output file;
    // -enc UTF-8 keeps the CJK text readable by fromUtf8.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds; if the tool fails or times out, the result is whatever output was
    // read, possibly an empty string.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Removes all whitespace, so checks ignore where pdftotext puts spaces and line breaks between
// wrapped pieces.
QString squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// A print option window as the viewer sees it: il_id, the department list and option buttons.
class FakePrintOptions : public QDialog, public tarvel::PrintOptionsWindow {
public:
    // The viewer looks up its options by window object name and combo box name, and each test
    // passes the pair its caller tag needs, such as Form_djjh_print with Combo1.
    FakePrintOptions(const QString &formName, const QString &combo, const QStringList &departments, QWidget *owner = nullptr)
        : QDialog(owner)
    {
        setObjectName(formName);
        box = new QComboBox(this);
        box->setObjectName(combo);
        box->addItems(departments);
    }
    // Owned by the dialog through its parent; tests set its current index to choose the department
    // the notice prints.
    QComboBox *box;
};

class FakeMaintenancePlan : public QDialog, public tarvel::MaintenancePlanWindow {
public:
    // Only the object name and il_id matter here; the two overrides below do nothing, so the
    // viewer can find the window without loading a plan.
    explicit FakeMaintenancePlan(const QString &formName) { setObjectName(formName); }
    void retrieve_jhmx(qint32) override {}
    void Adodc_jh_find(qint32) override {}
};

} // namespace

class TstReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formats_data();
    void formats();
    void marginTwips_data();
    void marginTwips();
    void marginsFromYebianju();
    void dataEnvironment();
    void pagesAndPageNumbers();
    void groupsTotalsAndHeadings();
    void spotInspectionNotice();
    void intactnessNoticeWithItems();
    void maintenanceExecutionNoticeWithPlanDayAndRemarks();
    void viewerShowsNoticeAsPdf();
    void viewerFindsPlanWindowAndRefusesUnknownTag();
};

void TstReport::formats_data()
{
    // Each row gives a value, a format string and the exact text formatValue must return.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // A null value prints as empty text even with a numeric format.
    QTest::newRow("null") << QVariant() << QStringLiteral("0.00") << QString();
    QTest::newRow("whole real as is") << QVariant(12.0) << QString() << QStringLiteral("12");
    // 2.675 is stored in binary as slightly less than 2.675, so plain rounding would give 2.67;
    // the expected 2.68 requires halves to round away from zero as printed.
    QTest::newRow("half away, as printed") << QVariant(2.675) << QStringLiteral("0.00") << QStringLiteral("2.68");
    // Away from zero on the negative side too: -2.5 becomes -3, not -2.
    QTest::newRow("negative half") << QVariant(-2.5) << QStringLiteral("0") << QStringLiteral("-3");
    // The quoted ￥ is copied literally, and #,##0.00 adds thousands separators and two decimals:
    // 1234567.5 becomes ￥1,234,567.50.
    QTest::newRow("money") << QVariant(1234567.5) << QStringLiteral("\"￥\"#,##0.00") << QStringLiteral("￥1,234,567.50");
    // The percent sign multiplies by 100 first: 12.345 then rounds half away to 12.35%.
    QTest::newRow("percent") << QVariant(0.12345) << QStringLiteral("0.00%") << QStringLiteral("12.35%");
    QTest::newRow("count with words") << QVariant(7) << QStringLiteral("共0台") << QStringLiteral("共7台");
    // Text that reads as a date is reformatted, with both dash and dot separators; 2024.3 is not a
    // full date and is returned unchanged.
    QTest::newRow("date text") << QVariant(QStringLiteral("2024-03-31")) << QStringLiteral("yyyy年M月") << QStringLiteral("2024年3月");
    QTest::newRow("dotted date") << QVariant(QStringLiteral("2024.03.05")) << QStringLiteral("yyyy-MM-dd") << QStringLiteral("2024-03-05");
    QTest::newRow("not a date") << QVariant(QStringLiteral("2024.3")) << QStringLiteral("yyyy-MM-dd") << QStringLiteral("2024.3");
    // A nonzero value picks the first word of the 是/否 pair.
    QTest::newRow("yes") << QVariant(1) << QStringLiteral("是/否") << QStringLiteral("是");
}

void TstReport::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(formatValue(value, format), text);
}

void TstReport::marginTwips_data()
{
    QTest::addColumn<double>("mm");
    QTest::addColumn<bool>("halfUp");
    QTest::addColumn<int>("twips");
    // Every expected value fits 56.7 twips per millimetre: 1 mm gives 56.7, which rounds to 57,
    // and 24 mm gives 1360.8, which rounds to 1361.
    QTest::newRow("1 mm") << 1.0 << true << 57;
    QTest::newRow("24 mm") << 24.0 << true << 1361;
    QTest::newRow("2.5 mm") << 2.5 << true << 142;
    // 0.009 mm gives about 0.51 and rounds up to 1; 0.008 mm gives about 0.45 and rounds to 0.
    QTest::newRow("0.009 mm") << 0.009 << true << 1;
    QTest::newRow("0.008 mm") << 0.008 << true << 0;
    // 15 mm gives exactly 850.5, the only case where the rounding modes differ: half-up gives 851,
    // half-even gives the even 850.
    QTest::newRow("15 mm up") << 15.0 << true << 851;
    QTest::newRow("15 mm even") << 15.0 << false << 850;
    // 20 mm gives 1133.99… and rounds to 1134 in either mode.
    QTest::newRow("20 mm even") << 20.0 << false << 1134;
}

void TstReport::marginTwips()
{
    QFETCH(double, mm);
    QFETCH(bool, halfUp);
    QFETCH(int, twips);
    QCOMPARE(mmToTwips(mm, halfUp ? Rounding::HalfUp : Rounding::HalfEven), twips);
}

void TstReport::marginsFromYebianju()
{
    TempBase base;
    QSqlDatabase db = base.equipment();
    Report r = listReport(1);
    const Margins designed = r.page.margins;
    // The yebianju table is still empty here, which is success and leaves the margins as designed.
    QVERIFY(useConfiguredMargins(r, db, Rounding::HalfEven).ok());
    QCOMPARE(r.page.margins, designed); // an empty table keeps the designed margins

    // Stored in millimetres: 10 mm becomes 567 twips and 20 mm becomes 1134.
    mustExec(db, QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (10, 10, 20, 20)"));
    QVERIFY(useConfiguredMargins(r, db, Rounding::HalfEven).ok());
    // Margins are given as left, top, right, bottom: Left 10 and Top 20 become 567 and 1134.
    QCOMPARE(r.page.margins, (Margins{567, 1134, 567, 1134}));

    // the margins move the table: its left rule stands at the left margin, the title below the top one
    const Page page = layoutPages(r).first();
    // Starts above any page coordinate so the first line end lowers it; the minimum over both ends
    // of every rule is the table's left edge.
    double left = 1e9;
    for (const PageLine &l : page.lines)
        left = std::min({left, l.line.x1(), l.line.x2()});
    QCOMPARE(left, 567.0);
    // The first text is the page-header title, so its top must sit on the 1134-twip top margin.
    QCOMPARE(page.texts.first().box.top(), 1134.0);

    // a Null margin stops a print with the engine's error, or counts 0 where the print says so
    mustExec(db, QStringLiteral("UPDATE yebianju SET \"Top\" = NULL"));
    // With Top null and no NullMargin choice, the call returns error code 1 with its message
    // instead of a margin.
    const DbError refused = useConfiguredMargins(r, db, Rounding::HalfUp);
    QCOMPARE(refused.code, 1);
    QCOMPARE(refused.text, QStringLiteral("无效使用 Null"));
    // NullMargin::Zero turns the null Top into 0 twips while the other three sides keep their
    // values.
    QVERIFY(useConfiguredMargins(r, db, Rounding::HalfUp, NullMargin::Zero).ok());
    QCOMPARE(r.page.margins, (Margins{567, 0, 567, 1134}));
}

void TstReport::dataEnvironment()
{
    Plant plant;
    tarvel::DataEnvironment1 env(plant.db);
    // The environment holds 11 commands; the first and last names pin down their order.
    QCOMPARE(env.commandNames().size(), 11);
    QCOMPARE(env.commandNames().first(), QStringLiteral("decshigu"));
    QCOMPARE(env.commandNames().last(), QStringLiteral("rhjh_yc"));

    // replace and run: the stored text extended by a bound condition
    mustExec(plant.db, QStringLiteral("INSERT INTO sg_sgqkb (nm, sbnm, fsrq) VALUES (1, ?, '2024.03.01'), (2, ?, '2024.03.02')"),
             {plant.lathe, plant.press});
    const QString stored = env.designText(QStringLiteral("decshigu"));
    // The name is given in upper case and still accepted; the O'Neil value is bound to the ?
    // placeholder, so its quote stays a character.
    QVERIFY(env.setCommand(QStringLiteral("DECSHIGU"), stored + QStringLiteral(" and department.Depart=? order by fsrq desc"),
                           {QStringLiteral("O'Neil")}));
    QVERIFY(env.run(QStringLiteral("decshigu")).ok());
    QVERIFY(env.isOpen(QStringLiteral("decshigu")));
    // Of the two accidents only the one on the press belongs to O'Neil, so the bound condition
    // leaves Y-001 alone.
    QCOMPARE(column(env.recordset(QStringLiteral("decshigu")), QStringLiteral("EQUIPMENTNO")), QStringList{QStringLiteral("Y-001")});
    // Closing drops the rows, so the recordset reads as empty afterwards.
    env.close(QStringLiteral("decshigu"));
    QVERIFY(!env.isOpen(QStringLiteral("decshigu")));
    QVERIFY(env.recordset(QStringLiteral("decshigu")).isEmpty());

    // open with own text: the command keeps its statement; the work list of this connection is read
    mustExec(plant.db, QStringLiteral("INSERT INTO rhjh_yy_temp (clnm, clbh, clmc, dw, yl, dj) VALUES "
                                      "(3, '01', '机油', 'L', 0.5, 10), (3, '01', '机油', 'L', 1.7, 10), (4, '02', '黄油', 'kg', 2, 3.5)"));
    // The grouped statement is kept so the test can show below that opening with extra text leaves
    // it unchanged.
    const QString grouped = env.text(QStringLiteral("rhjh_jhyy"));
    QVERIFY(env.open(QStringLiteral("rhjh_jhyy"), grouped + QStringLiteral(" order by clnm")).ok());
    const RowSet &oil = env.recordset(QStringLiteral("rhjh_jhyy"));
    QCOMPARE(oil.size(), 2);
    // Rows are grouped by material: the two oil rows of clnm 3 add 0.5 and 1.7 to JHYL 2.2, and
    // the order by clnm puts them first.
    QCOMPARE(oil.value(0, QStringLiteral("JHYL")).toDouble(), 2.2);
    // jhzj is amount times price, 2.2 × 10 = 22, printed with the money format.
    QCOMPARE(formatValue(oil.value(0, QStringLiteral("jhzj")), QStringLiteral("\"￥\"#,##0.00")), QStringLiteral("￥22.00"));
    QCOMPARE(env.text(QStringLiteral("rhjh_jhyy")), grouped);

    // An unknown command name fails instead of opening anything.
    QVERIFY(!env.run(QStringLiteral("nosuch")).ok());
    // The replacement text is accepted, and the error only shows when it runs against the missing
    // table.
    env.setCommand(QStringLiteral("wh_yb"), QStringLiteral("select * from no_such_table"));
    QVERIFY(!env.run(QStringLiteral("wh_yb")).ok());
    // A failed run leaves the command closed.
    QVERIFY(!env.isOpen(QStringLiteral("wh_yb")));
}

void TstReport::pagesAndPageNumbers()
{
    const Report r = listReport(120);
    const QList<Page> pages = layoutPages(r);
    // 120 rows plus one wrapped row cannot fit on two portrait A4 pages under the header and
    // footer.
    QVERIFY(pages.size() >= 3);
    const QString total = QString::number(pages.size());
    int rows = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const QString text = pages.at(i).text();
        // Each page shows its own number and the same total, so the total must be known before the
        // first page is finished.
        QVERIFY2(text.contains(QStringLiteral("第 %1 页 共 %2 页").arg(i + 1).arg(total)), qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("设备清单\n编号\n说明"))); // title and heading on every page
        rows += int(text.count(QRegularExpression(QStringLiteral("N\\d{3}"))));
        // nothing runs into the page footer
        const double footTop = 16838 - r.page.margins.bottom - r.pageFooter.height;
        for (const PageText &t : pages.at(i).texts) {
            // The page-number text itself lies in the footer, so it is left out; 0.5 twips allows
            // for rounding of box edges.
            if (!t.text.startsWith(QStringLiteral("第")))
                QVERIFY(t.box.bottom() <= footTop + 0.5);
        }
    }
    // Counting row numbers over all pages shows that no row is lost or printed twice at page
    // breaks.
    QCOMPARE(rows, 120);
    QVERIFY(pages.last().text().contains(QStringLiteral("制表：张三")));
    QVERIFY(!pages.first().text().contains(QStringLiteral("制表：张三")));

    // the long text wraps in its cell and keeps every character
    const Page &first = pages.first();
    QStringList pieces;
    for (const PageText &t : first.texts) {
        // Boxes right of the 1500-twip first column belong to the text column; the top limit keeps
        // to the first rows, and the heading 说明 is skipped.
        if (t.box.left() > 1500 + r.page.margins.left && t.box.top() < 3000 && t.text != QStringLiteral("说明"))
            pieces << t.text;
    }
    QVERIFY(pieces.size() >= 2);
    // The pieces joined in page order must rebuild the whole text, so wrapping drops no character;
    // short texts of later rows may follow it.
    QVERIFY(pieces.join(QString()).startsWith(r.rows.value(0, QStringLiteral("text")).toString()));

    // landscape paper holds fewer rows per page
    Report wide = listReport(120);
    // Landscape paper is wider but lower, so fewer rows fit per page and the same 120 rows need
    // more pages.
    wide.page.orientation = QPageLayout::Landscape;
    QVERIFY(layoutPages(wide).size() > pages.size());
    // an empty report is one page with its heading
    const QList<Page> empty = layoutPages(listReport(0));
    QCOMPARE(empty.size(), 1);
    QVERIFY(empty.first().text().contains(QStringLiteral("编号\n说明")));
    QVERIFY(empty.first().text().contains(QStringLiteral("第 1 页 共 1 页")));

    // paper-width check of the banded reports
    QVERIFY(fitsPaper(19395, 19275, Margins{60, 0, 60, 0}));
    QVERIFY(!fitsPaper(19394, 19275, Margins{60, 0, 60, 0}));
    // Landscape A4 is 297 mm wide, 16838 twips.
    QCOMPARE(paperWidthTwips(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {})), 16838);
}

void TstReport::groupsTotalsAndHeadings()
{
    Report r;
    r.columns << Column{QStringLiteral("dept"), QStringLiteral("部门"), 2000, Align::Left, {}, {}}
              << Column{QStringLiteral("no"), QStringLiteral("编号"), 2000, Align::Left, {}, {}}
              << Column{QStringLiteral("hours"), QStringLiteral("台时"), 2000, Align::Right, QStringLiteral("0.0"), {}};
    // The expected text shows the cell flagged true printed one character per line, as 小 and 时.
    r.heads << HeadCell{{}, 0, 1, 0, 2, false, {QStringLiteral("项目"), QStringLiteral("部门")}}
            << HeadCell{QStringLiteral("台时"), 2, 2, 0, 1, false, {}}
            << HeadCell{QStringLiteral("小时"), 2, 2, 1, 1, true, {}};
    Group g;
    g.field = QStringLiteral("dept");
    g.header << Label{{}, QStringLiteral("部门："), QStringLiteral("dept"), {}, 0, 0, 0, Align::Left};
    // The group sums hours and counts numbers; the count prints through the format 0台.
    g.totals << Total{QStringLiteral("hours"), Aggregate::Sum, {}} << Total{QStringLiteral("no"), Aggregate::Count, QStringLiteral("0台")};
    // newPage makes each department after the first start a new page.
    g.newPage = true;
    r.groups << g;
    r.totals << Total{QStringLiteral("hours"), Aggregate::Sum, {}};
    // A2's hours are null, so the first department's sum stays 1.5 rather than failing or counting
    // it as a value.
    r.rows = RowSet({QStringLiteral("dept"), QStringLiteral("no"), QStringLiteral("hours")},
                    {{QStringLiteral("一车间"), QStringLiteral("A1"), 1.5},
                     {QStringLiteral("一车间"), QStringLiteral("A2"), QVariant()},
                     {QStringLiteral("二车间"), QStringLiteral("B1"), 4.25}});
    const QList<Page> pages = layoutPages(r);
    QCOMPARE(pages.size(), 2); // the second department begins a page
    // The heading repeats on the second page; the grand total appears only after the last group.
    QCOMPARE(pages.at(0).text(), QStringLiteral("项目\n部门\n台时\n小\n时\n部门：一车间\n一车间\nA1\n1.5\n一车间\nA2\n小计\n2台\n1.5"));
    QCOMPARE(pages.at(1).text(),
             QStringLiteral("项目\n部门\n台时\n小\n时\n部门：二车间\n二车间\nB1\n4.3\n小计\n1台\n4.3\n合计\n5.8"));
}

void TstReport::spotInspectionNotice()
{
    Plant plant;
    plant.checkpoint(plant.press, QStringLiteral("O'Neil"), QStringLiteral("01"));
    plant.checkpoint(plant.lathe, QStringLiteral("机加车间"), QStringLiteral("02"));
    plant.checkpoint(plant.lathe, QStringLiteral("机加车间"), QStringLiteral("01"));
    // The mill's checkpoint is already carried out; the plan notice still lists it, and only the
    // execution report filters on status.
    plant.checkpoint(plant.mill, QStringLiteral("机加车间"), QStringLiteral("01"), QStringLiteral("已实施"));

    const tarvel::NoticeDocument *doc = tarvel::noticeDocument(QStringLiteral("form_djjh"));
    QVERIFY(doc);
    DbError e;
    // every department: sorted by department, machine and checkpoint; grouped by department and machine
    Report all = tarvel::buildNotice(*doc, {1, QStringLiteral("全部"), {}}, plant.db, &e);
    QVERIFY2(e.ok(), qPrintable(e.text));
    // Departments sort by name, not by code 01/02: O'Neil, in Latin letters, comes before the CJK
    // name; within a department C-001 precedes C-002, and checkpoints then go 01, 02.
    QCOMPARE(column(all.rows, QStringLiteral("EQUIPMENTNO")),
             (QStringList{QStringLiteral("Y-001"), QStringLiteral("C-001"), QStringLiteral("C-002"), QStringLiteral("C-002")}));
    QCOMPARE(column(all.rows, QStringLiteral("jcdbh")),
             (QStringList{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("02")}));
    // With every department chosen there are two groups, department and machine.
    QCOMPARE(all.groups.size(), 2);
    QCOMPARE(all.label(QStringLiteral("label_bt"))->text, QStringLiteral("点检计划通知单"));
    QCOMPARE(all.label(QStringLiteral("Label_bm"))->text, QStringLiteral("部门：全部"));
    const QString text = layoutPages(all).first().text();
    QVERIFY(text.contains(QStringLiteral("计划月份：2024年3月")));
    QVERIFY(text.contains(QStringLiteral("使用部门：O'Neil")));
    // Each machine header shows the number, name, and the model and pattern set in the Plant
    // constructor.
    QVERIFY(text.contains(QStringLiteral("设备编号：C-002\n设备名称：普通车床\n型号：MC-002\n规格：PC-002")));
    // The 机加车间 subtotal counts its three checkpoints; the grand total counts all four.
    QVERIFY2(text.contains(QStringLiteral("小计\n共3项")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("合计\n共4项")));

    // one department, its name bound: a quote in it is only a character; no department groups
    Report one = tarvel::buildNotice(*doc, {1, QStringLiteral("O'Neil"), {}}, plant.db, &e);
    QVERIFY2(e.ok(), qPrintable(e.text));
    QCOMPARE(column(one.rows, QStringLiteral("EQUIPMENTNO")), QStringList{QStringLiteral("Y-001")});
    // With a single department chosen the department group is dropped, leaving only the machine
    // group.
    QCOMPARE(one.groups.size(), 1);

    // the execution report takes only rows of the chosen status
    const tarvel::NoticeDocument *ss = tarvel::noticeDocument(QStringLiteral("form_djss_print"));
    Report done = tarvel::buildNotice(*ss, {1, QStringLiteral("全部"), QStringLiteral("已实施")}, plant.db, &e);
    QCOMPARE(column(done.rows, QStringLiteral("EQUIPMENTNO")), QStringList{QStringLiteral("C-001")});
    QCOMPARE(done.label(QStringLiteral("Label_zt"))->text, QStringLiteral("实施情况：已实施"));
    // A status no row has yields an empty report without an error.
    Report none = tarvel::buildNotice(*ss, {1, QStringLiteral("全部"), QStringLiteral("已实施但有问题")}, plant.db, &e);
    QVERIFY(e.ok());
    QCOMPARE(none.rows.size(), 0);
}

void TstReport::intactnessNoticeWithItems()
{
    Plant plant;
    plant.intactness(plant.lathe, QStringLiteral("机加车间"), QStringLiteral("否"), QStringLiteral("是"),
                     {QStringLiteral("01"), QStringLiteral("0101")});
    plant.intactness(plant.mill, QStringLiteral("机加车间"), QStringLiteral("否"), QStringLiteral("否"), {});
    plant.intactness(plant.press, QStringLiteral("O'Neil"), QStringLiteral("是"), QStringLiteral("是"), {QStringLiteral("01")});

    const tarvel::NoticeDocument *doc = tarvel::noticeDocument(QStringLiteral("form_whqk_print"));
    DbError e;
    // The last field 否 chooses machines whose wh is 否: lathe and mill, but not the press.
    Report r = tarvel::buildNotice(*doc, {1, QStringLiteral("全部"), QStringLiteral("否")}, plant.db, &e);
    QVERIFY2(e.ok(), qPrintable(e.text));
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(r.label(QStringLiteral("Label_zt"))->text, QStringLiteral("类别：不完好设备"));
    QCOMPARE(r.subs.size(), 1);
    // The item table holds every item of the plan, including the press's; childRows then picks the
    // ones of a given machine.
    QCOMPARE(r.subs.first().rows.size(), 3); // every item row of the month
    const int latheRow = column(r.rows, QStringLiteral("EQUIPMENTNO")).indexOf(QStringLiteral("C-002"));
    // Exactly two rows exist, so the mill sits in whichever row the lathe does not.
    const int millRow = 1 - latheRow;
    // Item rows are matched to the lathe's row, giving its two items in order 01 then 0101.
    const QList<int> kids = r.subs.first().childRows(r.rows, latheRow);
    QCOMPARE(kids.size(), 2);
    QCOMPARE(r.subs.first().rows.value(kids.at(1), QStringLiteral("xmmc")).toString(), QStringLiteral("项目0101"));
    QVERIFY(r.subs.first().childRows(r.rows, millRow).isEmpty());
    // Column 5 is derived from wh and zt: wh 否 with zt 是 reads 带病运转, and wh 否 with zt 否 reads
    // 停机待修.
    QCOMPARE(cellText(r.columns.at(5), r.rows, latheRow), QStringLiteral("带病运转"));
    QCOMPARE(cellText(r.columns.at(5), r.rows, millRow), QStringLiteral("停机待修"));

    // the items stand right under their machine, under a caption row, with their results
    const QString text = layoutPages(r).first().text();
    const int at = int(text.indexOf(QStringLiteral("C-002")));
    QVERIFY(at >= 0);
    // Searching from the lathe's number proves the item caption and its rows come after that
    // machine, with the results and scores set by Plant::intactness.
    QVERIFY2(text.indexOf(QStringLiteral("项目编号\n完好项目\n完好标准\n是否\n完好\n分数\n备注\n完好\n项目\n"
                                         "01\n项目01\n标准01\n是\n4\n说明01\n0101\n项目0101\n标准0101\n否\n8\n说明0101"),
                           at) > at,
             qPrintable(text));
}

void TstReport::maintenanceExecutionNoticeWithPlanDayAndRemarks()
{
    Plant plant;
    mustExec(plant.db, QStringLiteral("INSERT INTO byjh2_ml (jhbh, jhsj, bz) VALUES (1, '2024-03-31', '')"));
    // Only the lathe's row is carried out; the press's row, not carried out with a null actual
    // date, must be filtered away.
    mustExec(plant.db, QStringLiteral("INSERT INTO byjh2_mx (jhbh, sbnm, sybm, jhbysj, byqk, sjbysj) VALUES "
                                      "(1, ?, '机加车间', '2024-03-12', '已实施', '2024-03-14'), "
                                      "(1, ?, 'O''Neil', '2024-03-20', '未实施', NULL)"),
             {plant.lathe, plant.press});
    mustExec(plant.db, QStringLiteral("INSERT INTO byjh2_qk (jhbh, sbnm, xmbh, xmmc, byyq, zrz, bz) VALUES "
                                      "(1, ?, '0101', '主轴箱', '换油', '李四', '油已发黑，全部更换')"),
             {plant.lathe});
    DbError e;
    const Report r = tarvel::buildNotice(*tarvel::noticeDocument(QStringLiteral("form_byss2_print")),
                                         {1, QStringLiteral("全部"), QStringLiteral("已实施")}, plant.db, &e);
    QVERIFY2(e.ok(), qPrintable(e.text));
    // Filtering on 已实施 keeps the lathe alone.
    QCOMPARE(r.rows.size(), 1);
    const QString text = layoutPages(r).first().text();
    QVERIFY2(text.contains(QStringLiteral("C-002\n普通车床\nMC-002\n2024-03-12\n已实施")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("0101\n主轴箱\n换油\n李四\n油已发黑，全部更换")), qPrintable(text));
    // The plan-day heading wraps inside its column as 计划保养 and 日期.
    QVERIFY(text.contains(QStringLiteral("计划保养\n日期")));
}

void TstReport::viewerShowsNoticeAsPdf()
{
    Plant plant;
    // The viewer reads the notice through this shared connection, so it must point at the plant's
    // database before the viewer is built.
    tarvel::set_shared_connection(plant.db);
    // The long requirement text checks that the PDF wraps it in its cell rather than cutting it
    // off.
    const QString longName = QStringLiteral("检查主轴箱润滑油位是否在油标中线以上并确认无渗漏且油质清洁无杂质尾");
    plant.checkpoint(plant.lathe, QStringLiteral("机加车间"), QStringLiteral("01"));
    mustExec(plant.db, QStringLiteral("UPDATE djjh_mx SET jcyq=?"), {longName});

    FakePrintOptions chooser(QStringLiteral("Form_djjh_print"), QStringLiteral("Combo1"),
                             {QStringLiteral("全部"), QStringLiteral("机加车间")});
    chooser.il_id = 1;
    // Index 1 chooses 机加车间 from the list, and il_id 1 chooses the plan the checkpoint was added
    // to.
    chooser.box->setCurrentIndex(1);

    QTemporaryDir dir;
    printing::Script print;
    print.pdfPath = dir.filePath(QStringLiteral("notice.pdf"));
    msg::Script boxes;
    // The caller tag names the notice document the viewer builds.
    tarvel::caller_tag() = QStringLiteral("form_djjh");
    tarvel::Form_print_preview viewer(&chooser);
    // A successful run accepts with no message box and exactly one preview, which writes the PDF
    // to pdfPath.
    QCOMPARE(viewer.exec(), int(QDialog::Accepted));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(print.previews, 1);
    QCOMPARE(viewer.windowTitle(), QStringLiteral("点检计划通知单"));
    QVERIFY(QFileInfo(print.pdfPath).size() > 1000);

    // The checks above already passed; only reading the text back needs the external tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    const QString text = pdfText(print.pdfPath);
    QVERIFY2(text.contains(QStringLiteral("点检计划通知单")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("部门：机加车间")));
    // Whitespace is removed because pdftotext may split 第 1 页 共 1 页 with spaces or line breaks.
    QVERIFY2(squeezed(text).contains(QStringLiteral("第1页共1页")), qPrintable(text));
    QVERIFY(squeezed(text).contains(longName)); // wrapped, not cut
}

void TstReport::viewerFindsPlanWindowAndRefusesUnknownTag()
{
    Plant plant;
    tarvel::set_shared_connection(plant.db);
    mustExec(plant.db, QStringLiteral("INSERT INTO byjh1_ml (jhbh, jhsj) VALUES (4, '2024-04-30')"));
    mustExec(plant.db, QStringLiteral("INSERT INTO byjh1_mx (jhbh, sbnm, sybm, sslb, jhbysj, byqk) VALUES "
                                      "(4, ?, '机加车间', '维修组', '2024-04-12', '未实施')"),
             {plant.lathe});

    // the level-1 notice reads il_id of the plan window, which owns the dispatch-sheet window
    FakeMaintenancePlan planWindow(QStringLiteral("Form_byjh1"));
    // Plan 4 is the one with the April row; the sheet window below gets no plan number of its own.
    planWindow.il_id = 4;
    // The sheet's owner is the plan window, which is where its plan number is found.
    FakePrintOptions sheet(QStringLiteral("Form_byjh1_pgd"), QStringLiteral("Combo2"), {QStringLiteral("全部")}, &planWindow);

    msg::Script boxes;
    tarvel::caller_tag() = QStringLiteral("form_byjh1_pgd");
    tarvel::Form_print_preview viewer(&sheet);
    // load() builds the report without showing the viewer, so its rows can be checked directly.
    QVERIFY(viewer.load());
    QCOMPARE(viewer.report().rows.size(), 1);
    QCOMPARE(viewer.report().rows.value(0, QStringLiteral("sslb")).toString(), QStringLiteral("维修组"));
    // The month appears once on the single page, so the header is not repeated for the one row.
    QCOMPARE(layoutPages(viewer.report()).first().text().count(QStringLiteral("2024年4月")), 1);

    // a tag that names no document
    printing::Script print;
    tarvel::caller_tag() = QStringLiteral("form_nothing");
    // A tag that names no document is rejected with one prompt and no preview.
    QCOMPARE(tarvel::Form_print_preview(&sheet).exec(), int(QDialog::Rejected));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("未发现条件！")});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("操作提示"));
    QCOMPARE(print.previews, 0);

    // an opener without the plan window: its error, no notice
    tarvel::caller_tag() = QStringLiteral("form_tsqk_bm");
    // The sheet's owner is not a Form_tsqk window, so the viewer shows a second message naming it
    // and builds no notice.
    QCOMPARE(tarvel::Form_print_preview(&sheet).exec(), int(QDialog::Rejected));
    // The count includes the earlier unknown-tag message, which is why two boxes are expected.
    QCOMPARE(boxes.count(), 2);
    QVERIFY(boxes.lastText().contains(QStringLiteral("Form_tsqk")));
    QCOMPARE(print.previews, 0);
}

QTEST_MAIN(TstReport)
#include "tst_report.moc"
