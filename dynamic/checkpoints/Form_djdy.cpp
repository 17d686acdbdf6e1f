/*
 * Builds the checkpoint definition window on the shared definition base, then opens its
 * several-machine window and its template manager as modal dialogs.
 */
#include "checkpoints/Form_djdy.h"

#include "checkpoints/CheckpointColumns.h"
#include "gui/Modal.h"

#include "checkpoints/Form_djdy_define.h"
#include "checkpoints/Form_djdy_mod.h"

namespace tarvel {

Form_djdy::Form_djdy(const QSqlDatabase &db, KindId id, QWidget *owner)
    : DefinitionWindowBase(db, templateKind(id), owner)
{
    arrangeSimple();
    resize(1100, 640);
    sizeCheckpointColumns(this, kind());
    openSimple();
}

void Form_djdy::openSeveral()
{
    // Both dialogs get this window's database and kind.
    qorva::gui::Modal several(new Form_djdy_define(database(), kind(), this));
    several->exec();
}

void Form_djdy::showTemplateManager()
{
    qorva::gui::Modal manager(new Form_djdy_mod(database(), kind(), this));
    manager->exec();
}

} // namespace tarvel
