/*
 * Sizes the several-machine checkpoint window and opens the template manager of the same kind from
 * it, modally.
 */
#include "checkpoints/Form_djdy_define.h"

#include "checkpoints/CheckpointColumns.h"
#include "gui/Modal.h"

#include "checkpoints/Form_djdy_mod.h"

namespace tarvel {

Form_djdy_define::Form_djdy_define(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner)
    : MultiMachineWindow(db, kind, owner)
{
    resize(800, 480);
    sizeCheckpointColumns(this, kind);
}

void Form_djdy_define::showTemplateManager()
{
    qorva::gui::Modal manager(new Form_djdy_mod(database(), kind(), this));
    manager->exec();
}

} // namespace tarvel
