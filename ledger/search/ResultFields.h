#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace qorva::ledger {

// The fields of a row of the equipment search: the machine's key, the 35 columns of the result
// grid, the two the single-record view adds and the two the picked list adds. Machines are read
// with their department (basedata joined with department on bmnm).
enum class FieldFormat {
    Text,
    Number, // a plain number
    Money,  // two decimals with thousands separators
};

struct ResultField {
    const char *name;    // the column as the row holds it
    const char *sql;     // its expression in the select list
    const char *grid;    // caption in the result grid; empty when not there
    FieldFormat format;
    const char *record;  // caption in the single-record view; empty when not shown
    const char *sheet;   // heading of its workbook column; empty when not exported
};

const QList<ResultField> &resultFields();
inline constexpr int kIdField = 0;
// The index of the field `name` (letter case ignored); -1 when there is none.
int resultFieldIndex(const QString &name);

// A column of a result grid: a field, its caption and its format.
struct GridColumn {
    int field = 0;
    QString caption;
    FieldFormat format = FieldFormat::Text;
};
// The result grid: the 35 grid fields with their captions.
QList<GridColumn> resultGridColumns();
// The picked list: the same, with the weight in tonnes, then the machine type count and BMXH.
QList<GridColumn> pickedGridColumns();

// A value as a grid shows it in `format`.
QString formattedValue(const QVariant &value, FieldFormat format);

// The rows (every field, in field order) of the machines `ids`, in the order of `ids`; a machine
// that no longer exists gives a row of Nulls but its key. One short statement per call.
QList<QVariantList> readResultRows(const QSqlDatabase &db, const QList<qint64> &ids, DbError *err = nullptr);

} // namespace qorva::ledger
