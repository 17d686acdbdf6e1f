/*
 * Runs the planned-day dialog for the current row of a point plan window. The constructor copies
 * the owner's plan key, header dates and current row key, and reads the row's planned date into a
 * snapshot. Command1_Click writes the day against that snapshot through saveSettling, which
 * gathers field conflicts. It then has the owner read its rows again and find the row, so the
 * dialog's view and the owner's must refer to the same row.
 */
#include "plans/gui/PlanDayDialog.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "plans/core/CycleDates.h"
#include "plans/core/MonthList.h"
#include "plans/core/PlanRows.h"
#include "plans/core/PointPlan.h"
#include "plans/gui/DayField.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/PointPlanForm.h"
#include "plans/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// The plan, dates and row key are fixed here; later changes of the owner's current row do not
// affect this dialog.
PlanDayDialog::PlanDayDialog(const PlanDayView &view, PointPlanForm *owner)
    : QDialog(owner, kFixedDialog), m_plan(owner), m_jhbh(owner->il_id), m_dates(owner->il_dates),
      m_mainId(owner->currentRowKey())
{
    setObjectName(view.formName.toString());
    setWindowTitle(view.caption.toString());
    const CareKind &kind = owner->kind();
    const QSqlDatabase db = shared_connection();

    auto *grid = new QGridLayout;
    const HeadingLabels heading = addMachineHeading(this, grid, 0);
    QLabel *no = addCaptioned(this, grid, 3, 0, view.pointNoLabel.toString(), "Label_bh");
    QLabel *name = addCaptioned(this, grid, 4, 0, view.pointNameLabel.toString(), "Label_mc");
    grid->addWidget(new QLabel(view.dateLabel.toString(), this), 5, 0);
    m_day = new DayField(this);
    grid->addWidget(m_day, 5, 1, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &PlanDayDialog::Command1_Click);

    DbError err;
    // Only the planned-date column is read into the snapshot beside the row's own fields.
    const MonthRow row = readMonthRow(db, kind, m_jhbh, m_mainId, {kind.plannedDate}, &err);
    m_read = row.read;
    // The row is the one the window shows: its machine and point number as the window read them.
    const PlanRowRead shown = owner->currentRow();
    // The machine and point number in the snapshot are replaced with the values the window shows,
    // so a save is checked against what the user saw.
    m_read.set(QStringLiteral("sbnm"), shown.sbnm);
    m_read.set(kind.point.toString(), shown.point);
    // The date label with its full-width colon removed is the field name passed to setPlannedDate.
    m_dateCaption = view.dateLabel.toString().remove(QStringLiteral("："));
    heading.show(readMachineHeading(db, owner->il_sbnm, &err));
    no->setText(row.point);
    name->setText(row.pointName);
    m_day->setMonth(row.monthEnd);
    // The first day shown is derived from the month end, today and the month's first header date.
    m_day->setDay(dayDialogStart(row.monthEnd, Clock::today(), parseDate(row.dates.value(0))));
    m_day->markShown();
    const bool newest = isNewestMonth(db, kind, m_jhbh, &err);
    if (err)
        msg::warning(this, err.text);
    // The OK button is enabled only in the newest month, and only when the row's month end was
    // read as a valid date.
    ok->setEnabled(newest && row.monthEnd.isValid());
    m_day->setDayEnabled(newest);
    setFixedSize(sizeHint());
}

void PlanDayDialog::Command1_Click()
{
    const gui::SettledSave saved = gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
        // a day left as shown keeps the stored date
        const std::optional<QDate> date = m_day->edited() ? std::optional<QDate>(m_day->date()) : std::nullopt;
        return setPlannedDate(shared_connection(), m_plan->kind(), m_jhbh, m_dates, m_mainId, m_read, date, m_dateCaption,
                              conflicts);
    });
    if (saved.error)
        msg::warning(this, saved.error.text);
    if (saved.error.isRowGone()) {
        // The row is no longer in the file: the window shows what it holds, and the dialog shows
        // the row as it was read, for reading only.
        m_plan->rowsReadAgain();
        // The OK button is found by its object name and disabled along with the day, leaving the
        // dialog for reading only.
        findChild<QPushButton *>(QStringLiteral("Command1"))->setEnabled(false);
        m_day->setDayEnabled(false);
        return;
    }
    // When nothing was saved, such as after an error or unsettled conflicts, the dialog stays
    // open.
    if (!saved.saved())
        return;
    // The requery comes first, so that finding m_mainId searches the rows as they now are.
    m_plan->Adodc_requery();
    m_plan->Adodc_jh_find(m_mainId);
    accept();
}

} // namespace tarvel
