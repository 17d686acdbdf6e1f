/*
 * Builds the side bar's widgets from the groups and lets SideBarRules decide where everything
 * goes. Every header click, arrow click and resize first updates m_rules, then apply copies its
 * positions and visibilities onto the headers, toolbars, buttons and arrows. resizeEvent gives the
 * rules the inner size and the measured button rows before Picture1_Resize. Widgets are placed
 * with setGeometry and move, with no layout manager.
 */
#include "shell/SideBar.h"

#include <QAction>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>

namespace quillet {

namespace {

// Header height shared by the rules' constructor and by apply.
constexpr int kHeaderHeight = 24;

// One button count per group, in group order, so the indexes the rules use match the headers and
// toolbars.
QList<int> buttonCounts(const QList<SideGroup> &groups)
{
    QList<int> counts;
    for (const SideGroup &g : groups)
        counts << int(g.buttons.size());
    return counts;
}

// Picture `n` of the toolbar images: a plain numbered tile.
QIcon buttonImage(int n)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The hue steps 47 degrees per number: n=2 gives 94, and n=9 gives 423 % 360 = 63.
    p.setBrush(QColor::fromHsv((n * 47) % 360, 120, 200));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::number(n));
    return QIcon(pm);
}

} // namespace

SideBar::SideBar(const QList<SideGroup> &groups, QWidget *parent)
    : QFrame(parent), m_rules(buttonCounts(groups), kHeaderHeight)
{
    setObjectName(QStringLiteral("Picture1"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(100); // 1500 twips
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    for (int i = 0; i < groups.size(); ++i) {
        auto *head = new QPushButton(groups.at(i).caption, this);
        head->setObjectName(QStringLiteral("Command_head(%1)").arg(i));
        head->setFocusPolicy(Qt::NoFocus);
        connect(head, &QPushButton::clicked, this, [this, i] { Command_head_Click(i); });
        m_headers << head;

        auto *bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("Toolbar_menu(%1)").arg(i));
        bar->setOrientation(Qt::Vertical);
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->setIconSize(QSize(32, 32));
        bar->setMovable(false);
        QList<QAction *> actions;
        for (const SideButton &b : groups.at(i).buttons) {
            QAction *a = bar->addAction(buttonImage(b.image), b.caption);
            a->setObjectName(b.key);
            connect(a, &QAction::triggered, this, [this, key = b.key] { Q_EMIT buttonClicked(key); });
            actions << a;
        }
        m_buttons << actions;
        // Every toolbar starts hidden; apply shows the one the rules mark visible.
        bar->hide();
        m_toolbars << bar;
    }
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("Command_up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("Command_down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {m_up, m_down}) {
        b->setFixedSize(20, 20);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    connect(m_up, &QToolButton::clicked, this, [this] {
        m_rules.Command_up_Click();
        apply();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        m_rules.Command_down_Click();
        apply();
    });
    // Tells the rules the arrows' size, which matches the setFixedSize(20, 20) above.
    m_rules.setArrowSize(20, 20);
}

void SideBar::Command_head_Click(int index)
{
    m_rules.Command_head_Click(index);
    apply();
}

void SideBar::measureButtonRows()
{
    // Takes the largest button height, spacing and top-plus-bottom margin over all toolbars. A row
    // is one button plus one gap, and the margins are passed less one gap, because n rows carry
    // only n-1 gaps. With a button of 50, spacing 4 and margins 6, three rows are 3×54 + 2 = 164,
    // which equals 3×50 + 2×4 + 6.
    int button = 0;
    int gap = 0;
    int margins = 0;
    for (int i = 0; i < m_toolbars.size(); ++i) {
        QToolBar *bar = m_toolbars.at(i);
        for (QAction *a : m_buttons.at(i)) {
            // An action without a widget on this toolbar is skipped.
            if (QWidget *w = bar->widgetForAction(a))
                button = std::max(button, w->sizeHint().height());
        }
        const QMargins m = bar->layout()->contentsMargins();
        gap = std::max(gap, bar->layout()->spacing());
        margins = std::max(margins, m.top() + m.bottom());
    }
    m_rules.setButtonRows(button + gap, margins - gap);
}

void SideBar::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    const QRect inner = contentsRect();
    // The contents rect excludes the frame, so every rule coordinate is inside the frame.
    m_rules.setBarSize(inner.width(), inner.height());
    measureButtonRows();
    // Size and row heights are set before Picture1_Resize, which works from them.
    m_rules.Picture1_Resize();
    apply();
}

void SideBar::apply()
{
    const QRect inner = contentsRect();
    const QPoint origin = inner.topLeft();
    for (int i = 0; i < m_headers.size(); ++i) {
        // Rule positions are relative to the contents rect, so the origin is added to each.
        m_headers.at(i)->setGeometry(origin.x(), origin.y() + m_rules.headerTop(i), inner.width(), kHeaderHeight);
        m_headers.at(i)->setProperty("Tag", m_rules.headerInUpperStack(i) ? QStringLiteral("Top") : QStringLiteral("Bot"));
        for (int b = 0; b < m_buttons.at(i).size(); ++b)
            m_buttons.at(i).at(b)->setVisible(m_rules.buttonVisible(i, b));
        QToolBar *bar = m_toolbars.at(i);
        if (m_rules.toolbarVisible(i)) {
            // As wide as the rules give, or as its captions need in the face shown, centred, but
            // clear of the arrows' column at the right edge.
            const int width = std::min(inner.width(), std::max(m_rules.toolbarWidth(), bar->sizeHint().width()));
            // Centres the toolbar, but never further right than the arrows' column. With inner 98,
            // width 60 and arrow 20, the centre is 19 and the limit is 18, so left is 18. A
            // negative result clamps to 0.
            const int left = std::max(0, std::min((inner.width() - width) / 2, inner.width() - m_up->width() - width));
            bar->setGeometry(origin.x() + left, origin.y() + m_rules.toolbarPos().y(), width, bar->sizeHint().height());
            bar->show();
            bar->raise();
        } else {
            bar->hide();
        }
    }
    m_up->move(origin + m_rules.upPos());
    m_down->move(origin + m_rules.downPos());
    m_up->setVisible(m_rules.upVisible());
    m_down->setVisible(m_rules.downVisible());
    // Raised last, so the arrows stay above a toolbar that overlaps them.
    m_up->raise();
    m_down->raise();
}

} // namespace quillet
