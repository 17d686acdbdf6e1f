#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tarvel {

// A machine as the accident, fault and repair windows show it: the equipment record joined with
// its department row. A machine whose department key names no department is left out.
struct MachineFacts {
    qint32 id = 0; // EQUIPMENTID
    QString no;
    QString name;
    QString model;
    QString pattern;
    QString depart; // the department's display name
};

} // namespace tarvel

Q_DECLARE_TYPEINFO(tarvel::MachineFacts, Q_RELOCATABLE_TYPE);

namespace tarvel {

// Every machine, or those meeting `condition` (a condition over basedata and department), by
// equipment number.
QList<MachineFacts> readMachines(const QSqlDatabase &db, const qorva::SqlCondition &condition = {},
                                 qorva::DbError *err = nullptr);
// The statement readMachines() runs.
qorva::SqlStatement machineListStatement(const qorva::SqlCondition &condition = {});
// One machine by its key; nothing when it does not exist or has no department row.
std::optional<MachineFacts> readMachine(const QSqlDatabase &db, qint32 id, qorva::DbError *err = nullptr);

} // namespace tarvel
