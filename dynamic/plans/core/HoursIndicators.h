#pragma once

namespace tarvel {

// A whole number the way the running-hours and intactness figures are rounded: halves go to the
// even neighbour (2.5 gives 2, 3.5 gives 4).
double roundToWhole(double value);

// The figures of a machine's or a department's row of a running-hours month.
struct HoursFigures {
    double jhts = 0; // planned working hours
    double zdts = 0; // system working hours
    double sdts = 0; // actual running hours
    double gztj = 0; // fault downtime
    double sgtj = 0; // accident downtime
    double sgcs = 0; // number of accidents
};

// The six indicators of a row, as plain fractions; each is 0 when its divisor is 0:
//   sbklyl  availability            (jhts - gztj - sgtj) / jhts
//   sblyl   utilisation             jhts / zdts
//   sbyxlyl effective utilisation   sdts / (sdts + gztj + sgtj)
//   sgpl    accident frequency      1000 sgcs / sdts
//   gzpl    fault frequency         1000 gztj / jhts
//   gztjl   fault downtime rate     gztj / (sdts + gztj)
struct HoursIndicators {
    double sbklyl = 0;
    double sblyl = 0;
    double sbyxlyl = 0;
    double sgpl = 0;
    double gzpl = 0;
    double gztjl = 0;
};

// How a new month computes its first indicators differs from the later calculation: the accident
// downtime enters availability as a whole number, and the fault frequency is a whole number.
enum class IndicatorRounding { None, NewMonth };

// The one calculation of the indicators, for the month generator and the month window alike.
HoursIndicators hoursIndicators(const HoursFigures &f, IndicatorRounding rounding = IndicatorRounding::None);

// The three indicators a new running-hours month starts with, per machine: availability, utilisation
// and fault frequency as hoursIndicators() gives them with IndicatorRounding::NewMonth. J planned
// hours, Z system hours, G fault downtime, S accident downtime.
struct FirstIndicators {
    double sbklyl = 0; // availability
    double sblyl = 0;  // utilisation
    double gzpl = 0;   // fault frequency
};
FirstIndicators firstIndicators(double jhts, double zdts, double gztj, double sgtj);

} // namespace tarvel
