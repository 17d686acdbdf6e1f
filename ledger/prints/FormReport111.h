#pragma once
#include "prints/LedgerPrint.h"
#include "prints/NumberRangeBoxes.h"
#include "shared/LedgerDialog.h"


namespace qorva::ledger {

class Session;

// One window for the two depreciation prints, chosen by the menu entry that opened it (the main
// window's `yuanshi`, which is also its caption): "设备初始折旧额打印" prints the ledger
// "设备初始折旧额台帐" as "全厂设备初始折旧额", "设备月折旧额打印" the ledger "设备月折旧额台帐" as
// "全厂设备月折旧额", each narrowed to a range of equipment numbers (Text1(0) to Text1(1), prefilled
// with the ledger's first and last number). Machines without a department are printed too.
class FormReport111 : public LedgerDialog {
    Q_OBJECT
public:
    FormReport111(Session &session, QWidget *owner);
    bool load() override;

    void cmdPrint_Click();
    // The print last built by "打 印" (without its rows once shown).
    const LedgerPrintJob &lastPrint() const { return m_job; }

private:
    bool initial() const;

    Session &m_session;
    QString m_yuanshi;
    SqlCondition m_condition; // the ledger's, read once when the window opens
    LedgerPrintJob m_job;
    NumberRangeBoxes m_range;
};

} // namespace qorva::ledger
