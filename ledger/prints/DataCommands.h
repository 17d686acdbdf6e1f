#pragma once
#include "report/DataEnvironment.h"

namespace qorva::ledger {

// The data environment of the ledger's banded reports: its named commands on the equipment
// database, each with its designed statement. A print sets the statement of its command (with its
// values bound) before it runs it, and the statement stays until the next print replaces it. The
// main window keeps one for the program's run.
report::DataEnvironment deEquipment(const QSqlDatabase &db);

} // namespace qorva::ledger
