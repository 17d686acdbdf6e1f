/*
 * Builds the printed layout of either annual return on its prescribed form. The layout has a
 * shared form head and signature footer, then a ten-column body whose widths, alignments, number
 * formats and multi-row headings depend on whether the return has counts. formHeader places the
 * title, the issuing-office block, a ruled row of number boxes and the unit line.
 * annualReturnReport sets the page, point sizes and columns, then calls formHeader. Columns are
 * bound by the return's own column names.
 */
#include "summaries/AnnualReportWindow.h"

#include "shared/BandedPrint.h"
#include "summaries/AnnualReports.h"

namespace qorva::ledger {

using namespace qorva::report;

namespace {

// The total printed width. Both width tables below sum to exactly this (900 + 3800 + … + 4305 =
// 19005), and with stretching off the columns keep these sizes.
constexpr int kWidth = 19005;

// A heading cell that spans columns first to last on head row row and is rowSpan rows high.
HeadCell head(const QString &text, int first, int last, int row, int rowSpan = 1)
{
    return HeadCell{text, first, last, row, rowSpan, false, {}};
}

// The prescribed form's head: title, issuing office, the unit's number in sixteen boxes, the unit.
void formHeader(Report &r, const QString &title)
{
    Band &h = r.reportHeader;
    // The title spans the full width. The three issuing lines share a block 4200 wide, flush with
    // the right edge.
    h.labels << bandLabel(QStringLiteral("LabelBt"), title, 0, 0, kWidth, Align::Center, 16, true)
             << bandLabel({}, QStringLiteral("制表部门：机械电子工业部"), kWidth - 4200, 600, 4200)
             << bandLabel({}, QStringLiteral("表    号：机电设企2表"), kWidth - 4200, 850, 4200)
             << bandLabel({}, QStringLiteral("批准文号：机电信（89）1495号"), kWidth - 4200, 1100, 4200);
    const int box = 420, top = 1450, left = 0;
    h.labels << bandLabel({}, QStringLiteral("编号"), left, top + 60, box * 2, Align::Center);
    // Verticals sit at 0 and at 2 to 17 box widths. Skipping 1 merges the first two boxes into the
    // double cell under 编号, which leaves 15 single boxes to its right.
    for (int i = 0; i <= 17; ++i) // 16 cells: the first is twice as wide and reads 编号
        if (i != 1)
            h.rules << Rule{left + i * box, top, left + i * box, top + box};
    // The top and bottom rules run across all 17 box widths, 7140 in all.
    h.rules << Rule{left, top, left + 17 * box, top} << Rule{left, top + box, left + 17 * box, top + box};
    h.labels << bandLabel({}, QStringLiteral("填报单位：（盖章）"), 0, top + box + 150, 2000)
             << bandLabel(QStringLiteral("Labdanwei"), QStringLiteral("单位名称"), 2000, top + box + 150, 6000);
    // The height clears the unit line: 1450 + 420 + 500 = 2370.
    h.height = top + box + 500;
    r.reportFooter.labels << bandLabel({}, QStringLiteral("单位负责人：（签章）"), 300, 200, 3000)
                          << bandLabel({}, QStringLiteral("制表人：（签章）"), 5000, 200, 3000)
                          << bandLabel({}, QStringLiteral("电话："), 9500, 200, 2500)
                          << bandLabel({}, QStringLiteral("实际报出日期："), 13000, 200, 1600)
                          << bandLabel(QStringLiteral("labelriqi"), {}, 14600, 200, 2500);
    r.reportFooter.height = 600;
}

} // namespace

Report annualReturnReport(const AnnualReturn &ret)
{
    Report r;
    // yearTitle with an empty year gives the heading plus 年度全年报表, the same text the form title
    // gets.
    r.name = ret.yearTitle(QString());
    // Any table other than maintain gets the accident command.
    r.command = ret.table == QLatin1String("maintain") ? QStringLiteral("decmaintain") : QStringLiteral("decincident");
    r.width = kWidth;
    r.stretchColumns = false;
    r.page.usePrinterPaper = true;
    r.page.margins = kDesignedMargins;
    r.headPoints = 9;
    r.rowPoints = 9;
    r.headRowHeight = 330;
    formHeader(r, ret.heading + QStringLiteral("年度全年报表"));
    r.pageFooter.labels << pageNumberLabel(kWidth, 100);
    r.pageFooter.height = 400;
    if (ret.counts) {
        const int widths[] = {900, 3800, 1700, 1400, 1300, 1400, 1400, 1400, 1400, 4305};
        // widths has ten entries, so a return can have at most ten columns.
        for (int i = 0; i < ret.columns.size(); ++i) {
            const bool figure = ret.numberColumns.contains(ret.columns.at(i));
            // Columns 1 and 9 (the name and the notes) are left-aligned. Number columns print with
            // format 0, and the others print as text.
            r.columns << bandColumn(ret.columns.at(i), {}, widths[i], i == 1 || i == 9 ? Align::Left : Align::Center,
                                    figure ? QStringLiteral("0") : QString());
        }
        // Three head rows. Columns 0 to 2 and 9 span all three rows. The technical-state group (3
        // to 6) splits into intact machines (3 to 4), then total and rate. The overhaul group (7
        // to 8) splits into plan and half-year done.
        r.heads << head(QStringLiteral("代\n号"), 0, 0, 0, 3) << head(QStringLiteral("主 要 生 产 设 备 和 名 称"), 1, 1, 0, 3)
                << head(QStringLiteral("主要生产设备\n 拥有量（台座）"), 2, 2, 0, 3)
                << head(QStringLiteral("主  要  生  产  设  备  技  术  状  况"), 3, 6, 0)
                << head(QStringLiteral("完  好  台  数"), 3, 4, 1) << head(QStringLiteral("合    计"), 3, 3, 2)
                << head(QStringLiteral("完 好 率(%)"), 4, 4, 2) << head(QStringLiteral("带 病 运\n转 台 数"), 5, 5, 1, 2)
                << head(QStringLiteral("停 机 待\n修 台 数"), 6, 6, 1, 2) << head(QStringLiteral("大修理（台）"), 7, 8, 0)
                << head(QStringLiteral("全    年\n计    划"), 7, 7, 1, 2) << head(QStringLiteral("上 半 年\n完    成"), 8, 8, 1, 2)
                << head(QStringLiteral("补  充  资  料"), 9, 9, 0, 3);
    } else {
        const int widths[] = {2600, 2000, 900, 1500, 1500, 1500, 1800, 1900, 1900, 3405};
        for (int i = 0; i < ret.columns.size(); ++i) {
            const QString c = ret.columns.at(i);
            // The hour and money columns are right-aligned with two decimals. The remaining number
            // columns count events and print as whole numbers.
            const bool money = c == QLatin1String("stoptime") || c == QLatin1String("stoplost") || c == QLatin1String("fixfare");
            const bool count = ret.numberColumns.contains(c) && !money;
            // Column 2, the code, is centred even though it holds text; the other text columns are
            // left-aligned.
            r.columns << bandColumn(c, {}, widths[i], money ? Align::Right : count || i == 2 ? Align::Center : Align::Left,
                                    money ? QStringLiteral("0.00") : count ? QStringLiteral("0") : QString());
        }
        // Two head rows, with grouped captions over columns 4 to 5 and 6 to 7; every other caption
        // spans both rows.
        r.heads << head(QStringLiteral("事  故  原  因"), 0, 0, 0, 2) << head(QStringLiteral("事 故 类 别"), 1, 1, 0, 2)
                << head(QStringLiteral("代\n号"), 2, 2, 0, 2) << head(QStringLiteral("事 故 次 数"), 3, 3, 0, 2)
                << head(QStringLiteral("事 故 处 理 状 况"), 4, 5, 0) << head(QStringLiteral("已 处 理\n（次）"), 4, 4, 1)
                << head(QStringLiteral("未 处 理\n（次）"), 5, 5, 1) << head(QStringLiteral("事      故      损      失"), 6, 7, 0)
                << head(QStringLiteral("停 机 台 时\n（小时）"), 6, 6, 1) << head(QStringLiteral("停 机 损 失\n（元）"), 7, 7, 1)
                << head(QStringLiteral("修 理 费 用\n（元）"), 8, 8, 0, 2) << head(QStringLiteral("备      注"), 9, 9, 0, 2);
    }
    return r;
}

} // namespace qorva::ledger
