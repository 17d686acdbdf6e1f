#pragma once
#include "maintenance/gui/MaintenancePlanViews.h"
#include "openers/PlanWindows.h"
#include "shared/MachineRows.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tarvel {

class MachineRowsPane;

// The maintenance plan window of a level (Form_byjh1 "一级保养计划", Form_byjh2 "二级保养计划"):
// the plans of the level, newest first, in Combo1; the chosen plan's machines in DataGrid1 with
// their count and the plan's remark. Only the newest plan can be changed: a new plan, the plan
// deleted, its remark, machines added and deleted, a row's planned day and category ("修  改" or
// a double-click on a row; on an older plan the row editor opens read only), several rows at once
// ("批量修改"). Any plan prints its notice and dispatch sheet.
//
// The shared dialogs reach it through MaintenancePlanWindow (add-equipment picker, planned-day
// dialog), PlanListWindow (plan generator) and RemarkWindow (remark).
class Form_byjh : public QDialog, public MaintenancePlanWindow, public PlanListWindow, public RemarkWindow {
    Q_OBJECT
public:
    Form_byjh(const MaintenancePlanView &view, QWidget *owner);
    ~Form_byjh() override;

    const MaintenancePlanView &view() const { return m_view; }
    const CareKind &kind() const { return careKind(m_view.care); }

    void retrieve_jhmx(qint32 al_prm) override;
    void Adodc_jh_find(qint32 sbnm) override;
    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    QLabel *remarkLabel() override { return Label_bz; }

    // The machine of the grid's current row; -1 for none.
    qint32 currentMachine() const;
    // The same with its number as the grid shows it.
    MachineRow currentMachineShown() const;
    int rowCount() const;
    // After a write into the plan was told a row gone: the window shows what the file holds; the
    // plan itself may be gone or made again under its number, then the newest is shown.
    void rowsReadAgain();
    void rowsGone() override { rowsReadAgain(); }

    void Command_add_Click();    // new plan
    void Command_del_Click();    // delete the plan
    void Command_bz_Click();     // remark
    void Command_edit_Click();   // the current row
    void Command_add1_Click();   // add machines
    void Command_del1_Click();   // delete the current machine
    void Command_define_Click(); // several rows
    void Command_print_Click();  // notice and dispatch sheet

private:
    void build();
    void enableChanges(bool on);
    void showNoPlan();
    void openRowEditor();

    const MaintenancePlanView &m_view;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command_add = nullptr;
    QPushButton *Command_del = nullptr;
    QPushButton *Command_bz = nullptr;
    QLabel *Label_bz = nullptr;
    QLabel *Label_count = nullptr;
    std::unique_ptr<MachineRowsPane> m_pane; // DataGrid1
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command_edit = nullptr;
    QPushButton *Command_add1 = nullptr;
    QPushButton *Command_del1 = nullptr;
    QPushButton *Command_define = nullptr;
    QPushButton *Command_print = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel
