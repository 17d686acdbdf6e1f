/*
 * Fills the shared repair-plan request with the machine key, its number as shown and the plan
 * source, then opens Form_wxjh by name under `owner`.
 */
#include "plans/gui/RepairHandOver.h"

#include "shell/WindowCatalog.h"

namespace tarvel {

void handToRepairPlan(QWidget *owner, qint32 sbnm, const QString &equipmentNo, const QString &source)
{
    repair_plan_request().sbnm = sbnm;
    repair_plan_request().equipmentNo = equipmentNo;
    repair_plan_request().jhny = source;
    showWindow(QStringLiteral("Form_wxjh"), owner, QStringLiteral("添加到维修计划"));
}

} // namespace tarvel
