/*
 * Registers one factory per lubrication window name. Each factory builds its window on demand for
 * the given owner, using the shared connection or one of the lubrication view tables. The generic
 * plan, execution, forecast and oil-use forms get all their lubrication specifics from those
 * tables.
 */
#include "lubrication/gui/LubricationWindows.h"

#include "lubrication/gui/Form_rhcl.h"
#include "lubrication/gui/Form_rhdy.h"
#include "lubrication/gui/LubricationViews.h"
#include "lubrication/gui/OilUseForm.h"
#include "plans/gui/ExecutionForm.h"
#include "plans/gui/ForecastForm.h"
#include "plans/gui/PointPlanForm.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerLubricationWindows()
{
    registerWindow(QStringLiteral("Form_rhcl"), [](QWidget *owner) { return new Form_rhcl(shared_connection(), owner); });
    registerWindow(QStringLiteral("Form_rhdy"), [](QWidget *owner) { return new Form_rhdy(shared_connection(), owner); });
    registerWindow(QStringLiteral("Form_rhjh"), [](QWidget *owner) { return new PointPlanForm(lubricationPlanView(), owner); });
    registerWindow(QStringLiteral("Form_rhss"),
                   [](QWidget *owner) { return new ExecutionForm(lubricationExecutionView(), owner); });
    registerWindow(QStringLiteral("Form_rhjh_yc"),
                   [](QWidget *owner) { return new ForecastForm(lubricationForecastView(), owner); });
    // The three oil-use windows are registered under names taken from the views themselves. Each
    // lambda captures its view by reference, which is sound because oilUseView returns an element
    // of a static array that outlives the registration.
    for (const OilUseSource source : {OilUseSource::Planned, OilUseSource::Actual, OilUseSource::Foreseen}) {
        const OilUseView &view = oilUseView(source);
        registerWindow(view.formName.toString(), [&view](QWidget *owner) { return new OilUseForm(view, owner); });
    }
}

} // namespace tarvel
