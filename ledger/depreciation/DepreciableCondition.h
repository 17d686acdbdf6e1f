#pragma once
#include "core/DbError.h"
#include "changes/MachineStates.h"
#include "picker/SqlCondition.h"

#include <QList>
#include <QSqlDatabase>

namespace qorva::ledger {

// Which machines are depreciated: every itemcode row flagged ifzhejiu keeps the machines whose
// code column holds its code at its position out of the monthly depreciation. The condition is
// built from the code rows themselves, with the patterns bound. A machine whose code column is
// empty (Null) satisfies neither side of a term on that column, so it is then neither depreciated
// nor counted as excluded.
class DepreciableCondition {
public:
    DepreciableCondition() = default;
    explicit DepreciableCondition(QList<MachineState> codes) : m_codes(std::move(codes)) {}
    static DepreciableCondition read(const QSqlDatabase &db, DbError *err);

    // No code is flagged: every machine is depreciable and none is excluded.
    bool isEmpty() const { return m_codes.isEmpty(); }
    // No position holds a flagged code: "LABEL NOT LIKE ?" terms joined with " And ".
    SqlCondition depreciable() const;
    // Some position holds one: the positive terms joined with " Or ", in parentheses.
    SqlCondition excluded() const;
    // " WHERE " and the depreciable condition; nothing when no code is flagged.
    SqlCondition where() const;

private:
    QList<MachineState> m_codes;
};

} // namespace qorva::ledger
