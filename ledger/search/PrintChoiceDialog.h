#pragma once
#include "shared/LedgerDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace qorva::ledger {

class FrmFind;

// The print dialogs of the search window: the form (ledger or free report; the search result
// only), the table (正表 or 附表) and the report's title. "确 定" hands the choices to the
// search window; the choices and the title stay for the next print while the program runs.
class PrintChoiceDialog : public LedgerDialog {
    Q_OBJECT
public:
    // What a dialog kept from its last use.
    struct Kept {
        bool ledger = true;
        bool mainTable = true;
        QString title;
    };

    QRadioButton *optLedger = nullptr, *optFree = nullptr; // the search result only
    QRadioButton *optMain, *optAppendix;
    QLabel *lblTitle;
    QLineEdit *txtTitle;

protected:
    // `pickedList`: the dialog of the picked list, which always prints a ledger.
    PrintChoiceDialog(FrmFind &owner, bool pickedList, Kept &kept);

private:
    void confirm();

    FrmFind &m_owner;
    bool m_picked;
    Kept &m_kept;
};

// "打印形式选择", for the search result.
class FrmFinddialog1 : public PrintChoiceDialog {
    Q_OBJECT
public:
    explicit FrmFinddialog1(FrmFind &owner);
};

// "任选设备打印", for the picked list.
class FrmFinddialog2 : public PrintChoiceDialog {
    Q_OBJECT
public:
    explicit FrmFinddialog2(FrmFind &owner);
};

} // namespace qorva::ledger
