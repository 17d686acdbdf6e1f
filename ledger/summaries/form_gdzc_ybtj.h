#pragma once
#include "summaries/SummaryWindow.h"

namespace qorva::ledger {

// The monthly report checks the paper itself, with a message of its own, and counts a Null
// margin 0.
inline const QString kReportWiderThanPaper = QStringLiteral("报表宽度超过了纸张宽度，建议选择宽行打印或者修改页边距！");

// "固定资产月报表": value, monthly depreciation and net value of the equipment and buildings in use per department.
class form_gdzc_ybtj : public SummaryWindow {
    Q_OBJECT
public:
    form_gdzc_ybtj(Session &session, QWidget *owner);

protected:
    QStringList captions() const override;
    QString numberFormat(int column) const override;
    report::Report layout() const override;
    PageChecks pageChecks() const override { return {kReportWiderThanPaper, report::NullMargin::Zero}; }
};

} // namespace qorva::ledger
