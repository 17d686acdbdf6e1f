#pragma once
#include "changes/StateChanges.h"
#include "changes/StateDialog.h"

#include <QHash>

#include <optional>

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
    QString m_number; // the machine's number as listed
    QList<HistoryEntry> m_entries;
    QList<StateHistoryRow> m_history;
    // The newest change as read (none when there was none) and each history row's time and memo
    // as read, settled by the user's answers about others' changes.
    std::optional<qint64> m_newestRow;
    RowSnapshot m_newestRead;
    QHash<qint64, RowSnapshot> m_historyRead;
    // The texts the boxes showed: a box left as shown keeps the value as stored (a time with
    // blanks, a memo whose line ends the box writes otherwise).
    QString m_shownTime;
    QString m_shownMemo;
    QString m_shownHistoryMemo;
    TimeMemo m_fields;
    QTabWidget *SSTab1;
    QListWidget *List1;
    QPlainTextEdit *Text1;
};

} // namespace qorva::ledger
