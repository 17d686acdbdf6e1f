#pragma once
#include "shared/LedgerDialog.h"

class QLineEdit;
class QRadioButton;

namespace qorva::ledger {

class Frmdepts1;

// "打印形式选择": the current machine's additions, or those of every machine within a range of
// months. "确 定" hides the dialog (its months stay for the next print); "取 消" closes it.
class Frmzzdialog : public LedgerDialog {
    Q_OBJECT
public:
    explicit Frmzzdialog(Frmdepts1 &owner);

    QRadioButton *Option1;
    QRadioButton *Option2;
    QLineEdit *txtStart;
    QLineEdit *txtEnd;

private:
    void monthChanged(QLineEdit *box);

    Frmdepts1 &m_owner;
};

} // namespace qorva::ledger
