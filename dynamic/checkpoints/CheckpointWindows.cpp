/*
 * Registers a window factory under each checkpoint form name: one Form_djdy per template kind, and
 * a plan, forecast and execution window for each Care value.
 */
#include "checkpoints/CheckpointWindows.h"

#include "checkpoints/Form_djdy.h"
#include "checkpoints/CheckpointViews.h"
#include "plans/gui/ExecutionForm.h"
#include "plans/gui/ForecastForm.h"
#include "plans/gui/PointPlanForm.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerCheckpointWindows()
{
    for (const KindId kind : {KindId::Dj, KindId::Ztjc}) {
        // kind is captured by value because the loop variable ends with the loop.
        registerWindow(templateKind(kind).window.formName,
                       [kind](QWidget *owner) { return new Form_djdy(shared_connection(), kind, owner); });
    }
    for (const Care care : {Care::Djjh, Care::Ztjcjh}) {
        const PointPlanView &plan = checkpointPlanView(care);
        // The views are captured by reference, which stays valid because they are static constant
        // objects.
        registerWindow(plan.formName.toString(), [&plan](QWidget *owner) { return new PointPlanForm(plan, owner); });
        const ForecastView &forecast = checkpointForecastView(care);
        registerWindow(forecast.formName.toString(),
                       [&forecast](QWidget *owner) { return new ForecastForm(forecast, owner); });
        const ExecutionView &execution = checkpointExecutionView(care);
        registerWindow(execution.formName.toString(),
                       [&execution](QWidget *owner) { return new ExecutionForm(execution, owner); });
    }
}

} // namespace tarvel
