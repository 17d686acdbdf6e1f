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
    // Made before the number of pages was known: its "%P" shows kPagesPending.
    bool countPending = false;
    // Every text of the page in the order it was placed, one line each (for tests and search).
    QString text() const;
};

// What "%P" shows on a page made while the number of pages is still being counted.
inline const QString kPagesPending = QStringLiteral("…");

// Hears how far the page index has come (rows done of all rows); false stops it.
using LayoutProgress = std::function<bool(int done, int total)>;

// A report laid out on paper of the given size in twips: bands, heading and rows flow down the
// pages, long texts wrapped in their cells, page numbers filled in. Making it lays the rows out
// into a light page index (the height of every row's piece and where each page begins); a
// page's texts and lines are made only when page() asks for it, so a report of thousands of
// pages keeps only one page in memory at a time. Rows of one height (no text of theirs wraps)
// are neither measured one by one nor kept in the index. The report must outlive it and stay
// unchanged. Pure: no paint device.
class ReportPages {
public:
    // The whole index at once.
    ReportPages(const Report &report, const QSizeF &paperTwips, const LayoutProgress &progress = {});
    explicit ReportPages(const Report &report); // on the report's own paper
    // The index as far as the first page; more() and finish() build the rest, so a preview shows
    // the first page while the others are still being counted.
    enum FirstPageOnly { FirstPage };
    ReportPages(const Report &report, const QSizeF &paperTwips, FirstPageOnly);
    ~ReportPages();
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    // Builds the index on for about `ms` milliseconds; true once it is whole.
    bool more(int ms);
    // Builds the rest of the index; false when the progress stopped it (it can go on later).
    bool finish(const LayoutProgress &progress = {});

    // The pages laid out so far: all of them once the index is complete.
    int count() const;
    QSizeF paper() const;
    bool complete() const; // the index is whole: count() is the number of pages
    Page page(int index) const; // a page below count()

private:
    class Index;
    friend QList<Page> layoutPages(const Report &report, const QSizeF &paperTwips);
    std::unique_ptr<Index> m_index;
};

// Every page at once, laid out in one run from the first page to the last (each page going on
// where the one before it ended), every row measured and every value of a column looked at: for
// small reports, and to check the page index against.
QList<Page> layoutPages(const Report &report, const QSizeF &paperTwips);
// The same on the report's own paper.
QList<Page> layoutPages(const Report &report);

} // namespace qorva::report
