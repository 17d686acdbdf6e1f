#pragma once
#include "gui/ScopedScript.h"

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace qorva::printing {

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
// Whether the PDF file at `path` is whole: it ends with its end-of-file mark, which a file cut
// short by a full disk lacks.
bool pdfComplete(const QString &path);

// While a Script is alive no dialog, preview or progress window is shown: dialogs answer
// `accept`, the print dialog chooses the PDF file `pdfPath` (when set), and every preview is
// painted into that file and counted; with `keepTexts` the texts of its pages are kept too (all
// its pages' texts, one a line, an entry a preview). A print's progress is cancelled before page
// `cancelAtPage` (from 1) when set.
class Script : public ScopedScript<Script> {
public:
    bool accept = true;
    QString pdfPath;
    int cancelAtPage = 0;
    int dialogs = 0;
    int previews = 0;
    bool keepTexts = false;
    QStringList previewTexts;
};

} // namespace qorva::printing
