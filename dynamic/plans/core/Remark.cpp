#include "plans/core/Remark.h"

#include "core/Database.h"
#include "core/Transaction.h"

using namespace qorva;

namespace tarvel {

QString readRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT bz FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}, err).toString();
}

DbError writeRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QString &text)
{
    return inTransaction(db, [&] {
        return sql::exec(db, QStringLiteral("UPDATE %1 SET bz=? WHERE jhbh=?").arg(kind.header), {asText(text), jhbh});
    });
}

} // namespace tarvel
