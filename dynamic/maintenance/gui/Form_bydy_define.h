#pragma once
#include "definitions/gui/MultiMachineWindow.h"

namespace tarvel {

// "多台设备保养项目定义": the several-machine window of the maintenance level of Form_bydy, its
// owner, for the machines ticked in Form_bydy's items list (List2).
class Form_bydy_define : public MultiMachineWindow {
    Q_OBJECT
public:
    Form_bydy_define(const QSqlDatabase &db, QWidget *owner);

    QString is_string; // the level, Form_bydy's is_string
};

} // namespace tarvel
