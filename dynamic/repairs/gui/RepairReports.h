#pragma once
#include "repairs/core/PeriodPrint.h"
#include "report/Report.h"

namespace tarvel {

// The banded lists of the repair plans and orders, as designed: the annual plans 19305 twips
// wide, the monthly plans of the same width, the repair orders 18500 twips wide; each on the
// printer's paper (A3 across to begin with).
qorva::report::Report annualPlanReport();
qorva::report::Report monthlyPlanReport();
qorva::report::Report repairOrderReport();

// The layout that prints `kind`.
qorva::report::Report repairReport(const PeriodPrintKind &kind);

} // namespace tarvel
