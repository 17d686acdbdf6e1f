#include "gui/DatePicks.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>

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

} // namespace

void watchDatePicks(QDateEdit *date, std::function<void()> picked)
{
    date->installEventFilter(new DateKeys(date, picked));
    if (QCalendarWidget *calendar = date->calendarWidget()) {
        QObject::connect(calendar, &QCalendarWidget::clicked, date, [picked] { picked(); });
        QObject::connect(calendar, &QCalendarWidget::activated, date, [picked] { picked(); });
    }
}

} // namespace qorva
