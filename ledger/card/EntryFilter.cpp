#include "ledger/card/EntryFilter.h"

#include "gui/MessageBox.h"
#include "ledger/card/EntryRules.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qorva::ledger {

EntryFilter::EntryFilter(QLineEdit *edit, FieldKind kind, int places)
    : QObject(edit), m_edit(edit), m_kind(kind), m_places(places)
{
}

EntryFilter *EntryFilter::attach(QLineEdit *edit, FieldKind kind, int places)
{
    auto *f = new EntryFilter(edit, kind, places);
    edit->installEventFilter(f);
    return f;
}

bool EntryFilter::refuses(QChar key)
{
    if (m_edit->isReadOnly())
        return false; // a locked field refuses changes on its own
    switch (m_kind) {
    case FieldKind::Month: {
        const MonthKey r = monthMaskKey(m_edit->text(), m_edit->hasSelectedText(), key);
        if (r.kind == MonthKey::Replace) {
            m_edit->setText(r.text);
            m_edit->setCursorPosition(int(r.text.size()));
        }
        return r.kind != MonthKey::Take;
    }
    case FieldKind::Decimal:
        switch (decimalKey(m_edit->text(), m_places, m_edit->hasSelectedText(), key)) {
        case DecimalKey::Take:
            return false;
        case DecimalKey::RefuseWithHint:
            msg::warning(m_edit->window(), kFullStopMessage);
            return true;
        case DecimalKey::Refuse:
            return true;
        }
        return true;
    case FieldKind::Whole:
        return !wholeNumberKey(key);
    case FieldKind::Text:
        break;
    }
    return false;
}

bool EntryFilter::eventFilter(QObject *watched, QEvent *e)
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

} // namespace qorva::ledger
