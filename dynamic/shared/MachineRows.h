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

} // namespace tarvel

// A list of the whole plant grows by moving its rows, not by copying them one by one.
Q_DECLARE_TYPEINFO(tarvel::MachineRow, Q_RELOCATABLE_TYPE);

namespace tarvel {

// The order of the machine lists. The rows are sorted once they are chosen: walking the wide
// equipment rows in number order would cost a lookup per row (the "+" keeps the number index out
// of the plan; the comparison still ignores letter case).
inline const QString kOrderByEquipmentNo = QStringLiteral(" ORDER BY +BASEDATA.EQUIPMENTNO");

// Reads the rows of a query whose first three columns are EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME,
// and finishes it.
MachineRows readMachineRows(QSqlQuery &query);

} // namespace tarvel
