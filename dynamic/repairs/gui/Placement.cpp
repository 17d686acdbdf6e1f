#include "repairs/gui/Placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace tarvel {

namespace {

QMainWindow *mainWindowOf(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *main = qobject_cast<QMainWindow *>(p))
            return main;
    }
    return nullptr;
}

} // namespace

void placeOnMainWindow(QWidget *window, int topTwips)
{
    if (QMainWindow *main = mainWindowOf(window)) {
        const int screenLeft = main->screen() ? main->screen()->geometry().left() : 0;
        const int screenTop = main->screen() ? main->screen()->geometry().top() : 0;
        window->move(screenLeft + (main->frameGeometry().width() - window->frameGeometry().width()) / 2,
                     screenTop + topTwips / 15);
    } else if (QWidget *owner = window->parentWidget()) {
        window->move(owner->window()->geometry().center() - window->rect().center());
    }
}

void centreOnScreen(QWidget *window)
{
    if (QScreen *s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->move(s->availableGeometry().center() - window->rect().center());
}

WindowHourglass::WindowHourglass(QWidget *window) : m_window(window) { m_window->setCursor(Qt::WaitCursor); }

WindowHourglass::~WindowHourglass() { m_window->unsetCursor(); }

} // namespace tarvel
