#pragma once
#include <QWidget>

class QLineEdit;
class QSpinBox;

namespace qorva::ledger {

// The range check of the design window's number boxes: a blank box gives false; a whole number
// above `max` is refused with "不能输入大于" max "的数！" and the box set to max (false), one below
// `min` with "不能输入小于" min "的数！" and the box set to min (true); text that is no number with
// "请输入数字！" and the box emptied. Boxes are titled "操作提示".
bool check_range(QLineEdit *box, int max, int min);

// A number box of the design window: the entry, which takes only the digits 0 to 9 and
// Backspace (pasted text as well), and its up-down arrows beside it, which stay in the range.
// A typed value is range-checked when the box is left (and by the window before it saves), not
// while it is typed, so a value such as 150 in 100 to 200 can be typed digit by digit.
class RangeBox : public QWidget {
    Q_OBJECT
public:
    RangeBox(const QString &name, const QString &upDownName, int min, int max, QWidget *parent);

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    // The range check of the box's text now (check_range); true when it passed.
    bool check();

Q_SIGNALS:
    // The box holds its value as checked: after the check when it was left or before a save (a
    // value out of the range brought in, text that is no number emptied), or as the arrows set it.
    void valueSet();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QLineEdit *m_edit;
    QSpinBox *m_upDown;
    int m_min;
    int m_max;
};

} // namespace qorva::ledger
