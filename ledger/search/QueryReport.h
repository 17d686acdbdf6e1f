#pragma once
#include "freereport/FreeReports.h"
#include "picker/SqlCondition.h"
#include "search/SortOrder.h"

#include <QString>

namespace qorva::ledger {

// The free-report form of the search's print: the report "查询结果报表" kept on the machines the
// query `where` finds (every value bound), in `order` as far as its columns are free report
// fields, with the condition in words for its `WhereClause`.
KeptReport queryReportOf(const SqlCondition &where, const SortOrder &order);

// A condition in words, each "?" outside quotes replaced by its value: a text in single quotes
// (its quotes doubled), a number as it stands, Null as "Null". " and (…)"; empty when there is
// no condition. Only shown, never run.
QString conditionInWords(const SqlCondition &where);

} // namespace qorva::ledger
