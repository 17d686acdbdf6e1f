#pragma once
#include "accidents/core/RecordKind.h"
#include "accidents/gui/RecordReport.h"

#include <QDialog>
#include <QPrinter>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qorva {
class DatePickerBox;
}

namespace tarvel {

// The print options of the record lists, "设备事故记录的打印" (FormshiguPrint) and "设备故障记录的打印"
// (FormGuzhangPrint): one day or a range of days, maybe one machine; "打  印" shows the record list
// in the print preview, "打印设置" sets up the printer (and paper) it prints on. The window stays
// open for another print.
class FormshiguPrint : public QDialog {
    Q_OBJECT
public:
    FormshiguPrint(const RecordKind &kind, QWidget *owner);

    // The choice the controls hold.
    RecordPrintChoice choice() const;
    QPrinter &printer() { return m_printer; }
    void printReport(); // "打  印"

protected:
    void showEvent(QShowEvent *e) override;

private:
    void chooseMachine(int index);

    const RecordKind &m_kind;
    QPrinter m_printer;
    QRadioButton *m_oneDay = nullptr;
    QRadioButton *m_range = nullptr;
    qorva::DatePickerBox *m_dates[3] = {};
    QCheckBox *m_oneMachine = nullptr;
    QComboBox *m_machine = nullptr;
    QLineEdit *m_machineBoxes[4] = {};
};

} // namespace tarvel
