#pragma once
#include "core/DbError.h"
#include "shared/Form_byjh2_sj.h" // UpDownControl

#include <QDate>
#include <QSqlDatabase>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace tarvel {

struct CareKind;

// A date inside a plan month, entered as a day only: the year and month as fixed labels
// (Label_year "年" Label_month "月"), the day in its box (Text_day) with its up-down control
// (UpDown_day), which runs from 1 to the month's last day, then "日".
class DayField : public QWidget {
    Q_OBJECT
public:
    explicit DayField(QWidget *parent = nullptr);

    // The month, given by its last day; the day is brought into the month.
    void setMonth(const QDate &monthEnd);
    // The month of plan `jhbh` of `kind`, read, with the day the several-row dialogs start from;
    // returns the month's last day (invalid when it could not be read).
    QDate showPlanMonth(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err);
    void setDay(int day);
    int day() const;
    // The date of the labels and the day; invalid without a month.
    QDate date() const;
    // Off: the box and its up-down are disabled and shown on the button-face colour.
    void setDayEnabled(bool on);
    // The day now shown is the one the row was read with (a stored date outside the month, or
    // none, shows a day of the dialog's own); edited() tells whether the user changed the day
    // since, or typed in the box or stepped it, also when the day ends as it was shown: a day
    // picked is the user's even when it is the one the dialog put there.
    void markShown();
    bool edited() const;

private:
    QDate m_monthEnd;
    QString m_shown;
    bool m_touched = false;
    QLabel *Label_year = nullptr;
    QLabel *Label_month = nullptr;
    QLineEdit *Text_day = nullptr;
    UpDownControl *UpDown_day = nullptr;
};

} // namespace tarvel
