/*
 * Builds the batch editor over one maintenance plan, and runs its single write. The constructor
 * reads the plan month into the day field and the plan's machines into the tick list, then decides
 * once whether the editor is read only. follow() keeps the category box and the day field in step
 * with their two check boxes. Command1_Click writes only the switched-on values into the rows of
 * the ticked machines. After a write it has the owning plan window read its rows again; after a
 * "row gone" error it either moves the window to the plan the file now holds and closes, or
 * refreshes the list and keeps the ticks.
 */
#include "maintenance/gui/Form_byjh_define.h"

#include "shared/NewestMonth.h"

#include "definitions/gui/GoneMachines.h"
#include "plans/gui/MachineEntries.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "maintenance/core/MaintenancePlan.h"
#include "maintenance/gui/Form_byjh.h"
#include "openers/MachineList.h"
#include "plans/core/MonthList.h"
#include "plans/core/PlanRows.h"
#include "plans/gui/DayField.h"
#include "plans/gui/DialogParts.h"
#include "shell/Submain.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// A box switched on shows the window colour, switched off the button face.
void setBoxEnabled(QLineEdit *box, bool on)
{
    box->setEnabled(on);
    // The colour comes from the top-level window's palette, not the box's own, so a box switched
    // back on shows the window's base colour again.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, box->window()->palette().color(on ? QPalette::Base : QPalette::Button));
    box->setPalette(p);
}

} // namespace

// m_plan is the owner's plan number at opening; every read and write in this dialog uses this
// copy.
Form_byjh_define::Form_byjh_define(Form_byjh *owner) : QDialog(owner, kFixedDialog), m_window(owner), m_plan(owner->il_id)
{
    const MaintenancePlanView &view = owner->view();
    const CareKind &kind = owner->kind();
    setObjectName(view.defineForm.toString());
    setWindowTitle(view.defineCaption.toString());

    List1 = new MachineList(this);
    List1->setObjectName(QStringLiteral("List1"));
    Check1 = new QCheckBox(QStringLiteral("实施类别："), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Check2 = new QCheckBox(view.dateLabel.toString(), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    m_day = new DayField(this);
    auto *fields = new QGridLayout;
    fields->addWidget(Check1, 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Check2, 1, 0);
    fields->addWidget(m_day, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addLayout(fields);
    Command1 = addOkCancel(this, layout);
    connect(Command1, &QPushButton::clicked, this, &Form_byjh_define::Command1_Click);
    // follow() runs before the focus call, so Text1 is already enabled when it is asked to take
    // the focus.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        follow();
        if (on)
            Text1->setFocus();
    });
    connect(Check2, &QCheckBox::toggled, this, &Form_byjh_define::follow);

    const QSqlDatabase db = shared_connection();
    DbError err;
    // The machines are read only when the month was read without error; both calls report into the
    // same err.
    const QDate monthEnd = m_day->showPlanMonth(db, kind, m_plan, &err);
    if (!err)
        fillMachineList(List1, readPlanMachines(db, kind.rows, m_plan, {}, {}, &err));
    // Read only when the plan month could not be read (an invalid date) or the plan is not the
    // newest.
    m_readOnly = !monthEnd.isValid() || !isNewestMonth(db, kind, m_plan, &err);
    if (err)
        msg::warning(this, err.text);
    // Brings the box and the day field into line with the unticked check boxes before the dialog
    // is first shown.
    follow();
    if (m_readOnly) {
        // List1 stays enabled, so the machines can still be looked at on a read-only plan.
        for (QWidget *w : {static_cast<QWidget *>(Check1), static_cast<QWidget *>(Check2), static_cast<QWidget *>(Command1)})
            w->setEnabled(false);
    }
    setFixedSize(QSize(420, 520));
}

void Form_byjh_define::follow()
{
    setBoxEnabled(Text1, Check1->isChecked());
    m_day->setDayEnabled(Check2->isChecked());
}

void Form_byjh_define::Command1_Click()
{
    if (m_readOnly)
        return;
    const PlanMachinesEdit edit{Check1->isChecked(), Text1->text(), Check2->isChecked(), m_day->date()};
    const MachineRows machines = tickedMachineRows(List1);
    // With nothing ticked, or neither value switched on, the dialog closes as if confirmed and
    // writes nothing.
    if (machines.isEmpty() || (!edit.setCategory && !edit.setDate)) {
        accept();
        return;
    }
    DbError err;
    {
        BusyCursor busy;
        // One call writes every ticked row; on success the plan window's grid is read again while
        // the busy cursor still shows.
        err = editPlanMachines(shared_connection(), m_window->kind(), m_plan, m_window->il_dates, machines, edit);
        if (!err)
            m_window->retrieve_jhmx(m_window->il_id);
    }
    // On any error the dialog stays open, so the user can change the ticks and confirm again.
    if (err) {
        msg::warning(this, err.text);
        if (err.isRowGone()) {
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
            const MachineRows rows = readPlanMachines(shared_connection(), m_window->kind().rows, m_plan, {}, {}, &e);
            if (!e)
                refillKeepingTicks(List1, rows);
            m_window->retrieve_jhmx(m_window->il_id);
        }
        return;
    }
    accept();
}

} // namespace tarvel
