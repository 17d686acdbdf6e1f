/*
 * Reads and extends the name lists kept in sg_leixing, where each list is the set of rows with one
 * lxqf value, and the person list in jcsj_RYK. Reads go through nonEmptyTexts. Each append runs in
 * the caller's transaction in three steps: look for an existing row, draw the next position or
 * number, then insert.
 */
#include "repairs/core/NameLists.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "repairs/core/MachineFacts.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

QStringList readListNames(const QSqlDatabase &db, const QString &lxqf, DbError *err)
{
    // Ordering by xuhao returns the names in their list positions.
    return nonEmptyTexts(db, QStringLiteral("SELECT lxmc FROM sg_leixing WHERE lxqf = ? ORDER BY xuhao"), {lxqf}, err);
}

QStringList readPersons(const QSqlDatabase &db, DbError *err)
{
    return nonEmptyTexts(db, QStringLiteral("SELECT xm FROM jcsj_RYK ORDER BY bh"), {}, err);
}

qint64 nextListPosition(const Transaction &t, const QString &lxqf, DbError *err)
{
    // Narrowing the key column to rows of this lxqf makes each list number its positions on its
    // own, so other lists' positions never raise this one's.
    KeyColumn positions(QStringLiteral("sg_leixing"), QStringLiteral("xuhao"));
    positions.where = QStringLiteral("lxqf = ?");
    positions.binds = {lxqf};
    return sql::nextKeyAbove(t, {positions}, err);
}

bool appendListName(const Transaction &t, const QString &lxqf, const QString &name, DbError *err)
{
    DbError e;
    const bool present = sql::scalar(t.db(), QStringLiteral("SELECT 1 FROM sg_leixing WHERE lxqf = ? AND lxmc = ? LIMIT 1"),
                                     {lxqf, name}, &e)
                             .isValid();
    qint64 position = 0;
    // Each later step runs only while no error has been seen and the name is absent, so a failed
    // lookup skips the insert and its error is the one reported.
    if (!e && !present)
        position = nextListPosition(t, lxqf, &e);
    if (!e && !present)
        e = sql::exec(t.db(), QStringLiteral("INSERT INTO sg_leixing (lxmc, xuhao, lxqf) VALUES (?,?,?)"),
                      {name, position, lxqf});
    if (err)
        *err = e;
    // False both on an error and when the name is already there; the caller tells them apart
    // through err.
    return !e && !present;
}

bool appendPerson(const Transaction &t, const QString &name, DbError *err)
{
    DbError e;
    const bool present =
        sql::scalar(t.db(), QStringLiteral("SELECT 1 FROM jcsj_RYK WHERE xm = ? LIMIT 1"), {name}, &e).isValid();
    qint64 number = 0;
    if (!e && !present)
        number = sql::nextKey(t, QStringLiteral("jcsj_RYK"), QStringLiteral("nm"), &e);
    if (!e && !present)
        e = sql::exec(t.db(), QStringLiteral("INSERT INTO jcsj_RYK (nm, xm) VALUES (?,?)"), {number, name});
    if (err)
        *err = e;
    return !e && !present;
}

} // namespace tarvel
