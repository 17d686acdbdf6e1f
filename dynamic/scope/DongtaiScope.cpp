/*
 * Builds the machine list of dynamic management from the flagged code characters in `itemcode`.
 * dongtaiScope turns each flagged row into a LIKE term on the matching code column, joins the
 * terms with "or" and adds the LABEL exclusions. dongtaiStatement wraps that scope, together with
 * any caller condition, into a full SELECT on BASEDATA. open_dongtai_equipment runs these two
 * steps in order on one connection. If reading the scope fails, no statement is built.
 */
#include "scope/DongtaiScope.h"

#include "picker/CombinedCondition.h"
#include "core/Database.h"
#include "shared/MachineRows.h"

using namespace qorva;

namespace tarvel {

namespace {

// These five columns are the ones readMachineRows-style callers read by position. Changing their
// order changes what every reader gets.
const QString kColumns = QStringLiteral("SELECT EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME,MODEL,PATTERN FROM BASEDATA");

// One scope term for a flagged code, empty for an unknown item or position.
SqlCondition scopeTerm(const QString &item, const QString &codeNo, const QString &code)
{
    // Only these three items map to code columns. Any other item text yields no term, so that row
    // is skipped.
    if (item != QStringLiteral("类别") && item != QStringLiteral("标识") && item != QStringLiteral("特征"))
        return {};
    const picker::CodeColumn column = picker::codeColumnOfItem(item);
    // The position comes from CodeNo as an integer. Text that is not a number converts to 0.
    const QString pattern = picker::codePositionPattern(picker::codeWidth(column), codeNo.trimmed().toInt(), code);
    if (pattern.isEmpty())
        return {};
    // The pattern is bound rather than spliced into the SQL, and the ESCAPE clause lets it carry
    // backslash-escaped wildcard characters.
    return SqlCondition{picker::codeColumnSql(column) + QStringLiteral(" LIKE ? ESCAPE '\\'"), {pattern}};
}

} // namespace

SqlCondition dongtaiScope(const QSqlDatabase &db, DbError *err)
{
    QSqlQuery q = sql::run(
        db, QStringLiteral("SELECT Item, CodeNo, code FROM itemcode WHERE ifdongtai = 1 ORDER BY Item, CodeNo, code"), {},
        err);
    SqlCondition terms;
    bool anyRow = false;
    while (q.next()) {
        anyRow = true;
        const SqlCondition t = scopeTerm(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        if (t.isEmpty())
            continue;
        if (!terms.isEmpty())
            terms.append(QStringLiteral(" or "));
        terms.append(t);
    }
    // No flagged rows, or a failed read that yields no rows, gives the empty scope.
    if (!anyRow)
        return {};
    // Flagged rows that all name unknown positions leave "()" in the old text, which no engine
    // accepts; such a scope selects nothing.
    SqlCondition scope = terms.isEmpty() ? SqlCondition{QStringLiteral("(0)"), {}} : terms.parenthesised();
    scope.append(QStringLiteral(" and \"LABEL\" NOT LIKE '1__' and \"LABEL\" NOT LIKE '2__'"));
    return scope;
}

SqlStatement dongtaiStatement(const SqlCondition &scope, const SqlCondition &condition)
{
    const QString joined = QStringLiteral(",Department WHERE BASEDATA.BMNM=Department.bmnm and ");
    const QString &order = kOrderByEquipmentNo;
    SqlStatement s{kColumns, {}};
    if (!scope.isEmpty() && condition.isEmpty())
        s.append(QStringLiteral(" WHERE ")).append(scope).append(order);
    else if (!scope.isEmpty())
        s.append(joined).append(scope).append(QStringLiteral(" and ")).append(condition).append(order);
    else if (condition.isEmpty())
        s.append(QStringLiteral(" WHERE \"LABEL\" LIKE '88888888'"));
    else
        s.append(joined).append(condition).append(order);
    return s;
}

QSqlQuery open_dongtai_equipment(const QSqlDatabase &db, const SqlCondition &condition, DbError *err)
{
    DbError e;
    const SqlCondition scope = dongtaiScope(db, &e);
    // On a scope error the caller gets an unexecuted query on the same connection. The error is
    // copied out only when `err` is given.
    if (e) {
        if (err)
            *err = e;
        return QSqlQuery(db);
    }
    const SqlStatement s = dongtaiStatement(scope, condition);
    return sql::run(db, s.sql, s.binds, err);
}

} // namespace tarvel
