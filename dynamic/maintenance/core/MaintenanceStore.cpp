/*
 * Builds the schedule tab's origin label and gives MaintenanceStore, a DefinitionStore for one
 * maintenance level, its schedule-table list and delete queries. These use the table that
 * scheduleTable derives from the level.
 */
#include "maintenance/core/MaintenanceStore.h"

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
    // Reached for None and for any value the switch does not name.
    return QStringLiteral("设备保养项目定义——尚无定义");
}

MaintenanceStore::MaintenanceStore(const QSqlDatabase &db, const QString &level)
    : DefinitionStore(db, maintenanceKind(level)), m_level(maintenanceLevel(level))
{
}

MachineRows MaintenanceStore::scheduleMachines(DbError *err) const
{
    return machines(QStringLiteral("SELECT sbnm FROM %1").arg(scheduleTable()), err);
}

QList<qint64> MaintenanceStore::scheduleMachineKeys(DbError *err) const
{
    return machineKeys(QStringLiteral("SELECT sbnm FROM %1").arg(scheduleTable()), err);
}

DbError MaintenanceStore::deleteFromSchedule(const MachineRows &machines, QList<qint64> *gone) const
{
    return deleteForMachines({QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(scheduleTable())}, machines, gone);
}

} // namespace tarvel
