#pragma once
#include "freereport/FreeReport.h"
#include "freereport/ReportGeometry.h"
#include "report/Report.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;

namespace qorva::ledger {

// Generating a free report for the print preview: the report's rows are read with the statement
// made from its definition, each printed column is measured in one pass over them, and the
// report is laid out on the paper the print will use.

// Hears each stage of the generation ("正在生成 表头 字段 设备编号", ...) as it begins; false
// stops the generation (the user cancelled).
using GenerateStep = std::function<bool(const QString &status)>;

struct GeneratedReport {
    enum class Outcome { Ready, Refused, Cancelled };
    Outcome outcome = Outcome::Refused;
    QString message; // a refusal: the box's text and title
    QString title;
    QStringList warnings; // style and alignment texts the report does not know
    QStringList linesLeftOut; // titles and footers wider than the table, left out (kPreviewError)
    report::Report report;
};

// The paper widths a report of the printer's paper may use, in the order tried: the paper the
// user chose in the printer set-up, else A4 upright, then A3 across.
QList<int> paperWidthsToTry(const QPrinter &printer);

// The report `name` read on `db` (a read-only connection) and laid out for `printer`.
GeneratedReport generateFreeReport(const QSqlDatabase &db, const QString &name, const QPrinter &printer,
                                   const GenerateStep &step = {});

// The longest value of each column in bytes of code page 936, as the report prints it; nothing
// for a column that holds only Null. Each value is looked at once; figures are ASCII, a byte a
// character, and a whole number's longest text is that of its smallest or largest value.
QList<std::optional<int>> valueBytes(const report::RowSet &rows);

// The banded report of a laid-out free report over its rows (the rows' columns are the printed
// fields in order).
report::Report freeReportOf(const FreeReport &r, const FreeReportLayout &layout, const report::RowSet &rows);

} // namespace qorva::ledger
