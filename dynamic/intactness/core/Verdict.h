#pragma once
#include <optional>

namespace tarvel {

// The not-intact criteria a machine's month row carries (copied from its definition's owner
// when its items are taken): method 1 on `ifChoose` with the thresholds `zxs` (failed main items)
// and `fxs` (failed auxiliary items); method 2 on `ifChoose1` with `zxs1` (failed main items) and
// `fs` (lowest acceptable total score). A threshold of 0 is not applied.
struct Criteria {
    double zxs = 0;
    double fxs = 0;
    bool ifChoose = false;
    double zxs1 = 0;
    double fs = 0;
    bool ifChoose1 = false;

    bool operator==(const Criteria &) const = default;
};

// What a machine's item results of one month come to: main items not intact, auxiliary items
// not intact, and the sum of the scores of all its items (groups included).
struct ItemTally {
    int mainFailed = 0;
    int auxFailed = 0;
    double scoreSum = 0;
    int items = 0; // rows in the month's item list
};

// The verdict of the criteria over the tally: true = intact, false = not intact, nothing when
// neither method is in force (the verdict stays as it is). The score sum and the thresholds of
// `fxs`, `zxs1` and `fs` count as whole numbers, halves to the even neighbour; `zxs` as it is.
std::optional<bool> intactVerdict(const ItemTally &tally, const Criteria &criteria);

} // namespace tarvel
