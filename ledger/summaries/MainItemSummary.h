#pragma once
#include "core/DbError.h"
#include "summaries/SummaryDefinitions.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qorva::ledger {

// The summary by main items (tem_sumtable): machines, value, net value, newness coefficient,
// accumulated depreciation, complexity coefficients, motors and power, restricted by start
// months, code patterns and left-out codes, grouped by department, by the entries of one
// classification code, by both or by neither.

// A code entry of the choice lists: the code column, its position, the code and its text.
struct CodeEntry {
    QString column; // SORT, LABEL, CHARACTER
    int position = 1;
    QString code;
    QString text; // code, "、" and its meaning
};
// The entries of each position list of the three codes: [0..2] 类别, [3..5] 标识, [6..7] 特征,
// in the order of item, position and code. A position other than the first two (first one of
// 特征) falls into the code's last list.
QList<QList<CodeEntry>> codeEntryLists(const QSqlDatabase &db, DbError *err = nullptr);

struct MainItemChoice {
    enum class Departments { None, All, One, OneWithSubDepartments };
    Departments departments = Departments::None;
    QString department;       // display name of the chosen department
    QString departmentNumber; // its number: a level-1 department's sub-departments begin with it
    QString firstMonth;       // "yyyy.mm" or empty
    QString lastMonth;
    QString patterns[3] = {QStringLiteral("???"), QStringLiteral("???"), QStringLiteral("??")}; // SORT, LABEL, CHARACTER
    QList<LeftOutCode> leftOut;
    int groupedCode = -1;       // 0 类别, 1 标识, 2 特征; -1: no code grouping
    QList<CodeEntry> groups;    // the entries of the grouped code, position 1 first

    bool groupsDepartments() const { return departments != Departments::None; }
};

// Runs the summary into tem_sumtable (emptied first) and returns its kind: 1 by department, 2 by
// department and code entry, 3 by code entry, 4 one total row; 0 on an error. The rows written
// before an error stay.
int runMainItemSummary(const QSqlDatabase &db, const MainItemChoice &choice, DbError *err);

// The grid's and the print's statement over tem_sumtable for a kind, and the caption of its
// code-entry column.
QString mainItemDisplay(int kind, bool allDepartments);
QString codeEntryCaption(int groupedCode);
QStringList mainItemMeasureCaptions();

DbError emptyMainItemResults(const QSqlDatabase &db);

} // namespace qorva::ledger
