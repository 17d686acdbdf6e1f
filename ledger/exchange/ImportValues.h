#pragma once
#include <QString>
#include <QVariant>

#include <optional>

namespace qorva::ledger {

// What a column of the ledger holds, for values that come from another file: text as it is,
// numbers through the one parser within the column's range.
enum class ValueKind {
    Text,
    Number,      // any finite number (net values, depreciation amounts)
    NonNegative, // a finite number, not below 0 (values, coefficients, power, weight)
    Count,       // a whole number, not below 0
    Whole,       // a whole number (keys)
    Rate,        // a percentage, 0 to 100
    Flag,        // yes/no, stored 1/0
};

// The kind of a column of `basedata`; Text for a name it does not know.
ValueKind basedataKind(const QString &column);
// The kind of a column of another table by its declared type ("INTEGER", "REAL", "TEXT").
ValueKind kindOfDeclaredType(const QString &declaredType);

// `value` as the column stores it: a null or empty value gives Null; text columns take the text
// (a number in its shortest form); number columns a number that reads and fits. Nothing when
// the value does not fit the column.
std::optional<QVariant> storedValue(const QVariant &value, ValueKind kind);

// A department's display name: the own name at level 1; for a number of 4 characters whose
// first 2 are the number of an existing level-1 department, that department's own name, "-" and
// the own name. `parentName` is that level-1 department's own name, null when there is none.
QString departDisplayName(const QString &number, const QString &own, const QVariant &parentName);

// The reserved department row that no import or emptying touches.
inline const QString kReservedDepartment = QStringLiteral("X@#");

} // namespace qorva::ledger
