#pragma once
#include "definitions/gui/MultiMachineWindow.h"

namespace tarvel {

// "多台设备点检定义" (Form_djdy_define) and "多台设备状态检测定义" (Form_ztjcdy_define): the work list
// of checkpoints (dj_temp, ztjc_temp) that every save puts on the machines ticked in the opener,
// Form_djdy of the same kind. Its "模板" opens Form_djdy_mod.
class Form_djdy_define : public MultiMachineWindow {
    Q_OBJECT
public:
    Form_djdy_define(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner);

protected:
    void showTemplateManager() override;
};

} // namespace tarvel
