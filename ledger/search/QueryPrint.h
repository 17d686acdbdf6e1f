#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"
#include "search/SortOrder.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qorva::ledger {

// What the prints of the search read: the rows of a ledger print and the figures of its footer.

// The rows of a ledger print: every column of the machine and its department, for the picked
// machines that have a department or for the machines `where` finds, in `order`.
SqlStatement ledgerPrintRows(bool picked, const SqlCondition &where, const SortOrder &order);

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

// The month of the last depreciation run as the prints write it ("2004.03" gives "2004年03月");
// empty when the parameters have no row.
QString depreciationMonth(const QSqlDatabase &db, DbError *err = nullptr);
QString depreciationMonthText(const QString &lastdepreciated);

// The labels a ledger print of the search sets: the footer figures, the depreciation month,
// the title (as confirmed, trimmed) and the work date.
QHash<QString, QString> ledgerPrintLabels(const LedgerFooter &footer, const QString &month, const QString &title,
                                          const QString &workDate);

// The row of find_report, for the statistics print.
SqlStatement statisticsRows();

} // namespace qorva::ledger
