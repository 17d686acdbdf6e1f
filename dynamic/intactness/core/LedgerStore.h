/*
 * Serves the intactness ledgers through a qorva::LedgerBook built over intactnessLedgers(). Each
 * wrapper constructs a fresh book for its one call and forwards to it, so no book state lasts
 * between calls.
 */
#pragma once
#include "intactness/core/LedgerDefinition.h"

#include "picker/LedgerBook.h"

namespace tarvel {

// The intactness ledgers of sz_tz, addressed by name (bound).
inline qorva::LedgerBook intactnessBook(const QSqlDatabase &db) { return qorva::LedgerBook(db, intactnessLedgers()); }

inline QStringList ledgerNames(const QSqlDatabase &db, bool skipEmpty, qorva::DbError *err = nullptr)
{
    return intactnessBook(db).names(skipEmpty, err);
}
inline std::optional<LedgerColumns> readLedger(const QSqlDatabase &db, const QString &name, qorva::DbError *err = nullptr)
{
    return intactnessBook(db).read(name, err);
}
// Unlike the reads, save and add take no error pointer; the DbError is their return value.
inline qorva::DbError saveLedger(const QSqlDatabase &db, const QString &name, const LedgerColumns &columns)
{
    return intactnessBook(db).save(name, columns);
}
inline qorva::DbError addLedger(const QSqlDatabase &db, const QString &name) { return intactnessBook(db).add(name); }

using qorva::proposedLedgerName;

} // namespace tarvel
