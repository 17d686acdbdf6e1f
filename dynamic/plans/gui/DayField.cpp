#include "plans/gui/DayField.h"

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
    Label_year = new QLabel(this);
    Label_year->setObjectName(QStringLiteral("Label_year"));
    Label_month = new QLabel(this);
    Label_month->setObjectName(QStringLiteral("Label_month"));
    Text_day = new QLineEdit(this);
    Text_day->setObjectName(QStringLiteral("Text_day"));
    Text_day->setReadOnly(true);
    Text_day->setFixedWidth(40);
    Text_day->setAlignment(Qt::AlignRight);
    UpDown_day = new UpDownControl(this);
    UpDown_day->setObjectName(QStringLiteral("UpDown_day"));
    row->addWidget(Label_year);
    row->addWidget(new QLabel(QStringLiteral("年"), this));
    row->addWidget(Label_month);
    row->addWidget(new QLabel(QStringLiteral("月"), this));
    row->addWidget(Text_day);
    row->addWidget(UpDown_day);
    row->addWidget(new QLabel(QStringLiteral("日"), this));
    row->addStretch();
    connect(UpDown_day, &UpDownControl::step, this, [this](int delta) {
        if (m_monthEnd.isValid())
            setDay(UpDown_day->stepped(day(), delta));
    });
}

void DayField::setMonth(const QDate &monthEnd)
{
    m_monthEnd = monthEnd;
    Label_year->setText(monthEnd.isValid() ? QString::number(monthEnd.year()) : QString());
    Label_month->setText(monthEnd.isValid() ? QString::number(monthEnd.month()) : QString());
    UpDown_day->setRange(1, monthEnd.isValid() ? monthEnd.day() : 1);
    setDay(day());
}

void DayField::setDay(int d)
{
    Text_day->setText(QString::number(std::clamp(d, UpDown_day->minimum(), UpDown_day->maximum())));
}

int DayField::day() const { return Text_day->text().toInt(); }

QDate DayField::date() const
{
    return m_monthEnd.isValid() ? QDate(m_monthEnd.year(), m_monthEnd.month(), day()) : QDate();
}

void DayField::setDayEnabled(bool on)
{
    Text_day->setEnabled(on);
    UpDown_day->setEnabled(on);
    QPalette p = Text_day->palette();
    p.setColor(QPalette::Base, palette().color(on ? QPalette::Base : QPalette::Button));
    Text_day->setPalette(p);
}

} // namespace tarvel
