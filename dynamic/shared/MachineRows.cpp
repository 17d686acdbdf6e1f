#include "shared/MachineRows.h"

#include "core/Database.h"

namespace tarvel {

MachineRows readMachineRows(QSqlQuery &query)
{
    MachineRows rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    query.finish();
    return rows;
}

MachineRows readMachineKeys(QSqlQuery &query)
{
    MachineRows rows;
    while (query.next())
        rows.append({query.value(0).toInt(), {}, {}});
    query.finish();
    return rows;
}

MachineRows machinesOf(const QSqlDatabase &db, const QList<qint32> &keys, qorva::DbError *err)
{
    if (keys.isEmpty())
        return {};
    QVariantList binds;
    for (qint32 k : keys)
        binds << k;
    QSqlQuery q = qorva::sql::run(db,
                                  QStringLiteral("SELECT EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME FROM BASEDATA WHERE "
                                                 "EQUIPMENTID IN (%1)")
                                      .arg(QStringList(keys.size(), QStringLiteral("?")).join(u',')),
                                  binds, err);
    return readMachineRows(q);
}

} // namespace tarvel
