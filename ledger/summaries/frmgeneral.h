#pragma once
#include "summaries/SummaryWindow.h"

namespace qorva::ledger {

// "设备综合汇总打印": the general summary of the categories defined for it.
class frmgeneral : public SummaryWindow {
    Q_OBJECT
public:
    frmgeneral(Session &session, QWidget *owner);

protected:
    QStringList captions() const override;
    QString numberFormat(int column) const override;
    report::Report layout() const override;
};

} // namespace qorva::ledger
