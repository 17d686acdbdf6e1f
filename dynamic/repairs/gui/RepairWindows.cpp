#include "repairs/gui/RepairWindows.h"

#include "repairs/gui/Form_wxjh.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerRepairWindows()
{
    registerWindow(QStringLiteral("Form_wxjh"), [](QWidget *owner) { return new Form_wxjh(owner); });
}

} // namespace tarvel
