#pragma once
#include "plans/gui/PlanViews.h"

namespace tarvel {

// What the plan, execution and forecast windows show of lubrication (Care::Rhjh): Form_rhjh,
// Form_rhss and Form_rhjh_yc.
const PointPlanView &lubricationPlanView();
const ExecutionView &lubricationExecutionView();
const ForecastView &lubricationForecastView();

} // namespace tarvel
