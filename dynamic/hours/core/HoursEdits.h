#pragma once
#include "core/DbError.h"
#include "hours/core/HoursRows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// The changes the monthly running-hours window makes to a month. Each runs in one transaction
// and refuses a month that is not the newest (kOlderMonthRefusal): older months are read-only.
// Departments are their display names, always bound.

// Rows are reached only while they are the ones the window read: the month's header while its
// date is the one listed (`dates`, PlanListEntry::dates); a machine's row by its key while its
// machine is the one read, or by month and machine while its key is the one read; a department's
// row by month and department. A row another program deleted (or replaced under its key) is
// DbError::rowGone() and nothing is written for it.

// The month's header with its machine and department rows.
qorva::DbError deleteHoursMonth(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates);
// The row of one machine; the row of one department.
qorva::DbError deleteHoursMachine(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qint32 mainId);
qorva::DbError deleteHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QString &sybm);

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
qorva::DbError writeHoursMachine(const QSqlDatabase &db, qint32 jhbh, qint32 mainId, const qorva::RowSnapshot &read,
                                 const QList<HoursEditValue> &values, QList<qorva::FieldConflict> *conflicts);
qorva::DbError writeHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QString &sybm,
                                    const qorva::RowSnapshot &read, const QList<HoursEditValue> &values,
                                    QList<qorva::FieldConflict> *conflicts);

// The six indicators of one row computed from its stored figures and written.
qorva::DbError calcHoursMachine(const QSqlDatabase &db, qint32 jhbh, qint32 mainId, qint32 sbnm);
qorva::DbError calcHoursDepartment(const QSqlDatabase &db, qint32 jhbh, const QString &sybm);

// The actual hours `sdts` of the machines `keys`, each row's indicators recomputed. A machine
// whose row another program deleted is DbError::rowGone() and nothing is written.
qorva::DbError setActualHours(const QSqlDatabase &db, qint32 jhbh, const QList<qint32> &keys, double sdts);
// The number a batch value stands for: the number the text begins with (0 when it begins with
// none), rounded to a whole number ("12.6" gives 13); nullopt when it lies outside the range of
// hours (below 0, above num::kMaxFigure).
std::optional<double> batchActualHours(const QString &text);

// New department rows: planned hours the sum of the definitions of the department's machines,
// system hours their sum as a whole number, availability 1 and utilisation planned / system. A
// department the month has already (another program added it since the list was read) is left
// as it is.
qorva::DbError addHoursDepartments(const QSqlDatabase &db, qint32 jhbh, const QList<DepartmentChoice> &departments);

// "自动计算": every department row that has machines gets the sums of its machines' figures and
// the plain averages of their indicators; departments without a row are not added, rows without
// machines keep their values.
qorva::DbError calculateDepartments(const QSqlDatabase &db, qint32 jhbh);

// A figure typed into an edit window: hours a plain number from 0 to num::kMaxFigure, the number
// of accidents a whole number from 0 up; nullopt when the text does not read as one or lies
// outside that range (num::parseNumber tells which).
std::optional<double> parseEditedFigure(const QString &text, bool whole);

} // namespace tarvel
