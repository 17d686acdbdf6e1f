#include "freereport/RangeBox.h"

#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

namespace qorva::ledger {

namespace {

constexpr qint64 kWholeMax = 32767; // the boxes hold 16-bit whole numbers

void setQuietly(QLineEdit *box, const QString &text)
{
    const QSignalBlocker quiet(box);
    box->setText(text);
}

} // namespace

bool check_range(QLineEdit *box, int max, int min)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return false;
    bool number = false;
    const qint64 v = text.toLongLong(&number);
    if (!number) {
        msg::warning(box->window(), QStringLiteral("请输入数字！"));
        setQuietly(box, QString());
        return false;
    }
    if (v > kWholeMax) {
        msg::warning(box->window(), QStringLiteral("错误：6溢出"));
        return false;
    }
    if (v > max) {
        msg::warning(box->window(), QStringLiteral("不能输入大于") + QString::number(max) + QStringLiteral("的数！"));
        setQuietly(box, QString::number(max));
        return false;
    }
    if (v < min) {
        msg::warning(box->window(), QStringLiteral("不能输入小于") + QString::number(min) + QStringLiteral("的数！"));
        setQuietly(box, QString::number(min));
        return true;
    }
    return true;
}

RangeBox::RangeBox(const QString &name, const QString &upDownName, int min, int max, QWidget *parent)
    : QWidget(parent), m_min(min), m_max(max)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(name);
    m_edit->setFixedWidth(56);
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    // Digits and Backspace; every other character, pasted ones included, is dropped quietly.
    DigitRule digits;
    digits.notDigit.clear();
    digits.tooLong.clear();
    digits.judgesEnter = false;
    DigitFilter::attach(m_edit, digits);
    // The arrows only; the box holds the text.
    m_upDown = new QSpinBox(this);
    m_upDown->setObjectName(upDownName);
    m_upDown->setRange(min, max);
    m_upDown->setFocusPolicy(Qt::NoFocus);
    m_upDown->setFixedWidth(18);
    m_upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_edit);
    row->addWidget(m_upDown);
    row->addStretch();
    connect(m_upDown, &QSpinBox::valueChanged, this, [this](int v) {
        m_edit->setText(QString::number(v));
        Q_EMIT valueSet();
    });
    // The arrows go on from the value typed (held within the range); nothing is said yet.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        const QSignalBlocker quiet(m_upDown);
        m_upDown->setValue(m_edit->text().toInt());
    });
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
}

bool RangeBox::check()
{
    const bool ok = check_range(m_edit, m_max, m_min);
    const QSignalBlocker quiet(m_upDown);
    m_upDown->setValue(m_edit->text().toInt());
    Q_EMIT valueSet();
    return ok;
}

bool RangeBox::eventFilter(QObject *watched, QEvent *e)
{
    // Left for another control of the window; not when the window itself loses the focus (a
    // box of its own, another program) or a menu opens.
    if (watched == m_edit && leftForAnotherControl(e))
        check();
    return QWidget::eventFilter(watched, e);
}

QString RangeBox::text() const
{
    return m_edit->text();
}

void RangeBox::setText(const QString &text)
{
    const QSignalBlocker quiet(m_edit);
    m_edit->setText(text);
    const QSignalBlocker still(m_upDown);
    m_upDown->setValue(text.toInt());
}

} // namespace qorva::ledger
