#include "maintenance/gui/MaintenanceWindows.h"

#include "maintenance/gui/Form_bydy.h"
#include "maintenance/gui/Form_bydy_define1.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerMaintenanceWindows()
{
    registerWindow(QStringLiteral("Form_bydy"), [](QWidget *owner) { return new Form_bydy(shared_connection(), owner); });
    registerWindow(QStringLiteral("Form_bydy_define1"),
                   [](QWidget *owner) { return new Form_bydy_define1(shared_connection(), owner); });
}

} // namespace tarvel
