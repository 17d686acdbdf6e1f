/*
 * Opens the main-category summary window, giving the slot-based base class its summary object and
 * the caption and report functions of those slots.
 */
#include "summaries/frmbigsort.h"

#include "summaries/BigSortSummary.h"
#include "summaries/SummaryReports.h"

namespace qorva::ledger {

frmbigsort::frmbigsort(Session &session, QWidget *owner)
    : SlotSummaryWindow(session, owner, QStringLiteral("frmbigsort"), QStringLiteral("设备大类汇总打印"), std::make_unique<BigSortSummary>(), bigSortCaptions,
                        bigSortReport)
{
}

} // namespace qorva::ledger
