#include "gui/KeyFilter.h"

#include "core/EntryKeys.h"
#include "gui/MessageBox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qorva {

KeyFilter::KeyFilter(QLineEdit *edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

bool KeyFilter::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != m_edit)
        return false;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Backspace)
            return refuses(kBackspace);
        const QString text = k->text();
        if (text.isEmpty())
            return false; // moving the caret, deleting forward and the like
        const QChar c = text.at(0);
        if (c.unicode() < 0x20) {
            // Control keys: copying and selecting pass, pasting and cutting are keys like others.
            return (c == QChar(0x16) || c == QChar(0x18)) && refuses(c);
        }
        return refuses(c);
    }
    if (e->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(e);
        const QString commit = im->commitString();
        if (commit.isEmpty())
            return false;
        if (commit.size() != 1)
            return !m_edit->isReadOnly();
        return refuses(commit.at(0));
    }
    return false;
}

AmountFilter *AmountFilter::attach(QLineEdit *edit, int places) { return new AmountFilter(edit, places); }

bool AmountFilter::refuses(QChar key) { return !edit()->isReadOnly() && refuseAmountKey(edit(), m_places, key); }

bool refuseAmountKey(QLineEdit *edit, int places, QChar key)
{
    switch (decimalKey(edit->text(), places, edit->hasSelectedText(), key)) {
    case DecimalKey::Take:
        return false;
    case DecimalKey::RefuseWithHint:
        msg::warning(edit->window(), kFullStopMessage);
        return true;
    case DecimalKey::Refuse:
        return true;
    }
    return true;
}

} // namespace qorva
