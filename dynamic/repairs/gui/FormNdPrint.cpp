/*
 * A PeriodPrintWindow for `kind` whose report comes from repairReport(kind).
 */
#include "repairs/gui/FormNdPrint.h"

#include "repairs/gui/RepairReports.h"

namespace tarvel {

FormNdPrint::FormNdPrint(const PeriodPrintKind &kind, QWidget *owner)
    : PeriodPrintWindow(kind, [&kind] { return repairReport(kind); }, owner)
{
}

} // namespace tarvel
