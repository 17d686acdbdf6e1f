#include "gui/KeyFilter.h"

#include <QFocusEvent>

#include "core/EntryKeys.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <optional>

namespace qorva {

namespace {

// The character a key press types into a line edit, as the entry itself tells typing from
// shortcuts; none for keys that type nothing (moving, Delete's "\x7f", Ctrl+letter, Tab, Esc).
std::optional<QChar> typedCharacter(const QKeyEvent *k)
{
    const QString text = k->text();
    if (text.isEmpty())
        return std::nullopt;
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return std::nullopt;
    const QChar c = text.at(0);
    if (!c.isPrint() && c.category() != QChar::Other_PrivateUse && !c.isHighSurrogate())
        return std::nullopt;
    return c;
}

} // namespace

QAction *pasteAction(const QMenu *menu)
{
    // Named so by later Qt versions; known by its text ("&Paste", translated, and its shortcut) before.
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction *a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste") || (!paste.isEmpty() && a->text().startsWith(paste)))
            return a;
    }
    return nullptr;
}

KeyFilter::KeyFilter(QLineEdit *edit, Rule rule, bool judgesEnter)
    : QObject(edit), m_edit(edit), m_rule(std::move(rule)), m_judgesEnter(judgesEnter)
{
    edit->installEventFilter(this);
}

KeyFilter *KeyFilter::attach(QLineEdit *edit, Rule rule, bool judgesEnter)
{
    return new KeyFilter(edit, std::move(rule), judgesEnter);
}

KeyVerdict KeyFilter::judge(QChar key) { return m_rule ? m_rule(key) : KeyVerdict::Take; }

void KeyFilter::typeJudged(const QString &text)
{
    for (const QChar c : text) {
        switch (judge(c)) {
        case KeyVerdict::Take:
            m_edit->insert(QString(c));
            break;
        case KeyVerdict::Applied:
            break;
        case KeyVerdict::Refuse:
            return; // as typing would: the rest is not typed once a character is refused
        }
    }
}

void KeyFilter::showContextMenu(const QPoint &globalPos)
{
    QMenu *menu = m_edit->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The entry's own paste would bypass the rule: its menu entry pastes through it instead.
    if (QAction *paste = pasteAction(menu)) {
        paste->disconnect(m_edit);
        connect(paste, &QAction::triggered, this, [this] { typeJudged(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(globalPos);
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *e)
{
    // Only the events that bring characters are looked at. A shown entry that is destroyed still
    // hears of its closing and hiding from QWidget's destructor, when it is no longer a line edit
    // to be asked anything.
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::ContextMenu && type != QEvent::Drop)
        return false;
    if (watched != m_edit || m_edit->isReadOnly())
        return false;
    switch (type) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->matches(QKeySequence::Paste)) {
            typeJudged(QGuiApplication::clipboard()->text());
            return true;
        }
        if (k->key() == Qt::Key_Backspace)
            return judge(kBackspace) != KeyVerdict::Take;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return m_judgesEnter && judge(QLatin1Char('\r')) != KeyVerdict::Take;
        const std::optional<QChar> c = typedCharacter(k);
        return c && judge(*c) != KeyVerdict::Take;
    }
    case QEvent::InputMethod: {
        const QString commit = static_cast<QInputMethodEvent *>(e)->commitString();
        if (commit.isEmpty())
            return false;
        typeJudged(commit);
        return true;
    }
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(e)->globalPos());
        return true;
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(e);
        if (d->source() == m_edit || !d->mimeData() || !d->mimeData()->hasText())
            return false; // a move inside the entry brings no new character
        m_edit->deselect();
        m_edit->setCursorPosition(m_edit->cursorPositionAt(d->position().toPoint()));
        typeJudged(d->mimeData()->text());
        d->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

AmountFilter *AmountFilter::attach(QLineEdit *edit, int places) { return new AmountFilter(edit, places); }

KeyVerdict AmountFilter::judge(QChar key)
{
    return refuseAmountKey(edit(), m_places, key) ? KeyVerdict::Refuse : KeyVerdict::Take;
}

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

DigitFilter *DigitFilter::attach(QLineEdit *edit, const DigitRule &rule) { return new DigitFilter(edit, rule); }

KeyVerdict DigitFilter::judge(QChar key)
{
    if (key == kBackspace)
        return KeyVerdict::Take;
    auto refuse = [this](const QString &message) {
        if (!message.isEmpty())
            msg::information(edit(), message, msg::kTitleInfo);
        return KeyVerdict::Refuse;
    };
    if (m_rule.maxChars > 0 && edit()->text().size() >= m_rule.maxChars)
        return refuse(m_rule.tooLong.contains(QLatin1String("%1")) ? m_rule.tooLong.arg(m_rule.maxChars) : m_rule.tooLong);
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    if (digit || (m_rule.point && key == QLatin1Char('.')))
        return KeyVerdict::Take;
    return refuse(m_rule.notDigit);
}

bool leftForAnotherControl(const QEvent *e)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason why = static_cast<const QFocusEvent *>(e)->reason();
    return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
}

} // namespace qorva
