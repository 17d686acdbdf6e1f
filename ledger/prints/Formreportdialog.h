#pragma once
#include "shared/LedgerDialog.h"

class QListWidget;
class QPushButton;

namespace qorva::ledger {

class FormReport;

// "自定义排序": up to ten fields of the candidate list (List1, "侯选字段：") chosen into List2
// ("选中字段：") with ">" and back with "<", each ascending ("升 序") or descending ("降 序");
// "确 定" hands the order to the print window. Each opening starts afresh.
class Formreportdialog : public LedgerDialog {
    Q_OBJECT
public:
    explicit Formreportdialog(FormReport &report);

    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdAscending_Click();
    void cmdDescending_Click();
    void cmdOK_Click();

private:
    void direct(bool descending);
    void updateButtons();

    FormReport &m_report;
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
};

} // namespace qorva::ledger
