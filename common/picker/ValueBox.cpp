/*
 * An editable combo box that reads its list only when it is needed. offer() empties the box and
 * stores a fill function. The next showPopup() runs that function once under a busy cursor and
 * adds the values, keeping whatever text was typed.
 */
#include "ValueBox.h"

#include "gui/BusyCursor.h"

#include <QListView>

#include <utility>

namespace qorva::picker {

ValueBox::ValueBox(const QString &name, QWidget *parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typing is never turned into a list entry, so the term takes the text
    // exactly as typed.
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    if (auto *view = qobject_cast<QListView *>(this->view()))
        view->setUniformItemSizes(true);
}

void ValueBox::offer(std::function<QStringList()> fill)
{
    clear();
    setCurrentIndex(-1);
    setEditText(QString());
    m_fill = std::move(fill);
}

void ValueBox::showPopup()
{
    if (m_fill) {
        // The function is taken out before it runs, so later drop-downs reuse the loaded list
        // until offer() is called again.
        const auto fill = std::exchange(m_fill, {});
        QStringList values;
        {
            BusyCursor busy;
            values = fill();
        }
        const QString typed = currentText();
        addItems(values);
        // Adding items can select one; resetting the index and text keeps what the user typed.
        setCurrentIndex(-1);
        setEditText(typed);
    }
    QComboBox::showPopup();
}

} // namespace qorva::picker
