#pragma once
#include <QFont>

class QApplication;

namespace qorva::gui {

// Chinese standard buttons (是/否/取消), the CJK interface face, the Chinese locale, and every
// window kept inside its screen's work area, frame and title bar included.
void initApplication(QApplication &app);
// The dual-width face in which padded pick lists line up: an ASCII character is exactly half a
// Chinese one, as one byte of code page 936 is half of two. The size is in pixels and made even,
// so the half width is a whole pixel.
QFont fixedPitchCjkFont(int pixelSize = 14);

} // namespace qorva::gui
