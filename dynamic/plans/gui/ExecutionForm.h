#pragma once
#include "openers/PlanWindows.h"
#include "plans/gui/PlanViews.h"

#include <QDialog>
#include <QList>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tarvel {

class MachineList;
class MachineRowsPane;

// The execution window of a kind with points (Form_djss, Form_ztjcss): the months of the kind,
// newest first, in Combo1; one tab per status (SSTab1, whose caption is the status every list
// and grid filters on); on it the machines of the month with rows in that status (List1, tick
// boxes) and the current machine's rows (DataGrid1). Results are recorded for the newest month
// through the dialog of one row ("修  改", or a double-click on a row) and the dialog of the
// ticked machines ("多台设备修改"); a row of an older month opens read only. A machine with a
// problem is handed to a new repair plan from the last tab; the print options print any month.
class ExecutionForm : public QDialog, public PlanNumberHolder, public PlanListWindow, public RemarkWindow {
    Q_OBJECT
public:
    ExecutionForm(const ExecutionView &view, QWidget *owner);
    ~ExecutionForm() override;

    const ExecutionView &view() const { return m_view; }
    const CareKind &kind() const { return careKind(m_view.care); }

    qint32 il_sbnm = -1; // the machine whose rows the grid shows; -1 for none

    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    QLabel *remarkLabel() override { return Label_bz; }
    void List1_Click();

    // The caption of the current tab: the status shown.
    QString currentStatus() const;
    // The row key of the grid's current row; -1 for none.
    qint32 currentRowKey() const;
    // The grid's current row as the window read it: key, machine and point number.
    PlanRowRead currentRow() const;
    // After a write found rows gone: the machines of the tab (ticks and the current machine kept
    // where they are still listed) and the current machine's rows read again.
    void rowsReadAgain();
    void rowsGone() override { rowsReadAgain(); }
    MachineList *machineList() const { return List1; }

    void Command_bz_Click();
    void Command_edit_Click();
    void Command_define_Click();
    void Command_wx_Click();
    void Command_print_Click();
    void SSTab1_Click();

    void retrieve_jhsb();
    void retrieve_sbmx(qint32 machine);

    // What the result dialogs do to the window after they wrote: the grid read again, machines
    // without rows in the tab's status out of the list.
    void afterRowRecorded(qint32 mainId);
    void afterMachinesRecorded(const QList<qint32> &moved);

private:
    void build();
    void usePageLabels();
    void showCurrentOrFirst(bool firstRemoved);

    const ExecutionView &m_view;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command_bz = nullptr;
    QLabel *Label_bz = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QList<QLabel *> m_pageLabels; // model, pattern and department of each page, in page order
    QWidget *m_shared = nullptr;  // List1 and the grid, on the current page
    QPushButton *Command_wx = nullptr;
    MachineList *List1 = nullptr;
    std::unique_ptr<MachineRowsPane> m_pane; // the current page's labels and DataGrid1
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command_edit = nullptr;
    QPushButton *Command_define = nullptr;
    QPushButton *Command_print = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel
