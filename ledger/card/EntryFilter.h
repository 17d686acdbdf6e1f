#pragma once
#include "gui/KeyFilter.h"
#include "card/CardColumns.h"

namespace qorva::ledger {

// The card's key rules on one entry: the month mask, decimal places, whole numbers. Keys come as
// key presses or as input-method commits (a Chinese full stop); refused keys are swallowed.
class EntryFilter : public KeyFilter {
    Q_OBJECT
public:
    static EntryFilter *attach(QLineEdit *edit, FieldKind kind, int places);

protected:
    KeyVerdict judge(QChar key) override;

private:
    EntryFilter(QLineEdit *edit, FieldKind kind, int places);

    QLineEdit *m_edit;
    FieldKind m_kind;
    int m_places;
};

} // namespace qorva::ledger
