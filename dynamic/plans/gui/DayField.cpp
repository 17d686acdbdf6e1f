/*
 * Builds a day-only date field from the shared day row and tracks whether the user has touched the
 * day since markShown(). The month end given to setMonth sets the up-down's range, and setDay
 * clamps every day into that range. So setMonth has to come before setDay, or the day lands in the
 * old range.
 */
#include "plans/gui/DayField.h"

#include "core/Clock.h"
#include "plans/core/CycleDates.h"
#include "plans/core/PlanRows.h"
#include "shared/Form_byjh2_sj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace tarvel {

DayField::DayField(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const DayRow dayRow = addDayRow(this, row);
    Label_year = dayRow.year;
    Label_month = dayRow.month;
    Text_day = dayRow.day;
    UpDown_day = dayRow.upDown;
    row->addStretch();
    // The arrows and the Up and Down keys step the day; typed digits edit it: either is the user's.
    connect(UpDown_day, &UpDownControl::step, this, [this](int delta) {
        // With no month the range is 1 to 1 and there is no date, so steps are ignored and do not
        // count as touching.
        if (!m_monthEnd.isValid())
            return;
        m_touched = true;
        setDay(UpDown_day->stepped(day(), delta));
    });
    connect(Text_day, &QLineEdit::textEdited, this, [this] { m_touched = true; });
}

void DayField::setMonth(const QDate &monthEnd)
{
    m_monthEnd = monthEnd;
    Label_year->setText(monthEnd.isValid() ? QString::number(monthEnd.year()) : QString());
    Label_month->setText(monthEnd.isValid() ? QString::number(monthEnd.month()) : QString());
    // An invalid month leaves the range at 1 to 1.
    UpDown_day->setRange(1, monthEnd.isValid() ? monthEnd.day() : 1);
    // Brings the current day into the new range: day 31, moved to a month ending on the 30th, is
    // clamped to 30.
    setDay(day());
}

QDate DayField::showPlanMonth(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err)
{
    const QDate monthEnd = readMonthEnd(db, kind, jhbh, err);
    setMonth(monthEnd);
    // Replaces the clamped old day with the day the dialogs start from, given this month's end and
    // today.
    setDay(dayDialogStart(monthEnd, qorva::Clock::today()));
    return monthEnd;
}

void DayField::setDay(int d)
{
    Text_day->setText(QString::number(std::clamp(d, UpDown_day->minimum(), UpDown_day->maximum())));
}

int DayField::day() const { return UpDown_day->value(); }

QDate DayField::date() const
{
    return m_monthEnd.isValid() ? QDate(m_monthEnd.year(), m_monthEnd.month(), day()) : QDate();
}

void DayField::markShown()
{
    // Keeps the text, not the number, so any typed text that differs from it counts as an edit.
    m_shown = Text_day->text();
    m_touched = false;
}

bool DayField::edited() const { return m_touched || Text_day->text() != m_shown; }

void DayField::setDayEnabled(bool on)
{
    Text_day->setEnabled(on);
    UpDown_day->setEnabled(on);
    QPalette p = Text_day->palette();
    p.setColor(QPalette::Base, palette().color(on ? QPalette::Base : QPalette::Button));
    Text_day->setPalette(p);
}

} // namespace tarvel
