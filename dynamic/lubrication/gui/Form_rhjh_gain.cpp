/*
 * Binds the shared plan-point picker to the lubrication plan by its object name and opens it
 * modally.
 */
#include "gui/Modal.h"
#include "lubrication/gui/Form_rhjh_gain.h"

namespace tarvel {

Form_rhjh_gain::Form_rhjh_gain(QWidget *owner) : Form_byss2_gain(owner, QStringLiteral("Form_rhjh_gain")) {}

void showRhjhGain(QWidget *owner)
{
    qorva::gui::Modal picker(new Form_rhjh_gain(owner));
    picker->exec();
}

} // namespace tarvel
