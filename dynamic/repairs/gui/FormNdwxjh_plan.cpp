// The plan in detail and the toolbar's work: show, add, edit, save, undo, delete, carry-over, print.
#include "repairs/gui/FormNdwxjh.h"

#include "core/DateMath.h"
#include "gui/BusyCursor.h"
#include "gui/ByteLimitGuard.h"
#include "gui/DatePickerBox.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "repairs/core/CarryOver.h"
#include "repairs/core/RepairPlanRowsModel.h"
#include "repairs/gui/FormNdPrint.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

using namespace qorva;

namespace tarvel {

namespace {

// The guard is given the text before the box shows it. Index -1 drops any list selection, so the
// edit text stands even when it is not one of the items.
void setComboText(QComboBox *combo, ByteLimitGuard *guard, const QString &text)
{
    guard->accept(text);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// A null stored amount shows as an empty box.
QString storedNumber(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

void FormNdwxjh::showPlan(const PlanRow *p)
{
    if (!p) {
        emptyDetail();
        return;
    }
    m_machine->choose(p->equipmentNo);
    // The period is shown in the monthly form only for monthly plans.
    showStoredDate(m_period, p->jhnd, m_kind.kind == RepairPlanKind::Monthly, false);
    showStoredDate(m_date, p->jhrq, true, true);
    m_sheetGuard->accept(p->jhdbh);
    m_sheet->setText(p->jhdbh);
    // The order fjhfy, jhtjds, jhwxgs matches m_amounts[0..2], the same order detailInput reads
    // them back in.
    const QVariant amounts[] = {p->jhfy, p->jhtjds, p->jhwxgs};
    for (int i = 0; i < kPlanAmountCount; ++i)
        m_amounts[i]->setText(storedNumber(amounts[i]));
    setComboText(m_category, m_categoryGuard, p->wxnb);
    setComboText(m_source, m_sourceGuard, p->jhny);
    // A department no longer in the list shows greyed in the empty box and stays as stored
    // unless the user picks one. (an empty placeholder would choose the first entry: it is set
    // first)
    m_department->setPlaceholderText(p->ssbm);
    // findText gives -1 for a department not listed, which leaves the box empty with the
    // placeholder visible.
    m_department->setCurrentIndex(m_department->findText(p->ssbm));
    m_repaired->setText(p->ifwx ? QStringLiteral("是") : QStringLiteral("否"));
}

// Each detail box is cleared, and the guards are reset along with the combo texts.
void FormNdwxjh::emptyDetail()
{
    m_machine->clear();
    m_period->setText(QString());
    m_date->setText(QString());
    m_sheetGuard->accept(QString());
    m_sheet->clear();
    for (QLineEdit *e : m_amounts)
        e->clear();
    setComboText(m_category, m_categoryGuard, QString());
    setComboText(m_source, m_sourceGuard, QString());
    m_department->setPlaceholderText(QString());
    m_department->setCurrentIndex(-1);
    m_repaired->clear();
}

// The current plan's key, or 0 when there is none, is kept so that undo can select that plan
// again. Both dates start at startDay with their pickers hidden, and the plan is shown as not
// repaired.
void FormNdwxjh::addNew()
{
    const PlanRow *p = currentPlan();
    m_remembered = p ? p->jhdnm : 0;
    m_tabs->setCurrentIndex(0);
    m_mode = Mode::Adding;
    m_edit = {};
    setEntriesOpen(true);
    emptyDetail();
    m_repaired->setText(QStringLiteral("否"));
    m_period->setDate(startDay());
    m_period->showPicker(false);
    m_date->setDate(startDay());
    m_date->showPicker(false);
    m_equipment->setFocus();
    step(PlanStep::Add);
}

// The plan is shown before m_edit is built, so the snapshot's input holds exactly what the boxes
// show. The date picks are reset first, so later changes are measured against these shown values.
void FormNdwxjh::editCurrent()
{
    const PlanRow *p = currentPlan();
    if (!p)
        return;
    m_tabs->setCurrentIndex(0);
    showPlan(p);
    m_remembered = p->jhdnm;
    m_mode = Mode::Editing;
    setEntriesOpen(true);
    m_equipment->setFocus();
    step(PlanStep::Edit);
    m_periodPicks->reset();
    m_datePicks->reset();
    m_edit = PlanEdit{p->jhdnm, planSnapshot(*p), detailInput()};
}

PlanInput FormNdwxjh::detailInput() const
{
    PlanInput in;
    in.equipmentNo = m_machine->number();
    in.sbnm = m_machine->chosen();
    in.jhnd = m_period->text();
    in.jhrq = m_date->text();
    in.jhdbh = m_sheet->text();
    in.jhfy = m_amounts[0]->text();
    in.jhtjds = m_amounts[1]->text();
    in.jhwxgs = m_amounts[2]->text();
    in.wxnb = m_category->currentText();
    // With no department picked, the greyed placeholder (the stored department) is saved, so an
    // unlisted department survives an edit.
    in.ssbm = m_department->currentIndex() >= 0 ? m_department->currentText() : m_department->placeholderText();
    in.jhny = m_source->currentText();
    return in;
}

void FormNdwxjh::focusEntry(PlanEntry entry)
{
    switch (entry) {
    case PlanEntry::Equipment:
        m_equipment->setFocus();
        break;
    case PlanEntry::Category:
        m_category->setFocus();
        break;
    case PlanEntry::Department:
        m_department->setFocus();
        break;
    case PlanEntry::Sheet:
        m_sheet->setFocus();
        break;
    }
}

// Empty or already listed sources are skipped. Adding an item and sorting can change the edit
// text, so the text the user typed is put back afterwards.
void FormNdwxjh::addSource(const QString &source)
{
    if (source.isEmpty() || m_source->findText(source) >= 0)
        return;
    const QString typed = m_source->currentText();
    m_source->addItem(source);
    m_source->model()->sort(0);
    m_source->setCurrentIndex(-1);
    m_source->setEditText(typed);
}

void FormNdwxjh::save()
{
    if (m_mode == Mode::Browsing)
        return;
    m_tabs->setCurrentIndex(0);
    PlanInput in = detailInput();
    if (m_mode == Mode::Editing) {
        // While editing, each date comes from its picks compared with the shown value, not
        // straight from the box.
        in.jhnd = m_periodPicks->entered(m_edit.shown.jhnd);
        in.jhrq = m_datePicks->entered(m_edit.shown.jhrq);
    }
    PlanSaveResult r;
    // A conflict is settled by the user and then the save is tried again with m_edit as it then
    // stands. If the user declines, the method returns with the entries still open.
    for (;;) {
        r = savePlan(shared_connection(), m_kind.kind, in, m_mode == Mode::Editing ? m_edit : PlanEdit{});
        if (r.status != PlanSaveResult::Status::Conflict)
            break;
        // Fields another program changed while the user edited them: the user decides.
        if (!gui::settleConflicts(this, m_edit.read, r.conflicts))
            return;
    }
    // A refusal keeps the entries open and puts the cursor on the field the refusal names.
    if (r.status == PlanSaveResult::Status::Refused) {
        msg::warning(this, r.message);
        focusEntry(r.focus);
        return;
    }
    if (r.status == PlanSaveResult::Status::Failed) {
        showError(r.error);
        if (r.machineGone) {
            // The machine chosen left the file: the box lists the machines again, and the rest of
            // the entries stay for the next 保存.
            if (DbError err = m_machine->load(shared_connection()))
                showError(err);
            m_machine->clear();
            focusEntry(PlanEntry::Equipment);
        } else if (r.error.isRowGone()) {
            // The plan edited is no longer the one read: the list read again no longer holds it.
            undo();
        }
        return;
    }
    // A category the save reported as new is added to the list and shown as the box's text.
    if (r.newCategory) {
        m_category->addItem(in.wxnb);
        setComboText(m_category, m_categoryGuard, in.wxnb);
    }
    addSource(in.jhny);
    m_mode = Mode::Browsing;
    setEntriesOpen(false);
    DbError err;
    // The list is reopened with no condition and the saved plan selected, so the earlier search
    // filter is dropped and m_listCondition becomes empty.
    reopenList({}, r.jhdnm, &err);
    step(PlanStep::Save);
    if (err)
        showError(err);
}

// The list is reopened with the last condition, and the plan current before adding or editing is
// selected. A failed read still leaves browsing mode.
void FormNdwxjh::undo()
{
    if (m_mode == Mode::Browsing)
        return;
    m_mode = Mode::Browsing;
    setEntriesOpen(false);
    DbError err;
    reopenList(m_listCondition, m_remembered, &err);
    if (m_rows->rowCount() > 0) {
        step(PlanStep::UndoRows);
    } else {
        emptyDetail();
        step(PlanStep::UndoEmpty);
    }
    if (err)
        showError(err);
}

void FormNdwxjh::deleteCurrent()
{
    const PlanRow *p = currentPlan();
    if (!p)
        return;
    // The row is copied, and its key and period kept, before any reopenList replaces the model's
    // rows that `p` points into.
    const PlanRow read = *p;
    const qint64 jhdnm = p->jhdnm;
    const QString period = p->jhnd;
    const int row = m_rows->rowOf(jhdnm);
    // The neighbour to select after the delete is the row below, else the row above. With neither
    // it is key 0, which selects the first row.
    const PlanRow *after = m_rows->row(row + 1) ? m_rows->row(row + 1) : m_rows->row(row - 1);
    const qint64 next = after ? after->jhdnm : 0;
    if (!msg::askWarning(this, kPlanDeleteQuestion))
        return;
    DbError err = deletePlan(shared_connection(), m_kind.kind, read);
    if (err.isRowGone()) {
        // deleted, renumbered or given to another plan meanwhile: the window shows what the file
        // holds
        DbError readErr;
        reopenList(m_listCondition, jhdnm, &readErr);
        if (m_rows->rowCount() == 0)
            emptyDetail();
        step(m_rows->rowCount() > 0 ? PlanStep::FindRows : PlanStep::FindEmpty);
        showError(err);
        if (readErr)
            showError(readErr);
        return;
    }
    if (err) {
        showError(err);
        return;
    }
    if (!reopenList(m_listCondition, next, &err)) {
        showError(err);
        return;
    }
    if (m_rows->rowCount() == 0) {
        emptyDetail();
        step(PlanStep::DeleteEmpty);
        return;
    }
    // For monthly plans the selection moves to the first plan whose period is not later than the
    // deleted one's. With none found (-1) the last row is selected.
    if (m_kind.kind == RepairPlanKind::Monthly) {
        // the first plan whose period is not later than the deleted one's, else the last
        const int found = m_rows->rowOf(firstPlanUpTo(shared_connection(), m_kind.kind, m_listCondition, period));
        selectRow(found >= 0 ? found : m_rows->rowCount() - 1);
    }
    step(PlanStep::DeleteRows);
}

// The waiting plans are counted before asking, so a count of zero gives a message instead of the
// question. The copy runs under a busy cursor, then the source list is read again (keeping the
// typed text) and the list is reopened unfiltered.
void FormNdwxjh::carryOver()
{
    const QSqlDatabase db = shared_connection();
    const CarryOverMonths months = carryOverMonths(today_text());
    DbError err;
    const int waiting = countCarryOver(db, months, &err);
    if (err) {
        showError(err);
        return;
    }
    if (waiting == 0) {
        msg::warning(this, nothingToCarryMessage(months));
        return;
    }
    if (!msg::askWarning(this, carryOverQuestion(months)))
        return;
    int copied = 0;
    {
        BusyCursor busy;
        err = runCarryOver(db, today_text(), &copied);
        if (!err) {
            const QStringList sources = readPlanSources(db, m_kind.kind, &err);
            const QString typed = m_source->currentText();
            m_source->clear();
            m_source->addItems(sources);
            m_source->setCurrentIndex(-1);
            m_source->setEditText(typed);
        }
        // The step is taken only when the reopened list has rows; each later call runs only while
        // `err` is clear.
        if (!err && reopenList({}, 0, &err) && m_rows->rowCount() > 0)
            step(PlanStep::CarryOverRows);
    }
    if (err) {
        showError(err);
        return;
    }
    // Counted again inside the carry-over: another program may have carried the plans meanwhile.
    msg::warning(this, copied > 0 ? kCarryOverDone : nothingToCarryMessage(months));
}

// The print window gets the annual or the monthly print setup, depending on the plan kind.
void FormNdwxjh::print()
{
    WindowHourglass hourglass(this);
    qorva::gui::Modal window(
        new FormNdPrint(m_kind.kind == RepairPlanKind::Annual ? annualPlanPrint() : monthlyPlanPrint(), this));
    window->exec();
}

} // namespace tarvel
