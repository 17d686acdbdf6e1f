#pragma once
#include "users/UserFrame.h"

namespace qorva::launcher {

// "删除": shows the selected user and deletes it, with its rights, after a question.
class FormUserDelete : public UserFrame {
    Q_OBJECT
public:
    FormUserDelete(SubMain &app, const QString &userId, QWidget *parent = nullptr);

protected:
    void save() override;

private:
    qint64 m_rowid = 0; // the user's rowid as read
};

} // namespace qorva::launcher
