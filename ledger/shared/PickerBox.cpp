#include "shared/PickerBox.h"

#include "core/Clock.h"
#include "gui/DatePicks.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedLayout>

namespace qorva::ledger {

namespace {

// The picker's least date stands for no date: the picker shows it as a blank. No date the
// ledger holds lies that far back.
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

} // namespace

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
    // (a special text shows only when it is not empty: a blank)
    m_picker->setMinimumDate(kNoDate);
    m_picker->setSpecialValueText(QStringLiteral(" "));
    m_picker->setDate(kNoDate);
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
    // The calendar of an empty picker opens on today (the picker sets the calendar to its own
    // date before showing it).
    if (QCalendarWidget *calendar = m_picker->calendarWidget())
        calendar->window()->installEventFilter(this);
    offerToday();
}

QString PickerBox::text() const { return m_box->text(); }
void PickerBox::setText(const QString &text)
{
    m_box->setText(text);
    m_picked = false;
}

QDate PickerBox::date() const { return isEmpty() ? QDate() : m_picker->date(); }

void PickerBox::setDate(const QDate &date)
{
    m_setting = true;
    m_picker->setDate(date.isValid() && date > kNoDate ? date : kNoDate);
    m_setting = false;
    offerToday();
}

bool PickerBox::isEmpty() const { return m_picker->date() <= kNoDate; }

void PickerBox::offerToday()
{
    QCalendarWidget *calendar = m_picker->calendarWidget();
    if (!calendar || !isEmpty())
        return;
    // Quietly: a day the calendar offers is no date of the picker's until it is taken.
    const QSignalBlocker quiet(calendar);
    calendar->setSelectedDate(Clock::today());
    calendar->setCurrentPage(Clock::today().year(), Clock::today().month());
}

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
    } else if (watched == m_picker && (e->type() == QEvent::KeyPress || e->type() == QEvent::Wheel) && isEmpty()
               && !m_picker->isReadOnly() && m_picker->isEnabled()) {
        // The empty picker takes a step or a digit from today: a step (a key or the wheel) gives
        // today, a digit is typed over today's year.
        if (e->type() == QEvent::Wheel) {
            m_picker->setDate(Clock::today());
            e->accept();
            return true;
        }
        const auto *key = static_cast<QKeyEvent *>(e);
        if (stepsDate(*key)) {
            m_picker->setDate(Clock::today());
            return true;
        }
        if (typesDigit(*key)) {
            m_picker->setDate(Clock::today());
            m_picker->setCurrentSectionIndex(0);
            m_picker->setSelectedSection(m_picker->sectionAt(0));
        }
    } else if (e->type() == QEvent::Show && m_picker->calendarWidget()
               && watched == m_picker->calendarWidget()->window()) {
        offerToday();
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace qorva::ledger
