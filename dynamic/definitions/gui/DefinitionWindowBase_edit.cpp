// DefinitionWindowBase: the toolbar, the browse and edit states, saving, templates and closing.
#include "definitions/gui/DefinitionWindowBase.h"

#include "definitions/gui/Form_bydy_ask.h"
#include "definitions/gui/ItemFields.h"
#include "definitions/gui/MultiMachineWindow.h"
#include "definitions/gui/SaveAsking.h"
#include "definitions/gui/TemplateManager.h"
#include "gui/Modal.h"
#include "openers/MachineList.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include "gui/MessageBox.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

namespace tarvel {

using namespace qorva;

namespace {

// Asks a yes-or-no question under the info title with No as the default button, so pressing Enter
// declines.
bool ask(QWidget *parent, const QString &text)
{
    return msg::askYesNo(parent, text, msg::kTitleInfo, QMessageBox::No);
}

} // namespace

void DefinitionWindowBase::toolbarClick(const QString &key)
{
    // An unknown key or a disabled action does nothing. A caller can therefore send any key in any
    // state, and only the commands that updateCommands() left enabled run.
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

// Reads the save action's enabled flag rather than the editor. The answer is therefore only as
// current as the last updateCommands() call.
bool DefinitionWindowBase::savePending() const { return m_actions.value(QStringLiteral("save"))->isEnabled(); }

// Greying disables the list as well. Ungreying sets the text colour back to the dialog's own text
// colour, not to whatever colour the list had before.
void DefinitionWindowBase::setListGrey(MachineList *list, bool grey)
{
    QPalette p = list->palette();
    p.setColor(QPalette::Text, grey ? QColor(128, 128, 128) : palette().color(QPalette::Text));
    list->setPalette(p);
    list->setEnabled(!grey);
}

void DefinitionWindowBase::setOwnEditing(bool on)
{
    m_state = on ? State::OwnEditing : State::Browse;
    updateCommands();
}

// In category mode, 修改 needs a current node and a category code. For a machine, the items list
// must have entries and il_sbnm must be above zero.
bool DefinitionWindowBase::browseCanEdit() const
{
    if (categoryMode())
        return ib_node && !is_lbbh.isEmpty();
    return hasEntries(itemsList()) && il_sbnm > 0;
}

void DefinitionWindowBase::updateCommands()
{
    // Every command starts off and each state turns on only its own. Undo always follows save. For
    // example, in ItemEditing with nothing pending, cancel is on, save and undo are off, and add
    // and delete are as the editor says.
    bool edit = false, cancel = false, save = false, add = false, del = false;
    switch (m_state) {
    case State::Browse:
        edit = browseCanEdit();
        break;
    case State::OwnEditing:
        cancel = true;
        save = ownPending();
        break;
    case State::ItemEditing:
        cancel = true;
        save = m_editor->pending() || ownerDataPending();
        add = m_editor->canAddDelete();
        del = m_editor->canDelete();
        break;
    }
    m_actions[QStringLiteral("edit")]->setEnabled(edit);
    m_actions[QStringLiteral("cancel")]->setEnabled(cancel);
    m_actions[QStringLiteral("save")]->setEnabled(save);
    m_actions[QStringLiteral("undo")]->setEnabled(save);
    m_actions[QStringLiteral("add")]->setEnabled(add);
    m_actions[QStringLiteral("delete")]->setEnabled(del);

    const bool browse = m_state == State::Browse;
    for (MachineListId which : {MachineListId::List1, MachineListId::List2}) {
        // A null slot is a list this window never built, so its buttons are not looked up.
        if (!m_lists[int(which)])
            continue;
        const bool entries = hasEntries(which);
        for (const QString &name : listEntryButtons(which))
            m_buttons[name]->setEnabled(browse && entries);
        // Command_all stays usable on an emptied list while that list's filter flag (ib_filter or
        // ib_filter1) is set.
        const bool filtered = which == MachineListId::List1 ? ib_filter : ib_filter1;
        m_buttons[listButton(QStringLiteral("Command_add"), which)]->setEnabled(browse);
        m_buttons[listButton(QStringLiteral("Command_all"), which)]->setEnabled(browse && (entries || filtered));
    }
    if (m_tree) {
        m_buttons[m_categoryAdd]->setEnabled(browse);
        m_buttons[m_categoryDelete]->setEnabled(browse && m_tree->topLevelItemCount() > 0);
    }
    // The grid is disabled only while items are edited and the editor refuses the grid.
    m_fields->grid()->setEnabled(m_state != State::ItemEditing || m_editor->gridEnabled());
}

void DefinitionWindowBase::beginEdit()
{
    // editOwn() gets the first chance. When it takes over, it has already set OwnEditing itself.
    if (editOwn())
        return;
    MachineList *list = machineList(itemsList());
    // With two or more machines ticked, the state does not change. The question decides whether
    // the several-machine window opens, and nothing else happens either way.
    if (!categoryMode() && tickedKeys(list).size() >= 2) {
        if (ask(this, m_kind.window.severalMachines))
            openSeveral();
        return;
    }
    m_state = State::ItemEditing;
    // The list is greyed so that another machine cannot become current while its items are edited.
    if (!categoryMode())
        setListGrey(list, true);
    m_fields->setEntriesOpen(true);
    openOwnerData(true);
    updateCommands();
    // When the current row's first column holds kGroup00, the focus skips to the second field.
    const bool is00 = m_editor->model()->value(m_editor->current(), 0).toString() == kGroup00;
    m_fields->focusField(is00 ? 1 : 0);
}

void DefinitionWindowBase::openSeveral()
{
    qorva::gui::Modal several(new MultiMachineWindow(m_db, m_kind, this));
    several->exec();
}

void DefinitionWindowBase::endEdit()
{
    // Declining the question leaves the state and the entries untouched.
    if (savePending() && !ask(this, QStringLiteral("是否放弃本次修改？")))
        return;
    const State was = m_state;
    m_state = State::Browse;
    // Leaving item editing reads the owner's items again, which drops any unsaved entries.
    // ib_move_complete is set before the reread. A call in any other state goes to endOwnEdit().
    if (was == State::ItemEditing) {
        m_fields->setEntriesOpen(false);
        openOwnerData(false);
        ib_move_complete = true;
        if (categoryMode()) {
            retrieveCategory(is_lbbh);
            ownerShown();
        } else {
            showMachineItems();
        }
        setListGrey(machineList(itemsList()), false);
    } else {
        endOwnEdit();
    }
    ib_save_add = true;
    updateCommands();
}

void DefinitionWindowBase::saveCommand()
{
    if (m_state == State::OwnEditing) {
        saveOwn();
        return;
    }
    // Owner data is saved before the item. If it fails, the item is not saved and the commands
    // stay as they were.
    if (ownerDataPending() && !saveOwnerData())
        return;
    // When ib_save_add is set, saving goes through saveAsking(). Otherwise it stores the new row
    // through save_add().
    if (ib_save_add)
        m_fields->report(saveAsking(*m_editor, this), this);
    else
        save_add();
    updateCommands();
}

void DefinitionWindowBase::save_add() { m_fields->report(m_editor->saveNew(), this); }

void DefinitionWindowBase::save_and_add()
{
    // Another add starts only when report() says the save succeeded.
    if (m_fields->report(m_editor->saveNew(), this))
        addCommand();
}

void DefinitionWindowBase::undoCommand()
{
    if (m_state == State::OwnEditing) {
        undoOwn();
        return;
    }
    // The owner data is reverted before the editor's undo.
    revertOwnerData();
    m_fields->report(m_editor->undo(), this);
    updateCommands();
}

void DefinitionWindowBase::addCommand()
{
    m_editor->startAdd();
    m_fields->focusField(0);
}

void DefinitionWindowBase::deleteCommand()
{
    // Delete runs three gates in order: the editor's check (reported), the kind's question, then
    // the delete itself.
    const EditOutcome allowed = m_editor->checkDelete();
    if (!m_fields->report(allowed, this))
        return;
    if (!ask(this, m_kind.definitionTexts.deleteQuestion))
        return;
    m_fields->report(m_editor->deleteCurrent(), this);
}

void DefinitionWindowBase::itemEnter()
{
    // When ib_save_add is set, Ok saves through saveAsking() and Cancel does nothing. Otherwise
    // the shared save prompt opens, and it finds this window by the caller tag set just before.
    if (ib_save_add) {
        if (msg::show(this, QStringLiteral("是否保存当前修改？"), msg::kTitleInfo, msg::Icon::Question,
                      QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok)
            m_fields->report(saveAsking(*m_editor, this), this);
        return;
    }
    caller_tag() = m_kind.tag();
    showSavePrompt(this);
}

void DefinitionWindowBase::afterTemplateApplied()
{
    // "edit" is enabled only in Browse, so an enabled edit action means the window is browsing and
    // the reset is skipped.
    if (m_actions[QStringLiteral("edit")]->isEnabled())
        return; // only while editing
    m_editor->resetState();
    updateCommands();
}

bool DefinitionWindowBase::nothingToSave() const
{
    // With categories, there is nothing to save when no node is current. Otherwise there is
    // nothing to save when the items list is empty.
    return categoryMode() ? !ib_node : m_lists[int(itemsList())]->count() == 0;
}

bool DefinitionWindowBase::templatesReadOnly() const { return nothingToSave(); }

void DefinitionWindowBase::saveAsTemplate()
{
    // The empty-grid check runs only for a kind that supplies its own message, and it comes before
    // the nothing-to-save check.
    if (!m_kind.window.noRowsToSave.isEmpty() && m_editor->model()->rowCount() == 0) {
        msg::warning(this, m_kind.window.noRowsToSave, msg::kTitleOperation);
        return;
    }
    if (nothingToSave()) {
        msg::warning(this, m_kind.window.nothingToSave, msg::kTitleInfo);
        return;
    }
    // The tag must be set before Form_bydy_ask is built, because its constructor reads it.
    caller_tag() = m_kind.tag();
    qorva::gui::Modal dialog(new Form_bydy_ask(m_db, this));
    dialog->exec();
}

void DefinitionWindowBase::openTemplates()
{
    // The tag's suffix is chosen in order: "_read" when the manager opens read-only, then "_lb"
    // for the category tree, otherwise "_sb".
    if (templatesReadOnly())
        caller_tag() = m_kind.tag("_read");
    else if (categoryMode())
        caller_tag() = m_kind.tag("_lb");
    else
        caller_tag() = m_kind.tag("_sb");
    showTemplateManager();
}

void DefinitionWindowBase::showTemplateManager()
{
    qorva::gui::Modal manager(new TemplateManager(m_db, m_kind, this));
    manager->exec();
}

void DefinitionWindowBase::reject()
{
    // A declined question keeps the dialog open; this covers 关闭, the close box and Esc.
    if (savePending() && !ask(this, m_kind.window.closeQuestion))
        return;
    QDialog::reject();
}

} // namespace tarvel
