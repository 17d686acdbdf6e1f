#pragma once
#include "definitions/gui/DefineChooseDialog.h"

class QRadioButton;

namespace tarvel {

// "多台设备台时定义选择": which figure the ticked machines of Form_tsdy get. "确  定" sets the
// caller tag to "jh" (planned hours, preset) or "zd" (system hours), closes and opens
// Form_tsdy_define for it, owned by Form_tsdy.
class Form_tsdy_define_choose : public DefineChooseDialog {
    Q_OBJECT
public:
    Form_tsdy_define_choose(const QSqlDatabase &db, QWidget *owner);

    void Command1_Click() override;

private:
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
};

} // namespace tarvel
