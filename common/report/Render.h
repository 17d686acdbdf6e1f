#pragma once
#include "report/Layout.h"
#include "report/Report.h"

#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace qorva::report {

// The paper-width check against the printer's paper as it lies now (false: kPaperTooNarrow).
// A report without a width of its own always fits.
bool fitsPrinterPaper(const Report &report, const QPrinter &printer);

// Puts the report's paper and orientation on the printer (unless the report uses the printer's
// paper) and makes the printer draw on the whole sheet; the report places its own margins.
void applyPage(const Report &report, QPrinter &printer);

// Lays the report out on the printer's paper as it is now and paints its pages, or those of
// the printer's page ranges. The one renderer of the preview, the printer and PDF export.
void paint(const Report &report, QPrinter *printer);
// Paints laid-out pages; the painter's device coordinates at `dpi` start at the paper's corner.
void paintPage(QPainter &painter, const Page &page, double dpi);

// The modal print preview (QPrintPreviewDialog through printing::preview), from which the user
// prints. Pass the printer the print window set up, or none for a printer of its own.
void preview(const Report &report, QWidget *parent, const QString &title, QPrinter *printer = nullptr);
// The print dialog, then printing; false when the user cancelled.
bool print(const Report &report, QWidget *parent, QPrinter *printer = nullptr);
// A PDF file of the report; false when it could not be written.
bool exportPdf(const Report &report, const QString &path);

} // namespace qorva::report
