#pragma once

class QWidget;

namespace tarvel {

// The shared dialogs of tarvel, each shown modally with `owner` as owner after the opener has set
// the caller tag (see the dialog's class for the tags it serves). The condition picker is shown
// by showConditionPicker() (ConditionPicker.h).
void showSavePrompt(QWidget *owner);   // Form_save_cancel
void showAddEquipment(QWidget *owner); // Form_bydy_sbadd
void showAddCategory(QWidget *owner);  // Form_bydy_lbadd

} // namespace tarvel
