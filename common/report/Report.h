#pragma once
#include "core/DbError.h"
#include "report/PageSettings.h"
#include "report/RowSet.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace qorva::report {

class DataEnvironment;

// The one face of every print: it holds the Chinese glyphs and makes the same PDF everywhere.
inline const QString kReportFont = QStringLiteral("WenQuanYi Micro Hei");
// The usual page footer.
inline const QString kPageOfPages = QStringLiteral("第 %p 页 共 %P 页");

enum class Align { Left, Center, Right };

// The face of a text besides its size: the report face unless `family` names another one.
// Made from a bool, it is the report face, bold or not.
struct TextFace {
    TextFace(bool b = false) : bold(b) {} // NOLINT: a bold flag is a face
    template <class T>
    TextFace(T *) = delete; // a pointer is no bold flag
    TextFace(bool b, bool i, const QString &f) : bold(b), italic(i), family(f) {}
    bool bold = false;
    bool italic = false;
    QString family;
    bool operator==(const TextFace &) const = default;
};

// A text in a band, placed in twips from the band's top-left corner (the report's left edge).
// It shows `text` followed by the formatted value of `field` in the first row of the band's rows
// (the report's first row; for a group header the group's first row). A text that does not fit
// its width wraps, and the band grows to hold it.
struct Label {
    QString name; // found by Report::label() without regard to case
    QString text;
    QString field;
    QString format; // Format.h
    int x = 0;
    int y = 0;
    int width = 0; // 0: to the right edge of the report
    Align align = Align::Left;
    double points = 10.5;
    bool bold = false;
    bool visible = true;
    bool pageNumbers = false; // "%p" in `text` becomes the page number, "%P" the number of pages
    // Set: the label stands across these columns of the table (within their cells' margins), as
    // wide as they came out once fitted to their values (ColumnFit.h), in place of x and width.
    int firstColumn = -1;
    int lastColumn = -1;
    bool italic = false;
    QString family = {}; // empty: the report face
};

// A label at its place in a band.
Label placedLabel(const QString &name, const QString &text, int x, int y, int width, Align align, double points = 10.5,
                  bool bold = false);

// A straight rule in a band, in twips; `weight` in points.
struct Rule {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    double weight = 0.5;
};

// A section of free texts and rules: report header and footer, page header and footer.
struct Band {
    QList<Label> labels;
    QList<Rule> rules;
    int height = 0; // designed height; the band grows to hold its texts
    bool isEmpty() const { return labels.isEmpty() && rules.isEmpty() && height == 0; }
};

// How a column's values meet its width.
enum class Fit {
    Auto,    // figures and one-word values (numbers, dates, codes) on one line, other texts wrap
    Wrap,    // every value may wrap
    OneLine, // every value on one line
};

// A column of the ruled table: one cell in every detail row. A long text wraps in its cell and
// the row grows, so nothing is cut off; a column of figures or codes is widened to its widest
// value instead (see ColumnFit.h).
struct Column {
    QString field;   // the row's column, or the name of a computed field
    QString caption; // heading; '\n' between its lines
    int width = 1000; // twips
    Align align = Align::Left;
    QString format;
    // A computed field: the cell's value from the whole row.
    std::function<QVariant(const RowSet &rows, int row)> compute;
    Fit fit = Fit::Auto;
};

// A heading cell over columns firstColumn..lastColumn and heading rows row..row+rowSpan-1, for
// headings of several rows. A report without heads has one heading row of the column captions.
struct HeadCell {
    QString text;
    int firstColumn = 0;
    int lastColumn = 0;
    int row = 0;
    int rowSpan = 1;
    bool vertical = false; // characters stacked from top to bottom
    // A corner cell divided by diagonals into 2 or 3 parts; texts from the top right corner
    // to the bottom left one (for three: top right, bottom right, bottom left).
    QStringList diagonal;
};

enum class Aggregate { Sum, Count, Average, Min, Max };

// A figure of a totals row, printed under the column of the same field.
struct Total {
    QString field;
    Aggregate aggregate = Aggregate::Sum;
    QString format; // empty: the column's format (a count: whole number)
};

// Consecutive rows with equal values of `field` form one group; the query sorts them so.
struct Group {
    QString field;
    QList<Label> header; // texts of the group's header row, fields from its first row; empty: none
    QList<Total> totals; // a totals row closes the group; empty: none
    QString totalsCaption = QStringLiteral("小计");
    bool newPage = false; // each group after the first begins a new page
    bool repeatHeader = false; // a page that begins inside the group shows its header again
};

// The rows of a second command printed under each detail row they belong to (a subreport): the
// rows whose `childFields` hold the values of the detail row's `masterFields`, in their order.
struct SubTable {
    QString command;
    RowSet rows;
    QStringList masterFields;
    QStringList childFields;
    QList<Column> columns; // spread over the report width less the indent
    int indent = 600;
    bool heading = true; // a caption row above the sub-rows of each detail row
    double points = 9;
    QString title; // printed in the indent of the caption row, e.g. "保养项目"

    // The sub-rows of one detail row; for many rows, look them up in childIndex() by masterKey().
    QList<int> childRows(const RowSet &master, int row) const;
    QString masterKey(const RowSet &master, int row) const;
    QHash<QString, QList<int>> childIndex() const;
};

// Paper, orientation and margins as designed. `usePrinterPaper` leaves paper and orientation
// to the printer the user set up (the wide banded reports); the margins are always the report's.
struct PageSetup {
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Margins margins{900, 850, 900, 850};
    bool usePrinterPaper = false;

    QPageLayout pageLayout() const; // paper and orientation, no margins
};

// A report: bands, a ruled table of detail rows with groups, totals and sub-rows, and its
// paper. Fill it from a data environment (or set `rows` directly), then lay it out (Layout.h)
// or show it (Render.h).
struct Report {
    QString name;
    PageSetup page;
    int width = 0; // twips; 0: the paper's width less the margins
    bool stretchColumns = true; // spread the columns over the width, keeping their proportions

    QString command; // data command of the detail rows
    RowSet rows;

    Band reportHeader; // once, above everything on the first page
    Band pageHeader;   // on top of every page
    Band pageFooter;   // at the foot of every page
    Band reportFooter; // once, after the last row

    QList<Column> columns;
    QList<HeadCell> heads;
    double headPoints = 10.5;
    double rowPoints = 10.5;
    TextFace headFace;                // the heading's texts
    Align headAlign = Align::Center;
    TextFace rowFace;                 // the detail rows' texts
    bool rules = true;                // the table's frame and rules; false: texts only
    int headRowHeight = 420; // least heights; rows grow with wrapped texts
    int rowHeight = 380;
    // The smallest face a column of figures or codes is set in to keep its values on one line
    // before the text columns give up width, and a heading's caption to keep each of its lines
    // whole; 0: four fifths of rowPoints (of headPoints for the captions).
    double floorPoints = 0;
    bool repeatHeading = true; // the table heading on top of every page that carries rows

    QList<Group> groups; // outermost first
    QList<SubTable> subs;
    QList<Total> totals; // totals row after the last row; empty: none
    QString totalsCaption = QStringLiteral("合计");

    // A label of any band, found by name without regard to case; nullptr when none.
    Label *label(const QString &name);
    const Label *label(const QString &name) const;
    bool setLabel(const QString &name, const QString &text); // false when there is no such label
    bool setLabelVisible(const QString &name, bool visible);

    // Runs the command of the rows and those of the sub-tables in `env` and takes their rows.
    // The recordsets stay open; the print closes them when the report has been shown.
    DbError fill(DataEnvironment &env);

    // Width of the report on paper of `paperWidth` twips.
    int effectiveWidth(int paperWidth) const;
};

// The page footer "第 n 页 共 m 页" (Label_page), centred across `width` twips.
void setPageOfPagesFooter(Report &report, int width);

// The page margins the user keeps in `yebianju`, when it has a row, in place of the designed
// ones; an empty table keeps them. `tarvel`'s prints round half to even, `morbane`'s half up.
DbError useConfiguredMargins(Report &report, const QSqlDatabase &db, Rounding rounding,
                             NullMargin nulls = NullMargin::Refused);

// The value and the printed text of one cell.
QVariant cellValue(const Column &column, const RowSet &rows, int row);
QString cellText(const Column &column, const RowSet &rows, int row);
// The figure of a total over the given rows (Null when no row has a value).
QVariant aggregate(const Total &total, const RowSet &rows, const QList<int> &rowIndexes);

} // namespace qorva::report
