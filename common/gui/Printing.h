#pragma once
#include "gui/ScopedScript.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace qorva::printing {

using PaintFn = std::function<void(QPrinter *)>;

// The print dialog, titled `title` when given; true when the user chose to print.
bool choosePrinter(QPrinter &printer, QWidget *parent, const QString &title = {});
// The printer set-up: printer, paper and orientation with 确定 and 取消, titled `title`; nothing
// is printed. True on 确定.
bool printerSetup(QPrinter &printer, QWidget *parent, const QString &title = {});
// The page-setup dialog; true on OK.
bool pageSetup(QPrinter &printer, QWidget *parent);
// A modal print preview whose pages `paint` draws; the user may print from it.
void preview(QPrinter &printer, QWidget *parent, const PaintFn &paint, const QString &title = {});

// Prints the pages `paint` draws. A printer that writes a file (the print dialog's "Print to
// File") writes it as paintPdf() does, and a refusal or failure is shown over `parent`. False
// when nothing was printed.
bool printPages(QPrinter &printer, QWidget *parent, const PaintFn &paint);
// Paints the pages into the PDF file `path` through the file guard (core/SafeFile.h): a data file
// of the suite is refused, the pages go to a temporary name beside `path` and take its name only
// when the file is complete, so a failure leaves no half file and the file before it untouched.
// Returns the refusal or failure in Chinese, or "".
QString paintPdf(QPrinter &printer, const QString &path, const PaintFn &paint);

// While a Script is alive no dialog or preview is shown: dialogs answer `accept`, and every
// preview or print is painted into the PDF file `pdfPath` (when set) and counted.
class Script : public ScopedScript<Script> {
public:
    bool accept = true;
    QString pdfPath;
    int dialogs = 0;
    int previews = 0;

    void paintToPdf(QPrinter &printer, const PaintFn &paint);
};

} // namespace qorva::printing
