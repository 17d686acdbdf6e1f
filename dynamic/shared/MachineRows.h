#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace tarvel {

// A machine as the machine lists show it: key, equipment number and name. A list of the whole
// plant may be read by its keys first (number and name null), the rest when an entry is shown.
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
// The keys of a statement whose first column is EQUIPMENTID (rows without number and name), read
// in one short statement.
MachineRows readMachineKeys(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                            qorva::DbError *err = nullptr);
// Number and name of the machines `keys` (at most a page of them), read by one short statement.
MachineRows machinesOf(const QSqlDatabase &db, const QList<qint32> &keys, qorva::DbError *err = nullptr);

// A write for a machine names the machine a window listed: its key and the number the window
// showed (MachineRow::id and no). Inside the writing transaction it is still that machine only
// while the ledger holds the key with that number (RowEdit.h, machineStillThere); otherwise it
// counts as gone (DbError::rowGone(), nothing written for it).
qorva::DbError machineAsListed(const QSqlDatabase &db, const MachineRow &machine);
// Inside a writing transaction, the machines of `machines` a write for several machines reaches,
// in order. A machine no longer in the ledger as listed (another program deleted or renumbered it
// since the list was read) is given nothing: with `gone` it is left out and its key added there;
// without, the write is refused with DbError::rowGone().
MachineRows machinesToWrite(const QSqlDatabase &db, const MachineRows &machines, QList<qint64> *gone,
                            qorva::DbError *err);

} // namespace tarvel
