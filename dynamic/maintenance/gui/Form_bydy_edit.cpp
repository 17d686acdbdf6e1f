// Form_bydy: the toolbar, the browse and edit states, item and schedule saving, templates and
// closing.
#include "maintenance/gui/Form_bydy.h"

#include "maintenance/gui/Form_bydy_ask.h"
#include "maintenance/gui/Form_bydy_define.h"
#include "maintenance/gui/Form_bydy_define_choose.h"
#include "maintenance/gui/Form_bydy_mod.h"
#include "maintenance/gui/ItemFields.h"
#include "openers/MachineListWidget.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace tarvel {

using namespace qorva;

namespace {

// Returns true only for Yes; No is the default button, so pressing Enter declines.
bool ask(QWidget *parent, const QString &text)
{
    return msg::askYesNo(parent, text, msg::kTitleInfo, QMessageBox::No);
}

// A null value shows as an empty field.
QString numberText(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// Unknown keys and disabled actions are ignored, so a command runs only when updateCommands
// allowed it.
void Form_bydy::toolbarClick(const QString &key)
{
    if (QAction *a = m_actions.value(key); !a || !a->isEnabled())
        return;
    if (key == QLatin1String("edit"))
        beginEdit();
    else if (key == QLatin1String("cancel"))
        endEdit();
    else if (key == QLatin1String("save"))
        saveCommand();
    else if (key == QLatin1String("undo"))
        undoCommand();
    else if (key == QLatin1String("add"))
        addCommand();
    else if (key == QLatin1String("delete"))
        deleteCommand();
    else if (key == QLatin1String("saveas"))
        saveAsTemplate();
    else if (key == QLatin1String("mod"))
        openTemplates();
    else if (key == QLatin1String("exit"))
        close();
}

// The save action's enabled state is the pending-changes flag; endEdit and reject ask before
// throwing changes away.
bool Form_bydy::savePending() const { return m_actions.value(QStringLiteral("save"))->isEnabled(); }

// The list is greyed and disabled while editing, so the shown machine cannot change under the open
// fields.
void Form_bydy::setListGrey(QListWidget *list, bool grey)
{
    QPalette p = list->palette();
    p.setColor(QPalette::Text, grey ? QColor(128, 128, 128) : palette().color(QPalette::Text));
    list->setPalette(p);
    list->setEnabled(!grey);
}

// Derives all commands from m_mode. Browse allows only edit, depending on the tab; schedule
// editing allows cancel, plus save when something changed; item editing takes save, add and delete
// from the editor. Undo always follows save.
void Form_bydy::updateCommands()
{
    const bool schedule = onScheduleTab();
    bool edit = false, cancel = false, save = false, add = false, del = false;
    switch (m_mode) {
    case Mode::Browse:
        if (schedule)
            edit = m_scheduleKey > 0; // no machine shown, no schedule row to edit
        else if (categoryMode())
            edit = ib_node && !is_lbbh.isEmpty();
        else
            edit = m_list2->count() > 0 && il_sbnm > 0;
        break;
    case Mode::ScheduleEditing:
        cancel = true;
        save = m_schedulePending;
        break;
    case Mode::ItemEditing:
        cancel = true;
        save = m_editor->pending();
        add = m_editor->canAddDelete();
        del = m_editor->canDelete();
        break;
    }
    m_actions["edit"]->setEnabled(edit);
    m_actions["cancel"]->setEnabled(cancel);
    m_actions["save"]->setEnabled(save);
    m_actions["undo"]->setEnabled(save);
    m_actions["add"]->setEnabled(add);
    m_actions["delete"]->setEnabled(del);

    const bool browse = m_mode == Mode::Browse;
    // Tab bars work only in browse mode, so the tab cannot change in the middle of an edit.
    m_tab1->setEnabled(m_mode != Mode::ScheduleEditing);
    m_tab1->tabBar()->setEnabled(browse);
    m_tab2->tabBar()->setEnabled(browse);
    setListButtons(MachineListId::List1, browse && m_list1->count() > 0);
    setListButtons(MachineListId::List2, browse && m_list2->count() > 0);
    m_buttons["Command_add"]->setEnabled(browse);
    m_buttons["Command_add1"]->setEnabled(browse);
    // The select-all button stays enabled on an empty list while a filter is on.
    m_buttons["Command_all"]->setEnabled(browse && (m_list1->count() > 0 || ib_filter));
    m_buttons["Command_all1"]->setEnabled(browse && (m_list2->count() > 0 || ib_filter1));
    m_buttons["Command_add2"]->setEnabled(browse);
    m_buttons["Command_del2"]->setEnabled(browse && m_tree->topLevelItemCount() > 0);
    m_fields->grid()->setEnabled(m_mode != Mode::ItemEditing || m_editor->gridEnabled());
}

void Form_bydy::setListButtons(MachineListId which, bool hasEntries)
{
    for (const QString &name : listEntryButtons(which))
        m_buttons[name]->setEnabled(hasEntries);
}

void Form_bydy::beginEdit()
{
    // With two or more ticked machines, e.g. three, the bulk choice dialog opens and the mode
    // stays Browse; with one or none, the shown machine's schedule is edited here.
    if (onScheduleTab()) {
        if (tickedKeys(m_list1).size() >= 2) {
            if (ask(this, QStringLiteral("此项操作将统一定义复选框中所选设备的某项保养情况，是否继续？"))) {
                Form_bydy_define_choose choose(m_db, this);
                choose.exec();
            }
            return;
        }
        m_mode = Mode::ScheduleEditing;
        setListGrey(m_list1, true);
        // The four schedule texts open for typing; unit and date are enabled beside them.
        for (int n : {5, 7, 8, 9})
            m_text[n]->setReadOnly(false);
        m_unit->setEnabled(true);
        m_date->setEnabled(true);
        m_schedulePending = false;
        updateCommands();
        m_text[5]->setFocus();
        return;
    }
    // In machine mode, two or more ticked machines open Form_bydy_define instead of editing the
    // shown machine's items.
    if (!categoryMode() && tickedKeys(m_list2).size() >= 2) {
        if (ask(this, QStringLiteral("此项操作将删除复选框中所选设备的原有保养定义，并进行统一定义，是否继续？"))) {
            Form_bydy_define define(m_db, this);
            define.exec();
        }
        return;
    }
    m_mode = Mode::ItemEditing;
    if (!categoryMode())
        setListGrey(m_list2, true);
    m_fields->setEntriesOpen(true);
    updateCommands();
    // If the current row's column 0 holds kGroup00, focus goes to field 1; otherwise it goes to
    // field 0.
    const bool is00 = m_editor->model()->value(m_editor->current(), 0).toString() == kGroup00;
    m_fields->focusField(is00 ? 1 : 0);
}

void Form_bydy::endEdit()
{
    // Asks only when a save is pending; answering No keeps the edit open.
    if (savePending() && !ask(this, QStringLiteral("是否放弃本次修改？")))
        return;
    const Mode was = m_mode;
    m_mode = Mode::Browse;
    if (was == Mode::ItemEditing) {
        m_fields->setEntriesOpen(false);
        // The items are then read again from the store, which drops unsaved entries from the
        // fields.
        ib_move_complete = true;
        if (categoryMode())
            retrieve_bydy_lb(is_lbbh);
        else
            List2_Click();
        setListGrey(m_list2, false);
    } else {
        m_schedulePending = false;
        for (int n : {5, 7, 8, 9})
            m_text[n]->setReadOnly(true);
        m_unit->setEnabled(false);
        m_date->setEnabled(false);
        setListGrey(m_list1, false);
        List1_Click();
    }
    // Resets the save route, so the next item save updates the current row instead of adding one.
    ib_save_add = true;
    updateCommands();
}

// Routes the save: the schedule tab saves the schedule; otherwise ib_save_add picks between
// updating the current item and saving a new one.
void Form_bydy::saveCommand()
{
    if (onScheduleTab())
        saveSchedule();
    else if (ib_save_add)
        m_fields->report(m_editor->saveEdit(), this);
    else
        save_add();
}

void Form_bydy::save_add() { m_fields->report(m_editor->saveNew(), this); }

// Starts another new item only when report() says the save succeeded.
void Form_bydy::save_and_add()
{
    if (m_fields->report(m_editor->saveNew(), this))
        addCommand();
}

// On the schedule tab, undo reads the stored row again; on the items tab, undo goes to the editor.
void Form_bydy::undoCommand()
{
    if (onScheduleTab()) {
        retrieve_sbdy(m_scheduleKey);
        m_schedulePending = false;
        updateCommands();
        return;
    }
    m_fields->report(m_editor->undo(), this);
}

void Form_bydy::addCommand()
{
    m_editor->startAdd();
    m_fields->focusField(0);
}

void Form_bydy::deleteCommand()
{
    // Delete stops quietly when report() refuses the outcome of checkDelete; only then is the user
    // asked to confirm.
    const EditOutcome allowed = m_editor->checkDelete();
    if (!m_fields->report(allowed, this))
        return;
    if (!ask(this, m_editor->kind().definitionTexts.deleteQuestion))
        return;
    m_fields->report(m_editor->deleteCurrent(), this);
}

void Form_bydy::itemEnter()
{
    // While updating an existing item, Enter asks to save it. Otherwise the shared save prompt
    // opens, tagged for this window.
    if (ib_save_add) {
        if (msg::show(this, QStringLiteral("是否保存当前修改？"), msg::kTitleInfo, msg::Icon::Question,
                      QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok)
            m_fields->report(m_editor->saveEdit(), this);
        return;
    }
    caller_tag() = QStringLiteral("form_bydy");
    showSavePrompt(this);
}

void Form_bydy::afterTemplateApplied()
{
    // The edit action is enabled only in browse mode, so then there is no edit state to reset.
    if (m_actions["edit"]->isEnabled())
        return; // only while editing
    m_editor->resetState();
    updateCommands();
}

void Form_bydy::saveAsTemplate()
{
    // Refuses when the editor has no rows, and again when the current tab has nothing selected to
    // save from.
    if (m_editor->model()->rowCount() == 0) {
        msg::warning(this, QStringLiteral("当前没有需要保存的项目！"), msg::kTitleOperation);
        return;
    }
    const bool none = onScheduleTab() ? m_list1->count() == 0 : (categoryMode() ? !ib_node : m_list2->count() == 0);
    if (none) {
        msg::warning(this, QStringLiteral("当前无保养项目！"), msg::kTitleInfo);
        return;
    }
    caller_tag() = QStringLiteral("form_bydy");
    Form_bydy_ask dialog(m_db, this);
    dialog.exec();
}

void Form_bydy::openTemplates()
{
    // The tag picks the manager's mode: "form_bydy_read" on the schedule tab or with no item
    // selection, otherwise the category or the machine variant.
    if (onScheduleTab() || (categoryMode() && !ib_node) || (!categoryMode() && m_list2->count() == 0))
        caller_tag() = QStringLiteral("form_bydy_read");
    else if (categoryMode())
        caller_tag() = QStringLiteral("form_bydy_lb");
    else
        caller_tag() = QStringLiteral("form_bydy_sb");
    Form_bydy_mod manager(m_db, this);
    manager.exec();
}

void Form_bydy::reject()
{
    // Closing by Esc or the title bar also asks before pending changes are lost.
    if (savePending() && !ask(this, QStringLiteral("是否放弃自上次保存之后的修改？")))
        return;
    QDialog::reject();
}

// ---------------------------------------------------------------------------------------------
// The schedule of the machine shown on "保养情况".

void Form_bydy::showScheduleRow()
{
    // While the flag is set, scheduleEdited() ignores the change signals caused by filling the
    // fields.
    m_scheduleFilling = true;
    m_text[5]->setText(numberText(m_schedule.byzq));
    m_text[7]->setText(numberText(m_schedule.jhsy));
    m_text[8]->setText(numberText(m_schedule.jhtj));
    m_text[9]->setText(numberText(m_schedule.jhgs));
    if (!m_schedule.dw.isEmpty())
        m_unit->setCurrentText(m_schedule.dw);
    const QDate last = parseDate(m_schedule.rq);
    // An empty or unparsable stored date shows as today.
    m_date->setDate(last.isValid() ? last : Clock::today());
    // Unit and date count as changed only after the user touches them again; saveSchedule gets
    // these flags.
    m_dateChanged = m_unitChanged = false;
    m_scheduleFilling = false;
}

void Form_bydy::scheduleEdited()
{
    if (m_scheduleFilling || m_mode != Mode::ScheduleEditing)
        return;
    m_schedulePending = true;
    updateCommands();
}

void Form_bydy::saveSchedule()
{
    // With no machine shown, m_scheduleKey is 0 or less and nothing is written.
    if (m_scheduleKey <= 0)
        return; // no machine shown: its empty row is never stored
    const ScheduleEdit edit{m_text[5]->text(), m_text[7]->text(), m_text[8]->text(), m_text[9]->text(),
                            m_unitChanged,     m_unit->currentText(), m_dateChanged,  m_date->date()};
    if (DbError e = tarvel::saveSchedule(m_db, is_string, m_schedule, edit)) {
        showError(e);
        return;
    }
    m_dateChanged = m_unitChanged = false;
    // Reads the row back so the fields show what was stored.
    retrieve_sbdy(m_scheduleKey);
    m_schedulePending = false;
    updateCommands();
}

bool Form_bydy::eventFilter(QObject *watched, QEvent *event)
{
    // Only in schedule editing, key presses in the four schedule texts go through refuseDigitKey;
    // Text7 alone passes true.
    if (event->type() == QEvent::KeyPress && m_mode == Mode::ScheduleEditing) {
        for (int n : {5, 7, 8, 9}) {
            if (watched == m_text[n])
                return refuseDigitKey(m_text[n], static_cast<QKeyEvent *>(event), n == 7);
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvel
