#pragma once
#include "definitions/gui/DefinitionWindowBase.h"

namespace tarvel {

// "设备点检定义" (Form_djdy, KindId::Dj) and its twin "设备状态检测点定义" (Form_ztjcdy,
// KindId::Ztjc): the checkpoints of the machines of one kind. List1 holds the machines with
// checkpoints, the grid and entry fields the current machine's checkpoints; "修改" edits them, or,
// with two or more machines ticked, opens Form_djdy_define for all of them; "另存" saves them as a
// template and "模板" opens Form_djdy_mod.
class Form_djdy : public DefinitionWindowBase {
    Q_OBJECT
public:
    // `id` is KindId::Dj or KindId::Ztjc.
    Form_djdy(const QSqlDatabase &db, KindId id, QWidget *owner);

    // The loader: the checkpoints of machine `al_prm` into the grid, -1 for none.
    void retrieve_djdy(const MachineRow &al_prm) { retrieveMachine(al_prm); }

protected:
    void openSeveral() override;
    void showTemplateManager() override;
};

} // namespace tarvel
