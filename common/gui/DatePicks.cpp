#include "gui/DatePicks.h"

#include "core/Clock.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace qorva {

namespace {

// A key that types in a date box: a digit, or a step up or down.
bool typesInDate(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    return text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 0x80;
}

class DateKeys : public QObject {
public:
    DateKeys(QDateEdit *date, std::function<void()> picked) : QObject(date), m_picked(std::move(picked)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *date = static_cast<QDateEdit *>(parent());
        if (event->type() == QEvent::KeyPress && !date->isReadOnly() && typesInDate(*static_cast<QKeyEvent *>(event)))
            m_picked();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_picked;
};

// The least date of a box that may be empty stands for no date. No date the system holds lies
// that far back.
const QDate kNoDate(1752, 9, 14);

// A key that steps the date up or down (Alt+Down opens the calendar).
bool stepsDate(const QKeyEvent &key)
{
    const int k = key.key();
    return !(key.modifiers() & Qt::AltModifier)
        && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown);
}

bool typesDigit(const QKeyEvent &key)
{
    const QString text = key.text();
    return text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 0x80;
}

// The calendar of an empty box offers today (quietly: a day it offers is no date of the box's
// until the user takes it).
void offerToday(QDateEdit *date)
{
    QCalendarWidget *calendar = date->calendarWidget();
    if (!calendar || !isEmptyDate(date))
        return;
    const QDate today = Clock::today();
    const QSignalBlocker quiet(calendar);
    calendar->setSelectedDate(today);
    calendar->setCurrentPage(today.year(), today.month());
}

// An empty box takes a step or a digit from today; its calendar opens on today (the box sets the
// calendar to its own date before showing it).
class EmptyDate : public QObject {
public:
    explicit EmptyDate(QDateEdit *date) : QObject(date), m_date(date) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_date) {
            if (e->type() == QEvent::Show)
                offerToday(m_date);
            return QObject::eventFilter(watched, e);
        }
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::Wheel) || !isEmptyDate(m_date)
            || m_date->isReadOnly() || !m_date->isEnabled())
            return QObject::eventFilter(watched, e);
        if (e->type() == QEvent::Wheel) {
            m_date->setDate(Clock::today());
            e->accept();
            return true;
        }
        const auto *key = static_cast<QKeyEvent *>(e);
        if (stepsDate(*key)) {
            m_date->setDate(Clock::today());
            return true;
        }
        if (typesDigit(*key)) {
            // the digit goes on into the year, selected
            m_date->setDate(Clock::today());
            m_date->setCurrentSectionIndex(0);
            m_date->setSelectedSection(m_date->sectionAt(0));
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QDateEdit *m_date;
};

} // namespace

void watchDatePicks(QDateEdit *date, std::function<void()> picked)
{
    date->installEventFilter(new DateKeys(date, picked));
    if (QCalendarWidget *calendar = date->calendarWidget()) {
        QObject::connect(calendar, &QCalendarWidget::clicked, date, [picked] { picked(); });
        QObject::connect(calendar, &QCalendarWidget::activated, date, [picked] { picked(); });
    }
}

void allowEmptyDate(QDateEdit *date)
{
    // (a special text shows only when it is not empty: a blank)
    date->setMinimumDate(kNoDate);
    date->setSpecialValueText(QStringLiteral(" "));
    date->setDate(kNoDate);
    auto *filter = new EmptyDate(date);
    date->installEventFilter(filter);
    if (QCalendarWidget *calendar = date->calendarWidget())
        calendar->window()->installEventFilter(filter);
    offerToday(date);
}

bool isEmptyDate(const QDateEdit *date) { return date->date() <= kNoDate; }

QDate dateOrNull(const QDateEdit *date) { return isEmptyDate(date) ? QDate() : date->date(); }

void setDateOrEmpty(QDateEdit *date, const QDate &day)
{
    date->setDate(day.isValid() && day > kNoDate ? day : kNoDate);
    offerToday(date);
}

} // namespace qorva
