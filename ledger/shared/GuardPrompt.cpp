/*
 * Runs the ledger's money rounding for a window, warning when a negative count of places is
 * refused.
 */
#include "shared/GuardPrompt.h"

#include "gui/MessageBox.h"
#include "shared/Rounding.h"

namespace qorva::ledger {

double roundOrWarn(QWidget *parent, double value, int places)
{
    bool refused = false;
    const double r = round_to_digits(value, places, &refused);
    if (refused)
        msg::warning(parent, kInvalidCallMessage);
    return r;
}

} // namespace qorva::ledger
