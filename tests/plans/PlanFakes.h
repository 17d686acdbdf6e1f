#pragma once
// Stand-ins for the plan, month, execution and forecast windows: they take part in the opener
// interfaces as the real windows do, and record what the plan dialogs did to them.
#include "openers/MachineList.h"
#include "openers/PlanWindows.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>

// A plan, month, execution or forecast window: its list Combo1 and its remark label.
class FakeMonthWindow : public QDialog,
                        public tarvel::PlanNumberHolder,
                        public tarvel::PlanListWindow,
                        public tarvel::RemarkWindow {
public:
    explicit FakeMonthWindow(const QString &formName)
    {
        setObjectName(formName);
        combo = new QComboBox(this);
        label = new QLabel(this);
    }
    QComboBox *monthList() override { return combo; }
    void Combo1_Click() override
    {
        il_id = combo->currentData().toInt();
        clicks << QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(combo->currentText());
    }
    QLabel *remarkLabel() override { return label; }

    QComboBox *combo;
    QLabel *label;
    QStringList clicks;
};

// Form_byss2_qk: the items done for one machine of a level-2 plan.
class FakeRecordWindow : public QDialog, public tarvel::MaintenanceRecordWindow {
public:
    FakeRecordWindow()
    {
        setObjectName(QStringLiteral("Form_byss2_qk"));
        no = new QLabel(this);
        name = new QLabel(this);
    }
    QLabel *equipmentNoLabel() override { return no; }
    QLabel *equipmentNameLabel() override { return name; }
    int Adodc_requery() override
    {
        calls << QStringLiteral("requery");
        return rows;
    }
    void DataGrid1_allowUpdate(bool on) override { calls << QStringLiteral("allowUpdate %1").arg(on); }

    QLabel *no;
    QLabel *name;
    int rows = 0; // what the requery finds
    QStringList calls;
};

// Form_djjh / Form_ztjcjh: a point plan with its machine list.
class FakePointPlan : public QDialog, public tarvel::PointPlanWindow, public tarvel::PickTarget {
public:
    explicit FakePointPlan(const QString &formName)
    {
        setObjectName(formName);
        list = new tarvel::MachineList(this);
        label = new QLabel(this);
    }
    tarvel::MachineList *machineList() override { return list; }
    QLabel *countLabel() override { return label; }
    void List1_Click() override {}
    void cmd_enabled(bool) override {}
    void print_enabled(bool) override {}
    int Adodc_requery() override
    {
        calls << QStringLiteral("requery");
        return 1;
    }

    tarvel::MachineList *list;
    QLabel *label;
    QStringList calls;
};
