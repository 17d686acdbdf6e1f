#pragma once
#include "summaries/GroupedSums.h"
#include "summaries/SummaryDefinitions.h"
#include "summaries/SummaryRun.h"

namespace qorva::ledger {

// What the two summaries with fixed category slots share (xishu, bigsort): the slots read when the
// window opens, and the check that the slot conditions can be rebuilt.
class SlotSummary : public Summary {
public:
    explicit SlotSummary(SummaryKind kind) : m_kind(kind) {}
    bool byDepartment() const override { return true; }
    // Reads the slots; false when the settings table does not hold the summary's number of rows.
    bool loadSlots(const QSqlDatabase &db, DbError *err = nullptr);
    void setSlots(const QList<Slot> &slots) { m_slots = slots; }
    const QList<Slot> &slots() const { return m_slots; }
    SummaryKind kind() const { return m_kind; }

protected:
    // A department of the run with the groups of its machines by the first three characters of
    // their equipment number, from one reading of the ledger under the summary's left-out codes.
    struct DepartmentFigures {
        SummaryDepartment department;
        QList<const GroupRow *> groups;
        int count = 0; // figures per group
        FigureSums slot(const Slot &s) const; // the groups of a slot's category numbers added up
        FigureSums all() const;
    };
    // The departments in order; empty with `err` set when a slot condition cannot be read.
    QList<DepartmentFigures> departmentFigures(const QSqlDatabase &db, bool ownDepartments, const QList<Figure> &figures,
                                               DbError *err) const;

private:
    SummaryKind m_kind;
    QList<Slot> m_slots;
    mutable QList<GroupRow> m_groups; // the last reading, which the departments' groups point into
};

} // namespace qorva::ledger
