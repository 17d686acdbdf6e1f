/*
 * Lets the user give whole categories placeholder definitions, for either the maintenance items of
 * a level or the intactness criteria. fillCategoryWorkList rebuilds `by1_temp1` with the undefined
 * categories and their shorter prefixes. categoryWorkList reads that list back with names for
 * display. addCategories then writes the chosen codes. definedTable picks the table that both the
 * fill and the add steps test against.
 */
#include "shared/CategoryAdd.h"

#include "shared/AddEquipment.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

// The table whose category rows are the definitions: the intactness criteria, or the maintenance
// items of the level, as the add-equipment picker writes them for those windows.
QString definedTable(CategoryOpener opener, const QString &level)
{
    // Intactness maps to wh_bz. Maintenance maps to by1_xmdy or by2_xmdy, by level.
    return definitionTable(opener == CategoryOpener::Intactness ? AddTag::Whdy : AddTag::BydyList2, level);
}

} // namespace

DbError fillCategoryWorkList(const QSqlDatabase &db, CategoryOpener opener, const QString &level)
{
    {
        // The delete is committed on its own. If the fill below fails, the work list stays empty
        // rather than keeping old rows.
        Transaction t(db);
        if (!t.ok())
            return t.error();
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM by1_temp1")))
            return e;
        if (DbError e = t.commit())
            return e;
    }
    const QString defined = definedTable(opener, level);
    Transaction t(db);
    if (!t.ok())
        return t.error();
    // The steps must run in this order, because the third step reads the 2-character rows the
    // second step adds. For example, an undefined "123" brings in "12" and then "1". The `<> ''`
    // test also keeps NULL codes out of the NOT IN list. A prefix that was already listed is
    // inserted again.
    const QStringList steps{
        QStringLiteral("INSERT INTO by1_temp1 (nbbh) SELECT nbbh FROM jcsj_nbk WHERE nbbh NOT IN "
                       "(SELECT DISTINCT nbbh FROM %1 WHERE nbbh <> '')")
            .arg(defined),
        QStringLiteral("INSERT INTO by1_temp1 (nbbh) SELECT DISTINCT substr(nbbh,1,2) FROM by1_temp1 "
                       "WHERE length(nbbh) = 3"),
        QStringLiteral("INSERT INTO by1_temp1 (nbbh) SELECT DISTINCT substr(nbbh,1,1) FROM by1_temp1 "
                       "WHERE length(nbbh) = 2"),
    };
    for (const QString &s : steps) {
        if (DbError e = sql::exec(db, s))
            return e;
    }
    return t.commit();
}

QList<CategoryRow> categoryWorkList(const QSqlDatabase &db, DbError *err)
{
    QList<CategoryRow> out;
    // DISTINCT removes the repeated prefixes. The join drops codes that have no name in jcsj_nbk.
    // ORDER BY 1 sorts the codes as text, so "1" comes before "12" and "12" before "123".
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT DISTINCT by1_temp1.nbbh AS nbbh, jcsj_nbk.nbmc AS nbmc "
                                          "FROM by1_temp1, jcsj_nbk WHERE by1_temp1.nbbh = jcsj_nbk.nbbh ORDER BY 1"),
                           {}, err);
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

DbError addCategories(const QSqlDatabase &db, CategoryOpener opener, const QString &level, const QStringList &codes,
                      const std::function<void(const QString &, const QString &)> &added)
{
    const bool intactness = opener == CategoryOpener::Intactness;
    const QString table = definedTable(opener, level);
    Transaction t(db);
    if (!t.ok())
        return t.error();
    for (const QString &code : codes) {
        // For a code shorter than 3 characters, the longer prefixes repeat the code. With "12",
        // left(3) is again "12", which the lookup then finds and skips.
        for (int length = 1; length <= 3; ++length) {
            const QString prefix = code.left(length);
            DbError e;
            const QVariant found =
                sql::scalar(db, QStringLiteral("SELECT nbbh FROM %1 WHERE nbbh = ?").arg(table), {prefix}, &e);
            if (e)
                return e;
            // A prefix that already has definitions, including one written earlier in this loop,
            // is neither written again nor reported.
            if (found.isValid())
                continue;
            // Intactness needs a criteria row and a first item row. Maintenance needs only the
            // item row in the level's table.
            if (intactness) {
                e = sql::exec(db, QStringLiteral("INSERT INTO wh_bz (nbbh,zxs,fxs) VALUES (?,0,0)"), {prefix});
                if (!e)
                    e = sql::exec(db,
                                  QStringLiteral("INSERT INTO wh_xmdy (nbbh,xmbh,xmmc,whbz,zx) VALUES (?,'00','','','否')"),
                                  {prefix});
            } else {
                e = sql::exec(db,
                              QStringLiteral("INSERT INTO %1 (nbbh,xmbh,xmmc,byyq,zrz) VALUES (?,'00','','','')").arg(table),
                              {prefix});
            }
            if (e)
                return e;
            const QString name =
                sql::scalar(db, QStringLiteral("SELECT nbmc FROM jcsj_nbk WHERE nbbh = ?"), {prefix}, &e).toString();
            if (e)
                return e;
            if (added)
                added(prefix, name);
        }
    }
    // Each error above returns before this commit, so none of the rows written so far are
    // committed.
    return t.commit();
}

} // namespace tarvel
