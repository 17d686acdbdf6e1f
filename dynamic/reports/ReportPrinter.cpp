/*
 * Passes on the program-wide printer from qorva's printing module.
 */
#include "reports/ReportPrinter.h"

#include "gui/Printing.h"

namespace tarvel {

QPrinter &reportPrinter() { return qorva::printing::programPrinter(); }

} // namespace tarvel
