#include "summaries/DepartmentSlots.h"

namespace qorva::ledger {

bool SlotSummary::loadSlots(const QSqlDatabase &db, DbError *err)
{
    bool right = false;
    m_slots = readSlots(db, m_kind, &right, err);
    return right;
}

bool SlotSummary::prepare(const QSqlDatabase &db, SqlCondition *inclusion, DbError *err) const
{
    for (const Slot &s : m_slots)
        if (!s.readable) {
            *err = DbError::make(-1, kUnreadableCategory + s.condition);
            return false;
        }
    *inclusion = inclusionCondition(readLeftOut(db, m_kind, err));
    return !*err;
}

} // namespace qorva::ledger
