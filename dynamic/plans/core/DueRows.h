#pragma once
#include "core/DbError.h"
#include "plans/core/CareKind.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <optional>

namespace tarvel {

// The walk over a care kind's definition rows that the monthly plans and the forecasts share:
// read every row, keep those that get a date, then write one row for each.

// Key, cycle, unit and last date of every definition row of `kind`, in table order.
QString definitionRowsSql(const CareKind &kind);

struct DueRow {
    QVariant key;
    QDate date;
};

// The rows for which `dateOf(cycle, unit, lastDate)` gives a date; read to the end.
using DateOf = std::function<std::optional<QDate>(const QVariant &, const QVariant &, const QVariant &)>;
QList<DueRow> readDueRows(const QSqlDatabase &db, const CareKind &kind, const DateOf &dateOf, qorva::DbError *err);

// Runs `insert` (binds: jhbh, date as "yyyy-MM-dd", key) for each row; `written` runs after each
// row that the insert wrote (a machine without a department writes none). Returns the first error.
qorva::DbError insertDueRows(const QSqlDatabase &db, const QString &insert, qint32 jhbh, const QList<DueRow> &rows,
                             const std::function<qorva::DbError(const DueRow &)> &written, int *count);

} // namespace tarvel
