#pragma once
// Reading a machine's ledger row back in the ledger's tests.
#include "core/Database.h"

#include <QString>
#include <QVariant>

namespace qorva::test {

// The value of column `name` of the machine `id` in the ledger (basedata).
inline QVariant column(const QSqlDatabase &db, qint64 id, const QString &name)
{
    return sql::scalar(db, QStringLiteral("SELECT \"%1\" FROM basedata WHERE EQUIPMENTID = ?").arg(name), {id});
}

} // namespace qorva::test
