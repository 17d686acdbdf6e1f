/*
 * Opens the general summary window on a GeneralSummary, with captions and layout from the shared
 * report helpers and a number format chosen per column.
 */
#include "summaries/frmgeneral.h"

#include "summaries/GeneralSummary.h"
#include "summaries/SummaryReports.h"

namespace qorva::ledger {

frmgeneral::frmgeneral(Session &session, QWidget *owner)
    : SummaryWindow(session, owner, QStringLiteral("frmgeneral"), QStringLiteral("设备综合汇总打印"), std::make_unique<GeneralSummary>())
{
}

QStringList frmgeneral::captions() const { return generalCaptions(); }

report::Report frmgeneral::layout() const { return generalReport(); }

QString frmgeneral::numberFormat(int column) const
{
    // Columns whose caption ends in 台数 get no format. An index out of range gives an empty caption
    // and so gets the two-decimal format.
    return captions().value(column).endsWith(QStringLiteral("台数")) ? QString() : QStringLiteral("#,##0.00");
}

} // namespace qorva::ledger
