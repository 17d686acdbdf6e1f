#pragma once
#include "changes/StateChanges.h"
#include "shared/LedgerDialog.h"

class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace qorva::ledger {

class EntryListModel;
class Session;

// "设备状态查询": every machine of the ledger; for the machine picked, its state changes and
// reversals, and the memo of the change picked.
class FrmStafind : public LedgerDialog {
    Q_OBJECT
public:
    FrmStafind(Session &session, QWidget *owner);
    bool load() override;

    EntryListModel *machineList() const { return m_list1; }
    EntryListModel *historyList() const { return m_list2; }

private:
    void pickMachine();
    void pickHistory();
    void cmdFind_Click();

    Session &m_session;
    StateChanges m_changes;
    qint64 m_loaded = 0;
    QList<StateHistoryRow> m_history;
    EntryListModel *m_list1;
    EntryListModel *m_list2;
    QListView *List1;
    QListView *List2;
    QPlainTextEdit *txtMemo;
    QLineEdit *txtToFind;
    QPushButton *cmdFind;
};

} // namespace qorva::ledger
