#pragma once
#include "shared/LedgerDialog.h"

class QLineEdit;
class QListWidget;

namespace qorva::ledger {

class FormReport;

// "各车间分台帐汇总打印": the department of a per-workshop print. The list's current entry shows in
// Text1; "确 定" hands it to the print window, which counts anything else as cancelled.
class FormReportDepart : public LedgerDialog {
    Q_OBJECT
public:
    explicit FormReportDepart(FormReport &report);
    bool load() override;

private:
    FormReport &m_report;
    QListWidget *List1 = nullptr;
    QLineEdit *Text1 = nullptr;
};

} // namespace qorva::ledger
