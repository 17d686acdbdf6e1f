#pragma once
#include "definitions/gui/DefineChooseDialog.h"

class QGroupBox;
class QRadioButton;

namespace tarvel {

// "多台设备完好定义选择": what the machines ticked in Form_whdy (its owner) are given together,
// the item list ("完好项目定义", the item editor Form_whdy_define) or one of the four not-intact
// criteria ("不完好标准定义", the criterion editor Form_whdy_define1 with the criterion as caller
// tag: "zxs", "fxs", "zxs1" or "fs").
class Form_whdy_define_choose : public DefineChooseDialog {
    Q_OBJECT
public:
    Form_whdy_define_choose(const QSqlDatabase &db, QWidget *owner);

    void Command1_Click() override;

private:
    QRadioButton *Option_xm = nullptr;
    QRadioButton *Option_bz = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *m_criteria[4] = {}; // Option_zxs, Option_fxs, Option_zxs1, Option_fs
};

} // namespace tarvel
