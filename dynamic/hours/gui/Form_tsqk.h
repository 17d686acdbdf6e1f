#pragma once
#include "hours/core/HoursRows.h"
#include "openers/PlanWindows.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace tarvel {

class HoursRowsModel;
class IndicatorFrame;

// "每月台时汇总": the running-hours months, newest first, in Combo1; the chosen month's machine
// rows on tab "按单台设备" (DataGrid_sb) and its department rows on tab "按使用部门" (DataGrid_bm),
// each with the labels and the six indicators of the current row. Only the newest month can be
// changed: month delete and remark, machines and departments added, deleted and edited, the
// actual hours of several machines at once, the department figures computed from the machines.
// Any month can be printed.
//
// The shared dialogs reach it through HoursMonthWindow (add-equipment picker), PlanListWindow
// (month generator) and RemarkWindow (remark); its edit windows through the public members below.
class Form_tsqk : public QDialog, public HoursMonthWindow, public PlanListWindow, public RemarkWindow {
    Q_OBJECT
public:
    explicit Form_tsqk(QWidget *owner);
    ~Form_tsqk() override;

    // The shared dialogs' members.
    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    QLabel *remarkLabel() override { return Label_bz; }
    void Adodc_sb_requery() override;
    void Adodc_sb_find(qint32 sbnm) override;

    // The current rows of the grids; nullopt when a grid has none.
    std::optional<HoursRow> currentMachine() const;
    std::optional<HoursRow> currentDepartment() const;
    // Whether the chosen month is the newest, which alone can be changed.
    bool editable() const { return m_editable; }
    // After a write into the month was told a row gone: true while the month shown is still the
    // newest as listed (the caller reads its rows again); else the window shows the newest month as
    // the file holds it now (monthStillShown of PlanLists.h).
    bool monthStillShown();
    void rowsGone() override;

    // The six indicators of the current machine or department row computed and written, the row
    // shown again.
    void calc_zb();
    void calc_zb_bm();
    // The machine rows read again, the current machine kept; the department rows read again and
    // the department `as_prm` made current.
    void refresh_sb();
    void refresh_bm(const QString &as_prm);

    // The commands: the month, then each tab's.
    void Command_add_Click();
    void Command_del_Click();
    void Command_bz_Click();
    void Command_add1_Click();
    void Command_del1_Click();
    void Command_edit1_Click();
    void Command_medit_Click();
    void Command_print1_Click();
    void Command_add2_Click();
    void Command_del2_Click();
    void Command_edit2_Click();
    void Command_calc_Click();
    void Command_print2_Click();

private:
    void build();
    QWidget *buildMachineTab();
    QWidget *buildDepartmentTab();
    void setEditable(bool on);
    void showNoMonth();
    void loadMachines(std::optional<qint32> current);
    // The grid row of a machine of the month; -1 for none.
    int rowOfMachine(qint32 sbnm);
    void loadDepartments(const QString &current);
    void showMachine();
    void showDepartment();
    void reportError(const qorva::DbError &e);

    bool m_editable = false;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command_add = nullptr;
    QPushButton *Command_del = nullptr;
    QPushButton *Command_bz = nullptr;
    QLabel *Label_bz = nullptr;
    QTabWidget *SSTab1 = nullptr;
    HoursRowsModel *Adodc_sb = nullptr;
    HoursRowsModel *Adodc_bm = nullptr;
    QTableView *DataGrid_sb = nullptr;
    QTableView *DataGrid_bm = nullptr;
    QLabel *Label_sbbh = nullptr;
    QLabel *Label_sbmc = nullptr;
    QLabel *Label_sbxh = nullptr;
    QLabel *Label_sybm = nullptr;
    QLabel *Label_sybm_bm = nullptr;
    std::unique_ptr<IndicatorFrame> m_machineIndicators;
    std::unique_ptr<IndicatorFrame> m_departmentIndicators;
    QList<QPushButton *> m_changeCommands; // enabled on the newest month only
    QPushButton *Command_add1 = nullptr;
    QPushButton *Command_del1 = nullptr;
    QPushButton *Command_edit1 = nullptr;
    QPushButton *Command_medit = nullptr;
    QPushButton *Command_print1 = nullptr;
    QPushButton *Command_add2 = nullptr;
    QPushButton *Command_del2 = nullptr;
    QPushButton *Command_edit2 = nullptr;
    QPushButton *Command_calc = nullptr;
    QPushButton *Command_print2 = nullptr;
};

} // namespace tarvel
