#pragma once
#include "picker/SqlCondition.h"
#include "repairs/core/RepairOrders.h"

#include <QDialog>
#include <QHash>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qorva {
class ByteLimitGuard;
class DatePickerBox;
namespace picker {
class ConditionPanel;
}
} // namespace qorva

namespace tarvel {

class DatePicks;
class OrderRowsModel;
class RepairPlanRowsModel;

// The repair order window "编写设备维修单". Above the tabs the month of the open monthly plans and
// their grid: a new order is written against the plan current there when "添加" is pressed, on
// that plan's machine, and closes the plan's chain. The tabs hold the order in detail (date,
// hours, cost, downtime, key words, repairer, scheme, machine, and the buttons for the replaced
// spare parts and the technical condition), the order list, and the free-condition search.
// A double-click on the scheme writes it out as a document.
class FormWxd : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Editing };

    explicit FormWxd(QWidget *owner);
    ~FormWxd() override;

    Mode mode() const { return m_mode; }
    // The current order of the list; nullptr while the list is empty.
    const OrderRow *currentOrder() const;
    // The current plan of the plan grid; nullptr while it is empty.
    const PlanRow *currentPlan() const;
    // Writes the shown order's scheme out as a document (a double-click on the scheme).
    void exportScheme();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // layout, loading and states (FormWxd.cpp)
    QWidget *buildDetailTab();
    QWidget *buildListTab();
    QWidget *buildSearchTab();
    void load();
    void applyState();
    void setEntriesOpen(bool open);
    void showError(const qorva::DbError &e);

    // the plans and the orders (FormWxd_order.cpp)
    void fillMonths(qorva::DbError *err);
    void loadPlans(qorva::DbError *err = nullptr);
    void refresh();
    void showOrder(const OrderRow *o);
    void clearBoxes();
    void addNew();
    void editCurrent();
    void save();
    void undo();
    void deleteCurrent();
    void openParts();
    void openCondition();
    void orderGoneMeanwhile();
    void print();
    OrderInput detailInput() const;

    // the order list and the search (FormWxd_list.cpp)
    bool reopenOrders(const qorva::SqlCondition &condition, qint64 wxdnm, qorva::DbError *err = nullptr);
    void selectOrder(int row);
    void tabChanged(int index);
    void runSearch();

    Mode m_mode = Mode::Browsing;
    qint64 m_remembered = 0; // the order current when adding or editing began
    OrderEdit m_edit;       // the order being edited, as read and shown when editing began
    QString m_schemeRead;   // the scheme of the order shown, as read
    OrderTarget m_target; // the plan and machine of the order being added
    qorva::SqlCondition m_listCondition;
    int m_lastTab = 0;

    QHash<QString, QAction *> m_actions;
    QComboBox *m_month = nullptr;      // Combo1
    QPushButton *m_refresh = nullptr;  // Command1
    QTableView *m_planGrid = nullptr;  // DataGrid2
    RepairPlanRowsModel *m_plans = nullptr;
    QTabWidget *m_tabs = nullptr;
    qorva::DatePickerBox *m_date = nullptr; // Text1(0) / DTPicker1
    DatePicks *m_datePicks = nullptr;
    QLineEdit *m_amounts[3] = {};           // Text1(1) 维修工时, Text1(2) 维修费用, Text1(3) 停机台时
    QPlainTextEdit *m_keywords = nullptr;   // Text1(4)
    qorva::ByteLimitGuard *m_keywordGuard = nullptr;
    QComboBox *m_repairer = nullptr;        // Combo2
    QPlainTextEdit *m_scheme = nullptr;     // Text1(5)
    QLineEdit *m_machineBoxes[4] = {};      // Text1(6) .. Text1(9)
    QPushButton *m_parts = nullptr;         // Cmdghbj
    QPushButton *m_condition = nullptr;     // cmdJszk1
    QTableView *m_grid = nullptr;           // DataGrid1
    OrderRowsModel *m_orders = nullptr;
    qorva::picker::ConditionPanel *m_search = nullptr;
};

} // namespace tarvel
