#pragma once
#include <QString>
#include <QVariantList>

namespace qorva {

// A piece of SQL with its values: `sql` holds one '?' per entry of `binds`, in the same order.
// Table and column names in `sql` come from fixed lists in the code; every value a user typed or
// a table supplied travels in `binds`, so no value can change the statement. Whole statements are
// built the same way, piece by piece.
struct SqlCondition {
    QString sql;
    QVariantList binds;

    bool isEmpty() const { return sql.isEmpty(); }

    SqlCondition &append(const QString &text, const QVariantList &values = {})
    {
        sql += text;
        binds += values;
        return *this;
    }
    SqlCondition &append(const SqlCondition &other) { return append(other.sql, other.binds); }

    // "(" + this + ")"
    SqlCondition parenthesised() const { return SqlCondition{QLatin1Char('(') + sql + QLatin1Char(')'), binds}; }

    bool operator==(const SqlCondition &o) const { return sql == o.sql && binds == o.binds; }
};

using SqlStatement = SqlCondition;

// A text as a LIKE pattern that matches only itself, for "LIKE ? ESCAPE '\'".
QString likeLiteral(const QString &text);

} // namespace qorva
