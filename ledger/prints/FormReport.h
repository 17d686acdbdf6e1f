#pragma once
#include "prints/LedgerPrint.h"
#include "prints/NumberRangeBoxes.h"
#include "prints/PrintOrder.h"
#include "shared/LedgerDialog.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace qorva::ledger {

class Session;

// "设备台帐汇总打印": prints a ledger (List1) as the main ledger, its appendix ("附表", Check1) or
// the building ledger, narrowed to a range of equipment numbers (Text1(0) to Text1(1), prefilled
// with the ledger's first and last number, Label2 counting its machines); the per-workshop
// ledger asks for the department instead. "打印顺序" chooses the order.
class FormReport : public LedgerDialog {
    Q_OBJECT
public:
    FormReport(Session &session, QWidget *owner);
    bool load() override;

    // Written by the department dialog: confirmed, and the department's display name.
    bool cmdOK = false;
    QString txtdepart;
    // Written by the order dialog; until then by equipment number.
    QList<OrderChoice> sortOrder;
    QString sortwhere() const { return orderClause(sortOrder); }

    Session &session() const { return m_session; }

    void List1_Click();
    void cmdPrint_Click();
    // The print last built by "打  印" (its report as the preview showed it, without its rows).
    const LedgerPrintJob &lastPrint() const { return m_job; }

private:
    bool buildPrint(const QString &ledger);

    Session &m_session;
    LedgerPrintJob m_job;
    // The ledger last picked and how many machines it holds (the count line's figure).
    QString m_pickedLedger;
    qint64 m_pickedCount = 0;
    QListWidget *List1 = nullptr;
    NumberRangeBoxes m_range;
    QLabel *Label2 = nullptr;
    QCheckBox *Check1 = nullptr;
};

} // namespace qorva::ledger
