#include "users/FormUserEdit.h"

#include "session/ProgramAreas.h"

#include <QLineEdit>

namespace qorva::launcher {

FormUserEdit::FormUserEdit(SubMain &app, const QString &userId, QWidget *parent)
    : UserFrame(app, Kind::Edit, QStringLiteral("修改"), parent)
{
    setObjectName(QStringLiteral("FormUserEdit"));
    loadDepartments();
    showUser(userId);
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
