/*
 * Builds the SQL for the machines a ledger print lists. A LedgerSelection collects terms joined
 * with AND through andAlso, and fromWhere turns them into a FROM/WHERE tail, with or without the
 * join to department. selectionStatement, numberSpan and selectionTotals each put their own SELECT
 * list in front of that same tail, so all three see the same machines. Field names go through
 * columnOf, where "depart" stands for the department's display name.
 */
#include "prints/LedgerSelection.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace qorva::ledger {

namespace {
QString columnOf(const QString &field)
{
    // "depart" matches in any letter case and needs the department join; every other field is
    // taken as a basedata column and prefixed as given.
    return field.compare(QLatin1String("depart"), Qt::CaseInsensitive) == 0 ? QStringLiteral("department.Depart")
                                                                             : QStringLiteral("basedata.") + field;
}
} // namespace

LedgerSelection &LedgerSelection::andAlso(const SqlCondition &term)
{
    // An empty term is skipped so no dangling AND is left behind.
    if (term.isEmpty())
        return *this;
    if (!where.isEmpty())
        where.append(QStringLiteral(" AND "));
    where.append(term.parenthesised());
    return *this;
}

SqlCondition LedgerSelection::fromWhere() const
{
    SqlCondition out{withDepartment ? QStringLiteral(" FROM basedata, department WHERE basedata.BMNM = department.bmnm")
                                    : QStringLiteral(" FROM basedata"),
                     {}};
    // The join text already opens WHERE, so the condition follows it with AND; without the join
    // the condition opens WHERE itself.
    if (!where.isEmpty())
        out.append(withDepartment ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")).append(where);
    return out;
}

SqlCondition numberRange(const QString &from, const QString &to)
{
    return {QStringLiteral("basedata.EQUIPMENTNO >= ? AND basedata.EQUIPMENTNO <= ?"), {from, to}};
}

SqlStatement selectionStatement(const LedgerSelection &selection, const QStringList &fields, const QString &order)
{
    QStringList columns;
    for (const QString &f : fields)
        columns << columnOf(f);
    SqlStatement s{QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), {}};
    s.append(selection.fromWhere());
    // The order is appended as it is, so it has to bring its own leading blank, as kDefaultOrder
    // does.
    s.append(order);
    return s;
}

NumberSpan numberSpan(const QSqlDatabase &db, const LedgerSelection &selection, DbError *err)
{
    SqlStatement s{QStringLiteral("SELECT MIN(basedata.EQUIPMENTNO), MAX(basedata.EQUIPMENTNO), COUNT(*)"), {}};
    s.append(selection.fromWhere());
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    NumberSpan span;
    // An empty selection still returns one row: MIN and MAX are NULL and read as empty strings,
    // and the count is 0.
    if (q.next()) {
        span.first = q.value(0).toString();
        span.last = q.value(1).toString();
        span.count = q.value(2).toLongLong();
    }
    return span;
}

QString countLine(bool houses, qint64 count)
{
    return houses ? QStringLiteral("满足该台帐的房屋共有 %1 座！").arg(count) : QStringLiteral("满足该台帐的设备共有 %1 台！").arg(count);
}

SelectionTotals selectionTotals(const QSqlDatabase &db, const LedgerSelection &selection, const QStringList &fields,
                                DbError *err)
{
    QString select = QStringLiteral("SELECT COUNT(*)");
    // TOTAL gives 0.0 over no values rather than NULL. For example, fields {"VALUE"} give "SELECT
    // COUNT(*), TOTAL(basedata.VALUE)".
    for (const QString &f : fields)
        select += QStringLiteral(", TOTAL(%1)").arg(columnOf(f));
    SqlStatement s{select, {}};
    s.append(selection.fromWhere());
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    SelectionTotals t;
    if (q.next()) {
        t.rows = q.value(0).toLongLong();
        // Column 0 is the count, so field i is read at i + 1. A field given twice ends up under a
        // single key.
        for (int i = 0; i < fields.size(); ++i)
            t.sums.insert(fields.at(i), q.value(i + 1).toDouble());
    }
    return t;
}

} // namespace qorva::ledger
