/*
 * Deletes the shown user after a confirming question, keyed by the rowid read at construction, and
 * passes on the neighbour the store names.
 */
#include "users/FormUserDelete.h"

#include "gui/MessageBox.h"

#include <QLineEdit>

namespace qorva::launcher {

FormUserDelete::FormUserDelete(SubMain &app, const QString &userId, QWidget *parent)
    : UserFrame(app, Kind::Delete, QStringLiteral("删除"), parent)
{
    setObjectName(QStringLiteral("FormUserDelete"));
    if (const std::optional<UserRow> user = showUser(userId))
        m_rowid = user->rowid;
}

void FormUserDelete::save()
{
    const QString id = txtUserNo->text();
    if (!msg::askWarning(this, QStringLiteral("确实要删除\"%1\"用户吗？").arg(id))) {
        // Declining the question closes the dialog rejected, so nothing is written.
        reject();
        return;
    }
    QString next;
    // The rowid stays 0 when the user was not found, and the store then keys by id alone.
    const Outcome o = users::remove(m_app.userDb(), id, &next, m_rowid);
    finish(o, next);
}

} // namespace qorva::launcher
