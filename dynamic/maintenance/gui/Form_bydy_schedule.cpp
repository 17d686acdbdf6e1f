// Form_bydy: the schedule of the machine shown on "保养情况" and its editing.
#include "maintenance/gui/Form_bydy.h"

#include "definitions/gui/GoneMachines.h"
#include "definitions/gui/ItemFields.h"
#include "gui/Modal.h"
#include "maintenance/gui/Form_bydy_define_choose.h"
#include "openers/MachineList.h"

#include "core/DateMath.h"
#include "gui/DatePicks.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace tarvel {

using namespace qorva;

namespace {

// A null value shows as an empty field.
QString numberText(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// Returns false off the schedule tab so the caller handles item editing. Returns true when the
// schedule took the command, either through the bulk choice dialog for two or more ticked machines
// or through editing the shown machine.
bool Form_bydy::editOwn()
{
    if (!onScheduleTab())
        return false;
    if (tickedKeys(machineList(MachineListId::List1)).size() >= 2) {
        if (msg::askYesNo(this, QStringLiteral("此项操作将统一定义复选框中所选设备的某项保养情况，是否继续？"),
                          msg::kTitleInfo, QMessageBox::No)) {
            // Modal owns the dialog created on the heap for the time of exec().
            qorva::gui::Modal choose(new Form_bydy_define_choose(database(), this));
            choose->exec();
        }
        return true;
    }
    // Clears pending, greys the list and opens the fields before the state changes;
    // scheduleEdited() counts edits only in the OwnEditing state.
    m_schedulePending = false;
    setListGrey(machineList(MachineListId::List1), true);
    setScheduleOpen(true);
    setOwnEditing(true);
    m_text[5]->setFocus();
    return true;
}

// Reverses editOwn, and List1_Click reloads the current machine, which drops unsaved entries.
void Form_bydy::endOwnEdit()
{
    m_schedulePending = false;
    setScheduleOpen(false);
    setListGrey(machineList(MachineListId::List1), false);
    List1_Click();
}

void Form_bydy::setScheduleOpen(bool open)
{
    for (int n : {5, 7, 8, 9})
        m_text[n]->setReadOnly(!open);
    m_unit->setEnabled(open);
    m_date->setEnabled(open);
}

void Form_bydy::saveOwn()
{
    if (m_scheduleKey <= 0)
        return; // no machine shown: its empty row is never stored
    const ScheduleEdit edit{m_text[5]->text(), m_text[7]->text(), m_text[8]->text(), m_text[9]->text(),
                            m_unitChanged,     m_unit->currentText(), m_dateChanged,  dateOrNull(m_date)};
    // saveSettling runs the save with a conflict list and with the values read into
    // m_schedule.read; its result says whether anything was saved.
    const gui::SettledSave saved = gui::saveSettling(this, m_schedule.read, [&](QList<FieldConflict> *conflicts) {
        return saveSchedule(database(), is_string, m_schedule, edit, conflicts);
    });
    // The machine's row vanished: editing ends without saving, and the machine is reported and
    // taken off the list.
    if (saved.error.isRowGone()) {
        // Another program took the machine out of the schedule: said once, the machine leaves the
        // list (the others keep their ticks), and nothing is left to save.
        MachineList *list1 = machineList(MachineListId::List1);
        m_dateChanged = m_unitChanged = false;
        m_schedulePending = false;
        setScheduleOpen(false);
        setListGrey(list1, false);
        setOwnEditing(false);
        // (a machine still as listed whose schedule row is gone leaves the list too)
        tellMachinesGone(this, list1, {m_scheduleKey});
        // The entries are dropped only when machineStillThere reports the machine missing.
        if (!machineStillThere(database(), m_schedule.sbnm, m_schedule.no))
            dropMachineEntries(list1, {m_scheduleKey});
        if (list1->count() == 0) {
            clear_display(MachineListId::List1);
            return;
        }
        // If the removal left no current row, the first row is shown.
        if (list1->currentRow() < 0)
            list1->setCurrentRow(0);
        List1_Click();
        return;
    }
    if (saved.error)
        showError(saved.error);
    // If saved() is false, the fields keep their entries and editing continues.
    if (!saved.saved())
        return;
    m_dateChanged = m_unitChanged = false;
    // Reads the row back by machine and number; an sbnm of 0 or less is passed as -1.
    retrieve_sbdy({m_schedule.sbnm > 0 ? qint32(m_schedule.sbnm) : -1, m_schedule.no, {}});
    m_schedulePending = false;
    updateCommands();
}

void Form_bydy::undoOwn()
{
    retrieve_sbdy({m_schedule.sbnm > 0 ? qint32(m_schedule.sbnm) : -1, m_schedule.no, {}});
    m_schedulePending = false;
    updateCommands();
}

void Form_bydy::showScheduleRow()
{
    m_scheduleFilling = true;
    m_text[5]->setText(numberText(m_schedule.byzq));
    m_text[7]->setText(numberText(m_schedule.jhsy));
    m_text[8]->setText(numberText(m_schedule.jhtj));
    m_text[9]->setText(numberText(m_schedule.jhgs));
    if (!m_schedule.dw.isEmpty())
        m_unit->setCurrentText(m_schedule.dw);
    // An empty or unparsable stored date leaves the editor empty through setDateOrEmpty.
    setDateOrEmpty(m_date, parseDate(m_schedule.rq));
    m_dateChanged = m_unitChanged = false;
    m_scheduleFilling = false;
}

void Form_bydy::scheduleEdited()
{
    // Ignores changes made while filling the fields and outside the OwnEditing state.
    if (m_scheduleFilling || state() != State::OwnEditing)
        return;
    m_schedulePending = true;
    updateCommands();
}

} // namespace tarvel
