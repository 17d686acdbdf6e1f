#pragma once
#include <QDate>
#include <QDialog>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tarvel {

// An up-down control beside a text box (its buddy): its arrows, and the Up and Down keys in the
// buddy, step the number in the buddy within a minimum and a maximum; a number outside the range
// is first brought into it. The buddy takes typed digits too (as many as the maximum has); a
// number typed outside the range is brought into it when the buddy is left.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget *parent = nullptr);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    // The number the buddy shows after one step from `current`.
    int stepped(int current, int delta) const;
    void stepUp() { Q_EMIT step(1); }
    void stepDown() { Q_EMIT step(-1); }
    // Makes `box` the buddy (see above); `step` is still the caller's to follow.
    void setBuddy(QLineEdit *box);
    // The buddy's number brought into the range (the minimum for an empty box).
    int value() const;

Q_SIGNALS:
    void step(int delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_min = 1;
    int m_max = 31;
    QLineEdit *m_buddy = nullptr;
};

// A day of a fixed month: Label_year "年" Label_month "月", the day in its box (Text_day) with its
// up-down control (UpDown_day) as the box's buddy, then "日", added to `row`.
struct DayRow {
    QLabel *year = nullptr;
    QLabel *month = nullptr;
    QLineEdit *day = nullptr;
    UpDownControl *upDown = nullptr;
};
DayRow addDayRow(QWidget *parent, QHBoxLayout *row);

// "计划保养时间": the day of the month on which machines added to a level-1 or level-2 maintenance
// plan are to be maintained. It shows the plan's year and month (the plan named by the caller
// tag "form_byjh1" / "form_byjh2", read when it opens) and offers the day up to the month's last
// day, preset to today's day number (the last day when today's is past it). "确  定" stores the
// date in `idt_date` of the add-equipment picker that opened it; closing it any other way
// changes nothing.
class Form_byjh2_sj : public QDialog {
    Q_OBJECT
public:
    explicit Form_byjh2_sj(QWidget *owner);

    void Command1_Click();
    // The date "确  定" stores (invalid when no plan month was read).
    QDate chosenDate() const;

private:
    QDate m_planDate;
    QLabel *Label_year = nullptr;
    QLabel *Label_month = nullptr;
    QLineEdit *Text_day = nullptr;
    UpDownControl *UpDown_day = nullptr;
};

} // namespace tarvel
