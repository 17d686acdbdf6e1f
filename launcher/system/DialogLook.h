#pragma once
#include "session/Outcome.h"

#include <QString>

class QWidget;
class QDialog;
class QPixmap;

namespace qorva::launcher::look {

// Sizes given in twips (1/15 pixel at 96 dpi).
constexpr int twips(int t) { return (t + 7) / 15; }

// A fixed dialog without minimise and maximise buttons, sized to its contents (at least
// `minWidth` × `minHeight`) and centred on the screen.
void fixedDialog(QDialog *d, int minWidth = 0, int minHeight = 0);
void centreOnScreen(QWidget *w);

// Puts the focus into the entry named `objectName` of `window` and selects its whole text.
void focusEntry(QWidget *window, const QString &objectName);
// Shows a refusal of the rules (warning box "操作提示") and focuses its entry.
void showRefusal(QWidget *window, const Outcome &o);
// Shows what went wrong with an action, if anything: the refusal (focusing its entry) or the
// database error, as its own text or numbered. True when the action was done.
bool showOutcome(QWidget *window, const Outcome &o, bool numbered = false);

// A picture of the launcher's resources (":/launcher/<name>").
QPixmap picture(const QString &name);

} // namespace qorva::launcher::look
