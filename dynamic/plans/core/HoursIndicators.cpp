#include "plans/core/HoursIndicators.h"

#include <cfenv>
#include <cmath>

namespace tarvel {

double roundToWhole(double value)
{
    // nearbyint rounds in the current mode, which the programs never change from to-nearest-even.
    return std::nearbyint(value);
}

FirstIndicators firstIndicators(double jhts, double zdts, double gztj, double sgtj)
{
    FirstIndicators f;
    const double s = roundToWhole(sgtj);
    if (jhts != 0) {
        f.sbklyl = (jhts - gztj - s) / jhts;
        f.gzpl = roundToWhole(1000.0 * gztj / jhts);
    }
    if (zdts != 0)
        f.sblyl = jhts / zdts;
    return f;
}

} // namespace tarvel
