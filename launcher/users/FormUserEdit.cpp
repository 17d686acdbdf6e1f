#include "users/FormUserEdit.h"

#include "session/ProgramAreas.h"

#include "gui/EditConflicts.h"

#include <QComboBox>
#include <QLineEdit>

namespace qorva::launcher {

FormUserEdit::FormUserEdit(SubMain &app, const QString &userId, QWidget *parent)
    : UserFrame(app, Kind::Edit, QStringLiteral("修改"), parent)
{
    setObjectName(QStringLiteral("FormUserEdit"));
    loadDepartments();
    if (const std::optional<UserRow> user = showUser(userId))
        m_read = users::snapshot(*user);
    m_shownDepartment = ComboDepartment->currentText();
    previous_id = txtUserNo->text();
    if (isSystem(previous_id))
        txtUserNo->setEnabled(false);
}

void FormUserEdit::save()
{
    UserRow row = typedRow();
    // A department the list no longer holds is shown as none; it stays as stored unless the user
    // chooses one.
    if (row.department == m_shownDepartment)
        row.department = m_read.value(QStringLiteral("bmnm")).toString();
    for (;;) {
        QList<FieldConflict> conflicts;
        const Outcome o = users::edit(m_app.userDb(), m_read, row, &conflicts);
        if (conflicts.isEmpty())
            return finish(o, row.id);
        // Another program changed what the user changed here: the user decides.
        if (!gui::settleConflicts(this, m_read, conflicts))
            return;
    }
}

} // namespace qorva::launcher
