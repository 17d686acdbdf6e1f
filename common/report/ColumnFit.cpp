#include "report/ColumnFit.h"

#include "report/Format.h"
#include "report/Typesetter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qorva::report {

namespace {

constexpr double kSlack = 0.985; // the wrap's room is this share of the cell's inner width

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

} // namespace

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
                     const TextFace &face)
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
        bool words = true;
        auto look = [&](const QVariant &v) {
            const QString text = formatValue(v, col.format);
            if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
                broken[i] = true;
                words = false;
                return;
            }
            if (words && !isNumber(v) && !isOneWord(text))
                words = false;
            widest[i] = std::max(widest.at(i), ts.width(text, points, face));
        };
        if (col.compute) {
            for (int r = 0; r < rows.size(); ++r)
                look(col.compute(rows, r));
        } else {
            rows.forEachValue(rows.column(col.field), look);
        }
        oneLine[i] = w.at(i) > 0 && !broken.at(i) && (col.fit == Fit::OneLine || (col.fit == Fit::Auto && words));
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
            if (shortfall.at(i) <= 0.5)
                continue;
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
    // Columns whose every value stands on one line at the width and face they got.
    fit.single = QList<bool>(n, false);
    for (int i = 0; i < n; ++i)
        fit.single[i] = !broken.at(i) && w.at(i) > 0 && cellNeed(widest.at(i) * fit.points.at(i) / points) <= w.at(i);
    return fit;
}

} // namespace qorva::report
