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
//
// An opener that listed the machine also sets `equipmentNo`, its number as the opener showed it:
// a machine's key may be given to another machine meanwhile, and the plan is written only while
// the key still names a machine of that number. Without it, the number the dialog shows (read by
// the key when it loads) is the one checked. The dialog takes it when it loads and clears it, so
// no later opener that does not set it inherits it.
struct RepairPlanRequest {
    qint32 sbnm = 0;
    QString jhny;
    QString equipmentNo;
};
RepairPlanRequest &repair_plan_request();

} // namespace tarvel
