#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"
#include "prints/LedgerSelection.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qorva::ledger {

// What the prints of the search read: the rows of a ledger print and the figures of its footer.

// The machines of a ledger print: the picked machines that have a department, or the machines
// with a department that `where` finds.
LedgerSelection ledgerPrintSelection(bool picked, const SqlCondition &where);

// The footer of a ledger print of n machines with the value sum v and the net sum p, among the
// N machines that have a department: the share n × 100 / N in percent ("Labelbfb", 0 when N is
// 0) and for the appendix table the newness p / v ("Labelxishu", 0 when v is 0 or less; nothing
// when N is 0, so the layout keeps its own text).
struct LedgerFooter {
    QString share;
    std::optional<QString> newness;
};
LedgerFooter ledgerFooter(const QSqlDatabase &db, bool picked, const SqlCondition &where, bool appendix,
                          DbError *err = nullptr);

// The labels a ledger print of the search sets: the footer figures and the title (as confirmed,
// trimmed).
QHash<QString, QString> ledgerPrintLabels(const LedgerFooter &footer, const QString &title);

// The row of find_report, for the statistics print.
SqlStatement statisticsRows();

} // namespace qorva::ledger
