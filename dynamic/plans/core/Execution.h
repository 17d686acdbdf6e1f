#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "plans/core/CareKind.h"
#include "plans/core/ResultRules.h"
#include "shared/MachineRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvel {

// Recording the results of a point plan's rows (spot inspection, condition monitoring,
// lubrication) by the rules of ResultRules.h: the row's status and actual date, and the last
// date of the definition the row was made from (addressed by machine and point number). Each
// call is one transaction and refuses a month that is not the newest (kOlderMonthRefusal), so
// nothing writes into an older plan or moves a last date from it.

// A column of the row that the result dialog of one row writes besides status and date: the
// note, and what a kind records besides (lubricant, quantity, who did it). The column comes from
// the kind's code, the value is bound.
struct FieldValue {
    QString column;
    QVariant value;
    QString caption; // as the dialog names the field
};

// The result of one row as its dialog records it. The dialog read the row when it opened
// (`read`: the status it showed, the actual date and its fields); `fields` are those the user
// changed. A status, actual date or field the result writes that was also changed in the table
// since the read is not overwritten silently: nothing is written and the conflicts are named
// (the captions are the dialog's). After the user's answer (read settled): a status taken from
// the table is kept; an actual date taken is kept and the last date follows it. A row that stays
// executed keeps its stored actual date in the same way when the user left the day as the dialog
// showed it (`dayEdited` false): the dialog shows a day of its own for a row without a date or
// with one outside the month. A status the user left as shown with the day (`statusEdited` and
// `dayEdited` false) is the one the table holds: another program's status is kept, not asked
// about. `read` names the row as the window read it (its machine, sbnm, and point number, with
// the status and fields): a row another program deleted, or another row now under its key, is
// DbError::rowGone(); so is a month no longer the one listed (`dates`, PlanListEntry::dates) and a
// machine another program deleted or renumbered since the window listed it (`machineNo`): the
// result moves the last date of the machine's definition.
struct RowResult {
    qint32 plan = 0;
    qint32 mainId = 0;
    QString to;  // the status chosen
    QDate actual;
    QList<FieldValue> fields;
    qorva::RowSnapshot read;
    QString statusCaption;
    QString dateCaption;
    bool dayEdited = true;
    bool statusEdited = true; // the user chose another status than the one shown
    QStringList dates = {};   // the month's header dates as the window listed them
    QString machineNo = {};   // the row's machine's number as the window listed it
};

// A result dialog's status `to` and day `actual` settled against its row as the table holds it
// now (status `from`, actual date `storedActual`), by the rules RowResult tells: the status the
// row takes, its actual date and what the write sets. One-row and level-2 results alike.
struct SettledResult {
    QString to;
    QDate actual;
    ResultWrite write;
};
SettledResult settleResult(const CareKind &kind, const qorva::RowSnapshot &read, const QString &from, const QDate &storedActual,
                           const QString &to, const QDate &actual, bool statusEdited, bool dayEdited, ResultScope scope);
// The status and actual date `s` writes, as fields of `edit` (compared with the table).
void addResultFields(qorva::RowEdit &edit, const CareKind &kind, const SettledResult &s, const QString &statusCaption,
                     const QString &dateCaption);

// "jcqk=?,sjjcsj=?": the columns a result write `w` sets in a row of `kind`, with their values
// appended to `binds`; empty when it sets none.
QString resultSetList(const CareKind &kind, const ResultWrite &w, const QString &to, const QDate &actual, QVariantList &binds);

// One row, from the status it has now.
qorva::DbError recordRowResult(const QSqlDatabase &db, const CareKind &kind, const RowResult &result,
                               QList<qorva::FieldConflict> *conflicts);

// All rows of each machine of `machines` (as the window listed them: key and number) in plan
// `plan` (as listed: `dates`) with status `from`; the fields are never written. A machine whose
// rows another program deleted, a machine it deleted or renumbered, and a month no longer the one
// listed are DbError::rowGone() and nothing is written. `moved`: the machines whose rows took the
// new status (and leave the list of `from`).
struct MachinesRecorded {
    qorva::DbError error; // then nothing is written
    QList<qint32> moved;
};
MachinesRecorded recordMachineResults(const QSqlDatabase &db, const CareKind &kind, qint32 plan,
                                      const QStringList &dates, const MachineRows &machines, const QString &from,
                                      const QString &to, const QDate &actual);

} // namespace tarvel
