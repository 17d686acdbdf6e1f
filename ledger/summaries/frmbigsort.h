#pragma once
#include "summaries/SlotSummaryWindow.h"

namespace qorva::ledger {

// "设备大类汇总打印": the main-category summary of ten category slots.
class frmbigsort : public SlotSummaryWindow {
    Q_OBJECT
public:
    frmbigsort(Session &session, QWidget *owner);
};

} // namespace qorva::ledger
