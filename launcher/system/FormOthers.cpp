/*
 * Builds the window for a user other than "System". One tab changes the user's own password; the
 * other lists the user's rights in the area administered, read once here from current_subsystem as
 * set by the launcher. Only 确 定 acts, through cmdOK_Click; 取 消 rejects the dialog.
 */
#include "system/FormOthers.h"

#include "gui/ByteLimitGuard.h"
#include "gui/MessageBox.h"
#include "rights/RightsRules.h"
#include "system/DialogLook.h"
#include "users/UserStore.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qorva::launcher {

FormOthers::FormOthers(SubMain &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FormOthers"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *passwordTab = new QWidget(SSTab1);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    const QStringList captions{QStringLiteral("原口令"), QStringLiteral("新口令"), QStringLiteral("验证新口令")};
    for (int i = 0; i < 3; ++i) {
        txtPWD[i] = new QLineEdit(passwordTab);
        txtPWD[i]->setObjectName(QStringLiteral("txtPWD(%1)").arg(i));
        txtPWD[i]->setEchoMode(QLineEdit::Password);
        // Each password entry is capped through ByteLimitGuard at 10.
        ByteLimitGuard::attach(txtPWD[i], 10);
        form->addRow(captions[i], txtPWD[i]);
    }
    auto *buttons = new QHBoxLayout;
    std::tie(cmdOK, cmdCancel) =
        look::addOkCancel(buttons, passwordTab, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    auto *passwordBox = new QVBoxLayout(passwordTab);
    passwordBox->addLayout(form);
    passwordBox->addStretch();
    passwordBox->addLayout(buttons);
    SSTab1->addTab(passwordTab, QStringLiteral("更改口令"));

    auto *rightsTab = new QWidget(SSTab1);
    // Captions sit at even indexes and values at odd ones; the loop below colours the values blue.
    const QStringList labels{QStringLiteral("用户编号："), m_app.login_user_id, QStringLiteral("用户名："),
                             m_app.login_user_name};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(labels[i], rightsTab);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        if (i % 2 == 1)
            Label1[i]->setStyleSheet(QStringLiteral("color: blue;"));
    }
    List1 = new QListWidget(rightsTab);
    List1->setObjectName(QStringLiteral("List1"));
    auto *who = new QHBoxLayout;
    for (QLabel *l : Label1)
        who->addWidget(l);
    who->addStretch();
    auto *rightsBox = new QVBoxLayout(rightsTab);
    rightsBox->addLayout(who);
    rightsBox->addWidget(List1);
    SSTab1->addTab(rightsTab, QStringLiteral("权限查看"));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->addWidget(SSTab1);

    connect(cmdOK, &QPushButton::clicked, this, &FormOthers::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    DbError e;
    // After a read error the list stays empty and the window still opens, after the warning.
    List1->addItems(loadRights(m_app.userDb(), m_app.login_user_id, m_app.current_subsystem, &e));
    if (e)
        msg::warning(this, numberedErrorText(e));
    // The first right starts selected when there is one.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    // 3960 and 2760 twips give a minimum of 264 × 184 pixels.
    look::fixedDialog(this, look::twips(3960), look::twips(2760));
}

void FormOthers::cmdOK_Click()
{
    // The three entries go to the password check as typed, in the order old, new, repeat.
    const Outcome o = users::changeOwnPassword(m_app.userDb(), m_app.login_user_id, txtPWD[0]->text(),
                                               txtPWD[1]->text(), txtPWD[2]->text());
    // The window closes only when the change is done; a refusal or a numbered error keeps it open.
    if (look::showOutcome(this, o, true))
        accept();
}

} // namespace qorva::launcher
