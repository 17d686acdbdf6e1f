#include "hours/gui/Form_tsqk_medit.h"

#include "core/Numbers.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "hours/core/HoursEdits.h"
#include "hours/gui/Form_tsqk.h"
#include "openers/MachineList.h"
#include "plans/gui/MachineEntries.h"
#include "plans/core/PlanRows.h"
#include "plans/gui/WindowParts.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_tsqk_medit::Form_tsqk_medit(Form_tsqk *owner) : QDialog(owner), m_owner(owner)
{
    const BusyCursor busy; // until the list is filled
    setObjectName(QStringLiteral("Form_tsqk_medit"));
    setWindowTitle(QStringLiteral("多台设备台时修改"));
    List1 = new MachineList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumSize(320, 360);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    QPushButton *ok = namedButton(this, "Command1", "确  定");
    QPushButton *cancel = namedButton(this, "Command2", "取  消");

    auto *hours = new QHBoxLayout;
    hours->addWidget(new QLabel(QStringLiteral("实际工作台时："), this));
    hours->addWidget(Text1, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(List1, 1);
    v->addLayout(hours);
    v->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &Form_tsqk_medit::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this);

    DbError err;
    fillMachineList(List1, readPlanMachines(shared_connection(), u"ts_qk_mx", owner->il_id, {}, {}, &err));
    if (err)
        msg::warning(this, err.text, msg::kTitleOperation);
}

void Form_tsqk_medit::Command1_Click()
{
    // The machines as the list shows them: a machine another program deleted or renumbered gets nothing.
    const MachineRows machines = tickedMachineRows(List1);
    if (machines.isEmpty()) {
        accept();
        return;
    }
    if (Text1->text().isEmpty()) {
        msg::warning(this, QStringLiteral("请输入实际工作台时！"), msg::kTitleOperation);
        return;
    }
    const std::optional<double> hours = batchActualHours(Text1->text());
    if (!hours) {
        msg::warning(this, num::outOfRange(QStringLiteral("实际工作台时")), msg::kTitleOperation);
        return;
    }
    DbError err;
    {
        const BusyCursor busy;
        err = setActualHours(shared_connection(), m_owner->il_id, m_owner->il_dates, machines, *hours);
    }
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        if (err.isRowGone()) {
            // The month is no longer the one listed: the month window shows the newest, and this
            // list of its machines closes.
            if (!m_owner->monthStillShown()) {
                reject();
                return;
            }
            // A ticked machine's row another program deleted, or a machine deleted or renumbered,
            // leaves both lists or shows its number now; the other machines stay ticked for the
            // next "确  定".
            DbError readError;
            refillKeepingTicks(List1, readPlanMachines(shared_connection(), u"ts_qk_mx", m_owner->il_id, {}, {}, &readError));
            if (readError)
                msg::warning(this, readError.text, msg::kTitleOperation);
            m_owner->refresh_sb();
        }
        return;
    }
    m_owner->refresh_sb();
    accept();
}

} // namespace tarvel
