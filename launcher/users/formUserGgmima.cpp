/*
 * Sets one user's password from two masked entries. The constructor records the rowid of the user
 * as the dialog opens. OK hands both texts and that rowid to users::setPassword. The dialog closes
 * on a shown success, is rejected when the row is gone, and otherwise stays open so the user can
 * retype.
 */
#include "users/formUserGgmima.h"

#include "gui/ByteLimitGuard.h"
#include "system/DialogLook.h"
#include "users/UserStore.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::launcher {

formUserGgmima::formUserGgmima(SubMain &app, const QString &userId, QWidget *parent)
    : QDialog(parent), m_app(app), m_userId(userId)
{
    // The user as the dialog opens on it: the password goes to that user only.
    if (const std::optional<UserRow> user = users::find(app.userDb(), userId))
        m_rowid = user->rowid;
    setObjectName(QStringLiteral("formUserGgmima"));
    setWindowTitle(QStringLiteral("更改密码"));
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtYZMima = new QLineEdit(this);
    txtYZMima->setObjectName(QStringLiteral("txtYZMima"));
    for (QLineEdit *e : {txtPassword, txtYZMima}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(180);
        // The same guard and limit of 10 apply to both fields, so the two entries can hold the
        // same text.
        ByteLimitGuard::attach(e, 10);
    }
    form->addRow(QStringLiteral("新口令"), txtPassword);
    form->addRow(QStringLiteral("验证口令"), txtYZMima);

    auto *buttons = new QDialogButtonBox(this);
    std::tie(cmdOK, cmdCancel) = look::addOkCancel(buttons, QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &formUserGgmima::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(24, 20, 24, 14);
    box->addLayout(form);
    box->addSpacing(8);
    box->addWidget(buttons);
    look::fixedDialog(this);
}

void formUserGgmima::cmdOK_Click()
{
    // Both texts go as typed, untrimmed; comparing the two entries is left to users::setPassword.
    const Outcome o = users::setPassword(m_app.userDb(), m_userId, txtPassword->text(), txtYZMima->text(), m_rowid);
    // A failure other than a vanished row leaves the dialog open with the user's entries for
    // another try.
    if (look::showOutcome(this, o))
        accept();
    else if (o.error.isRowGone())
        reject(); // the user list shows what the file holds
}

} // namespace qorva::launcher
