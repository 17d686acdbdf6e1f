#pragma once
#include "changes/StateChanges.h"
#include "changes/StateDialog.h"

class QListWidget;
class QTabWidget;

namespace qorva::ledger {

// "编辑<状态>设备<编号>": the time and memo of the machine's newest change into the state (first
// tab) and the memos of its history of the state (second tab).
class FrmStaFCCZ : public StateDialog {
    Q_OBJECT
public:
    explicit FrmStaFCCZ(FrmState &owner);

protected:
    bool confirm() override;

private:
    void showHistoryMemo();

    StateMachineRow m_machine;
    QList<HistoryEntry> m_entries;
    QList<StateHistoryRow> m_history;
    TimeMemo m_fields;
    QTabWidget *SSTab1;
    QListWidget *List1;
    QPlainTextEdit *Text1;
};

} // namespace qorva::ledger
