/*
 * Editable drop-down that keeps typed text as entered and can be locked: setLocked makes its line
 * edit read-only, and the overrides swallow the popup, stepping keys and wheel while locked.
 */
#include "card/LockableCombo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace qorva::ledger {

LockableCombo::LockableCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Enter does not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    // A typed text is never completed from the list: the user's text stands as typed.
    setCompleter(nullptr);
}

void LockableCombo::setLocked(bool locked)
{
    m_locked = locked;
    // lineEdit() exists only while the box is editable; otherwise the flag alone does the locking.
    if (lineEdit())
        lineEdit()->setReadOnly(locked);
}

void LockableCombo::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

void LockableCombo::keyPressEvent(QKeyEvent *e)
{
    if (m_locked) {
        // These keys would change the entry or open the list; others, such as Tab, still reach the
        // base class.
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F4:
            e->accept();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(e);
}

void LockableCombo::wheelEvent(QWheelEvent *e)
{
    if (m_locked) {
        e->accept();
        return;
    }
    QComboBox::wheelEvent(e);
}

} // namespace qorva::ledger
