#include "prints/FormBianju.h"

#include "core/EntryKeys.h"
#include "core/Numbers.h"
#include "gui/EditConflicts.h"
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

// The text `box` would hold once `key` (a character or Backspace) is typed at its caret.
QString textAfterKey(const QLineEdit *box, QChar key)
{
    QString text = box->text();
    int at = box->cursorPosition();
    if (box->hasSelectedText()) {
        at = box->selectionStart();
        text.remove(at, box->selectedText().size());
    } else if (key == kBackspace && at > 0) {
        text.remove(--at, 1);
    }
    if (key != kBackspace)
        text.insert(at, key);
    return text;
}

// Digits, "." and Backspace; "。" is refused with its hint. A box of five characters never holds
// five decimals, so the decimal rule's limit on places never bites. A key that would make the
// box read more than the arrows reach is dropped as well.
KeyVerdict marginKey(QLineEdit *box, QChar key)
{
    if (refuseAmountKey(box, kMarginBoxChars, key))
        return KeyVerdict::Refuse;
    const std::optional<double> mm = num::parseNumber(textAfterKey(box, key));
    return mm && *mm > kMaxMargin ? KeyVerdict::Refuse : KeyVerdict::Take;
}

} // namespace

FormBianju::FormBianju(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session)
{
    setObjectName(QStringLiteral("FormBianju"));
    setWindowTitle(QStringLiteral("页边距设置"));
    setPlacement(Place::OnMainWindow, 1250);

    auto *frame = new QGroupBox(QStringLiteral("页边距设置"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setMaxLength(kMarginBoxChars);
        box->setFixedWidth(80);
        KeyFilter::attach(box, [box](QChar key) { return marginKey(box, key); });
        // The up-down control is the box's buddy, against its right edge: its arrows only; the
        // box holds the text. It steps whole millimetres within the typed range.
        auto *upDown = new QDoubleSpinBox(frame);
        upDown->setObjectName(QStringLiteral("UpDown%1").arg(i + 1));
        upDown->setRange(0, kMaxMargin);
        upDown->setDecimals(4);
        upDown->setSingleStep(1);
        upDown->setFocusPolicy(Qt::NoFocus);
        upDown->setFixedSize(18, box->sizeHint().height());
        upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // The arrows and the keys are the user's edits (the box's own text reaches the arrows quietly).
        connect(upDown, &QDoubleSpinBox::valueChanged, box, [this, i, box](double v) {
            m_edited[std::size_t(i)] = true;
            box->setText(QString::number(v, 'g', 15));
        });
        connect(box, &QLineEdit::textEdited, this, [this, i] { m_edited[std::size_t(i)] = true; });
        connect(box, &QLineEdit::textChanged, upDown, [upDown](const QString &text) {
            const QSignalBlocker quiet(upDown);
            upDown->setValue(text.toDouble());
        });
        m_boxes[i] = box;
        m_upDowns[i] = upDown;
        auto *label = new QLabel(kMarginCaptions[i], frame);
        label->setBuddy(box);
        auto *pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(box);
        pair->addWidget(upDown);
        pair->addStretch();
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addLayout(pair, i / 2, (i % 2) * 2 + 1);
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
    const MarginTexts texts = marginTexts(m_session.equipment(), &e, &m_read);
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setText(texts[i]);
    m_shown = boxes();
    m_edited = {};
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
    // Another window changed a margin the user changed here: the user decides.
    const gui::SettledSave saved = gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
        return saveMargins(m_session.equipment(), boxes(), m_read, m_shown, conflicts, m_edited);
    });
    if (saved.error)
        msg::warning(this, saved.error.text);
    if (saved.error.isRowGone()) {
        // The row read is gone: the next 确定 saves the boxes as they are to what the file holds now.
        DbError e;
        marginTexts(m_session.equipment(), &e, &m_read);
        if (e)
            msg::warning(this, e.text);
    }
    if (saved.saved())
        accept();
}

} // namespace qorva::ledger
