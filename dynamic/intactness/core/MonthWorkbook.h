#pragma once
#include "intactness/core/MonthReport.h"

#include <QString>

namespace tarvel {

// The monthly intactness report as an Excel workbook (.xlsx): the headings of rows 1 to 10 as
// the delivered workbook has them, "(2024年3月)" in O3, from row 11 one bordered row per line
// of the report with the columns A (main_id) to AC (whl), then the "合计" and "完好率" rows the
// print closes with. The file is written through the file guard (shared/WorkbookFile.h): a data
// file of the suite is refused, and a failed save leaves no half file and an existing file
// untouched. `guarded` is a further file that must never be replaced. `progress` hears of each
// row written. Returns the failure in Chinese; or, when a department's name was longer than a
// cell holds and was cut to the cell's limit, the rows that were cut; empty when all went well.
QString writeMonthWorkbook(const QString &path, const QList<ReportLine> &lines, int year, int month,
                           const QString &guarded = {}, const ReportProgress &progress = {});

// The proposed file name of a save on `day`: "设备完好月报_2024-03-31.xlsx".
QString monthWorkbookName(const QDate &day);

} // namespace tarvel
