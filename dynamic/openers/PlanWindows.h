#pragma once
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;

namespace tarvel {

class MachineList;

// What the shared dialogs (add-equipment picker, planned-day dialog, month and forecast
// generators, remark dialog, item picker) use of the plan, month, execution and forecast windows.
// Each window derives from QWidget and from its class here, with its form name as objectName;
// the picker finds it by the caller tag it was opened with.

// The plan or month a window works on: `il_id`, the jhbh chosen in its Combo1, and `il_dates`, the
// dates of its header as the list read them (PlanListEntry::dates): a number is given again once
// the newest month is deleted, so the writes into the month check that its header still has them.
// Every plan and month window has one, and so has every print option window
// (reports/PrintOptionsWindow.h).
class PlanNumberHolder {
public:
    explicit PlanNumberHolder(qint32 none = -1) : il_id(none) {}
    virtual ~PlanNumberHolder() = default;
    qint32 il_id;
    QStringList il_dates;
};

// Form_byjh1, Form_byjh2: level-1 and level-2 maintenance plans.
class MaintenancePlanWindow : public PlanNumberHolder {
public:
    // Binds the plan's rows to the grid (Adodc_jh) and shows their number in Label_count.
    virtual void retrieve_jhmx(qint32 al_prm) = 0;
    // Moves the grid to the first row whose sbnm is `sbnm` (no current row when there is none).
    virtual void Adodc_jh_find(qint32 sbnm) = 0;
};

// Form_djjh, Form_ztjcjh, Form_rhjh: spot-inspection, condition-monitoring and lubrication plans,
// with a machine list List1 (tick boxes, item data = machine key) and Label_count.
class PointPlanWindow : public PlanNumberHolder {
public:
    qint32 il_sbnm = -1;       // the machine shown
    bool ib_listselect = true; // List1_Click acts only while true

    virtual MachineList *machineList() = 0; // List1 (openers/MachineList.h)
    virtual QLabel *countLabel() = 0;       // Label_count
    // Shows the plan rows of the machine of List1's current entry (nothing while ib_listselect is false).
    virtual void List1_Click() = 0;
    // Enables Command_del1, Command_add2, Command_edit2 and Command_del2.
    virtual void cmd_enabled(bool ab_stat) = 0;
    // Enables Command_print.
    virtual void print_enabled(bool ab_stat) = 0;
};

// Form_whqk: the monthly intactness window.
class IntactnessMonthWindow : public PlanNumberHolder {
public:
    // Caption of the current tab of SSTab1: "完  好", "不完好(带病运转)" or "不完好(停机待修)".
    virtual QString currentTabCaption() const = 0;
    // Binds the month's rows of the current tab to the grid and recomputes the totals and rate.
    virtual void retrieve_whmx(qint32 al_prm) = 0;
    // Moves the grid (Adodc_jh) to the first row of machine `sbnm`.
    virtual void Adodc_jh_find(qint32 sbnm) = 0;
};

// Form_tsqk: the monthly running-hours window.
class HoursMonthWindow : public PlanNumberHolder {
public:
    // Reads the month's machine rows (Adodc_sb) again.
    virtual void Adodc_sb_requery() = 0;
    // Moves Adodc_sb to the first row of machine `sbnm`.
    virtual void Adodc_sb_find(qint32 sbnm) = 0;
};

// The list of months or forecasts of a plan, month, execution or forecast window: Combo1, newest
// first, item data = jhbh (plans/gui/PlanLists.h fills it). The month and forecast generators
// add the new entry at the top and select it.
class PlanListWindow {
public:
    virtual ~PlanListWindow() = default;
    virtual QComboBox *monthList() = 0; // Combo1
    // Loads the entry chosen in Combo1 (the window's selection handler).
    virtual void Combo1_Click() = 0;
    // After a dialog's write into the window's month found the month, one of its rows or a machine
    // no longer the one listed (DbError::rowGone(), the message shown already): the window reads
    // its months again, and its rows when the month it shows is still listed as read. The default
    // does nothing.
    virtual void rowsGone() {}
};

// A window that shows its month's remark in Label_bz: the plan, month and execution windows. The
// remark dialog takes the month from the window's il_id (PlanNumberHolder).
class RemarkWindow {
public:
    virtual ~RemarkWindow() = default;
    virtual QLabel *remarkLabel() = 0; // Label_bz
};

// A record the item picker adds rows to: Form_byss2_qk, and the point plan windows Form_djjh and
// Form_ztjcjh (with PointPlanWindow).
class PickTarget {
public:
    virtual ~PickTarget() = default;
    // Reads the rows of the grid's data control again (Adodc_qk, Adodc_jh); returns how many it holds.
    virtual int Adodc_requery() = 0;
};

// Form_byss2_qk: the execution record of one machine of a level-2 plan.
class MaintenanceRecordWindow : public PickTarget {
public:
    qint32 il_jhbh = -1; // the plan
    QStringList il_dates; // its header's dates as the plan window listed them
    qint32 il_sbnm = -1; // the machine
    QString is_sbbh;     // its equipment number as the plan window listed it
    virtual QLabel *equipmentNoLabel() = 0;   // Label_sbbh
    virtual QLabel *equipmentNameLabel() = 0; // Label_sbmc
    // Lets DataGrid1 edit the items in place; the picker switches it on when the list holds items.
    virtual void DataGrid1_allowUpdate(bool on) = 0;
};

} // namespace tarvel
