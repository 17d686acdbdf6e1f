#pragma once
#include "repairs/core/RepairOrders.h"
#include "repairs/core/RowsModel.h"

namespace tarvel {

// The order list as the order window and the scheme query show it, the three amounts with two
// decimals; the scheme query's list has no repairer column.
class OrderRowsModel : public RowsModel<OrderRow> {
public:
    explicit OrderRowsModel(bool withRepairer = true, QObject *parent = nullptr);

    // A cell of the list with the repairer column.
    static QString cellText(const OrderRow &r, int column);
};

} // namespace tarvel
