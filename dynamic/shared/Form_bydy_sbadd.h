#pragma once
#include "picker/SqlCondition.h"
#include "shared/AddEquipment.h"
#include "shared/MachineRows.h"

#include <QDate>
#include <QStringList>
#include <QDialog>

#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tarvel {

class MachineList;

// "添加设备": adds machines to the window that opened it. The seven definition windows add
// machines to their machine list (with starting rows), the seven plan and month windows add
// machines to the plan or month they show. The opener names itself by the caller tag, copied
// when the dialog opens; the dialog lists the machines the opener does not hold yet.
// After machines were added to the schedule list of Form_bydy ("form_bydy.list1") the schedule
// field editor opens for them; Form_bydy opens it when the picker has closed.
class Form_bydy_sbadd : public QDialog {
    Q_OBJECT
public:
    explicit Form_bydy_sbadd(QWidget *owner);

    QString is_string;              // the opener's tag
    QString is_string1;             // maintenance level of Form_bydy ("form_bydy.list1" / ".list2")
    QDate idt_date;                 // planned date of new maintenance-plan rows
    qorva::SqlCondition is_condition; // from the condition picker; empty = none
    qint32 il_id = -1;              // the opener's plan (maintenance plans and running-hours months)
    QStringList il_dates;           // its header's dates as the opener listed them

    // Builds the candidate list anew for the tag, the option that is on and the condition.
    void get_list();
    // Empties `alist` and adds one entry per row.
    void init_list(const MachineRows &rows, MachineList *alist);

    void Command_filter_Click(); // "筛选设备"
    void Command_all_Click();    // "取消筛选"
    void Command_sel_Click();    // "全部选中"
    void Command_none_Click();   // "全部不选"
    void Option_Click();         // "可动态管理设备" / "所有设备"
    void Command1_Click();       // "确  定"

private:
    void wrongTag();
    QWidget *opener() const;
    qint32 openerPlan() const;
    QStringList openerPlanDates() const;
    void addToDefinitionWindow(AddTag tag, const MachineRows &machines);
    void addToPlan(AddTag tag, const MachineRows &machines);
    void reportNoDepartment(const QList<qint32> &keys);
    // After an add found a machine no longer as listed: the candidates read again, the machines
    // still listed with the number they had keeping their ticks.
    void readAgainKeepingTicks();

    std::optional<AddTag> m_tag;
    MachineList *List1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *Option_dongtai = nullptr;
    QRadioButton *Option_all = nullptr;
};

} // namespace tarvel
