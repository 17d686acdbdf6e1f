#pragma once
#include "definitions/gui/MultiMachineWindow.h"

namespace tarvel {

// "多台设备完好标准定义": the several-machine window of the intactness items for the machines
// ticked in Form_whdy, its owner. Its score entry is Text_fs.
class Form_whdy_define : public MultiMachineWindow {
    Q_OBJECT
public:
    Form_whdy_define(const QSqlDatabase &db, QWidget *owner);
};

} // namespace tarvel
