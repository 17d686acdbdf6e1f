#pragma once
#include "freereport/FreeReports.h"
#include "picker/SqlCondition.h"
#include "search/SortOrder.h"

#include <QString>

namespace qorva::ledger {

// The free-report form of the search's print: the report "查询结果报表" kept on the machines the
// query `where` finds (every value bound), printed in the very order of the search's grid
// (`order`, closed by the machine's key), with the condition and the order in words for its
// `WhereClause` and `orderclause`.
KeptReport queryReportOf(const SqlCondition &where, const SortOrder &order);

// A condition in words, each "?" outside quotes replaced by its value: a text in single quotes
// (its quotes doubled), a number as it stands, Null as "Null". " and (…)"; empty when there is
// no condition. Only shown, never run.
QString conditionInWords(const SqlCondition &where);

} // namespace qorva::ledger
