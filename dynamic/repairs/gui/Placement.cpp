/*
 * Positions windows either on the main window among their owners or centred on the screen, at once
 * or when first shown. The WhenShown functions attach a ShowPlacer, which waits for the first Show
 * event, removes itself as a filter, applies the placement and deletes itself. WindowHourglass
 * sets a wait cursor on one window and unsets it when destroyed, if that window still exists.
 */
#include "repairs/gui/Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace tarvel {

namespace {

QMainWindow *mainWindowOf(QWidget *w)
{
    // The search starts at the parent, so a main window passed in is not taken as its own.
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *main = qobject_cast<QMainWindow *>(p))
            return main;
    }
    return nullptr;
}

// Places its window once, when it is first shown.
class ShowPlacer : public QObject {
public:
    // Because the placer is parented to the window, it is deleted with the window if the window
    // goes before it is shown.
    ShowPlacer(QWidget *window, std::function<void(QWidget *)> place) : QObject(window), m_place(std::move(place))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            // The filter is removed before placing, so a later Show does nothing. Returning false
            // lets the Show event go on as usual.
            watched->removeEventFilter(this);
            m_place(static_cast<QWidget *>(watched));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(QWidget *)> m_place;
};

} // namespace

void placeOnMainWindowWhenShown(QWidget *window, int topTwips)
{
    new ShowPlacer(window, [topTwips](QWidget *w) { placeOnMainWindow(w, topTwips); });
}

void centreOnScreenWhenShown(QWidget *window) { new ShowPlacer(window, &centreOnScreen); }

void placeOnMainWindow(QWidget *window, int topTwips)
{
    if (QMainWindow *main = mainWindowOf(window)) {
        const int screenLeft = main->screen() ? main->screen()->geometry().left() : 0;
        const int screenTop = main->screen() ? main->screen()->geometry().top() : 0;
        window->move(screenLeft + (main->frameGeometry().width() - window->frameGeometry().width()) / 2,
                     screenTop + topTwips / 15);
    } else if (QWidget *owner = window->parentWidget()) {
        // Centres on the owner's top-level window, using the window's own rect without its frame.
        window->move(owner->window()->geometry().center() - window->rect().center());
    }
}

void centreOnScreen(QWidget *window)
{
    // Windows without a screen use the primary screen; the available geometry leaves out areas the
    // system reserves, such as task bars.
    if (QScreen *s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->move(s->availableGeometry().center() - window->rect().center());
}

WindowHourglass::WindowHourglass(QWidget *window) : m_window(window) { m_window->setCursor(Qt::WaitCursor); }

WindowHourglass::~WindowHourglass()
{
    if (m_window)
        m_window->unsetCursor();
}

} // namespace tarvel
