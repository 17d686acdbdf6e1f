#pragma once
#include "report/Report.h"

#include <QString>

namespace qorva::ledger {

class FrmFind;

// The statistics print "drtongji": the title "Labbiaotou" and the company "Labdanwei" on top,
// then the twelve figures of find_report in three columns of four and the work date.
report::Report statisticsReport();

// "打  印" of the tab "统计信息": find_report as it stands (the totals of the last query of any
// search on this database) with `title` as its title, untrimmed.
void printStatistics(FrmFind &w, const QString &title);

// The print the print dialogs asked for (FrmFind's ifTZ, ifZB, ifRX, strtext).
void printQueryResult(FrmFind &w);

} // namespace qorva::ledger
