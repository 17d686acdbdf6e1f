/*
 * Reverses the selected machine's change into the current state. It asks the time and memo of the
 * reversal and runs StateChanges::reverse. On success the state window moves the machine back into
 * the list of machines in no state.
 */
#include "changes/FrmStaQFCZ.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "changes/FrmState.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qorva::ledger {

// The machine and its listed number are taken from the state window's selection when the dialog is
// built.
FrmStaQFCZ::FrmStaQFCZ(FrmState &owner)
    : StateDialog(owner), m_id(owner.selectedMachine()), m_number(owner.selectedNumber()), m_fields(makeTimeMemo(this))
{
    setObjectName(QStringLiteral("FrmStaQFCZ"));
    setWindowTitle(QStringLiteral("设备的反向操作"));
    const QString n = owner.stateName();
    DbError e;
    const std::optional<StateMachineRow> machine = owner.changes().machine(m_id, &e);
    Labtishi = blueLabel(QStringLiteral("该项操作将取消设备\"") + (machine ? machine->no : QString()) + QStringLiteral("\"的")
                             + n + QStringLiteral("处理！"),
                         this);
    Labtishi->setObjectName(QStringLiteral("Labtishi"));
    m_fields.LabTime->setText(QStringLiteral("取消") + n + QStringLiteral("时间："));
    m_fields.txtTime->setText(owner.session().work_date);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Labtishi);
    lay->addLayout(m_fields.grid);
    lay->addLayout(buttonRow());
}

bool FrmStaQFCZ::confirm()
{
    QString name = m_fields.LabTime->text().chopped(1);
    // A label reading 取消…时间： names the time without 取消 in timeGiven's message.
    if (name.startsWith(QStringLiteral("取消")))
        name = name.mid(2);
    if (!timeGiven(m_fields.txtTime, name))
        return false;
    StateChanges::Outcome run;
    {
        // The busy cursor ends with this block, before any message box appears.
        BusyCursor busy;
        run = m_state.changes().reverse(m_state.currentState(), m_state.stateName(), m_id, m_number,
                                        m_fields.txtTime->text().trimmed(), m_fields.txtMemo->toPlainText(),
                                        m_state.session().work_date);
    }
    if (run.error) {
        msg::warning(this, run.error.text);
        if (run.error.isRowGone()) {
            // The machine another program deleted or renumbered leaves the lists.
            reject();
            m_state.readAgain();
        }
        return false;
    }
    if (!run.refusal.isEmpty()) {
        msg::warning(this, run.refusal);
        return false;
    }
    // On success the first row done goes to machineReversed. It adds the row to the no-state list
    // and drops it from the state's list.
    m_state.machineReversed(run.done.first());
    return true;
}

} // namespace qorva::ledger
