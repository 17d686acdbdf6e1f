#pragma once
#include "picker/SqlCondition.h"

class Form_find_sb;
class QWidget;

namespace tarvel {

// The condition picker as tarvel shows it. The opener sets the caller tag ("form_bydy_list1",
// "form_bydy_list2", "form_djdy", "form_ztjcdy", "form_rhdy", "form_whdy", "form_tsdy" or
// "form_bydy_sbadd") and calls this with itself as owner; the picker stays open until the user
// closes it.
void showConditionPicker(QWidget *owner);

// What a "查  找" does, by the caller tag read at that moment: the add-equipment picker gets the
// condition and rebuilds its list; a definition window gets its list refilled with the machines
// that meet the condition and have definitions of its kind, its filter flag set, and either the
// first machine shown or, when none was found, its display emptied; its "edit" and list buttons
// follow. With any other tag nothing happens.
void dispatchCondition(Form_find_sb &dialog, const qorva::SqlCondition &condition);

} // namespace tarvel
