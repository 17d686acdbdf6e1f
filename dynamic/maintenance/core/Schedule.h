#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "shared/MachineRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace tarvel {

// The maintenance schedule of one machine at one level (by1_sbpymx / by2_sbpymx): cycle and
// unit, last maintenance date, planned cost, downtime and hours.
struct ScheduleRow {
    qint64 sbnm = -1;
    QString no; // the machine's number as the window listed it
    bool stored = false; // false: a new row, not yet written
    QVariant byzq, jhsy, jhtj, jhgs;
    QString dw;
    QString rq; // "yyyy-MM-dd", or empty
    // The stored columns as read, what a save compares with the file.
    qorva::RowSnapshot read;
};

// The units a maintenance cycle may have; the plan generator counts only these.
const QStringList &maintenanceUnits();

QString scheduleTable(const QString &level);

// The row of the machine `machine` (as the window listed it: key and number), or a new unsaved row
// with only the machine set.
ScheduleRow loadSchedule(const QSqlDatabase &db, const QString &level, const MachineRow &machine,
                         qorva::DbError *err = nullptr);

// What the schedule tab's fields hold when it is saved. The unit and the date are copied only
// when they were changed; an empty number field stores 0.
struct ScheduleEdit {
    QString byzq, jhsy, jhtj, jhgs;
    bool unitChanged = false;
    QString unit;
    bool dateChanged = false;
    QDate date;
};

// Writes the row in one transaction: the fields the user changed (a number field whose text
// differs from the value read, the unit or date when changed), or the insert of a new row. A row
// without a machine (key -1) is never written; a number typed that the column does not take is an
// error naming its field (a number field left as read is neither checked nor written). A row
// another program deleted is DbError::rowGone(), also when nothing was changed; so is a machine
// another program deleted or renumbered since the window listed it (`loaded.no`).
// When a changed field was changed in the file too since the row was read (by the month's plan,
// an execution, another window or program), nothing is written and `conflicts` names them.
qorva::DbError saveSchedule(const QSqlDatabase &db, const QString &level, const ScheduleRow &loaded, const ScheduleEdit &edit,
                            QList<qorva::FieldConflict> *conflicts = nullptr);

// The schedule field editor: one field, or all of them for newly added machines, set for
// several machines at once. The field travels as the caption of its option.
enum class ScheduleField { Cycle, LastDate, Cost, Downtime, Hours, New };
std::optional<ScheduleField> scheduleFieldForTag(const QString &tag);
QString scheduleFieldTag(ScheduleField field);

struct ScheduleInput {
    QString cycle; // digits
    QString unit;  // "月" or "年"
    QDate date;
    QString cost;  // digits and a point
    QString days;
    QString hours;
};

// The refusal of an incomplete input, or an empty text.
QString checkScheduleInput(ScheduleField field, const ScheduleInput &input);
// Writes the field (or, for New, the given fields) into the schedule row of every machine of
// `machines` (as the window listed them: key and number), in that order, in one transaction. A
// machine another program deleted or renumbered meanwhile gets nothing: with `gone` it is listed
// there and the others are written, without it the write is DbError::rowGone().
qorva::DbError applyScheduleInput(const QSqlDatabase &db, const QString &level, ScheduleField field,
                                  const ScheduleInput &input, const MachineRows &machines,
                                  QList<qint64> *gone = nullptr);

} // namespace tarvel
