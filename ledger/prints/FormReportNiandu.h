#pragma once
#include "prints/LedgerPrint.h"
#include "prints/NewEquipmentPeriod.h"
#include "shared/LedgerDialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qorva::ledger {

class Session;

// "新增设备报表打印": the machines of the new-equipment ledger first used in one year (Option1,
// txtNiandu) or in a span of months (Option2: Text1 year and Text3 month to Text2 year and Text4
// month), by start-of-use month, as the main ledger or its appendix ("附表", Check1).
class FormReportNiandu : public LedgerDialog {
    Q_OBJECT
public:
    FormReportNiandu(Session &session, QWidget *owner);
    bool load() override;

    NewEquipmentRequest request() const;
    void cmdPrint_Click();
    // The print last built by "打  印" (without its rows once shown).
    const LedgerPrintJob &lastPrint() const { return m_job; }

private:
    QLineEdit *digitBox(const QString &name, int maxLength, QRadioButton *option);

    Session &m_session;
    LedgerPrintJob m_job;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLineEdit *txtNiandu = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QCheckBox *Check1 = nullptr;
};

} // namespace qorva::ledger
