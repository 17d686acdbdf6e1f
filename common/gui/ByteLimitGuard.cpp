/*
 * Makes an entry refuse any change that breaks its byte limit. Each attach overload parents a new
 * guard to the entry and seeds m_last with the entry's current text. It then connects the entry's
 * change signal to check(), passing a getter and a setter that suit that widget type. check()
 * measures the new text with fitsBytes; text that fits becomes m_last, and text that does not is
 * replaced by m_last, followed by the refusal message when one is set.
 */
#include "gui/ByteLimitGuard.h"

#include "core/Gbk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qorva {

ByteLimitGuard::ByteLimitGuard(QObject *entry, int maxBytes, const Refusal &refusal)
    : QObject(entry), m_max(maxBytes), m_refusal(refusal)
{
}

template <typename Getter, typename Setter>
void ByteLimitGuard::check(Getter get, Setter set)
{
    // Restoring the text through the setter emits the change signal again at once; this flag makes
    // that nested call return before it can measure or warn a second time.
    if (m_restoring)
        return;
    const QString now = get();
    if (fitsBytes(now, m_max)) {
        m_last = now;
        return;
    }
    m_restoring = true;
    set(m_last);
    m_restoring = false;
    // The message comes after the text is restored and the flag cleared, so the entry already
    // shows the accepted text when the box opens.
    if (!m_refusal.message.isEmpty())
        msg::show(qobject_cast<QWidget *>(parent()), m_refusal.message, m_refusal.title, m_refusal.icon);
}

ByteLimitGuard *ByteLimitGuard::attach(QLineEdit *edit, int maxBytes, const Refusal &refusal)
{
    auto *g = new ByteLimitGuard(edit, maxBytes, refusal);
    g->m_last = edit->text();
    connect(edit, &QLineEdit::textChanged, g, [g, edit] {
        g->check([edit] { return edit->text(); },
                 [edit](const QString &t) {
                     edit->setText(t);
                     edit->setCursorPosition(int(t.size()));
                 });
    });
    return g;
}

ByteLimitGuard *ByteLimitGuard::attach(QPlainTextEdit *edit, int maxBytes, const Refusal &refusal)
{
    auto *g = new ByteLimitGuard(edit, maxBytes, refusal);
    g->m_last = edit->toPlainText();
    connect(edit, &QPlainTextEdit::textChanged, g, [g, edit] {
        g->check([edit] { return edit->toPlainText(); },
                 [edit](const QString &t) {
                     edit->setPlainText(t);
                     edit->moveCursor(QTextCursor::End);
                 });
    });
    return g;
}

ByteLimitGuard *ByteLimitGuard::attach(QTextEdit *edit, int maxBytes, const Refusal &refusal)
{
    auto *g = new ByteLimitGuard(edit, maxBytes, refusal);
    g->m_last = edit->toPlainText();
    connect(edit, &QTextEdit::textChanged, g, [g, edit] {
        g->check([edit] { return edit->toPlainText(); },
                 [edit](const QString &t) {
                     edit->setPlainText(t);
                     edit->moveCursor(QTextCursor::End);
                 });
    });
    return g;
}

ByteLimitGuard *ByteLimitGuard::attach(QComboBox *combo, int maxBytes, const Refusal &refusal)
{
    auto *g = new ByteLimitGuard(combo, maxBytes, refusal);
    g->m_last = combo->currentText();
    connect(combo, &QComboBox::editTextChanged, g, [g, combo] {
        g->check([combo] { return combo->currentText(); }, [combo](const QString &t) { combo->setEditText(t); });
    });
    return g;
}

} // namespace qorva
