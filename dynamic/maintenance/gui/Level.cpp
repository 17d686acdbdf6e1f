#include "maintenance/gui/Level.h"

#include "definitions/core/Kind.h"
#include "openers/DefinitionWindow.h"
#include "openers/OpenerLookup.h"

#include <QWidget>

namespace tarvel {

// Finds the opener named "form_bydy" of owner and maps its is_string through maintenanceLevel;
// with no such opener an empty string is mapped.
QString levelOfOpener(QWidget *owner)
{
    auto *bydy = findOpenerAs<DefinitionWindow>(owner, QStringLiteral("form_bydy"));
    return maintenanceLevel(bydy ? bydy->is_string : QString());
}

} // namespace tarvel
