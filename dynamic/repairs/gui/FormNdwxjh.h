#pragma once
#include "picker/SqlCondition.h"
#include "repairs/core/PlanWindowKind.h"
#include "repairs/core/RepairPlans.h"

#include <QDialog>
#include <QHash>

#include <array>

class QAction;
class QComboBox;
class QLineEdit;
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
class MachineChoice;
class RepairPlanRowsModel;

// The annual repair plan window "设备年度维修计划" and, configured with the monthly kind, the
// monthly one "设备月度维修计划" with its carry-over "转接". Three tabs: the plan in detail (the
// machine, period, planned date, source, category, amounts, executing department, sheet number
// and whether it was repaired), the list of plans, and the free-condition search. The list's
// current row is the current plan of the whole window. Deleting a plan deletes its chain.
class FormNdwxjh : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Editing };

    FormNdwxjh(const PlanWindowKind &kind, QWidget *owner);
    ~FormNdwxjh() override;

    const PlanWindowKind &kind() const { return m_kind; }
    Mode mode() const { return m_mode; }
    // The current plan of the list; nullptr while the list is empty.
    const PlanRow *currentPlan() const;

private:
    // layout, loading and states (FormNdwxjh.cpp)
    QWidget *buildDetailTab();
    QWidget *buildListTab();
    QWidget *buildSearchTab();
    void load();
    void step(PlanStep s);
    void setEntriesOpen(bool open);
    void showError(const qorva::DbError &e);

    // the plan and the toolbar's work (FormNdwxjh_plan.cpp)
    void showPlan(const PlanRow *p);
    void emptyDetail();
    void addNew();
    void editCurrent();
    void save();
    void undo();
    void deleteCurrent();
    void carryOver();
    void print();
    PlanInput detailInput() const;
    void focusEntry(PlanEntry entry);
    void addSource(const QString &source);

    // the list and the search (FormNdwxjh_list.cpp)
    bool reopenList(const qorva::SqlCondition &condition, qint64 jhdnm, qorva::DbError *err = nullptr);
    void selectRow(int row);
    void currentRowChanged();
    void tabChanged(int index);
    void runSearch();

    const PlanWindowKind &m_kind;
    Mode m_mode = Mode::Browsing;
    qint64 m_remembered = 0; // the plan current when adding or editing began
    PlanEdit m_edit; // the plan being edited, as read and shown when editing began
    qorva::SqlCondition m_listCondition;
    int m_lastTab = 0;

    QHash<QString, QAction *> m_actions;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_equipment = nullptr; // Combo1
    MachineChoice *m_machine = nullptr;
    QLineEdit *m_machineBoxes[3] = {}; // name, model, department
    qorva::DatePickerBox *m_period = nullptr; // Text1(0) / DTPicker0
    qorva::DatePickerBox *m_date = nullptr;   // Text1(1) / DTPicker1
    DatePicks *m_periodPicks = nullptr;
    DatePicks *m_datePicks = nullptr;
    QLineEdit *m_sheet = nullptr;             // Text1(2)
    QLineEdit *m_amounts[kPlanAmountCount] = {}; // Text1(6) .. Text1(8)
    QLineEdit *m_repaired = nullptr;          // Text1(9)
    QComboBox *m_category = nullptr;          // Combo2(0)
    QComboBox *m_department = nullptr;        // Combo2(1)
    QComboBox *m_source = nullptr;            // Combo2(2)
    qorva::ByteLimitGuard *m_categoryGuard = nullptr;
    qorva::ByteLimitGuard *m_sourceGuard = nullptr;
    qorva::ByteLimitGuard *m_sheetGuard = nullptr;
    QTableView *m_grid = nullptr; // DataGrid1
    RepairPlanRowsModel *m_rows = nullptr;
    qorva::picker::ConditionPanel *m_search = nullptr;
};

} // namespace tarvel
