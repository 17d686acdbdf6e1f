#pragma once
#include "users/UserFrame.h"

#include <QSet>

namespace qorva::launcher {

// "修改": id, name, department and remark of the selected user. A new id takes the user's
// rights along; the id of "System" cannot be changed.
class FormUserEdit : public UserFrame {
    Q_OBJECT
public:
    FormUserEdit(SubMain &app, const QString &userId, QWidget *parent = nullptr);

    QString previous_id;

protected:
    void save() override;

private:
    RowSnapshot m_read; // the user's row as the dialog read it
    // The boxes the user changed since the dialog showed the user.
    QSet<const QWidget *> m_edited;
};

} // namespace qorva::launcher
