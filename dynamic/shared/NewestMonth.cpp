#include "shared/NewestMonth.h"

#include "core/Database.h"

namespace tarvel {

bool isNewestMonthIn(const QSqlDatabase &db, const QString &header, qint32 jhbh, qorva::DbError *err)
{
    const QVariant newest = qorva::sql::scalar(
        db, QStringLiteral("SELECT jhbh FROM %1 ORDER BY jhsj DESC,jhbh DESC LIMIT 1").arg(header), {}, err);
    return newest.isValid() && newest.toInt() == jhbh;
}

} // namespace tarvel
