/*
 * Adds five factories to the window catalogue, each building its form under the given owner. The
 * annual and monthly plan windows share FormNdwxjh; each is registered under its kind's form name
 * and captures a pointer to that kind.
 */
#include "repairs/gui/RepairWindows.h"

#include "repairs/gui/FormNdwxjh.h"
#include "repairs/gui/FormWxd.h"
#include "repairs/gui/FormWxdfind.h"
#include "repairs/gui/Form_wxjh.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerRepairWindows()
{
    registerWindow(QStringLiteral("Form_wxjh"), [](QWidget *owner) { return new Form_wxjh(owner); });
    for (const PlanWindowKind *kind : {&annualPlanWindow(), &monthlyPlanWindow()})
        registerWindow(kind->formName, [kind](QWidget *owner) { return new FormNdwxjh(*kind, owner); });
    registerWindow(QStringLiteral("FormWxd"), [](QWidget *owner) { return new FormWxd(owner); });
    registerWindow(QStringLiteral("FormWxdfind"), [](QWidget *owner) { return new FormWxdfind(owner); });
}

} // namespace tarvel
