#pragma once
#include "summaries/SummaryDefinitions.h"
#include "summaries/SummaryWindow.h"

namespace qorva::ledger {

class SlotSummary;

// A department summary with fixed category slots (the main-category and the complexity-coefficient
// summaries): it reads the slots when it opens and closes itself while loading when the settings
// hold another number of rows; the grid's captions and the print's heads show the slots' names.
class SlotSummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    using Captions = QStringList (*)(const QList<Slot> &slots);
    using Layout = report::Report (*)(const QStringList &slotNames);

    SlotSummaryWindow(Session &session, QWidget *owner, const QString &form, const QString &caption,
                      std::unique_ptr<SlotSummary> summary, Captions captions, Layout layout);
    bool load() override;

protected:
    QStringList captions() const override;
    QString numberFormat(int) const override { return {}; }
    report::Report layout() const override;

private:
    SlotSummary &slotSummary() const;

    Captions m_captions;
    Layout m_layout;
};

} // namespace qorva::ledger
