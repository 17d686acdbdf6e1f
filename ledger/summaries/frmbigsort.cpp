#include "summaries/frmbigsort.h"

#include "shared/Session.h"
#include "summaries/BigSortSummary.h"
#include "summaries/SummaryReports.h"

namespace qorva::ledger {

frmbigsort::frmbigsort(Session &session, QWidget *owner)
    : SummaryWindow(session, owner, QStringLiteral("frmbigsort"), QStringLiteral("设备大类汇总打印"), std::make_unique<BigSortSummary>())
{
}

SlotSummary &frmbigsort::slotSummary() const { return static_cast<SlotSummary &>(summary()); }

bool frmbigsort::load()
{
    if (!slotSummary().loadSlots(m_session.equipment()))
        return false;
    return SummaryWindow::load();
}

QStringList frmbigsort::slotNames() const
{
    QStringList names;
    for (const Slot &s : slotSummary().slots())
        names << s.name;
    return names;
}

QStringList frmbigsort::captions() const { return bigSortCaptions(slotSummary().slots()); }

report::Report frmbigsort::layout() const { return bigSortReport(slotNames()); }

QString frmbigsort::numberFormat(int) const { return QString(); }

} // namespace qorva::ledger
