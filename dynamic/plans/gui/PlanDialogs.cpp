/*
 * Opens each plan dialog modally for an owner, and registers a factory for each one by its form
 * name in the window catalog.
 */
#include "plans/gui/PlanDialogs.h"

#include "gui/Modal.h"
#include "plans/gui/Form_byjh2_add.h"
#include "plans/gui/Form_byjh2_add_yc.h"
#include "plans/gui/Form_byss2_bz.h"
#include "plans/gui/Form_byss2_gain.h"
#include "plans/gui/PlanPrintDialog.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

namespace {

template <class Dialog>
void showModal(QWidget *owner)
{
    // The dialog is built on the owner and wrapped in Modal; exec blocks until it closes.
    qorva::gui::Modal dialog(new Dialog(owner));
    dialog->exec();
}

template <class Dialog>
void add(const char *formName)
{
    // Each registration stores a lambda that makes a new dialog of that type on the given owner.
    registerWindow(QString::fromLatin1(formName), [](QWidget *owner) { return new Dialog(owner); });
}

} // namespace

void showMonthGenerator(QWidget *owner) { showModal<Form_byjh2_add>(owner); }
void showForecastGenerator(QWidget *owner) { showModal<Form_byjh2_add_yc>(owner); }
void showRemark(QWidget *owner) { showModal<Form_byss2_bz>(owner); }
void showItemPicker(QWidget *owner) { showModal<Form_byss2_gain>(owner); }

void registerPlanDialogs()
{
    add<Form_byjh2_add>("Form_byjh2_add");
    add<Form_byjh2_add_yc>("Form_byjh2_add_yc");
    add<Form_byss2_bz>("Form_byss2_bz");
    add<Form_byss2_gain>("Form_byss2_gain");
    // The print choice is taken from the caller tag when the factory runs, not when it is
    // registered.
    registerWindow(QStringLiteral("Form_djjh_print"),
                   [](QWidget *owner) { return new PlanPrintDialog(planPrintChoice(caller_tag()), owner); });
}

} // namespace tarvel
