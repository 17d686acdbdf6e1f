#pragma once
#include "report/Report.h"

#include <QStringList>

namespace qorva::ledger {

// The printed layouts of the five statistical summaries, each over its result table in the order
// the run wrote it. Titles, heads and footers as the forms are designed; the category heads of
// the slot summaries and the band heads of the service-age summary come from the window.

// `bandHeads`: the five band heads ("1950   年   代    以    前", ...).
report::Report serviceYearReport(const QStringList &bandHeads);
report::Report generalReport();
report::Report xishuReport(const QStringList &slotNames);   // eleven names, lbltest0..10
report::Report bigSortReport(const QStringList &slotNames); // ten names, lbltest1..10
report::Report monthlyAssetsReport();

} // namespace qorva::ledger
