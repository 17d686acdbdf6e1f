#pragma once
#include "session/SubMain.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qorva::launcher {

// The window of a user other than "System" for one program area: the own password, and a
// view of the own rights in the area.
class FormOthers : public QDialog {
    Q_OBJECT
public:
    FormOthers(SubMain &app, QWidget *parent = nullptr);

    QTabWidget *SSTab1;
    std::array<QLineEdit *, 3> txtPWD{}; // old, new, new repeated
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    std::array<QLabel *, 4> Label1{};
    QListWidget *List1;

    void cmdOK_Click();

private:
    SubMain &m_app;
};

} // namespace qorva::launcher
