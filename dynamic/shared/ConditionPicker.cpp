/*
 * Opens the condition picker for the current caller and carries out each search the user makes in
 * it. showConditionPicker makes the modal picker with dispatchCondition as its callback.
 * dispatchCondition reads the caller tag again at every search. It either passes the condition to
 * the add-equipment picker, or refills a definition window's machine list through
 * filteredMachinesStatement and readMachineRows.
 */
#include "shared/ConditionPicker.h"

#include "gui/Modal.h"
#include "picker/Form_find_sb.h"
#include "core/Database.h"
#include "gui/MessageBox.h"
#include "openers/DefinitionWindow.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "shared/FindTargets.h"
#include "shared/Form_bydy_sbadd.h"
#include "shell/Submain.h"

#include <QApplication>

using namespace qorva;

namespace tarvel {

void showConditionPicker(QWidget *owner)
{
    // The picker runs on the shared connection, with the owner as its parent.
    qorva::gui::Modal dialog(new Form_find_sb(shared_connection(), owner, &dispatchCondition));
    // The opener showed the hourglass while the picker loaded; from here the pointer is normal.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    const QString tag = caller_tag();
    // The two Form_bydy tags copy the window's is_string into the picker. findTargetOf later uses
    // it to choose the target.
    if (tag == QStringLiteral("form_bydy_list1") || tag == QStringLiteral("form_bydy_list2")) {
        if (auto *bydy = findOpenerAs<DefinitionWindow>(owner, QStringLiteral("form_bydy")))
            dialog->is_string = bydy->is_string;
    }
    dialog->exec();
}

void dispatchCondition(Form_find_sb &dialog, const SqlCondition &condition)
{
    const QString tag = caller_tag();
    if (tag == QStringLiteral("form_bydy_sbadd")) {
        if (auto *picker = findOpenerAs<Form_bydy_sbadd>(&dialog, tag)) {
            picker->is_condition = condition;
            picker->get_list();
        }
        return;
    }
    // Tags without a target, or an opener that is not a DefinitionWindow, end the search silently.
    const std::optional<FindTarget> target = findTargetOf(tag, dialog.is_string);
    if (!target)
        return;
    QWidget *window = findOpener(&dialog, target->opener);
    auto *opener = dynamic_cast<DefinitionWindow *>(window);
    if (!opener)
        return;

    const QSqlDatabase db = shared_connection();
    const SqlStatement s = filteredMachinesStatement(*target, condition);
    DbError err;
    QSqlQuery q = sql::run(db, s.sql, s.binds, &err);
    // A failed query leaves the opener's list as it was.
    if (err) {
        msg::warning(&dialog, err.text);
        return;
    }
    const MachineRows rows = readMachineRows(q);
    const MachineListId which = target->secondList ? MachineListId::List2 : MachineListId::List1;
    MachineList *list = opener->machineList(which);
    // The filter flag of the list that was refilled is set even when nothing was found.
    opener->init_list(rows, list);
    if (target->secondList)
        opener->ib_filter1 = true;
    else
        opener->ib_filter = true;
    const bool found = list->count() > 0;
    if (!found) {
        opener->clear_display(which);
    } else {
        list->setCurrentRow(0);
        if (target->secondList)
            opener->List2_Click();
        else
            opener->List1_Click();
    }
    // "edit" and the list's entry buttons are enabled only when at least one machine was found.
    setNamedEnabled(window, QStringList{QStringLiteral("edit")} + listEntryButtons(which), found);
}

} // namespace tarvel
