#include "gui/Printing.h"

#include "gui/PrinterSetupDialog.h"

#include <QPageSetupDialog>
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
} // namespace

QPrinter &programPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool paperChosen(const QPrinter &printer) { return chosenPapers().contains(&printer); }

void Script::paintToPdf(QPrinter &printer, const PaintFn &paint)
{
    if (pdfPath.isEmpty() || !paint)
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    paint(&printer);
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
    chosenPapers().insert(&printer);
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
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter *p) { paint(p); });
    dlg.exec();
}

} // namespace qorva::printing
