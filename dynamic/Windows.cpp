// Every window of tarvel that the main window's menus or the shared dialogs open by form name.
// Each area adds its windows here as it is built; the others show a notice until then.
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerWindows() {}

} // namespace tarvel
