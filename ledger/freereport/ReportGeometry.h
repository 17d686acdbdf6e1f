#pragma once
#include "freereport/FreeReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace qorva::ledger {

// The layout of a free report on the page, in twips (1/1440 inch; a millimetre is 56.7), worked
// out from its definition: the printable width W (paper less the report's margins), the table
// of the printed fields at its widths, and the lines above, beside and below it.

// Rounding to a whole number with halves to the even neighbour.
int wholeEven(double v);

// The width of a printed column: the caption's width in the heading's size, or the widest value's
// in the body's size when wider. A text of b bytes (code page 936) is whole(b / 2 + 1) × whole(size)
// × 20 twips wide; `valueBytes` is the byte length of the longest value that is not Null (nothing
// when every value is Null).
int columnWidth(int captionBytes, std::optional<int> valueBytes, double headSize, double bodySize);

// Where a line T wide stands in the width W: "左对齐" 0, "居中" (W − T) / 2, "右对齐" W − T; any
// other value leaves it at 0.
int lineLeft(const QString &tableAlign, int printableWidth, int tableWidth);

// "左对齐" 0, "右对齐" 1, "居中" 2; nothing for any other text.
std::optional<int> alignmentCode(const QString &text);
inline const QString kBadAlignment = QStringLiteral("对齐设置错误！");

struct FontStyle {
    bool bold = false;
    bool italic = false;
};
// "规则", "斜体", "粗体", "粗斜体" and "斜粗体"; nothing for any other text.
std::optional<FontStyle> fontStyle(const QString &text);
inline const QString kBadFontStyle = QStringLiteral("字体样式错误！");

// The page number by its style, "%p" standing for the page and "%P" for the number of pages:
// "#" and any unknown style the bare number, "第#页" and "第#页共#页".
QString pageNumberText(const QVariant &pageStyle);
// The footnote by its style: "统计记录" "共 n 台", "插入日期" "日期：" and the date, both for
// "统计记录插入日期"; an empty text for any other style.
QString footnoteText(const QVariant &footnoteStyle, qint64 count, const QString &date);

// One text of the report: a title, footer, heading, page number or footnote, or (with `field`
// set) the cell of a printed field in every row.
struct PlacedText {
    QString name; // the label of the report ("lblHeader1", "Label3", "Text3", ...)
    QString text;
    QString field; // a data cell: the result column it shows
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString font;
    double size = 9;
    FontStyle style;
    int align = 0; // 0 left, 1 right, 2 centre
};

// The report laid out: texts of the page header (titles, page number, headings), the data cells
// of a row, the page footer and the report footer, all in twips from the report's left edge,
// which stands at the left margin.
struct FreeReportLayout {
    int printableWidth = 0; // W
    int tableWidth = 0;     // T
    int left = 0;           // where the table and every line stand within W
    int leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    bool grid = false;
    int headTop = 0;
    int headHeight = 0;
    int rowHeight = 0; // h
    QList<PlacedText> header;
    QList<PlacedText> cells;
    int headerHeight = 0;
    QList<PlacedText> pageFooter;
    int pageFooterHeight = 0;
    QList<PlacedText> reportFooter;
    QStringList warnings; // style and alignment texts the report does not know, in the order met
    // A title or footer wider than the table is left out, each with its message (kPreviewError),
    // in the order title one, title two, footer one, footer two.
    QStringList linesLeftOut;
};

// The message of a title or footer left out for its width ("标题一", "标题二", "页脚一", "页脚二").
QString lineTooWideMessage(const QString &line);
inline const QString kPreviewError = QStringLiteral("预览错误");

// What the layout needs besides the definition: the paper's width, the byte length of the
// longest value of each printed field (nothing: all Null), the number of rows, today's date as
// printed, the height a text takes in its font, broken into lines of its width (none given:
// one line of 1.3 times its size), and whether a text stays on one line of its width in its font
// (none given: when half its size for each byte of code page 936 is no wider).
struct LayoutInput {
    int paperWidth = 0;
    QList<std::optional<int>> valueBytes;
    qint64 rowCount = 0;
    QString date;
    std::function<int(const PlacedText &text)> textHeight;
    std::function<bool(const PlacedText &text)> oneLine;
};

// The layout of `r`. Nothing when the report cannot be laid out, `error` saying why: a Null where
// a number or text is needed ("94无效使用 Null"), or a table wider than W (kTableTooWide). A
// title or footer that does not fit on one line as wide as the table is not printed: the report
// goes without that line and says so (linesLeftOut).
std::optional<FreeReportLayout> layoutFreeReport(const FreeReport &r, const LayoutInput &in, QString *error = nullptr);
inline const QString kTableTooWide = QStringLiteral(
    "表宽超出了打印机的有效打印宽度，预览将被终止，建议选择更宽的打印纸，或在减少打印字段或字段列宽后重试！");
inline const QString kNullUsed = QStringLiteral("94无效使用 Null");

} // namespace qorva::ledger
