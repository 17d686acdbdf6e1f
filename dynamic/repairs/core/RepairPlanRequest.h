#pragma once
#include <QString>

namespace tarvel {

// The machine and the source of a requested repair plan. A care window with a machine in hand
// (second-level maintenance, spot inspection, condition monitoring, intactness) sets both right
// before it shows the new-repair-plan dialog Form_wxjh modally with itself as owner:
//
//     repair_plan_request().sbnm = machineKey;          // basedata.EQUIPMENTID
//     repair_plan_request().jhny = QStringLiteral("点检"); // "二级保养", "点检", "状态检测", "完好"
//     showWindow(QStringLiteral("Form_wxjh"), this);
//
// The dialog copies `sbnm` when it loads and reads `jhny` when it saves; the request keeps its
// values until the next opener overwrites them. One per process, one thread.
struct RepairPlanRequest {
    qint32 sbnm = 0;
    QString jhny;
};
RepairPlanRequest &repair_plan_request();

} // namespace tarvel
