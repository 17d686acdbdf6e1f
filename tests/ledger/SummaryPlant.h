#pragma once
// A small plant for the summaries' tests: machines with chosen columns, category items and
// left-out codes, and the result tables read back.
#include "core/Database.h"
#include "fixture/TempBase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace qorva::test {

// A machine with the given columns set over the fixture's defaults.
inline qint64 addMachineWith(TempBase &tb, const QString &no, qint64 bmnm, const QVariantMap &columns)
{
    const qint64 id = tb.addMachine(no, bmnm);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET \"%1\" = ? WHERE EQUIPMENTID = ?").arg(it.key()), {it.value(), id});
    return id;
}

inline void addCategoryItem(TempBase &tb, const QString &table, const QString &name, const QString &lbhz)
{
    mustExec(tb.equipment(), QStringLiteral("INSERT INTO %1 (leibie, lbhz) VALUES (?, ?)").arg(table), {name, lbhz});
}

inline void leaveOut(TempBase &tb, const QString &column, const QString &list)
{
    if (count(tb.equipment(), QStringLiteral("shezhi_bbaohan")) == 0)
        mustExec(tb.equipment(), QStringLiteral("INSERT INTO shezhi_bbaohan (general_dt) VALUES (NULL)"));
    mustExec(tb.equipment(), QStringLiteral("UPDATE shezhi_bbaohan SET %1 = ?").arg(column), {list});
}

// The rows of a result table in the order written.
inline QList<QVariantList> resultRows(const QSqlDatabase &db, const QString &table)
{
    return sql::readRows(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
}

// The row named `name` as column -> value (Null values left out).
inline QVariantMap resultRow(const QSqlDatabase &db, const QString &table, const QString &nameColumn, const QString &name)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, nameColumn), {name});
    QVariantMap out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            if (!q.value(i).isNull())
                out.insert(q.record().fieldName(i), q.value(i));
    return out;
}

} // namespace qorva::test
