#include "gui/Printing.h"

#include "gui/PrinterSetupDialog.h"

#include <QFile>
#include <QPrintDialog>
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

} // namespace qorva::printing
