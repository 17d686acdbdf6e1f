/*
 * Adds a user from the shared frame's boxes; the store hashes the typed password and the list is
 * asked to show the new id.
 */
#include "users/FormUserAdd.h"

#include <QLineEdit>

namespace qorva::launcher {

FormUserAdd::FormUserAdd(SubMain &app, QWidget *parent)
    : UserFrame(app, Kind::Add, QStringLiteral("添加用户"), parent)
{
    setObjectName(QStringLiteral("FormUserAdd"));
    loadDepartments();
}

void FormUserAdd::save()
{
    const UserRow row = typedRow();
    finish(users::add(m_app.userDb(), row, txtPassWord->text()), row.id);
}

} // namespace qorva::launcher
