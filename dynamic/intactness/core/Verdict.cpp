/*
 * Turns a machine's item tally into an intact verdict under the two switchable methods of its
 * criteria.
 */
#include "intactness/core/Verdict.h"

#include "plans/core/HoursIndicators.h"

namespace tarvel {

std::optional<bool> intactVerdict(const ItemTally &tally, const Criteria &c)
{
    if (!c.ifChoose && !c.ifChoose1)
        return std::nullopt;
    const double a = tally.mainFailed;
    const double b = tally.auxFailed;
    const double t = roundToWhole(tally.scoreSum);
    const double z1 = c.zxs;
    const double f1 = roundToWhole(c.fxs);
    const double z2 = roundToWhole(c.zxs1);
    const double m = roundToWhole(c.fs);
    // A method finds "not intact" when any of its nonzero thresholds is reached. Example: with
    // method 2, fs 60 and a score sum of 59.5, the sum rounds to 60, which is not below 60, so
    // method 2 finds it intact.
    const bool byMethod1 = c.ifChoose && ((z1 != 0 && a >= z1) || (f1 != 0 && b >= f1));
    const bool byMethod2 = c.ifChoose1 && ((z2 != 0 && a >= z2) || (m != 0 && t < m));
    return !(byMethod1 || byMethod2);
}

} // namespace tarvel
