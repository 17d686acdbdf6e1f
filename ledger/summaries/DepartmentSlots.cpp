/*
 * Holds the slots a SlotSummary reads and builds, for one run, each department's grouped ledger
 * figures, from which slot sums and the department total are added up. departmentFigures reads the
 * groups once into m_groups and gives each department pointers into it, so its results stay valid
 * only until the next departmentFigures call on the same object. A slot whose condition cannot be
 * read stops the run before the ledger is read.
 */
#include "summaries/DepartmentSlots.h"

#include <QHash>

namespace qorva::ledger {

// m_slots is replaced even when the row count is wrong; the returned flag alone tells the caller.
bool SlotSummary::loadSlots(const QSqlDatabase &db, DbError *err)
{
    bool right = false;
    m_slots = readSlots(db, m_kind, &right, err);
    return right;
}

QList<SlotSummary::DepartmentFigures> SlotSummary::departmentFigures(const QSqlDatabase &db, bool ownDepartments,
                                                                     const QList<Figure> &figures, DbError *err) const
{
    DbError e;
    // Only the first unreadable slot is reported, its condition appended to the message.
    for (const Slot &s : m_slots)
        if (!s.readable && !e)
            e = DbError::make(-1, kUnreadableCategory + s.condition);
    const QList<SummaryDepartment> departments = e ? QList<SummaryDepartment>{} : departmentRows(db, ownDepartments, &e);
    m_groups.clear();
    if (!e && !departments.isEmpty()) {
        const SqlCondition inclusion = inclusionCondition(readLeftOut(db, m_kind, &e));
        if (!e)
            m_groups = groupedFigures(db, kLedgerWithDepartment, {departmentKey(ownDepartments), kNumberHead}, figures, inclusion, &e);
    }
    // Groups are keyed by their first key, the department number; a department without groups gets
    // an empty list, so its sums have nothing added.
    QHash<QString, QList<const GroupRow *>> byDepartment;
    for (const GroupRow &g : m_groups)
        byDepartment[g.keys.at(0)] << &g;
    QList<DepartmentFigures> out;
    for (const SummaryDepartment &d : departments)
        out << DepartmentFigures{d, byDepartment.value(d.number), int(figures.size())};
    if (err)
        *err = e;
    // On any error the caller gets no departments, even those already built.
    return e ? QList<DepartmentFigures>{} : out;
}

// Adds the groups whose second key, the number head, matches one of the slot's prefixes.
FigureSums SlotSummary::DepartmentFigures::slot(const Slot &s) const
{
    FigureSums sums(count);
    for (const GroupRow *g : groups)
        if (matchesCategory(s.prefixes, g->keys.at(1)))
            sums.add(g->figures);
    return sums;
}

FigureSums SlotSummary::DepartmentFigures::all() const
{
    FigureSums sums(count);
    for (const GroupRow *g : groups)
        sums.add(g->figures);
    return sums;
}

} // namespace qorva::ledger
