/*
 * Edits one shared work list of items and writes it over every machine ticked in the owning
 * definition window. The constructor finds that window, creates an ItemEditor and ItemFields,
 * seeds the work list for today and loads it. Every successful save or delete passes through
 * afterWrite: the outcome is reported, then multidefine applies the list to the ticked rows of
 * list 1 or list 2 (chosen by kind().secondList), tells the user of gone machines and refreshes
 * the opener's list. Toolbar enabling follows the editor's pending state through updateCommands.
 */
#include "definitions/gui/MultiMachineWindow.h"

#include "definitions/core/WorkList.h"
#include "definitions/gui/GoneMachines.h"
#include "definitions/gui/ItemFields.h"
#include "definitions/gui/SaveAsking.h"
#include "definitions/gui/TemplateManager.h"
#include "definitions/gui/Toolbar.h"
#include "gui/Modal.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QToolBar>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

MultiMachineWindow::MultiMachineWindow(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner)
    : QDialog(owner), m_db(db)
{
    // m_opener may be null; applyToTicked and applied then do nothing and report no error.
    m_opener = findOpenerAs<DefinitionWindow>(owner, kind.tag());
    // While ib_save_add is true, 保存 and Enter go through saveEdit (with conflict asking) rather
    // than save_add.
    ib_save_add = true;
    m_editor = new ItemEditor(kind, kind.workListTexts, this);
    m_editor->setDatabase(db);
    setObjectName(kind.multi.formName);
    setWindowTitle(kind.multi.caption);
    resize(720, 480);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(makeToolbar(this,
                             toolButtons({QStringLiteral("save"), QStringLiteral("undo"), QStringLiteral("add"),
                                          QStringLiteral("delete"), QStringLiteral("gain"), QStringLiteral("exit")},
                                         kind.multi.tips),
                             &m_actions, [this](const QString &key) { toolbarClick(key); }));

    m_fields = new ItemFields(m_editor, this);
    v->addWidget(m_fields->grid(), 1);
    v->addWidget(m_fields->makeForm(this, 2));
    m_fields->grid()->setColumnWidth(0, 100);
    m_fields->grid()->setColumnWidth(1, 160);
    m_fields->grid()->setColumnWidth(2, 240);
    connect(m_fields, &ItemFields::enterPressed, this, &MultiMachineWindow::enter);
    connect(m_editor, &ItemEditor::stateChanged, this, &MultiMachineWindow::updateCommands);
    // The editor is given the address of ib_save_add.
    m_editor->bindFlags(nullptr, &ib_save_add);

    // Opening: the work list starts anew with the group "00"; no machine is touched yet.
    m_fields->setEntriesOpen(true);
    // When seeding fails, the warning is shown and the list is not loaded. The entries stay open.
    if (DbError e = seedWorkList(db, kind, toIsoDate(Clock::today())))
        msg::warning(this, e.text, msg::kTitleOperation);
    else
        retrieve_temp();
    updateCommands();
}

void MultiMachineWindow::retrieve_temp()
{
    if (DbError e = m_editor->load(ItemOwner::workList()))
        msg::warning(this, e.text, msg::kTitleOperation);
    updateCommands();
}

DbError MultiMachineWindow::applyToTicked(QList<qint64> *gone)
{
    if (!m_opener)
        return {};
    const MachineListId which = kind().secondList ? MachineListId::List2 : MachineListId::List1;
    // applyWorkList fills gone with the machines it could not write to.
    return applyWorkList(m_db, kind(), tickedMachineRows(m_opener->machineList(which)), gone);
}

void MultiMachineWindow::applied(const QList<qint64> &gone)
{
    if (!m_opener)
        return;
    const MachineListId which = kind().secondList ? MachineListId::List2 : MachineListId::List1;
    // Gone machines are reported and dropped from the list first; then the opener's click handler
    // for that list refreshes its view.
    tellMachinesGone(this, m_opener->machineList(which), gone);
    if (which == MachineListId::List2)
        m_opener->List2_Click();
    else
        m_opener->List1_Click();
}

DbError MultiMachineWindow::multidefine()
{
    QList<qint64> gone;
    const DbError err = applyToTicked(&gone);
    // On error the list is not reread and no machines are reported as gone.
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return err;
    }
    applied(gone);
    return {};
}

bool MultiMachineWindow::afterWrite(const EditOutcome &outcome)
{
    // A refused, failed or still-conflicted outcome stops here, so nothing is written to the
    // machines.
    if (!m_fields->report(outcome, this))
        return false;
    multidefine();
    return true;
}

void MultiMachineWindow::save_add() { afterWrite(m_editor->saveNew()); }

void MultiMachineWindow::save_and_add()
{
    // A new row is started only after a save that succeeded.
    if (afterWrite(m_editor->saveNew())) {
        m_editor->startAdd();
        m_fields->focusField(0);
    }
}

// saveAsking repeats the save while the user settles conflicts.
void MultiMachineWindow::saveEdit() { afterWrite(saveAsking(*m_editor, this)); }

void MultiMachineWindow::afterTemplateApplied()
{
    m_editor->resetState();
    updateCommands();
}

void MultiMachineWindow::toolbarClick(const QString &key)
{
    // Unknown keys and disabled actions are ignored, so a click cannot get past the enabling set
    // in updateCommands.
    if (QAction *a = m_actions.value(key); !a || !a->isEnabled())
        return;
    if (key == QLatin1String("save")) {
        if (ib_save_add)
            saveEdit();
        else
            save_add();
    } else if (key == QLatin1String("undo")) {
        m_fields->report(m_editor->undo(), this);
    } else if (key == QLatin1String("add")) {
        m_editor->startAdd();
        m_fields->focusField(0);
    } else if (key == QLatin1String("delete")) {
        // A refusal from checkDelete is shown, and the question is never asked.
        if (!m_fields->report(m_editor->checkDelete(), this))
            return;
        if (!msg::askYesNo(this, kind().workListTexts.deleteQuestion, msg::kTitleInfo, QMessageBox::No))
            return;
        afterWrite(m_editor->deleteCurrent());
    } else if (key == QLatin1String("gain")) {
        if (!kind().multi.templateQuestion.isEmpty()
            && !msg::askYesNo(this, kind().multi.templateQuestion, msg::kTitleInfo, QMessageBox::No))
            return;
        // With this tag, the TemplateManager constructor picks its Define mode, which writes the
        // template into this window's work list.
        caller_tag() = kind().tag("_define");
        showTemplateManager();
    } else if (key == QLatin1String("exit")) {
        close();
    }
}

void MultiMachineWindow::showTemplateManager()
{
    qorva::gui::Modal manager(new TemplateManager(m_db, kind(), this));
    manager->exec();
}

void MultiMachineWindow::updateCommands()
{
    // While a change is pending, save and undo are on and add is off; delete follows canDelete.
    const bool pending = m_editor->pending();
    m_actions["save"]->setEnabled(pending);
    m_actions["undo"]->setEnabled(pending);
    m_actions["add"]->setEnabled(!pending);
    m_actions["delete"]->setEnabled(m_editor->canDelete());
}

void MultiMachineWindow::enter()
{
    if (ib_save_add) {
        if (msg::show(this, QStringLiteral("是否保存当前修改？"), msg::kTitleInfo, msg::Icon::Question,
                      QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok)
            saveEdit();
        return;
    }
    // When ib_save_add is false, Enter hands over to the shared save prompt under this window's
    // tag.
    caller_tag() = kind().tag("_define");
    showSavePrompt(this);
}

void MultiMachineWindow::reject()
{
    // With save enabled, closing asks first; the default answer No keeps the window open.
    if (m_actions["save"]->isEnabled() && !msg::askYesNo(this, kind().multi.closeQuestion, msg::kTitleInfo, QMessageBox::No))
        return;
    QDialog::reject();
}

} // namespace tarvel
