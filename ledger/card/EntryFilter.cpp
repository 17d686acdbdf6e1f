/*
 * Decides, for each key KeyFilter reports on one line edit, whether to take it, refuse it or apply
 * a rewrite. The decision follows the field kind given at attach and asks the rules in EntryRules.
 */
#include "card/EntryFilter.h"

#include "card/EntryRules.h"

#include <QLineEdit>

namespace qorva::ledger {

EntryFilter::EntryFilter(QLineEdit *edit, FieldKind kind, int places)
    : KeyFilter(edit), m_edit(edit), m_kind(kind), m_places(places)
{
}

EntryFilter *EntryFilter::attach(QLineEdit *edit, FieldKind kind, int places)
{
    // The constructor is private, so attach is the only way to make a filter.
    return new EntryFilter(edit, kind, places);
}

KeyVerdict EntryFilter::judge(QChar key)
{
    switch (m_kind) {
    case FieldKind::Month: {
        const MonthKey r = monthMaskKey(m_edit->text(), m_edit->hasSelectedText(), key);
        // Replace means the rule wrote the field's text itself: the key is consumed as Applied and
        // the caret goes to the end.
        if (r.kind == MonthKey::Replace) {
            m_edit->setText(r.text);
            m_edit->setCursorPosition(int(r.text.size()));
            // The text the key wrote is the user's edit, as a key the box takes itself is.
            Q_EMIT m_edit->textEdited(r.text);
            return KeyVerdict::Applied;
        }
        return r.kind == MonthKey::Take ? KeyVerdict::Take : KeyVerdict::Refuse;
    }
    case FieldKind::Decimal:
        // The field's decimal places decide, through refuseAmountKey, whether the key may be
        // typed.
        return refuseAmountKey(m_edit, m_places, key) ? KeyVerdict::Refuse : KeyVerdict::Take;
    case FieldKind::Whole:
        return wholeNumberKey(key) ? KeyVerdict::Take : KeyVerdict::Refuse;
    case FieldKind::Text:
        break;
    }
    // Text fields take every key.
    return KeyVerdict::Take;
}

} // namespace qorva::ledger
