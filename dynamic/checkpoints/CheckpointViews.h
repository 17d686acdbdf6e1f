#pragma once
#include "plans/gui/PlanViews.h"

namespace tarvel {

// What the plan, forecast and execution windows show of spot inspection (Care::Djjh) and
// condition monitoring (Care::Ztjcjh).
const PointPlanView &inspectionPlanView(Care care);
const ForecastView &inspectionForecastView(Care care);
const ExecutionView &inspectionExecutionView(Care care);

} // namespace tarvel
