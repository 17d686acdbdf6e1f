/*
 * Each function shows one shared dialog over `owner`: it builds the form, wraps it in
 * qorva::gui::Modal and blocks in exec() until the dialog closes.
 */
#include "shared/SharedDialogs.h"

#include "gui/Modal.h"
#include "shared/Form_bydy_lbadd.h"
#include "shared/Form_bydy_sbadd.h"
#include "shared/Form_save_cancel.h"

namespace tarvel {

void showSavePrompt(QWidget *owner)
{
    qorva::gui::Modal prompt(new Form_save_cancel(owner));
    prompt->exec();
}

void showAddEquipment(QWidget *owner)
{
    qorva::gui::Modal picker(new Form_bydy_sbadd(owner));
    picker->exec();
}

void showAddCategory(QWidget *owner)
{
    qorva::gui::Modal picker(new Form_bydy_lbadd(owner));
    picker->exec();
}

} // namespace tarvel
