/*
 * Sizes the checkpoint template manager; everything else comes from TemplateManager.
 */
#include "checkpoints/Form_djdy_mod.h"

#include "checkpoints/CheckpointColumns.h"

namespace tarvel {

Form_djdy_mod::Form_djdy_mod(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner)
    : TemplateManager(db, kind, owner)
{
    resize(960, 460);
    sizeCheckpointColumns(this, kind);
}

} // namespace tarvel
