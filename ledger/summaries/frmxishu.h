#pragma once
#include "summaries/SlotSummaryWindow.h"

namespace qorva::ledger {

// "设备复杂系数汇总打印": the complexity-coefficient summary of eleven category slots.
class frmxishu : public SlotSummaryWindow {
    Q_OBJECT
public:
    frmxishu(Session &session, QWidget *owner);
};

} // namespace qorva::ledger
