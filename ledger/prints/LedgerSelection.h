#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qorva::ledger {

// The machines a ledger print lists: basedata joined to its department (machines without one
// are left out) or basedata alone, under a condition whose values are all bound.
struct LedgerSelection {
    bool withDepartment = true;
    SqlCondition where; // without the join; empty for every machine

    // Adds a term with AND.
    LedgerSelection &andAlso(const SqlCondition &term);
    // "FROM ... WHERE ..." with the join and the condition.
    SqlCondition fromWhere() const;
};

// The equipment numbers from `from` to `to` as typed, compared as text.
SqlCondition numberRange(const QString &from, const QString &to);

// The print's rows: `fields` (columns of basedata, or "depart" for the department's display
// name) in `order` (an ORDER BY clause built from a fixed list of columns, or empty).
SqlStatement selectionStatement(const LedgerSelection &selection, const QStringList &fields, const QString &order);

// The first and last equipment number of the selection and how many machines it holds.
struct NumberSpan {
    QString first;
    QString last;
    qint64 count = 0;
};
NumberSpan numberSpan(const QSqlDatabase &db, const LedgerSelection &selection, DbError *err = nullptr);

// "满足该台帐的房屋共有 n 座！" for a house ledger, "满足该台帐的设备共有 n 台！" otherwise.
QString countLine(bool houses, qint64 count);

// How many machines the selection holds and the sum of each of `fields` over them (a sum over no
// value is 0).
struct SelectionTotals {
    qint64 rows = 0;
    QHash<QString, double> sums; // by field as given
};
SelectionTotals selectionTotals(const QSqlDatabase &db, const LedgerSelection &selection, const QStringList &fields,
                                DbError *err = nullptr);

} // namespace qorva::ledger
