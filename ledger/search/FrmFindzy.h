#pragma once
#include "shared/LedgerDialog.h"

namespace qorva::picker {
class ConditionPanel;
}

namespace qorva::ledger {

class FrmFind;

// "自由组合查询": a condition over thirty fields of the machine written row by row (field,
// operator, value), each row joined to the rows before with "并且(And)" or "或(Or)". The rows
// are shown with the fields' captions; "查找" hands the condition to the search window and
// closes. Closed otherwise, the search window does nothing.
class FrmFindzy : public LedgerDialog {
    Q_OBJECT
public:
    explicit FrmFindzy(FrmFind &owner);

    picker::ConditionPanel *panel() const { return m_panel; }

private:
    void find();

    FrmFind &m_owner;
    picker::ConditionPanel *m_panel;
};

} // namespace qorva::ledger
