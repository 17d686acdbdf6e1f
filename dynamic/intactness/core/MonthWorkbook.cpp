/*
 * Builds the monthly intactness report as an .xlsx sheet with libxlsxwriter. writeMonthWorkbook
 * first refuses the guarded path, then gives writeWorkbook a callback that adds one sheet and
 * fills it in order: writeHeads fills rows 1 to 10, then one bordered row per ReportLine follows
 * from row 11, and writeFooter adds the sum and rate rows directly under the last line. The data
 * rows and the footer share one cell format. Department names too long for a cell are cut, and
 * their rows are collected into the note returned when the save succeeds.
 */
#include "intactness/core/MonthWorkbook.h"

#include "core/DateMath.h"
#include "core/FileGuard.h"
#include "core/SheetText.h"
#include "shared/WorkbookFile.h"

#include <xlsxwriter.h>

namespace tarvel {

namespace {

// The workbook's heads: title in row 1, the month in O3, the column headings in rows 5 to 10.
void writeHeads(lxw_workbook *book, lxw_worksheet *sheet, int year, int month)
{
    // Each call adds a new format to the workbook, which owns it; the title and heading formats
    // are made once per sheet here.
    lxw_format *title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 16);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *head = workbook_add_format(book);
    format_set_border(head, LXW_BORDER_THIN);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(head);

    // The title spans columns 0 to 28 (A to AC), the same width as the data columns below it.
    worksheet_merge_range(sheet, 0, 0, 0, 28, "全厂主要生产设备完好状况月报表", title);
    worksheet_set_row(sheet, 0, 30, nullptr);
    const QByteArray when = QStringLiteral("(%1年%2月)").arg(year).arg(month).toUtf8();
    // Zero-based row 2 and column 14 is cell O3.
    worksheet_write_string(sheet, 2, 14, when.constData(), nullptr);

    // A range of a single cell is written as a plain string with the heading format; any larger
    // range is merged.
    auto merge = [&](int r1, int c1, int r2, int c2, const QString &text) {
        const QByteArray t = text.toUtf8();
        if (r1 == r2 && c1 == c2)
            worksheet_write_string(sheet, lxw_row_t(r1), lxw_col_t(c1), t.constData(), head);
        else
            worksheet_merge_range(sheet, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2), t.constData(), head);
    };
    merge(4, 0, 9, 0, QStringLiteral("序号"));
    merge(4, 1, 9, 1, QStringLiteral("车间或部门"));
    merge(4, 2, 6, 3, QStringLiteral("主要生产设备"));
    merge(7, 2, 9, 2, QStringLiteral("总台数"));
    merge(7, 3, 9, 3, QStringLiteral("完好数"));
    const QStringList &names = reportGroupNames();
    // Twelve column pairs start at column 4, with group d at 4 + 2d: d = 0 takes E and F, and d =
    // 11 takes columns 26 and 27. Only groups 0 to 9 get a number heading and a name from
    // reportGroupNames, so that list must hold at least ten names. Groups 10 and 11 sit under the
    // shared heading merged over columns 24 to 27.
    for (int d = 0; d <= 11; ++d) {
        const int c = 4 + 2 * d;
        if (d < 10) {
            merge(4, c, 5, c + 1, QString::number(d));
            merge(6, c, 7, c + 1, names.at(d));
        } else {
            merge(6, c, 7, c + 1, d == 10 ? QStringLiteral("精密设备") : QStringLiteral("大型设备"));
        }
        merge(8, c, 9, c, QStringLiteral("总数"));
        merge(8, c + 1, 9, c + 1, QStringLiteral("完好"));
    }
    merge(4, 24, 5, 27, QStringLiteral("其中"));
    merge(4, 28, 9, 28, QStringLiteral("车间完好率%"));
    worksheet_set_column(sheet, 0, 0, 5, nullptr);
    worksheet_set_column(sheet, 1, 1, 14, nullptr);
    worksheet_set_column(sheet, 2, 27, 6, nullptr);
    worksheet_set_column(sheet, 28, 28, 10, nullptr);
}

// Under the lines, as the print closes them: "合计" with the sum of every count column, and
// "完好率" with the plant's rate under the main columns, each group's rate under its pair of
// columns (numbers shown as percentages with two decimals) and 100 × the plant's rate under the
// rate column.
void writeFooter(lxw_workbook *book, lxw_worksheet *sheet, lxw_format *cell, const QList<ReportLine> &lines)
{
    lxw_format *caption = workbook_add_format(book);
    format_set_border(caption, LXW_BORDER_THIN);
    format_set_align(caption, LXW_ALIGN_CENTER);
    lxw_format *percent = workbook_add_format(book);
    format_set_border(percent, LXW_BORDER_THIN);
    format_set_align(percent, LXW_ALIGN_CENTER);
    format_set_num_format(percent, "0.00%");
    lxw_format *hundred = workbook_add_format(book);
    format_set_border(hundred, LXW_BORDER_THIN);
    format_set_num_format(hundred, "0.00");

    // The footer rows follow the data directly. With 3 lines, the data fill zero-based rows 10 to
    // 12, the sum goes in 13 and the rate in 14.
    const lxw_row_t sum = lxw_row_t(10 + lines.size()), rate = sum + 1;
    worksheet_merge_range(sheet, sum, 0, sum, 1, "合计", caption);
    // Each count column, from 2 to 2 + kReportCounts − 1, is summed over all lines.
    for (int i = 0; i < kReportCounts; ++i) {
        double total = 0;
        for (const ReportLine &l : lines)
            total += l.counts[std::size_t(i)];
        worksheet_write_number(sheet, sum, lxw_col_t(2 + i), total, cell);
    }
    // The rate column gets no sum but keeps its border.
    worksheet_write_blank(sheet, sum, 28, cell);

    // rates[10] is the plant's rate, placed under the main columns C and D. rates[0..9] go under
    // the ten numbered groups, and rates[11] and rates[12] go under the last two pairs.
    const std::array<float, 13> rates = plantRates(lines);
    worksheet_merge_range(sheet, rate, 0, rate, 1, "完好率", caption);
    auto pair = [&](lxw_col_t first, float value) {
        // A merge takes only a string, so the pair is merged empty and the number is then written
        // over its first cell with the same percent format.
        worksheet_merge_range(sheet, rate, first, rate, first + 1, "", percent);
        worksheet_write_number(sheet, rate, first, singleValue(value), percent);
    };
    pair(2, rates[10]);
    for (int k = 0; k < 10; ++k)
        pair(lxw_col_t(4 + 2 * k), rates[std::size_t(k)]);
    pair(24, rates[11]);
    pair(26, rates[12]);
    // The rate column shows the plant rate as a plain number times 100: a rate of 0.7143 is
    // written as 71.43 with two decimals.
    worksheet_write_number(sheet, rate, 28, singleValue(100.0f * rates[10]), hundred);
}

} // namespace

QString monthWorkbookName(const QDate &day) { return QStringLiteral("设备完好月报_%1.xlsx").arg(qorva::toIsoDate(day)); }

QString writeMonthWorkbook(const QString &path, const QList<ReportLine> &lines, int year, int month,
                           const QString &guarded, const ReportProgress &progress)
{
    // The refusal comes before any file is touched; an empty `guarded` skips this check.
    if (!guarded.isEmpty() && qorva::files::sameFile(path, guarded))
        return qorva::files::kDataFileRefused;
    QStringList cutRows;
    const QString failure = writeWorkbook(path, [&](lxw_workbook *book) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        // Returning false tells writeWorkbook that the sheet could not be built.
        if (!sheet)
            return false;
        writeHeads(book, sheet, year, month);
        lxw_format *cell = workbook_add_format(book);
        format_set_border(cell, LXW_BORDER_THIN);
        for (int n = 0; n < lines.size(); ++n) {
            const ReportLine &l = lines.at(n);
            // Zero-based row 10 is spreadsheet row 11, so the cut note uses r + 1: the first line
            // is reported as "第11行".
            const lxw_row_t r = lxw_row_t(10 + n);
            worksheet_write_number(sheet, r, 0, l.number, cell);
            bool cut = false;
            worksheet_write_string(sheet, r, 1, qorva::workbook::cellText(l.department, &cut).constData(), cell);
            if (cut)
                cutRows << QStringLiteral("第%1行（序号%2）").arg(r + 1).arg(l.number);
            for (int i = 0; i < kReportCounts; ++i)
                worksheet_write_number(sheet, r, lxw_col_t(2 + i), l.counts[std::size_t(i)], cell);
            worksheet_write_number(sheet, r, 28, l.rate, cell);
            // The progress callback gets a 1-based count of rows done, the total and the
            // department just written.
            if (progress)
                progress(n + 1, int(lines.size()), l.department);
        }
        writeFooter(book, sheet, cell, lines);
        return true;
    });
    // A failure message wins over the note about cut rows.
    return failure.isEmpty() ? qorva::workbook::cutRowsNote(cutRows) : failure;
}

} // namespace tarvel
