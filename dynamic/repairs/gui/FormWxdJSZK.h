#pragma once
#include "repairs/core/ConditionItems.h"
#include "repairs/core/RowsModel.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace tarvel {

// "设备维修前（后）技术状况": the condition items of repair order `order` before and after the
// repair, with "新增", "修改" and "删除", each writing at once. An item another program deleted or
// renamed meanwhile is said and the items are read again; an order another program deleted is
// said and the dialog closes (orderGone()).
class FormWxdJSZK : public QDialog {
    Q_OBJECT
public:
    FormWxdJSZK(const OrderKey &order, QWidget *owner);

    // Whether the dialog closed because the order was no longer the one read.
    bool orderGone() const { return m_orderGone; }

    const QList<ConditionItem> &items() const { return m_items->rows(); }
    // The grid's current item; nullptr while it is empty.
    const ConditionItem *currentItem() const;
    // Reads the items again and makes item `name` current (the first when it is gone).
    void requery(const QString &name);

    void addItem();    // 新增
    void editItem();   // 修改
    void deleteItem(); // 删除

protected:
    bool event(QEvent *e) override;

private:
    void setButtons();
    // After an item dialog that closed on a row gone: the items again, or the dialog closes when
    // the order is gone. `current` is the item to make current.
    void afterGone(const QString &current);

    OrderKey m_order;
    bool m_orderGone = false;
    RowsModel<ConditionItem> *m_items;
    QTableView *m_grid = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace tarvel
