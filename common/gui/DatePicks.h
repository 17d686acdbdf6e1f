#pragma once
#include <QDate>

#include <functional>

class QDateEdit;

namespace qorva {

// Calls `picked` whenever the user picks a day in the calendar of `date` or types in it (a digit,
// a step up or down) while it is editable, also when the date it shows stays as it was. dateChanged() tells only a
// new date; a box that shows a value in place of an empty or unreadable one (today) needs to know
// that the user chose that value too: it is then the user's change, to be saved.
void watchDatePicks(QDateEdit *date, std::function<void()> picked);

// Lets `date` show no date, for a stored date that is empty (or one it cannot show): its least
// date stands for none and shows as a blank, so the box never shows a day that is not stored.
// While empty, its calendar opens on today, and a step (a key or the wheel) gives today and a
// digit is typed over today's year; that day comes with dateChanged(), as the user's change. The
// user cannot empty it again: only setDateOrEmpty() does. Call after the box's display format
// and calendar popup are set; the box starts empty.
void allowEmptyDate(QDateEdit *date);
// The box shows no date (see allowEmptyDate()).
bool isEmptyDate(const QDateEdit *date);
// The box's date; an invalid date while it shows none.
QDate dateOrNull(const QDateEdit *date);
// Sets the box to `day`, or to no date when `day` is invalid (signals as QDateEdit::setDate()).
void setDateOrEmpty(QDateEdit *date, const QDate &day);

} // namespace qorva
