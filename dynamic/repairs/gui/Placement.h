#pragma once

class QWidget;

namespace tarvel {

// The windows of the accident, fault and repair menus stand horizontally centred on the main
// window (left = (main window width − own width) / 2, from the screen's left edge) at a fixed
// top given in twips. Without a main window among its owners the window is centred on its owner.
void placeOnMainWindow(QWidget *window, int topTwips);
// Dialogs that the Parts centre on the screen.
void centreOnScreen(QWidget *window);

} // namespace tarvel
