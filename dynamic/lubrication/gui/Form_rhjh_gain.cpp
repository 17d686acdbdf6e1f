#include "lubrication/gui/Form_rhjh_gain.h"

namespace tarvel {

Form_rhjh_gain::Form_rhjh_gain(QWidget *owner) : Form_byss2_gain(owner, QStringLiteral("Form_rhjh_gain")) {}

void showRhjhGain(QWidget *owner)
{
    Form_rhjh_gain picker(owner);
    picker.exec();
}

} // namespace tarvel
