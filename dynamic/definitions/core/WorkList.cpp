#include "definitions/core/WorkList.h"

#include "core/Database.h"
#include "core/RowEdit.h"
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
    if (DbError e = sql::exec(db,
                              QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                  .arg(kind.workList, cols.join(u','),
                                       QStringList(cols.size(), QStringLiteral("?")).join(u',')),
                              kind.group00Row(todayIso)))
        return e;
    return t.commit();
}

QList<qint64> machinesToWrite(const QSqlDatabase &db, const QList<qint64> &ids, QList<qint64> *gone, DbError *err)
{
    QList<qint64> out;
    for (qint64 id : ids) {
        const DbError e = machineStillThere(db, id);
        if (e.isRowGone() && gone) {
            gone->append(id);
        } else if (e) {
            *err = e;
            return {};
        } else {
            out << id;
        }
    }
    return out;
}

DbError applyWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const QList<qint64> &ids, QList<qint64> *gone)
{
    const QString cols = kind.storedColumns().join(u',');
    const QString del = QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(kind.table);
    const QString ins = QStringLiteral("INSERT INTO %1(sbnm,%2) SELECT ?,%2 FROM %3").arg(kind.table, cols, kind.workList);
    Transaction t(db);
    if (!t.ok())
        return t.error();
    DbError err;
    const QList<qint64> left = machinesToWrite(db, ids, gone, &err);
    if (err)
        return err;
    for (qint64 id : left) {
        if (DbError e = sql::exec(db, del, {id}))
            return e;
        if (DbError e = sql::exec(db, ins, {id}))
            return e;
    }
    return t.commit();
}

} // namespace tarvel
