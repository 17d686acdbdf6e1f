#pragma once
#include "repairs/core/RepairPlans.h"
#include "repairs/core/RowsModel.h"

namespace tarvel {

// The plan list as the grids of the plan windows and the order window show it: fourteen
// columns, the three amounts with two decimals, the repair flag as "是" or "否".
class RepairPlanRowsModel : public RowsModel<PlanRow> {
public:
    explicit RepairPlanRowsModel(const QString &periodLabel, QObject *parent = nullptr);

    static QString cellText(const PlanRow &r, int column);
};

} // namespace tarvel
