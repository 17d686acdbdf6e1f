#pragma once
#include "prints/LedgerSelection.h"

#include <optional>

namespace qorva::ledger {

// The ledger print window's rules: which ledgers it offers, how a ledger prints, and the
// department of the per-workshop ledger.

enum class LedgerPrintKind { Workshop, House, Equipment };
// The per-workshop ledger by its name; a house ledger is any other whose 类别 pattern holds "A" or
// "B" (either case, any position); every other is an equipment ledger.
LedgerPrintKind printKindOf(const QString &name, const QString &sortPattern);

// The ledgers the window offers: every named ledger in table order but the new-equipment and the
// two depreciation ledgers, which have prints of their own.
QStringList printableLedgers(const QSqlDatabase &db, DbError *err = nullptr);

// A ledger as it prints: its kind and its condition over basedata, rebuilt from its stored
// columns. A ledger another program deleted meanwhile is DbError::rowGone().
struct LedgerForPrint {
    LedgerPrintKind kind = LedgerPrintKind::Equipment;
    SqlCondition condition;
};
std::optional<LedgerForPrint> ledgerForPrint(const QSqlDatabase &db, const QString &name, DbError *err = nullptr);

// The display names of the departments (the reserved "X@#" left out) by department number.
QStringList departmentNames(const QSqlDatabase &db, DbError *err = nullptr);
// The department of a display name and whether it is of level 1: search/FindCondition.h.
// The machines of the department `number`; with `levelTwoToo` also those of the departments below
// it (their numbers begin with its own).
SqlCondition departmentTerm(const QString &number, bool levelTwoToo);
// The question for a level-1 department.
QString levelOneQuestion(const QString &displayName);

} // namespace qorva::ledger
