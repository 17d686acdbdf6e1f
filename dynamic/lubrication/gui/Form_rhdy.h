#pragma once
#include "definitions/gui/DefinitionWindowBase.h"
#include "lubrication/gui/MaterialTarget.h"

namespace tarvel {

// "设备润滑点定义": the lubrication points of the machines, the definition window of the
// lubrication kind. Besides the engine's commands it chooses the material of the point being
// edited (Command_cl, through Form_rhcl_choose) and opens Form_rhdy_define for several machines.
class Form_rhdy : public DefinitionWindowBase, public MaterialTarget {
    Q_OBJECT
public:
    Form_rhdy(const QSqlDatabase &db, QWidget *owner);

    void Command_cl_Click();
    void materialChosen(qint64 clnm, const QString &name, const QString &grade, const QString &unit) override;

protected:
    void openSeveral() override;

private:
    QWidget *pointFields();
};

} // namespace tarvel
