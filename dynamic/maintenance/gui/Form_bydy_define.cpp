/*
 * Passes the maintenance kind of the level read from the owner to MultiMachineWindow and keeps
 * that kind's key as is_string.
 */
#include "maintenance/gui/Form_bydy_define.h"

#include "maintenance/gui/Level.h"

namespace tarvel {

Form_bydy_define::Form_bydy_define(const QSqlDatabase &db, QWidget *owner)
    : MultiMachineWindow(db, maintenanceKind(levelOfOpener(owner)), owner), is_string(kind().key)
{
}

} // namespace tarvel
