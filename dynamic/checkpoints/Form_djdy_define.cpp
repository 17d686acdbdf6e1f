#include "checkpoints/Form_djdy_define.h"

#include "checkpoints/CheckpointColumns.h"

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
    Form_djdy_mod manager(database(), kind(), this);
    manager.exec();
}

} // namespace tarvel
