#pragma once
#include <QWidget>

class QLineEdit;
class QSpinBox;

namespace qorva::ledger {

// The range check of the design window's number boxes, on every change of a box's text: a
// blank box gives false; a whole number above `max` is refused with "不能输入大于" max "的数！"
// and the box set to max (false), one below `min` with "不能输入小于" min "的数！" and the box set
// to min (true); text that is no number with "请输入数字！" and the box emptied. Boxes are titled
// "操作提示".
bool check_range(QLineEdit *box, int max, int min);

// A number box of the design window: the entry, which takes only the digits 0 to 9 and
// Backspace (pasted text as well), and its up-down arrows beside it; every change of its text
// is range-checked.
class RangeBox : public QWidget {
    Q_OBJECT
public:
    RangeBox(const QString &name, const QString &upDownName, int min, int max, QWidget *parent);

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);

Q_SIGNALS:
    // The box's text changed and passed the range check (true) or not.
    void checked(bool ok);

private:
    QLineEdit *m_edit;
    QSpinBox *m_upDown;
    int m_min;
    int m_max;
};

} // namespace qorva::ledger
