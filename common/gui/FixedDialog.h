#pragma once
#include <QList>
#include <QSize>
#include <Qt>

class QWidget;

namespace qorva::gui {

// The window flags of a fixed dialog: a title bar with the close button only (or, for a dialog
// that must be answered, none at all), no minimise or maximise button, and a size the user
// cannot change, so no window manager offers to resize or maximise it.
Qt::WindowFlags fixedDialogFlags(bool closeBox = true);
void setFixedDialogFlags(QWidget *w);
// Fixes the window's size at the size its contents ask for, and at least `atLeast`.
void fixSizeToContents(QWidget *w, QSize atLeast = {});
// Centres the window on the free area of the screen it stands on.
void centreOnScreen(QWidget *w);
// For a dialog whose buttons were made before its entries: Tab goes through the entries inside
// `fields` first, then through `buttons` in their order, and the focus starts in the first entry
// that can take it (on the first enabled button when none can).
void fieldsBeforeButtons(QWidget *fields, const QList<QWidget *> &buttons);

} // namespace qorva::gui
