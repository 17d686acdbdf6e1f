#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/HoursIndicators.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tarvel {

// A row of a running-hours month as the month window shows it: a machine's row (ts_qk_mx, with
// its equipment number, name and model) or a department's row (ts_qk_mx_bm, without them). The
// department is its display name, as the month recorded it.
struct HoursRow {
    qint32 mainId = -1; // machine rows
    qint32 sbnm = -1;   // machine rows
    QString sbbh;       // equipment number
    QString sbmc;       // equipment name
    QString sbxh;       // model
    QString sybm;       // department
    QVariant sybmRead;  // the department as stored (Null stays Null): what a department row's key compares
    HoursFigures figures;
    HoursIndicators indicators;
    QString bz;
    quint8 nullFigures = 0; // bit i: figure i (jhts, zdts, sdts, gztj, sgtj, sgcs) was read Null (0)
};

// The figures (jhts .. sgcs) and the remark of a row as read, Null where the table held Null,
// and a machine row's machine (sbnm): what an edit window compares its save with.
qorva::RowSnapshot hoursSnapshot(const HoursRow &row);
using HoursRows = QList<HoursRow>;

// The machine rows of month `jhbh`, by department and equipment number, read completely.
HoursRows readHoursMachineRows(const QSqlDatabase &db, qint32 jhbh, qorva::DbError *err = nullptr);
// The same rows read by key, as the month window shows them: the keys of the machine rows of
// month `jhbh` in that order, the rows of some keys (in any order), and the key of a machine's
// row (-1 for none).
QList<qint64> readHoursMachineKeys(const QSqlDatabase &db, qint32 jhbh, qorva::DbError *err = nullptr);
HoursRows readHoursMachineRowsByKey(const QSqlDatabase &db, const QList<qint64> &keys, qorva::DbError *err = nullptr);
qint32 readHoursMachineKey(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qorva::DbError *err = nullptr);
// One machine row by its key; nullopt when it is gone.
std::optional<HoursRow> readHoursMachineRow(const QSqlDatabase &db, qint32 mainId, qorva::DbError *err = nullptr);
// The department rows of month `jhbh`, by department, read completely.
HoursRows readHoursDepartmentRows(const QSqlDatabase &db, qint32 jhbh, qorva::DbError *err = nullptr);

// The statements of the readings, for the benchmark that replays them (binds: jhbh).
QString hoursMachineRowsSql();
QString hoursMachineKeysSql();
QString hoursDepartmentRowsSql();

// The departments a month has no row of yet, as the department add offers them: key (bmnm) and
// display name, by key; the reserved department is left out.
struct DepartmentChoice {
    qint64 bmnm = 0;
    QString depart;
};
QList<DepartmentChoice> departmentsToAdd(const QSqlDatabase &db, qint32 jhbh, qorva::DbError *err = nullptr);

} // namespace tarvel
