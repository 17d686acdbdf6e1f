/*
 * Builds the main window, with a fixed band on top, the side bar beside the MDI client area, the
 * menus and the status bar, and opens the query and daily-work check child windows on command.
 * Menu actions and side bar buttons both end in runCommand with a key. Each key has at most one
 * child, held by a QPointer. A closed child deletes itself, so its pointer reads as null and the
 * next command creates it again. The 窗口 menu is rebuilt from the area's current sub-windows each
 * time it is about to show. MDIForm_Load is a separate step after construction: it maximises the
 * window and writes the date.
 */
#include "shell/MDIForm_main.h"

#include "core/Clock.h"
#include "core/DailyWork.h"
#include "core/Submain.h"
#include "daily/Form_rcgz.h"
#include "gui/StatusPanels.h"
#include "shell/SideBar.h"
#include "single/Form_dtsbcx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>

using namespace qorva;

namespace quillet {

namespace {

// The side bar's two groups. The keys are the ones runCommand understands, and the third value is
// the picture number that SideBar draws on the button. The list is static, so the reference handed
// to SideBar stays valid.
const QList<SideGroup> &sideGroups()
{
    static const QList<SideGroup> groups{
        {QStringLiteral("单台设备查询"), {{QStringLiteral("dtsbcx"), QStringLiteral("设备查询"), 1}}},
        {QStringLiteral("日常工作检查"),
         {{QStringLiteral("tian"), QStringLiteral("  本天  "), 2},
          {QStringLiteral("zhou"), QStringLiteral("  本周  "), 3},
          {QStringLiteral("yue"), QStringLiteral("  本月  "), 4},
          {QStringLiteral("jidu"), QStringLiteral(" 本季度 "), 5},
          {QStringLiteral("custom"), QStringLiteral("定义时间"), 6}}},
    };
    return groups;
}

// The program's picture: a magnifying glass over a ledger page, on the suite's steel blue.
QIcon programIcon()
{
    QIcon icon;
    // Each size draws the same 64-unit design, so the icon holds one picture at five resolutions
    // and can choose the nearest one.
    for (int side : {16, 24, 32, 48, 64}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the 64×64 design onto `side` pixels. For side 16 the factor is 0.25, so the 60-unit
        // rounded square becomes 15 px.
        p.scale(side / 64.0, side / 64.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x5f, 0x8b));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        p.setBrush(QColor(0xf3, 0xf6, 0xfa));
        p.drawRect(QRectF(12, 10, 30, 40));
        p.setPen(QPen(QColor(0x1f, 0x5f, 0x8b), 3));
        for (int y : {20, 28, 36})
            p.drawLine(QLineF(17, y, 37, y));
        p.setPen(QPen(QColor(0xf2, 0xa5, 0x41), 6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(38, 36), 11, 11);
        p.drawLine(QLineF(46, 44, 55, 53));
        // Ends the painter before the pixmap is copied into the icon, so the drawing is complete.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

// Walks up from `window` to the first enclosing QMdiSubWindow, then makes that frame the active
// child and raises it. A widget inside no sub-window is simply raised, and null does nothing.
void bring_to_top(QWidget *window)
{
    if (!window)
        return;
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            sub->raise();
            return;
        }
    }
    window->raise();
}

void show_chosen(QWidget *window)
{
    // Only the enclosing sub-window is restored, and only when it is minimised; a maximised child
    // stays maximised.
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (sub->isMinimized())
                sub->showNormal();
            break;
        }
    }
    bring_to_top(window);
}

MDIForm_main::MDIForm_main()
{
    setObjectName(QStringLiteral("MDIForm_main"));
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());

    auto *band = new QToolBar(this); // CoolBar1: a band with no function
    band->setObjectName(QStringLiteral("CoolBar1"));
    band->setMovable(false);
    band->setFixedHeight(28); // 420 twips
    addToolBar(Qt::TopToolBarArea, band);

    auto *client = new QWidget(this);
    auto *row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Side bar clicks arrive as keys on the same path as the menu commands.
    m_side = new SideBar(sideGroups(), client);
    connect(m_side, &SideBar::buttonClicked, this, &MDIForm_main::runCommand);
    m_mdi = new QMdiArea(client);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    row->addWidget(m_side);
    // Stretch 1 gives the MDI area all the width the fixed 100 px side bar leaves.
    row->addWidget(m_mdi, 1);
    setCentralWidget(client);

    buildMenus();
    buildStatusBar();
}

MDIForm_main::~MDIForm_main() = default;

Form_dtsbcx *MDIForm_main::queryWindow() const { return m_query; }

Form_rcgz *MDIForm_main::checkWindow(const QString &key) const { return m_checks.value(key); }

void MDIForm_main::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction *print = file->addAction(QStringLiteral("打印"));
    print->setObjectName(QStringLiteral("mnu_print"));
    // 打印 is listed but can never be chosen.
    print->setEnabled(false);
    QAction *close = file->addAction(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("mnu_close"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu *single = menuBar()->addMenu(QStringLiteral("单台设备查询"));
    QAction *query = single->addAction(QStringLiteral("设备查询"));
    query->setObjectName(QStringLiteral("mnu_dtsbcx"));
    connect(query, &QAction::triggered, this, [this] { runCommand(QStringLiteral("dtsbcx")); });

    QMenu *summary = menuBar()->addMenu(QStringLiteral("设备汇总查询"));
    // The 设备汇总查询 menu exists but its entry is hidden from the menu bar.
    summary->menuAction()->setVisible(false);

    QMenu *daily = menuBar()->addMenu(QStringLiteral("日常工作检查"));
    const QStringList captions{QStringLiteral("本天"), QStringLiteral("本周"), QStringLiteral("本月"),
                               QStringLiteral("本季度"), QStringLiteral("定义时间")};
    // Captions are taken by the same index as the keys, so periodKeys must not have more entries
    // than the five captions, and both lists must follow the same order.
    const QStringList &keys = periodKeys();
    for (int i = 0; i < keys.size(); ++i) {
        QAction *a = daily->addAction(captions.at(i));
        a->setObjectName(QStringLiteral("mnu_") + keys.at(i));
        // Each action captures its own key by value, so the lambda does not depend on `i` after
        // the loop.
        connect(a, &QAction::triggered, this, [this, key = keys.at(i)] { runCommand(key); });
    }

    m_windowMenu = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MDIForm_main::fillWindowMenu);
    // Filled once here too, so the menu already has entries before it is first shown.
    fillWindowMenu();

    menuBar()->addMenu(QStringLiteral("帮助"));
}

void MDIForm_main::fillWindowMenu()
{
    // Clearing drops the previous entries together with their connections, so rebuilding on every
    // aboutToShow never doubles the list.
    m_windowMenu->clear();
    QAction *cascade = m_windowMenu->addAction(QStringLiteral("层叠(&C)"));
    cascade->setObjectName(QStringLiteral("mnu_cascade"));
    connect(cascade, &QAction::triggered, this, &MDIForm_main::cascade);
    QAction *tile = m_windowMenu->addAction(QStringLiteral("平铺(&T)"));
    tile->setObjectName(QStringLiteral("mnu_tile"));
    connect(tile, &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    // Children are never shown as icons here; arranging them tiles them.
    QAction *arrange = m_windowMenu->addAction(QStringLiteral("排列图标(&A)"));
    arrange->setObjectName(QStringLiteral("mnu_arrange"));
    connect(arrange, &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);

    const QList<QMdiSubWindow *> children = m_mdi->subWindowList();
    if (!children.isEmpty())
        m_windowMenu->addSeparator();
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow *sub = children.at(i);
        // The label reads "&1 title", numbered from 1 with the digit as its mnemonic. The check
        // mark is set on the active child.
        QAction *a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        // The sub-window is the connection's context, so the connection ends when that child is
        // destroyed.
        connect(a, &QAction::triggered, sub, [sub] { show_chosen(sub); });
    }
}

void MDIForm_main::buildStatusBar()
{
    QList<gui::StatusPanel> panels{{QStringLiteral("tishi"), QStringLiteral("设备综合查询（只读）"), true}};
    panels += gui::lockKeyPanels();
    // The riqi panel starts empty. MDIForm_Load finds it by that name and writes the date into it.
    panels.append({QStringLiteral("riqi"), QString()});
    gui::addStatusPanels(statusBar(), panels);
}

void MDIForm_main::MDIForm_Load()
{
    // As wide and as high as the screen leaves room for, frame and title bar on the screen: the
    // window manager maximises the frame within its work area, which keeps the task bar free.
    setWindowState(windowState() | Qt::WindowMaximized);
    // If no label named riqi exists, the date is simply not shown.
    if (auto *date = findChild<QLabel *>(QStringLiteral("riqi")))
        date->setText(Clock::today().toString(QStringLiteral("yyyy年MM月dd日")));
}

void MDIForm_main::cascade()
{
    QList<QMdiSubWindow *> windows;
    // StackingOrder lists back to front, so the front-most window is placed and raised last and
    // ends on top.
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isVisible() && !sub->isMinimized())
            windows << sub;
    }
    if (windows.isEmpty())
        return;
    QStyleOptionTitleBar title;
    title.initFrom(windows.first());
    // The offset between windows is one title bar height, as the first window's style measures it.
    const int step = windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, windows.first());
    const int n = int(windows.size());
    // The room is the viewport less the total offset. With an 800×600 viewport, 3 windows and a
    // step of 20, the room is 760×560, and the last window, at (40,40), reaches at most (800,600).
    const QSize room = m_mdi->viewport()->size() - QSize((n - 1) * step, (n - 1) * step);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = windows.at(i);
        // A maximised child is shown normal first, so the geometry set below takes effect.
        if (sub->isMaximized())
            sub->showNormal();
        // Each window keeps its size within the room, but never goes below the frame's minimum
        // size hint.
        const QSize size = sub->size().boundedTo(room).expandedTo(sub->minimumSizeHint());
        sub->setGeometry(QRect(QPoint(i * step, i * step), size));
        sub->raise();
    }
    // The front-most window, last in the list, becomes the active one.
    m_mdi->setActiveSubWindow(windows.last());
}

QMdiSubWindow *MDIForm_main::addChild(QWidget *form)
{
    QMdiSubWindow *sub = m_mdi->addSubWindow(form);
    // Closing a child deletes it, which nulls the QPointer that holds it, so its command builds a
    // fresh window next time.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    // Each new child starts at the top left and fills the viewport.
    sub->setGeometry(QRect(QPoint(0, 0), m_mdi->viewport()->size()));
    return sub;
}

void MDIForm_main::runCommand(const QString &key)
{
    // Keys other than dtsbcx and the period keys are ignored.
    if (key == QStringLiteral("dtsbcx"))
        showQueryWindow();
    else if (periodKeys().contains(key))
        showCheckWindow(key);
}

void MDIForm_main::showQueryWindow()
{
    // The order of steps is: put the form in a sub-window, run its load step, show the frame
    // (parentWidget is the sub-window after addChild), then focus its first field. The list is
    // therefore read before the window first appears.
    if (!m_query) {
        m_query = new Form_dtsbcx;
        addChild(m_query);
        m_query->Form_Load();
        m_query->parentWidget()->show();
        m_query->focusFirstField();
    }
    show_chosen(m_query);
}

void MDIForm_main::showCheckWindow(const QString &key)
{
    // operator[] inserts a null entry for a new key. The entry stays in the map after its window
    // closes, and reads as null.
    QPointer<Form_rcgz> &w = m_checks[key];
    if (!w) {
        w = new Form_rcgz;
        // The period key is set before the form is added and loaded.
        w->is_string = key;
        addChild(w);
        w->Form_Load();
        w->parentWidget()->show();
        w->focusFirstField();
    }
    show_chosen(w);
}

} // namespace quillet
