#pragma once
#include "session/SubMain.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qorva::launcher {

// The tab "备份和恢复" of the system-management window: the last backup of the area, and a
// backup or a restore of the area's databases.
class BackupPage : public QWidget {
    Q_OBJECT
public:
    BackupPage(SubMain &app, QWidget *parent);

    // Shows the area's last backup. When the equipment database cannot be opened the error is
    // shown and the labels stay empty.
    void load();

    std::array<QRadioButton *, 2> Option1{};
    std::array<QLabel *, 2> Label2{};
    QPlainTextEdit *Text1;
    QLabel *Label1;
    QLineEdit *txtLiulan;
    QPushButton *Cmdliulan;
    QPushButton *cmdOK;
    QPushButton *cmdcancel;
    QString source_title; // file name of the last browsed restore source

    void Option1_Click();
    void Cmdliulan_Click();
    void cmdOK_Click();

private:
    void backup();
    void restore();
    void showRecord();

    SubMain &m_app;
};

} // namespace qorva::launcher
