#pragma once
#include "reports/PrintOptionsWindow.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace tarvel {

// "设备完好情况打印": the print options of the month shown in Form_whqk (its owner): the class,
// Option1 "完好设备" or Option2 "不完好设备" (chosen at opening), and the department (Combo1: "全部"
// and the departments of the month's machines of the class; empty when it has none). "打  印"
// opens the report viewer with the caller tag "form_whqk_print".
class Form_whqk_print : public QDialog, public PrintOptionsWindow {
    Q_OBJECT
public:
    explicit Form_whqk_print(QWidget *owner);

    void fillDepartments();
    void Command1_Click();         // "打  印"
    void Command_printset_Click(); // "打印机设置"

private:
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QComboBox *Combo1 = nullptr;
};

} // namespace tarvel
