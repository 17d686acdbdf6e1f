#include "report/ColumnFit.h"

#include "report/Format.h"
#include "report/Typesetter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace qorva::report {

namespace {

constexpr double kSlack = 0.985; // the wrap's room is this share of the cell's inner width
// What a column may lack of the width its widest value needs and still hold it on one line: the
// wrap's room then still passes that value by more than it lacks.
constexpr double kShortEnough = 0.5;

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Width a cell needs to hold `textWidth` on one line.
double cellNeed(double textWidth) { return textWidth / kSlack + 2 * kCellPadX + 1; }

// Adds (sign +1) or takes (sign -1) `amount` to or from the widths, in proportion to `weights`,
// never more than a weight from its column.
void spread(QList<double> &widths, const QList<double> &weights, double amount, double sign)
{
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (sum <= 0 || amount <= 0)
        return;
    const double share = std::min(1.0, amount / sum);
    for (int i = 0; i < widths.size(); ++i)
        widths[i] += sign * weights.at(i) * share;
}

// Takes one value of a column into its measure.
class Look {
public:
    Look(const QString &format, double points, Typesetter &ts, const TextFace &face)
        : m_format(format), m_points(points), m_ts(ts), m_face(face)
    {
    }

    void value(const QVariant &v) { text(formatValue(v, m_format), isNumber(v)); }
    void text(const QString &text, bool number)
    {
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
            m_m.broken = true;
            m_m.words = false;
            return;
        }
        if (m_m.words && !number && !isOneWord(text))
            m_m.words = false;
        m_m.widest = std::max(m_m.widest, m_ts.width(text, m_points, m_face));
    }
    // A figure's text, which is one word without line breaks.
    void figure(QStringView text) { m_m.widest = std::max(m_m.widest, m_ts.width(text, m_points, m_face)); }
    const ColumnMeasure &measure() const { return m_m; }

private:
    const QString &m_format;
    double m_points;
    Typesetter &m_ts;
    const TextFace &m_face;
    ColumnMeasure m_m;
};

// Whether the ten digits are equally wide in the face: then a figure's printed width grows with
// its count of digits and group separators alone.
bool evenDigits(double points, Typesetter &ts, const TextFace &face)
{
    const double zero = ts.width(QStringLiteral("0"), points, face);
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (ts.width(QString(QChar(d)), points, face) != zero)
            return false;
    }
    return true;
}

// The measure of a column of figures from its smallest and largest value: a printed figure is
// the wider the more digits (and group separators) its rounded size needs, a minus sign adding
// to it, so the widest of all is one of the two ends. Empty when that does not hold.
std::optional<ColumnMeasure> figureEnds(const Column &col, const RowSet &rows, int c, double points, Typesetter &ts,
                                        const TextFace &face)
{
    QVariant low, high;
    if (rows.held(c) == RowSet::Held::Wholes) {
        if (formatKind(col.format) != FormatKind::Plain && formatKind(col.format) != FormatKind::Figures)
            return std::nullopt;
        qint64 lo = 0, hi = 0;
        if (!rows.range(c, &lo, &hi))
            return ColumnMeasure{}; // only Null: nothing printed
        low = qlonglong(lo);
        high = qlonglong(hi);
    } else if (rows.held(c) == RowSet::Held::Reals) {
        if (formatKind(col.format) != FormatKind::Figures)
            return std::nullopt; // a real as it is: "0.1" is narrower than "0.25"
        double lo = 0, hi = 0;
        if (!rows.range(c, &lo, &hi))
            return ColumnMeasure{};
        if (!std::isfinite(lo) || !std::isfinite(hi))
            return std::nullopt;
        low = lo;
        high = hi;
    } else {
        return std::nullopt;
    }
    if (!evenDigits(points, ts, face))
        return std::nullopt;
    Look look(col.format, points, ts, face);
    look.value(low);
    look.value(high);
    if (look.measure().broken)
        return std::nullopt;
    return look.measure();
}

} // namespace

ColumnMeasure measureEveryRow(const Column &column, const RowSet &rows, double points, Typesetter &ts, const TextFace &face)
{
    Look look(column.format, points, ts, face);
    for (int r = 0; r < rows.size(); ++r)
        look.value(cellValue(column, rows, r));
    return look.measure();
}

ColumnMeasure measureColumn(const Column &col, const RowSet &rows, double points, Typesetter &ts, const TextFace &face)
{
    if (col.compute)
        return measureEveryRow(col, rows, points, ts, face);
    const int c = rows.column(col.field);
    if (c < 0 || rows.isEmpty())
        return {};
    if (const std::optional<ColumnMeasure> ends = figureEnds(col, rows, c, points, ts, face))
        return *ends;
    Look look(col.format, points, ts, face);
    if (rows.held(c) == RowSet::Held::Reals && col.format.isEmpty()) {
        // a real as it is, written without making a value or a text of it
        char16_t text[kRealTextRoom];
        rows.forEachReal(c, [&](double d) { look.figure(QStringView(text, realKeyText(d, text))); });
        return look.measure();
    }
    if (rows.held(c) == RowSet::Held::Texts && col.format.isEmpty()) {
        // a text prints as it is; Null prints nothing
        rows.forEachText(c, [&](QByteArrayView bytes) { look.text(QString::fromUtf8(bytes), false); });
        return look.measure();
    }
    rows.forEachValue(c, [&](const QVariant &v) { look.value(v); });
    return look.measure();
}

bool isOneWord(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isSpace() || c.category() == QChar::Letter_Other)
            return false; // blanks, Chinese characters, kana, hangul
        if ((u >= 0x3000 && u <= 0x303f) || (u >= 0xff01 && u <= 0xff5e))
            return false; // Chinese punctuation and full-width letters
    }
    return true;
}

ColumnFit fitColumns(const QList<Column> &columns, const RowSet &rows, const QList<Total> &totals, double left,
                     double right, bool stretch, double points, double floorPoints, double headPoints, Typesetter &ts,
                     const TextFace &face, ColumnMeasurer measure)
{
    const int n = int(columns.size());
    ColumnFit fit;
    fit.points = QList<double>(n, points);
    QList<double> w(n);
    double designed = 0;
    for (int i = 0; i < n; ++i)
        designed += w[i] = std::max(0, columns.at(i).width);
    if (stretch && designed > 0) {
        for (double &v : w)
            v *= (right - left) / designed;
    }

    // One look at each value a column holds: whether all are one word, and the widest.
    QList<bool> oneLine(n), broken(n);
    QList<double> widest(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const Column &col = columns.at(i);
        const ColumnMeasure m = measure(col, rows, points, ts, face);
        widest[i] = m.widest;
        broken[i] = m.broken;
        oneLine[i] = w.at(i) > 0 && !m.broken && (col.fit == Fit::OneLine || (col.fit == Fit::Auto && m.words));
    }
    // The figures of the totals under them; a total that is no single word wraps like a text.
    QList<int> all(rows.size());
    std::iota(all.begin(), all.end(), 0);
    for (const Total &t : totals) {
        for (int i = 0; i < n; ++i) {
            const Column &col = columns.at(i);
            if (!oneLine.at(i) || col.field.compare(t.field, Qt::CaseInsensitive) != 0)
                continue;
            const QString format = !t.format.isEmpty() || t.aggregate == Aggregate::Count ? t.format : col.format;
            const QString text = formatValue(aggregate(t, rows, all), format);
            if (isOneWord(text))
                widest[i] = std::max(widest.at(i), ts.width(text, points, face));
        }
    }
    QList<double> need(n, 0.0), shortfall(n, 0.0);
    double deficit = 0;
    for (int i = 0; i < n; ++i) {
        if (oneLine.at(i) && widest.at(i) > 0)
            need[i] = cellNeed(widest.at(i));
        shortfall[i] = std::max(0.0, need.at(i) - w.at(i));
        deficit += shortfall.at(i);
    }

    if (deficit > 0) {
        // 1. The room one-word columns leave beyond their values and caption.
        QList<double> spare(n, 0.0);
        for (int i = 0; i < n; ++i) {
            if (!oneLine.at(i) || shortfall.at(i) > 0)
                continue;
            double caption = 0;
            for (const QString &line : columns.at(i).caption.split(QLatin1Char('\n')))
                caption = std::max(caption, cellNeed(ts.width(line, headPoints, false)));
            spare[i] = std::max(0.0, w.at(i) - std::max(need.at(i), caption));
        }
        const double taken = std::min(deficit, std::accumulate(spare.begin(), spare.end(), 0.0));
        spread(w, spare, taken, -1);
        spread(w, shortfall, taken, +1);

        // 2. A smaller face, down to the floor, for what is still short.
        deficit = 0;
        const double floor = std::min(points, floorPoints > 0 ? floorPoints : points * 0.8);
        for (int i = 0; i < n; ++i) {
            shortfall[i] = std::max(0.0, need.at(i) - w.at(i));
            if (shortfall.at(i) <= kShortEnough) {
                shortfall[i] = 0; // as good as fitted: it asks nothing of the text columns
                continue;
            }
            const double inner = w.at(i) - 2 * kCellPadX - 1;
            double p = std::floor(points * (inner * kSlack / widest.at(i)) * 0.99 * double(kTwipsPerPoint)) / double(kTwipsPerPoint);
            p = std::max(floor, p);
            fit.points[i] = p;
            shortfall[i] = std::max(0.0, cellNeed(widest.at(i) * p / points) - w.at(i));
            deficit += shortfall.at(i);
        }

        // 3. Narrower text columns, down to two characters each.
        if (deficit > 0) {
            QList<double> room(n, 0.0);
            const double least = 2 * ts.width(QStringLiteral("中"), points, face) + 2 * kCellPadX;
            for (int i = 0; i < n; ++i) {
                if (!oneLine.at(i))
                    room[i] = std::max(0.0, w.at(i) - least);
            }
            const double got = std::min(deficit, std::accumulate(room.begin(), room.end(), 0.0));
            spread(w, room, got, -1);
            spread(w, shortfall, got, +1);
        }
    }

    fit.x.reserve(n + 1);
    fit.x << left;
    for (double v : std::as_const(w))
        fit.x << fit.x.last() + v;
    // Columns whose every value stands on one line at the width and face they got. Such a column
    // is set without wrapping: near its room only the exact measure would judge a value, and
    // kerning may make that a little wider than the measure the column was fitted to.
    fit.single = QList<bool>(n, false);
    for (int i = 0; i < n; ++i) {
        fit.single[i] = !broken.at(i) && w.at(i) > 0
                        && cellNeed(widest.at(i) * fit.points.at(i) / points) <= w.at(i) + kShortEnough;
    }
    return fit;
}

} // namespace qorva::report
