/*
 * Describes the ledgers of the ledger prints as one LedgerKind over taizhang_shezhi, and turns a
 * stored ledger's columns into a condition over basedata.
 */
#include "prints/LedgerDefinitions.h"

#include "picker/LedgerBook.h"

namespace qorva::ledger {

// Returns one static LedgerKind, built on the first call; every call gets the same object.
const LedgerKind &ledgerDefinitions()
{
    // A stored code is shown again only as a code of its own kind.
    static const LedgerKind kind{QStringLiteral("taizhang_shezhi"), QStringLiteral("SORT"), QStringLiteral("LABEL"),
                                 QStringLiteral("CHARACTER"),
                                 {kWorkshopLedger, kNewEquipmentLedger, kMonthlyDepreciationLedger, kInitialDepreciationLedger},
                                 true};
    return kind;
}

SqlCondition ledgerCondition(const QSqlDatabase &db, const QString &name, DbError *err, bool *found)
{
    const std::optional<LedgerColumns> columns = LedgerBook(db, ledgerDefinitions()).read(name, err);
    if (found)
        *found = columns.has_value();
    // The condition is built with the same LedgerKind that read the columns.
    return columns ? qorva::ledgerCondition(*columns, ledgerDefinitions(), QStringLiteral("basedata")) : SqlCondition{};
}

} // namespace qorva::ledger
