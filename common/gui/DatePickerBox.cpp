#include "gui/DatePickerBox.h"

#include "core/DateMath.h"
#include "gui/DatePicks.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QStackedLayout>

namespace qorva {

DatePickerBox::DatePickerBox(const QString &boxName, const QString &pickerName, QWidget *parent, const QString &format)
    : QWidget(parent), m_format(format)
{
    m_box = new QLineEdit(this);
    m_box->setObjectName(boxName);
    m_box->setReadOnly(true);
    m_box->installEventFilter(this);
    m_picker = new QDateEdit(this);
    m_picker->setObjectName(pickerName);
    m_picker->setDisplayFormat(format);
    m_picker->setCalendarPopup(true);
    // over a stored text that gives no date the picker shows none until the user picks a day
    allowEmptyDate(m_picker);
    // A day taken in the calendar, typed or stepped is picked also when it is the day shown.
    watchDatePicks(m_picker, [this] {
        if (!pickerShown() || isEmptyDate(m_picker))
            return;
        m_picked = true;
        Q_EMIT picked();
    });
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_box);
    m_stack->addWidget(m_picker);
    setFocusProxy(m_box);

    connect(m_picker, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (pickerShown() && !isEmptyDate(m_picker)) {
            m_picked = true;
            write(d);
            Q_EMIT picked();
        }
    });
    // The picker gives up the focus to anything but its own calendar: the box comes back, with
    // the picker's date only when the user took it (the box may hold a stored text the picker
    // could not show, an empty one say).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!pickerShown() || !old || (old != m_picker && !m_picker->isAncestorOf(old)))
            return;
        if (now && (now == m_picker || m_picker->isAncestorOf(now) || QApplication::activePopupWidget()))
            return;
        if (m_picked)
            write(m_picker->date());
        showBox();
    });
}

QString DatePickerBox::text() const { return m_box->text(); }

void DatePickerBox::setText(const QString &text)
{
    m_box->setText(text);
    m_picked = false;
}

void DatePickerBox::write(const QDate &date)
{
    m_box->setText(date.toString(m_format));
    Q_EMIT textWritten(m_box->text());
}

void DatePickerBox::setDate(const QDate &date)
{
    const QSignalBlocker block(m_picker);
    m_picker->setDate(date);
    m_box->setText(m_picker->date().toString(m_format));
    m_picked = false;
}

void DatePickerBox::showStored(const QString &stored)
{
    const QString t = stored.trimmed();
    const QDate d = t.size() >= 8 ? dateSerial(t.left(4).toInt(), t.mid(5, 2).toInt(), t.right(2).toInt()) : QDate();
    if (d.isValid()) {
        setDate(d);
        return;
    }
    {
        const QSignalBlocker block(m_picker);
        setDateOrEmpty(m_picker, QDate());
    }
    setText(stored);
}

void DatePickerBox::setOpen(bool open)
{
    m_open = open;
    if (!open)
        showBox();
}

bool DatePickerBox::pickerShown() const { return m_stack->currentWidget() == m_picker; }

QString DatePickerBox::shownText() const
{
    return pickerShown() && !isEmptyDate(m_picker) ? m_picker->date().toString(m_format) : m_box->text();
}

void DatePickerBox::showPicker(bool takeFocus)
{
    m_stack->setCurrentWidget(m_picker);
    if (takeFocus)
        m_picker->setFocus(Qt::OtherFocusReason);
}

void DatePickerBox::showBox() { m_stack->setCurrentWidget(m_box); }

bool DatePickerBox::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_box && e->type() == QEvent::FocusIn && m_open && !pickerShown())
        showPicker();
    return QWidget::eventFilter(watched, e);
}

} // namespace qorva
