#include "gui/Printing.h"

#include "core/SafeFile.h"
#include "gui/MessageBox.h"
#include "gui/PrinterSetupDialog.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSet>

namespace qorva::printing {

namespace {
QSet<const QPrinter *> &chosenPapers()
{
    static QSet<const QPrinter *> set;
    return set;
}

// Whether the printer writes its pages into a file (not while it paints a preview).
bool writesFile(const QPrinter &printer)
{
    return !printer.outputFileName().isEmpty() && printer.paintEngine()
        && printer.paintEngine()->type() != QPaintEngine::Picture;
}

} // namespace

bool pdfComplete(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return false;
    f.seek(std::max<qint64>(0, f.size() - 64));
    return f.read(64).contains("%%EOF");
}

QPrinter &programPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool paperChosen(const QPrinter &printer) { return chosenPapers().contains(&printer); }

void keepPaper(const QPrinter &printer) { chosenPapers().insert(&printer); }

QString paintPdf(QPrinter &printer, const QString &path, const PaintFn &paint)
{
    files::SafeFile out(path);
    if (!out.open())
        return out.error().text;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.temporaryPath());
    paint(&printer);
    printer.setOutputFileName(path);
    if (!pdfComplete(out.temporaryPath()))
        out.fail();
    if (!out.commit())
        return out.error().text;
    return {};
}

bool printPages(QPrinter &printer, QWidget *parent, const PaintFn &paint)
{
    if (!writesFile(printer)) {
        paint(&printer);
        return true;
    }
    const QString failure = paintPdf(printer, printer.outputFileName(), paint);
    if (failure.isEmpty())
        return true;
    msg::warning(parent, failure);
    return false;
}

void Script::paintToPdf(QPrinter &printer, const PaintFn &paint)
{
    if (pdfPath.isEmpty() || !paint)
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printPages(printer, nullptr, paint);
}

bool choosePrinter(QPrinter &printer, QWidget *parent, const QString &title)
{
    if (Script *s = Script::active()) {
        ++s->dialogs;
        if (s->accept && !s->pdfPath.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(s->pdfPath);
        }
        return s->accept;
    }
    QPrintDialog dlg(&printer, parent);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    return dlg.exec() == QDialog::Accepted;
}

bool printerSetup(QPrinter &printer, QWidget *parent, const QString &title)
{
    if (Script *s = Script::active()) {
        ++s->dialogs;
        return s->accept;
    }
    PrinterSetupDialog dlg(printer, parent, title);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    keepPaper(printer);
    return true;
}

bool pageSetup(QPrinter &printer, QWidget *parent)
{
    if (Script *s = Script::active()) {
        ++s->dialogs;
        return s->accept;
    }
    QPageSetupDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

void preview(QPrinter &printer, QWidget *parent, const PaintFn &paint, const QString &title)
{
    if (Script *s = Script::active()) {
        ++s->previews;
        s->paintToPdf(printer, paint);
        return;
    }
    QPrintPreviewDialog dlg(&printer, parent);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    // The preview paints its pages, and prints them through the same call when the user prints.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&paint, parent](QPrinter *p) { printPages(*p, parent, paint); });
    dlg.exec();
}

} // namespace qorva::printing
