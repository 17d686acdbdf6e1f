#pragma once
#include "shared/LedgerDialog.h"

class QLabel;
class QPushButton;

namespace qorva::ledger {

class frmdbasetoaccess;

// "设备编号…已存在，覆盖它吗？" during a dBASE import: 是, 否, 全部是, 全部否. The answer goes into the
// import window's flag, PdAll and PdCancel; closing the dialog without an answer stops the run.
class FrmdbDialog : public LedgerDialog {
    Q_OBJECT
public:
    explicit FrmdbDialog(frmdbasetoaccess &owner);
    void setQuestion(const QString &text);

private:
    void answer(bool overwrite, bool all);

    frmdbasetoaccess &m_owner;
    QLabel *Label1;
    QPushButton *cmdYes, *cmdNo, *cmdAllYes, *cmdAllNo;
};

} // namespace qorva::ledger
