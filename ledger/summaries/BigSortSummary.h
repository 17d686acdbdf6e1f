#pragma once
#include "summaries/DepartmentSlots.h"

namespace qorva::ledger {

// The main-category summary (bigsort): per department the machines of the three classes (main,
// general, non-production) in all, self-made and purchased, and per class in ten category slots;
// a total row.
class BigSortSummary : public SlotSummary {
public:
    BigSortSummary() : SlotSummary(SummaryKind::BigSort) {}
    QString table() const override { return QStringLiteral("bigsort"); }
    QString nameColumn() const override { return QStringLiteral("department"); }
    QStringList columns() const override;
    QList<SummaryRow> computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const override;
    RunEnd close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &hooks, DbError *err) const override;
};

inline constexpr int kBigSortSlots = 10;
extern const char *const kBigSortStems[kBigSortSlots];
// The grid captions of bigsort's columns for the slots' names, the name column first.
QStringList bigSortCaptions(const QList<Slot> &slots);

} // namespace qorva::ledger
