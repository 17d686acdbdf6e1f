#pragma once

namespace tarvel {

// Registers the maintenance windows that other windows open by form name: "Form_bydy" (the main
// window's "一级保养定义" / "二级保养定义", caller tag "by1" / "by2") and "Form_bydy_define1"
// (the add-equipment picker's "新增" after it added machines to the schedule list).
void registerMaintenanceWindows();

} // namespace tarvel
