#pragma once
#include "report/Layout.h"

#include <QAbstractScrollArea>
#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QTimer;

namespace qorva::report {

// The pages of a laid-out report one under the other, each made only while it is in sight (a
// few made pages are kept for scrolling back and forth; none is painted ahead). While the pages
// are still being counted the view grows with them.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    PageView(const ReportPages &pages, QWidget *parent);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom); // 1: the paper's size on the screen
    double fitWidthZoom() const;
    double wholePageZoom() const;
    int currentPage() const; // from 0: the page across the middle of the view
    void showPage(int page); // its top at the top of the view
    int madePages() const { return int(m_made.size()); }
    // More pages were counted; all of them were (the pages showing the number of pages pending
    // are made again).
    void pagesAdded();
    void pagesCounted();

Q_SIGNALS:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    QSizeF pageSize() const; // on the screen, at the zoom
    double pitch() const;     // from one page's top to the next one's
    const Page &made(int page);
    void updateBars();

    const ReportPages &m_pages;
    double m_zoom = 1.0;
    int m_current = -1;
    QList<QPair<int, Page>> m_made; // most recently shown last
};

// The print preview of a report: its pages on demand, with paging (首页, 上一页, 下一页, 末页, a
// page box), zoom (放大, 缩小, the scale, 适合宽度, 整页), 打印 and 关闭. Printing asks for the
// printer first, starting from the printer the print window set up.
//
// Given pages not all counted yet (ReportPages::FirstPage), it shows the first ones at once and
// counts the rest in short turns of its event loop, the window answering between them; "共 m
// 页", the page box's range and 末页 follow once the count is whole. Closing it stops the
// counting; printing finishes it first.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const Report &report, ReportPages &pages, const QPrinter &setup, QWidget *parent,
                  const QString &title);

    PageView *view() const { return m_view; }
    QSpinBox *pageBox() const { return m_pageBox; }
    int currentPage() const { return m_view->currentPage() + 1; }
    void showPage(int page); // from 1
    void print();

private:
    void addCommand(QWidget *bar, const char *name, const QString &text, const QKeySequence &key,
                   const std::function<void()> &act);
    void zoomBy(double factor);
    void setZoom(double zoom);
    void followPage(int page);
    void countMore();
    void showCount();

    const Report &m_report;
    ReportPages &m_pages;
    const QPrinter &m_setup;
    PageView *m_view;
    QSpinBox *m_pageBox;
    QComboBox *m_zoomBox;
    QLabel *m_countLabel = nullptr;
    QAction *m_lastPage = nullptr;
    QTimer *m_counting = nullptr;
};

} // namespace qorva::report
