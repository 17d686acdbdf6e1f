#pragma once
#include <QFont>

class QApplication;

namespace qorva::gui {

// Chinese standard buttons (是/否/取消), the CJK interface face, the Chinese locale.
void initApplication(QApplication &app);
// The fixed-pitch CJK face in which padded pick lists line up.
QFont fixedPitchCjkFont(int pointSize = 0);

} // namespace qorva::gui
