#pragma once
#include "definitions/gui/DefineChooseDialog.h"

class QRadioButton;

namespace tarvel {

// "多台设备保养定义选择": which schedule field the ticked machines of the schedule list get;
// "确  定" opens the schedule field editor (Form_bydy_define1) for it, owned by Form_bydy.
class Form_bydy_define_choose : public DefineChooseDialog {
    Q_OBJECT
public:
    Form_bydy_define_choose(const QSqlDatabase &db, QWidget *owner);

    void Command1_Click() override;

private:
    QRadioButton *m_options[5] = {};
};

} // namespace tarvel
