#pragma once
#include <QList>
#include <QSqlQuery>
#include <QString>

namespace tarvel {

// A machine as the machine lists show it: key, equipment number and name.
struct MachineRow {
    qint32 id = -1;
    QString no;
    QString name;
};
using MachineRows = QList<MachineRow>;

// Reads the rows of a query whose first three columns are EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME,
// and finishes it.
MachineRows readMachineRows(QSqlQuery &query);

} // namespace tarvel
