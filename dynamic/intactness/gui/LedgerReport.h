#pragma once
#include "report/Report.h"

#include <QDate>

namespace tarvel {

// The banded report of the yearly intactness ledger (data command "wh_tz2"): in the page header
// the title (label_bt: the ledger's name and "(一)"), the year (label_nd "(2024年度)"), the page
// count, "制表日期：" with label_rq and the two-row column heads; one line per machine with its
// twelve states and twelve marks and an empty remarks cell; in the page footer the legend.
qorva::report::Report ledgerReport(const QString &ledger, int year, const QDate &today);

// The banded report of the monthly intactness report (data command "wh_yb"): in the page header
// the title, the page count, the month (label_nd) and "制表日期：" with label_rq, with the heads of
// the groups; one line per department; the totals row "合计", and "完好率" with the rates of the
// groups (label_whl_0 ... label_whl_9, label_whl_jm, label_whl_dx) and of the plant (label_whl,
// label_whl1) in the report footer.
qorva::report::Report monthReport(int year, int month, const QDate &today);

// "2026年3月": how both reports write the day they are printed.
QString printedMonth(const QDate &today);

} // namespace tarvel
