#include "summaries/frmxishu.h"

#include "shared/Session.h"
#include "summaries/XishuSummary.h"
#include "summaries/SummaryReports.h"

namespace qorva::ledger {

frmxishu::frmxishu(Session &session, QWidget *owner)
    : SummaryWindow(session, owner, QStringLiteral("frmxishu"), QStringLiteral("设备复杂系数汇总打印"), std::make_unique<XishuSummary>())
{
}

SlotSummary &frmxishu::slotSummary() const { return static_cast<SlotSummary &>(summary()); }

bool frmxishu::load()
{
    if (!slotSummary().loadSlots(m_session.equipment()))
        return false;
    return SummaryWindow::load();
}

QStringList frmxishu::slotNames() const
{
    QStringList names;
    for (const Slot &s : slotSummary().slots())
        names << s.name;
    return names;
}

QStringList frmxishu::captions() const { return xishuCaptions(slotSummary().slots()); }

report::Report frmxishu::layout() const { return xishuReport(slotNames()); }

QString frmxishu::numberFormat(int) const { return QString(); }

} // namespace qorva::ledger
