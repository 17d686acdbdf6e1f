/*
 * Builds the row editor for the machine on the plan window's current row, and performs its save.
 * The constructor reads that row, keeps it as a snapshot in m_read, and fills the heading, the
 * category and the planned day. Command1_Click hands the snapshot to gui::saveSettling, which runs
 * editPlanRow with a list for field conflicts. The stored date is changed only when the user
 * edited the day. On success the plan window reads its rows again and returns to the machine; on
 * "row gone" it shows what the file holds and the editor closes.
 */
#include "maintenance/gui/Form_byjh_qk.h"

#include "core/Clock.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "maintenance/core/MaintenancePlan.h"
#include "maintenance/gui/Form_byjh.h"
#include "plans/core/CycleDates.h"
#include "plans/core/MonthList.h"
#include "plans/gui/DayField.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// The plan, its listed header dates and the machine are all captured at opening from the owner
// window's current state.
Form_byjh_qk::Form_byjh_qk(Form_byjh *owner)
    : QDialog(owner, kFixedDialog), il_jhbh(owner->il_id), il_dates(owner->il_dates), il_sbnm(owner->currentMachine()),
      m_window(owner)
{
    const MaintenancePlanView &view = owner->view();
    const CareKind &kind = owner->kind();
    setObjectName(view.rowForm.toString());
    setWindowTitle(view.rowCaption.toString());

    auto *grid = new QGridLayout;
    const HeadingLabels heading = addMachineHeading(this, grid, 0);
    grid->addWidget(new QLabel(QStringLiteral("实施类别："), this), 3, 0);
    Text_sslb = new QLineEdit(this);
    Text_sslb->setObjectName(QStringLiteral("Text_sslb"));
    grid->addWidget(Text_sslb, 3, 1, 1, 3);
    grid->addWidget(new QLabel(view.dateLabel.toString(), this), 4, 0);
    m_day = new DayField(this);
    grid->addWidget(m_day, 4, 1, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    Command1 = addOkCancel(this, layout);
    connect(Command1, &QPushButton::clicked, this, &Form_byjh_qk::Command1_Click);

    const QSqlDatabase db = shared_connection();
    DbError err;
    const MaintenanceRow row = readMaintenanceRow(db, kind, il_jhbh, il_sbnm, &err);
    m_read = row.read;
    // the number the plan window shows for the machine (the heading shows it as read now)
    sbbh = owner->currentMachineShown().no;
    heading.show({row.no, row.name, row.model, row.pattern, row.department});
    Text_sslb->setText(row.category);
    m_day->setMonth(row.monthEnd);
    // The starting day is derived from the plan's month end, today's date and the row's planned
    // date together.
    m_day->setDay(dayDialogStart(row.monthEnd, Clock::today(), row.planned));
    // Marks the day set above as shown, so at confirm edited() is true only for a change the user
    // made.
    m_day->markShown();
    // A row of an older plan is shown, not changed.
    m_readOnly = !row.found || !isNewestMonth(db, kind, il_jhbh, &err);
    if (err)
        msg::warning(this, err.text);
    if (m_readOnly) {
        Command1->setEnabled(false);
        Text_sslb->setReadOnly(true);
        m_day->setDayEnabled(false);
    }
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

void Form_byjh_qk::Command1_Click()
{
    if (m_readOnly)
        return;
    // The date label's caption, with its full-width colon removed, is passed to the row write
    // along with the values.
    const QString dateCaption = m_window->view().dateLabel.toString().remove(QStringLiteral("："));
    const gui::SettledSave saved = gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
        // a day left as shown keeps the stored date
        const std::optional<QDate> planned = m_day->edited() ? std::optional<QDate>(m_day->date()) : std::nullopt;
        return editPlanRow(shared_connection(), m_window->kind(), il_jhbh, il_dates, MachineRow{il_sbnm, sbbh, {}}, m_read,
                           planned, Text_sslb->text(), dateCaption, conflicts);
    });
    // Any error is shown first; the row-gone case then also refreshes the window and closes the
    // editor.
    if (saved.error)
        msg::warning(this, saved.error.text);
    // A row, plan or machine no longer the one read has nothing left to save: the window shows
    // what the file holds.
    if (saved.error.isRowGone()) {
        m_window->rowsReadAgain();
        accept();
        return;
    }
    // When the save did not go through, the editor stays open with its values.
    if (!saved.saved())
        return;
    // The grid is read again first, and only then moved back to the machine, because reading it
    // again changes the current row.
    m_window->retrieve_jhmx(m_window->il_id);
    m_window->Adodc_jh_find(il_sbnm);
    accept();
}

} // namespace tarvel
