#pragma once
#include "gui/ScopedScript.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace qorva::msg {

// Every message box of the suite goes through here, so tests can read what was shown and
// answer questions without a real modal box.

inline const QString kTitleOperation = QStringLiteral("操作提示"); // the usual title
inline const QString kTitleInfo = QStringLiteral("提示信息");      // validation in the care windows

enum class Icon { None, Information, Warning, Critical, Question };
using Button = QMessageBox::StandardButton;
using Buttons = QMessageBox::StandardButtons;

// Shows a modal box and returns the button pressed. `defaultButton` NoButton lets Qt choose. The
// box is wide enough for its title, and stands in the middle of the screen when `parent` is not
// on the screen.
Button show(QWidget *parent, const QString &text, const QString &title, Icon icon,
            Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);

inline void information(QWidget *parent, const QString &text, const QString &title = kTitleOperation)
{
    show(parent, text, title, Icon::Information);
}
inline void warning(QWidget *parent, const QString &text, const QString &title = kTitleOperation)
{
    show(parent, text, title, Icon::Warning);
}
inline void critical(QWidget *parent, const QString &text, const QString &title = kTitleOperation)
{
    show(parent, text, title, Icon::Critical);
}
// A question with Yes and No; true on Yes.
inline bool askYesNo(QWidget *parent, const QString &text, const QString &title = kTitleOperation,
                     Button defaultButton = QMessageBox::Yes)
{
    return show(parent, text, title, Icon::Question, QMessageBox::Yes | QMessageBox::No, defaultButton)
        == QMessageBox::Yes;
}
// The same question in a warning box, for a step that cannot be undone.
inline bool askWarning(QWidget *parent, const QString &text, const QString &title = kTitleOperation,
                       Button defaultButton = QMessageBox::Yes)
{
    return show(parent, text, title, Icon::Warning, QMessageBox::Yes | QMessageBox::No, defaultButton)
        == QMessageBox::Yes;
}

// The least width of a box titled `title`.
int titleWidthNeeded(const QString &title);

// One box as it was shown.
struct Shown {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons;
    Button answer = QMessageBox::NoButton;
};

// While a Script is alive, boxes are not shown: each is recorded and answered with the next
// scripted answer, or, when none is left, with its default button (else OK, else Yes, else
// the first of its buttons). Scripts nest; the innermost one answers.
class Script : public ScopedScript<Script> {
public:
    Script &answer(Button b);
    // Runs `seen` at each box while it is shown, before it is answered (what the window holds
    // then, what another program can do meanwhile).
    Script &whileShown(std::function<void(const Shown &)> seen);
    const QList<Shown> &shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

    // used by show()
    Button take(const Shown &box, Button fallback);

private:
    QList<Button> m_answers;
    QList<Shown> m_shown;
    std::function<void(const Shown &)> m_whileShown;
};

} // namespace qorva::msg
