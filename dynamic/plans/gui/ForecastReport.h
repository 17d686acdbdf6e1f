#pragma once
#include "plans/gui/PlanViews.h"
#include "report/Report.h"

#include <QDate>

namespace tarvel {

// The banded report of a forecast: in the page header the title (Label_cap), the period
// (Label_rq1 "至" Label_rq2), "预测日期：" with the day it was made (Label_rq) and the column
// headings; one ruled line per row; "第 n 页 共 m 页" at the foot of every page. The rows are
// those of the view's data command; a forecast without rows prints the page header alone.
qorva::report::Report forecastReport(const ForecastView &view, const QDate &made, const QDate &start, const QDate &end);

} // namespace tarvel
