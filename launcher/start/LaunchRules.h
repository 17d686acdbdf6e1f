#pragma once
#include "core/DbError.h"
#include "session/SubMain.h"

#include <array>

namespace qorva::launcher {

// Which of the three program areas (pictures 0, 1, 2) the logged-in user is offered: the
// program file is present beside manage and, for a user other than "System", the user has at
// least one rights row of the area. Decided once, when the launcher window loads.
std::array<bool, 3> offeredAreas(const SubMain &app, DbError *err = nullptr);

// The program file of picture 0 to 3 ("" for the others).
QString programOfPicture(int index);

} // namespace qorva::launcher
