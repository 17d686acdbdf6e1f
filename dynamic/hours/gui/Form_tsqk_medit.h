#pragma once
#include <QDialog>

class QLineEdit;

namespace tarvel {

class Form_tsqk;
class MachineList;

// "多台设备台时修改": the actual hours of several machines of the month at once. The month's
// machines in List1 (tick boxes), the hours in Text1; "确  定" writes the hours, rounded to a
// whole number, to every ticked machine and recomputes their indicators, then the month window
// reads its machine rows again. Nothing ticked: it closes.
class Form_tsqk_medit : public QDialog {
    Q_OBJECT
public:
    explicit Form_tsqk_medit(Form_tsqk *owner);

    void Command1_Click(); // "确  定"

private:
    Form_tsqk *m_owner;
    MachineList *List1 = nullptr;
    QLineEdit *Text1 = nullptr;
};

} // namespace tarvel
