#pragma once
#include "definitions/core/DefinitionStore.h"
#include "maintenance/core/Schedule.h"

#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The origin label of the schedule tab for a source.
QString effectiveLabel(const EffectiveSource &source);

// The SQL of one maintenance level ("by1" or "by2"): the definition store of its items, plus the
// schedule list and its delete. Every statement binds its values.
class MaintenanceStore : public DefinitionStore {
public:
    MaintenanceStore(const QSqlDatabase &db, const QString &level);

    const QString &level() const { return m_level; }
    QString scheduleTable() const { return tarvel::scheduleTable(m_level); }

    // List1: the machines in the schedule, in equipment-number order (List2, the machines with
    // items of their own, is itemMachines()).
    MachineRows scheduleMachines(qorva::DbError *err = nullptr) const;
    QList<qint64> scheduleMachineKeys(qorva::DbError *err = nullptr) const;
    // Their schedule rows, in one transaction; a machine no longer as listed keeps its row and is
    // listed in `gone` (deleteMachineItems).
    qorva::DbError deleteFromSchedule(const MachineRows &machines, QList<qint64> *gone = nullptr) const;

private:
    QString m_level;
};

} // namespace tarvel
