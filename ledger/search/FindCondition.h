#pragma once
#include "core/DbError.h"
#include "picker/CombinedCondition.h"
#include "picker/SqlCondition.h"
#include "picker/TermCondition.h"
#include "search/SortOrder.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

namespace qorva::ledger {

// The conditions of the equipment search. A condition is a list of terms over basedata and
// department, joined with " AND "; every value typed or chosen is bound. Only machines whose
// department exists are ever found.

// What the tab "设备查询" holds when "查  找" is pressed. Texts are trimmed; an empty text or
// code adds nothing.
struct FindInput {
    QString depart;                // display name chosen in the department list
    QString departNumber;          // that department's number
    bool withSubDepartments = false; // a level-1 department, the user said its sub-departments count
    QString number;                // prefix of the equipment number; "*", "?", "#" and "[..]" act
    QString name;                  // as wildcards, as in the old search
    QString dateFrom;              // prefix of the start-of-use month
    std::array<QString, 3> sort;   // the code chosen at each position of SORT (its first character)
    std::array<QString, 3> label;
    std::array<QString, 2> character;
    QList<picker::Exclusion> excluded; // ticked entries of the exclusion list
};

// A department of level 1 has a two-character number.
inline bool isLevelOneNumber(const QString &number) { return number.size() == 2; }

// The number of the department whose display name is `depart`; nothing when there is none.
std::optional<QString> departmentNumber(const QSqlDatabase &db, const QString &depart, DbError *err = nullptr);

// The condition of "查  找": department, number, name, start month, code positions, then the
// exclusions. A level-1 department taken with its sub-departments selects by department number
// (the department and every department numbered below it), so a sibling whose name merely
// begins with the same characters stays out. Nothing when a typed pattern cannot be used
// (`error` says why).
std::optional<SqlCondition> findCondition(const FindInput &in, QString *error = nullptr);

// The terms of the ticked exclusions, joined with " AND "; empty when none is ticked.
SqlCondition exclusionCondition(const QList<picker::Exclusion> &excluded);

// The condition of a free query: the free condition in one pair of parentheses (nothing when it
// is empty), and after it the exclusions.
SqlCondition freeQueryCondition(const SqlCondition &free, const QList<picker::Exclusion> &excluded);

// The empty condition of the free combined query over every machine field: " = " and the other
// comparisons take the text exactly as typed, "*" and "?" included.
picker::TermCondition freeQueryTerms();

// Statements of the search. `where` is a condition as above, empty for every machine.
// The keys of the machines found, in `order`.
SqlStatement resultKeysStatement(const SqlCondition &where, const SortOrder &order);
// The keys of the machines found and their places in `order` (1 for the first): the order of
// the result's grid.
SqlStatement resultPlacesStatement(const SqlCondition &where, const SortOrder &order);
// The keys of the picked machines that have a department, in `order`.
SqlStatement pickedKeysStatement(const SortOrder &order);
// The count of equipment numbers and the ten sums of the totals over the machines found.
SqlStatement totalsStatement(const SqlCondition &where);

} // namespace qorva::ledger
