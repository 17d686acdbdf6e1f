#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// Of the months (or monthly plans) of one kind only the newest can be changed: the first by month
// date, then by number, in the header table `header`. Every write into a month's rows checks it
// inside its transaction and refuses an older month with kOlderMonthRefusal.
inline const QString kOlderMonthRefusal = QStringLiteral("只有最新一个月的计划可以修改！");
bool isNewestMonthIn(const QSqlDatabase &db, const QString &header, qint32 jhbh, qorva::DbError *err = nullptr);

} // namespace tarvel
