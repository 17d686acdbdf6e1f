#include "maintenance/core/MaintenanceStore.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlQuery>

namespace tarvel {

using namespace qorva;

QString effectiveLabel(const EffectiveSource &source)
{
    switch (source.kind) {
    case EffectiveSource::Own:
        return QStringLiteral("设备保养项目定义——本台设备");
    case EffectiveSource::Category:
        return QStringLiteral("设备保养项目定义——设备类别  ") + source.code + QStringLiteral("  ") + source.name;
    case EffectiveSource::None:
        break;
    }
    return QStringLiteral("设备保养项目定义——尚无定义");
}

MaintenanceStore::MaintenanceStore(const QSqlDatabase &db, const QString &level)
    : m_db(db), m_level(maintenanceLevel(level))
{
}

MachineRows MaintenanceStore::machines(const QString &sub, DbError *err) const
{
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME FROM BASEDATA WHERE EQUIPMENTID IN (%1)")
                                   .arg(sub)
                               + kOrderByEquipmentNo,
                           {}, err);
    return readMachineRows(q);
}

MachineRows MaintenanceStore::scheduleMachines(DbError *err) const
{
    return machines(QStringLiteral("SELECT sbnm FROM %1").arg(scheduleTable()), err);
}

MachineRows MaintenanceStore::itemMachines(DbError *err) const
{
    return machines(QStringLiteral("SELECT DISTINCT sbnm FROM %1").arg(itemTable()), err);
}

QList<CategoryRow> MaintenanceStore::itemCategories(DbError *err) const
{
    QList<CategoryRow> out;
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT nbbh,nbmc FROM jcsj_nbk WHERE nbbh IN (SELECT DISTINCT nbbh FROM %1) "
                                          "ORDER BY nbbh")
                               .arg(itemTable()),
                           {}, err);
    while (q.next())
        out << CategoryRow{q.value(0).toString(), q.value(1).toString()};
    return out;
}

MachineData MaintenanceStore::machineData(qint64 id, DbError *err) const
{
    MachineData d;
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT EQUIPMENTNO,EQUIPMENTNAME,MODEL,PATTERN FROM basedata WHERE EQUIPMENTID=?"),
                           {id}, err);
    if (q.next()) {
        d.found = true;
        d.no = q.value(0).toString();
        d.name = q.value(1).toString();
        d.model = q.value(2).toString();
        d.pattern = q.value(3).toString();
    }
    return d;
}

EffectiveSource MaintenanceStore::effectiveSource(qint64 sbnm, const QString &codeText, DbError *err) const
{
    return tarvel::effectiveSource(m_db, itemTable(), sbnm, codeText, err);
}

void MaintenanceStore::effectiveSelect(const EffectiveSource &source, qint64 sbnm, QString *select,
                                       QVariantList *binds) const
{
    const QString cols = maintenanceKind(m_level).columns().join(u',');
    switch (source.kind) {
    case EffectiveSource::Own:
        *select = QStringLiteral("SELECT rowid,%1 FROM %2 WHERE sbnm=?").arg(cols, itemTable());
        *binds = {sbnm};
        break;
    case EffectiveSource::Category:
        *select = QStringLiteral("SELECT rowid,%1 FROM %2 WHERE nbbh=?").arg(cols, itemTable());
        *binds = {source.code};
        break;
    case EffectiveSource::None:
        *select = QStringLiteral("SELECT rowid,%1 FROM %2 WHERE 0").arg(cols, itemTable());
        *binds = {};
        break;
    }
}

namespace {

DbError deleteEach(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    Transaction t(db);
    if (!t.ok())
        return t.error();
    for (const QVariant &v : values) {
        if (DbError e = sql::exec(db, statement, {v}))
            return e;
    }
    return t.commit();
}

QVariantList toVariants(const QList<qint64> &ids)
{
    QVariantList out;
    for (qint64 id : ids)
        out << id;
    return out;
}

} // namespace

DbError MaintenanceStore::deleteFromSchedule(const QList<qint64> &ids) const
{
    return deleteEach(m_db, QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(scheduleTable()), toVariants(ids));
}

DbError MaintenanceStore::deleteMachineItems(const QList<qint64> &ids) const
{
    return deleteEach(m_db, QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(itemTable()), toVariants(ids));
}

DbError MaintenanceStore::deleteCategoryItems(const QString &code) const
{
    return deleteEach(m_db, QStringLiteral("DELETE FROM %1 WHERE nbbh=?").arg(itemTable()), {code.trimmed()});
}

} // namespace tarvel
