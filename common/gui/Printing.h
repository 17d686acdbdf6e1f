#pragma once
#include "gui/ScopedScript.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace qorva::printing {

using PaintFn = std::function<void(QPrinter *)>;

// The printer a program's prints share while it runs: "打印机设置" sets it up, and every print
// starts from its printer, paper and orientation.
QPrinter &programPrinter();

// The print dialog, titled `title` when given; true when the user chose to print.
bool choosePrinter(QPrinter &printer, QWidget *parent, const QString &title = {});
// The printer set-up (PrinterSetupDialog): printer, paper and orientation with 确定 and 取消,
// titled `title`; nothing is printed. True on 确定, which makes the paper the user's choice.
bool printerSetup(QPrinter &printer, QWidget *parent, const QString &title = {});
// True once the user has confirmed the printer set-up on `printer`: prints keep its paper and
// orientation rather than taking the paper their width needs.
bool paperChosen(const QPrinter &printer);
// Makes the paper and orientation now on `printer` the user's choice, as 确定 of the set-up does.
void keepPaper(const QPrinter &printer);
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
// Whether the PDF file at `path` is whole: it ends with its end-of-file mark, which a file cut
// short by a full disk lacks.
bool pdfComplete(const QString &path);

// While a Script is alive no dialog, preview or progress window is shown: dialogs answer
// `accept`, and every preview or print is painted into the PDF file `pdfPath` (when set) and
// counted. A print's progress is cancelled before page `cancelAtPage` (from 1) when set.
class Script : public ScopedScript<Script> {
public:
    bool accept = true;
    QString pdfPath;
    int cancelAtPage = 0;
    int dialogs = 0;
    int previews = 0;

    void paintToPdf(QPrinter &printer, const PaintFn &paint);
};

} // namespace qorva::printing
