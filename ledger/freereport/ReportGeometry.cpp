/*
 * Turns a stored free report into positions and sizes in twips. Margins and fonts are read from
 * the report's columns, and column widths come from the byte lengths of captions and values. The
 * titles, page number, headings, data cells, footers and footnote are then stacked into the
 * header, row, page footer and report footer lists. A Reader wraps the report so that any Null
 * read where a value is needed marks the whole layout failed; this is checked once the heading and
 * body fonts are read and again at the end. When the caller supplies measures for text height and
 * single-line fit, they replace the built-in estimates.
 */
#include "freereport/ReportGeometry.h"

#include "core/Gbk.h"

#include <cmath>

namespace qorva::ledger {

namespace {

// Converts millimetres to twips; twips() rounds the product, so 20 mm gives 1134.
constexpr double kTwipsPerMm = 56.7;
constexpr int kTitleTop = 15; // title one's place in the page header

int twips(const QVariant &mm)
{
    return wholeEven(mm.toDouble() * kTwipsPerMm);
}

// Reads the layout's values; a Null where a value is needed marks the layout failed.
class Reader {
public:
    explicit Reader(const FreeReport &r) : m_r(r) {}

    // Records a Null instead of stopping, so many columns can be read and failed() tested once
    // afterwards.
    QVariant need(const QString &column)
    {
        const QVariant v = m_r.value(column);
        if (v.isNull())
            m_null = true;
        return v;
    }
    // These two never mark failure: a Null flag counts as off and a Null text as empty.
    bool flag(const QString &column) { return m_r.value(column).toInt() != 0; }
    QString text(const QString &column) { return m_r.value(column).toString(); }
    bool failed() const { return m_null; }

    // The font, size, style and alignment of an element whose columns begin with `prefix`
    // ("Cap1" gives Cap1Font, Cap1FontSize, Cap1FontStyle, Cap1Align). `align` empty: the
    // element has its own fixed alignment.
    PlacedText element(const QString &name, const QString &font, const QString &size, const QString &style,
                       const QString &align, QStringList *warnings)
    {
        PlacedText t;
        t.name = name;
        // Font and size must be present. An unknown style keeps regular text and only adds a
        // warning.
        t.font = need(font).toString();
        t.size = need(size).toDouble();
        const std::optional<FontStyle> s = fontStyle(text(style));
        if (s)
            t.style = *s;
        else
            *warnings << kBadFontStyle;
        if (!align.isEmpty()) {
            const std::optional<int> a = alignmentCode(need(align).toString());
            // An unknown alignment is warned about only when its value was not Null, because a
            // Null has already failed the layout. In either case the alignment falls back to 0,
            // left.
            if (!a && !failed())
                *warnings << kBadAlignment;
            t.align = a.value_or(0);
        }
        return t;
    }

private:
    const FreeReport &m_r;
    bool m_null = false;
};

} // namespace

int wholeEven(double v)
{
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

int columnWidth(int captionBytes, std::optional<int> valueBytes, double headSize, double bodySize)
{
    // Example: an 8-byte caption at heading size 9 gives whole(5)·9·20 = 900. An 11-byte value at
    // body size 10 gives whole(6.5)=6, so 6·10·20 = 1200, and the wider 1200 wins.
    const int heading = wholeEven(captionBytes / 2.0 + 1) * wholeEven(headSize) * 20;
    const int widest = valueBytes ? wholeEven(*valueBytes / 2.0 + 1) * wholeEven(bodySize) * 20 : 0;
    return std::max(heading, widest);
}

int lineLeft(const QString &tableAlign, int printableWidth, int tableWidth)
{
    // Example: W 10000 and T 7001 give 2999/2 = 1499.5, which rounds to 1500.
    if (tableAlign == QStringLiteral("居中"))
        return wholeEven((printableWidth - tableWidth) / 2.0);
    if (tableAlign == QStringLiteral("右对齐"))
        return printableWidth - tableWidth;
    return 0;
}

std::optional<int> alignmentCode(const QString &text)
{
    if (text == QStringLiteral("左对齐"))
        return 0;
    if (text == QStringLiteral("右对齐"))
        return 1;
    if (text == QStringLiteral("居中"))
        return 2;
    return std::nullopt;
}

std::optional<FontStyle> fontStyle(const QString &text)
{
    if (text == QStringLiteral("规则"))
        return FontStyle{false, false};
    if (text == QStringLiteral("斜体"))
        return FontStyle{false, true};
    if (text == QStringLiteral("粗体"))
        return FontStyle{true, false};
    // Bold-italic is accepted with its two words in either order.
    if (text == QStringLiteral("粗斜体") || text == QStringLiteral("斜粗体"))
        return FontStyle{true, true};
    return std::nullopt;
}

QString pageNumberText(const QVariant &pageStyle)
{
    const QString s = pageStyle.toString();
    if (s == QStringLiteral("第#页"))
        return QStringLiteral("第%p页");
    if (s == QStringLiteral("第#页共#页"))
        return QStringLiteral("第%p页 共%P页");
    return QStringLiteral("%p");
}

QString footnoteText(const QVariant &footnoteStyle, qint64 count, const QString &date)
{
    const QString s = footnoteStyle.toString();
    if (s == QStringLiteral("统计记录"))
        return QStringLiteral("共") + QString::number(count) + QStringLiteral("台");
    if (s == QStringLiteral("插入日期"))
        return QStringLiteral("日期：") + date;
    if (s == QStringLiteral("统计记录插入日期"))
        return QStringLiteral("共") + QString::number(count) + QStringLiteral("台 日期：") + date;
    return {};
}

QString lineTooWideMessage(const QString &line)
{
    return line + QStringLiteral("的宽度超过了报表的宽度，将被忽略！");
}

std::optional<FreeReportLayout> layoutFreeReport(const FreeReport &r, const LayoutInput &in, QString *error)
{
    // Writes the reason only when the caller passed somewhere to put it.
    auto fail = [&](const QString &why) -> std::optional<FreeReportLayout> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    Reader rd(r);
    FreeReportLayout out;
    // All four margins are needed values. A Null among them is only acted on at the check after
    // the fonts are read.
    out.leftMargin = twips(rd.need(QStringLiteral("LeftMargin")));
    out.rightMargin = twips(rd.need(QStringLiteral("RightMargin")));
    out.topMargin = twips(rd.need(QStringLiteral("TopMargin")));
    out.bottomMargin = twips(rd.need(QStringLiteral("BottomMargin")));
    const double widthAdd = rd.need(QStringLiteral("WidthAdd")).toDouble() * kTwipsPerMm;
    out.grid = rd.need(QStringLiteral("Grid")).toInt() != 0;
    out.printableWidth = in.paperWidth - out.rightMargin - out.leftMargin;
    const QVariant hw = r.value(QStringLiteral("hwscale"));
    // hwscale divided by 100 gives the number of text lines a heading or row is tall. A Null gives
    // 1, 200 gives 2, 150 rounds to 2 and 250 also rounds to 2.
    const int rows = hw.isNull() ? 1 : wholeEven(hw.toDouble() / 100);
    // Extra twips added to the heading and row heights and used as the cell's top offset; a Null
    // gives 0.
    const int drop = wholeEven(r.value(QStringLiteral("chardown")).toDouble());

    QStringList &warn = out.warnings;
    const PlacedText head = rd.element({}, QStringLiteral("HeadFont"), QStringLiteral("HeadFontSize"),
                                       QStringLiteral("HeadFontStyle"), QStringLiteral("HeadAlign"), &warn);
    const PlacedText body = rd.element({}, QStringLiteral("BodyFont"), QStringLiteral("BodyFontSize"),
                                       QStringLiteral("BodyFontStyle"), QStringLiteral("BodyAlign"), &warn);
    // Checked here, before any width or height is worked out, because all of them depend on these
    // two sizes.
    if (rd.failed())
        return fail(kNullUsed);
    const auto height = [&](const PlacedText &t) {
        // The default estimate: a 9-point font gives 9·20·1.3 = 234 twips.
        return in.textHeight ? in.textHeight(t) : wholeEven(t.size * 20 * 1.3);
    };
    // The measured height of one character in the face. The width is made huge so that a caller's
    // measure never wraps it. This serves as the floor for heading and row heights.
    const auto line = [&](const PlacedText &face) {
        PlacedText t = face;
        t.text = QStringLiteral("中");
        t.width = 1 << 20;
        return height(t);
    };

    // The table: one heading and one cell per printed field, each as wide as its caption or its
    // widest value, side by side.
    QList<int> widths;
    for (int i = 0; i < r.fields.size(); ++i) {
        const int k = r.fields.at(i);
        // Captions are indexed by catalogue position, not by print order. An out-of-range position
        // gives an empty caption, whose width is the "+1" alone.
        const QString caption = k >= 0 && k < r.captions.size() ? r.captions.at(k) : QString();
        const std::optional<int> bytes = i < in.valueBytes.size() ? in.valueBytes.at(i) : std::nullopt;
        // WidthAdd is millimetres per column, already in twips, and is added before the sum is
        // rounded.
        widths << wholeEven(columnWidth(gbkLength(caption), bytes, head.size, body.size) + widthAdd);
        out.tableWidth += widths.last();
    }
    // Fails before any title is placed. A table exactly W wide still fits.
    if (out.printableWidth - out.tableWidth < 0)
        return fail(kTableTooWide);
    out.left = lineLeft(r.value(QStringLiteral("TableAlign")).toString(), out.printableWidth, out.tableWidth);
    auto across = [&](PlacedText t, const QString &text, int top) {
        t.text = text;
        t.left = out.left;
        t.top = top;
        t.width = out.tableWidth;
        t.height = height(t);
        return t;
    };
    // A title or footer stands on one line as wide as the table; a wider one is left out.
    const auto fits = [&](PlacedText t, const QString &text, const QString &line) {
        t.text = text;
        t.width = out.tableWidth;
        // The default test allows half the size per byte: a 20-byte title at 16 points needs
        // 10·16·20 = 3200 twips.
        if (in.oneLine ? in.oneLine(t) : gbkLength(text) / 2.0 * t.size * 20 <= t.width)
            return true;
        // Layout goes on; only the message for the dropped line is kept.
        out.linesLeftOut << lineTooWideMessage(line);
        return false;
    };

    // Above the table, one below the other: title one, title two, then after the spacing the
    // page number right above the headings.
    int y = kTitleTop;
    bool titled = false;
    QString cap1 = rd.text(QStringLiteral("Cap1Text"));
    QString cap2 = rd.text(QStringLiteral("Cap2Text"));
    std::optional<PlacedText> title1, title2;
    if (!cap1.isEmpty()) {
        title1 = rd.element(QStringLiteral("lblHeader1"), QStringLiteral("Cap1Font"), QStringLiteral("Cap1FontSize"),
                            QStringLiteral("Cap1FontStyle"), QStringLiteral("Cap1Align"), &warn);
        // Fit is tried only when reading the font did not fail, so a Null font does not also
        // report the line as too wide. Clearing the text makes the placement below skip the title.
        if (!rd.failed() && !fits(*title1, cap1, QStringLiteral("标题一")))
            cap1.clear();
    }
    if (!cap2.isEmpty()) {
        title2 = rd.element(QStringLiteral("lblHeader2"), QStringLiteral("Cap2Font"), QStringLiteral("Cap2FontSize"),
                            QStringLiteral("Cap2FontStyle"), QStringLiteral("Cap2Align"), &warn);
        if (!rd.failed() && !fits(*title2, cap2, QStringLiteral("标题二")))
            cap2.clear();
    }
    // Titles are placed only after both have been tested, so the Cap1ToCap2 spacing is added only
    // when title two will also print.
    if (!cap1.isEmpty()) {
        out.header << across(*title1, cap1, y);
        y += out.header.last().height;
        if (!cap2.isEmpty())
            y += twips(r.value(QStringLiteral("Cap1ToCap2")));
        titled = true;
    }
    if (!cap2.isEmpty()) {
        out.header << across(*title2, cap2, y);
        y += out.header.last().height;
        titled = true;
    }
    // The spacing before the table applies only when at least one title was printed.
    if (titled)
        y += twips(r.value(QStringLiteral("Cap2ToTblTop")));
    if (rd.flag(QStringLiteral("ispage"))) {
        PlacedText t = rd.element(QStringLiteral("lblpagecode"), QStringLiteral("pagefont"),
                                  QStringLiteral("pagefontsize"), QStringLiteral("pagefontstyle"), {}, &warn);
        // The page number is always right-aligned; its element reads no alignment column.
        t.align = 1;
        out.header << across(t, pageNumberText(r.value(QStringLiteral("pagestyle"))), y);
        y += out.header.last().height;
    }
    // With no title and no page number, the headings start at top 0 rather than at kTitleTop.
    out.headTop = titled || rd.flag(QStringLiteral("ispage")) ? y : 0;
    // Example: 2 lines at heading size 9 give 2·180 = 360, which beats a measured line of 234, so
    // the height is 360 plus drop.
    out.headHeight = std::max(rows * wholeEven(head.size * 20), line(head)) + drop;
    // Here the whole product is rounded once, whereas the heading rounds each line's size first.
    out.rowHeight = std::max(wholeEven(rows * body.size * 20), line(body)) + drop;
    int x = out.left;
    for (int i = 0; i < r.fields.size(); ++i) {
        const int k = r.fields.at(i);
        const QString caption = k >= 0 && k < r.captions.size() ? r.captions.at(k) : QString();
        PlacedText h = head;
        // Labels and cells are numbered from 1 in print order, so Label3 heads Text3.
        h.name = QStringLiteral("Label%1").arg(i + 1);
        h.text = caption;
        h.left = x;
        h.top = out.headTop;
        h.width = widths.at(i);
        h.height = out.headHeight;
        out.header << h;
        PlacedText c = body;
        c.name = QStringLiteral("Text%1").arg(i + 1);
        // Each cell is bound to the result column by its caption, which is the alias the select
        // list gives the field.
        c.field = caption;
        c.left = x;
        // Inside the row band the cell starts at drop and is rowHeight minus drop tall, so drop
        // stays as space above the text.
        c.top = drop;
        c.width = widths.at(i);
        c.height = out.rowHeight - drop;
        out.cells << c;
        x += widths.at(i);
    }
    out.headerHeight = out.headTop + out.headHeight;

    // Below every page: footer one, then after its spacing footer two.
    const QString foot1 = rd.text(QStringLiteral("Foot1Text"));
    const QString foot2 = rd.text(QStringLiteral("Foot2Text"));
    int f = 0;
    if (!foot1.isEmpty()) {
        PlacedText t =
            rd.element(QStringLiteral("lblFooter1"), QStringLiteral("Foot1Font"), QStringLiteral("Foot1FontSize"),
                       QStringLiteral("Foot1FontStyle"), QStringLiteral("Foot1Align"), &warn);
        if (!rd.failed() && fits(t, foot1, QStringLiteral("页脚一"))) {
            // Footers are placed from 0 within their own band. Footer two's spacing is added only
            // when footer one was printed (f above 0).
            out.pageFooter << across(t, foot1, 0);
            f = out.pageFooter.last().height;
        }
    }
    if (!foot2.isEmpty()) {
        PlacedText t =
            rd.element(QStringLiteral("lblFooter2"), QStringLiteral("Foot2Font"), QStringLiteral("Foot2FontSize"),
                       QStringLiteral("Foot2FontStyle"), QStringLiteral("Foot2Align"), &warn);
        if (!rd.failed() && fits(t, foot2, QStringLiteral("页脚二"))) {
            if (f > 0)
                f += twips(r.value(QStringLiteral("Foot2ToFoot1")));
            out.pageFooter << across(t, foot2, f);
            f += out.pageFooter.last().height;
        }
    }
    out.pageFooterHeight = f;

    // After the last row: the footnote, right-aligned.
    if (rd.flag(QStringLiteral("isjiao"))) {
        const QVariant style = r.value(QStringLiteral("jiaostyle"));
        PlacedText t = rd.element(
            style.toString() == QStringLiteral("插入日期") ? QStringLiteral("lbldate") : QStringLiteral("lbltaishu"),
            QStringLiteral("jiaofont"), QStringLiteral("jiaofontsize"), QStringLiteral("jiaofontstyle"), {}, &warn);
        t.align = 1;
        const QString text = footnoteText(style, in.rowCount, in.date);
        // An unknown style yields no text and places nothing, but its font has already been read,
        // so a Null font still fails the layout.
        if (!text.isEmpty())
            out.reportFooter << across(t, text, 0);
    }
    // This second check covers Nulls read for the title, footer, page number and footnote fonts
    // after the first check.
    if (rd.failed())
        return fail(kNullUsed);
    return out;
}

} // namespace qorva::ledger
