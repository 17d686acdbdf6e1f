/*
 * Opens a department summary with fixed category slots. Loading first reads the slots from the
 * session's equipment database and only then runs the general summary load. The grid captions and
 * the print layout are built from the slots just read, by the two functions given at construction.
 */
#include "summaries/SlotSummaryWindow.h"

#include "shared/Session.h"
#include "summaries/DepartmentSlots.h"

namespace qorva::ledger {

SlotSummaryWindow::SlotSummaryWindow(Session &session, QWidget *owner, const QString &form, const QString &caption,
                                     std::unique_ptr<SlotSummary> summary, Captions captions, Layout layout)
    : SummaryWindow(session, owner, form, caption, std::move(summary)), m_captions(captions), m_layout(layout)
{
}

SlotSummary &SlotSummaryWindow::slotSummary() const { return static_cast<SlotSummary &>(summary()); }

bool SlotSummaryWindow::load()
{
    // A false return ends the load here, so the base class never computes rows when the slots
    // could not be taken.
    if (!slotSummary().loadSlots(m_session.equipment()))
        return false;
    return SummaryWindow::load();
}

QStringList SlotSummaryWindow::captions() const { return m_captions(slotSummary().slots()); }

report::Report SlotSummaryWindow::layout() const
{
    QStringList names;
    for (const Slot &s : slotSummary().slots())
        names << s.name;
    return m_layout(names);
}

} // namespace qorva::ledger
