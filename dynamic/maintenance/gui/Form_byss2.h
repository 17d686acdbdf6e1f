#pragma once
#include "openers/PlanWindows.h"
#include "shared/MachineRows.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tarvel {

struct CareKind;
class MachineRowsPane;

// "二级保养实施": the level-2 plans, newest first, in Combo1; one tab per status (SSTab1, whose
// caption is the status the grid shows) with the plan's rows in that status in DataGrid1. The
// newest plan is recorded through the dialog of one machine ("修  改", or a double-click on a row,
// which opens read only on an older plan) and of several machines ("统一修改"); its remark is
// changed with "备  注". On the tab "已实施但有问题" the current machine is handed to a new repair
// plan ("添加到维修计划"), for any plan. "打  印" opens the print options.
class Form_byss2 : public QDialog, public PlanNumberHolder, public PlanListWindow, public RemarkWindow {
    Q_OBJECT
public:
    explicit Form_byss2(QWidget *owner);
    ~Form_byss2() override;

    const CareKind &kind() const;

    // Shows the rows of plan `al_prm` in status `as_prm`.
    void retrieve_ssmx(qint32 al_prm, const QString &as_prm);
    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    QLabel *remarkLabel() override { return Label_bz; }
    void SSTab1_Click();

    // The caption of the current tab: the status shown.
    QString currentStatus() const;
    // The machine of the grid's current row, -1 for none; the rows shown.
    qint32 currentMachine() const;
    // The same with its number as the grid shows it.
    MachineRow currentMachineShown() const;
    // After a write into the plan was told a row gone: the window shows what the file holds; the
    // plan itself may be gone or made again under its number, then the newest is shown.
    void rowsReadAgain();
    void rowsGone() override { rowsReadAgain(); }
    int rowCount() const;
    // Moves the grid to the row of machine `sbnm` (none current when it is not shown).
    void findMachine(qint32 sbnm);

    void Command_bz_Click();
    void Command_edit_Click();
    void Command_define_Click();
    void Command_wx_Click();
    void Command_print_Click();

private:
    void build();
    void openRecord();

    QComboBox *Combo1 = nullptr;
    QPushButton *Command_bz = nullptr;
    QLabel *Label_bz = nullptr;
    QTabWidget *SSTab1 = nullptr;
    std::unique_ptr<MachineRowsPane> m_pane; // DataGrid1
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command_edit = nullptr;
    QPushButton *Command_define = nullptr;
    QPushButton *Command_wx = nullptr;
    QPushButton *Command_print = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel
