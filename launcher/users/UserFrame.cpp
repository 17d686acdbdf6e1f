/*
 * Builds the shared user form for the add, edit and delete dialogs: which boxes exist depends on
 * the kind, and only add and edit have a department list and input limits. A subclass fills the
 * form through loadDepartments and showUser, reads it back with typedRow, and ends its save with
 * finish. Success stores the id to show and accepts; a refused or failed save leaves the dialog
 * open, except when the row has vanished.
 */
#include "users/UserFrame.h"

#include "gui/ByteLimitGuard.h"
#include "gui/MessageBox.h"
#include "system/DialogLook.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::launcher {

UserFrame::UserFrame(SubMain &app, Kind kind, const QString &caption, QWidget *parent)
    : QDialog(parent), m_app(app)
{
    setWindowTitle(caption);
    // Delete shows the user read-only, with the department as plain text instead of a list.
    const bool editable = kind != Kind::Delete;
    auto *frame = new QGroupBox(QStringLiteral("用户信息"), this);
    auto *form = new QFormLayout(frame);
    form->setLabelAlignment(Qt::AlignRight);

    txtUserNo = new QLineEdit(frame);
    txtUserNo->setObjectName(QStringLiteral("txtUserNo"));
    form->addRow(QStringLiteral("用户编号"), txtUserNo);
    txtUserName = new QLineEdit(frame);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    form->addRow(QStringLiteral("用户姓名"), txtUserName);
    if (kind == Kind::Add) {
        txtPassWord = new QLineEdit(frame);
        txtPassWord->setObjectName(QStringLiteral("txtPassWord"));
        txtPassWord->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("用户口令"), txtPassWord);
    }
    if (editable) {
        ComboDepartment = new QComboBox(frame);
        ComboDepartment->setObjectName(QStringLiteral("ComboDepartment"));
        form->addRow(QStringLiteral("所属部门"), ComboDepartment);
    } else {
        txtDepartment = new QLineEdit(frame);
        txtDepartment->setObjectName(QStringLiteral("txtDepartment"));
        form->addRow(QStringLiteral("所属部门"), txtDepartment);
    }
    txtmemo = new QPlainTextEdit(frame);
    txtmemo->setObjectName(QStringLiteral("txtmemo"));
    txtmemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtmemo->setTabChangesFocus(true);
    txtmemo->setFixedHeight(64);
    form->addRow(QStringLiteral("备注："), txtmemo);
    for (QWidget *w : {static_cast<QWidget *>(txtUserNo), static_cast<QWidget *>(txtUserName)})
        w->setMinimumWidth(220);

    if (editable) {
        // Limits per box: 6 for the id, 10 for the name and password, and 50 for the remark.
        ByteLimitGuard::attach(txtUserNo, 6);
        ByteLimitGuard::attach(txtUserName, 10);
        if (txtPassWord)
            ByteLimitGuard::attach(txtPassWord, 10);
        ByteLimitGuard::attach(txtmemo, 50);
    } else {
        // In the delete dialog every box is disabled, so only the buttons act.
        for (QWidget *w : {static_cast<QWidget *>(txtUserNo), static_cast<QWidget *>(txtUserName),
                           static_cast<QWidget *>(txtDepartment), static_cast<QWidget *>(txtmemo)})
            w->setEnabled(false);
    }

    auto *buttons = new QDialogButtonBox(this);
    std::tie(cmdOK, cmdcancel) = look::addOkCancel(buttons, QStringLiteral("cmdcancel"));
    // OK always runs the subclass's save; the dialog closes only when save calls finish or reject.
    connect(cmdOK, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *box = new QVBoxLayout(this);
    box->addWidget(frame);
    box->addWidget(buttons);
    look::fixedDialog(this);
}

void UserFrame::loadDepartments()
{
    DbError e;
    // The department list comes from the equipment database under m_app.base; on failure it is
    // reported and the list stays empty.
    const QStringList names = users::departmentNames(m_app.base, &e);
    if (e) {
        msg::warning(this, systemErrorText(e));
        return;
    }
    // Needs ComboDepartment, so only add and edit may call this.
    ComboDepartment->addItems(names);
    // Starts with nothing chosen, so an untouched list gives an empty department in typedRow.
    ComboDepartment->setCurrentIndex(-1);
}

std::optional<UserRow> UserFrame::showUser(const QString &id)
{
    DbError e;
    const std::optional<UserRow> user = users::find(m_app.userDb(), id, &e);
    if (e)
        msg::warning(this, systemErrorText(e));
    // When the user is not found, the boxes stay empty and nullopt is returned; a read error has
    // already been shown.
    if (!user)
        return user;
    txtUserNo->setText(user->id);
    txtUserName->setText(user->name);
    txtmemo->setPlainText(user->memo);
    if (txtDepartment)
        txtDepartment->setText(user->department);
    // A department removed or renamed since is shown as none chosen.
    if (ComboDepartment)
        ComboDepartment->setCurrentIndex(
            ComboDepartment->findText(user->department, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    return user;
}

UserRow UserFrame::typedRow() const
{
    // The rowid stays at its default 0; the dialogs keep the rowid read in their own fields.
    return {txtUserNo->text(), txtUserName->text(), ComboDepartment ? ComboDepartment->currentText() : QString(),
            txtmemo->toPlainText()};
}

void UserFrame::finish(const Outcome &o, const QString &selectId)
{
    // showOutcome returns false for a refusal or a failure; the dialog then stays open so the
    // entry can be corrected.
    if (!look::showOutcome(this, o)) {
        // A user another program deleted or renamed is said; the list then shows what the file holds.
        if (o.error.isRowGone())
            reject();
        return;
    }
    // The id to select is recorded only on success, just before accepting.
    m_selectId = selectId;
    accept();
}

} // namespace qorva::launcher
