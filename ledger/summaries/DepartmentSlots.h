#pragma once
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
    // The slots' conditions checked, the summary's inclusion condition read.
    bool prepare(const QSqlDatabase &db, SqlCondition *inclusion, DbError *err) const;

private:
    SummaryKind m_kind;
    QList<Slot> m_slots;
};

} // namespace qorva::ledger
