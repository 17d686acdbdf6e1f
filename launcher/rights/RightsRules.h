#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QStringList>

namespace qorva::launcher {

// A user's rights in one program area, in the order they were stored.
QStringList loadRights(const QSqlDatabase &db, const QString &userId, const QString &area, DbError *err = nullptr);
// Stores what the rights dialog changed, in one transaction: `read` is the area's rights as the
// dialog read them, `granted` those it grants now. The rights taken away are deleted and the new
// ones appended in the order of `granted`; a right another window granted or withdrew
// meanwhile, which the dialog left as it read it, stays as the file has it. The rows of the other
// areas stay. A user another program deleted or renamed meanwhile (users::userKey with the user's
// `rowid` as read) is DbError::rowGone(), nothing written.
DbError storeRights(const QSqlDatabase &db, const QString &userId, const QString &area, const QStringList &read,
                    const QStringList &granted, qint64 rowid = 0);

// The two lists of the rights dialog: List1 the rights of the area not granted, List2 the
// rights granted. A moved right is appended to the end of the other list. The selected entry
// of each list is an index, -1 for none.
class RightsLists {
public:
    // List2 = the stored rights; List1 = the area's rights less the stored ones. A stored right
    // that is not in the area's vocabulary stays in List2.
    RightsLists(const QStringList &stored, const QString &area);

    const QStringList &List1() const { return m_list1; }
    const QStringList &List2() const { return m_list2; }
    int selected1() const { return m_sel1; }
    int selected2() const { return m_sel2; }
    void select1(int index);
    void select2(int index);

    void cmdadd() { moveOne(m_list1, m_sel1, m_list2, m_sel2); }
    void cmdremove() { moveOne(m_list2, m_sel2, m_list1, m_sel1); }
    void cmdAddall() { moveAll(m_list1, m_sel1, m_list2, m_sel2); }
    void cmdRemoveall() { moveAll(m_list2, m_sel2, m_list1, m_sel1); }

    // ">" and ">>" work while List1 has entries, "<" and "<<" while List2 has.
    bool addEnabled() const { return !m_list1.isEmpty(); }
    bool removeEnabled() const { return !m_list2.isEmpty(); }

private:
    static void moveOne(QStringList &from, int &fromSel, QStringList &to, int &toSel);
    static void moveAll(QStringList &from, int &fromSel, QStringList &to, int &toSel);

    QStringList m_list1;
    QStringList m_list2;
    int m_sel1 = -1;
    int m_sel2 = -1;
};

} // namespace qorva::launcher
