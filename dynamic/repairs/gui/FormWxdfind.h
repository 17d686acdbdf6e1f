#pragma once
#include "repairs/core/ConditionItems.h"
#include "repairs/core/RepairOrders.h"
#include "repairs/core/SpareParts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace tarvel {

class OrderRowsModel;

// "维修方案的查询": earlier repair orders found by keywords of their repair content (several
// separated by ",", each must occur) and by a replaced spare part, by equipment number; the
// current order in detail with its scheme, its replaced parts and its condition before and after
// the repair. It only reads.
class FormWxdfind : public QDialog {
    Q_OBJECT
public:
    explicit FormWxdfind(QWidget *owner);
    ~FormWxdfind() override;

    const QList<OrderRow> &orders() const;
    const OrderRow *currentOrder() const;
    void find();  // 查找
    void clear(); // 清空

private:
    void showCurrent();

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_boxes[9] = {}; // Text1(0) .. Text1(8)
    QPlainTextEdit *m_keywordText = nullptr; // Text1(9)
    QPlainTextEdit *m_scheme = nullptr;      // Text1(10)
    RowsModel<SparePart> *m_parts = nullptr;
    RowsModel<ConditionItem> *m_items = nullptr;
    OrderRowsModel *m_orders = nullptr;
    QTableView *m_grid = nullptr; // DataGrid1
    QLineEdit *m_keywords = nullptr; // txtgjc
    QComboBox *m_part = nullptr;     // Combo1
};

} // namespace tarvel
