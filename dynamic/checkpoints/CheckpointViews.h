#pragma once
#include "plans/gui/PlanViews.h"

namespace tarvel {

// What the plan, forecast and execution windows show of spot inspection (Care::Djjh) and
// condition monitoring (Care::Ztjcjh).
const PointPlanView &checkpointPlanView(Care care);
const ForecastView &checkpointForecastView(Care care);
const ExecutionView &checkpointExecutionView(Care care);

} // namespace tarvel
