/*
 * Shows the name-asking input box, or, under an active InputScript, records the question and
 * answers it from the script.
 */
#include "gui/InputBox.h"

#include <QInputDialog>

namespace qorva {

InputScript &InputScript::answer(const QString &text)
{
    m_answers.append(text);
    return *this;
}

QString InputScript::take(const Asked &a)
{
    m_asked.append(a);
    // Answers are used first in, first out; once they run out, each call returns the proposal, as
    // OK on an unchanged box would.
    return m_answers.isEmpty() ? a.proposal : m_answers.takeFirst();
}

QString inputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &proposal)
{
    if (InputScript *s = InputScript::active())
        return s->take({prompt, title, proposal});
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, proposal, &ok);
    return ok ? text : QString();
}

} // namespace qorva
