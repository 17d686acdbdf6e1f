#pragma once
#include "repairs/core/PeriodPrint.h"
#include "report/Report.h"

#include <QDialog>
#include <QPrinter>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qorva {
class DatePickerBox;
}

namespace tarvel {

// The print options of a list print: one period or a range of periods, maybe one machine;
// "打  印" shows the list in the print preview, "打印设置" sets up the program's printer (and
// paper) in the printer set-up. The window stays open for another print. A kind
// (PeriodPrintKind) and the report's layout configure it for records, plans or orders.
class PeriodPrintWindow : public QDialog {
    Q_OBJECT
public:
    using Layout = std::function<qorva::report::Report()>;

    PeriodPrintWindow(const PeriodPrintKind &kind, Layout layout, QWidget *owner);

    const PeriodPrintKind &kind() const { return m_kind; }
    // The choice the controls hold.
    PeriodChoice choice() const;
    // The program's printer, on the paper the list needs until the user chooses one.
    QPrinter &printer();
    void printReport(); // "打  印"

private:
    void chooseMachine(int index);

    const PeriodPrintKind &m_kind;
    Layout m_layout;
    QRadioButton *m_one = nullptr;
    QRadioButton *m_range = nullptr;
    qorva::DatePickerBox *m_dates[3] = {};
    QCheckBox *m_oneMachine = nullptr;
    QComboBox *m_machine = nullptr;
    QLineEdit *m_machineBoxes[4] = {};
};

} // namespace tarvel
