#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tarvel {

class DayField;
class Form_byjh;
class MachineList;

// The batch editor of a maintenance plan (Form_byjh1_define "一级保养计划定义", Form_byjh2_define):
// the plan's machines with tick boxes (List1); "实施类别：" (Check1) enables the category Text1,
// the date box (Check2) the planned day, which starts at today's day of the plan month. "确  定"
// writes what is switched on into the rows of the ticked machines in one go (level 1 also moves
// their schedules' last dates with a new day), then reads the plan window's rows again. On a plan
// that is not the newest it opens read only.
class Form_byjh_define : public QDialog {
    Q_OBJECT
public:
    explicit Form_byjh_define(Form_byjh *owner);

    void Command1_Click(); // "确  定"
    MachineList *machineList() const { return List1; }

private:
    void follow();

    Form_byjh *m_window;
    qint32 m_plan;
    bool m_readOnly = false;
    MachineList *List1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QCheckBox *Check2 = nullptr;
    DayField *m_day = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel
