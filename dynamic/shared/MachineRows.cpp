/*
 * Reads machine rows from queries and checks listed machines against the ledger before a write.
 * readMachineKeys and machinesOf split a list in two steps: keys first, then number and name for a
 * page of keys in one IN statement. machinesToWrite runs machineAsListed for each machine in turn
 * and sorts each into kept, gone or a failure.
 */
#include "shared/MachineRows.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/RowEdit.h"

namespace tarvel {

MachineRows readMachineRows(QSqlQuery &query)
{
    MachineRows rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    // Finishing releases the query's result set once all rows have been read.
    query.finish();
    return rows;
}

MachineRows readMachineKeys(const QSqlDatabase &db, const QString &text, const QVariantList &binds, qorva::DbError *err)
{
    const QList<qint64> keys = qorva::readKeys(db, text, binds, err);
    MachineRows rows;
    rows.reserve(keys.size());
    for (const qint64 k : keys)
        rows.append({qint32(k), {}, {}});
    return rows;
}

MachineRows machinesOf(const QSqlDatabase &db, const QList<qint32> &keys, qorva::DbError *err)
{
    if (keys.isEmpty())
        return {};
    QVariantList binds;
    for (qint32 k : keys)
        binds << k;
    // One placeholder per key, bound in key order: three keys give "IN (?,?,?)".
    QSqlQuery q = qorva::sql::run(db,
                                  QStringLiteral("SELECT EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME FROM BASEDATA WHERE "
                                                 "EQUIPMENTID IN (%1)")
                                      .arg(QStringList(keys.size(), QStringLiteral("?")).join(u',')),
                                  binds, err);
    return readMachineRows(q);
}

qorva::DbError machineAsListed(const QSqlDatabase &db, const MachineRow &machine)
{
    return qorva::machineStillThere(db, machine.id, machine.no);
}

MachineRows machinesToWrite(const QSqlDatabase &db, const MachineRows &machines, QList<qint64> *gone, qorva::DbError *err)
{
    MachineRows out;
    for (const MachineRow &m : machines) {
        const qorva::DbError e = machineAsListed(db, m);
        // Without a `gone` list, a gone machine falls to the error branch, so rowGone() becomes
        // the error. Any error returns an empty list and drops the machines already kept.
        if (e.isRowGone() && gone) {
            gone->append(m.id);
        } else if (e) {
            *err = e;
            return {};
        } else {
            out << m;
        }
    }
    return out;
}

} // namespace tarvel
