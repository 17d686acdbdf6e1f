/*
 * Builds the three banded list layouts of the repair plans and orders. Each layout is a ruled
 * table whose columns are given by their left and right edges in twips, and it is handed to
 * listReport together with the frame's title, data command, width and label positions. The annual
 * and monthly plans share one column set through planReport, which only moves four inner edges and
 * changes the period caption. repairReport picks the layout by the identity of the print kind.
 */
#include "repairs/gui/RepairReports.h"

#include "repairs/gui/ReportFrame.h"

using namespace qorva::report;

namespace tarvel {

namespace {

// Width of both plan lists in twips; it serves as the report width and as the title label's width.
inline constexpr int kPlanWidth = 19305;
inline constexpr int kOrderWidth = 18500;

// Display format of the money and hours columns, with two decimals.
const QString kAmount = QStringLiteral("0.00");

// The plan columns; the monthly list moves the edges of model, size, department and period.
Report planReport(const QString &title, const QString &command, int rowHeight, const QString &periodLine, bool monthly)
{
    // In the annual list, model and size are 1650 twips each (2730 to 4380 to 6030) and the period
    // column is 795 (7725 to 8520). In the monthly list, model narrows to 1560 and size to 1545,
    // and the period column widens to 990 (7530 to 8520); the department column keeps 1695 in
    // both.
    const int model = 2730, pattern = monthly ? 4290 : 4380, depart = monthly ? 5835 : 6030, period = monthly ? 7530 : 7725;
    // The frame puts the selection line at x 8190, y 480 and the page and date line at x 14985, y
    // 555. Each column's printed width is its right edge minus its left.
    return listReport(
        ListReportFrame{title, command, kPlanWidth, 8190, 480, 14985, 555, rowHeight},
        {
            {0, 1080, QStringLiteral("设  备\n编  号"), QStringLiteral("EQUIPMENTNO"), Align::Center, {}},
            {1080, model, QStringLiteral("设    备\n名    称"), QStringLiteral("EQUIPMENTNAME"), Align::Left, {}},
            {model, pattern, QStringLiteral("型    号"), QStringLiteral("MODEL"), Align::Left, {}},
            {pattern, depart, QStringLiteral("规    格"), QStringLiteral("PATTERN"), Align::Left, {}},
            {depart, period, QStringLiteral("使    用\n部    门"), QStringLiteral("Depart"), Align::Left, {}},
            {period, 8520, QStringLiteral("计 划\n") + periodLine, QStringLiteral("jhnd"), Align::Center, {}},
            {8520, 9720, QStringLiteral("计    划\n维修日期"), QStringLiteral("jhrq"), Align::Center, {}},
            {9720, 11950, QStringLiteral("计 划 来 源"), QStringLiteral("jhny"), Align::Left, {}},
            {11950, 13275, QStringLiteral("维修类别"), QStringLiteral("wxnb"), Align::Left, {}},
            {13275, 14415, QStringLiteral("计划费用\n（元）"), QStringLiteral("jhfy"), Align::Right, kAmount},
            {14415, 15165, QStringLiteral("计划停\n机台时"), QStringLiteral("jhtjds"), Align::Right, kAmount},
            {15165, 16260, QStringLiteral("计划维修\n费用(元)"), QStringLiteral("jhwxgs"), Align::Right, kAmount},
            {16260, 17955, QStringLiteral("实施部门"), QStringLiteral("ssbm"), Align::Left, {}},
            {17955, 18705, QStringLiteral("计划单\n编  号"), QStringLiteral("jhdbh"), Align::Left, {}},
            {18705, 19300, QStringLiteral("维修\n与否"), QStringLiteral("ifwx"), Align::Center, QStringLiteral("是/否")},
        });
}

} // namespace

// Annual plans use rows 445 twips high and caption the period column with the year line.
Report annualPlanReport()
{
    return planReport(QStringLiteral("设备年度维修计划"), annualPlanPrint().command, 445, QStringLiteral("年 度"), false);
}

// Monthly plans use rows 450 twips high and caption the period column with the year-and-month
// line.
Report monthlyPlanReport()
{
    return planReport(QStringLiteral("设备月度维修计划"), monthlyPlanPrint().command, 450, QStringLiteral("年 月"), true);
}

// Repair orders are 18500 twips wide, with the selection line at x 7800, y 465 and the page label
// at x 13980 on a label line at y 570. The last column runs to the full width.
Report repairOrderReport()
{
    return listReport(
        ListReportFrame{QStringLiteral("设备维修单"), repairOrderPrint().command, kOrderWidth, 7800, 465, 13980, 570, 445},
        {
            {0, 1080, QStringLiteral("设  备\n编  号"), QStringLiteral("EQUIPMENTNO"), Align::Center, {}},
            {1080, 2730, QStringLiteral("设    备\n名    称"), QStringLiteral("EQUIPMENTNAME"), Align::Left, {}},
            {2730, 4380, QStringLiteral("型    号"), QStringLiteral("MODEL"), Align::Left, {}},
            {4380, 6030, QStringLiteral("规    格"), QStringLiteral("PATTERN"), Align::Left, {}},
            {6030, 7785, QStringLiteral("使    用\n部    门"), QStringLiteral("Depart"), Align::Left, {}},
            {7785, 9060, QStringLiteral("维修日期"), QStringLiteral("wxrq"), Align::Center, {}},
            {9060, 10155, QStringLiteral("维修人"), QStringLiteral("wxr"), Align::Left, {}},
            {10155, 11130, QStringLiteral("维修工时"), QStringLiteral("wxgs"), Align::Right, kAmount},
            {11130, 12495, QStringLiteral("维修费用\n（元）"), QStringLiteral("wxfy"), Align::Right, kAmount},
            {12495, 13470, QStringLiteral("停机台时"), QStringLiteral("tjts"), Align::Right, kAmount},
            {13470, kOrderWidth, QStringLiteral("维修内容关键词"), QStringLiteral("wxgjc"), Align::Left, {}},
        });
}

// Compares addresses, so only the very objects returned by annualPlanPrint() and
// monthlyPlanPrint() select the plan layouts. Any other kind, including a copy of either, gets the
// repair order layout.
Report repairReport(const PeriodPrintKind &kind)
{
    if (&kind == &annualPlanPrint())
        return annualPlanReport();
    if (&kind == &monthlyPlanPrint())
        return monthlyPlanReport();
    return repairOrderReport();
}

} // namespace tarvel
