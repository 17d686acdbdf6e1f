/*
 * Turns a named free report into a report the typesetter prints: it reads the report, builds its
 * statement, runs the query, measures each column's widest value in GBK bytes, lays the report out
 * on a paper width and turns the laid-out texts into labels and columns. generateFreeReport passes
 * a status to the step callback before each stage, and a false answer cancels. Failures return a
 * GeneratedReport holding a message and a title instead of an error value.
 */
#include "freereport/FreeReportPrint.h"

#include "core/Clock.h"
#include "core/Gbk.h"
#include "freereport/FreeReports.h"
#include "freereport/ReportStatement.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "report/Format.h"
#include "report/Typesetter.h"

#include <QFontDatabase>
#include <QPrinter>

#include <cmath>

namespace qorva::ledger {

using namespace qorva::report;

namespace {

Align alignOf(int code)
{
    // Code 1 is right, 2 is centred, and any other code left.
    return code == 1 ? Align::Right : code == 2 ? Align::Center : Align::Left;
}

// The face a text prints in: its font when the machine has it, else the report face, which holds
// the Chinese glyphs and is the face the report's columns are measured in.
TextFace faceOf(const PlacedText &t)
{
    // An empty family in the face means the report face.
    const bool installed = !t.font.isEmpty() && QFontDatabase::hasFamily(t.font);
    return TextFace(t.style.bold, t.style.italic, installed ? t.font : QString());
}

Label labelOf(const PlacedText &t, int left)
{
    // Positions are made relative to the table, because freeReportOf puts l.left into the left
    // margin: a text at 1800 with the table at 1440 becomes a label at 360.
    Label l = placedLabel(t.name, t.text, t.left - left, t.top, t.width, alignOf(t.align), t.size, t.style.bold);
    l.italic = t.style.italic;
    l.family = faceOf(t).family;
    // Only texts holding "%p" are marked to take the page number.
    l.pageNumbers = t.text.contains(QLatin1String("%p"));
    return l;
}

GeneratedReport refused(const QString &message, const QString &title = msg::kTitleOperation)
{
    GeneratedReport g;
    g.message = message;
    g.title = title;
    return g;
}

} // namespace

// One entry per query column, the widest value's length in GBK bytes; nothing when no value was
// measured, as in a column of Nulls only.
QList<std::optional<int>> valueBytes(const RowSet &rows)
{
    QList<std::optional<int>> out;
    for (int c = 0; c < rows.columns().size(); ++c) {
        std::optional<int> widest;
        auto take = [&widest](int bytes) { widest = std::max(widest.value_or(0), bytes); };
        switch (rows.held(c)) {
        case RowSet::Held::Wholes: {
            qint64 low = 0, high = 0;
            // Between two whole numbers no value has more characters than the wider end, so only
            // the range is measured: -100 to 50 gives 4. Digits and the sign take one byte each.
            if (rows.range(c, &low, &high))
                take(int(std::max(QString::number(low).size(), QString::number(high).size())));
            break;
        }
        case RowSet::Held::Reals: {
            char16_t text[kRealTextRoom];
            rows.forEachReal(c, [&](double d) { take(realKeyText(d, text)); });
            break;
        }
        case RowSet::Held::Texts:
            // With 20 bytes already found, a 10-byte UTF-8 text is skipped unconverted, since its
            // GBK length cannot pass 20.
            rows.forEachText(c, [&](QByteArrayView utf8) {
                if (widest && 2 * utf8.size() <= *widest)
                    return; // a character is at least one byte here and at most two there
                take(gbkLength(QString::fromUtf8(utf8)));
            });
            break;
        case RowSet::Held::Mixed:
            rows.forEachValue(c, [&](const QVariant &v) {
                if (v.isNull())
                    return;
                // Nulls are skipped above; other values are measured as formatValue writes them
                // with no format.
                const QString text = formatValue(v, QString());
                if (widest && 2 * text.size() <= *widest)
                    return; // a character is at most two bytes: it cannot be wider
                take(gbkLength(text));
            });
            break;
        }
        out << widest;
    }
    return out;
}

QList<int> paperWidthsToTry(const QPrinter &printer)
{
    // A paper chosen on the printer is the only width tried; otherwise A4 portrait is tried first,
    // then A3 landscape.
    if (printing::paperChosen(printer))
        return {paperWidthTwips(printer.pageLayout())};
    return {paperWidthTwips(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {})),
            paperWidthTwips(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, {}))};
}

Report freeReportOf(const FreeReport &r, const FreeReportLayout &l, const RowSet &rows)
{
    Report out;
    out.name = r.name;
    out.page.usePrinterPaper = true;
    // The report's left edge stands where the table does: every line is as wide as the table.
    out.page.margins = Margins{l.leftMargin + l.left, l.topMargin, l.rightMargin, l.bottomMargin};
    out.width = l.tableWidth;
    out.stretchColumns = false;
    out.rows = rows;
    out.rules = l.grid;
    out.repeatHeading = true;
    for (const PlacedText &t : l.header) {
        // Header texts whose name begins with "Label" give the style of the column headings
        // instead of a page-header label; the last one wins.
        if (t.name.startsWith(QLatin1String("Label"))) {
            out.headPoints = t.size;
            out.headFace = faceOf(t);
            out.headAlign = alignOf(t.align);
            out.headRowHeight = t.height;
            continue;
        }
        out.pageHeader.labels << labelOf(t, l.left);
    }
    out.pageHeader.height = l.headTop;
    for (int i = 0; i < l.cells.size(); ++i) {
        const PlacedText &c = l.cells.at(i);
        Column col;
        // The printed field is the query's column at the same place; the cell's field name is used
        // only past the row set's columns.
        col.field = i < rows.columns().size() ? rows.columns().at(i) : c.field;
        col.caption = c.field;
        col.width = c.width;
        col.align = alignOf(c.align);
        col.fit = Fit::OneLine; // a cell is one line, as wide as the column was measured
        out.columns << col;
        // The row size and face come from the last cell.
        out.rowPoints = c.size;
        out.rowFace = faceOf(c);
    }
    out.rowHeight = l.rowHeight;
    for (const PlacedText &t : l.pageFooter)
        out.pageFooter.labels << labelOf(t, l.left);
    out.pageFooter.height = l.pageFooterHeight;
    for (const PlacedText &t : l.reportFooter)
        out.reportFooter.labels << labelOf(t, l.left);
    return out;
}

GeneratedReport generateFreeReport(const QSqlDatabase &db, const QString &name, const QPrinter &printer,
                                   const GenerateStep &step)
{
    // Without a step callback every stage goes on.
    auto go = [&](const QString &status) { return !step || step(status); };
    GeneratedReport cancelled;
    cancelled.outcome = GeneratedReport::Outcome::Cancelled;
    // Database errors are shown as the code followed by the text.
    auto engine = [](const DbError &e) { return refused(QString::number(e.code) + e.text); };

    DbError e;
    const std::optional<FreeReport> r = readFreeReport(db, name, &e);
    if (e)
        return engine(e);
    if (!r)
        return refused(kRowGoneText);
    QString why;
    const std::optional<SqlStatement> s = reportStatement(*r, &why);
    if (!s)
        return refused(why);
    if (!go(QStringLiteral("正在读取数据,请稍候...")))
        return cancelled;
    const RowSet rows = RowSet::query(db, s->sql, s->binds, &e);
    if (e)
        return engine(e);

    // The columns, each measured over every value it holds.
    const QList<std::optional<int>> bytes = valueBytes(rows);
    // These stages only report progress, one status per printed field per stage; a position past
    // the captions shows an empty name.
    for (const QString &stage : {QStringLiteral("正在生成 表头 字段 "), QStringLiteral("正在生成 表体 字段 ")}) {
        for (int k : r->fields) {
            if (!go(stage + r->captions.value(k)))
                return cancelled;
        }
    }

    Typesetter ts;
    LayoutInput in;
    in.valueBytes = bytes;
    in.rowCount = rows.size();
    in.date = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    in.textHeight = [&ts](const PlacedText &t) {
        const TextFace face = faceOf(t);
        return int(std::ceil(ts.lineCount(t.text, t.width, t.size, face) * ts.lineHeight(t.size, face)));
    };
    in.oneLine = [&ts](const PlacedText &t) { return ts.lineCount(t.text, t.width, t.size, faceOf(t)) <= 1; };
    std::optional<FreeReportLayout> layout;
    for (int paper : paperWidthsToTry(printer)) {
        in.paperWidth = paper;
        layout = layoutFreeReport(*r, in, &why);
        // Only a table too wide for the paper moves on to the next width; success or any other
        // failure ends the search.
        if (layout || why != kTableTooWide)
            break;
    }
    if (!layout)
        return why == kTableTooWide ? refused(why, QStringLiteral("错误提示")) : refused(why);

    // The lines around the table, as the report has them.
    const QList<std::pair<const char *, bool>> stages{
        {"正在生成 标题一", !r->value(QStringLiteral("Cap1Text")).toString().isEmpty()},
        {"正在生成 标题二", !r->value(QStringLiteral("Cap2Text")).toString().isEmpty()},
        {"正在生成 页脚一", !r->value(QStringLiteral("Foot1Text")).toString().isEmpty()},
        {"正在生成 页脚二", !r->value(QStringLiteral("Foot2Text")).toString().isEmpty()},
        {"正在生成 页码", r->value(QStringLiteral("ispage")).toInt() != 0},
        {"正在生成 脚注", r->value(QStringLiteral("isjiao")).toInt() != 0},
        {"正在处理 表格线", layout->grid},
    };
    for (const auto &[status, shown] : stages) {
        // Parts the report lacks are passed over without calling step, so they cannot cancel.
        if (shown && !go(QString::fromUtf8(status)))
            return cancelled;
    }
    GeneratedReport g;
    g.outcome = GeneratedReport::Outcome::Ready;
    g.warnings = layout->warnings;
    g.linesLeftOut = layout->linesLeftOut;
    g.report = freeReportOf(*r, *layout, rows);
    return g;
}

} // namespace qorva::ledger
