#include "plans/core/HoursIndicators.h"

#include <cfenv>
#include <cmath>

namespace tarvel {

double roundToWhole(double value)
{
    // nearbyint rounds in the current mode, which the programs never change from to-nearest-even.
    return std::nearbyint(value);
}

namespace {

// a / b; 0 when b is 0, and when the quotient overflows (a figure stored before its range was
// checked): an indicator is never stored as inf or NaN.
double ratio(double a, double b)
{
    const double r = b != 0 ? a / b : 0;
    return std::isfinite(r) ? r : 0;
}

} // namespace

HoursIndicators hoursIndicators(const HoursFigures &f, IndicatorRounding rounding)
{
    const bool newMonth = rounding == IndicatorRounding::NewMonth;
    const double accidents = newMonth ? roundToWhole(f.sgtj) : f.sgtj;
    HoursIndicators r;
    r.sbklyl = ratio(f.jhts - f.gztj - accidents, f.jhts);
    r.sblyl = ratio(f.jhts, f.zdts);
    r.sbyxlyl = ratio(f.sdts, f.sdts + f.gztj + f.sgtj);
    r.sgpl = ratio(1000.0 * f.sgcs, f.sdts);
    r.gzpl = ratio(1000.0 * f.gztj, f.jhts);
    if (newMonth)
        r.gzpl = roundToWhole(r.gzpl);
    r.gztjl = ratio(f.gztj, f.sdts + f.gztj);
    return r;
}

FirstIndicators firstIndicators(double jhts, double zdts, double gztj, double sgtj)
{
    HoursFigures f;
    f.jhts = jhts;
    f.zdts = zdts;
    f.gztj = gztj;
    f.sgtj = sgtj;
    const HoursIndicators i = hoursIndicators(f, IndicatorRounding::NewMonth);
    return {i.sbklyl, i.sblyl, i.gzpl};
}

} // namespace tarvel
