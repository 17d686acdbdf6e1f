#pragma once
#include "openers/PlanWindows.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qorva {
class QueryRowsModel;
}

namespace tarvel {

// The month row of a machine as the grid of Form_whqk shows it.
struct MonthMachine {
    qint32 sbnm = -1;
    qint32 mainId = -1; // the key of its month row as read
    QString sbbh, sbmc, sbxh, sbgg, sybm, wh, zt, bz;
};

// "设备完好情况": the intactness months, newest first, in Combo1; the month's machines by state
// on the tabs of SSTab1 ("完  好", "不完好(带病运转)", "不完好(停机待修)"); the totals and the
// intactness rate of the whole month; the month's remark. Only the newest month is changed:
// new months, the remark, machines added or removed, each machine's verdict in Form_whqk_qk.
// A machine not intact is handed to a new repair plan; the print options print any month.
class Form_whqk : public QDialog, public IntactnessMonthWindow, public PlanListWindow, public RemarkWindow {
    Q_OBJECT
public:
    explicit Form_whqk(QWidget *owner);
    ~Form_whqk() override;

    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    QLabel *remarkLabel() override { return Label_bz; }
    QString currentTabCaption() const override;
    void retrieve_whmx(qint32 al_prm) override;
    void Adodc_jh_find(qint32 sbnm) override;

    // The grid's current machine; sbnm -1 when the grid is empty.
    MonthMachine currentMachine() const;
    bool newestShown() const { return m_newest; }
    // Moves the grid to the first row of equipment number `sbbh` (none: no current row).
    void findEquipmentNo(const QString &sbbh);
    // Reloads the rows after the machine window stored its machine: on its row when only the
    // remark changed, else (the machine left the tab) on the row before it.
    void afterMachineStored(bool verdictChanged, const QString &sbbh);
    // After a write found a machine's row or the month gone: the months and the rows read again,
    // on the row of `sbbh` when it is still shown.
    void rowsReadAgain(const QString &sbbh);
    void rowsGone() override { rowsReadAgain(currentMachine().sbbh); }

    void Command_add_Click();  // a new month
    void Command_del_Click();  // the month
    void Command_bz_Click();
    void Command_add1_Click(); // machines into the month
    void Command_del1_Click(); // the current machine out of it
    void Command_edit_Click(); // the machine window
    void Command_wx_Click();
    void Command_print_Click();
    void SSTab1_Click();

private:
    void build();
    void setChangeable(bool newest);
    void showNoMonth();
    void showTotals();
    int currentRow() const;
    // The equipment number of the row before the current one; empty when it is the first.
    QString previousEquipmentNo() const;
    void openMachine();

    QComboBox *Combo1 = nullptr;
    QLabel *Label_bz = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QWidget *m_shared = nullptr; // the buttons and the grid, on the current tab
    QTableView *DataGrid1 = nullptr;
    qorva::QueryRowsModel *Adodc_jh = nullptr;
    QLabel *Label_zs = nullptr;
    QLabel *Label_wh = nullptr;
    QLabel *Label_whl = nullptr;
    QPushButton *Command_add = nullptr;
    QPushButton *Command_del = nullptr;
    QPushButton *Command_bz = nullptr;
    QPushButton *Command_add1 = nullptr;
    QPushButton *Command_del1 = nullptr;
    QPushButton *Command_edit = nullptr;
    QPushButton *Command_wx = nullptr;
    QPushButton *Command_print = nullptr;
    QPushButton *Command1 = nullptr;
    bool m_newest = false;
};

} // namespace tarvel
