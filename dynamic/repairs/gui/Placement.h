#pragma once
#include <QPointer>

class QWidget;

namespace tarvel {

// Where the windows of the accident, fault and repair menus stand, and their pointer.

// The windows of the accident, fault and repair menus stand horizontally centred on the main
// window (left = (main window width − own width) / 2, from the screen's left edge) at a fixed
// top given in twips. Without a main window among its owners the window is centred on its owner.
void placeOnMainWindow(QWidget *window, int topTwips);
// Dialogs centred on the screen.
void centreOnScreen(QWidget *window);

// The same, done when the window is first shown (its size is known by then).
void placeOnMainWindowWhenShown(QWidget *window, int topTwips);
void centreOnScreenWhenShown(QWidget *window);

// The hourglass on a window while it waits for a dialog it opened: on that window alone, so the
// dialog keeps its own pointer.
class WindowHourglass {
public:
    explicit WindowHourglass(QWidget *window);
    ~WindowHourglass();
    WindowHourglass(const WindowHourglass &) = delete;
    WindowHourglass &operator=(const WindowHourglass &) = delete;

private:
    QPointer<QWidget> m_window; // the window may go while its dialog is open
};

} // namespace tarvel
