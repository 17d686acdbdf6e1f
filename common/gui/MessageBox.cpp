#include "gui/MessageBox.h"

#include <QApplication>

namespace qorva::msg {

namespace {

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

Button Script::take(const Shown &box, Button fallback)
{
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

    QMessageBox box(qtIcon(icon), title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return Button(box.exec());
}

} // namespace qorva::msg
