/*
 * Opens the complexity-coefficient summary window, giving the slot-based base class its summary
 * and its caption and report functions.
 */
#include "summaries/frmxishu.h"

#include "summaries/XishuSummary.h"
#include "summaries/SummaryReports.h"

namespace qorva::ledger {

frmxishu::frmxishu(Session &session, QWidget *owner)
    : SlotSummaryWindow(session, owner, QStringLiteral("frmxishu"), QStringLiteral("设备复杂系数汇总打印"), std::make_unique<XishuSummary>(), xishuCaptions,
                        xishuReport)
{
}

} // namespace qorva::ledger
