#pragma once
#include "plans/gui/Form_byss2_gain.h"

namespace tarvel {

// "润滑点": the lubrication points of the current machine of Form_rhjh (tag "form_rhjh") as a
// tree with tick boxes, groups with their points; the ticked ones become rows of the plan.
// Points the plan already holds for the machine are shown greyed, without a tick box.
class Form_rhjh_gain : public Form_byss2_gain {
    Q_OBJECT
public:
    explicit Form_rhjh_gain(QWidget *owner);
};

// Opens the picker modally with `owner` (Form_rhjh, which has set the caller tag) as owner.
void showRhjhGain(QWidget *owner);

} // namespace tarvel
