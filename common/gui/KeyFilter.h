#pragma once
#include <QObject>

class QLineEdit;

namespace qorva {

// A key rule on one entry: every key typed (key presses, and input-method commits such as a
// Chinese full stop) is put to refuses(); a refused key is swallowed. Backspace comes as
// kBackspace (core/EntryKeys.h); caret moves and forward deletes are not asked; pasting and
// cutting (Ctrl+V, Ctrl+X) are asked as their control characters. The filter is a child of the
// entry and lives as long as it.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    QLineEdit *edit() const { return m_edit; }

protected:
    explicit KeyFilter(QLineEdit *edit);
    // True when the key is refused (the filter may show why).
    virtual bool refuses(QChar key) = 0;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QLineEdit *m_edit;
};

// The amount rule for a key typed into `edit` (decimalKey, with the full-stop warning shown):
// true when the key is refused.
bool refuseAmountKey(QLineEdit *edit, int places, QChar key);

// Amount entries: digits and one point with at most `places` decimals (decimalKey); the
// full-width point is refused with its warning ("操作提示"). A read-only entry is left alone.
class AmountFilter : public KeyFilter {
    Q_OBJECT
public:
    static AmountFilter *attach(QLineEdit *edit, int places = 2);

protected:
    bool refuses(QChar key) override;

private:
    AmountFilter(QLineEdit *edit, int places) : KeyFilter(edit), m_places(places) {}
    int m_places;
};

} // namespace qorva
