#include "report/Layout.h"

#include "report/Format.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace qorva::report {

namespace {

constexpr double kPadX = 60; // inner margin of a cell, twips
constexpr double kPadY = 45;
constexpr double kThin = 0.5; // rule weights, points
constexpr double kFrame = 1.0;
constexpr double kWrapSlack = 0.985; // measured widths may differ a little from drawn ones

// Fonts and their measures, in twips.
class Typesetter {
public:
    double lineHeight(double points, bool bold) { return face(points, bold).metrics.height(); }

    // `text` broken into lines no wider than `width`; '\n' always breaks.
    QStringList wrap(const QString &text, double width, double points, bool bold)
    {
        Face &f = face(points, bold);
        const double room = std::max(1.0, width * kWrapSlack);
        QStringList out;
        for (const QString &para : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
            if (f.metrics.horizontalAdvance(para) <= room) {
                out << para;
                continue;
            }
            QTextLayout tl(para, f.font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            tl.setTextOption(option);
            tl.beginLayout();
            for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
                line.setLineWidth(room);
                out << para.mid(line.textStart(), line.textLength()).trimmed();
            }
            tl.endLayout();
        }
        return out;
    }

private:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    Face &face(double points, bool bold)
    {
        const auto key = std::make_pair(qRound(points * kTwipsPerPoint), bold);
        auto it = m_faces.find(key);
        if (it == m_faces.end()) {
            const QFont font = reportFont(points, bold);
            it = m_faces.emplace(key, Face{font, QFontMetricsF(font)}).first;
        }
        return it->second;
    }
    std::map<std::pair<int, bool>, Face> m_faces;
};

// A piece of a page: x from the report's left edge, y from the block's top.
struct Block {
    double height = 0;
    QList<PageText> texts;
    QList<PageLine> lines;
    QList<int> numbered; // texts holding "%p" / "%P"
    bool table = false;  // wants the table heading above it on its page
    bool keepWithNext = false;
    bool breakBefore = false;
    int carry = -1; // the group header to show again above it on top of a page

    void line(double x1, double y1, double x2, double y2, double weight = kThin)
    {
        lines << PageLine{QLineF(x1, y1, x2, y2), weight};
    }
};

struct Cell {
    double x0 = 0;
    double x1 = 0;
    QString text;
    Align align = Align::Left;
};

class Builder {
public:
    Builder(const Report &r, double width) : m_r(r), m_w(width) { m_x = edges(r.columns, 0, width, r.stretchColumns); }

    double width() const { return m_w; }

    Block band(const Band &band, const RowSet &rows, int row)
    {
        Block b;
        b.height = std::max<double>(band.height, placeLabels(b, band.labels, rows, row, 0, 0));
        for (const Rule &rule : band.rules)
            b.line(rule.x1, rule.y1, rule.x2, rule.y2, rule.weight);
        return b;
    }

    Block heading();
    QList<Block> body();

private:
    static QList<double> edges(const QList<Column> &columns, double left, double right, bool stretch);
    double placeLabels(Block &b, const QList<Label> &labels, const RowSet &rows, int row, double dx, double dy);
    void placeLines(Block &b, const QRectF &box, const QStringList &lines, double points, bool bold, Align align);
    double cellsRow(Block &b, const QList<Cell> &cells, double minHeight, double points, bool bold);
    Block detailRow(int row);
    Block groupHeader(const Group &g, int firstRow);
    Block totalsRow(const QList<Total> &totals, const QString &caption, const QList<int> &rows);
    Block subRow(const SubTable &s, const QList<double> &x, int row, bool heading, bool last);

    const Report &m_r;
    double m_w;
    QList<double> m_x; // column edges
    Typesetter m_ts;
};

QList<double> Builder::edges(const QList<Column> &columns, double left, double right, bool stretch)
{
    double total = 0;
    for (const Column &c : columns)
        total += std::max(0, c.width);
    const double scale = stretch && total > 0 ? (right - left) / total : 1.0;
    QList<double> x{left};
    for (const Column &c : columns)
        x << x.last() + std::max(0, c.width) * scale;
    return x;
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
        const double x = dx + l.x;
        const double w = l.width > 0 ? l.width : m_w - dx - l.x;
        const QStringList lines = m_ts.wrap(text, w, l.points, l.bold);
        const double lh = m_ts.lineHeight(l.points, l.bold);
        for (int i = 0; i < lines.size(); ++i) {
            if (l.pageNumbers)
                b.numbered << int(b.texts.size());
            b.texts << PageText{QRectF(x, dy + l.y + i * lh, w, lh), lines.at(i), l.points, l.bold, l.align};
        }
        bottom = std::max(bottom, dy + l.y + lines.size() * lh);
    }
    return bottom;
}

// Lines of text centred as a block in `box`, each aligned in the box's width.
void Builder::placeLines(Block &b, const QRectF &box, const QStringList &lines, double points, bool bold, Align align)
{
    const double lh = m_ts.lineHeight(points, bold);
    double y = box.top() + (box.height() - lines.size() * lh) / 2;
    for (const QString &s : lines) {
        if (!s.isEmpty())
            b.texts << PageText{QRectF(box.left(), y, box.width(), lh), s, points, bold, align};
        y += lh;
    }
}

// One row of cells: texts wrapped in their cells, a vertical rule at every cell edge; returns
// the row's height. The caller draws the horizontal rules.
double Builder::cellsRow(Block &b, const QList<Cell> &cells, double minHeight, double points, bool bold)
{
    const double lh = m_ts.lineHeight(points, bold);
    QList<QStringList> wrapped;
    double h = minHeight;
    for (const Cell &c : cells) {
        wrapped << m_ts.wrap(c.text, c.x1 - c.x0 - 2 * kPadX, points, bold);
        h = std::max(h, wrapped.last().size() * lh + 2 * kPadY);
    }
    for (int i = 0; i < cells.size(); ++i) {
        const Cell &c = cells.at(i);
        placeLines(b, QRectF(c.x0 + kPadX, 0, c.x1 - c.x0 - 2 * kPadX, h), wrapped.at(i), points, bold, c.align);
        b.line(c.x0, 0, c.x0, h);
        b.line(c.x1, 0, c.x1, h);
    }
    return h;
}

Block Builder::heading()
{
    Block b;
    b.table = true;
    if (m_r.columns.isEmpty())
        return b;
    QList<HeadCell> heads = m_r.heads;
    if (heads.isEmpty()) {
        for (int c = 0; c < m_r.columns.size(); ++c)
            heads << HeadCell{m_r.columns.at(c).caption, c, c, 0, 1, false, {}};
    }
    const double pts = m_r.headPoints;
    const double lh = m_ts.lineHeight(pts, false);
    const int lastColumn = int(m_r.columns.size()) - 1;
    auto spanX = [&](const HeadCell &h, double *x0, double *x1) {
        *x0 = m_x.at(std::clamp(h.firstColumn, 0, lastColumn));
        *x1 = m_x.at(std::clamp(h.lastColumn, h.firstColumn, lastColumn) + 1);
    };
    auto textOf = [](const HeadCell &h) { return h.vertical ? QStringList(h.text.split(QString())).join(QLatin1Char('\n')).trimmed() : h.text; };

    int rowsCount = 1;
    for (const HeadCell &h : heads)
        rowsCount = std::max(rowsCount, h.row + std::max(1, h.rowSpan));
    QList<double> rowH(rowsCount, m_r.headRowHeight);
    auto need = [&](const HeadCell &h) {
        double x0, x1;
        spanX(h, &x0, &x1);
        if (!h.diagonal.isEmpty())
            return h.diagonal.size() * lh + 2 * kPadY;
        return m_ts.wrap(textOf(h), x1 - x0 - 2 * kPadX, pts, false).size() * lh + 2 * kPadY;
    };
    for (const HeadCell &h : heads) {
        if (h.rowSpan <= 1)
            rowH[h.row] = std::max(rowH[h.row], need(h));
    }
    for (const HeadCell &h : heads) {
        if (h.rowSpan <= 1)
            continue;
        double sum = 0;
        for (int r = h.row; r < h.row + h.rowSpan; ++r)
            sum += rowH[r];
        rowH[h.row + h.rowSpan - 1] += std::max(0.0, need(h) - sum);
    }
    QList<double> top{0};
    for (double v : rowH)
        top << top.last() + v;

    for (const HeadCell &h : heads) {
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
            auto at = [&](const QString &s, double y, Align a) {
                b.texts << PageText{QRectF(inner.left(), y, inner.width(), lh), s, pts, false, a};
            };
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
        const QStringList lines = m_ts.wrap(textOf(h), x1 - x0 - 2 * kPadX, pts, false);
        placeLines(b, QRectF(x0 + kPadX, y0, x1 - x0 - 2 * kPadX, y1 - y0), lines, pts, false, Align::Center);
    }
    b.height = top.last();
    return b;
}

Block Builder::detailRow(int row)
{
    Block b;
    b.table = true;
    QList<Cell> cells;
    for (int c = 0; c < m_r.columns.size(); ++c) {
        const Column &col = m_r.columns.at(c);
        cells << Cell{m_x.at(c), m_x.at(c + 1), cellText(col, m_r.rows, row), col.align};
    }
    b.height = cellsRow(b, cells, m_r.rowHeight, m_r.rowPoints, false);
    b.line(0, b.height, m_x.last(), b.height);
    return b;
}

Block Builder::groupHeader(const Group &g, int firstRow)
{
    Block b;
    b.table = true;
    b.keepWithNext = true;
    const double right = m_x.last();
    const double bottom = placeLabels(b, g.header, m_r.rows, firstRow, kPadX, kPadY);
    b.height = std::max<double>(m_r.rowHeight, bottom + kPadY);
    b.line(0, 0, 0, b.height);
    b.line(right, 0, right, b.height);
    b.line(0, b.height, right, b.height);
    return b;
}

Block Builder::totalsRow(const QList<Total> &totals, const QString &caption, const QList<int> &rows)
{
    Block b;
    b.table = true;
    QList<QString> texts(m_r.columns.size());
    int first = int(m_r.columns.size());
    for (const Total &t : totals) {
        for (int c = 0; c < m_r.columns.size(); ++c) {
            const Column &col = m_r.columns.at(c);
            if (col.field.compare(t.field, Qt::CaseInsensitive) != 0)
                continue;
            const QString format =
                !t.format.isEmpty() || t.aggregate == Aggregate::Count ? t.format : col.format;
            texts[c] = formatValue(aggregate(t, m_r.rows, rows), format);
            first = std::min(first, c);
        }
    }
    QList<Cell> cells;
    if (first > 0)
        cells << Cell{m_x.at(0), m_x.at(first), caption, Align::Center};
    else if (first == 0)
        texts[0] = caption + QLatin1Char(' ') + texts.at(0); // no room of its own
    for (int c = std::max(first, 0); c < m_r.columns.size(); ++c)
        cells << Cell{m_x.at(c), m_x.at(c + 1), texts.at(c), m_r.columns.at(c).align};
    b.height = cellsRow(b, cells, m_r.rowHeight, m_r.rowPoints, false);
    b.line(0, b.height, m_x.last(), b.height);
    return b;
}

// A caption row (heading) or one sub-row of a detail row, indented under it.
Block Builder::subRow(const SubTable &s, const QList<double> &x, int row, bool heading, bool last)
{
    Block b;
    b.table = true;
    b.keepWithNext = heading;
    QList<Cell> cells;
    for (int c = 0; c < s.columns.size(); ++c) {
        const Column &col = s.columns.at(c);
        cells << Cell{x.at(c), x.at(c + 1), heading ? col.caption : cellText(col, s.rows, row),
                      heading ? Align::Center : col.align};
    }
    const double lh = m_ts.lineHeight(s.points, false);
    const double titleWidth = x.first() - 2 * kPadX;
    const QStringList title = heading && !s.title.isEmpty() ? m_ts.wrap(s.title, titleWidth, s.points, false) : QStringList();
    b.height = cellsRow(b, cells, std::max(1, int(title.size())) * lh + 2 * kPadY, s.points, false);
    placeLines(b, QRectF(kPadX, 0, titleWidth, b.height), title, s.points, false, Align::Center);
    const double right = m_x.last();
    b.line(0, 0, 0, b.height);
    b.line(right, 0, right, b.height);
    b.line(last ? 0 : x.first(), b.height, right, b.height);
    return b;
}

QList<Block> Builder::body()
{
    QList<Block> out;
    const RowSet &rows = m_r.rows;
    const int levels = int(m_r.groups.size());
    if (rows.isEmpty() && !m_r.columns.isEmpty()) {
        Block empty;
        empty.table = true; // an empty report still shows its heading
        out << empty;
    }

    QList<QHash<QString, QList<int>>> subIndex;
    QList<QList<double>> subX;
    for (const SubTable &s : m_r.subs) {
        subIndex << s.childIndex();
        subX << edges(s.columns, std::min<double>(s.indent, m_w), m_x.last(), true);
    }

    QList<QList<int>> groupRows(levels);
    QList<int> allRows;
    QList<int> repeating(levels, -1); // per level, the header of an open group that repeats
    auto closeGroups = [&](int from) {
        for (int g = levels - 1; g >= from; --g) {
            const Group &group = m_r.groups.at(g);
            if (!group.totals.isEmpty())
                out << totalsRow(group.totals, group.totalsCaption, groupRows.at(g));
            groupRows[g].clear();
        }
    };

    for (int r = 0; r < rows.size(); ++r) {
        int opened = r == 0 ? 0 : levels;
        for (int g = 0; r > 0 && g < levels; ++g) {
            const QString &f = m_r.groups.at(g).field;
            if (keyText(rows.value(r, f)) != keyText(rows.value(r - 1, f))) {
                opened = g;
                break;
            }
        }
        if (r > 0)
            closeGroups(opened);
        bool pendingBreak = false;
        for (int g = opened; g < levels; ++g) {
            const Group &group = m_r.groups.at(g);
            pendingBreak = pendingBreak || (group.newPage && r > 0);
            repeating[g] = -1;
            if (group.header.isEmpty())
                continue;
            out << groupHeader(group, r);
            out.last().breakBefore = pendingBreak;
            pendingBreak = false;
            if (group.repeatHeader)
                repeating[g] = int(out.size()) - 1;
        }
        int carry = -1;
        for (int h : std::as_const(repeating))
            carry = h >= 0 ? h : carry;

        const qsizetype firstOfRow = out.size();
        out << detailRow(r);
        out.last().breakBefore = pendingBreak;
        for (int s = 0; s < m_r.subs.size(); ++s) {
            const SubTable &sub = m_r.subs.at(s);
            const QList<int> kids = subIndex.at(s).value(sub.masterKey(rows, r));
            if (kids.isEmpty())
                continue;
            out[out.size() - 1].keepWithNext = true;
            if (sub.heading)
                out << subRow(sub, subX.at(s), -1, true, false);
            for (int k = 0; k < kids.size(); ++k)
                out << subRow(sub, subX.at(s), kids.at(k), false, k + 1 == kids.size());
        }
        for (qsizetype i = firstOfRow; i < out.size(); ++i)
            out[i].carry = carry;
        for (int g = 0; g < levels; ++g)
            groupRows[g] << r;
        allRows << r;
    }
    if (!rows.isEmpty())
        closeGroups(0);
    if (!m_r.totals.isEmpty())
        out << totalsRow(m_r.totals, m_r.totalsCaption, allRows);
    if (!m_r.reportFooter.isEmpty())
        out << band(m_r.reportFooter, rows, 0);
    return out;
}

} // namespace

QFont reportFont(double points, bool bold)
{
    QFont f(kReportFont);
    f.setPixelSize(qRound(points * kTwipsPerPoint));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString Page::text() const
{
    QStringList out;
    for (const PageText &t : texts)
        out << t.text;
    return out.join(QLatin1Char('\n'));
}

QList<Page> layoutPages(const Report &report)
{
    const QPageLayout layout = report.page.pageLayout();
    return layoutPages(report, QSizeF(paperWidthTwips(layout), paperHeightTwips(layout)));
}

QList<Page> layoutPages(const Report &report, const QSizeF &paper)
{
    const Margins &m = report.page.margins;
    Builder b(report, report.effectiveWidth(int(paper.width())));
    const Block reportHeader = b.band(report.reportHeader, report.rows, 0);
    const Block pageHeader = b.band(report.pageHeader, report.rows, 0);
    const Block pageFooter = b.band(report.pageFooter, report.rows, 0);
    const Block heading = b.heading();
    const QList<Block> body = b.body();
    const double footTop = paper.height() - m.bottom - pageFooter.height;

    QList<Page> pages;
    QList<QList<int>> numbered; // per page, texts with page numbers
    double y = 0;
    bool headingOnPage = false, headingEver = false, bodyEmpty = true;

    auto put = [&](int page, const Block &blk, double top) {
        Page &p = pages[page];
        for (int i = 0; i < blk.texts.size(); ++i) {
            if (blk.numbered.contains(i))
                numbered[page] << int(p.texts.size());
            PageText t = blk.texts.at(i);
            t.box.translate(m.left, top);
            p.texts << t;
        }
        for (PageLine l : blk.lines) {
            l.line.translate(m.left, top);
            p.lines << l;
        }
    };
    auto append = [&](const Block &blk) {
        put(int(pages.size()) - 1, blk, y);
        y += blk.height;
    };
    auto newPage = [&] {
        pages.append(Page());
        numbered.append(QList<int>());
        y = m.top;
        if (pages.size() == 1)
            append(reportHeader);
        append(pageHeader);
        headingOnPage = false;
        bodyEmpty = true;
    };
    auto wantsHeading = [&](const Block &blk) {
        return blk.table && !report.columns.isEmpty() && !headingOnPage && (report.repeatHeading || !headingEver);
    };

    newPage();
    for (int i = 0; i < body.size();) {
        // blocks that keep with the next one go to the same page
        int j = i;
        double h = 0;
        bool headed = false;
        for (;; ++j) {
            const Block &blk = body.at(j);
            if (!headed && wantsHeading(blk)) {
                h += heading.height;
                headed = true;
            }
            h += blk.height;
            if (!blk.keepWithNext || j + 1 == body.size())
                break;
        }
        if (!bodyEmpty && (body.at(i).breakBefore || y + h > footTop))
            newPage();
        for (int k = i; k <= j; ++k) {
            const Block &blk = body.at(k);
            const double need = blk.height + (wantsHeading(blk) ? heading.height : 0);
            if (!bodyEmpty && y + need > footTop)
                newPage();
            if (wantsHeading(blk)) {
                append(heading);
                headingOnPage = headingEver = true;
            }
            if (bodyEmpty && blk.carry >= 0)
                append(body.at(blk.carry)); // the page begins inside a group: its header again
            append(blk);
            bodyEmpty = false;
        }
        i = j + 1;
    }

    const QString count = QString::number(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        put(p, pageFooter, footTop);
        for (int t : std::as_const(numbered.at(p))) {
            QString &s = pages[p].texts[t].text;
            s.replace(QLatin1String("%p"), QString::number(p + 1)).replace(QLatin1String("%P"), count);
        }
    }
    return pages;
}

} // namespace qorva::report
