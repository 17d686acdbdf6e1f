#pragma once
#include <QSize>

class QWidget;

namespace qorva::gui {

// A fixed dialog: a title bar with the close button only (no minimise or maximise button) and a
// size the user cannot change, so no window manager offers to resize or maximise it.
void setFixedDialogFlags(QWidget *w);
// Fixes the window's size at the size its contents ask for, and at least `atLeast`.
void fixSizeToContents(QWidget *w, QSize atLeast = {});
// Centres the window on the free area of the screen it stands on.
void centreOnScreen(QWidget *w);

} // namespace qorva::gui
