#pragma once
#include "summaries/SummaryWindow.h"

class QLineEdit;
class QSpinBox;

namespace qorva::ledger {

class ServiceYearSummary;

// "设备役龄汇总打印": the service-age summary with its start decade, moved by tens with the
// up-down control and kept in ZanCun after each completed run.
class frmserviceyear : public SummaryWindow {
    Q_OBJECT
public:
    frmserviceyear(Session &session, QWidget *owner);
    bool load() override;

protected:
    QStringList captions() const override;
    QString numberFormat(int column) const override;
    report::Report layout() const override;
    void beforeRun() override;

private:
    ServiceYearSummary &serviceYear() const;
    void Text1_Change();

    QLineEdit *Text1;
    QSpinBox *UpDown1;
};

} // namespace qorva::ledger
