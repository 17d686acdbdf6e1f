/*
 * Rewrites a kind's work list and copies it onto machines, each inside one Transaction whose
 * commit gives the result; any failing step returns its error before the commit. seedWorkList
 * leaves the work list holding only the kind's group 00 row for the given date. applyWorkList
 * replaces the rows of each machine still to be written in the kind's table by the work list's
 * rows.
 */
#include "definitions/core/WorkList.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace tarvel {

using namespace qorva;

DbError seedWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const QString &todayIso)
{
    const QStringList cols = kind.storedColumns();
    Transaction t(db);
    if (!t.ok())
        return t.error();
    if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1").arg(kind.workList)))
        return e;
    // There is one placeholder per stored column, so three columns give VALUES(?,?,?), bound from
    // group00Row.
    if (DbError e = sql::exec(db,
                              QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                  .arg(kind.workList, cols.join(u','),
                                       QStringList(cols.size(), QStringLiteral("?")).join(u',')),
                              kind.group00Row(todayIso)))
        return e;
    return t.commit();
}

DbError applyWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const MachineRows &machines, QList<qint64> *gone)
{
    const QString cols = kind.storedColumns().join(u',');
    const QString del = QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(kind.table);
    // Copies every work-list row, binding the machine key as sbnm.
    const QString ins = QStringLiteral("INSERT INTO %1(sbnm,%2) SELECT ?,%2 FROM %3").arg(kind.table, cols, kind.workList);
    Transaction t(db);
    if (!t.ok())
        return t.error();
    DbError err;
    const MachineRows left = machinesToWrite(db, machines, gone, &err);
    if (err)
        return err;
    for (const MachineRow &m : left) {
        if (DbError e = sql::exec(db, del, {m.id}))
            return e;
        if (DbError e = sql::exec(db, ins, {m.id}))
            return e;
    }
    return t.commit();
}

} // namespace tarvel
