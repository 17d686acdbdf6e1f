#pragma once
#include "picker/LedgerDefinition.h"

#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

namespace qorva::ledger {

// The ledgers the ledger prints list (taizhang_shezhi over the columns of basedata). Four are
// delivered and keep their names: the per-workshop ledger, the new-equipment ledger and the two
// depreciation ledgers.
inline const QString kWorkshopLedger = QStringLiteral("各车间分台帐");
inline const QString kNewEquipmentLedger = QStringLiteral("新增设备台帐");
inline const QString kMonthlyDepreciationLedger = QStringLiteral("设备月折旧额台帐");
inline const QString kInitialDepreciationLedger = QStringLiteral("设备初始折旧额台帐");

const LedgerKind &ledgerDefinitions();

// The condition of the ledger `name` over basedata, rebuilt from its stored columns with every
// value bound; empty when the ledger selects every machine or does not exist (`found` tells).
SqlCondition ledgerCondition(const QSqlDatabase &db, const QString &name, DbError *err = nullptr, bool *found = nullptr);

} // namespace qorva::ledger
