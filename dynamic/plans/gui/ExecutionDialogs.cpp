/*
 * Implements the two result dialogs of an execution window and the status radio group they share.
 * Both take the month, tab status and machines from the window when they open. On 确  定 they pass
 * the result to the Execution functions, then call back the window to requery or drop machines.
 * The row dialog keeps a snapshot of the row as read, with the machine and point the window
 * listed, so the save can report conflicts or a row that is gone. The machines dialog sends only
 * the ticked machines with the old and new status and the date.
 */
#include "plans/gui/ExecutionDialogs.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "openers/MachineList.h"
#include "plans/core/CycleDates.h"
#include "plans/core/Execution.h"
#include "plans/core/MonthList.h"
#include "plans/core/PlanRows.h"
#include "plans/gui/DayField.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/ExecutionForm.h"
#include "plans/gui/ResultFields.h"
#include "plans/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// The day follows the status where "未实施" disables it.
void linkDayToStatus(bool greys, StatusOptions *options, DayField *day)
{
    // In views where 未实施 does not grey the day, no connection is made and the day stays enabled.
    if (!greys)
        return;
    const auto follow = [options, day] { day->setDayEnabled(options->chosen() != kNotDone); };
    for (QRadioButton *b : options->buttons())
        QObject::connect(b, &QRadioButton::toggled, day, follow);
    // Runs once so the day matches the status already chosen, before any toggle happens.
    follow();
}

} // namespace

StatusOptions::StatusOptions(QWidget *parent, const QString &caption, std::span<const QStringView> statuses)
    : m_statuses(statuses)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QStringLiteral("Frame_qk"));
    auto *row = new QHBoxLayout(box);
    // Buttons are named Option1, Option2 and so on, in the order of `statuses`. Only a span of
    // that array is kept, so the array must outlive this object.
    for (int i = 0; i < int(statuses.size()); ++i) {
        auto *b = new QRadioButton(statuses[i].toString(), box);
        b->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        row->addWidget(b);
        m_buttons << b;
        // clicked comes from the user alone (a click, the space bar, an arrow key among the options)
        QObject::connect(b, &QRadioButton::clicked, box, [this] { m_clicked = true; });
    }
    m_frame = box;
}

QString StatusOptions::chosen() const
{
    // Returns an empty string when no button is checked.
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->isChecked())
            return m_statuses[i].toString();
    }
    return {};
}

void StatusOptions::choose(const QString &status)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(m_statuses[i] == status);
}

void StatusOptions::setEnabled(bool on) { m_frame->setEnabled(on); }

void StatusOptions::markShown()
{
    m_shown = chosen();
    m_clicked = false;
}

// Example: shown 未实施 and the user clicks 未实施 again; chosen() still equals m_shown, but m_clicked
// makes picked() true.
bool StatusOptions::picked() const { return m_clicked || chosen() != m_shown; }

// The row key is taken from the window's current row at opening; later moves in the window do not
// change which row this dialog writes.
ExecutionRowDialog::ExecutionRowDialog(ExecutionForm *owner)
    : QDialog(owner, kFixedDialog), m_window(owner), m_plan(owner->il_id), m_mainId(owner->currentRowKey())
{
    const ExecutionView &view = owner->view();
    const CareKind &kind = owner->kind();
    setObjectName(view.rowForm.toString());
    setWindowTitle(view.rowCaption.toString());
    const QSqlDatabase db = shared_connection();

    auto *grid = new QGridLayout;
    const HeadingLabels heading = addMachineHeading(this, grid, 0);
    QLabel *no = addCaptioned(this, grid, 3, 0, view.pointNoLabel.toString(), "Label_bh");
    QLabel *name = addCaptioned(this, grid, 4, 0, view.pointNameLabel.toString(), "Label_mc");
    m_options = std::make_unique<StatusOptions>(this, view.rowFrame.toString(), view.statuses);
    grid->addWidget(m_options->frame(), 5, 0, 1, 4);
    grid->addWidget(new QLabel(view.dateLabel.toString(), this), 6, 0);
    m_day = new DayField(this);
    grid->addWidget(m_day, 6, 1, 1, 3);
    if (view.rowFields) {
        m_fields = view.rowFields();
        grid->addWidget(m_fields->widget(this), 7, 0, 1, 4);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &ExecutionRowDialog::Command1_Click);

    DbError err;
    // Reads the row's point, month end, actual date (kind.actualDate) and its snapshot; a failure
    // is left in err.
    const MonthRow row = readMonthRow(db, kind, m_plan, m_mainId, {kind.actualDate}, &err);
    heading.show(readMachineHeading(db, owner->il_sbnm, &err));
    no->setText(row.point);
    name->setText(row.pointName);
    m_day->setMonth(row.monthEnd);
    // The starting day comes from the month end, today and the stored actual date when there is
    // one. markShown then records it, so only the user's own changes count as edits.
    m_day->setDay(dayDialogStart(row.monthEnd, Clock::today(), parseDate(row.dates.value(0))));
    m_day->markShown();
    m_options->choose(owner->currentStatus());
    m_options->markShown();
    linkDayToStatus(view.notDoneGreysDay, m_options.get(), m_day);
    // The status shown is the one of the window's tab; the row is the one the window shows, with
    // the machine and point number the window read.
    m_read = row.read;
    // The snapshot takes the tab's status instead of the stored one, so the save compares against
    // the status the window listed.
    m_read.set(kind.status.toString(), owner->currentStatus());
    const PlanRowRead shown = owner->currentRow();
    m_read.set(QStringLiteral("sbnm"), shown.sbnm);
    m_read.set(kind.point.toString(), shown.point);
    // The month and the machine as the window listed them.
    m_dates = owner->il_dates;
    // The machine number is the one in the window's list entry for the row's machine, not a fresh
    // read.
    m_machineNo = listedMachine(owner->machineList(), shown.sbnm).no;
    // Fields load only when the earlier reads succeeded. m_shown keeps their values so that
    // Command1_Click can send only the changed ones.
    if (m_fields && !err) {
        err = m_fields->load(db, kind, m_mainId, &m_read);
        m_shown = m_fields->values();
    }
    // A row of an older month is shown, not changed.
    m_readOnly = !isNewestMonth(db, kind, m_plan, &err) || !row.monthEnd.isValid();
    if (err)
        msg::warning(this, err.text);
    if (m_readOnly)
        setReadOnly();
    // Fixed to the final layout, after the fields and the read-only state are in place.
    setFixedSize(sizeHint());
}

void ExecutionRowDialog::setReadOnly()
{
    m_readOnly = true;
    // Finds 确  定 by the object name Command1 that addOkCancel gave it.
    findChild<QPushButton *>(QStringLiteral("Command1"))->setEnabled(false);
    m_options->setEnabled(false);
    m_day->setDayEnabled(false);
    if (m_fields)
        m_fields->setReadOnly(true);
}

ExecutionRowDialog::~ExecutionRowDialog() = default;

void ExecutionRowDialog::Command1_Click()
{
    // Guards against a click that arrives after the dialog turned read only, as it does after a
    // row is found gone.
    if (m_readOnly)
        return;
    const ExecutionView &view = m_window->view();
    // The date caption drops the full-width colon, so a label "日期：" becomes "日期".
    RowResult r{m_plan, m_mainId, m_options->chosen(), m_day->date(), {}, {}, view.rowFrame.toString(),
                view.dateLabel.toString().remove(QStringLiteral("：")), m_day->edited()};
    r.statusEdited = m_options->picked();
    r.dates = m_dates;
    r.machineNo = m_machineNo;
    if (m_fields) {
        if (const QString refusal = m_fields->refusal(); !refusal.isEmpty()) {
            msg::warning(this, refusal);
            return;
        }
        // only the fields the user changed
        const QList<FieldValue> values = m_fields->values();
        // Values are compared by position; one beyond the shown list counts as changed.
        for (int i = 0; i < values.size(); ++i) {
            if (i >= m_shown.size() || !sameValue(values.at(i).value, m_shown.at(i).value))
                r.fields << values.at(i);
        }
    }
    // r.read is set from m_read each time saveSettling calls the write, so every call writes
    // against the snapshot as it stands then.
    const gui::SettledSave saved = gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
        r.read = m_read;
        return recordRowResult(shared_connection(), m_window->kind(), r, conflicts);
    });
    if (saved.error)
        msg::warning(this, saved.error.text);
    if (saved.error.isRowGone()) {
        // The row is no longer in the file: the window shows what it holds, and the dialog shows
        // the row as it was read, for reading only.
        m_window->rowsReadAgain();
        setReadOnly();
        return;
    }
    // The dialog stays open whenever the save did not complete.
    if (!saved.saved())
        return;
    // The window updates its grid and list before the dialog closes.
    m_window->afterRowRecorded(m_mainId);
    accept();
}

ExecutionMachinesDialog::ExecutionMachinesDialog(ExecutionForm *owner)
    : QDialog(owner, kFixedDialog), m_window(owner), m_plan(owner->il_id)
{
    const ExecutionView &view = owner->view();
    setObjectName(view.machinesForm.toString());
    setWindowTitle(view.machinesCaption.toString());

    auto *layout = new QVBoxLayout(this);
    m_options = std::make_unique<StatusOptions>(this, view.machinesFrame.toString(), view.statuses);
    layout->addWidget(m_options->frame());
    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(view.dateLabel.toString(), this));
    m_day = new DayField(this);
    date->addWidget(m_day, 1);
    layout->addLayout(date);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &ExecutionMachinesDialog::Command1_Click);

    DbError err;
    const QDate monthEnd = m_day->showPlanMonth(shared_connection(), owner->kind(), m_plan, &err);
    m_options->choose(owner->currentStatus());
    linkDayToStatus(true, m_options.get(), m_day); // the several machines' day counts only when executed
    // A month whose end could not be read is treated as not the newest.
    const bool newest = isNewestMonth(shared_connection(), owner->kind(), m_plan, &err) && monthEnd.isValid();
    if (err)
        msg::warning(this, err.text);
    if (!newest) {
        ok->setEnabled(false);
        m_options->setEnabled(false);
        m_day->setDayEnabled(false);
    }
    // At least 320 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

ExecutionMachinesDialog::~ExecutionMachinesDialog() = default;

void ExecutionMachinesDialog::Command1_Click()
{
    // The busy cursor lives only in this block, so it is gone before any message box appears.
    MachinesRecorded r;
    {
        BusyCursor busy;
        // Only the ticked machines are sent: the tab's status is the old status and the chosen
        // option is the new one.
        r = recordMachineResults(shared_connection(), m_window->kind(), m_plan, m_window->il_dates,
                                 tickedMachineRows(m_window->machineList()), m_window->currentStatus(),
                                 m_options->chosen(), m_day->date());
    }
    if (r.error) {
        msg::warning(this, r.error.text);
        // A machine whose rows another program deleted leaves the window's list; the others stay
        // ticked for the next "确  定".
        if (r.error.isRowGone())
            m_window->rowsReadAgain();
        return;
    }
    // r.moved lists the machines whose rows left the tab's status; the window drops them from its
    // list.
    m_window->afterMachinesRecorded(r.moved);
    accept();
}

} // namespace tarvel
