#include "gui/Printing.h"

#include "core/FileGuard.h"
#include "gui/FileDialogs.h"
#include "gui/FileIcons.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "gui/PrinterSetupDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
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
// The toolkit's print dialog reaches files in three ways of its own when it prints to a file: its
// browse button opens the toolkit's file dialog, the name box completes over a model of the
// folders typed, and before printing it opens the chosen file for appending and closes it again.
// Each would open and close a data file the program holds locked (gui/FileIcons.h says why that
// loses the locks). So the browse button opens the suite's save dialog, the completer judges
// files by name, and a data file in use is refused before the dialog's own check. A dialog whose
// pieces are not found (another make of the toolkit) does not offer printing to a file.
void guardFileOutput(QPrintDialog &dlg)
{
    for (QFileSystemModel *model : dlg.findChildren<QFileSystemModel *>())
        model->setIconProvider(gui::fileNameIcons());
    auto *name = dlg.findChild<QLineEdit *>(QStringLiteral("filename"));
    auto *browse = dlg.findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
    auto *printers = dlg.findChild<QComboBox *>(QStringLiteral("printers"));
    auto *buttons = dlg.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    const bool ownCheck = dlg.metaObject()->indexOfMethod("_q_checkFields()") >= 0;
    if (!name || !browse || !printers || !buttons || !ownCheck) {
        dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
        return;
    }

    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dlg, [&dlg, name, printers] {
        const QString chosen =
            filedlg::saveFileName(&dlg, QCoreApplication::translate("QPrintDialog", "Print To File ..."), name->text(), {},
                                  filedlg::Overwrite::CallerAsks); // the print dialog asks before it prints
        if (chosen.isEmpty())
            return;
        name->setText(chosen);
        printers->setCurrentIndex(printers->count() - 1); // printing to a file
    });

    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dlg, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&dlg, name] {
        if (name->isEnabled()) {
            // The dialog reads a relative name from the working folder, the printer from the home folder.
            const QString typed = name->text();
            if (files::isGuarded(typed) || files::isGuarded(QDir::home().filePath(typed))) {
                msg::warning(&dlg, files::kDataFileRefused);
                name->setFocus();
                name->selectAll();
                return;
            }
        }
        QMetaObject::invokeMethod(&dlg, "_q_checkFields");
    });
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
    gui::Modal dlg(new QPrintDialog(&printer, parent));
    if (!title.isEmpty())
        dlg->setWindowTitle(title);
    guardFileOutput(*dlg);
    return dlg->exec() == QDialog::Accepted;
}

bool printerSetup(QPrinter &printer, QWidget *parent, const QString &title)
{
    if (Script *s = Script::active()) {
        ++s->dialogs;
        return s->accept;
    }
    gui::Modal dlg(new PrinterSetupDialog(printer, parent, title));
    if (dlg->exec() != QDialog::Accepted)
        return false;
    keepPaper(printer);
    return true;
}

} // namespace qorva::printing
