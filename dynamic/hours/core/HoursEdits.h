#pragma once
#include "core/DbError.h"
#include "hours/core/HoursRows.h"
#include "shared/MachineRows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// The changes the monthly running-hours window makes to a month. Each runs in one transaction on
// the month as the window listed it (`dates`, PlanListEntry::dates: a month another program
// deleted, or deleted and made again under its number, is DbError::rowGone()) and refuses a month
// that is not the newest (kOlderMonthRefusal): older months are read-only. Departments are their
// display names, always bound.

// Rows are reached only while they are the ones the window read: the month's header while its
// date is the one listed; a machine's row by its key while its machine is the one read, or by
// month and machine while its key is the one read; a department's row by month and department,
// the department compared as the row holds it (`sybm`, HoursRow::sybmRead: a Null department
// matches Null). A row another program deleted (or replaced under its key) is DbError::rowGone()
// and nothing is written for it. A write for a machine the window lists (its key and number,
// MachineRow) is DbError::rowGone() too when another program deleted or renumbered the machine.

// The month's header with its machine and department rows.
qorva::DbError deleteHoursMonth(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates);
// The row of one machine; the row of one department.
qorva::DbError deleteHoursMachine(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const MachineRow &machine,
                                  qint32 mainId);
qorva::DbError deleteHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const QVariant &sybm);

// The fields an edit window writes back, those the user changed: for a machine row the actual
// hours, the downtimes, the accidents and the remark; for a department row also the planned and
// system hours. A field is written only when it differs from `read` (hoursSnapshot of the row
// the window showed, with a machine row's machine); a field also changed in the table since then
// is not overwritten: nothing is written and `conflicts` names the fields. A row another program
// deleted, or another row now under its key, is DbError::rowGone(), also when no field was changed.
struct HoursEditValue {
    QString column; // jhts, zdts, sdts, gztj, sgtj, sgcs or bz
    QString caption;
    QVariant value;
};
qorva::DbError writeHoursMachine(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, qint32 mainId,
                                 const qorva::RowSnapshot &read, const QList<HoursEditValue> &values,
                                 QList<qorva::FieldConflict> *conflicts);
qorva::DbError writeHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const QVariant &sybm,
                                    const qorva::RowSnapshot &read, const QList<HoursEditValue> &values,
                                    QList<qorva::FieldConflict> *conflicts);

// The six indicators of one row computed from its stored figures and written.
qorva::DbError calcHoursMachine(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, qint32 mainId,
                                const QVariant &sbnm);
qorva::DbError calcHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const QVariant &sybm);

// The actual hours `sdts` of the machines `machines` (as the window listed them), each row's
// indicators recomputed. A machine whose row another program deleted, or a machine it deleted or
// renumbered, is DbError::rowGone() and nothing is written.
qorva::DbError setActualHours(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const MachineRows &machines,
                              double sdts);
// The number a batch value stands for: the number the text begins with (0 when it begins with
// none), rounded to a whole number ("12.6" gives 13); nullopt when it lies outside the range of
// hours (below 0, above num::kMaxFigure).
std::optional<double> batchActualHours(const QString &text);

// New department rows: planned hours the sum of the definitions of the department's machines,
// system hours their sum as a whole number, availability 1 and utilisation planned / system. A
// department the month has already (another program added it since the list was read) is left
// as it is.
qorva::DbError addHoursDepartments(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates,
                                   const QList<DepartmentChoice> &departments);

// "自动计算": every department row that has machines gets the sums of its machines' figures and
// the plain averages of their indicators (machines and row matched by the department as stored,
// a Null one with Null); departments without a row are not added, rows without machines keep
// their values.
qorva::DbError calculateDepartments(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates);

// A figure typed into an edit window: hours a plain number from 0 to num::kMaxFigure, the number
// of accidents a whole number from 0 up; nullopt when the text does not read as one or lies
// outside that range (num::parseNumber tells which).
std::optional<double> parseEditedFigure(const QString &text, bool whole);

} // namespace tarvel
