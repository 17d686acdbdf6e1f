#pragma once
#include "report/Report.h"

#include <QList>

namespace qorva::report {

class Typesetter;

// Inner margins of a table cell, twips.
inline constexpr double kCellPadX = 60;
inline constexpr double kCellPadY = 45;

// Where the columns of a table stand and the face each one's values are set in.
struct ColumnFit {
    QList<double> x;      // the edges: x[c] to x[c + 1] is column c
    QList<double> points; // per column
    QList<bool> single;   // per column: every value fits on one line, and is set without wrapping
};

// True for a value that reads as one word: a figure, a date, an equipment number, a model or a
// size ("H32-00015", "Φ400×1000", "￥3,596,960.60"); false for a text with blanks
// or Chinese characters, which may wrap.
bool isOneWord(const QString &text);

// What one look over a column's values finds: the width of its widest value as printed at
// `points`, whether every value is a number or reads as one word, and whether a value holds a
// line break (which takes the column out of the one-word ones; such a value is not measured).
struct ColumnMeasure {
    double widest = 0;
    bool words = true;
    bool broken = false;
    bool operator==(const ColumnMeasure &) const = default;
};

// The measure of a column from the values it holds, each distinct value once (a column of texts
// by its entries), and a column of figures by its smallest and largest value, whose printed
// forms are the widest where the face's digits are all alike wide.
ColumnMeasure measureColumn(const Column &column, const RowSet &rows, double points, Typesetter &ts,
                            const TextFace &face = {});
// The same measure from every row's printed cell, one by one: what the other is checked against.
ColumnMeasure measureEveryRow(const Column &column, const RowSet &rows, double points, Typesetter &ts,
                              const TextFace &face = {});

using ColumnMeasurer = ColumnMeasure (*)(const Column &column, const RowSet &rows, double points, Typesetter &ts,
                                         const TextFace &face);

// The columns spread over `left` to `right` (their designed widths kept in proportion when
// `stretch`, else as designed from `left`), then fitted to their values in one pass over the
// rows: a column whose values are all one word (or that is marked OneLine) gets the width of
// its widest value and of its totals' figures, first from the room other such columns do not
// need, then by setting it in a smaller face down to `floorPoints`, and only then from the
// text columns, which wrap. Each column is measured by `measure`, its values in `face`, the face the
// rows are set in.
ColumnFit fitColumns(const QList<Column> &columns, const RowSet &rows, const QList<Total> &totals, double left,
                     double right, bool stretch, double points, double floorPoints, double headPoints, Typesetter &ts,
                     const TextFace &face = {}, ColumnMeasurer measure = &measureColumn);

} // namespace qorva::report
