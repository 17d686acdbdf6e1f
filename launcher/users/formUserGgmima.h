#pragma once
#include "session/SubMain.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qorva::launcher {

// "更改密码": the administrator sets the selected user's password, typed twice.
class formUserGgmima : public QDialog {
    Q_OBJECT
public:
    formUserGgmima(SubMain &app, const QString &userId, QWidget *parent = nullptr);

    QLineEdit *txtPassword;
    QLineEdit *txtYZMima;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();

private:
    SubMain &m_app;
    QString m_userId;
    qint64 m_rowid = 0; // the user's rowid as the dialog read it
};

} // namespace qorva::launcher
