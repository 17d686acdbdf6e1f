#pragma once
#include "session/SubMain.h"
#include "users/UserStore.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qorva::launcher {

// The frame "用户信息" that the add, edit and delete dialogs share: id, name, the password
// (add only), the department (a list to choose from, or a plain box when deleting) and the
// remark, with 确 定 and 取 消. After a successful 确 定 the dialog closes accepted and
// selectId() names the user the user list should show.
class UserFrame : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Add, Edit, Delete };

    QLineEdit *txtUserNo;
    QLineEdit *txtUserName;
    QLineEdit *txtPassWord = nullptr;       // add only
    QComboBox *ComboDepartment = nullptr;   // add and edit
    QLineEdit *txtDepartment = nullptr;     // delete only
    QPlainTextEdit *txtmemo;
    QPushButton *cmdOK;
    QPushButton *cmdcancel;

    QString selectId() const { return m_selectId; }
    // Runs 确 定 (tests).
    void cmdOK_Click() { save(); }

protected:
    UserFrame(SubMain &app, Kind kind, const QString &caption, QWidget *parent);
    // Fills the department list; reports a failure.
    void loadDepartments();
    // Shows the user's row in the boxes.
    std::optional<UserRow> showUser(const QString &id);
    // The boxes as a user row; the department is the list's text, "" when nothing is chosen.
    UserRow typedRow() const;
    // Shows the outcome; on success closes the dialog, asking the list to show `selectId`. A user
    // gone meanwhile closes it too (rejected).
    void finish(const Outcome &o, const QString &selectId);
    virtual void save() = 0;

    SubMain &m_app;
    QString m_selectId;
};

} // namespace qorva::launcher
