/*
 * Builds the wait box as a frameless, always-on-top tool window that shows without taking focus: a
 * white, fixed-size box with a frame and red centred text, centred on the primary screen. WaitBox
 * owns one for its lifetime. It shows and repaints the box as it is built and closes and deletes
 * it when it is destroyed.
 */
#include "shared/Form_wait.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tarvel {

Form_wait::Form_wait()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_wait"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedSize(204, 60); // 3060 by 900 twips

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    layout->addWidget(frame);
    auto *inner = new QVBoxLayout(frame);
    auto *label = new QLabel(QStringLiteral("正在检索数据，请稍候..."), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    // SimSun is tried first under both its names, then the label's own family as a fallback.
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), f.family()});
    f.setPointSizeF(11.25);
    label->setFont(f);
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(lp);
    inner->addWidget(label);

    // With no primary screen the box keeps its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

WaitBox::WaitBox(bool bringToTop) : m_box(new Form_wait)
{
    m_box->show();
    // repaint() paints at once instead of waiting for a later pass of the event loop.
    m_box->repaint();
    if (bringToTop)
        m_box->raise();
}

WaitBox::~WaitBox()
{
    m_box->close();
    delete m_box;
}

} // namespace tarvel
