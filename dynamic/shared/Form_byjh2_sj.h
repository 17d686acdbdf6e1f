#pragma once
#include <QDate>
#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// An up-down control: two arrow buttons that step a whole number between a minimum and a maximum.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget *parent = nullptr);
    int value() const { return m_value; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    void setValue(int value);
    void stepUp() { setValue(m_value + 1); }
    void stepDown() { setValue(m_value - 1); }

Q_SIGNALS:
    void valueChanged(int value);

private:
    int m_min = 1;
    int m_max = 31;
    int m_value = 1;
};

// "计划保养时间": the day of the month on which machines added to a level-1 or level-2 maintenance
// plan are to be maintained. It shows the plan's year and month (the plan named by the caller
// tag "form_byjh1" / "form_byjh2", read when it opens) and offers the day up to the month's last
// day, preset to today's day number. "确  定" stores the date in `idt_date` of the add-equipment
// picker that opened it (a day past the month's end carries into the next month); closing it
// any other way changes nothing.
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
