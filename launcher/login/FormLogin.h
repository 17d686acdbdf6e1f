#pragma once
#include "login/LoginRules.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace qorva::launcher {

class FormManage;

// The login window: id, name, password and working date. A successful login writes the
// login hand-over and opens the launcher window; the fourth wrong password of the run, or
// cancel, ends the program.
class FormLogin : public QDialog {
    Q_OBJECT
public:
    explicit FormLogin(SubMain &app, QWidget *parent = nullptr);

    // Fills the id list and the date; false (after a message) when the user table cannot be read.
    bool load();

    QComboBox *ComboID;
    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QDateEdit *DTPicker1;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    int failed_tries() const { return m_rules.failed_tries(); }
    // The launcher window opened by the login (tests).
    FormManage *manageWindow() const { return m_manage; }

    void ComboID_Click();
    void ComboID_LostFocus();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeAfterMessage();

    SubMain &m_app;
    LoginRules m_rules;
    FormManage *m_manage = nullptr;
    bool m_ending = false;
    bool m_lostFocusPending = false;
};

} // namespace qorva::launcher
