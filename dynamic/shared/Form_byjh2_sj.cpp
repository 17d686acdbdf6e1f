/*
 * Holds the planned-day dialog for maintenance plans and the small up/down control it uses for the
 * day. UpDownControl keeps a clamped integer range and a buddy line edit; its arrows and the Up
 * and Down keys emit step. The dialog turns each step into a new day text through stepped. The
 * constructor reads the plan month of the window named by the caller tag. Command1_Click builds
 * the date from the chosen day and stores it in the open add-equipment dialog's idt_date.
 */
#include "shared/Form_byjh2_sj.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "openers/OpenerLookup.h"
#include "openers/PlanWindows.h"
#include "shared/FixedDialog.h"
#include "shared/Form_bydy_sbadd.h"
#include "shared/PlanAdd.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace qorva;

namespace tarvel {

UpDownControl::UpDownControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *up = new QToolButton(this);
    up->setObjectName(QStringLiteral("up"));
    up->setArrowType(Qt::UpArrow);
    // Holding a button down repeats its click.
    up->setAutoRepeat(true);
    auto *down = new QToolButton(this);
    down->setObjectName(QStringLiteral("down"));
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    for (QToolButton *b : {up, down}) {
        b->setFixedSize(18, 12);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, &UpDownControl::stepUp);
    connect(down, &QToolButton::clicked, this, &UpDownControl::stepDown);
}

void UpDownControl::setRange(int minimum, int maximum)
{
    m_min = minimum;
    // The maximum never falls below the minimum: setRange(5, 3) gives the range 5..5.
    m_max = std::max(minimum, maximum);
}

// A value outside the range is only brought into it, not stepped. With range 1..30: 35 plus 1
// gives 30, 30 plus 1 stays 30, and 4 minus 1 gives 3.
int UpDownControl::stepped(int current, int delta) const
{
    if (current < m_min || current > m_max)
        return std::clamp(current, m_min, m_max);
    return std::clamp(current + delta, m_min, m_max);
}

void UpDownControl::setBuddy(QLineEdit *box)
{
    m_buddy = box;
    box->setReadOnly(false);
    // The length comes from the range held at this call, and a later setRange does not change it.
    // For example, a range of 1..31 allows 2 characters.
    box->setMaxLength(int(QString::number(std::max(std::abs(m_min), std::abs(m_max))).size()));
    DigitFilter::attach(box, DigitRule{.notDigit = {}, .judgesEnter = false});
    box->installEventFilter(this);
    // When editing ends, the text is replaced by the clamped value. With range 1..30, "45" becomes
    // "30", and empty text (toInt gives 0) becomes "1".
    connect(box, &QLineEdit::editingFinished, this, [this] {
        const QString brought = QString::number(value());
        if (m_buddy->text() != brought)
            m_buddy->setText(brought);
    });
}

int UpDownControl::value() const
{
    // Without a buddy the value is the minimum.
    return m_buddy ? std::clamp(m_buddy->text().toInt(), m_min, m_max) : m_min;
}

bool UpDownControl::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down keys in an enabled buddy are consumed and turned into step(+1) or step(-1);
    // every other key passes through.
    if (watched == m_buddy && event->type() == QEvent::KeyPress && m_buddy->isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Q_EMIT step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the row as year, "年", month, "月", the day box with its control, and "日". Unlike the
// constructor, it sets no range.
DayRow addDayRow(QWidget *parent, QHBoxLayout *row)
{
    DayRow r;
    r.year = new QLabel(parent);
    r.year->setObjectName(QStringLiteral("Label_year"));
    r.month = new QLabel(parent);
    r.month->setObjectName(QStringLiteral("Label_month"));
    r.day = new QLineEdit(parent);
    r.day->setObjectName(QStringLiteral("Text_day"));
    r.day->setFixedWidth(40);
    r.day->setAlignment(Qt::AlignRight);
    r.upDown = new UpDownControl(parent);
    r.upDown->setObjectName(QStringLiteral("UpDown_day"));
    r.upDown->setBuddy(r.day);
    row->addWidget(r.year);
    row->addWidget(new QLabel(QStringLiteral("年"), parent));
    row->addWidget(r.month);
    row->addWidget(new QLabel(QStringLiteral("月"), parent));
    row->addWidget(r.day);
    row->addWidget(r.upDown);
    row->addWidget(new QLabel(QStringLiteral("日"), parent));
    return r;
}

Form_byjh2_sj::Form_byjh2_sj(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_byjh2_sj"));
    setWindowTitle(QStringLiteral("计划保养时间"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入所选设备的计划保养时间："), this));
    auto *row = new QHBoxLayout;
    row->addStretch();
    const DayRow day = addDayRow(this, row);
    Label_year = day.year;
    Label_month = day.month;
    Text_day = day.day;
    UpDown_day = day.upDown;
    row->addStretch();
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确  定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    makeFixedDialog(this);
    connect(ok, &QPushButton::clicked, this, &Form_byjh2_sj::Command1_Click);
    // Steps are ignored while there is no valid plan date.
    connect(UpDown_day, &UpDownControl::step, this, [this](int delta) {
        if (m_planDate.isValid())
            Text_day->setText(QString::number(UpDown_day->stepped(UpDown_day->value(), delta)));
    });

    // The plan month of the window named by the caller tag.
    const QString tag = caller_tag();
    const std::optional<AddTag> addTag = addTagOf(tag);
    // Only the two maintenance-plan tags look up a plan date. For any other tag the year and month
    // labels stay empty and the day shows today's.
    if (addTag == AddTag::Byjh1 || addTag == AddTag::Byjh2) {
        auto *plan = findOpenerAs<MaintenancePlanWindow>(this, tag);
        DbError err;
        if (plan)
            m_planDate = maintenancePlanDate(shared_connection(), *addTag, plan->il_id, &err);
        if (err)
            msg::warning(this, err.text);
    }
    const int today = Clock::today().day();
    if (m_planDate.isValid()) {
        Label_year->setText(QString::number(m_planDate.year()));
        Label_month->setText(QString::number(m_planDate.month()));
        // The day range runs from 1 to the plan date's day.
        UpDown_day->setRange(1, m_planDate.day());
    }
    // Only the days of the plan month: today's day, or the month's last day when today's is past it.
    Text_day->setText(QString::number(m_planDate.isValid() ? std::min(today, m_planDate.day()) : today));
    // The size is fixed again from sizeHint once the labels and day text are filled in.
    setFixedSize(sizeHint());
}

QDate Form_byjh2_sj::chosenDate() const
{
    // Without a valid plan date the result is invalid, so Command1_Click leaves idt_date
    // untouched.
    if (!m_planDate.isValid())
        return {};
    // The day comes from value(), so it is already clamped to 1 through the plan date's day.
    return dateSerial(m_planDate.year(), m_planDate.month(), UpDown_day->value());
}

void Form_byjh2_sj::Command1_Click()
{
    const QDate date = chosenDate();
    if (date.isValid()) {
        // The dialog is accepted whether or not the add-equipment dialog was found or a date was
        // stored.
        if (auto *picker = findOpenerAs<Form_bydy_sbadd>(this, QStringLiteral("form_bydy_sbadd")))
            picker->idt_date = date;
    }
    accept();
}

} // namespace tarvel
