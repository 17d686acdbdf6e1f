#pragma once
#include "core/DbError.h"
#include "repairs/core/PeriodPrint.h"
#include "report/Report.h"

#include <QList>
#include <QSqlDatabase>

namespace qorva::report {
class DataEnvironment;
}

namespace tarvel {

// The design the banded list prints of the accident, fault and repair menus share: the bold title
// across the width, the line of what the print covers (`LabelNiandu`) under it, the company
// (`Labdanwei`) at the left, "第%p页" and "制表日期：" with the date (`Labeldate`) at the right,
// a column heading 1000 twips high and one line a row, ruled; on wide paper across.
struct ListReportFrame {
    QString title;
    QString command;
    int width = 0;       // twips
    int nianduX = 0;     // the selection line's left edge and top
    int nianduY = 480;
    int pageX = 0;       // where "第%p页" starts; "制表日期：" follows 1650 to the right
    int labelsY = 555;   // the top of the company, page and date line
    int rowHeight = 445;
};

// A column of the ruled table by its edges in twips; '\n' between the caption's lines.
struct ColumnEdges {
    int left = 0;
    int right = 0;
    QString caption;
    QString field;
    qorva::report::Align align = qorva::report::Align::Left;
    QString format;
};

qorva::report::Report listReport(const ListReportFrame &frame, const QList<ColumnEdges> &columns);

// Fills a list print for a choice: its rows through the kind's data command of `env` (left open;
// the print closes it), the page margins kept in `yebianju` (rounded half to even), the
// company's name, the date of the print `today` and the line of what it covers.
qorva::DbError preparePeriodReport(qorva::report::Report &report, const PeriodPrintKind &kind, const PeriodChoice &c,
                                   qorva::report::DataEnvironment &env, const QSqlDatabase &db, const QString &today);

} // namespace tarvel
