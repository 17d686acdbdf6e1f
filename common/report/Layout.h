#pragma once
#include "report/Report.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace qorva::report {

// One line of text on a page, in twips from the paper's top-left corner; it is drawn aligned
// in its box without being cut.
struct PageText {
    QRectF box;
    QString text;
    double points = 10.5;
    bool bold = false;
    Align align = Align::Left;
};

struct PageLine {
    QLineF line;
    double weight = 0.5; // points
};

struct Page {
    QList<PageText> texts;
    QList<PageLine> lines;
    // Every text of the page in the order it was placed, one line each (for tests and search).
    QString text() const;
};

// Lays the report out on paper of the given size in twips: bands, heading and rows flow down the
// pages, long texts wrapped in their cells, page numbers filled in. Pure: no paint device.
QList<Page> layoutPages(const Report &report, const QSizeF &paperTwips);
// The same on the report's own paper.
QList<Page> layoutPages(const Report &report);

// The face of the reports at a size in points, measured in twips (pixel size = twips).
QFont reportFont(double points, bool bold);

} // namespace qorva::report
