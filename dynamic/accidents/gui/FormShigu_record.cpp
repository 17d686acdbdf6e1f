// The record form: choosing a machine, showing a record, add, edit, save, undo, delete, the
// equipment search and the document.
#include "accidents/gui/FormShigu.h"

#include "accidents/core/RecordDocument.h"
#include "accidents/core/RecordRowsModel.h"
#include "accidents/gui/FormFindzySG.h"
#include "accidents/gui/RecordExport.h"
#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/BusyCursor.h"
#include "gui/ByteLimitGuard.h"
#include "gui/DatePickerBox.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace qorva;

namespace tarvel {

// Clearing the shown key and snapshot means no later edit is compared against a record the form no
// longer shows.
void FormShigu::emptyForm()
{
    m_shownNm = 0;
    m_read.clear();
    m_machine->clear();
    m_date->setText(QString());
    for (int i = 0; i < 3; ++i) {
        m_names[i]->setCurrentIndex(-1);
        m_names[i]->setEditText(QString());
        // Each name box's guard is given the empty text as accepted, matching the cleared box.
        m_nameGuards[i]->accept(QString());
    }
    for (QLineEdit *e : m_amounts)
        e->clear();
    m_course->clear();
    m_handling->clear();
}

// A null record empties the form, as while the list is empty.
void FormShigu::showRecord(const RecordRow *r)
{
    if (!r) {
        emptyForm();
        return;
    }
    m_machine->choose(r->equipmentNo);
    m_date->showStored(r->fsrq);
    const QString names[] = {r->sgnx, r->zrr, r->sgyy};
    for (int i = 0; i < 3; ++i) {
        m_nameGuards[i]->accept(names[i]);
        m_names[i]->setEditText(names[i]);
    }
    for (int i = 0; i < kAmountCount; ++i)
        m_amounts[i]->setText(r->amounts[i].isNull() ? QString() : r->amounts[i].toString());
    DbError err;
    // The two long texts are not in the list row and are read on their own. On error the form is
    // still filled, and the error is shown last.
    const RecordTexts texts = readRecordTexts(shared_connection(), m_kind, r->nm, &err);
    m_course->setPlainText(texts.sgjg);
    m_handling->setPlainText(texts.sgfx);
    m_shownNm = r->nm;
    // This snapshot is what editCurrent takes as the record as read, for conflicts at save.
    m_read = recordSnapshot(*r, texts);
    if (err)
        showError(err);
}

void FormShigu::addNew()
{
    // The current record is remembered so that undo can return to it.
    if (const RecordRow *r = currentRecord())
        m_remembered = r->nm;
    m_tabs->setCurrentIndex(0);
    m_mode = Mode::Adding;
    applyState();
    emptyForm();
    QDate start = parseDate(today_text());
    // When today's text does not parse as a date, the clock's date is used.
    if (!start.isValid())
        start = Clock::today();
    m_date->setDate(start);
    m_date->showPicker(false);
    m_equipment->setFocus();
}

void FormShigu::editCurrent()
{
    const RecordRow *r = currentRecord();
    if (!r)
        return;
    m_tabs->setCurrentIndex(0);
    // The form is re-shown only when it shows another record, so m_read always belongs to r.
    if (m_shownNm != r->nm)
        showRecord(r);
    m_remembered = r->nm;
    m_mode = Mode::Editing;
    applyState();
    m_equipment->setFocus();
    m_datePicks->reset();
    // The edit pairs the snapshot read with the form as shown at this moment, after the date picks
    // were reset.
    m_edit = RecordEdit{r->nm, m_read, formInput()};
}

RecordInput FormShigu::formInput() const
{
    RecordInput in;
    in.equipmentNo = m_machine->number();
    in.sbnm = m_machine->chosen();
    in.fsrq = m_date->text();
    in.sgnx = m_names[0]->currentText();
    in.zrr = m_names[1]->currentText();
    in.sgyy = m_names[2]->currentText();
    in.sgjg = m_course->toPlainText();
    in.sgfx = m_handling->toPlainText();
    for (int i = 0; i < kAmountCount; ++i)
        in.amounts[i] = m_amounts[i]->text();
    return in;
}

void FormShigu::focusEntry(RecordEntry entry)
{
    switch (entry) {
    case RecordEntry::Equipment:
        m_equipment->setFocus();
        break;
    case RecordEntry::Type:
        m_names[0]->setFocus();
        break;
    case RecordEntry::Person:
        m_names[1]->setFocus();
        break;
    case RecordEntry::Cause:
        m_names[2]->setFocus();
        break;
    case RecordEntry::Course:
        m_course->setFocus();
        break;
    case RecordEntry::Handling:
        m_handling->setFocus();
        break;
    case RecordEntry::Amount:
        // Amount has no single box; save focuses it by r.amount.
        break; // the amount box, by its index (save)
    }
}

void FormShigu::save()
{
    m_tabs->setCurrentIndex(0);
    RecordInput in = formInput();
    if (m_mode == Mode::Editing)
        in.fsrq = m_datePicks->entered(m_edit.shown.fsrq);
    RecordSaveResult r;
    for (;;) {
        // Adding passes an empty edit; editing passes the edit taken by editCurrent.
        r = saveRecord(shared_connection(), m_kind, in, m_mode == Mode::Editing ? m_edit : RecordEdit{});
        if (r.status != RecordSaveResult::Status::Conflict)
            break;
        // Fields another program changed while the user edited them: the user decides.
        if (!gui::settleConflicts(this, m_edit.read, r.conflicts))
            return;
    }
    if (r.status == RecordSaveResult::Status::Refused) {
        msg::warning(this, r.message);
        focusEntry(r.focus);
        // The amount index is range-checked before it picks a box.
        if (r.focus == RecordEntry::Amount && r.amount >= 0 && r.amount < kAmountCount)
            m_amounts[r.amount]->setFocus();
        return;
    }
    if (r.status == RecordSaveResult::Status::Failed) {
        showError(r.error);
        if (r.machineGone) {
            // The machine chosen left the file: the box lists the machines again, and the rest of
            // the form stays for the next 保存.
            if (DbError err = m_machine->load(shared_connection()))
                showError(err);
            m_machine->clear();
            m_equipment->setFocus();
        } else if (r.error.isRowGone()) {
            // The record edited is no longer the one read: the list read again no longer holds it.
            undo();
        }
        return;
    }
    // A name new to the file joins its box's list, so later entries offer it.
    if (r.newType)
        m_names[0]->addItem(in.sgnx);
    if (r.newPerson)
        m_names[1]->addItem(in.zrr);
    if (r.newCause)
        m_names[2]->addItem(in.sgyy);
    m_mode = Mode::Viewing;
    DbError err;
    // The empty condition makes the list show every record, with the saved one current.
    reopenList({}, r.nm, &err); // a free condition in force is dropped
    applyState();
    if (err)
        showError(err);
}

void FormShigu::undo()
{
    // Viewing is set first so the reread list fills the form with the remembered record.
    m_mode = Mode::Viewing;
    if (m_rows->rowCount() > 0) {
        DbError err;
        reopenList(m_listCondition, m_remembered, &err);
        if (err)
            showError(err);
    } else {
        // With an empty list there is nothing to reread, and the form is only cleared.
        emptyForm();
    }
    applyState();
}

void FormShigu::deleteCurrent()
{
    const RecordRow *r = currentRecord();
    if (!r)
        return;
    // The row is copied before the question, and deleteRecord gets the copy as it was read.
    const RecordRow read = *r;
    const qint64 nm = r->nm;
    if (!msg::askWarning(this, m_kind.deleteQuestion()))
        return;
    if (DbError e = deleteRecord(shared_connection(), m_kind, read)) {
        if (e.isRowGone()) {
            // deleted or given to another record meanwhile: the window shows what the file holds
            DbError err;
            reopenList(m_listCondition, nm, &err);
            if (m_rows->rowCount() == 0)
                emptyForm();
            applyState();
            if (err)
                showError(err);
        }
        // Every delete error is shown, after the list is reread in the case where the row is gone.
        showError(e);
        return;
    }
    // The row is looked up before the reread, while the model still holds the deleted record. The
    // next row becomes current, or the previous one when it was last: with 5 rows, deleting row 4
    // picks row 3 and deleting row 1 picks row 2.
    const int row = m_rows->rowOf(nm);
    const int count = m_rows->rowCount();
    qint64 target = 0;
    if (count >= 2) {
        const RecordRow *follow = m_rows->row(row + 1 < count ? row + 1 : row - 1);
        // With one row, the target stays 0 and the first row of the new list is made current.
        target = follow ? follow->nm : 0;
    }
    DbError err;
    reopenList(m_listCondition, target, &err);
    if (m_rows->rowCount() == 0)
        emptyForm();
    applyState();
    if (err)
        showError(err);
}

void FormShigu::searchEquipment()
{
    {
        WindowHourglass hourglass(this);
        qorva::gui::Modal search(new FormFindzySG(m_kind, this));
        search->exec();
        if (!search)
            return;
    }
    // The search dialog's answer and its condition are read from the members inherited from
    // EquipmentSearchOpener.
    if (!ifYesOrNo)
        return;
    DbError err;
    m_searchResult = readMachines(shared_connection(), Mywheresql.sql(), &err);
    if (err) {
        showError(err);
        return;
    }
    m_searchPos = 0;
    if (m_searchResult.isEmpty())
        m_equipment->setCurrentIndex(-1);
    else
        m_machine->choose(m_searchResult.first().no);
    // The stepping buttons appear only for two or more matches, and both start enabled.
    const bool several = m_searchResult.size() >= 2;
    m_previous->setVisible(several);
    m_next->setVisible(several);
    m_previous->setEnabled(true);
    m_next->setEnabled(true);
}

void FormShigu::stepSearch(int step)
{
    if (m_searchResult.isEmpty())
        return;
    int pos = m_searchPos + step;
    QToolButton *passed = step < 0 ? m_previous : m_next;
    QToolButton *other = step < 0 ? m_next : m_previous;
    // A step past either end is clamped back and disables its own button. With 3 matches at
    // position 2, a step of +1 gives 3, is clamped to 2, and disables next. Reaching the last
    // match by a step does not disable it.
    if (pos < 0 || pos >= m_searchResult.size()) {
        pos = pos < 0 ? 0 : int(m_searchResult.size()) - 1;
        passed->setEnabled(false);
    }
    m_searchPos = pos;
    m_machine->choose(m_searchResult.at(pos).no);
    // Any step re-enables the opposite button.
    other->setEnabled(true);
}

void FormShigu::exportDocument()
{
    const RecordRow *r = currentRecord();
    RecordDocumentValues v;
    v.equipmentNo = m_equipment->currentText();
    v.equipmentName = m_machineBoxes[0]->text();
    v.model = m_machineBoxes[1]->text();
    // The pattern has no box on the form, so it comes from the current list row, and is empty when
    // the list is empty.
    v.pattern = r ? r->pattern : QString();
    v.depart = m_machineBoxes[2]->text();
    v.fsrq = m_date->text();
    v.zrr = m_names[1]->currentText();
    v.sgnx = m_names[0]->currentText();
    v.sgyy = m_names[2]->currentText();
    for (int i = 0; i < kAmountCount; ++i)
        v.amounts[i] = m_amounts[i]->text();
    v.sgjg = m_course->toPlainText();
    v.sgfx = m_handling->toPlainText();
    QString error;
    {
        // The busy cursor covers only writing and opening the document; the warning comes after
        // it.
        BusyCursor busy;
        error = openRecordDocument(m_kind, recordDocumentText(m_kind, v));
    }
    if (!error.isEmpty())
        msg::warning(this, error);
}

} // namespace tarvel
