#include "gui/MessageBox.h"

#include "gui/Modal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>

namespace qorva::msg {

namespace {

// The title bar's icon, its buttons and the margins around the title.
constexpr int kTitleBarAllowance = 160;

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

Button fallbackAnswer(Buttons buttons, Button defaultButton)
{
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    for (Button b : {QMessageBox::Ok, QMessageBox::Yes}) {
        if (buttons.testFlag(b))
            return b;
    }
    for (uint bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(Button(bit)))
            return Button(bit);
    }
    return QMessageBox::Ok;
}

} // namespace

int titleWidthNeeded(const QString &title)
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarAllowance;
}

namespace {

// Makes the box at least as wide as its title needs beside the title bar's buttons, so the
// window manager does not cut the title short.
void widenToTitle(QMessageBox &box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(titleWidthNeeded(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

Script &Script::answer(Button b)
{
    m_answers.append(b);
    return *this;
}

QStringList Script::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}

Script &Script::whileShown(std::function<void(const Shown &)> seen)
{
    m_whileShown = std::move(seen);
    return *this;
}

Button Script::take(const Shown &box, Button fallback)
{
    if (m_whileShown)
        m_whileShown(box);
    Shown recorded = box;
    recorded.answer = m_answers.isEmpty() ? fallback : m_answers.takeFirst();
    m_shown.append(recorded);
    return recorded.answer;
}

Button show(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons,
            Button defaultButton)
{
    if (Script *s = Script::active())
        return s->take(Shown{text, title, icon, buttons, QMessageBox::NoButton}, fallbackAnswer(buttons, defaultButton));

    // A box over a window that is not on the screen yet (one still loading, say) stands in the
    // middle of the screen, not where that window would be.
    QWidget *owner = parent && parent->window()->isVisible() ? parent : nullptr;
    gui::Modal box(new QMessageBox(qtIcon(icon), title, text, buttons, owner));
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    widenToTitle(*box, title);
    return Button(box->exec()); // NoButton when the owner went while the box was shown
}

} // namespace qorva::msg
