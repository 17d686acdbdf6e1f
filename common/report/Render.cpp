#include "report/Render.h"

#include "gui/Printing.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace qorva::report {

bool fitsPrinterPaper(const Report &report, const QPrinter &printer)
{
    return report.width <= 0 || fitsPaper(paperWidthTwips(printer.pageLayout()), report.width, report.page.margins);
}

void applyPage(const Report &report, QPrinter &printer)
{
    if (!report.page.usePrinterPaper) {
        printer.setPageSize(report.page.size);
        printer.setPageOrientation(report.page.orientation);
    }
    printer.setFullPage(true);
    printer.setDocName(report.name);
}

void paintPage(QPainter &painter, const Page &page, double dpi)
{
    painter.save();
    painter.scale(dpi / kTwipsPerInch, dpi / kTwipsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PageLine &l : page.lines) {
        QPen pen(Qt::black, l.weight * kTwipsPerPoint);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(l.line);
    }
    painter.setPen(Qt::black);
    for (const PageText &t : page.texts) {
        painter.setFont(reportFont(t.points, t.bold));
        const Qt::Alignment h = t.align == Align::Left    ? Qt::AlignLeft
                                : t.align == Align::Right ? Qt::AlignRight
                                                          : Qt::AlignHCenter;
        painter.drawText(t.box, int(h | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, t.text);
    }
    painter.restore();
}

void paint(const Report &report, QPrinter *printer)
{
    if (!printer)
        return;
    printer->setFullPage(true);
    const QPageLayout layout = printer->pageLayout();
    const QList<Page> pages = layoutPages(report, QSizeF(paperWidthTwips(layout), paperHeightTwips(layout)));
    const QPageRanges ranges = printer->pageRanges();
    QPainter painter;
    bool first = true;
    for (int i = 0; i < pages.size(); ++i) {
        if (!ranges.isEmpty() && !ranges.contains(i + 1))
            continue;
        if (first) {
            if (!painter.begin(printer))
                return;
        } else {
            printer->newPage();
        }
        first = false;
        paintPage(painter, pages.at(i), printer->resolution());
    }
    if (painter.isActive())
        painter.end();
}

void preview(const Report &report, QWidget *parent, const QString &title, QPrinter *printer)
{
    QPrinter own(QPrinter::HighResolution);
    QPrinter &p = printer ? *printer : own;
    applyPage(report, p);
    printing::preview(p, parent, [&report](QPrinter *target) { paint(report, target); }, title);
}

bool print(const Report &report, QWidget *parent, QPrinter *printer)
{
    QPrinter own(QPrinter::HighResolution);
    QPrinter &p = printer ? *printer : own;
    applyPage(report, p);
    if (!printing::choosePrinter(p, parent))
        return false;
    return printing::printPages(p, parent, [&report](QPrinter *target) { paint(report, target); });
}

bool exportPdf(const Report &report, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    applyPage(report, printer);
    return printing::paintPdf(printer, path, [&report](QPrinter *target) { paint(report, target); }).isEmpty();
}

} // namespace qorva::report
