#pragma once
#include "report/Layout.h"
#include "report/Report.h"

#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace qorva::report {

// The paper-width check against the printer's paper as it lies now (false: kPaperTooNarrow).
// A report without a width of its own always fits.
bool fitsPrinterPaper(const Report &report, const QPrinter &printer);

// Puts the report's paper and orientation on the printer and makes the printer draw on the
// whole sheet; the report places its own margins. A report on the printer's paper keeps the
// paper the user chose in "打印机设置"; until the user chooses one, it gets the paper its width
// needs: A4 upright when that holds it, else A3 across.
void applyPage(const Report &report, QPrinter &printer);

// Paints laid-out pages; the painter's device coordinates at `dpi` start at the paper's corner.
void paintPage(QPainter &painter, const Page &page, double dpi);

// How a print ended.
enum class PrintResult { Printed, Cancelled, Failed };

// Hears of each page before it is made: its number (from 1) and the number of pages to print;
// false stops the print between two pages.
using PageProgress = std::function<bool(int page, int count)>;

// Paints the pages (those of the printer's page ranges, when it has some) one at a time: each
// page is made, painted and dropped. A printer that writes a PDF file writes it under a
// temporary name and renames it when the last page is done, so a cancelled or failed print
// leaves no file. `error` says why a print failed.
PrintResult paintPages(const ReportPages &pages, QPrinter &printer, const PageProgress &progress = {},
                       QString *error = nullptr);
// Lays the report out on the printer's paper as it is now and paints its pages.
void paint(const Report &report, QPrinter *printer);

// The report's own print preview (ReportPreview), modal, from which the user pages, zooms and
// prints. Pass the printer the print window set up, or none for the program's printer.
void preview(const Report &report, QWidget *parent, const QString &title, QPrinter *printer = nullptr);
// The print dialog, then the print with its progress window; false when the user cancelled the
// dialog or the print, or the print failed (which is said).
bool print(const Report &report, QWidget *parent, QPrinter *printer = nullptr);
// A PDF file of the report on its own paper, written page by page; false when it could not be
// written.
bool exportPdf(const Report &report, const QString &path);
PrintResult exportPdf(const Report &report, const QString &path, const PageProgress &progress, QString *error = nullptr);

// Gives the memory of a closed preview or print back to the system once the caller has let go
// of its report.
void releaseMemoryLater();

} // namespace qorva::report
