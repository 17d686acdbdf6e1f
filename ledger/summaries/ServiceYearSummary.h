#pragma once
#include "summaries/SummaryRun.h"

namespace qorva::ledger {

// The service-age summary (serviceyear): per category of shezhi_serviceyear the machines and
// their value in ten thousand yuan by the decade their use began, in five bands from the start
// decade on, each as all machines, main machines and imported machines, with a total per
// category, a total row and a percentage row.
class ServiceYearSummary : public Summary {
public:
    // The start decade as the window shows it ("1950").
    explicit ServiceYearSummary(QString startDecade = QStringLiteral("1950")) : m_start(std::move(startDecade)) {}
    void setStartDecade(const QString &s) { m_start = s; }
    QString startDecade() const { return m_start; }

    QString table() const override { return QStringLiteral("serviceyear"); }
    QString nameColumn() const override { return QStringLiteral("Sort"); }
    QStringList columns() const override;
    bool byDepartment() const override { return false; }
    QList<SummaryRow> computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const override;
    RunEnd close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &hooks, DbError *err) const override;

    // The year of band 0..4 (S, S+10, ... S+40) and the band test's bounds.
    QString bandYear(int band) const;

private:
    QString m_start;
};

inline constexpr int kServiceBands = 5;
inline const char *const kBandPrefixes[kServiceBands] = {"fifty", "sixty", "seventy", "eighty", "ninty"};

// The start decade kept in ZanCun.niandai (its first row); "1950" when there is none.
QString readStartDecade(const QSqlDatabase &db, DbError *err = nullptr);
// Stores the start decade in the first row of ZanCun, adding a row when the table is empty.
DbError storeStartDecade(const QSqlDatabase &db, const QString &decade);

// The three-line grid captions of serviceyear's columns for the start decade, the name column first.
QStringList serviceYearCaptions(const QString &startDecade);

} // namespace qorva::ledger
