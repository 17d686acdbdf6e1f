#include "openers/DefinitionWindow.h"

#include "openers/MachineListWidget.h"

namespace tarvel {

void DefinitionWindow::init_list(const MachineRows &rows, QListWidget *alist) { fillMachineList(alist, rows); }

} // namespace tarvel
