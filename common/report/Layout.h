#pragma once
#include "report/Report.h"
#include "report/Typesetter.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace qorva::report {

// One line of text on a page, in twips from the paper's top-left corner; it is drawn aligned
// in its box without being cut.
struct PageText {
    QRectF box;
    QString text;
    double points = 10.5;
    bool bold = false;
    Align align = Align::Left;
    bool italic = false;
    QString family = {}; // empty: the report face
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

// Hears how far the page index has come (rows done of all rows); false stops it.
using LayoutProgress = std::function<bool(int done, int total)>;

// A report laid out on paper of the given size in twips: bands, heading and rows flow down the
// pages, long texts wrapped in their cells, page numbers filled in. Making it lays the rows out
// into a light page index (the height of every row's piece and where each page begins) in one
// pass; a page's texts and lines are made only when page() asks for it, so a report of
// thousands of pages keeps only one page in memory at a time. The report must outlive it and
// stay unchanged. Pure: no paint device.
class ReportPages {
public:
    ReportPages(const Report &report, const QSizeF &paperTwips, const LayoutProgress &progress = {});
    explicit ReportPages(const Report &report); // on the report's own paper
    ~ReportPages();
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    int count() const;
    QSizeF paper() const;
    bool complete() const; // false when the progress stopped the index
    Page page(int index) const;

private:
    class Index;
    friend QList<Page> layoutPages(const Report &report, const QSizeF &paperTwips);
    std::unique_ptr<Index> m_index;
};

// Every page at once, laid out in one run from the first page to the last (each page going on
// where the one before it ended): for small reports, and to check the page index against.
QList<Page> layoutPages(const Report &report, const QSizeF &paperTwips);
// The same on the report's own paper.
QList<Page> layoutPages(const Report &report);

} // namespace qorva::report
