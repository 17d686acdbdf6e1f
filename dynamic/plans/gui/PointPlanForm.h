#pragma once
#include "openers/PlanWindows.h"
#include "plans/gui/PlanViews.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tarvel {

class MachineRowsPane;

// The plan window of a kind with checkpoints or points (Form_djjh, Form_ztjcjh): the months of
// the kind, newest first, in Combo1; the machines of the chosen month in List1 (tick boxes) with
// their count; the rows of the current machine in DataGrid1. Only the newest month can be
// changed: new month, month delete and remark, machines added and deleted, points added, rows
// deleted, a row's planned day moved (the day dialog). Any month with machines can be printed
// through the plan print chooser.
//
// The shared dialogs reach it through PointPlanWindow (add-equipment picker), PlanListWindow
// (month generator), RemarkWindow (remark) and PickTarget (item picker).
class PointPlanForm : public QDialog,
                      public PointPlanWindow,
                      public PlanListWindow,
                      public RemarkWindow,
                      public PickTarget {
    Q_OBJECT
public:
    PointPlanForm(const PointPlanView &view, QWidget *owner);
    ~PointPlanForm() override;

    const PointPlanView &view() const { return m_view; }
    const CareKind &kind() const { return careKind(m_view.care); }

    // The shared dialogs' members.
    MachineList *machineList() override { return List1; }
    QLabel *countLabel() override { return Label_count; }
    void List1_Click() override;
    void cmd_enabled(bool ab_stat) override;
    void print_enabled(bool ab_stat) override;
    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    QLabel *remarkLabel() override { return Label_bz; }
    int Adodc_requery() override;

    // The window's own commands.
    void Command_add_Click();  // new month
    void Command_del_Click();  // delete the month
    void Command_bz_Click();   // remark
    void Command_add1_Click(); // add machines
    void Command_del1_Click(); // delete the ticked machines
    void Command_add2_Click(); // add points to the current machine
    void Command_edit2_Click(); // the planned day of the current row
    void Command_del2_Click(); // delete the current row
    void Command_print_Click();

    // The loaders: the machines of a month, the rows of a machine (-1: none).
    void retrieve_jhsb(qint32 plan);
    void retrieve_sbmx(qint32 machine);
    // Moves the grid to the row of a row key (after the day dialog).
    void Adodc_jh_find(qint32 mainId);
    // The row key of the grid's current row; -1 when none.
    qint32 currentRowKey() const;
    // The grid's current row as the window read it: key, machine and point number.
    PlanRowRead currentRow() const;
    // After a write found a row or the month gone: the month's machines (ticks and the current
    // machine kept where they are still listed) and the current machine's rows read again.
    void rowsReadAgain();
    void rowsGone() override { rowsReadAgain(); }
    // After a delete of the month found it gone: the months read again, the newest shown.
    void monthsReadAgain();

private:
    void build();
    void clearMachineLabels();
    void afterMachinesRemoved(bool firstRemoved);
    void showNoMonth();
    void setCaller() const;

    const PointPlanView &m_view;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command_add = nullptr;
    QPushButton *Command_del = nullptr;
    QPushButton *Command_bz = nullptr;
    QLabel *Label_bz = nullptr;
    QLabel *Label_count = nullptr;
    MachineList *List1 = nullptr;
    QPushButton *Command_add1 = nullptr;
    QPushButton *Command_del1 = nullptr;
    QLabel *Label_sbxh = nullptr;
    QLabel *Label_sbgg = nullptr;
    QLabel *Label_sybm = nullptr;
    QPushButton *Command_edit2 = nullptr;
    QPushButton *Command_add2 = nullptr;
    QPushButton *Command_del2 = nullptr;
    QPushButton *Command_print = nullptr;
    QPushButton *Command1 = nullptr;
    std::unique_ptr<MachineRowsPane> m_pane; // the labels and DataGrid1
    QTableView *DataGrid1 = nullptr;
};

} // namespace tarvel
