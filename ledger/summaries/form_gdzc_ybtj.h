#pragma once
#include "summaries/SummaryWindow.h"

namespace qorva::ledger {

// "固定资产月报表": value, monthly depreciation and net value of the equipment and buildings in use per department.
class form_gdzc_ybtj : public SummaryWindow {
    Q_OBJECT
public:
    form_gdzc_ybtj(Session &session, QWidget *owner);

protected:
    QStringList captions() const override;
    QString numberFormat(int column) const override;
    report::Report layout() const override;
};

} // namespace qorva::ledger
