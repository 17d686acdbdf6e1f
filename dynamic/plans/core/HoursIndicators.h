#pragma once

namespace tarvel {

// A whole number the way the running-hours and intactness figures are rounded: halves go to the
// even neighbour (2.5 gives 2, 3.5 gives 4).
double roundToWhole(double value);

// The three indicators a new running-hours month starts with, per machine: availability
// (J - G - S) / J, utilisation J / Z and fault frequency 1000 G / J (a whole number), each 0 when
// its divisor is 0. J planned hours, Z system hours, G fault downtime, S accident downtime, which
// enters as a whole number.
struct FirstIndicators {
    double sbklyl = 0; // availability
    double sblyl = 0;  // utilisation
    double gzpl = 0;   // fault frequency
};
FirstIndicators firstIndicators(double jhts, double zdts, double gztj, double sgtj);

} // namespace tarvel
