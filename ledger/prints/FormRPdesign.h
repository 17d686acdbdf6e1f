#pragma once
#include "shared/LedgerDialog.h"

namespace qorva { class LedgerDesignPanel; }

namespace qorva::ledger {

class Session;

// "台帐设置": the ledgers the ledger prints list and their definitions (the suite's
// ledger-definition panel over taizhang_shezhi). Codes and category numbers are taken only as
// entries of their lists.
class FormRPdesign : public LedgerDialog {
    Q_OBJECT
public:
    FormRPdesign(Session &session, QWidget *owner);
    LedgerDesignPanel *panel() const { return m_panel; }

private:
    LedgerDesignPanel *m_panel = nullptr;
};

} // namespace qorva::ledger
