// Every window of tarvel that the main window's menus or the shared dialogs open by form name.
// Each area registers its windows here as it is built; the others show a notice until then.
#include "reports/Form_print_preview.h"
#include "checkpoints/CheckpointWindows.h"
#include "accidents/gui/AccidentWindows.h"
#include "lubrication/gui/LubricationWindows.h"
#include "hours/gui/HoursWindows.h"
#include "intactness/gui/IntactnessWindows.h"
#include "maintenance/gui/MaintenanceWindows.h"
#include "plans/gui/PlanDialogs.h"
#include "repairs/gui/RepairWindows.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerWindows()
{
    registerMaintenanceWindows();
    registerPlanDialogs();
    registerCheckpointWindows();
    registerRepairWindows();
    registerAccidentWindows();
    registerLubricationWindows();
    registerHoursWindows();
    registerIntactnessWindows();
    registerWindow(QStringLiteral("Form_print_preview"), [](QWidget *owner) { return new Form_print_preview(owner); });
}

} // namespace tarvel
