#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace tarvel {

// Of the months (or monthly plans) of one kind only the newest can be changed: the first by month
// date, then by number, in the header table `header`. Every write into a month's rows checks it
// inside its transaction and refuses an older month with kOlderMonthRefusal.
inline const QString kOlderMonthRefusal = QStringLiteral("只有最新一个月的计划可以修改！");
bool isNewestMonthIn(const QSqlDatabase &db, const QString &header, qint32 jhbh, qorva::DbError *err = nullptr);

// The header `jhbh` of `header` (a month or forecast header), reached only while its dates are
// `dates` as the window read them (jhsj, then qssj and jssj for a forecast; a date read as Null
// matches Null only): a month's number is given again once the newest month is deleted.
qorva::RowKey headerKey(QStringView header, qint32 jhbh, const QStringList &dates);

// Inside the writing transaction, whether the month `jhbh` of `header` is still the one a window
// listed (`dates`) and the newest: DbError::rowGone() when it was deleted, or deleted and made
// again under its number (or when `dates` is empty: no month was listed); then `rowsAsRead`, when
// given, checks the rows the write reaches by key (a row of a month made again may have the key
// of the row read), so that a row gone is told before an older month; kOlderMonthRefusal for an
// older month; the engine's error; or nothing. Every write into a month's rows runs it first.
qorva::DbError checkMonthAsRead(const QSqlDatabase &db, QStringView header, qint32 jhbh, const QStringList &dates,
                                const std::function<qorva::DbError()> &rowsAsRead = {});

} // namespace tarvel
