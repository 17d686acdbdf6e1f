#pragma once
#include "core/RowEdit.h"

#include <QList>
#include <QSqlDatabase>

namespace tarvel {

// The save of a row the record, plan, order and list windows read before the user edited it,
// run inside the caller's writing transaction: writes only the fields of `edit` (those the user
// changed). When another program changed one of them meanwhile, nothing is written and
// `conflicts` names them for the window to ask (gui::settleConflicts). A row another program
// deleted is DbError::rowGone() (qorva::kRowGoneText), also when the user changed nothing.
qorva::DbError applyRowEdit(const QSqlDatabase &db, const qorva::RowEdit &edit, QList<qorva::FieldConflict> *conflicts);

} // namespace tarvel
