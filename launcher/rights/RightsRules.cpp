/*
 * Reads and writes one user's rights rows for one program area, and keeps the two lists of the
 * rights dialog in memory. The dialog builds RightsLists from what loadRights returned, moves
 * entries between the lists, then hands the list it read and List2 to storeRights. storeRights
 * writes only the difference between the two, so rows the dialog never touched stay as the table
 * has them.
 */
#include "rights/RightsRules.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"
#include "session/ProgramAreas.h"
#include "users/UserStore.h"

namespace qorva::launcher {

QStringList loadRights(const QSqlDatabase &db, const QString &userId, const QString &area, DbError *err)
{
    DbError e;
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT UserPurview FROM UserPurview WHERE UserID = ? AND SortName = ? "
                                          "ORDER BY rowid"),
                           {userId, area}, &e);
    QStringList rights;
    // When the query reports an error the loop is skipped, so the caller gets an empty list
    // together with the error.
    while (!e && q.next())
        rights << q.value(0).toString();
    if (err)
        *err = e;
    return rights;
}

DbError storeRights(const QSqlDatabase &db, const QString &userId, const QString &area, const QStringList &read,
                    const QStringList &granted, qint64 rowid)
{
    // The user check and every write share this transaction; an early return leaves it
    // uncommitted.
    Transaction t(db);
    if (!t.ok())
        return t.error();
    // No rights are written for a user another program deleted or renamed meanwhile: the rights
    // rows follow a user's id.
    if (DbError e = users::userKey(rowid, userId).stillThere(db))
        return e;
    // Each right that was read but is no longer granted is deleted; rights in both lists are not
    // touched. For read [A, B] and granted [B, C], only A is deleted and only C is inserted.
    for (const QString &right : read) {
        if (granted.contains(right))
            continue;
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM UserPurview WHERE UserID = ? AND SortName = ? AND UserPurview = ?"),
                                  {userId, area, right}))
            return e;
    }
    for (const QString &right : granted) {
        // The NOT EXISTS guard keeps a right that is already in the table from being inserted a
        // second time.
        if (read.contains(right))
            continue;
        // granted by another window meanwhile: kept once
        if (DbError e = sql::exec(db, QStringLiteral("INSERT INTO UserPurview (UserID, UserPurview, SortName) "
                                                     "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM UserPurview "
                                                     "WHERE UserID = ? AND SortName = ? AND UserPurview = ?)"),
                                  {userId, right, area, userId, area, right}))
            return e;
    }
    return t.commit();
}

RightsLists::RightsLists(const QStringList &stored, const QString &area) : m_list2(stored)
{
    // removeOne drops one occurrence per stored right. For vocabulary [a, b, c, d] and stored [c,
    // x], List1 becomes [a, b, d] and List2 stays [c, x].
    QStringList offered = vocabulary(area);
    for (const QString &right : m_list2)
        offered.removeOne(right);
    m_list1 = offered;
    m_sel1 = m_list1.isEmpty() ? -1 : 0;
    m_sel2 = m_list2.isEmpty() ? -1 : 0;
}

// An index outside the list clears the selection to -1 instead of being kept.
void RightsLists::select1(int index) { m_sel1 = (index >= 0 && index < m_list1.size()) ? index : -1; }
void RightsLists::select2(int index) { m_sel2 = (index >= 0 && index < m_list2.size()) ? index : -1; }

void RightsLists::moveOne(QStringList &from, int &fromSel, QStringList &to, int &toSel)
{
    // With nothing selected the button does nothing.
    if (from.isEmpty() || fromSel < 0)
        return;
    // For from [a, b, c] with selection 2, c is moved, `from` becomes [a, b], and the selection
    // drops to 1. When the last entry leaves, the selection becomes -1.
    to.append(from.takeAt(fromSel));
    toSel = int(to.size()) - 1;
    // The entry that took the moved one's place stays selected; after the last, the new last.
    if (fromSel >= from.size())
        fromSel = int(from.size()) - 1;
}

void RightsLists::moveAll(QStringList &from, int &fromSel, QStringList &to, int &toSel)
{
    if (from.isEmpty())
        return;
    to.append(from);
    from.clear();
    fromSel = -1;
    // `to` cannot be empty here, so its first entry is selected.
    toSel = 0;
}

} // namespace qorva::launcher
