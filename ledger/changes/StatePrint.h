#pragma once
#include "report/Report.h"

namespace qorva::ledger {

// The layout of the state print: the history of every machine in a state, titled with the
// state's name ("Labelbt"), with the company ("Labdanwei"), the number of machines ("Labcount")
// and the date of the print ("Labeldate"). 10650 twips wide.
report::Report stateReport();

} // namespace qorva::ledger
