#pragma once
#include "picker/SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva::ledger {

// The condition by which the residual-rate window finds machines, held as its parts and never as
// SQL text. Whatever builds it (rows of field, operator and value joined with And or Or) hands the
// window one MachineCondition; the window renders it into its query with the values bound.

// A field the user can choose: its caption, the column it stands for, and whether the column
// holds text. DEPART is the display name of the machine's department.
struct ConditionField {
    const char *caption;
    const char *column;
    bool text;
};
// The fields in the order of the list: the first fifteen, then the twelve after them.
const QList<ConditionField> &residualConditionFields();
// The index of 使用部门 in that list.
inline constexpr int kDepartField = 15;

// The operators in list order; the last two exist for text fields only.
enum class ConditionOp { Equal, Greater, Less, GreaterEqual, LessEqual, NotEqual, Like, NotLike };
const QStringList &conditionOperatorCaptions(); // " = ", " > ", ..., " Like ", " Not Like "

enum class ConditionJoin { And, Or };

// One row: the joiner before it (ignored on the first row), the field (index into
// residualConditionFields()), the operator and the value as typed or chosen.
struct ConditionTerm {
    ConditionJoin join = ConditionJoin::And;
    int field = 0;
    ConditionOp op = ConditionOp::Equal;
    QString value;
};

// The rows in the order they were added. They are never put in parentheses, so And binds before
// Or, as in SQL.
struct MachineCondition {
    QList<ConditionTerm> terms;

    bool isEmpty() const { return terms.isEmpty(); }

    // The condition over basedata and department, values bound; empty when there are no rows.
    // In a text value "*" stands for any run of characters and "?" for one character; a Like row
    // whose value holds neither matches the values that begin with it. A value for a number
    // field must be a number: otherwise nothing, and `error` says why.
    std::optional<SqlCondition> sql(QString *error = nullptr) const;
    // The condition in field captions, as the user reads it: 设备编号 Like 'A*' And 原值 > 5000.
    QString display() const;
};

} // namespace qorva::ledger
