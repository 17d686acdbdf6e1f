/*
 * Opens the condition picker as a modal dialog and routes its result. g_picker follows the open
 * picker, so closeConditionPicker can reject it, and it reads null once the dialog is destroyed.
 * answerFind passes the condition to the query window found under the dialog's parent, but only
 * when the caller tag is form_dtsbcx.
 */
#include "single/ConditionBinding.h"

#include "core/Submain.h"
#include "gui/Modal.h"
#include "picker/Form_find_sb.h"
#include "single/Form_dtsbcx.h"

#include <QApplication>
#include <QPointer>

namespace quillet {

namespace {
QPointer<Form_find_sb> g_picker;
} // namespace

void showConditionPicker(QWidget *owner)
{
    qorva::gui::Modal dialog(new Form_find_sb(shared_connection(), owner, &answerFind));
    g_picker = dialog.get();
    // Unwinds every stacked override cursor, so no busy cursor shows over the modal picker.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Blocks until the picker closes; answerFind can run many times meanwhile.
    dialog->exec();
}

void closeConditionPicker()
{
    if (g_picker)
        g_picker->reject();
}

void answerFind(Form_find_sb &dialog, const qorva::SqlCondition &condition)
{
    if (caller_tag() != QStringLiteral("form_dtsbcx"))
        return;
    QWidget *owner = dialog.parentWidget();
    // findChild searches all descendants of the owner, so it finds the query window inside its MDI
    // sub-window.
    Form_dtsbcx *query = owner ? owner->findChild<Form_dtsbcx *>() : nullptr;
    if (!query)
        return;
    // The new condition is stored first, then the list is read again with it, in the order already
    // chosen.
    query->is_condition = condition;
    query->retrieve_sblb();
}

} // namespace quillet
