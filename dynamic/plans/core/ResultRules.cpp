#include "plans/core/ResultRules.h"

#include "plans/core/CareKind.h"

namespace tarvel {

bool isExecuted(QStringView status) { return status == kDone || status == kDoneWithProblem; }

ResultWrite resultWrite(QStringView from, QStringView to, ResultScope scope)
{
    using Actual = ResultWrite::Actual;
    using LastDate = ResultWrite::LastDate;
    ResultWrite w;
    w.writesFields = scope == ResultScope::OneRow;
    if (isExecuted(to)) {
        // A corrected day moves the last date as well: it is what the next plan counts from.
        w.setsStatus = to != from;
        w.actual = Actual::Set;
        w.lastDate = LastDate::ToActual;
    } else if (isExecuted(from)) {
        w.setsStatus = true;
        w.actual = Actual::Clear;
        w.lastDate = LastDate::ToPrevious;
    }
    return w;
}

} // namespace tarvel
