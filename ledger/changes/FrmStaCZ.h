#pragma once
#include "changes/StateDialog.h"

namespace qorva::ledger {

// "设备<状态>处理": the time and memo of putting the ticked machines into the state. It returns them
// in the state window's Statime and Stamemo; the state window does the change.
class FrmStaCZ : public StateDialog {
    Q_OBJECT
public:
    explicit FrmStaCZ(FrmState &owner);

protected:
    bool confirm() override;

private:
    TimeMemo m_fields;
};

} // namespace qorva::ledger
