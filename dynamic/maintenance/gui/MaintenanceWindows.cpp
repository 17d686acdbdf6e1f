/*
 * Registers each maintenance window under its form name, with a factory that builds it for a given
 * owner. The plan and forecast windows of both levels come from one loop and are configured by the
 * level's view.
 */
#include "maintenance/gui/MaintenanceWindows.h"

#include "maintenance/gui/Form_byjh.h"
#include "maintenance/gui/Form_byss2.h"
#include "maintenance/gui/Form_bydy.h"
#include "maintenance/gui/Form_bydy_define1.h"
#include "maintenance/gui/MaintenancePlanViews.h"
#include "plans/gui/ForecastForm.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerMaintenanceWindows()
{
    registerWindow(QStringLiteral("Form_bydy"), [](QWidget *owner) { return new Form_bydy(shared_connection(), owner); });
    registerWindow(QStringLiteral("Form_bydy_define1"),
                   [](QWidget *owner) { return new Form_bydy_define1(shared_connection(), owner); });
    for (const Care care : {Care::Byjh1, Care::Byjh2}) {
        const MaintenancePlanView &plan = maintenancePlanView(care);
        // Capturing plan by reference is sound because maintenancePlanView returns a reference to
        // a constant with static storage, which outlives the loop and every later call of the
        // factory.
        registerWindow(plan.formName.toString(), [&plan](QWidget *owner) { return new Form_byjh(plan, owner); });
        const ForecastView &forecast = maintenanceForecastView(care);
        registerWindow(forecast.formName.toString(), [&forecast](QWidget *owner) { return new ForecastForm(forecast, owner); });
    }
    registerWindow(QStringLiteral("Form_byss2"), [](QWidget *owner) { return new Form_byss2(owner); });
}

} // namespace tarvel
