#include "prints/FormBianju.h"

#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {
// The up-down controls step whole millimetres within a sheet's width.
constexpr double kUpDownMax = 100;
} // namespace

FormBianju::FormBianju(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session)
{
    setObjectName(QStringLiteral("FormBianju"));
    setWindowTitle(QStringLiteral("页边距设置"));
    setPlacement(Place::OnMainWindow, 1250);

    auto *frame = new QGroupBox(QStringLiteral("页边距设置"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    const char *captions[] = {"左边距", "右边距", "上边距", "下边距"};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setMaxLength(kMarginBoxChars);
        box->setFixedWidth(80);
        // Digits, "." and Backspace; "。" is refused with its hint. A box of five characters
        // never holds five decimals, so the decimal rule's limit on places never bites.
        AmountFilter::attach(box, kMarginBoxChars);
        // The up-down control beside the box: its arrows only; the box holds the text.
        auto *upDown = new QDoubleSpinBox(frame);
        upDown->setObjectName(QStringLiteral("UpDown%1").arg(i + 1));
        upDown->setRange(0, kUpDownMax);
        upDown->setDecimals(4);
        upDown->setSingleStep(1);
        upDown->setFocusPolicy(Qt::NoFocus);
        upDown->setFixedWidth(18);
        upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        connect(upDown, &QDoubleSpinBox::valueChanged, box, [box](double v) { box->setText(QString::number(v, 'g', 15)); });
        connect(box, &QLineEdit::textChanged, upDown, [upDown](const QString &text) {
            const QSignalBlocker quiet(upDown);
            upDown->setValue(text.toDouble());
        });
        m_boxes[i] = box;
        m_upDowns[i] = upDown;
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), i / 2, (i % 2) * 3);
        grid->addWidget(box, i / 2, (i % 2) * 3 + 1);
        grid->addWidget(upDown, i / 2, (i % 2) * 3 + 2);
    }

    QPushButton *ok = makeDefaultButton(this, QStringLiteral("cmdOK"), QStringLiteral("确 定"));
    QPushButton *cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取 消"));
    connect(ok, &QPushButton::clicked, this, &FormBianju::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *hint = new QLabel(QStringLiteral("提示：页边距的单位为毫米！"), this);
    hint->setObjectName(QStringLiteral("Label5"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(frame);
    layout->addLayout(centredRow({ok, cancel}));
    setFocusProxy(m_boxes[0]);
}

QString FormBianju::statusText() const { return QStringLiteral("****打印设置 - ") + windowTitle(); }

bool FormBianju::load()
{
    DbError e;
    const MarginTexts texts = marginTexts(m_session.equipment(), &e);
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setText(texts[i]);
    if (e)
        msg::warning(this, e.text);
    m_boxes[0]->setFocus();
    return true;
}

MarginTexts FormBianju::boxes() const
{
    MarginTexts out;
    for (int i = 0; i < 4; ++i)
        out[i] = m_boxes[i]->text();
    return out;
}

void FormBianju::cmdOK_Click()
{
    if (const DbError e = saveMargins(m_session.equipment(), boxes())) {
        msg::warning(this, e.text);
        return;
    }
    accept();
}

} // namespace qorva::ledger
