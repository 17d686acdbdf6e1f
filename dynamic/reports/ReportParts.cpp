/*
 * Small building blocks for banded reports: a label set from its arguments, the body width and a
 * centred page-number footer.
 */
#include "reports/ReportParts.h"

namespace tarvel {

using namespace qorva::report;

Label reportLabel(const QString &name, const QString &text, int x, int y, int width, Align align, double points, bool bold)
{
    Label l;
    l.name = name;
    l.text = text;
    l.x = x;
    l.y = y;
    l.width = width;
    l.align = align;
    l.points = points;
    l.bold = bold;
    return l;
}

int bodyWidth(const Report &r) { return paperWidthTwips(r.page.pageLayout()) - r.page.margins.left - r.page.margins.right; }

void addPageNumbers(Report &r)
{
    // Sized from bodyWidth, so orientation and margins must be set before this is called.
    Label pages = reportLabel(QStringLiteral("Label_page"), kPageOfPages, 0, 150, bodyWidth(r), Align::Center, 9);
    pages.pageNumbers = true;
    r.pageFooter.labels << pages;
    r.pageFooter.height = 450;
}

} // namespace tarvel
