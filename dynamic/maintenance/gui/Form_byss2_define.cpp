/*
 * A dialog that records one maintenance status and actual day for several machines of the owner's
 * second-level plan in one write. The constructor reads the plan month and the machines now in the
 * owner window's status. It preselects that status and opens read only when the month is not found
 * or the plan is not the newest. Command1_Click writes the ticked machines through
 * recordMaintenanceMachines and has the owner window read its rows again. When a row is gone, the
 * dialog either closes because the plan changed, or refills the list and keeps the ticks.
 */
#include "maintenance/gui/Form_byss2_define.h"

#include "shared/NewestMonth.h"

#include "definitions/gui/GoneMachines.h"
#include "plans/gui/MachineEntries.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "maintenance/core/MaintenanceExecution.h"
#include "maintenance/gui/Form_byss2.h"
#include "maintenance/gui/MaintenancePlanViews.h"
#include "openers/MachineList.h"
#include "plans/core/MonthList.h"
#include "plans/core/PlanRows.h"
#include "plans/gui/DayField.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/ExecutionDialogs.h"
#include "shell/Submain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// m_from holds the window's status when the dialog opens. The machine read, the write and the
// reread after a gone row all use it, so a later status change in the window does not reach this
// dialog.
Form_byss2_define::Form_byss2_define(Form_byss2 *owner)
    : QDialog(owner, kFixedDialog), m_window(owner), m_plan(owner->il_id), m_from(owner->currentStatus())
{
    setObjectName(QStringLiteral("Form_byss2_define"));
    setWindowTitle(QStringLiteral("多台设备保养实施情况修改"));
    const CareKind &kind = owner->kind();

    List1 = new MachineList(this);
    List1->setObjectName(QStringLiteral("List1"));
    m_options = std::make_unique<StatusOptions>(this, QStringLiteral("保养情况"), maintenanceStatuses());
    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("实际保养日期："), this));
    m_day = new DayField(this);
    date->addWidget(m_day, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addWidget(m_options->frame());
    layout->addLayout(date);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_byss2_define::Command1_Click);

    const QSqlDatabase db = shared_connection();
    DbError err;
    // An invalid month end means the plan month was not found, which makes the dialog read only
    // further down.
    const QDate monthEnd = m_day->showPlanMonth(db, kind, m_plan, &err);
    // The machine list is read only when the month was read; after an error it stays empty.
    if (!err)
        fillMachineList(List1, readPlanMachines(db, kind.rows, m_plan, kind.status, m_from, &err));
    m_options->choose(m_from);
    // When monthEnd is invalid, isNewestMonth is not called, and err keeps the error of the
    // earlier step.
    m_readOnly = !monthEnd.isValid() || !isNewestMonth(db, kind, m_plan, &err);
    if (err)
        msg::warning(this, err.text);
    // The day can be edited only when the dialog is writable and the chosen status is not
    // kNotDone; choosing kNotDone greys the day out.
    const auto follow = [this] { m_day->setDayEnabled(!m_readOnly && m_options->chosen() != kNotDone); };
    for (QRadioButton *b : m_options->buttons())
        connect(b, &QRadioButton::toggled, m_day, follow);
    // choose() ran before the buttons were connected, so no toggle has set the day field yet; this
    // call sets its first state.
    follow();
    if (m_readOnly) {
        m_options->setEnabled(false);
        ok->setEnabled(false);
    }
    setFixedSize(QSize(420, 520));
}

Form_byss2_define::~Form_byss2_define() = default;

void Form_byss2_define::Command1_Click()
{
    // The OK button is disabled when read only, but this public slot can still be called directly.
    if (m_readOnly)
        return;
    const MachineRows machines = tickedMachineRows(List1);
    // With nothing ticked the dialog closes as accepted and writes nothing.
    if (machines.isEmpty()) {
        accept();
        return;
    }
    MachinesRecorded r;
    {
        // The busy cursor covers the write and the window's reread, and ends before any message
        // box.
        BusyCursor busy;
        r = recordMaintenanceMachines(shared_connection(), m_plan, m_window->il_dates, machines, m_from,
                                      m_options->chosen(), m_day->date());
        if (!r.error)
            m_window->retrieve_ssmx(m_window->il_id, m_window->currentStatus());
    }
    if (r.error) {
        msg::warning(this, r.error.text);
        // Errors other than a gone row only warn, and the dialog stays open with its ticks.
        if (r.error.isRowGone()) {
            // The plan no longer the one listed: the window shows the newest, this list closes.
            if (checkMonthAsRead(shared_connection(), m_window->kind().header.toString(), m_plan, m_window->il_dates)) {
                m_window->rowsReadAgain();
                reject();
                return;
            }
            // A machine whose row another program deleted (or a machine deleted or renumbered)
            // leaves the list or shows its number now; the others stay ticked for the next 确定,
            // and the window shows what the file holds.
            DbError e;
            const MachineRows rows =
                readPlanMachines(shared_connection(), m_window->kind().rows, m_plan, m_window->kind().status, m_from, &e);
            // The list is refilled only when the reread succeeded; the window is refreshed either
            // way.
            if (!e)
                refillKeepingTicks(List1, rows);
            m_window->retrieve_ssmx(m_window->il_id, m_window->currentStatus());
        }
        return;
    }
    accept();
}

} // namespace tarvel
