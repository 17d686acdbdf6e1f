/*
 * Builds the print-option dialog of the value-additions window: two radio choices, a start and an
 * end month box, and 确 定 and 取 消 buttons. Typing in either month box selects the range choice, and
 * a complete start month moves focus to the end box. Each button writes the owner's ifyes1 flag
 * before closing the dialog, so the owner can read the answer from that flag.
 */
#include "depreciation/Frmzzdialog.h"

#include "gui/ByteLimitGuard.h"
#include "card/EntryFilter.h"
#include "depreciation/Frmdepts1.h"
#include "shared/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// Each month box takes at most seven characters, the length of "yyyy.mm", and the limit is set
// both by ByteLimitGuard and by the month entry filter.
QLineEdit *monthBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(90);
    ByteLimitGuard::attach(box, 7);
    EntryFilter::attach(box, FieldKind::Month, 7); // "yyyy.mm", the point and a leading zero come by themselves
    return box;
}

} // namespace

Frmzzdialog::Frmzzdialog(Frmdepts1 &owner) : LedgerDialog(&owner, Status::OwnerAndOwn), m_owner(owner)
{
    setObjectName(QStringLiteral("Frmzzdialog"));
    setWindowTitle(QStringLiteral("打印形式选择"));
    setPlacement(Place::CentreOnScreen);
    Option1 = new QRadioButton(QStringLiteral("打印当前设备增值情况"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("打印指定时间段内所有设备增值情况"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    txtStart = monthBox(this, QStringLiteral("txtStart"));
    txtEnd = monthBox(this, QStringLiteral("txtEnd"));
    QPushButton *ok = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("确 定"));
    QPushButton *cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取 消"));

    auto *months = new QHBoxLayout;
    months->addSpacing(24);
    months->addWidget(new QLabel(QStringLiteral("起始日期"), this));
    months->addWidget(txtStart);
    months->addWidget(new QLabel(QStringLiteral("结束日期"), this));
    months->addWidget(txtEnd);
    months->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Option1);
    lay->addWidget(Option2);
    lay->addLayout(months);
    lay->addLayout(buttons);

    // Both boxes share monthChanged, which is told which box changed so it can decide whether to
    // move focus.
    connect(txtStart, &QLineEdit::textChanged, this, [this] { monthChanged(txtStart); });
    connect(txtEnd, &QLineEdit::textChanged, this, [this] { monthChanged(txtEnd); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // ifyes1 is written before accept() or reject(), so it already holds the answer when the
        // dialog finishes.
        m_owner.ifyes1 = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_owner.ifyes1 = false;
        reject();
    });
}

void Frmzzdialog::monthChanged(QLineEdit *box)
{
    // Clearing a box leaves the chosen option as it is. Any other text selects the range option.
    if (box->text().isEmpty())
        return;
    Option2->setChecked(true);
    // Only the start box hands focus on, and only once its trimmed text is seven characters long,
    // a whole "yyyy.mm" month. The end box keeps focus.
    if (box == txtStart && box->text().trimmed().size() == 7)
        txtEnd->setFocus();
}

} // namespace qorva::ledger
