#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QDate;

namespace qorva::ledger {

// The search result as an Excel workbook (.xlsx): row 1 the 36 headings of columns A to AJ, then
// one row per machine in the order of `ids`; numbers are written as numbers, texts as texts, and
// a Null leaves its cell empty. The rows are read by key a page at a time and written as they
// come, so the export of the whole plant holds only a page in memory.
//
// The workbook goes through the suite's file guard: a data file of the suite is refused, the
// workbook is written under a temporary name in the target folder and takes its name only when
// it is complete, so a failed export leaves an existing file of that name as it was and no half
// file; it is the user's own (0600). `progress` hears of each machine written (1 for the first).
// A text longer than a cell holds is cut to the cell's limit (workbook::cellText).
// Returns what the user is to be told: the cause of a failure in words, or, when the workbook was
// written but texts had to be cut, the rows that were cut; empty when all went well.
QString writeResultWorkbook(const QSqlDatabase &db, const QString &path, const QList<qint64> &ids,
                            const std::function<void(int written)> &progress = {});

// The proposed name of an export on `day`: "设备查询结果_2024-03-05.xlsx".
QString resultWorkbookName(const QDate &day);

// The 36 headings, A to AJ.
QStringList resultWorkbookHeadings();

} // namespace qorva::ledger
