#pragma once
#include "openers/PlanWindows.h"

#include <QDialog>

class QComboBox;

namespace tarvel {

class Form_byjh;
struct MaintenancePlanView;

// The dispatch sheet of a maintenance plan (Form_byjh1_pgd "一级保养计划派工单", Form_byjh2_pgd):
// "部    门：" with Combo2 ("全部" and the departments of the plan's rows; empty for a plan without
// rows, and then nothing prints or saves). "打  印" shows the plan notice of the chosen department
// in the report viewer, "打印机设置" sets up its printer, "另  存" writes the dispatch sheet as an
// Excel workbook under a name the user chooses (cancelling writes nothing).
class Form_byjh_pgd : public QDialog, public PlanNumberHolder {
    Q_OBJECT
public:
    explicit Form_byjh_pgd(Form_byjh *owner);

    QComboBox *Combo2 = nullptr;

    void Command_print_Click();
    void Command_printset_Click();
    void Command_save_Click();

private:
    const MaintenancePlanView &m_view;
};

} // namespace tarvel
