#pragma once
#include "CombinedCondition.h"
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

namespace qorva::picker {

// What the condition picker lists, read from the equipment database.

// Display names of the departments in number order, the reserved row left out.
QStringList departmentNames(const QSqlDatabase &db, DbError *err = nullptr);

// One classification code as the lists show it: the code, "、" and its explanation.
struct CodeEntry {
    QString item;
    QString codeNo;
    QString code;
    QString explain;
    QString text() const { return code + QStringLiteral("、") + explain; }
};

// Every code, in the order of item, position and code.
QList<CodeEntry> codeEntries(const QSqlDatabase &db, DbError *err = nullptr);
// The codes that may be excluded: position 1 of "标识" (the machine states) and every code
// flagged for single-machine lists.
QList<CodeEntry> exclusionEntries(const QSqlDatabase &db, DbError *err = nullptr);

// Where a code goes among the eight code lists: 0-2 the positions of SORT, 3-5 of LABEL, 6-7 of
// CHARACTER.
int codeListIndex(const CodeEntry &entry);

// The distinct, non-empty values of a free-condition field over the machines with a department,
// in ascending order, as text.
QStringList distinctValues(const QSqlDatabase &db, int field, DbError *err = nullptr);
// The same for the field of `column` (a column of freeFields()); nothing for any other name.
QStringList distinctValues(const QSqlDatabase &db, const QString &column, DbError *err = nullptr);

} // namespace qorva::picker
