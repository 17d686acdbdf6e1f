/*
 * Builds the banded print layout for an oil-use view: margins, a page header with the title and
 * the plan's month, seven columns whose quantity, price and cost captions come from the view, and
 * a page-count footer. The rows are left empty here and are filled from the rhjh_jhyy command by
 * the caller.
 */
#include "lubrication/gui/OilUseReport.h"

#include "lubrication/gui/OilUseForm.h"

namespace tarvel {

using namespace qorva::report;

Report oilUseReport(const OilUseView &view, const QString &month)
{
    Report r;
    r.name = view.printTitle.toString();
    r.command = QStringLiteral("rhjh_jhyy");
    r.page.margins = Margins{900, 850, 900, 850};
    // Placements are measured against the usable width, which is the paper width minus both side
    // margins. For example, a paper width of 11906 twips gives w = 11906 - 900 - 900 = 10106.
    const int w = paperWidthTwips(r.page.pageLayout()) - r.page.margins.left - r.page.margins.right;
    // The title spans the full width, centred. The date caption, 800 wide at w-3000, ends exactly
    // where the 2200-wide month label begins, and that label runs to the right edge; both sit 560
    // down.
    r.pageHeader.labels << placedLabel(QStringLiteral("Label_cap"), view.printTitle.toString(), 0, 0, w, Align::Center, 16, true)
                        << placedLabel(QStringLiteral("Label_rqcap"), QStringLiteral("日期："), w - 3000, 560, 800, Align::Right)
                        << placedLabel(QStringLiteral("Label_rq"), month, w - 2200, 560, 2200, Align::Left);
    r.pageHeader.height = 1000;

    const QString money = QStringLiteral("\"￥\"#,##0.00");
    // The field names must match the columns returned by the data command. Only the quantity and
    // money columns carry formats. The widths add up to 9400, which fits within the 10106 of the
    // example above.
    const struct {
        QString field, caption, format;
        int width;
        Align align;
    } columns[] = {
        {QStringLiteral("clbh"), QStringLiteral("编  号"), {}, 1000, Align::Left},
        {QStringLiteral("clmc"), QStringLiteral("润滑油名称"), {}, 2000, Align::Left},
        {QStringLiteral("clph"), QStringLiteral("牌  号"), {}, 1500, Align::Left},
        {QStringLiteral("dw"), QStringLiteral("计量单位"), {}, 900, Align::Center},
        {QStringLiteral("jhyl"), view.printQuantity.toString(), QStringLiteral("0.00"), 1200, Align::Right},
        {QStringLiteral("dj"), view.printPrice.toString(), money, 1300, Align::Right},
        {QStringLiteral("jhzj"), view.printCost.toString(), money, 1500, Align::Right},
    };
    for (const auto &c : columns) {
        Column col;
        col.field = c.field;
        col.caption = c.caption;
        col.format = c.format;
        col.width = c.width;
        col.align = c.align;
        r.columns << col;
    }

    setPageOfPagesFooter(r, w);
    return r;
}

} // namespace tarvel
