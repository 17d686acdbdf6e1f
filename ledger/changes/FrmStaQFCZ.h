#pragma once
#include "changes/StateDialog.h"

namespace qorva::ledger {

// "设备的反向操作": takes the machine selected in the state window out of its state, with the
// time and memo of the reversal, and moves it back into the list of machines in no state.
class FrmStaQFCZ : public StateDialog {
    Q_OBJECT
public:
    explicit FrmStaQFCZ(FrmState &owner);

protected:
    bool confirm() override;

private:
    qint64 m_id;
    QString m_number; // as listed
    TimeMemo m_fields;
    QLabel *Labtishi;
};

} // namespace qorva::ledger
