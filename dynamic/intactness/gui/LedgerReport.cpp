/*
 * Lays out two banded reports, the yearly ledger and the monthly report, both in landscape. Each
 * one places its header labels, binds columns to fields, and spans multi-row heads over column
 * indices with HeadCell. The helpers only fill those structs; the rows come later, when the caller
 * runs the named command.
 */
#include "intactness/gui/LedgerReport.h"

#include "intactness/core/MonthReport.h"

namespace tarvel {

using namespace qorva::report;

namespace {

Column column(const QString &field, const QString &caption, int width, Align align = Align::Center)
{
    Column c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.align = align;
    return c;
}

// first and last are inclusive column indices, and row counts from 0 within the heads. For
// example, head("全年完好、使用状况(月)", 4, 15, 0) spans columns 4 to 15 of the top row.
HeadCell head(const QString &text, int first, int last, int row, int rowSpan = 1)
{
    HeadCell h;
    h.text = text;
    h.firstColumn = first;
    h.lastColumn = last;
    h.row = row;
    h.rowSpan = rowSpan;
    return h;
}

// Paper width minus the left and right margins; both reports call this only after setting
// orientation and margins.
int printableWidth(const Report &r)
{
    return paperWidthTwips(r.page.pageLayout()) - r.page.margins.left - r.page.margins.right;
}

Label pageCount(int x, int y, int width, Align align)
{
    Label pages = placedLabel(QStringLiteral("Label_page"), QStringLiteral("第 %p 页 共 %P 页"), x, y, width, align, 9);
    pages.pageNumbers = true;
    return pages;
}

} // namespace

// Numbers are not padded: 5 March 2026 gives "2026年3月".
QString printedMonth(const QDate &today) { return QStringLiteral("%1年%2月").arg(today.year()).arg(today.month()); }

Report ledgerReport(const QString &ledger, int year, const QDate &today)
{
    Report r;
    r.name = ledger;
    r.command = QStringLiteral("wh_tz2");
    r.page.orientation = QPageLayout::Landscape;
    r.page.margins = Margins{600, 600, 600, 600};
    r.headPoints = 9;
    r.rowPoints = 9;
    const int w = printableWidth(r);

    // Label_zbrq ends at w−3000+1200 = w−1800, exactly where label_rq begins, so the right-aligned
    // caption meets the date.
    r.pageHeader.labels << placedLabel(QStringLiteral("label_bt"), ledger + QStringLiteral("(一)"), 0, 0, w, Align::Center, 16, true)
                        << placedLabel(QStringLiteral("label_nd"), QStringLiteral("(%1年度)").arg(year), 0, 480, w, Align::Center, 10.5)
                        << pageCount(0, 800, 3000, Align::Left)
                        << placedLabel(QStringLiteral("Label_zbrq"), QStringLiteral("制表日期："), w - 3000, 800, 1200, Align::Right, 9)
                        << placedLabel(QStringLiteral("label_rq"), printedMonth(today), w - 1800, 800, 1800, Align::Left, 9);
    r.pageHeader.height = 1150;

    r.columns << column(QStringLiteral("main_id"), QStringLiteral("序\n号"), 450)
              << column(QStringLiteral("sbbh"), QStringLiteral("设备编号"), 1200, Align::Left)
              << column(QStringLiteral("sbmc"), QStringLiteral("设备名称"), 1900, Align::Left)
              << column(QStringLiteral("sybm"), QStringLiteral("使用部门"), 1500, Align::Left);
    // The column order matters to the heads: wh_1 to wh_12 are columns 4 to 15, fc_1 to fc_12 are
    // 16 to 27, and bz is column 28.
    for (const char *prefix : {"wh_", "fc_"}) {
        for (int m = 1; m <= 12; ++m)
            r.columns << column(QLatin1String(prefix) + QString::number(m), QString::number(m), 430);
    }
    Column remark = column(QStringLiteral("bz"), QStringLiteral("备            注"), 1300);
    // The computed value is empty for every row, so the remarks cell prints blank whatever bz
    // holds.
    remark.compute = [](const RowSet &, int) { return QVariant(); };
    r.columns << remark;

    // The top row of heads: columns 0 to 3 and 28 span both rows, while the two month groups cover
    // 4 to 15 and 16 to 27.
    r.heads << head(QStringLiteral("序\n号"), 0, 0, 0, 2) << head(QStringLiteral("设备编号"), 1, 1, 0, 2)
            << head(QStringLiteral("设备名称"), 2, 2, 0, 2) << head(QStringLiteral("使用部门"), 3, 3, 0, 2)
            << head(QStringLiteral("全年完好、使用状况(月)"), 4, 15, 0)
            << head(QStringLiteral("全年封存状况(月)"), 16, 27, 0) << head(QStringLiteral("备            注"), 28, 28, 0, 2);
    // The second row numbers each month under both groups: m = 1 labels columns 4 and 16.
    for (int m = 1; m <= 12; ++m)
        r.heads << head(QString::number(m), 3 + m, 3 + m, 1) << head(QString::number(m), 15 + m, 15 + m, 1);

    r.pageFooter.labels << placedLabel(QStringLiteral("Label_legend"),
                                       QStringLiteral("完好状况：□ 完好    病 带病运转    停 停机待修          "
                                                      "封存状况：□ 在用    封 封存    闲 闲置"),
                                       0, 120, w, Align::Left, 9);
    r.pageFooter.height = 420;
    return r;
}

Report monthReport(int year, int month, const QDate &today)
{
    Report r;
    r.name = QStringLiteral("全厂主要生产设备完好状况月报表");
    r.command = QStringLiteral("wh_yb");
    r.page.orientation = QPageLayout::Landscape;
    r.page.margins = Margins{500, 600, 500, 600};
    r.headPoints = 8;
    r.rowPoints = 8.5;
    // Stretching is off because the widths below are computed to fill the printable width
    // themselves.
    r.stretchColumns = false;
    const int w = printableWidth(r);

    r.pageHeader.labels << placedLabel(QStringLiteral("Label_title"), r.name, 0, 0, w, Align::Center, 16, true)
                        << pageCount(0, 520, 3000, Align::Left)
                        << placedLabel(QStringLiteral("label_nd"), QStringLiteral("%1年%2月").arg(year).arg(month), 0, 520, w,
                                       Align::Center, 10.5)
                        << placedLabel(QStringLiteral("Label_zbrq"), QStringLiteral("制表日期："), w - 3000, 520, 1200, Align::Right, 9)
                        << placedLabel(QStringLiteral("label_rq"), printedMonth(today), w - 1800, 520, 1800, Align::Left, 9);
    r.pageHeader.height = 900;

    // Widths that fill the printable width: the count columns share what the first two and the
    // rate leave.
    const int first = 420, department = 1500, rate = 900;
    // Integer division: whatever remains of the printable width after the count columns is left
    // unused at the right.
    const int count = (w - first - department - rate) / kReportCounts;
    r.columns << column(QStringLiteral("main_id"), QStringLiteral("序\n号"), first)
              << column(QStringLiteral("sybm"), QStringLiteral("车间\n或\n部门"), department, Align::Left);
    const QStringList &counts = reportCountColumns();
    for (const QString &c : counts)
        r.columns << column(c, c.startsWith(QLatin1String("zs")) ? QStringLiteral("总数") : QStringLiteral("完好"), count);
    Column whl = column(QStringLiteral("whl"), QStringLiteral("车间\n完好率\n%"), rate, Align::Right);
    whl.format = QStringLiteral("0.00");
    r.columns << whl;
    // The first two count columns are the plant-wide pair, so they get their own captions in place
    // of the prefix rule.
    r.columns[2].caption = QStringLiteral("总台\n数");
    r.columns[3].caption = QStringLiteral("完好\n数");

    // Three head rows: 序号 and the department span all three, 主要生产设备 spans columns 2 and 3 over
    // rows 0 and 1, and its two counts sit on row 2.
    r.heads << head(QStringLiteral("序\n号"), 0, 0, 0, 3) << head(QStringLiteral("车间\n或\n部门"), 1, 1, 0, 3)
            << head(QStringLiteral("主要生产\n设备"), 2, 3, 0, 2) << head(QStringLiteral("总台\n数"), 2, 2, 2)
            << head(QStringLiteral("完好\n数"), 3, 3, 2);
    const QStringList &groups = reportGroupNames();
    // Group d covers columns 4+2d and 5+2d over rows 0 and 1; for d = 9 that is columns 22 and 23.
    // This needs at least ten group names.
    for (int d = 0; d < 10; ++d)
        r.heads << head(QStringLiteral("%1\n%2").arg(d).arg(groups.at(d)), 4 + 2 * d, 5 + 2 * d, 0, 2);
    r.heads << head(QStringLiteral("其中"), 24, 27, 0) << head(QStringLiteral("精密设备"), 24, 25, 1)
            << head(QStringLiteral("大型设备"), 26, 27, 1);
    // Row 2 alternates under every pair from column 4 to 27: even columns get 总数 and odd columns
    // get 完好.
    for (int c = 4; c < 28; ++c)
        r.heads << head(c % 2 == 0 ? QStringLiteral("总数") : QStringLiteral("完好"), c, c, 2);
    r.heads << head(QStringLiteral("车间\n完好率\n%"), 28, 28, 0, 3);

    // Each count column is summed into the 合计 row and printed with format "0".
    for (const QString &c : counts)
        r.totals << Total{c, Aggregate::Sum, QStringLiteral("0")};
    r.totalsCaption = QStringLiteral("合计");

    // "完好率": each group's rate under its pair of columns, the plant's under the last column;
    // the labels follow the columns however wide their figures make them.
    const int rowY = 60;
    // x and width are left at 0 because firstColumn and lastColumn place the label over its
    // columns.
    auto across = [&](const QString &name, const QString &text, int firstColumn, int lastColumn, Align align,
                      double points, bool bold = false) {
        Label l = placedLabel(name, text, 0, rowY, 0, align, points, bold);
        l.firstColumn = firstColumn;
        l.lastColumn = lastColumn;
        r.reportFooter.labels << l;
    };
    across(QStringLiteral("Label_whlcap"), QStringLiteral("完好率"), 0, 1, Align::Center, 9, true);
    across(QStringLiteral("label_whl"), QString(), 2, 3, Align::Center, 8.5);
    // k = 10 and k = 11 fall on columns 24–25 and 26–27, the precision and large-equipment pairs
    // in the heads.
    for (int k = 0; k < 12; ++k) {
        const QString name = k < 10 ? QStringLiteral("label_whl_%1").arg(k)
                                    : (k == 10 ? QStringLiteral("label_whl_jm") : QStringLiteral("label_whl_dx"));
        across(name, QString(), 4 + 2 * k, 5 + 2 * k, Align::Center, 8.5);
    }
    across(QStringLiteral("label_whl1"), QString(), 28, 28, Align::Right, 8.5);
    // x is the left edge of the rate column, 420 + 1500 + 26 count widths, so each rule runs
    // across the whole table, at the top of the band and at 360 within its 380.
    const int x = first + department + 26 * count;
    r.reportFooter.rules << Rule{0, 0, x + rate, 0} << Rule{0, 360, x + rate, 360};
    r.reportFooter.height = 380;
    return r;
}

} // namespace tarvel
