#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>

class QWidget;

namespace qorva::ledger {

namespace Module_tarvel {
// Asked before any window deletes a machine: true when a care definition of the dynamic
// management uses it (the reason has been shown in an information box). A database error comes
// back in `err` with false; the caller reports it and does not delete.
bool check_equipment_in_use(QWidget *parent, const QSqlDatabase &db, qint64 equipmentId, DbError *err);
} // namespace Module_tarvel

// round_to_digits for windows: a negative count of places shows "无效的过程调用或参数！".
double roundOrWarn(QWidget *parent, double value, int places);

} // namespace qorva::ledger
