#pragma once
#include "summaries/SummaryRun.h"

namespace qorva::ledger {

// The general summary (generaltable): per category of shezhi_general the gross value, number and
// net value of all its machines and of five subsets (main, large, precision, special, imported),
// their newness coefficients, a total row and a percentage row.
class GeneralSummary : public Summary {
public:
    QString table() const override { return QStringLiteral("generaltable"); }
    QString nameColumn() const override { return QStringLiteral("Sort"); }
    QStringList columns() const override;
    bool byDepartment() const override { return false; }
    QList<SummaryRow> computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const override;
    RunEnd close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &hooks, DbError *err) const override;
};

// The grid captions of generaltable's columns, the name column first.
QStringList generalCaptions();

} // namespace qorva::ledger
