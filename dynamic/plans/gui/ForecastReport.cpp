/*
 * Describes a forecast report without reading any data: a landscape page with twip margins, the
 * title and period labels placed about the middle of the printable width, the forecast date labels
 * at its right edge, one column per print column of the view, and a page-of-pages footer.
 * printReport in ForecastForm fills in the rows afterwards.
 */
#include "plans/gui/ForecastReport.h"

#include "core/DateMath.h"

namespace tarvel {

using namespace qorva::report;

Report forecastReport(const ForecastView &view, const QDate &made, const QDate &start, const QDate &end)
{
    Report r;
    r.name = view.title.toString();
    r.command = view.command.toString();
    r.page.orientation = QPageLayout::Landscape;
    r.page.margins = Margins{700, 700, 700, 600};
    r.rowPoints = r.headPoints = 9.5;
    // Printable width in twips: the paper's width minus the 700 left and 700 right margins.
    const int w = paperWidthTwips(r.page.pageLayout()) - r.page.margins.left - r.page.margins.right;
    const int middle = w / 2;

    r.pageHeader.labels << placedLabel(QStringLiteral("Label_cap"), view.title.toString(), 0, 0, w, Align::Center, 16, true)
                        << placedLabel(QStringLiteral("Label_rq1"), qorva::toIsoDate(start), middle - 1900, 560, 1600, Align::Right)
                        << placedLabel(QStringLiteral("Label_zhi"), QStringLiteral("至"), middle - 300, 560, 600, Align::Center)
                        << placedLabel(QStringLiteral("Label_rq2"), qorva::toIsoDate(end), middle + 300, 560, 1600, Align::Left)
                        << placedLabel(QStringLiteral("Label_yc"), QStringLiteral("预测日期："), w - 3100, 560, 1300, Align::Right)
                        << placedLabel(QStringLiteral("Label_rq"), qorva::toIsoDate(made), w - 1800, 560, 1800, Align::Left);
    r.pageHeader.height = 1000;

    for (const ReportColumn &c : view.printColumns) {
        Column col;
        col.field = c.field.toString();
        col.caption = c.caption.toString();
        col.width = c.width;
        switch (c.shown) {
        // Text columns keep the default alignment and no format.
        case Printed::Text:
            break;
        case Printed::Date:
            col.align = Align::Center;
            col.format = QStringLiteral("yyyy-MM-dd");
            break;
        case Printed::Quantity:
            col.align = Align::Right;
            col.format = QStringLiteral("0.00");
            break;
        }
        r.columns << col;
    }

    setPageOfPagesFooter(r, w);
    return r;
}

} // namespace tarvel
