#pragma once
// The repair-plan request: the machine and source that a care window sets right before it shows
// the new-repair-plan dialog Form_wxjh. It lives with the repair plans; the shell kept it before
// they were built.
#if __has_include("repairs/core/RepairPlanRequest.h")
#include "repairs/core/RepairPlanRequest.h"
#else
#include "shell/Submain.h"
#endif

#include <QString>

class QWidget;

namespace tarvel {

// Requests a repair plan for machine `sbnm`, numbered `equipmentNo` as the window shows it, from
// `source` ("点检", "状态检测", ...) and shows Form_wxjh modally with `owner` as owner. The plan
// is written only while the machine under that key still has that number.
void handToRepairPlan(QWidget *owner, qint32 sbnm, const QString &equipmentNo, const QString &source);

} // namespace tarvel
