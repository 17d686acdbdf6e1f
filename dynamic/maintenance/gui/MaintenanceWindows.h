#pragma once

namespace tarvel {

// Registers the maintenance windows that other windows open by form name: "Form_bydy" (the main
// window's "一级保养定义" / "二级保养定义", caller tag "by1" / "by2") and "Form_bydy_define1"
// (the schedule field editor; Form_bydy itself opens it with "新增" after machines were added
// to its schedule list); the plans of both levels "Form_byjh1", "Form_byjh2", their forecasts
// "Form_byjh1_yc", "Form_byjh2_yc" and the second-level execution "Form_byss2".
void registerMaintenanceWindows();

} // namespace tarvel
