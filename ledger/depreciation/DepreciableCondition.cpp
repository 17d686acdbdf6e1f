/*
 * Turns the itemcode rows flagged as not depreciated into SQL conditions. The depreciable side
 * comes from noStateCondition, the excluded side joins each code's inState() term with Or, and
 * where() puts " WHERE " before the depreciable side.
 */
#include "depreciation/DepreciableCondition.h"

namespace qorva::ledger {

DepreciableCondition DepreciableCondition::read(const QSqlDatabase &db, DbError *err)
{
    return DepreciableCondition(readFlaggedCodes(db, CodeFlag::NoDepreciation, err));
}

SqlCondition DepreciableCondition::depreciable() const { return noStateCondition(m_codes); }

SqlCondition DepreciableCondition::excluded() const
{
    SqlCondition out;
    for (const MachineState &c : m_codes) {
        if (!out.isEmpty())
            out.append(QStringLiteral(" Or "));
        out.append(c.inState());
    }
    // No flagged code gives an empty condition rather than empty parentheses.
    return out.isEmpty() ? out : out.parenthesised();
}

SqlCondition DepreciableCondition::where() const
{
    SqlCondition out;
    if (!isEmpty())
        out.append(QStringLiteral(" WHERE ")).append(depreciable());
    return out;
}

} // namespace qorva::ledger
