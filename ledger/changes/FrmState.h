#pragma once
#include "changes/MachineStates.h"
#include "changes/StateChanges.h"
#include "shared/LedgerDialog.h"

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;

namespace qorva::ledger {

class EntryListModel;
class Session;

// "设备变动处理": the states, the machines in no state (ticked to put them into the selected state)
// and the machines in the selected state (to take one out again, edit its change, delete it from
// the ledger or print the state's history).
class FrmState : public LedgerDialog {
    Q_OBJECT
public:
    FrmState(Session &session, QWidget *owner);
    bool load() override;

    // Read and written by the dialogs.
    bool IfState = false;
    QString Statime;
    QString Stamemo;
    QString Str_lab;
    QString Str_wz;
    QString Str_sta;
    QString ss1;

    Session &session() const { return m_session; }
    const StateChanges &changes() const { return m_changes; }
    // The selected state (valid while there are states) and its name.
    const MachineState &currentState() const { return m_states.at(m_loaded); }
    bool hasState() const { return m_loaded >= 0; }
    QString stateName() const { return m_stateName; }
    // The key of the machine selected in List2, or 0, and its number as listed.
    qint64 selectedMachine() const;
    QString selectedNumber() const;

    // After a reversal: the machine goes back to List1 as its current entry and leaves List2.
    void machineReversed(const StateMachineRow &row);
    // After an edit: the selected entry of List2 shows the machine with its new time.
    void machineEdited(const StateMachineRow &row);
    // After a machine another program deleted or renumbered: both lists as the file holds them.
    void readAgain();

    EntryListModel *noStateList() const { return m_list1; }
    EntryListModel *inStateList() const { return m_list2; }

private:
    void selectState(int row);
    // `again`: the lists read again after a write found a machine gone; the machines still listed
    // keep their ticks, and the current entry stays current while it is listed.
    void fillNoState(bool again = false);
    void fillInState(bool again = false);
    void refresh();
    void setTips();
    void removeSelectedInState();
    void showError(const DbError &e);

    void cmdFind_Click();
    void cmdcaozuo_Click();
    void cmdQf_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void Cmdprint_Click();

    Session &m_session;
    StateChanges m_changes;
    QList<MachineState> m_states;
    int m_loaded = -1;
    QString m_stateName;

    EntryListModel *m_list1;
    EntryListModel *m_list2;
    QListView *List1;
    QListView *List2;
    QListWidget *List3;
    QLabel *Label1;
    QLineEdit *txtToFind;
    QPushButton *cmdFind;
    QPushButton *cmdcaozuo;
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;
    QPushButton *Cmdprint;
    QPushButton *cmdQf;
};

} // namespace qorva::ledger
