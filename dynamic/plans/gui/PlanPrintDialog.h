#pragma once
#include "plans/gui/PlanViews.h"
#include "reports/PrintOptionsWindow.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace tarvel {

// The print option windows of the plans: a department list (Combo1: "全部" and the departments
// of the plan's rows) and, for the execution prints, the status options Option1 "未实施", Option2
// "已实施", Option3 "已实施但有问题" (the last chosen at opening; another choice fills the list
// again). "打  印" opens the report viewer with the choice's caller tag, which reads `il_id`, the
// department and the status of this window; the window stays open for the next department.
// "打印机设置" sets up the printer. It has no close button: it is closed with its frame.
//
// `il_id` is the plan of the opener (its owner). Without a choice the window keeps the caption
// "点检计划打印" and offers nothing.
class PlanPrintDialog : public QDialog, public PrintOptionsWindow {
    Q_OBJECT
public:
    PlanPrintDialog(const PrintChoice *choice, QWidget *owner);

    void Command1_Click();         // "打  印"
    void Command_printset_Click(); // "打印机设置"
    void fillDepartments();
    QString chosenStatus() const;

private:
    const PrintChoice *m_choice;
    QComboBox *Combo1 = nullptr;
    QRadioButton *Option[3] = {};
};

// The plan print chooser Form_djjh_print for the opener's caller tag: "form_djjh", "form_ztjcjh",
// "form_rhjh" (plans) and "form_tsqk_sb" (running hours per machine); null for another tag.
const PrintChoice *planPrintChoice(QStringView tag);
// Shows Form_djjh_print modally with `owner` as owner; the caller tag must be set.
void showPlanPrintChooser(QWidget *owner);

} // namespace tarvel
