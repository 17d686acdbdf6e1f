/*
 * Opens the template manager for the maintenance kind of the level read from its owner.
 */
#include "maintenance/gui/Form_bydy_mod.h"

#include "maintenance/gui/Level.h"

namespace tarvel {

Form_bydy_mod::Form_bydy_mod(const QSqlDatabase &db, QWidget *owner)
    : TemplateManager(db, maintenanceKind(levelOfOpener(owner)), owner)
{
}

} // namespace tarvel
