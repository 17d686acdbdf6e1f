#pragma once
#include <QDate>
#include <QString>

namespace qorva {

// Calendar arithmetic as the plant's schedules count it: a date is built from year, month and
// day, and a day or month past the end carries into the next month or year (31 Jan plus one
// month is 3 March, or 2 March in a leap year; 29 Feb plus one year is 1 March). QDate::addMonths
// clamps to the month's end instead and is not used for schedules.
QDate dateSerial(int year, int month, int day);
QDate addMonthsCarry(const QDate &date, int months);
QDate addYearsCarry(const QDate &date, int years);
// Adds a cycle in the unit of a schedule row: "天" days, "月" months, "年" years.
// An unknown unit gives an invalid date.
QDate addCycle(const QDate &date, int count, const QString &unit);
QDate lastDayOfMonth(int year, int month);

// Text forms stored in the databases.
QString toDotDate(const QDate &d);   // "yyyy.MM.dd"
QString toDotMonth(const QDate &d);  // "yyyy.MM"
QString toIsoDate(const QDate &d);   // "yyyy-MM-dd"
// Reads "yyyy.mm.dd", "yyyy-mm-dd" or "yyyy/mm/dd" (one- or two-digit month and day).
QDate parseDate(const QString &text);
// Reads a month text "yyyy.mm" (one- or two-digit month); the day is 1.
QDate parseMonth(const QString &text);

} // namespace qorva
