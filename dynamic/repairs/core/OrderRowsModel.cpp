/*
 * Fits the repair-order list to RowsModel by supplying the captions, a cell function, wxdnm as
 * each row's key and the amount columns. The model is built either with the repairer column or
 * without it.
 */
#include "repairs/core/OrderRowsModel.h"

namespace tarvel {

namespace {

QSet<int> amountColumns(bool withRepairer)
{
    // Without the repairer column the amounts shift left one place, from 6, 7, 8 to 5, 6, 7.
    const int first = withRepairer ? 6 : 5;
    return {first, first + 1, first + 2};
}

} // namespace

OrderRowsModel::OrderRowsModel(bool withRepairer, QObject *parent)
    : RowsModel<OrderRow>(
          orderColumnCaptions(withRepairer),
          [withRepairer](const OrderRow &r, int column) {
              // Without the repairer, shown column 5 maps to cellText column 6 (wxgs), skipping
              // wxr; columns 0 to 4 are unchanged.
              return cellText(r, !withRepairer && column >= 5 ? column + 1 : column);
          },
          [](const OrderRow &r) { return r.wxdnm; }, amountColumns(withRepairer), parent)
{
}

QString OrderRowsModel::cellText(const OrderRow &r, int column)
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
        return r.wxrq;
    case 5:
        return r.wxr;
    case 6:
        return amountText(r.wxgs);
    case 7:
        return amountText(r.wxfy);
    case 8:
        return amountText(r.tjts);
    case 9:
        return r.wxgjc;
    default:
        return {};
    }
}

} // namespace tarvel
