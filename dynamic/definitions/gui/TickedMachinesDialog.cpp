/*
 * A base for dialogs that set one value on every machine ticked in List1 of the owning definition
 * window. The constructor finds that window by its caller tag, builds Toolbar1 with save and exit,
 * and leaves grid() empty for the subclass. The subclass adds its fields and then calls
 * finishLayout. prepare() runs on the first show only, and save() runs on a save click while the
 * button is on. After writing, save() calls showSaved so the opener's list and display match the
 * table again.
 */
#include "definitions/gui/TickedMachinesDialog.h"

#include "gui/KeyFilter.h"
#include "definitions/gui/GoneMachines.h"
#include "definitions/gui/Toolbar.h"
#include "openers/DefinitionWindow.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "shared/FixedDialog.h"

#include "gui/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

TickedMachinesDialog::TickedMachinesDialog(const QSqlDatabase &db, QWidget *owner, const QString &openerTag,
                                           const QString &name, const QString &title)
    : QDialog(owner), m_db(db)
{
    // m_opener can be null, so tickedMachines and showSaved test it before touching the opener's
    // list.
    m_opener = findOpenerAs<DefinitionWindow>(owner, openerTag);
    setObjectName(name);
    setWindowTitle(title);
    auto *v = new QVBoxLayout(this);
    QHash<QString, QAction *> actions;
    v->addWidget(makeToolbar(this, toolButtons({QStringLiteral("save"), QStringLiteral("exit")}, {}), &actions,
                             [this](const QString &key) { toolbarClick(key); }));
    // Every later use of m_save dereferences it, so the key list above must keep "save".
    m_save = actions.value(QStringLiteral("save"));
    m_grid = new QGridLayout;
    v->addLayout(m_grid);
}

void TickedMachinesDialog::finishLayout()
{
    m_save->setEnabled(false);
    makeFixedDialog(this);
}

void TickedMachinesDialog::digitsOnly(QLineEdit *edit, bool point)
{
    DigitFilter::attach(edit, DigitRule{.point = point});
}

void TickedMachinesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag stops prepare() from running again when the dialog is hidden and shown again.
    if (!m_prepared) {
        m_prepared = true;
        prepare();
    }
}

void TickedMachinesDialog::wrongChoice()
{
    msg::show(this, QStringLiteral("选择出错"), QCoreApplication::applicationName(), msg::Icon::None);
}

void TickedMachinesDialog::toolbarClick(const QString &key)
{
    // toolbarClick is public, so a direct call with "save" is also ignored while the button is
    // off.
    if (key == QLatin1String("save") && m_save->isEnabled())
        save();
    else if (key == QLatin1String("exit"))
        close();
}

MachineRows TickedMachinesDialog::tickedMachines() const
{
    return m_opener ? tickedMachineRows(m_opener->machineList(MachineListId::List1)) : MachineRows{};
}

void TickedMachinesDialog::showSaved(const QList<qint64> &gone)
{
    if (m_opener) {
        MachineList *list = m_opener->machineList(MachineListId::List1);
        tellMachinesGone(this, list, gone);
        // A gone machine may have been the current row; row 0 is then chosen so the opener has a
        // machine to show.
        if (!gone.isEmpty() && list->count() > 0 && list->currentRow() < 0)
            list->setCurrentRow(0);
        if (list->count() > 0)
            m_opener->List1_Click();
        else
            m_opener->clear_display(MachineListId::List1);
    }
    m_save->setEnabled(false);
}

void TickedMachinesDialog::reject()
{
    // Both Escape and close() from "exit" reach reject. With unsaved changes, answering No (the
    // default) keeps the dialog open.
    if (m_save->isEnabled() && !msg::askYesNo(this, QStringLiteral("是否放弃本次修改？"), msg::kTitleInfo, QMessageBox::No))
        return;
    QDialog::reject();
}

} // namespace tarvel
