/*
 * Reads a maintenance plan's machines for the dispatch sheet and writes them as an xlsx workbook
 * through libxlsxwriter. readDispatchRows builds its statement with dispatchRowsSql, binding the
 * plan and, unless "全部" is chosen, the department. writeDispatchWorkbook hands fill to
 * writeWorkbook, which owns the workbook. fill adds one sheet with a four-row heading and a row
 * per machine, collecting the rows whose texts were cut so the caller can report them.
 */
#include "maintenance/core/DispatchSheet.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/SheetText.h"
#include "plans/core/PlanRows.h"
#include "shared/WorkbookFile.h"

#include <QSqlQuery>

#include <xlsxwriter.h>

using namespace qorva;

namespace tarvel {

namespace {

// The department choice meaning all departments; any other text selects exactly one.
const QString kAll = QStringLiteral("全部");

// A null database value becomes a null QString.
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The formats of the sheet, made once per workbook.
struct Formats {
    lxw_format *title;
    lxw_format *line;
    lxw_format *caption;
    lxw_format *cell;
    lxw_format *date;
};

// Formats belong to the workbook, so each call adds five new ones; fill calls it once, for its
// single sheet.
Formats makeFormats(lxw_workbook *wb)
{
    Formats f{};
    f.title = workbook_add_format(wb);
    format_set_bold(f.title);
    format_set_font_size(f.title, 16);
    format_set_align(f.title, LXW_ALIGN_CENTER);
    format_set_align(f.title, LXW_ALIGN_VERTICAL_CENTER);
    f.line = workbook_add_format(wb);
    format_set_align(f.line, LXW_ALIGN_LEFT);
    f.caption = workbook_add_format(wb);
    format_set_bold(f.caption);
    format_set_border(f.caption, LXW_BORDER_THIN);
    format_set_align(f.caption, LXW_ALIGN_CENTER);
    f.cell = workbook_add_format(wb);
    format_set_border(f.cell, LXW_BORDER_THIN);
    f.date = workbook_add_format(wb);
    format_set_border(f.date, LXW_BORDER_THIN);
    format_set_num_format(f.date, "yyyy-mm-dd");
    format_set_align(f.date, LXW_ALIGN_CENTER);
    return f;
}

// Fills the sheet; false when the workbook refuses the sheet. A text longer than a cell holds is
// cut to the cell's limit and its row named in `cutRows`.
bool fill(lxw_workbook *wb, const DispatchHeading &h, const QList<DispatchRow> &rows, QStringList *cutRows)
{
    // The sheet is named by the heading's title; a name the library rejects gives null and so
    // false.
    lxw_worksheet *ws = workbook_add_worksheet(wb, h.title.toUtf8().constData());
    if (!ws)
        return false;
    const Formats f = makeFormats(wb);
    // Widths of columns A to F, one for each caption below.
    const double widths[] = {16, 14, 24, 16, 16, 14};
    for (int c = 0; c < 6; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);

    // Rows 1 to 4: the heading.
    const QString title = h.plant.isEmpty() ? h.title : h.plant + QLatin1Char(' ') + h.title;
    worksheet_set_row(ws, 0, 28, nullptr);
    worksheet_merge_range(ws, 0, 0, 0, 5, title.toUtf8().constData(), f.title);
    // An invalid month leaves the month line with only its label.
    const QString month = h.month.isValid() ? QStringLiteral("计划月份：%1年%2月").arg(h.month.year()).arg(h.month.month())
                                            : QStringLiteral("计划月份：");
    // Row 2 holds the month across A to C and the department across D to F; row 3 is left empty.
    worksheet_merge_range(ws, 1, 0, 1, 2, month.toUtf8().constData(), f.line);
    worksheet_merge_range(ws, 1, 3, 1, 5, (QStringLiteral("部门：") + h.department).toUtf8().constData(), f.line);
    const QString captions[] = {QStringLiteral("使用部门"), QStringLiteral("设备编号"), QStringLiteral("设备名称"),
                                QStringLiteral("型号"),     QStringLiteral("规格"),     h.plannedCaption};
    // Row 4 (index 3) carries the captions; the last comes from the heading so each plan names its
    // own date column.
    for (int c = 0; c < 6; ++c)
        worksheet_write_string(ws, 3, lxw_col_t(c), captions[c].toUtf8().constData(), f.caption);

    // From row 5 on: one bordered row per machine, the planned date as a date.
    lxw_row_t r = 4;
    for (const DispatchRow &row : rows) {
        const QString cells[] = {row.department, row.no, row.name, row.model, row.pattern};
        bool cut = false;
        // cellText shortens over-long text and raises cut; one flag serves the whole row, so a row
        // is named once however many of its cells were cut.
        for (int c = 0; c < 5; ++c)
            worksheet_write_string(ws, r, lxw_col_t(c), workbook::cellText(cells[c], &cut).constData(), f.cell);
        if (cut)
            *cutRows << workbook::cutRowName(r, row.no);
        // A planned date that parses is written as a true date cell shown as yyyy-mm-dd; otherwise
        // the stored text is written unchanged in the same format.
        const QDate d = parseDate(row.planned);
        if (d.isValid()) {
            // The time part is midnight.
            lxw_datetime dt{d.year(), uint8_t(d.month()), uint8_t(d.day()), 0, 0, 0};
            worksheet_write_datetime(ws, r, 5, &dt, f.date);
        } else {
            worksheet_write_string(ws, r, 5, row.planned.toUtf8().constData(), f.date);
        }
        ++r;
    }
    return true;
}

} // namespace

QString dispatchFileName(const QString &title, const QDate &today)
{
    return title + QLatin1Char('_') + toIsoDate(today) + QStringLiteral(".xlsx");
}

QStringList dispatchDepartments(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err)
{
    return readRowDepartments(db, kind.rows, jhbh, {}, {}, true, err);
}

QString dispatchRowsSql(const CareKind &kind, bool oneDepartment)
{
    // %1 is the kind's row table and %2 its planned-date column; rows join BASEDATA by machine id,
    // and the plan is always the first bind.
    QString sql = QStringLiteral("SELECT %1.sybm,BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME,BASEDATA.MODEL,"
                                 "BASEDATA.PATTERN,%1.%2 FROM %1,BASEDATA WHERE %1.sbnm=BASEDATA.EQUIPMENTID AND %1.jhbh=?")
                      .arg(kind.rows, kind.plannedDate);
    // One department adds a second bind and no ordering; all departments are sorted by department,
    // then equipment number.
    sql += oneDepartment ? QStringLiteral(" AND %1.sybm=?").arg(kind.rows)
                         : QStringLiteral(" ORDER BY %1.sybm,BASEDATA.EQUIPMENTNO").arg(kind.rows);
    return sql;
}

QList<DispatchRow> readDispatchRows(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QString &department,
                                    DbError *err)
{
    // Only the exact text 全部 reads all departments.
    const bool one = department != kAll;
    QVariantList binds{jhbh};
    if (one)
        binds << department;
    QSqlQuery q = sql::run(db, dispatchRowsSql(kind, one), binds, err);
    QList<DispatchRow> out;
    while (q.next())
        out.append({text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4)), text(q.value(5))});
    return out;
}

QString writeDispatchWorkbook(const QString &path, const DispatchHeading &heading, const QList<DispatchRow> &rows)
{
    QStringList cutRows;
    // cutRows is filled inside the callback, so it is read only after writeWorkbook returns.
    const QString failure = writeWorkbook(path, [&](lxw_workbook *wb) { return fill(wb, heading, rows, &cutRows); });
    // A write failure wins; otherwise the note on cut rows is returned, empty when nothing was
    // cut.
    return failure.isEmpty() ? workbook::cutRowsNote(cutRows) : failure;
}

} // namespace tarvel
