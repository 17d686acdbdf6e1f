#pragma once
#include <QDate>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace tarvel {

// The date rules of the periodic care. A date is built from year, month and day, and a day or
// month beyond its range carries on (31 January plus one month is 3 March, or 2 March in a leap
// year; 29 February plus one year is 1 March): see qorva::dateSerial.

// A definition row's cycle: a number, taken as a whole number (halves to the even neighbour);
// nullopt when the column is empty or holds no number.
std::optional<int> wholeCycle(const QVariant &value);
// A definition row's last date; invalid when the column is empty or holds no date.
QDate lastDateOf(const QVariant &value);

// The last date moved on by one cycle: "月" adds to the month, "年" to the year, "天" (only where
// `dayStep`) to the day. A unit without a step gives nullopt.
std::optional<QDate> stepCycle(const QDate &date, int cycle, QStringView unit, bool dayStep);

// The date a definition row is next due on: one step from its last date, or the last date itself
// for a unit without a step. A monthly plan takes the row when this date is earlier than the
// plan's month end (strictly: due on the month's last day is not due in that month).
QDate nextDueDate(const QDate &last, int cycle, QStringView unit, bool dayStep);

// The planned date of a new plan row: the plan month's year and month with today's day number,
// carried into the next month when the plan month is shorter.
QDate plannedDate(const QDate &monthEnd, const QDate &today);

// The day a day dialog of a plan month starts at (the dialogs offer only the days of the month,
// 1 to its last day): the day of `rowDate` when the row has a date in that month, else today's
// day, or the month's last day when today's day is past it. A row date after the month (a
// planned date carried over its end) starts at the last day, one before it at the first.
int dayDialogStart(const QDate &monthEnd, const QDate &today, const QDate &rowDate = {});

// The date of a forecast row: stepping from the last date, each step from the one before, up to
// the first date on or after `start`; nullopt when that lies after `end`. A unit without a step
// keeps the last date, which is taken when it is not after `end`. `cycle` must be above 0.
std::optional<QDate> forecastDate(const QDate &last, int cycle, QStringView unit, bool dayStep, const QDate &start,
                                  const QDate &end);

} // namespace tarvel
