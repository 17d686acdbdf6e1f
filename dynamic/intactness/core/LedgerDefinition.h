#pragma once
#include "picker/LedgerDefinition.h"

#include <QString>

namespace tarvel {

// The intactness ledgers: named selections of the machine rows of the monthly intactness record
// (table sz_tz over the columns of whqk_mx), on the suite's ledger definitions.
using qorva::LedgerChoices;
using qorva::LedgerColumns;
using qorva::LedgerTerm;
using qorva::LeftOutCode;
using qorva::conditionText;

// The two delivered ledgers the print treats by name; they cannot be renamed or deleted.
inline const QString kShopLedger = QStringLiteral("各车间完好分台帐");
inline const QString kNotIntactLedger = QStringLiteral("不完好设备台帐");

const qorva::LedgerKind &intactnessLedgers();

inline bool isProtectedLedger(const QString &name) { return intactnessLedgers().isProtected(name); }
inline QList<LeftOutCode> parseLeftOut(const QString &dongtai) { return qorva::parseLeftOut(dongtai, intactnessLedgers()); }
inline LedgerColumns buildLedger(const LedgerChoices &choices) { return qorva::buildLedger(choices, intactnessLedgers()); }
inline QList<LedgerTerm> ledgerTerms(const LedgerColumns &columns) { return qorva::ledgerTerms(columns, intactnessLedgers()); }
// The condition over the month rows `table`, every pattern bound; empty for every machine.
inline qorva::SqlCondition ledgerCondition(const LedgerColumns &columns, const QString &table = QStringLiteral("whqk_mx"))
{
    return qorva::ledgerCondition(columns, intactnessLedgers(), table);
}

} // namespace tarvel
