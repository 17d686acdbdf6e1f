#pragma once
#include "core/DbError.h"
#include "core/Transaction.h"

#include <QSqlDatabase>

namespace tarvel {

// Runs `work` (returning a qorva::DbError) in one transaction on `db` and commits it; an error rolls
// the transaction back. Inside an open transaction it becomes a savepoint.
template <typename Work>
qorva::DbError inTransaction(const QSqlDatabase &db, Work &&work)
{
    qorva::Transaction t(db);
    if (!t.ok())
        return t.error();
    if (qorva::DbError e = work())
        return e; // the destructor rolls back
    return t.commit();
}

} // namespace tarvel
