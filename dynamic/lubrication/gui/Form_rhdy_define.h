#pragma once
#include "definitions/gui/MultiMachineWindow.h"
#include "lubrication/gui/MaterialTarget.h"

namespace tarvel {

// "多台设备润滑点定义": the several-machine window of the lubrication points, for the machines
// ticked in Form_rhdy, its owner; the material of the point being typed comes from
// Form_rhcl_choose (Command_cl).
class Form_rhdy_define : public MultiMachineWindow, public MaterialTarget {
    Q_OBJECT
public:
    Form_rhdy_define(const QSqlDatabase &db, QWidget *owner);

    void Command_cl_Click();
    void materialChosen(qint64 clnm, const QString &name, const QString &grade, const QString &unit) override;
};

} // namespace tarvel
