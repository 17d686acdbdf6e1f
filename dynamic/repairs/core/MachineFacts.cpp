/*
 * Builds the SQL that joins a table's sbnm to basedata and its department, and reads machines
 * through it. Only machines whose BMNM matches a department row are included. listKeysStatement
 * and rowsByKeyStatement let a caller list keys first and fetch the rows of chosen keys later.
 * machineListStatement and the read functions return MachineFacts in machine-number order, and the
 * text helpers return distinct non-empty values.
 */
#include "repairs/core/MachineFacts.h"

#include "core/Database.h"
#include "core/KeyedRows.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

// The comma join with the BMNM condition drops any machine that has no matching department row.
// The column order matches the positions read().
const QString kSelect = QStringLiteral(
    "SELECT basedata.EQUIPMENTID, basedata.EQUIPMENTNO, basedata.EQUIPMENTNAME, basedata.MODEL, basedata.PATTERN, "
    "department.Depart FROM basedata, department WHERE basedata.BMNM = department.bmnm");

QList<MachineFacts> read(const QSqlDatabase &db, const SqlStatement &s, DbError *err)
{
    QList<MachineFacts> out;
    QSqlQuery q = sql::run(db, s.sql, s.binds, err);
    // Each row fills MachineFacts from columns 0–5: id, number, name, model, pattern and
    // department.
    while (q.next())
        out.append(MachineFacts{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString(), q.value(5).toString()});
    return out;
}

} // namespace

QString machineJoin(const QString &table)
{
    // `%1` appears three times, and each occurrence is replaced by the same table name.
    return QStringLiteral(" FROM %1, basedata, department WHERE %1.sbnm = basedata.EQUIPMENTID "
                          "AND basedata.BMNM = department.bmnm")
        .arg(table);
}

SqlStatement listKeysStatement(const QString &table, const QString &key, const QString &order,
                               const SqlCondition &condition)
{
    // Without a condition, machines are filtered through an IN subquery instead of the join, and
    // the rows are sorted by `order`.
    if (condition.isEmpty()) {
        // "+": the machine's own index would lead the reading, and the rows would need sorting.
        return SqlStatement{QStringLiteral("SELECT %1.%2 FROM %1 WHERE +%1.sbnm IN (SELECT basedata.EQUIPMENTID FROM "
                                           "basedata, department WHERE basedata.BMNM = department.bmnm) ORDER BY %3")
                                .arg(table, key, order),
                            {}};
    }
    SqlStatement s{QStringLiteral("SELECT %1.%2").arg(table, key) + machineJoin(table), {}};
    // The condition is wrapped in parentheses so that an OR inside it cannot escape the join's
    // AND.
    s.append(QStringLiteral(" AND (")).append(condition).append(QStringLiteral(")"));
    return s.append(QStringLiteral(" ORDER BY ") + order);
}

SqlStatement rowsByKeyStatement(const QString &select, const QString &table, const QString &key, const QList<qint64> &keys)
{
    // The keys are bound as values rather than written into the SQL text.
    return SqlStatement{select + machineJoin(table)
                            + QStringLiteral(" AND %1.%2 IN (%3)").arg(table, key, placeholders(int(keys.size()))),
                        keyBinds(keys)};
}

QString distinctJoinedStatement(const QString &table, const QString &column)
{
    // The column is double-quoted as an identifier, and the values come back sorted by it.
    return QStringLiteral("SELECT DISTINCT \"%1\"%2 ORDER BY \"%1\"").arg(column, machineJoin(table));
}

QStringList distinctJoinedValues(const QSqlDatabase &db, const QString &table, const QString &column, DbError *err)
{
    return nonEmptyTexts(db, distinctJoinedStatement(table, column), {}, err);
}

QStringList nonEmptyTexts(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    QStringList out;
    QSqlQuery q = sql::run(db, text, binds, err);
    while (q.next()) {
        const QVariant v = q.value(0);
        // Null and empty values are skipped, so the list never contains an empty text.
        if (!v.isNull() && !v.toString().isEmpty())
            out << v.toString();
    }
    return out;
}

SqlStatement machineListStatement(const SqlCondition &condition)
{
    SqlStatement s{kSelect, {}};
    if (!condition.isEmpty())
        s.append(QStringLiteral(" AND (")).append(condition).append(QStringLiteral(")"));
    return s.append(QStringLiteral(" ORDER BY basedata.EQUIPMENTNO"));
}

QList<MachineFacts> readMachines(const QSqlDatabase &db, const SqlCondition &condition, DbError *err)
{
    return read(db, machineListStatement(condition), err);
}

QString machineNumbersSql()
{
    // The same unary "+" appears on BMNM here. Only machines whose BMNM matches a department row
    // are listed, in number order.
    return QStringLiteral("SELECT basedata.EQUIPMENTNO FROM basedata WHERE +basedata.BMNM IN (SELECT bmnm FROM department) "
                          "ORDER BY basedata.EQUIPMENTNO");
}

TextColumn readMachineNumbers(const QSqlDatabase &db, DbError *err)
{
    return readTextColumn(db, machineNumbersSql(), {}, err);
}

std::optional<MachineFacts> readMachineByNumber(const QSqlDatabase &db, const QString &no, DbError *err)
{
    // If several machines share the number, the first one returned is taken. Nothing is returned
    // when none matches or the read fails.
    const QList<MachineFacts> one =
        read(db, SqlStatement{kSelect + QStringLiteral(" AND basedata.EQUIPMENTNO = ?"), {no}}, err);
    if (one.isEmpty())
        return std::nullopt;
    return one.first();
}

std::optional<MachineFacts> readMachine(const QSqlDatabase &db, qint32 id, DbError *err)
{
    // The same lookup as by number, but keyed on EQUIPMENTID.
    const QList<MachineFacts> one = read(db, SqlStatement{kSelect + QStringLiteral(" AND basedata.EQUIPMENTID = ?"), {id}}, err);
    if (one.isEmpty())
        return std::nullopt;
    return one.first();
}

} // namespace tarvel
