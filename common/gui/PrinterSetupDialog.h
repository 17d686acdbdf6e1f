#pragma once
#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace qorva::printing {

// The printer set-up: which printer, which paper and which way round the page stands, with 确定
// and 取消 only; nothing is printed from here. 确定 writes the choices into the printer.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    PrinterSetupDialog(QPrinter &printer, QWidget *parent, const QString &title);

    QComboBox *printerBox() const { return m_printers; }
    QComboBox *paperBox() const { return m_papers; }
    QRadioButton *landscapeButton() const { return m_landscape; }

    void accept() override;

private:
    QPrinter &m_printer;
    QComboBox *m_printers;
    QComboBox *m_papers;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
};

} // namespace qorva::printing
