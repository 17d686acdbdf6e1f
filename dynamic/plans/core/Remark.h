#pragma once
#include "core/DbError.h"
#include "plans/core/CareKind.h"

#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The remark of a month (bz of its header). It belongs to the month: a plan window and the
// execution window of the same kind show and change the same remark. The windows that change it
// are named by their caller tags (careKindOfWindowTag).
QString readRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err = nullptr);
// Writes the remark in one transaction.
qorva::DbError writeRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QString &text);

} // namespace tarvel
