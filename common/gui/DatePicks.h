#pragma once
#include <functional>

class QDateEdit;

namespace qorva {

// Calls `picked` whenever the user picks a day in the calendar of `date` or types in it (a digit,
// a step up or down) while it is editable, also when the date it shows stays as it was. dateChanged() tells only a
// new date; a box that shows a value in place of an empty or unreadable one (today) needs to know
// that the user chose that value too: it is then the user's change, to be saved.
void watchDatePicks(QDateEdit *date, std::function<void()> picked);

} // namespace qorva
