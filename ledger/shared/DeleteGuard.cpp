/*
 * Checks whether a machine is still used by a definition table before it may be deleted. Tables
 * are queried one by one in the order of kGuardTables; the first table holding the machine's key
 * gives the message returned, and a database error stops the search.
 */
#include "shared/DeleteGuard.h"

#include "core/Database.h"

namespace qorva::ledger {

std::optional<QString> equipmentInUse(const QSqlDatabase &db, qint64 equipmentId, DbError *err)
{
    for (const GuardTable &t : kGuardTables) {
        DbError e;
        // The table name comes from the fixed list above.
        const QVariant hit = sql::scalar(
            db, QStringLiteral("SELECT 1 FROM %1 WHERE sbnm = ? LIMIT 1").arg(QLatin1String(t.table)), {equipmentId}, &e);
        // On error the later tables are not checked, and nothing comes back, so the caller cannot
        // read it as "not in use".
        if (e) {
            if (err)
                *err = e;
            return std::nullopt;
        }
        // Any valid value counts as a row found for this machine.
        if (hit.isValid()) {
            if (err)
                *err = {};
            return QString::fromUtf8(t.message);
        }
    }
    if (err)
        *err = {};
    return std::nullopt;
}

} // namespace qorva::ledger
