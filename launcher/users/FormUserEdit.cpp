#include "users/FormUserEdit.h"

#include "session/ProgramAreas.h"

#include "gui/EditConflicts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qorva::launcher {

FormUserEdit::FormUserEdit(SubMain &app, const QString &userId, QWidget *parent)
    : UserFrame(app, Kind::Edit, QStringLiteral("修改"), parent)
{
    setObjectName(QStringLiteral("FormUserEdit"));
    loadDepartments();
    if (const std::optional<UserRow> user = showUser(userId))
        m_read = users::snapshot(*user);
    previous_id = txtUserNo->text();
    if (isSystem(previous_id))
        txtUserNo->setEnabled(false);
    // From now on a change of a box is the user's.
    for (QLineEdit *box : {txtUserNo, txtUserName})
        connect(box, &QLineEdit::textChanged, this, [this, box] { m_edited.insert(box); });
    connect(txtmemo, &QPlainTextEdit::textChanged, this, [this] { m_edited.insert(txtmemo); });
    // A department the user picks is the user's, also the one the box showed.
    connect(ComboDepartment, &QComboBox::activated, this, [this] { m_edited.insert(ComboDepartment); });
}

void FormUserEdit::save()
{
    UserRow row = typedRow();
    // A box the user left alone keeps what is stored: a department the list no longer holds shows
    // as none, and a stored text too long for its box shows empty.
    const std::pair<const QWidget *, QString *> boxes[] = {
        {txtUserNo, &row.id}, {txtUserName, &row.name}, {ComboDepartment, &row.department}, {txtmemo, &row.memo}};
    const char *const columns[] = {"UserID", "UserName", "bmnm", "memo"};
    // One the user typed in or picked is saved as it ends, also at the value it showed.
    QSet<QString> given;
    for (int i = 0; i < 4; ++i) {
        if (m_edited.contains(boxes[i].first))
            given.insert(QLatin1String(columns[i]));
        else
            *boxes[i].second = m_read.value(QLatin1String(columns[i])).toString();
    }
    for (;;) {
        QList<FieldConflict> conflicts;
        const Outcome o = users::edit(m_app.userDb(), m_read, row, &conflicts, given);
        if (conflicts.isEmpty())
            return finish(o, row.id);
        // Another program changed what the user changed here: the user decides.
        if (!gui::settleConflicts(this, m_read, conflicts))
            return;
    }
}

} // namespace qorva::launcher
