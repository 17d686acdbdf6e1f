#pragma once
#include "session/Outcome.h"

#include <QString>

#include <tuple>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QPixmap;
class QPushButton;
class QWidget;

namespace qorva::launcher::look {

// Sizes given in twips (1/15 pixel at 96 dpi).
constexpr int twips(int t) { return (t + 7) / 15; }

// A fixed dialog without minimise and maximise buttons, sized to its contents (at least
// `minWidth` × `minHeight`) and centred on the screen.
void fixedDialog(QDialog *d, int minWidth = 0, int minHeight = 0);

// The 确定 and 取消 buttons of a window, returned in that order; 确定 is the default button.
inline const QString kOk = QStringLiteral("确 定");
inline const QString kCancel = QStringLiteral("取 消");
// At the right of `row`, named `okName` and `cancelName`; 取消 never takes Enter.
std::pair<QPushButton *, QPushButton *> addOkCancel(QHBoxLayout *row, QWidget *parent, const QString &okName,
                                                    const QString &cancelName, const QString &okCaption = kOk,
                                                    const QString &cancelCaption = kCancel);
// Centred in a dialog's button box, named "cmdOK" and `cancelName`.
std::pair<QPushButton *, QPushButton *> addOkCancel(QDialogButtonBox *box, const QString &cancelName);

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
