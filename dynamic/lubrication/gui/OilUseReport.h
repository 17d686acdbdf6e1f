#pragma once
#include "report/Report.h"

namespace tarvel {

struct OilUseView;

// The banded report of an oil-use view (dr_rhjh_jhyy): in the page header the title (Label_cap),
// "日期：" with the plan's month (Label_rq) and the column headings "编  号", "润滑油名称",
// "牌  号", "计量单位" and the view's quantity, price and cost captions; one ruled line per
// lubricant; "第 n 页 共 m 页" at the foot of every page. Its rows are those of the data command
// rhjh_jhyy.
qorva::report::Report oilUseReport(const OilUseView &view, const QString &month);

} // namespace tarvel
