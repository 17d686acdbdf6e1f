/*
 * Turns plan rows into the text of a fourteen-column grid. The constructor gives the base model
 * the captions with the caller's period label, cellText to draw each cell, the plan number `jhdnm`
 * as each row's key, and columns 8 to 10 as the amount columns.
 */
#include "repairs/core/RepairPlanRowsModel.h"

namespace tarvel {

RepairPlanRowsModel::RepairPlanRowsModel(const QString &periodLabel, QObject *parent)
    : RowsModel<PlanRow>(
          planColumnCaptions(periodLabel), &RepairPlanRowsModel::cellText, [](const PlanRow &r) { return r.jhdnm; },
          {kPlanFirstAmountColumn, kPlanFirstAmountColumn + 1, kPlanFirstAmountColumn + 2}, parent)
{
}

QString RepairPlanRowsModel::cellText(const PlanRow &r, int column)
{
    switch (column) {
    case 0:
        return r.equipmentNo;
    case 1:
        return r.equipmentName;
    case 2:
        return r.model;
    case 3:
        return r.depart;
    case 4:
        return r.jhnd;
    case 5:
        return r.jhny;
    case 6:
        return r.jhrq;
    case 7:
        return r.wxnb;
    case 8:
        return amountText(r.jhfy);
    case 9:
        return amountText(r.jhtjds);
    case 10:
        return amountText(r.jhwxgs);
    case 11:
        return r.ssbm;
    case 12:
        return r.ifwx ? QStringLiteral("是") : QStringLiteral("否");
    case 13:
        return r.jhdbh;
    default:
        // A negative column or one past 13 draws as an empty text.
        return {};
    }
}

} // namespace tarvel
