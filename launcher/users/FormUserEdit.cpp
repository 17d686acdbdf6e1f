#include "users/FormUserEdit.h"

#include "gui/MessageBox.h"
#include "session/ProgramAreas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qorva::launcher {

FormUserEdit::FormUserEdit(SubMain &app, const QString &userId, QWidget *parent)
    : UserFrame(app, Kind::Edit, QStringLiteral("修改"), parent)
{
    setObjectName(QStringLiteral("FormUserEdit"));
    loadDepartments();
    DbError e;
    const std::optional<UserRow> user = users::find(m_app.userDb(), userId, &e);
    if (e)
        msg::warning(this, systemErrorText(e));
    if (user) {
        txtUserNo->setText(user->id);
        txtUserName->setText(user->name);
        txtmemo->setPlainText(user->memo);
        // A department removed or renamed since is shown as none chosen.
        ComboDepartment->setCurrentIndex(ComboDepartment->findText(user->department, Qt::MatchFixedString
                                                                                          | Qt::MatchCaseSensitive));
    }
    previous_id = txtUserNo->text();
    if (isSystem(previous_id))
        txtUserNo->setEnabled(false);
}

void FormUserEdit::save()
{
    const UserRow row = typedRow();
    finish(users::edit(m_app.userDb(), previous_id, row), row.id);
}

} // namespace qorva::launcher
