#pragma once
#include "summaries/DepartmentSlots.h"

namespace qorva::ledger {

// The complexity-coefficient summary (xishu): per department the sums of the mechanical (F机)
// and electrical (F电) repair-complexity coefficients in eleven category slots, their total, the
// department's share of the plant's total and the part of main equipment; a total row, the
// shares, and a percentage row.
class XishuSummary : public SlotSummary {
public:
    XishuSummary() : SlotSummary(SummaryKind::Xishu) {}
    QString table() const override { return QStringLiteral("xishu"); }
    QString nameColumn() const override { return QStringLiteral("department"); }
    QStringList columns() const override;
    QList<SummaryRow> computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const override;
    RunEnd close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &hooks, DbError *err) const override;
};

inline constexpr int kXishuSlots = 11;
// The slot columns' stems: metal, forge, ... qili.
extern const char *const kXishuStems[kXishuSlots];
// The grid captions of xishu's columns for the slots' names, the name column first.
QStringList xishuCaptions(const QList<Slot> &slots);

} // namespace qorva::ledger
