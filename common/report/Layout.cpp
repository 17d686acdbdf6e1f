#include "report/Layout.h"

#include "report/ColumnFit.h"
#include "report/Format.h"

#include <QDeadlineTimer>
#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace qorva::report {

namespace {

constexpr double kPadX = kCellPadX;
constexpr double kPadY = kCellPadY;
constexpr double kThin = 0.5; // rule weights, points
constexpr double kFrame = 1.0;
constexpr int kProgressStep = 2048; // rows between two reports of the index's progress
constexpr int kLinesKept = 1 << 18;   // the most distinct texts of a column whose line counts are kept

// A piece of a page: x from the report's left edge, y from the block's top. A block made only to
// be measured holds its height alone.
struct Block {
    bool measure = false;
    bool rules = true; // false: the block's rules are left out (a table printed without them)
    double height = 0;
    QList<PageText> texts;
    QList<PageLine> lines;
    QList<int> numbered; // texts holding "%p" / "%P"

    void line(double x1, double y1, double x2, double y2, double weight = kThin)
    {
        if (!measure && rules)
            lines << PageLine{QLineF(x1, y1, x2, y2), weight};
    }
    void text(const QRectF &box, const QString &t, double points, const TextFace &face, Align align)
    {
        if (!measure)
            texts << PageText{box, t, points, face.bold, align, face.italic, face.family};
    }
};

// What the page index keeps of one piece of the body: enough to make it again.
struct Piece {
    enum Kind : quint8 { Empty, Detail, GroupHeader, GroupTotals, SubHeading, SubRow, Totals, Footer };
    Kind kind = Empty;
    quint8 level = 0; // group level; sub-table
    bool keepWithNext : 1 = false;
    bool breakBefore : 1 = false;
    bool last : 1 = false; // the last sub-row of its detail row
    float height = 0;
    int row = -1; // detail row, group's first row or sub-row
    // Group totals: the group's last row. Any other piece: the group header shown again on top of
    // a page that begins here.
    int link = -1;

    bool table() const { return kind != Footer; }
    int to() const { return link; }
    int carry() const { return kind == GroupTotals ? -1 : link; }
};
static_assert(sizeof(Piece) == 16, "a plant's notice keeps a piece for every row");

struct Cell {
    double x0 = 0;
    double x1 = 0;
    QString text;
    Align align = Align::Left;
    double points = 10.5;
    bool single = false; // known to stand on one line: neither measured nor wrapped
};

class Builder {
public:
    // `plain`: every piece measured as it is made and every value of a column looked at, with
    // none of the short cuts (what the page index is checked against).
    Builder(const Report &r, double width, Typesetter &ts, bool plain);

    Block band(const Band &band, const RowSet &rows, int row);
    Block heading();
    Block make(const Piece &p, bool measure);
    // Adds the pieces of the next `rows` rows to `out`, in the order they print, with their
    // heights, and after the last row the closing pieces; true once all are there.
    bool morePieces(QList<Piece> &out, int rows);
    int rowsDone() const { return m_cursor.row; }
    // Detail rows all of one height (every column's values on one line), not grouped and
    // without sub-rows: the index need not keep them; the closing pieces alone go to `out`.
    bool uniformRows(QList<Piece> &out, float *height);

private:
    struct Cursor {
        bool begun = false;
        bool ended = false;
        int row = 0;
        QList<int> groupStart;
        QList<int> repeating; // per level, the header of an open group that repeats
        QList<QHash<QString, QList<int>>> subIndex;
    };

    double headingPoints(const QString &text, double width, double points, double floor, const TextFace &face);
    double placeLabels(Block &b, const QList<Label> &labels, const RowSet &rows, int row, double dx, double dy);
    void placeLines(Block &b, const QRectF &box, const QStringList &lines, double points, const TextFace &face, Align align);
    double cellsRow(Block &b, const QList<Cell> &cells, double minHeight, const TextFace &face);
    void detailRow(Block &b, int row);
    double detailHeight(int row);
    int cellLines(int c, int row);
    void groupHeader(Block &b, const Group &g, int firstRow);
    void totalsRow(Block &b, const QList<Total> &totals, const QString &caption, int first, int last);
    void subRow(Block &b, int sub, int row, bool heading, bool last);
    float height(const Piece &p);
    qsizetype add(QList<Piece> &out, Piece p);
    void closeGroups(QList<Piece> &out, int from, int lastRow);
    void closing(QList<Piece> &out);
    bool sameGroup(int level, int r) const;

    const Report &m_r;
    double m_w;
    Typesetter &m_ts;
    bool m_plain;
    ColumnFit m_fit;
    QList<ColumnFit> m_subFit;
    bool m_allSingle = false; // every column of the table on one line: detail rows of one height
    float m_singleHeight = 0;
    QList<int> m_groupColumns;
    QList<int> m_fieldColumns; // per table column, its field's column of the rows (-1 computed)
    std::vector<std::vector<int>> m_lines; // per column, the line count of each text entry (0 unknown)
    Cursor m_cursor;
    QList<QList<double>> m_subHeadPoints; // the faces of the sub-tables' captions
};

Builder::Builder(const Report &r, double width, Typesetter &ts, bool plain) : m_r(r), m_w(width), m_ts(ts), m_plain(plain)
{
    QList<Total> totals = r.totals;
    for (const Group &g : r.groups)
        totals << g.totals;
    const ColumnMeasurer measure = plain ? &measureEveryRow : &measureColumn;
    m_fit = fitColumns(r.columns, r.rows, totals, 0, width, r.stretchColumns, r.rowPoints, r.floorPoints, r.headPoints, ts,
                       r.rowFace, measure);
    for (const SubTable &s : r.subs) {
        const double floor = r.floorPoints > 0 ? std::min(r.floorPoints, s.points) : 0;
        m_subFit << fitColumns(s.columns, s.rows, {}, std::min<double>(s.indent, width), m_fit.x.last(), true, s.points,
                               floor, s.points, ts, {}, measure);
        QList<double> heads;
        for (int c = 0; c < s.columns.size(); ++c) {
            const QList<double> &x = m_subFit.last().x;
            heads << headingPoints(s.columns.at(c).caption, x.at(c + 1) - x.at(c) - 2 * kPadX, s.points, r.floorPoints, false);
        }
        m_subHeadPoints << heads;
    }
    for (const Group &g : r.groups)
        m_groupColumns << r.rows.column(g.field);
    for (const Column &col : r.columns)
        m_fieldColumns << (col.compute ? -1 : r.rows.column(col.field));
    m_lines.resize(std::size_t(r.columns.size()));
    m_allSingle = !plain && std::all_of(m_fit.single.begin(), m_fit.single.end(), [](bool b) { return b; });
    if (m_allSingle && !r.rows.isEmpty()) {
        Block b;
        b.measure = true;
        detailRow(b, 0); // a row of one-line cells is as high as any other
        m_singleHeight = float(b.height);
    }
}

Block Builder::band(const Band &band, const RowSet &rows, int row)
{
    Block b;
    b.height = std::max<double>(band.height, placeLabels(b, band.labels, rows, row, 0, 0));
    for (const Rule &rule : band.rules)
        b.line(rule.x1, rule.y1, rule.x2, rule.y2, rule.weight);
    return b;
}

double Builder::placeLabels(Block &b, const QList<Label> &labels, const RowSet &rows, int row, double dx, double dy)
{
    double bottom = 0;
    for (const Label &l : labels) {
        if (!l.visible)
            continue;
        QString text = l.text;
        if (!l.field.isEmpty())
            text += formatValue(rows.value(row, l.field), l.format);
        double x = dx + l.x;
        double w = l.width > 0 ? l.width : m_w - dx - l.x;
        if (l.firstColumn >= 0 && l.firstColumn < m_fit.x.size() - 1) {
            const int last = std::clamp(l.lastColumn, l.firstColumn, int(m_fit.x.size()) - 2);
            x = m_fit.x.at(l.firstColumn) + kPadX; // inside the columns, as a cell's text
            w = m_fit.x.at(last + 1) - kPadX - x;
        }
        const TextFace face(l.bold, l.italic, l.family);
        const double lh = m_ts.lineHeight(l.points, face);
        int count = 0;
        if (b.measure) {
            count = m_ts.lineCount(text, w, l.points, face);
        } else {
            const QStringList lines = m_ts.wrap(text, w, l.points, face);
            count = int(lines.size());
            for (int i = 0; i < count; ++i) {
                if (l.pageNumbers)
                    b.numbered << int(b.texts.size());
                b.text(QRectF(x, dy + l.y + i * lh, w, lh), lines.at(i), l.points, face, l.align);
            }
        }
        bottom = std::max(bottom, dy + l.y + count * lh);
    }
    return bottom;
}

// Lines of text centred as a block in `box`, each aligned in the box's width.
void Builder::placeLines(Block &b, const QRectF &box, const QStringList &lines, double points, const TextFace &face,
                         Align align)
{
    const double lh = m_ts.lineHeight(points, face);
    double y = box.top() + (box.height() - lines.size() * lh) / 2;
    for (const QString &s : lines) {
        if (!s.isEmpty())
            b.text(QRectF(box.left(), y, box.width(), lh), s, points, face, align);
        y += lh;
    }
}

// One row of cells: texts wrapped in their cells, a vertical rule at every cell edge; returns
// the row's height. The caller draws the horizontal rules.
double Builder::cellsRow(Block &b, const QList<Cell> &cells, double minHeight, const TextFace &face)
{
    double h = minHeight;
    QList<QStringList> wrapped;
    for (const Cell &c : cells) {
        const double inner = c.x1 - c.x0 - 2 * kPadX;
        int lines = 0;
        if (b.measure) {
            lines = c.single || c.text.isEmpty() ? 1 : m_ts.lineCount(c.text, inner, c.points, face);
        } else {
            wrapped << (c.single ? QStringList{c.text} : m_ts.wrap(c.text, inner, c.points, face));
            lines = int(wrapped.last().size());
        }
        h = std::max(h, lines * m_ts.lineHeight(c.points, face) + 2 * kPadY);
    }
    if (b.measure)
        return h;
    for (int i = 0; i < cells.size(); ++i) {
        const Cell &c = cells.at(i);
        placeLines(b, QRectF(c.x0 + kPadX, 0, c.x1 - c.x0 - 2 * kPadX, h), wrapped.at(i), c.points, face, c.align);
        b.line(c.x0, 0, c.x0, h);
        b.line(c.x1, 0, c.x1, h);
    }
    return h;
}

// The face of a heading's caption: its own, or a smaller one down to the floor (as the figures
// get) where a line of it, as the design broke it, would wrap in its cell; only a line that is too
// wide even then wraps.
double Builder::headingPoints(const QString &text, double width, double points, double floor, const TextFace &face)
{
    return m_ts.oneLinePoints(text, width, points, std::min(points, floor > 0 ? floor : points * 0.8), face);
}

Block Builder::heading()
{
    Block b;
    b.rules = m_r.rules;
    if (m_r.columns.isEmpty())
        return b;
    const QList<double> &x = m_fit.x;
    QList<HeadCell> heads = m_r.heads;
    if (heads.isEmpty()) {
        for (int c = 0; c < m_r.columns.size(); ++c)
            heads << HeadCell{m_r.columns.at(c).caption, c, c, 0, 1, false, {}};
    }
    const double pts = m_r.headPoints;
    const TextFace &face = m_r.headFace;
    const double lh = m_ts.lineHeight(pts, face);
    const int lastColumn = int(m_r.columns.size()) - 1;
    auto spanX = [&](const HeadCell &h, double *x0, double *x1) {
        *x0 = x.at(std::clamp(h.firstColumn, 0, lastColumn));
        *x1 = x.at(std::clamp(h.lastColumn, h.firstColumn, lastColumn) + 1);
    };
    auto textOf = [](const HeadCell &h) { return h.vertical ? QStringList(h.text.split(QString())).join(QLatin1Char('\n')).trimmed() : h.text; };

    // Each caption in its face and lines, as the design broke it where it can.
    struct Set {
        double points = 0;
        QStringList lines;
    };
    QList<Set> sets;
    for (const HeadCell &h : heads) {
        double x0, x1;
        spanX(h, &x0, &x1);
        Set set{pts, {}};
        if (h.diagonal.isEmpty()) {
            set.points = headingPoints(textOf(h), x1 - x0 - 2 * kPadX, pts, m_r.floorPoints, face);
            set.lines = m_ts.wrap(textOf(h), x1 - x0 - 2 * kPadX, set.points, face);
        }
        sets << set;
    }

    int rowsCount = 1;
    for (const HeadCell &h : heads)
        rowsCount = std::max(rowsCount, h.row + std::max(1, h.rowSpan));
    QList<double> rowH(rowsCount, m_r.headRowHeight);
    auto need = [&](int i) {
        const HeadCell &h = heads.at(i);
        if (!h.diagonal.isEmpty())
            return h.diagonal.size() * lh + 2 * kPadY;
        return sets.at(i).lines.size() * m_ts.lineHeight(sets.at(i).points, face) + 2 * kPadY;
    };
    for (int i = 0; i < heads.size(); ++i) {
        const HeadCell &h = heads.at(i);
        if (h.rowSpan <= 1)
            rowH[h.row] = std::max(rowH[h.row], need(i));
    }
    for (int i = 0; i < heads.size(); ++i) {
        const HeadCell &h = heads.at(i);
        if (h.rowSpan <= 1)
            continue;
        double sum = 0;
        for (int r = h.row; r < h.row + h.rowSpan; ++r)
            sum += rowH[r];
        rowH[h.row + h.rowSpan - 1] += std::max(0.0, need(i) - sum);
    }
    QList<double> top{0};
    for (double v : rowH)
        top << top.last() + v;

    for (int i = 0; i < heads.size(); ++i) {
        const HeadCell &h = heads.at(i);
        double x0, x1;
        spanX(h, &x0, &x1);
        const double y0 = top.at(h.row), y1 = top.at(std::min<int>(h.row + std::max(1, h.rowSpan), rowsCount));
        b.line(x0, y0, x1, y0, h.row == 0 ? kFrame : kThin);
        b.line(x0, y1, x1, y1, kThin);
        b.line(x0, y0, x0, y1);
        b.line(x1, y0, x1, y1);
        if (h.diagonal.size() >= 2) {
            const QStringList &d = h.diagonal;
            const QRectF inner(x0 + kPadX, y0 + kPadY, x1 - x0 - 2 * kPadX, y1 - y0 - 2 * kPadY);
            auto at = [&](const QString &s, double y, Align a) { b.text(QRectF(inner.left(), y, inner.width(), lh), s, pts, face, a); };
            if (d.size() == 2) {
                b.line(x0, y0, x1, y1);
                at(d.at(0), inner.top(), Align::Right);
                at(d.at(1), inner.bottom() - lh, Align::Left);
            } else {
                b.line(x0, y0, x1, y0 + (y1 - y0) * 0.5);
                b.line(x0, y0, x0 + (x1 - x0) * 0.5, y1);
                at(d.at(0), inner.top(), Align::Right);
                at(d.at(1), inner.bottom() - lh, Align::Right);
                at(d.at(2), inner.bottom() - lh, Align::Left);
            }
            continue;
        }
        placeLines(b, QRectF(x0 + kPadX, y0, x1 - x0 - 2 * kPadX, y1 - y0), sets.at(i).lines, sets.at(i).points, face,
                   m_r.headAlign);
    }
    b.height = top.last();
    return b;
}

// The height of a detail row as cellsRow() measures it, each column's line count of a text
// taken once per text.
double Builder::detailHeight(int row)
{
    double h = m_r.rowHeight;
    for (int c = 0; c < m_r.columns.size(); ++c) {
        const int lines = m_fit.single.at(c) ? 1 : cellLines(c, row);
        h = std::max(h, lines * m_ts.lineHeight(m_fit.points.at(c), m_r.rowFace) + 2 * kPadY);
    }
    return h;
}

// The lines of a cell's text wrapped in its column, kept per text of a column of texts.
int Builder::cellLines(int c, int row)
{
    const Column &col = m_r.columns.at(c);
    auto count = [&] {
        const QString text = cellText(col, m_r.rows, row);
        return text.isEmpty() ? 1 : m_ts.lineCount(text, m_fit.x.at(c + 1) - m_fit.x.at(c) - 2 * kPadX, m_fit.points.at(c), m_r.rowFace);
    };
    const int field = m_fieldColumns.at(c);
    const qint64 entry = field < 0 ? -1 : m_r.rows.entry(row, field);
    if (entry < 0 || entry >= kLinesKept)
        return count();
    std::vector<int> &kept = m_lines[std::size_t(c)];
    if (kept.empty())
        kept.assign(std::size_t(std::min<qsizetype>(kLinesKept, m_r.rows.entries(field))), 0);
    if (std::size_t(entry) >= kept.size())
        return count();
    int &lines = kept[std::size_t(entry)];
    if (lines == 0)
        lines = count();
    return lines;
}

void Builder::detailRow(Block &b, int row)
{
    if (b.measure && !m_plain) {
        b.height = detailHeight(row);
        return;
    }
    QList<Cell> cells;
    cells.reserve(m_r.columns.size());
    for (int c = 0; c < m_r.columns.size(); ++c) {
        const Column &col = m_r.columns.at(c);
        const bool single = m_fit.single.at(c);
        cells << Cell{m_fit.x.at(c), m_fit.x.at(c + 1), b.measure && single ? QString() : cellText(col, m_r.rows, row),
                      col.align, m_fit.points.at(c), single};
    }
    b.height = cellsRow(b, cells, m_r.rowHeight, m_r.rowFace);
    b.line(0, b.height, m_fit.x.last(), b.height);
}

void Builder::groupHeader(Block &b, const Group &g, int firstRow)
{
    const double right = m_fit.x.last();
    const double bottom = placeLabels(b, g.header, m_r.rows, firstRow, kPadX, kPadY);
    b.height = std::max<double>(m_r.rowHeight, bottom + kPadY);
    b.line(0, 0, 0, b.height);
    b.line(right, 0, right, b.height);
    b.line(0, b.height, right, b.height);
}

void Builder::totalsRow(Block &b, const QList<Total> &totals, const QString &caption, int firstRow, int lastRow)
{
    const QList<double> &x = m_fit.x;
    const int n = int(m_r.columns.size());
    QList<int> rows(std::max(0, lastRow - firstRow + 1));
    std::iota(rows.begin(), rows.end(), firstRow);
    QList<QString> texts(n);
    int first = n;
    for (const Total &t : totals) {
        for (int c = 0; c < n; ++c) {
            const Column &col = m_r.columns.at(c);
            if (col.field.compare(t.field, Qt::CaseInsensitive) != 0)
                continue;
            const QString format = !t.format.isEmpty() || t.aggregate == Aggregate::Count ? t.format : col.format;
            texts[c] = formatValue(aggregate(t, m_r.rows, rows), format);
            first = std::min(first, c);
        }
    }
    QList<Cell> cells;
    if (first > 0)
        cells << Cell{x.at(0), x.at(first), caption, Align::Center, m_r.rowPoints};
    else if (first == 0)
        texts[0] = caption + QLatin1Char(' ') + texts.at(0); // no room of its own
    for (int c = std::max(first, 0); c < n; ++c)
        cells << Cell{x.at(c), x.at(c + 1), texts.at(c), m_r.columns.at(c).align, m_fit.points.at(c)};
    b.height = cellsRow(b, cells, m_r.rowHeight, false);
    b.line(0, b.height, x.last(), b.height);
}

// A caption row (heading) or one sub-row of a detail row, indented under it.
void Builder::subRow(Block &b, int sub, int row, bool heading, bool last)
{
    const SubTable &s = m_r.subs.at(sub);
    const ColumnFit &fit = m_subFit.at(sub);
    const QList<double> &x = fit.x;
    QList<Cell> cells;
    for (int c = 0; c < s.columns.size(); ++c) {
        const Column &col = s.columns.at(c);
        const bool single = !heading && fit.single.at(c);
        cells << Cell{x.at(c), x.at(c + 1),
                      heading ? col.caption : (b.measure && single ? QString() : cellText(col, s.rows, row)),
                      heading ? Align::Center : col.align, heading ? m_subHeadPoints.at(sub).at(c) : fit.points.at(c), single};
    }
    const double lh = m_ts.lineHeight(s.points, false);
    const double titleWidth = x.first() - 2 * kPadX;
    QStringList title;
    int titleLines = 1;
    if (heading && !s.title.isEmpty()) {
        if (b.measure) {
            titleLines = std::max(1, m_ts.lineCount(s.title, titleWidth, s.points, false));
        } else {
            title = m_ts.wrap(s.title, titleWidth, s.points, false);
            titleLines = std::max(1, int(title.size()));
        }
    }
    b.height = cellsRow(b, cells, titleLines * lh + 2 * kPadY, false);
    placeLines(b, QRectF(kPadX, 0, titleWidth, b.height), title, s.points, false, Align::Center);
    const double right = m_fit.x.last();
    b.line(0, 0, 0, b.height);
    b.line(right, 0, right, b.height);
    b.line(last ? 0 : x.first(), b.height, right, b.height);
}

Block Builder::make(const Piece &p, bool measure)
{
    Block b;
    b.measure = measure;
    b.rules = m_r.rules || p.kind == Piece::Footer;
    switch (p.kind) {
    case Piece::Empty:
        break;
    case Piece::Detail:
        detailRow(b, p.row);
        break;
    case Piece::GroupHeader:
        groupHeader(b, m_r.groups.at(p.level), p.row);
        break;
    case Piece::GroupTotals: {
        const Group &g = m_r.groups.at(p.level);
        totalsRow(b, g.totals, g.totalsCaption, p.row, p.to());
        break;
    }
    case Piece::SubHeading:
        subRow(b, p.level, -1, true, false);
        break;
    case Piece::SubRow:
        subRow(b, p.level, p.row, false, p.last);
        break;
    case Piece::Totals:
        totalsRow(b, m_r.totals, m_r.totalsCaption, 0, m_r.rows.size() - 1);
        break;
    case Piece::Footer:
        b = band(m_r.reportFooter, m_r.rows, 0);
        break;
    }
    return b;
}

float Builder::height(const Piece &p)
{
    if (m_allSingle && p.kind == Piece::Detail)
        return m_singleHeight;
    return float(make(p, true).height);
}

qsizetype Builder::add(QList<Piece> &out, Piece p)
{
    p.height = height(p);
    out << p;
    return out.size() - 1;
}

bool Builder::sameGroup(int level, int r) const
{
    if (m_plain) {
        const QString &f = m_r.groups.at(level).field;
        return keyText(m_r.rows.value(r, f)) == keyText(m_r.rows.value(r - 1, f));
    }
    return m_r.rows.sameKey(r, r - 1, m_groupColumns.at(level));
}

void Builder::closeGroups(QList<Piece> &out, int from, int lastRow)
{
    for (int g = int(m_r.groups.size()) - 1; g >= from; --g) {
        if (!m_r.groups.at(g).totals.isEmpty()) {
            Piece p;
            p.kind = Piece::GroupTotals;
            p.level = quint8(g);
            p.row = m_cursor.groupStart.at(g);
            p.link = lastRow;
            add(out, p);
        }
    }
}

// The pieces after the last row: the groups' totals, the report's totals and its footer.
void Builder::closing(QList<Piece> &out)
{
    if (!m_r.rows.isEmpty())
        closeGroups(out, 0, m_r.rows.size() - 1);
    if (!m_r.totals.isEmpty()) {
        Piece p;
        p.kind = Piece::Totals;
        add(out, p);
    }
    if (!m_r.reportFooter.isEmpty()) {
        Piece p;
        p.kind = Piece::Footer;
        add(out, p);
    }
}

bool Builder::uniformRows(QList<Piece> &out, float *height)
{
    if (!m_allSingle || m_r.rows.isEmpty() || !m_r.groups.isEmpty() || !m_r.subs.isEmpty() || m_cursor.begun)
        return false;
    m_cursor.begun = m_cursor.ended = true;
    m_cursor.row = m_r.rows.size();
    closing(out);
    *height = m_singleHeight;
    return true;
}

bool Builder::morePieces(QList<Piece> &out, int count)
{
    Cursor &cur = m_cursor;
    if (cur.ended)
        return true;
    const RowSet &rows = m_r.rows;
    const int levels = int(m_r.groups.size());
    if (!cur.begun) {
        cur.begun = true;
        if (rows.isEmpty() && !m_r.columns.isEmpty())
            add(out, Piece{}); // an empty report still shows its heading
        for (const SubTable &s : m_r.subs)
            cur.subIndex << s.childIndex();
        cur.groupStart = QList<int>(levels, 0);
        cur.repeating = QList<int>(levels, -1);
    }

    const int end = int(std::min<qint64>(rows.size(), qint64(cur.row) + std::max(1, count)));
    for (int r = cur.row; r < end; ++r) {
        int opened = r == 0 ? 0 : levels;
        for (int g = 0; r > 0 && g < levels; ++g) {
            if (!sameGroup(g, r)) {
                opened = g;
                break;
            }
        }
        if (r > 0)
            closeGroups(out, opened, r - 1);
        bool pendingBreak = false;
        for (int g = opened; g < levels; ++g) {
            const Group &group = m_r.groups.at(g);
            cur.groupStart[g] = r;
            pendingBreak = pendingBreak || (group.newPage && r > 0);
            cur.repeating[g] = -1;
            if (group.header.isEmpty())
                continue;
            Piece p;
            p.kind = Piece::GroupHeader;
            p.level = quint8(g);
            p.row = r;
            p.keepWithNext = true;
            p.breakBefore = pendingBreak;
            const qsizetype at = add(out, p);
            pendingBreak = false;
            if (group.repeatHeader)
                cur.repeating[g] = int(at);
        }
        int carry = -1;
        for (int h : std::as_const(cur.repeating))
            carry = h >= 0 ? h : carry;

        Piece detail;
        detail.kind = Piece::Detail;
        detail.row = r;
        detail.breakBefore = pendingBreak;
        detail.link = carry;
        const qsizetype at = add(out, detail);
        for (int s = 0; s < m_r.subs.size(); ++s) {
            const SubTable &sub = m_r.subs.at(s);
            const QList<int> kids = cur.subIndex.at(s).value(sub.masterKey(rows, r));
            if (kids.isEmpty())
                continue;
            out[at].keepWithNext = true;
            Piece p;
            p.level = quint8(s);
            p.link = carry;
            if (sub.heading) {
                p.kind = Piece::SubHeading;
                p.keepWithNext = true;
                add(out, p);
            }
            p.kind = Piece::SubRow;
            p.keepWithNext = false;
            for (int k = 0; k < kids.size(); ++k) {
                p.row = kids.at(k);
                p.last = k + 1 == kids.size();
                add(out, p);
            }
        }
    }
    cur.row = end;
    if (cur.row < rows.size())
        return false;
    closing(out);
    cur.ended = true;
    return true;
}

// Where a page begins in the body.
struct Start {
    int piece = 0;
    bool headingEver = false; // the table heading has been printed on an earlier page
};

} // namespace

class ReportPages::Index {
public:
    Index(const Report &r, const QSizeF &paper, bool plain)
        : m_r(r), m_paper(paper), m_builder(r, r.effectiveWidth(int(paper.width())), m_ts, plain)
    {
        m_reportHeader = m_builder.band(r.reportHeader, r.rows, 0);
        m_pageHeader = m_builder.band(r.pageHeader, r.rows, 0);
        m_pageFooter = m_builder.band(r.pageFooter, r.rows, 0);
        m_heading = m_builder.heading();
        m_footTop = paper.height() - r.page.margins.bottom - m_pageFooter.height;
        if (m_builder.uniformRows(m_pieces, &m_rowHeight)) {
            m_uniform = r.rows.size();
            m_piecesDone = true;
        }
        m_starts << Start{};
    }

    // Builds the index on until it is whole, the deadline passes, the progress stops it or
    // `enough` pages are laid out; true once it is whole.
    bool build(const QDeadlineTimer &deadline, const LayoutProgress &progress, int enough = std::numeric_limits<int>::max())
    {
        const int rows = m_r.rows.size();
        int placed = 0;
        while (!m_done) {
            // the pages the pieces made so far decide
            while (!m_done) {
                const Start at = m_starts.last();
                if (m_piecesDone && at.piece >= pieceCount()) {
                    m_done = true;
                    break;
                }
                const std::optional<Start> next = place(at, int(m_starts.size()) - 1, nullptr);
                if (!next)
                    break; // the page goes on into pieces not made yet
                if (next->piece < pieceCount())
                    m_starts << *next;
                else
                    m_done = true;
                if (count() >= enough || (++placed % 64 == 0 && deadline.hasExpired()))
                    return m_done;
            }
            if (m_done)
                break;
            if (progress && !progress(m_builder.rowsDone(), rows))
                return false;
            if (deadline.hasExpired())
                return false;
            m_piecesDone = m_builder.morePieces(m_pieces, kProgressStep);
        }
        if (progress)
            progress(rows, rows);
        m_pieces.squeeze();
        m_starts.squeeze();
        return true;
    }

    int count() const { return int(m_starts.size()) - (m_done ? 0 : 1); }
    QSizeF paper() const { return m_paper; }
    bool complete() const { return m_done; }

    Page page(int index)
    {
        Page p;
        if (index < 0 || index >= count())
            return p;
        QList<int> numbered;
        place(m_starts.at(index), index, &p, &numbered);
        finish(p, numbered, index);
        return p;
    }

    // Every page in one run from the first, each page going on where the one before it ended
    // rather than where the index says it begins.
    QList<Page> all()
    {
        build(QDeadlineTimer(QDeadlineTimer::Forever), {});
        QList<Page> pages;
        QList<QList<int>> numbered;
        Start s;
        for (;;) {
            pages.append(Page());
            numbered.append(QList<int>());
            s = *place(s, int(pages.size()) - 1, &pages.last(), &numbered.last());
            if (s.piece >= pieceCount())
                break;
        }
        for (int i = 0; i < pages.size(); ++i)
            finish(pages[i], numbered.at(i), i, int(pages.size()));
        return pages;
    }

private:
    int pieceCount() const { return m_uniform + int(m_pieces.size()); }
    // A piece of the body; the detail rows of one height are made up as asked for.
    Piece pieceAt(int i) const
    {
        if (i >= m_uniform)
            return m_pieces.at(i - m_uniform);
        Piece p;
        p.kind = Piece::Detail;
        p.row = i;
        p.height = m_rowHeight;
        return p;
    }

    // The page footer, and the page numbers filled in (the number of pages once it is known).
    void finish(Page &p, const QList<int> &numbered, int index, int count = -1) const
    {
        QList<int> own = numbered;
        put(&p, &own, m_pageFooter, m_footTop);
        const QString number = QString::number(index + 1);
        QString total = kPagesPending;
        if (count >= 0 || m_done)
            total = QString::number(count >= 0 ? count : this->count());
        for (int t : std::as_const(own)) {
            QString &text = p.texts[t].text;
            if (total == kPagesPending && text.contains(QLatin1String("%P")))
                p.countPending = true;
            text.replace(QLatin1String("%p"), number).replace(QLatin1String("%P"), total);
        }
    }

    void put(Page *page, QList<int> *numbered, const Block &blk, double top) const
    {
        const Margins &m = m_r.page.margins;
        for (int i = 0; i < blk.texts.size(); ++i) {
            if (blk.numbered.contains(i))
                *numbered << int(page->texts.size());
            PageText t = blk.texts.at(i);
            t.box.translate(m.left, top);
            page->texts << t;
        }
        for (PageLine l : blk.lines) {
            l.line.translate(m.left, top);
            page->lines << l;
        }
    }

    // Places the pieces of one page from `s` on, into `out` when given; returns where the next
    // page begins, or nothing while that depends on pieces not made yet. The index and the
    // making of a page go through here alike, so a page made later breaks exactly where the
    // index said.
    std::optional<Start> place(Start s, int pageNo, Page *out, QList<int> *numbered = nullptr)
    {
        double y = m_r.page.margins.top;
        auto append = [&](const Block &blk) {
            if (out)
                put(out, numbered, blk, y);
            y += blk.height;
        };
        auto appendPiece = [&](const Piece &p) { // advanced by the indexed height on both paths
            if (out)
                put(out, numbered, m_builder.make(p, false), y);
            y += p.height;
        };
        if (pageNo == 0)
            append(m_reportHeader);
        append(m_pageHeader);
        bool headingOnPage = false, bodyEmpty = true;
        bool headingEver = s.headingEver;
        const bool hasColumns = !m_r.columns.isEmpty();
        auto wantsHeading = [&](const Piece &p) {
            return p.table() && hasColumns && !headingOnPage && (m_r.repeatHeading || !headingEver);
        };

        const int n = pieceCount();
        for (int i = s.piece; i < n;) {
            // pieces that keep with the next one go to the same page
            int j = i;
            double h = 0;
            bool headed = false;
            for (;; ++j) {
                const Piece p = pieceAt(j);
                if (!headed && wantsHeading(p)) {
                    h += m_heading.height;
                    headed = true;
                }
                h += p.height;
                if (!p.keepWithNext)
                    break;
                if (j + 1 == n) {
                    if (!m_piecesDone)
                        return std::nullopt;
                    break;
                }
            }
            if (!bodyEmpty && (pieceAt(i).breakBefore || y + h > m_footTop))
                return Start{i, headingEver};
            for (int k = i; k <= j; ++k) {
                const Piece p = pieceAt(k);
                const double need = p.height + (wantsHeading(p) ? m_heading.height : 0);
                if (!bodyEmpty && y + need > m_footTop)
                    return Start{k, headingEver};
                if (wantsHeading(p)) {
                    append(m_heading);
                    headingOnPage = headingEver = true;
                }
                if (bodyEmpty && p.carry() >= 0)
                    appendPiece(pieceAt(p.carry())); // the page begins inside a group: its header again
                appendPiece(p);
                bodyEmpty = false;
            }
            i = j + 1;
        }
        if (!m_piecesDone)
            return std::nullopt;
        return Start{n, headingEver};
    }

    const Report &m_r;
    QSizeF m_paper;
    Typesetter m_ts;
    Builder m_builder;
    Block m_reportHeader, m_pageHeader, m_pageFooter, m_heading;
    double m_footTop = 0;
    int m_uniform = 0; // the first pieces: detail rows of one height, not kept
    float m_rowHeight = 0;
    QList<Piece> m_pieces;
    bool m_piecesDone = false;
    QList<Start> m_starts;
    bool m_done = false;
};

ReportPages::ReportPages(const Report &report, const QSizeF &paperTwips, const LayoutProgress &progress)
    : m_index(std::make_unique<Index>(report, paperTwips, false))
{
    m_index->build(QDeadlineTimer(QDeadlineTimer::Forever), progress);
}

ReportPages::ReportPages(const Report &report) : ReportPages(report, paperTwips(report.page.pageLayout())) {}

ReportPages::ReportPages(const Report &report, const QSizeF &paperTwips, FirstPageOnly)
    : m_index(std::make_unique<Index>(report, paperTwips, false))
{
    m_index->build(QDeadlineTimer(QDeadlineTimer::Forever), {}, 1);
}

ReportPages::~ReportPages() = default;

bool ReportPages::more(int ms) { return m_index->complete() || m_index->build(QDeadlineTimer(ms), {}); }
bool ReportPages::finish(const LayoutProgress &progress)
{
    return m_index->complete() || m_index->build(QDeadlineTimer(QDeadlineTimer::Forever), progress);
}

int ReportPages::count() const { return m_index->count(); }
QSizeF ReportPages::paper() const { return m_index->paper(); }
bool ReportPages::complete() const { return m_index->complete(); }
Page ReportPages::page(int index) const { return m_index->page(index); }

QString Page::text() const
{
    QStringList out;
    for (const PageText &t : texts)
        out << t.text;
    return out.join(QLatin1Char('\n'));
}

QList<Page> layoutPages(const Report &report) { return layoutPages(report, paperTwips(report.page.pageLayout())); }

QList<Page> layoutPages(const Report &report, const QSizeF &paper)
{
    ReportPages::Index index(report, paper, true);
    return index.all();
}

} // namespace qorva::report
