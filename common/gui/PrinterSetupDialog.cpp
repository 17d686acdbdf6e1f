/*
 * A fixed-size dialog for the printer passed in: its name, a paper size from a short list, and its
 * orientation. The constructor sets the controls from the printer's current settings; only
 * accept() writes the choices back, so Cancel leaves the printer as it was.
 */
#include "gui/PrinterSetupDialog.h"

#include "gui/FixedDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorva::printing {

namespace {
// The paper sizes offered, in list order; each combo item keeps its PageSizeId as item data, which
// accept() turns back into a QPageSize.
const QPageSize::PageSizeId kPapers[] = {QPageSize::A4,     QPageSize::A3,    QPageSize::A5,     QPageSize::B4,
                                         QPageSize::B5,     QPageSize::Letter, QPageSize::Legal, QPageSize::Executive};
} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter &printer, QWidget *parent, const QString &title)
    : QDialog(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("dlgPrintSetup"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("打印设置") : title);
    gui::setFixedDialogFlags(this);

    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("printer"));
    const QStringList names = QPrinterInfo::availablePrinterNames();
    m_printers->addItems(names);
    // indexOf() gives -1 when the printer's name is not among the installed ones; max() then
    // selects the first printer listed.
    m_printers->setCurrentIndex(std::max<qsizetype>(0, names.indexOf(printer.printerName())));
    // With no printer installed the combo holds only a placeholder and is disabled; accept() tests
    // isEnabled(), so that placeholder never becomes a printer name.
    if (names.isEmpty()) {
        m_printers->addItem(QStringLiteral("（没有安装打印机）"));
        m_printers->setEnabled(false);
    }
    m_papers = new QComboBox(this);
    m_papers->setObjectName(QStringLiteral("paper"));
    for (QPageSize::PageSizeId id : kPapers)
        m_papers->addItem(QPageSize::name(id), int(id));
    // A page size not in kPapers (a custom size, say) gives findData() -1 and selects the first
    // entry, A4, which accept() then sets on the printer.
    m_papers->setCurrentIndex(std::max(0, m_papers->findData(int(printer.pageLayout().pageSize().id()))));

    m_portrait = new QRadioButton(QStringLiteral("纵向"), this);
    m_landscape = new QRadioButton(QStringLiteral("横向"), this);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);

    auto *printerGroup = new QGroupBox(QStringLiteral("打印机"), this);
    auto *printerForm = new QFormLayout(printerGroup);
    printerForm->addRow(QStringLiteral("名称："), m_printers);
    auto *paperGroup = new QGroupBox(QStringLiteral("纸张"), this);
    auto *paperForm = new QFormLayout(paperGroup);
    paperForm->addRow(QStringLiteral("大小："), m_papers);
    auto *orientationGroup = new QGroupBox(QStringLiteral("方向"), this);
    auto *orientation = new QVBoxLayout(orientationGroup);
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(paperGroup, 1);
    pageRow->addWidget(orientationGroup);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter from anywhere in the dialog.
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(printerGroup);
    lay->addLayout(pageRow);
    lay->addWidget(buttons);
    // The least width is set before the size is fixed, so that the fixed size includes it.
    m_printers->setMinimumWidth(260);
    gui::fixSizeToContents(this);
}

void PrinterSetupDialog::accept()
{
    if (m_printers->isEnabled())
        m_printer.setPrinterName(m_printers->currentText());
    // Paper size and orientation are applied even when no printer could be chosen.
    m_printer.setPageSize(QPageSize(QPageSize::PageSizeId(m_papers->currentData().toInt())));
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

} // namespace qorva::printing
