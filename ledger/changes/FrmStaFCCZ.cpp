/*
 * Edits a machine's newest change into the current state, and the memos of its earlier changes of
 * that state. The constructor reads those rows and keeps snapshots of them as read, plus the texts
 * the boxes showed. confirm writes only what the user changed, and lets saveSettling ask about
 * rows another window changed meanwhile. It then reports back to the state window through
 * machineEdited, or through readAgain when a row is gone.
 */
#include "changes/FrmStaFCCZ.h"

#include "gui/AppInit.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "changes/FrmState.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qorva::ledger {

FrmStaFCCZ::FrmStaFCCZ(FrmState &owner) : StateDialog(owner)
{
    setObjectName(QStringLiteral("FrmStaFCCZ"));
    // ss1 and Str_sta must already be set on the state window when this dialog is built;
    // cmdEdit_Click does so.
    const QString n = owner.ss1;
    const QString key = owner.Str_sta;
    DbError e;
    const qint64 id = owner.selectedMachine();
    m_number = owner.selectedNumber();
    // When the machine cannot be read, a row holding only the key is used. The title then shows no
    // number, and the save still has the id.
    m_machine = owner.changes().machine(id, &e).value_or(StateMachineRow{id, {}, {}, {}, false});
    setWindowTitle(QStringLiteral("编辑") + n + QStringLiteral("设备") + m_machine.no);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *edit = new QWidget(SSTab1);
    m_fields = makeTimeMemo(edit);
    m_fields.LabTime->setText(n + QStringLiteral("时间："));
    auto *editLay = new QVBoxLayout(edit);
    editLay->addLayout(m_fields.grid);
    editLay->addStretch();

    auto *history = new QWidget(SSTab1);
    List1 = new QListWidget(history);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(gui::fixedPitchCjkFont());
    List1->setFixedHeight(140);
    auto *labT = new QLabel(QStringLiteral("备注："), history);
    labT->setObjectName(QStringLiteral("LabT"));
    Text1 = makeMemoBox(history, QStringLiteral("Text1"));
    auto *historyLay = new QGridLayout(history);
    historyLay->addWidget(List1, 0, 0, 1, 2);
    historyLay->addWidget(labT, 1, 0, Qt::AlignTop);
    historyLay->addWidget(Text1, 1, 1);
    SSTab1->addTab(edit, QStringLiteral("编辑") + n);
    SSTab1->addTab(history, QStringLiteral("历史") + n);
    SSTab1->setCurrentIndex(0);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(SSTab1);
    lay->addLayout(buttonRow());

    const StateEditData d = owner.changes().editData(id, key, &e);
    // Marked absent first: without a newest change the snapshot says so, and the boxes keep their
    // empty text.
    m_newestRead.setAbsent(true);
    if (d.newest) {
        m_fields.txtTime->setText(d.newest->time);
        m_fields.txtMemo->setPlainText(d.newest->memo);
        m_newestRow = d.newest->rowid;
        m_newestRead = StateChanges::snapshot(*d.newest);
    }
    // Taken after the boxes are filled, so confirm can tell which boxes the user left untouched.
    m_shownTime = m_fields.txtTime->text();
    m_shownMemo = m_fields.txtMemo->toPlainText();
    m_history = d.history;
    for (const StateHistoryRow &r : m_history)
        m_historyRead.insert(r.rowid, StateChanges::snapshot(r));
    m_entries = historyEntries(m_history, 12);
    for (const HistoryEntry &h : m_entries)
        List1->addItem(h.text);
    // The memo box follows the current entry, chosen by mouse or keys.
    connect(List1, &QListWidget::currentRowChanged, this, &FrmStaFCCZ::showHistoryMemo);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    // An error from either read is shown once, after the dialog is built.
    if (e)
        msg::warning(&owner, e.text);
}

void FrmStaFCCZ::showHistoryMemo()
{
    const int row = List1->currentRow();
    if (row < 0)
        return;
    for (const StateHistoryRow &r : m_history) {
        if (r.rowid == m_entries.at(row).memoRow) {
            Text1->setPlainText(r.memo);
            // The text is kept as the box holds it, so a memo whose line ends the box rewrites
            // still counts as unchanged.
            m_shownHistoryMemo = Text1->toPlainText();
        }
    }
}

bool FrmStaFCCZ::confirm()
{
    if (!timeGiven(m_fields.txtTime, m_fields.LabTime->text().chopped(1)))
        return false;
    std::optional<qint64> historyRow;
    // A history memo is saved only when an entry is both current and selected.
    if (List1->currentRow() >= 0 && List1->currentItem()->isSelected())
        historyRow = m_entries.at(List1->currentRow()).memoRow;
    // A box left as shown gives the value as read: only what the user changed is written.
    const auto time = [&] {
        return m_newestRow && m_fields.txtTime->text() == m_shownTime
            ? m_newestRead.value(QStringLiteral("EQUIPMENTTIME")).toString()
            : m_fields.txtTime->text().trimmed();
    };
    // Another window changed what the user changed here: one question about both rows, the
    // answer settled in each.
    const gui::SettledSave saved = gui::saveSettling(this, [&](QList<RowConflicts> *rows) {
        // A memo left as shown writes the stored value, keeping its original line ends.
        const QString memo = m_newestRow && m_fields.txtMemo->toPlainText() == m_shownMemo
            ? m_newestRead.value(QStringLiteral("EQUIPMENTMEMO")).toString()
            : m_fields.txtMemo->toPlainText();
        const RowSnapshot historyRead = historyRow ? m_historyRead.value(*historyRow) : RowSnapshot();
        const QString historyMemo = Text1->toPlainText() == m_shownHistoryMemo
            ? historyRead.value(QStringLiteral("EQUIPMENTMEMO")).toString()
            : Text1->toPlainText();
        const StateEdit edit{m_newestRow, m_newestRead, time(), memo, historyRow, historyRead, historyMemo};
        StateEditConflicts conflicts;
        const DbError e =
            m_state.changes().saveEdit(m_machine.id, m_number, m_state.currentState(), m_state.ss1, edit, &conflicts);
        if (!conflicts.isEmpty()) {
            // Pointers to the snapshots go with the conflicts, so the user's answers are settled
            // into m_newestRead and into the history row's snapshot.
            rows->append({&m_newestRead, conflicts.newest});
            if (historyRow)
                rows->append({&m_historyRead[*historyRow], conflicts.history});
        }
        return e;
    });
    if (saved.error)
        msg::warning(this, saved.error.text);
    // reject() closes the dialog before the state window reads its lists again. Returning false
    // keeps confirm from accepting.
    if (saved.error.isRowGone()) {
        // The machine or the change another program deleted leaves the lists.
        reject();
        m_state.readAgain();
        return false;
    }
    if (!saved.saved())
        return false;
    StateMachineRow row = m_machine;
    // When the settled snapshot gives up the time typed here, the list shows the stored time
    // instead.
    row.time = m_newestRead.givesUp(QStringLiteral("EQUIPMENTTIME"), time()) ? m_newestRead.value(QStringLiteral("EQUIPMENTTIME")).toString()
                                                                     : time();
    m_state.machineEdited(row);
    return true;
}

} // namespace qorva::ledger
