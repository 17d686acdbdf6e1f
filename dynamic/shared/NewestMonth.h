#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tarvel {

// Of the months (or monthly plans) of one kind only the newest can be changed: the first by month
// date, then by number, in the header table `header`. Every write into a month's rows checks it
// inside its transaction and refuses an older month with kOlderMonthRefusal.
inline const QString kOlderMonthRefusal = QStringLiteral("只有最新一个月的计划可以修改！");
bool isNewestMonthIn(const QSqlDatabase &db, const QString &header, qint32 jhbh, qorva::DbError *err = nullptr);

// A month's number is given again once the newest month is deleted: a window's month is the one
// it listed only while the header under the number still has the dates read (jhsj; a forecast's
// also qssj and jssj, in that order; a date read as Null matches Null only).
qorva::RowKey monthHeaderKey(const QString &header, qint32 jhbh, const QStringList &dates);

// Inside the writing transaction, whether the month `jhbh` of `header` is still the one a window
// listed (`dates`) and the newest: DbError::rowGone() when it was deleted, or deleted and made
// again under its number (or when `dates` is empty: no month was listed); kOlderMonthRefusal for
// an older month; the engine's error; or nothing. Every write into a month's rows runs it first.
qorva::DbError checkMonthAsRead(const QSqlDatabase &db, const QString &header, qint32 jhbh, const QStringList &dates);

} // namespace tarvel
