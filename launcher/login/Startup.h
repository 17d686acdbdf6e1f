#pragma once
#include "session/SubMain.h"

namespace qorva::launcher {

// The program's entry: opens the user database (making the delivered databases when absent)
// and shows the splash. False, after a message, when the program must end at once.
bool Main(SubMain &app, const QString &base);

} // namespace qorva::launcher
