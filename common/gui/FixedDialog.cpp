/*
 * Helpers for small dialogs: title-bar flags for a fixed size, pinning the size to the contents,
 * centring on a screen, and a Tab order that puts entries before buttons.
 */
#include "gui/FixedDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qorva::gui {

Qt::WindowFlags fixedDialogFlags(bool closeBox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

void setFixedDialogFlags(QWidget *w) { w->setWindowFlags(fixedDialogFlags()); }

void fixSizeToContents(QWidget *w, QSize atLeast)
{
    // adjustSize() first so that size() holds the layout's hint; expandedTo() then takes the
    // larger value in each direction, e.g. contents 200x120 with atLeast 300x0 give a fixed
    // 300x120.
    w->adjustSize();
    w->setFixedSize(w->size().expandedTo(atLeast));
}

void centreOnScreen(QWidget *w)
{
    // A window not yet shown may have no screen of its own; with no screen at all it stays where
    // it is.
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

void fieldsBeforeButtons(QWidget *fields, const QList<QWidget *> &buttons)
{
    QWidget *window = fields->window();
    QWidget *first = nullptr;
    QWidget *last = nullptr;
    // One round of the window's focus chain, from just after the window back to it: the last
    // tab-focusable entry inside `fields` is kept even when disabled, so the buttons follow it
    // once it is enabled.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!fields->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        last = w;
        if (!first && w->isEnabled() && w->isVisibleTo(window))
            first = w;
    }
    QWidget *previous = last;
    for (QWidget *b : buttons) {
        if (previous)
            QWidget::setTabOrder(previous, b);
        previous = b;
        if (!first && b->isEnabled())
            first = b;
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

} // namespace qorva::gui
