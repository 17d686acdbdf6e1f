/*
 * Opens the monthly fixed-asset report window on a MonthlyAssetsSummary, with its captions and
 * layout from the shared report helpers.
 */
#include "summaries/form_gdzc_ybtj.h"

#include "summaries/MonthlyAssetsSummary.h"
#include "summaries/SummaryReports.h"

namespace qorva::ledger {

form_gdzc_ybtj::form_gdzc_ybtj(Session &session, QWidget *owner)
    : SummaryWindow(session, owner, QStringLiteral("form_gdzc_ybtj"), QStringLiteral("固定资产月报表"), std::make_unique<MonthlyAssetsSummary>())
{
}

QStringList form_gdzc_ybtj::captions() const { return monthlyAssetsCaptions(); }

report::Report form_gdzc_ybtj::layout() const { return monthlyAssetsReport(); }

// Every column, whatever its index, prints with thousands separators and two decimals.
QString form_gdzc_ybtj::numberFormat(int) const { return QStringLiteral("#,##0.00"); }

} // namespace qorva::ledger
