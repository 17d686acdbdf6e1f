#pragma once
#include "summaries/SummaryWindow.h"

namespace qorva::ledger {

class SlotSummary;

// "设备复杂系数汇总打印": the complexity-coefficient summary: eleven category slots named by its settings, which it reads when it
// opens; with settings of another number of rows it closes itself while loading.
class frmxishu : public SummaryWindow {
    Q_OBJECT
public:
    frmxishu(Session &session, QWidget *owner);
    bool load() override;

protected:
    QStringList captions() const override;
    QString numberFormat(int column) const override;
    report::Report layout() const override;

private:
    SlotSummary &slotSummary() const;
    QStringList slotNames() const;
};

} // namespace qorva::ledger
