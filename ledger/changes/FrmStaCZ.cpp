/*
 * Asks the time and memo for putting the ticked machines into the current state. confirm checks
 * the time and hands both to the state window's Statime and Stamemo, which its execute action then
 * uses.
 */
#include "changes/FrmStaCZ.h"

#include "changes/FrmState.h"
#include "gui/KeyFilter.h"
#include "shared/Session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qorva::ledger {

FrmStaCZ::FrmStaCZ(FrmState &owner) : StateDialog(owner), m_fields(makeTimeMemo(this))
{
    setObjectName(QStringLiteral("FrmStaCZ"));
    const QString n = owner.stateName();
    setWindowTitle(QStringLiteral("设备") + n + QStringLiteral("处理"));
    m_fields.LabTime->setText(n + QStringLiteral("时间："));
    m_fields.txtTime->setText(owner.session().work_date);
    // only digits and points are typed or pasted, without a word
    DigitFilter::attach(m_fields.txtTime, DigitRule{.point = true, .notDigit = {}, .judgesEnter = false});
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(m_fields.grid);
    lay->addLayout(buttonRow());
}

bool FrmStaCZ::confirm()
{
    // The label text, less its trailing colon, names the time in timeGiven's message.
    if (!timeGiven(m_fields.txtTime, m_fields.LabTime->text().chopped(1)))
        return false;
    m_state.Statime = m_fields.txtTime->text().trimmed();
    m_state.Stamemo = m_fields.txtMemo->toPlainText();
    return true;
}

} // namespace qorva::ledger
