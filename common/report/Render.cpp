/*
 * Turns laid-out report pages into printer output. applyPage settles paper and orientation, and
 * paintPage draws one page's lines and texts in twips. paintPages drives the page loop with
 * cancellation, the page-range filter and a staged PDF file. preview, print and exportPdf are the
 * entry points built on these; each of the first two ends by scheduling a memory trim.
 */
#include "report/Render.h"

#include "core/SafeFile.h"
#include "gui/BusyCursor.h"
#include "gui/Modal.h"
#include "gui/Printing.h"
#include "report/PrintJob.h"
#include "report/ReportPreview.h"

#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qorva::report {

namespace {

// The page numbers (from 1) the printer's ranges ask for, in order.
QList<int> pagesToPrint(const QPrinter &printer, int count)
{
    // When the printer has no ranges, every page is printed. For example, 5 pages with the range
    // 2-3 give [2, 3].
    const QPageRanges ranges = printer.pageRanges();
    QList<int> out;
    for (int p = 1; p <= count; ++p) {
        if (ranges.isEmpty() || ranges.contains(p))
            out << p;
    }
    return out;
}

} // namespace

bool fitsPrinterPaper(const Report &report, const QPrinter &printer)
{
    return report.width <= 0 || fitsPaper(paperWidthTwips(printer.pageLayout()), report.width, report.page.margins);
}

void applyPage(const Report &report, QPrinter &printer)
{
    if (!report.page.usePrinterPaper) {
        printer.setPageSize(report.page.size);
        printer.setPageOrientation(report.page.orientation);
    } else if (report.width > 0 && !printing::paperChosen(printer)) {
        const QPageLayout upright(QPageSize(QPageSize::A4), QPageLayout::Portrait, {});
        const bool a4 = fitsPaper(paperWidthTwips(upright), report.width, report.page.margins);
        printer.setPageSize(QPageSize(a4 ? QPageSize::A4 : QPageSize::A3));
        printer.setPageOrientation(a4 ? QPageLayout::Portrait : QPageLayout::Landscape);
    }
    printer.setFullPage(true);
    printer.setDocName(report.name);
}

void paintPage(QPainter &painter, const Page &page, double dpi)
{
    painter.save();
    // From here on the painter works in twips, so page coordinates are used as they are.
    painter.scale(dpi / kTwipsPerInch, dpi / kTwipsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PageLine &l : page.lines) {
        // The rule weight is in points, so it is converted to twips to match the scaled painter.
        QPen pen(Qt::black, l.weight * kTwipsPerPoint);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(l.line);
    }
    painter.setPen(Qt::black);
    // Starting at -1 forces a font on the first text. After that, the font is changed only when
    // the size or face differs from the previous text.
    double points = -1;
    TextFace face;
    for (const PageText &t : page.texts) {
        const TextFace own(t.bold, t.italic, t.family);
        if (t.points != points || own != face) {
            points = t.points;
            face = own;
            painter.setFont(reportFont(points, face));
        }
        const Qt::Alignment h = t.align == Align::Left    ? Qt::AlignLeft
                                : t.align == Align::Right ? Qt::AlignRight
                                                          : Qt::AlignHCenter;
        // TextDontClip lets a text run past its box rather than being cut off.
        painter.drawText(t.box, int(h | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, t.text);
    }
    painter.restore();
}

PrintResult paintPages(const ReportPages &pages, QPrinter &printer, const PageProgress &progress, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return PrintResult::Failed;
    };
    printer.setFullPage(true);
    // A PDF goes through the file guard to a temporary file first; the printer writes to it and
    // names the target again.
    const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // For a PDF, the printer writes to the guard's temporary path, and the result is committed to
    // the target only after every page has been painted.
    std::optional<files::SafeFile> pdf;
    if (!target.isEmpty()) {
        pdf.emplace(target);
        if (!pdf->open())
            return fail(pdf->error().text);
        printer.setOutputFileName(pdf->temporaryPath());
    }
    // Puts the target name back on the printer on every return path, so the caller sees the file
    // name it set.
    struct NameBack {
        QPrinter &printer;
        QString name;
        ~NameBack()
        {
            if (!name.isEmpty())
                printer.setOutputFileName(name);
        }
    } nameBack{printer, target};

    const QList<int> wanted = pagesToPrint(printer, pages.count());
    QPainter painter;
    for (int i = 0; i < wanted.size(); ++i) {
        // When the work is cancelled, a printer job is aborted. A file job is just ended, and
        // commit() is never reached.
        if (progress && !progress(i + 1, int(wanted.size()))) {
            if (painter.isActive()) {
                if (target.isEmpty())
                    printer.abort();
                painter.end();
            }
            return PrintResult::Cancelled;
        }
        // The painter begins on the first wanted page, and later pages call newPage(). With no
        // wanted pages, the painter never begins and no file is committed.
        if (i == 0) {
            if (!painter.begin(&printer))
                return fail(QStringLiteral("无法开始打印：打印机没有准备好。"));
        } else if (!printer.newPage()) {
            painter.end();
            return fail(QStringLiteral("打印第 %1 页时出错。").arg(wanted.at(i)));
        }
        paintPage(painter, pages.page(wanted.at(i) - 1), printer.resolution());
    }
    if (painter.isActive() && !painter.end())
        return fail(QStringLiteral("打印没有完成。"));
    if (pdf && !wanted.isEmpty()) {
        // A file that printing::pdfComplete rejects is marked as failed before commit, so commit
        // reports the error.
        if (!printing::pdfComplete(pdf->temporaryPath()))
            pdf->fail();
        if (!pdf->commit())
            return fail(pdf->error().text);
    }
    return PrintResult::Printed;
}

void paint(const Report &report, QPrinter *printer)
{
    if (!printer)
        return;
    printer->setFullPage(true);
    const ReportPages pages(report, paperTwips(printer->pageLayout()));
    paintPages(pages, *printer);
}

void preview(const Report &report, QWidget *parent, const QString &title, QPrinter *printer)
{
    QPrinter &setup = printer ? *printer : printing::programPrinter();
    applyPage(report, setup);
    // A scripted run shows no dialog. It counts the preview, can keep the text of all pages, and
    // can write a PDF to the script's path.
    if (printing::Script *s = printing::Script::active()) {
        ++s->previews;
        if (s->keepTexts) {
            const ReportPages pages(report, paperTwips(setup.pageLayout()));
            QStringList texts;
            for (int i = 0; i < pages.count(); ++i)
                texts << pages.page(i).text();
            s->previewTexts << texts.join(QLatin1Char('\n'));
        }
        if (!s->pdfPath.isEmpty()) {
            QPrinter out(QPrinter::HighResolution);
            out.setOutputFormat(QPrinter::PdfFormat);
            out.setOutputFileName(s->pdfPath);
            out.setPageLayout(setup.pageLayout());
            paint(report, &out);
        }
    } else {
        // the first page at once; the preview counts the others while it is open
        std::optional<BusyCursor> busy(std::in_place);
        // Only the first page is laid out before the dialog opens.
        ReportPages pages(report, paperTwips(setup.pageLayout()), ReportPages::FirstPage);
        gui::Modal dlg(new ReportPreview(report, pages, setup, parent, title));
        // The busy cursor ends before exec(), so the modal preview shows the normal cursor.
        busy.reset();
        dlg->exec();
    }
    releaseMemoryLater();
}

bool print(const Report &report, QWidget *parent, QPrinter *printer)
{
    QPrinter &setup = printer ? *printer : printing::programPrinter();
    applyPage(report, setup);
    const bool printed = printReport(report, nullptr, setup, parent);
    releaseMemoryLater();
    return printed;
}

PrintResult exportPdf(const Report &report, const QString &path, const PageProgress &progress, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    applyPage(report, printer);
    // The layout uses the paper that applyPage just put on this fresh printer.
    const ReportPages pages(report, paperTwips(printer.pageLayout()));
    return paintPages(pages, printer, progress, error);
}

bool exportPdf(const Report &report, const QString &path) { return exportPdf(report, path, {}) == PrintResult::Printed; }

void releaseMemoryLater()
{
#if defined(__GLIBC__)
    // The zero-delay timer runs on a later turn of the event loop, after the caller has dropped
    // its report; it exists only on glibc.
    QTimer::singleShot(0, [] { malloc_trim(0); });
#endif
}

} // namespace qorva::report
