#pragma once
#include "picker/SqlCondition.h"

class Form_find_sb;
class QWidget;

namespace quillet {

// The condition picker as quillet shows it: modal, owned by `owner` (the main window), after the
// opener set the caller tag. Its "查  找" builds the condition of the page shown and, while the
// tag is "form_dtsbcx", hands it to the query window and reloads its list; with any other tag the
// condition goes to nobody. The picker stays open until the user closes it.
void showConditionPicker(QWidget *owner);
// Closes the picker when one is open (the query window closes it before it goes).
void closeConditionPicker();

// What "查  找" does with the condition just built.
void answerFind(Form_find_sb &dialog, const qorva::SqlCondition &condition);

} // namespace quillet
