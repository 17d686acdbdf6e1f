/*
 * Builds the time-and-memo controls shared by the state window's dialogs and the base those
 * dialogs derive from. makeTimeMemo puts a label with a byte-limited one-line time field and a
 * memo box into a two-row grid, which the caller places in its own layout. The base dialog's "确 定"
 * runs the subclass's confirm() and only on success sets the owner's IfState true and accepts. "取
 * 消" sets it false and rejects, so a dialog that was not confirmed through these handlers leaves
 * IfState false.
 */
#include "changes/StateDialog.h"

#include "gui/ByteLimitGuard.h"
#include "gui/MessageBox.h"
#include "changes/FrmState.h"
#include "shared/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qorva::ledger {

QPlainTextEdit *makeMemoBox(QWidget *parent, const QString &name)
{
    QPlainTextEdit *memo = makeMemo(parent, name, 90, 100);
    memo->setMinimumWidth(300);
    return memo;
}

TimeMemo makeTimeMemo(QWidget *parent, const QString &memoName)
{
    TimeMemo t;
    t.LabTime = new QLabel(parent);
    t.LabTime->setObjectName(QStringLiteral("LabTime"));
    t.txtTime = new QLineEdit(parent);
    t.txtTime->setObjectName(QStringLiteral("txtTime"));
    ByteLimitGuard::attach(t.txtTime, 10);
    // The memo box is built here with its own minimum width, so every dialog's memo gets the same
    // size and byte limit.
    t.txtMemo = makeMemoBox(parent, memoName);
    t.grid = new QGridLayout;
    t.grid->addWidget(t.LabTime, 0, 0);
    t.grid->addWidget(t.txtTime, 0, 1);
    // Aligned to the top, so the label sits beside the memo's first line rather than at the middle
    // of the multi-line box.
    t.grid->addWidget(new QLabel(QStringLiteral("备    注："), parent), 1, 0, Qt::AlignTop);
    t.grid->addWidget(t.txtMemo, 1, 1);
    return t;
}

StateDialog::StateDialog(FrmState &owner) : LedgerDialog(&owner, Status::OwnerAndOwn), m_state(owner)
{
    setPlacement(Place::CentreOnOwner);
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("确 定"));
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取 消"));
    // Reset on construction, so a dialog closed without a successful "确 定" leaves the owner
    // reading false.
    m_state.IfState = false;
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // A failed confirm() keeps the dialog open and IfState unchanged.
        if (!confirm())
            return;
        m_state.IfState = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_state.IfState = false;
        reject();
    });
}

QLayout *StateDialog::buttonRow()
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    return row;
}

bool StateDialog::timeGiven(const QLineEdit *time, const QString &name)
{
    if (!time->text().trimmed().isEmpty())
        return true;
    msg::warning(this, QLatin1Char('"') + name + QStringLiteral("\"不能为空！"));
    return false;
}

} // namespace qorva::ledger
