#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/CareKind.h"
#include "shared/NewestMonth.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qorva { class Transaction; }

namespace tarvel {

// One entry of a window's list of months or forecasts (Combo1): its text, its jhbh and the dates
// of its header as stored (jhsj; a forecast's also qssj and jssj). A month's or forecast's number
// is given again once the newest is deleted: it names the entry listed only while the header's
// dates are those read (headerKey).
struct PlanListEntry {
    QString text;
    qint32 jhbh = 0;
    QStringList dates;
    bool operator==(const PlanListEntry &o) const { return text == o.text && jhbh == o.jhbh; }
};

// "2024年3月": a month as the month lists write it (no leading zeros).
QString monthEntryText(int year, int month);
// "2024年3月1日".
QString dayEntryText(const QDate &date);
// A forecast: start and end date each padded with blanks to 15 characters, then the day it was made.
QString forecastEntryText(const QDate &start, const QDate &end, const QDate &made);

// The months of a kind, newest first (by month date, then by number).
QList<PlanListEntry> readMonthList(const QSqlDatabase &db, const CareKind &kind, qorva::DbError *err = nullptr);
// The forecasts of a kind, newest first (by the day they were made, then by number).
QList<PlanListEntry> readForecastList(const QSqlDatabase &db, const ForecastKind &kind, qorva::DbError *err = nullptr);

// Only the newest month, entry 0, can be changed; older months can still be printed.
constexpr bool isChangeableEntry(int index) { return index == 0; }

// The same rule where rows are written: whether `jhbh` is the newest month of its kind (the one
// readMonthList puts first).
bool isNewestMonth(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err = nullptr);
// Begins a write into the rows of `jhbh`, the month as the window listed it (`dates`, the
// PlanListEntry's), inside the running transaction `t`: the transaction's failure,
// DbError::rowGone() for a month deleted (or deleted and made again under its number),
// kOlderMonthRefusal for an older month, or nothing.
qorva::DbError beginOnNewestMonth(const qorva::Transaction &t, const CareKind &kind, qint32 jhbh, const QStringList &dates);
// The same for a write that reaches one row or header `row` of the month by its key: a row that
// is no longer the one the window read is DbError::rowGone(), told before an older month.
qorva::DbError beginOnNewestMonth(const qorva::Transaction &t, const CareKind &kind, qint32 jhbh, const QStringList &dates,
                                  const qorva::RowKey &row);

} // namespace tarvel
