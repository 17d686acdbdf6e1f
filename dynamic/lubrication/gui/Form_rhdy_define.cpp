/*
 * This is the several-machine window for lubrication points on the Rh template kind. Any entry
 * button opens the material chooser under the tag "form_rhdy_define", and the chosen key, name and
 * grade are written back into the point being typed.
 */
#include "lubrication/gui/Form_rhdy_define.h"

#include "definitions/gui/ItemFields.h"
#include "lubrication/gui/Form_rhcl_choose.h"

namespace tarvel {

Form_rhdy_define::Form_rhdy_define(const QSqlDatabase &db, QWidget *owner)
    : MultiMachineWindow(db, templateKind(KindId::Rh), owner)
{
    resize(860, 500);
    connect(fields(), &ItemFields::buttonClicked, this, &Form_rhdy_define::Command_cl_Click);
}

void Form_rhdy_define::Command_cl_Click() { chooseMaterial(this, QStringLiteral("form_rhdy_define")); }

void Form_rhdy_define::materialChosen(qint64 clnm, const QString &name, const QString &grade, const QString &unit)
{
    Q_UNUSED(unit);
    writePointMaterial(fields(), clnm, name, grade);
}

} // namespace tarvel
