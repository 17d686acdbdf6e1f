/*
 * Shows a report's pages in a scrolling dialog and keeps counting pages while the user works.
 * PageView stacks the pages at a fixed pitch and paints only those crossing the viewport. It keeps
 * a small most-recently-used list of made pages. ReportPreview wraps the view with a toolbar whose
 * page box and zoom box follow it, blocking their own signals so they do not steer it back. When
 * the ReportPages are incomplete, a zero-interval timer calls countMore for short turns of
 * counting, then updates the label, bars and cache.
 */
#include "report/ReportPreview.h"

#include "report/PrintJob.h"
#include "report/Render.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace qorva::report {

namespace {
constexpr double kGap = 16;        // pixels between and around pages
constexpr int kKeptPages = 6;      // made pages kept while paging back and forth
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 5.0;
constexpr int kCountingTurnMs = 15; // counting pages between two looks at the user's input
// Choices of the zoom box; ReportPreview::setZoom selects the nearest one only when its label
// matches the zoom actually reached.
const double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
} // namespace

PageView::PageView(const ReportPages &pages, QWidget *parent) : QAbstractScrollArea(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("pageView"));
    // paintEvent fills the whole viewport with grey itself.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    // Ranges come from the pages counted so far, so the view scrolls before its first resize.
    updateBars();
}

QSizeF PageView::pageSize() const
{
    // Screen pixels per inch at this zoom; the paper is in twips, so dpi / kTwipsPerInch converts
    // it to pixels. For example, at 96 dpi and zoom 1 a paper kTwipsPerInch * 8 wide is 768
    // pixels.
    const double dpi = logicalDpiX() * m_zoom;
    return m_pages.paper() * (dpi / kTwipsPerInch);
}

// Page p's top sits at kGap + p * pitch in content coordinates, since every page takes its height
// plus one gap.
double PageView::pitch() const { return pageSize().height() + kGap; }

void PageView::setZoom(double zoom)
{
    // Clamped before the comparison, so a request past a bound while already at it returns without
    // touching the bars.
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (std::abs(zoom - m_zoom) < 1e-6)
        return;
    const int page = currentPage();
    // How far into the current page the scroll value lies, as a fraction of the pitch. For
    // example, a value of 1500 with a pitch of 1000 on page 1 gives 0.5. If the pitch then grows
    // to 1984, the value becomes lround(1.5 * 1984) = 2976, so the same spot of the same page
    // stays at the top.
    const double within = page >= 0 ? (verticalScrollBar()->value() - page * pitch()) / pitch() : 0;
    m_zoom = zoom;
    updateBars();
    // std::max keeps an empty report (page -1) at value 0.
    verticalScrollBar()->setValue(int(std::lround((std::max(0, page) + within) * pitch())));
    viewport()->update();
}

double PageView::fitWidthZoom() const
{
    const double paper = m_pages.paper().width() / kTwipsPerInch * logicalDpiX();
    // A viewport narrower than 2 * kGap gives a zoom of zero or below, which setZoom clamps to
    // kMinZoom.
    return (viewport()->width() - 2 * kGap) / paper;
}

double PageView::wholePageZoom() const
{
    const QSizeF paper = m_pages.paper() / kTwipsPerInch * logicalDpiX();
    // The smaller of the two ratios, so the whole sheet fits both across and down.
    return std::min((viewport()->width() - 2 * kGap) / paper.width(), (viewport()->height() - 2 * kGap) / paper.height());
}

int PageView::currentPage() const
{
    if (m_pages.count() == 0)
        return -1;
    // The page under the viewport's middle line counts, not the one at its top. For example, value
    // 950, viewport 400 and pitch 1000 give a middle of 1150 and page 1.
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
    return std::clamp(int(middle / pitch()), 0, m_pages.count() - 1);
}

void PageView::showPage(int page)
{
    // With no pages counted the page clamps to 0 and the view scrolls to its start.
    page = std::clamp(page, 0, std::max(0, m_pages.count() - 1));
    // Value p * pitch leaves the kGap margin above page p in sight.
    verticalScrollBar()->setValue(int(std::lround(page * pitch())));
    viewport()->update();
}

void PageView::pagesAdded()
{
    updateBars();
    viewport()->update();
}

void PageView::pagesCounted()
{
    // Made pages marked countPending are dropped so they are made again with the total known; the
    // rest stay cached.
    m_made.removeIf([](const QPair<int, Page> &made) { return made.second.countPending; });
    pagesAdded();
}

void PageView::updateBars()
{
    const QSizeF page = pageSize();
    // Content height is every page's pitch plus one closing gap. Subtracting the viewport lets the
    // last page reach the bottom edge but no higher.
    const double height = m_pages.count() * pitch() + kGap;
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(height)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // One line of scrolling is a twentieth of the viewport, and at least 20 pixels.
    verticalScrollBar()->setSingleStep(std::max(20, viewport()->height() / 20));
    const double width = page.width() + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(width)) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

// Least recently used entries come first. A hit moves the entry to the end. A miss drops the first
// entry once kKeptPages are held, then makes the page through m_pages.page. paintEvent uses the
// returned reference before asking for the next page.
const Page &PageView::made(int page)
{
    for (int i = 0; i < m_made.size(); ++i) {
        if (m_made.at(i).first == page) {
            m_made.move(i, m_made.size() - 1);
            return m_made.last().second;
        }
    }
    if (m_made.size() >= kKeptPages)
        m_made.removeFirst();
    m_made.append({page, m_pages.page(page)});
    return m_made.last().second;
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (m_pages.count() == 0)
        return;
    const QSizeF size = pageSize();
    const double top = verticalScrollBar()->value();
    // Narrow pages are centred; wider ones start kGap from the left and shift with the horizontal
    // bar.
    const double left = std::max(kGap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    // First page that can reach the top edge; the loop stops at the first page starting below the
    // bottom, so only pages in sight are made.
    const int first = std::max(0, int((top - kGap) / pitch()));
    for (int p = first; p < m_pages.count(); ++p) {
        const double y = kGap + p * pitch() - top;
        if (y > viewport()->height())
            break;
        const QRectF sheet(left, y, size.width(), size.height());
        // A dark copy offset by 3 pixels draws the sheet's shadow.
        painter.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.translate(sheet.topLeft());
        // The painter is moved to the sheet's corner and clipped to it, so paintPage draws at
        // logical dpi times zoom and cannot spill onto the gaps.
        painter.setClipRect(QRectF(QPointF(0, 0), size));
        paintPage(painter, made(p), logicalDpiX() * m_zoom);
        painter.restore();
    }
}

void PageView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // Ranges and steps depend on the viewport's size, so they are recomputed after the base class
    // resizes it.
    updateBars();
}

// The offsets are unused because paintEvent reads the bars directly; currentPageChanged fires only
// when the middle page changes.
void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int page = currentPage();
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(page);
    }
}

void PageView::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // Each Ctrl+wheel event zooms by 1.25 or its inverse 0.8, whatever the size of the delta.
        setZoom(m_zoom * (e->angleDelta().y() > 0 ? 1.25 : 0.8));
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

ReportPreview::ReportPreview(const Report &report, ReportPages &pages, const QPrinter &setup, QWidget *parent,
                             const QString &title)
    : QDialog(parent), m_report(report), m_pages(pages), m_setup(setup)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("打印预览") : title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);

    m_view = new PageView(pages, this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    // showCount widens the range as more pages are counted.
    m_pageBox->setRange(1, std::max(1, pages.count()));
    // valueChanged fires on Enter or leaving the box, not on each digit typed.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setAccelerated(true);
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    for (double z : kZooms)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(qRound(z * 100)), z);

    addCommand(bar, "firstPage", QStringLiteral("首页"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(1); });
    addCommand(bar, "previousPage", QStringLiteral("上一页"), QKeySequence(Qt::Key_PageUp),
               [this] { showPage(currentPage() - 1); });
    bar->addWidget(new QLabel(QStringLiteral(" 第 "), bar));
    bar->addWidget(m_pageBox);
    m_countLabel = new QLabel(bar);
    m_countLabel->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(m_countLabel);
    addCommand(bar, "nextPage", QStringLiteral("下一页"), QKeySequence(Qt::Key_PageDown),
               [this] { showPage(currentPage() + 1); });
    addCommand(bar, "lastPage", QStringLiteral("末页"), QKeySequence(Qt::CTRL | Qt::Key_End),
               [this] { showPage(m_pages.count()); });
    // addCommand parents each action to the dialog under its name, so it is found here; showCount
    // enables it only once counting is complete.
    m_lastPage = findChild<QAction *>(QStringLiteral("lastPage"));
    bar->addSeparator();
    addCommand(bar, "zoomOut", QStringLiteral("缩小"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomBy(0.8); });
    bar->addWidget(m_zoomBox);
    addCommand(bar, "zoomIn", QStringLiteral("放大"), QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoomBy(1.25); });
    addCommand(bar, "fitWidth", QStringLiteral("适合宽度"), {}, [this] { setZoom(m_view->fitWidthZoom()); });
    addCommand(bar, "wholePage", QStringLiteral("整页"), {}, [this] { setZoom(m_view->wholePageZoom()); });
    bar->addSeparator();
    addCommand(bar, "print", QStringLiteral("打印"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); });
    addCommand(bar, "close", QStringLiteral("关闭"), {}, [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        // Typing the page already in the middle does not scroll the view back to that page's top.
        if (page != currentPage())
            m_view->showPage(page - 1);
    });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    connect(m_view, &PageView::currentPageChanged, this, &ReportPreview::followPage);

    resize(1000, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Set directly, so activated does not fire and the view stays at its initial zoom of 1.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(1.0));
    m_pageBox->setFocus();
    m_pageBox->selectAll();
    showCount();
    // The zero-interval timer fires on each pass of the event loop, so input is handled between
    // turns of counting; being a child of the dialog, it goes with it.
    if (!m_pages.complete()) {
        m_counting = new QTimer(this);
        m_counting->setObjectName(QStringLiteral("counting"));
        m_counting->setInterval(0);
        connect(m_counting, &QTimer::timeout, this, &ReportPreview::countMore);
        m_counting->start();
    }
}

void ReportPreview::countMore()
{
    // Each turn counts for about kCountingTurnMs. Label and view are touched only when the count
    // grew or finished, so empty turns repaint nothing.
    const int before = m_pages.count();
    m_pages.more(kCountingTurnMs);
    if (m_pages.complete()) {
        m_counting->stop();
        showCount();
        m_view->pagesCounted();
    } else if (m_pages.count() != before) {
        showCount();
        m_view->pagesAdded();
    }
}

// "共 m 页" and the pages one can go to, as far as they are counted.
void ReportPreview::showCount()
{
    const bool counted = m_pages.complete();
    // Until the count is complete the label shows kPagesPending instead of a number.
    m_countLabel->setText(QStringLiteral(" 页，共 %1 页 ").arg(counted ? QString::number(m_pages.count()) : kPagesPending));
    m_lastPage->setEnabled(counted);
    // Changing the maximum may clamp the value; blocked so that clamp does not scroll the view.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(std::max(1, m_pages.count()));
}

void ReportPreview::addCommand(QWidget *bar, const char *name, const QString &text, const QKeySequence &key,
                               const std::function<void()> &act)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    connect(a, &QAction::triggered, this, act);
    // bar is a QToolBar at every call in this file.
    static_cast<QToolBar *>(bar)->addAction(a);
}

void ReportPreview::showPage(int page)
{
    m_view->showPage(page - 1);
    // The box follows the page the view lands on, which is clamped and judged by the middle line,
    // rather than the page requested.
    followPage(m_view->currentPage());
}

void ReportPreview::followPage(int page)
{
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(page + 1);
}

void ReportPreview::setZoom(double zoom)
{
    // The view clamps, so the box text uses m_view->zoom() rather than the argument.
    m_view->setZoom(zoom);
    const QSignalBlocker block(m_zoomBox);
    int nearest = 0;
    for (int i = 1; i < m_zoomBox->count(); ++i) {
        if (std::abs(m_zoomBox->itemData(i).toDouble() - zoom) < std::abs(m_zoomBox->itemData(nearest).toDouble() - zoom))
            nearest = i;
    }
    const QString text = QStringLiteral("%1%").arg(qRound(m_view->zoom() * 100));
    // With fit width giving 1.37, the nearest item is "150%" but the text is "137%", so no item is
    // selected and "137%" shows as placeholder text. Zooming in from 100% gives "125%", which
    // matches and is selected.
    if (m_zoomBox->itemText(nearest) == text) {
        m_zoomBox->setCurrentIndex(nearest);
    } else {
        m_zoomBox->setEditable(false);
        m_zoomBox->setCurrentIndex(-1);
        m_zoomBox->setPlaceholderText(text);
    }
}

void ReportPreview::zoomBy(double factor) { setZoom(m_view->zoom() * factor); }

void ReportPreview::print()
{
    // the print finishes the count of pages on the paper chosen, when it is this one
    const bool counting = !m_pages.complete();
    printReport(m_report, &m_pages, m_setup, this);
    if (counting)
        countMore(); // the count shown as far as it went
}

} // namespace qorva::report
