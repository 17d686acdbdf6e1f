#pragma once
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;

namespace qorva {

// What a key rule makes of one character typed into an entry.
enum class KeyVerdict {
    Take,    // the character goes into the entry
    Refuse,  // the character is dropped (the rule may have said why)
    Applied, // the rule has changed the entry's text itself (a mask adding its point)
};

// The suite's one key filter on an entry. It judges only the character a key types: the printable
// text of a key press (Backspace comes as kBackspace, core/EntryKeys.h), an input-method commit
// (a Chinese full stop), and text pasted by any means (Ctrl+V, Shift+Insert, the context menu,
// dragging and dropping), which goes in character by character as if typed and stops at the
// first character refused. Keys that type nothing pass: moving the caret, selecting, copying,
// cutting, Delete (which carries "\x7f" on X11) and the like. Enter passes too, unless the filter
// judges it (as '\r'). A read-only entry is left alone. The filter is a child of the entry and
// lives as long as it.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Rule = std::function<KeyVerdict(QChar key)>;

    // Puts every character typed into `edit` to `rule`.
    static KeyFilter *attach(QLineEdit *edit, Rule rule, bool judgesEnter = false);

    QLineEdit *edit() const { return m_edit; }

protected:
    explicit KeyFilter(QLineEdit *edit, Rule rule = {}, bool judgesEnter = false);
    // The rule for one character; kBackspace for Backspace, '\r' for a judged Enter.
    virtual KeyVerdict judge(QChar key);
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Types `text` at the caret character by character through the rule.
    void typeJudged(const QString &text);
    void showContextMenu(const QPoint &globalPos);

    QLineEdit *m_edit;
    Rule m_rule;
    bool m_judgesEnter;
};

// The "Paste" entry of a line edit's standard context menu; null when it has none.
QAction *pasteAction(const QMenu *menu);

// The amount rule for a key typed into `edit` (decimalKey, with the full-stop warning shown):
// true when the key is refused.
bool refuseAmountKey(QLineEdit *edit, int places, QChar key);

// Whether `e` is the focus leaving a box for another control of its window: not the window
// itself losing the focus (a message box of its own, another program) nor a popup opening (a
// drop-down list, a menu). Where a box's value is checked when it is left.
bool leftForAnotherControl(const QEvent *e);

// Amount entries: digits and one point with at most `places` decimals (decimalKey); the
// full-width point is refused with its warning ("操作提示").
class AmountFilter : public KeyFilter {
    Q_OBJECT
public:
    static AmountFilter *attach(QLineEdit *edit, int places = 2);

protected:
    KeyVerdict judge(QChar key) override;

private:
    AmountFilter(QLineEdit *edit, int places) : KeyFilter(edit), m_places(places) {}
    int m_places;
};

// Digit entries: Backspace and digits pass (and "." where `point`); any other character, Enter
// included when judged, is refused with `notDigit`, and once the entry holds `maxChars`
// characters every character is refused with `tooLong` (information boxes titled "提示信息"; an
// empty message refuses silently).
struct DigitRule {
    bool point = false;
    int maxChars = 0; // 0: no length rule
    QString notDigit = QStringLiteral("项目编号必须为阿拉伯数字！");
    QString tooLong = QStringLiteral("项目编号只有%1位！"); // %1: maxChars
    bool judgesEnter = true;
};

class DigitFilter : public KeyFilter {
    Q_OBJECT
public:
    static DigitFilter *attach(QLineEdit *edit, const DigitRule &rule = {});

protected:
    KeyVerdict judge(QChar key) override;

private:
    DigitFilter(QLineEdit *edit, const DigitRule &rule) : KeyFilter(edit, {}, rule.judgesEnter), m_rule(rule) {}
    DigitRule m_rule;
};

} // namespace qorva
