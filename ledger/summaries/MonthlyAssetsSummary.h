#pragma once
#include "summaries/SummaryRun.h"

namespace qorva::ledger {

// The monthly fixed-asset report (gdzc_ybtj): per department the value, monthly depreciation and
// net value of the equipment and of the buildings in use, their sums, and a total row. Cells
// without machines hold 0.
class MonthlyAssetsSummary : public Summary {
public:
    QString table() const override { return QStringLiteral("gdzc_ybtj"); }
    QString nameColumn() const override { return QStringLiteral("department"); }
    QStringList columns() const override;
    bool byDepartment() const override { return true; }
    QList<SummaryRow> computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const override;
    RunEnd close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &hooks, DbError *err) const override;
};

QStringList monthlyAssetsCaptions();

} // namespace qorva::ledger
