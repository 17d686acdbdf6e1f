#pragma once

class QWidget;

namespace tarvel {

// The shared dialogs of the plan, month, execution and forecast windows, each shown modally with
// `owner` as owner after the opener has set the caller tag (see each dialog's class for its tags).
void showMonthGenerator(QWidget *owner);    // Form_byjh2_add
void showForecastGenerator(QWidget *owner); // Form_byjh2_add_yc
void showRemark(QWidget *owner);            // Form_byss2_bz
void showItemPicker(QWidget *owner);        // Form_byss2_gain

// Registers the four dialogs and the plan print chooser Form_djjh_print (PlanPrintDialog.h) by
// form name in the window catalog.
void registerPlanDialogs();

} // namespace tarvel
