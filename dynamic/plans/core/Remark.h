#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/CareKind.h"

#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The remark of a month (bz of its header). It belongs to the month: a plan window and the
// execution window of the same kind show and change the same remark. The windows that change it
// are named by their caller tags (careKindOfWindowTag).
// `read` receives the header's remark and date as read (bz, jhsj).
QString readRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err = nullptr,
                   qorva::RowSnapshot *read = nullptr);
// Writes the remark in one transaction when it differs from `read`, the remark the window read
// (column bz) with the month's date (jhsj). A remark changed in the table since then is not
// overwritten: nothing is written and `conflicts` names it. A month another program deleted, or
// deleted and made again under its number for another date, is DbError::rowGone(), also when the
// remark was left as read.
qorva::DbError writeRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const qorva::RowSnapshot &read,
                           const QString &text, QList<qorva::FieldConflict> *conflicts);

} // namespace tarvel
