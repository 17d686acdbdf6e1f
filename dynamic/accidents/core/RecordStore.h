#pragma once
#include "accidents/core/RecordKind.h"
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "picker/SqlCondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace tarvel {

// The accident or fault records of one kind: the list, the save with its appends to the name
// lists, and the delete with the plans and orders made from the record.

// The five amounts of a record, in their order in the form and the list.
inline constexpr int kAmountCount = 5;
const std::array<QString, kAmountCount> &amountColumns(); // tjts, tjss, wxgs, wxfy, sgss

// A record of the list: the record joined with its machine and the machine's department.
struct RecordRow {
    qint64 nm = 0;
    qint32 sbnm = 0;
    qint64 jhnm = 0;
    QString equipmentNo;
    QString equipmentName;
    QString model;
    QString pattern; // Null reads as an empty text
    QString depart;
    QString fsrq;
    QString zrr;
    QString sgnx;
    QString sgyy;
    std::array<QVariant, kAmountCount> amounts; // Null stays Null
};

} // namespace tarvel

// A list of tens of thousands of records grows by moving its memory, not row by row.
Q_DECLARE_TYPEINFO(tarvel::RecordRow, Q_RELOCATABLE_TYPE);

namespace tarvel {

// The two long texts of a record, read when the record is shown.
struct RecordTexts {
    QString sgjg; // course of events
    QString sgfx; // handling
};

// The records whose machine has a department row, narrowed by `condition` (a condition over the
// record, its machine and department) when given, newest occurrence first and, within a day, the
// highest number first.
QList<RecordRow> readRecords(const QSqlDatabase &db, const RecordKind &kind, const qorva::SqlCondition &condition = {},
                             qorva::DbError *err = nullptr);
// The statement readRecords() runs.
qorva::SqlStatement recordListStatement(const RecordKind &kind, const qorva::SqlCondition &condition = {});
// The same list read by key, as the window shows it: the numbers of the records in list order,
// then the rows of some numbers (in any order).
QList<qint64> readRecordKeys(const QSqlDatabase &db, const RecordKind &kind, const qorva::SqlCondition &condition = {},
                             qorva::DbError *err = nullptr);
qorva::SqlStatement recordKeysStatement(const RecordKind &kind, const qorva::SqlCondition &condition = {});
QList<RecordRow> readRecordsByKey(const QSqlDatabase &db, const RecordKind &kind, const QList<qint64> &keys,
                                  qorva::DbError *err = nullptr);
RecordTexts readRecordTexts(const QSqlDatabase &db, const RecordKind &kind, qint64 nm, qorva::DbError *err = nullptr);
// The distinct non-empty values of a list column among those records, in order, as texts.
QStringList distinctRecordValues(const QSqlDatabase &db, const RecordKind &kind, const QString &column,
                                 qorva::DbError *err = nullptr);
// The statement distinctRecordValues() runs; `column` comes from the list's fixed fields.
QString distinctRecordStatement(const RecordKind &kind, const QString &column);

// A record as a window read it. Record numbers are drawn as the largest plus one, so the number of
// the newest record deleted goes to the next record written: the number names the record read
// only while its machine and its day of occurrence are still those read (a day read as Null only
// while it is still Null).
qorva::RowKey recordRowKey(const RecordKind &kind, qint64 nm, const QVariant &sbnm, const QString &fsrq);
qorva::RowKey recordRowKey(const RecordKind &kind, const RecordRow &row);

// What the record form holds when it is saved.
struct RecordInput {
    QString equipmentNo; // the equipment box
    qint32 sbnm = 0;     // the machine chosen
    QString fsrq;
    QString sgnx;
    QString zrr;
    QString sgyy;
    QString sgjg;
    QString sgfx;
    std::array<QString, kAmountCount> amounts; // as typed; each saves the number it begins with
};

// The boxes a refused save points at.
enum class RecordEntry { Equipment, Type, Person, Cause, Course, Handling, Amount };

struct RecordSaveResult {
    enum class Status { Saved, Refused, Conflict, Failed };
    Status status = Status::Failed;
    QString message;   // a refusal's message
    RecordEntry focus = RecordEntry::Equipment;
    int amount = -1; // with RecordEntry::Amount: which of the amounts, in their order
    qint64 nm = 0;     // the record saved
    bool newType = false;   // the type, person or cause was appended to its list
    bool newPerson = false;
    bool newCause = false;
    bool machineGone = false; // the machine chosen was deleted meanwhile (error is DbError::rowGone())
    QList<qorva::FieldConflict> conflicts; // Conflict: changed meanwhile by another program; nothing was written
    qorva::DbError error;
};

// The record being edited as the window showed it when editing began: the row as read and the
// form as shown then. Only what the user changed since is saved.
struct RecordEdit {
    qint64 nm = 0;
    qorva::RowSnapshot read;
    RecordInput shown;
};

// What the window read of a record: the list's row (its machine and day too, which name it with
// its number) and the two texts read when it was shown.
qorva::RowSnapshot recordSnapshot(const RecordRow &row, const RecordTexts &texts);

// Checks the form (equipment, type, person, cause, course, handling must not be blank; an amount
// typed must be in range, an edited record's amount left as shown is not checked again), then in
// one transaction appends a new type, cause or person to its list and writes the record: a new
// record (`editing` without a number) numbered the largest of its table plus one, or the fields
// of the edited record that the user changed. A field another program changed meanwhile too
// makes the save a Conflict that writes nothing, until the user has settled it in `editing.read`.
// An edited record no longer the one read, and a machine chosen that is no longer there
// (`machineGone`), are DbError::rowGone(): nothing is written.
RecordSaveResult saveRecord(const QSqlDatabase &db, const RecordKind &kind, const RecordInput &in,
                            const RecordEdit &editing = {});

// Deletes the record of `row` and, in the same transaction, the plans made from it and the orders
// of their open copy, by the plan number the record keeps now (the list's may be stale). A record
// no longer the one read is DbError::rowGone() and nothing is deleted.
qorva::DbError deleteRecord(const QSqlDatabase &db, const RecordKind &kind, const RecordRow &row);

// The number an amount box's text begins with; 0 for an empty text.
double amountValue(const QString &text);

} // namespace tarvel
