#pragma once
#include "summaries/SummaryWindow.h"

namespace qorva::ledger {

class SlotSummary;

// "设备大类汇总打印": the main-category summary: ten category slots named by its settings, which it reads when it
// opens; with settings of another number of rows it closes itself while loading.
class frmbigsort : public SummaryWindow {
    Q_OBJECT
public:
    frmbigsort(Session &session, QWidget *owner);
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
