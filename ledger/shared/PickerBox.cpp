#include "shared/PickerBox.h"

#include "gui/DatePicks.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStackedLayout>

namespace qorva::ledger {

PickerBox::PickerBox(const QString &boxName, const QString &pickerName, const QString &pickerFormat, Format boxText,
                     bool writeOnChange, QWidget *parent)
    : QWidget(parent), m_box(new QLineEdit(this)), m_picker(new QDateEdit(this)), m_stack(new QStackedLayout(this)),
      m_format(std::move(boxText))
{
    m_box->setObjectName(boxName);
    m_box->setReadOnly(true);
    m_picker->setObjectName(pickerName);
    m_picker->setDisplayFormat(pickerFormat);
    m_picker->setCalendarPopup(true);
    allowEmptyDate(m_picker);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_box);
    m_stack->addWidget(m_picker);
    m_box->installEventFilter(this);
    m_picker->installEventFilter(this);
    if (writeOnChange)
        connect(m_picker, &QDateEdit::dateChanged, this, [this] { writeBox(); });
    // The user's choices: a change of the picker by keys, mouse or calendar, and a day taken in
    // the calendar, typed or stepped even when it is the day shown. Nothing is chosen while the
    // picker still shows no date.
    connect(m_picker, &QDateEdit::dateChanged, this, [this] {
        if (!m_setting && !isEmpty())
            m_picked = true;
    });
    watchDatePicks(m_picker, [this] {
        if (!isEmpty())
            m_picked = true;
    });
}

QString PickerBox::text() const { return m_box->text(); }
void PickerBox::setText(const QString &text)
{
    m_box->setText(text);
    m_picked = false;
}

QDate PickerBox::date() const { return dateOrNull(m_picker); }

void PickerBox::setDate(const QDate &date)
{
    m_setting = true;
    setDateOrEmpty(m_picker, date);
    m_setting = false;
}

bool PickerBox::isEmpty() const { return isEmptyDate(m_picker); }

void PickerBox::writeBox()
{
    // An empty picker leaves the box's text as it is.
    if (!isEmpty())
        m_box->setText(m_format(m_picker->date()));
}

void PickerBox::showPicker()
{
    m_stack->setCurrentWidget(m_picker);
    m_picker->setFocus(Qt::OtherFocusReason);
}

void PickerBox::showBox() { m_stack->setCurrentWidget(m_box); }

bool PickerBox::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_box && e->type() == QEvent::FocusIn && m_box->isEnabled()) {
        showPicker();
    } else if (watched == m_picker && e->type() == QEvent::FocusOut) {
        // the calendar popup takes the focus for a while; that is no leaving
        if (static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
            writeBox();
            showBox();
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace qorva::ledger
