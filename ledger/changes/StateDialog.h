#pragma once
#include "shared/LedgerDialog.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qorva::ledger {

class FrmState;

// The time and memo of a state change: LabTime with txtTime (at most 10 bytes) and "备    注："
// with the multi-line txtMemo (at most 100 bytes).
struct TimeMemo {
    QLabel *LabTime = nullptr;
    QLineEdit *txtTime = nullptr;
    QPlainTextEdit *txtMemo = nullptr;
    QGridLayout *grid = nullptr;
};
TimeMemo makeTimeMemo(QWidget *parent, const QString &memoName = QStringLiteral("txtMemo"));
QPlainTextEdit *makeMemoBox(QWidget *parent, const QString &name);

// The dialogs of the state window: modal, centred on it, with "确 定" and "取 消" (Esc). Each sets
// the state window's IfState false when it loads and on "取 消", and true when "确 定" succeeds.
class StateDialog : public LedgerDialog {
    Q_OBJECT
protected:
    explicit StateDialog(FrmState &owner);
    // The two buttons in a row, for the dialog's layout.
    QLayout *buttonRow();
    // "确 定": true when it succeeded and the dialog closes.
    virtual bool confirm() = 0;
    // An empty time (after trimming) is refused with ""<name>"不能为空！".
    bool timeGiven(const QLineEdit *time, const QString &name);

    FrmState &m_state;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

} // namespace qorva::ledger
