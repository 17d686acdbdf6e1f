/*
 * A question asked during a dBASE import whether to overwrite a machine number that already
 * exists. The answer is not returned but written into the import window's public fields flag,
 * PdAll and PdCancel. The constructor sets PdCancel first, so any close that skips the four
 * buttons reads as cancel; each button calls answer, which sets all three fields and accepts.
 */
#include "exchange/FrmdbDialog.h"

#include "exchange/frmdbasetoaccess.h"
#include "shared/Controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qorva::ledger {

FrmdbDialog::FrmdbDialog(frmdbasetoaccess &owner) : LedgerDialog(&owner, Status::OwnerAndOwn), m_owner(owner)
{
    setObjectName(QStringLiteral("FrmdbDialog"));
    setWindowTitle(QStringLiteral("操作提示"));
    setPlacement(Place::CentreOnOwner);
    // Closing the dialog without an answer stops the run.
    m_owner.PdCancel = true;

    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // The ### text shows only until setQuestion replaces it.
    Label1 = new QLabel(QStringLiteral("设备编号###-###已存在，覆盖它吗？"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(280);
    cmdYes = makeButton(this, QStringLiteral("cmdYes"), QStringLiteral("是"));
    cmdNo = makeButton(this, QStringLiteral("cmdNo"), QStringLiteral("否"));
    cmdAllYes = makeButton(this, QStringLiteral("cmdAllYes"), QStringLiteral("全部是"));
    cmdAllNo = makeButton(this, QStringLiteral("cmdAllNo"), QStringLiteral("全部否"));
    // Enter overwrites just the one machine asked about.
    cmdYes->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(Label1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdYes, cmdNo, cmdAllYes, cmdAllNo})
        buttons->addWidget(b);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(buttons);

    connect(cmdYes, &QPushButton::clicked, this, [this] { answer(true, false); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { answer(false, false); });
    connect(cmdAllYes, &QPushButton::clicked, this, [this] { answer(true, true); });
    connect(cmdAllNo, &QPushButton::clicked, this, [this] { answer(false, true); });
    cmdYes->setFocus();
}

void FrmdbDialog::setQuestion(const QString &text) { Label1->setText(text); }

void FrmdbDialog::answer(bool overwrite, bool all)
{
    // For example 全部否 gives flag false and PdAll true: keep this machine and every later one
    // without asking.
    m_owner.flag = overwrite;
    m_owner.PdAll = all;
    // Cleared because an answer was given, undoing the constructor's default.
    m_owner.PdCancel = false;
    accept();
}

} // namespace qorva::ledger
