#pragma once
#include <QComboBox>
#include <QStringList>

#include <functional>

namespace qorva::picker {

// The value box of a condition row: an editable list that reads the values it offers (the
// distinct values of the chosen field's column, which can be the whole plant's) only when it is
// first dropped down after a field was chosen, and completes nothing while typing, so a term
// takes the text as typed or as picked from the list.
class ValueBox : public QComboBox {
public:
    explicit ValueBox(const QString &name, QWidget *parent = nullptr);

    // Empties the box and its list; `fill` gives the list when the box is next dropped down.
    void offer(std::function<QStringList()> fill);
    void showPopup() override;

private:
    std::function<QStringList()> m_fill;
};

} // namespace qorva::picker
