#pragma once
#include "rights/RightsRules.h"
#include "session/SubMain.h"
#include "users/UserStore.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace qorva::launcher {

// "权限设置": the rights of the selected user in the area being administered. Rights move
// between the offered list and the granted list; 确 定 stores the granted list.
class FormUserPurview : public QDialog {
    Q_OBJECT
public:
    FormUserPurview(SubMain &app, const QString &userId, QWidget *parent = nullptr);

    QListWidget *List1;
    QListWidget *List2;
    QPushButton *cmdadd;
    QPushButton *cmdAddall;
    QPushButton *cmdremove;
    QPushButton *cmdRemoveall;
    QPushButton *OKButton;
    QPushButton *CancelButton;

    void OKButton_Click();

private:
    void move(void (RightsLists::*step)());
    void show_lists();

    SubMain &m_app;
    QString m_userId;
    qint64 m_rowid = 0; // the user's rowid as the dialog read it
    QString m_area;
    QStringList m_read; // the area's rights as the dialog read them
    RightsLists m_lists;
    bool m_showing = false;
};

} // namespace qorva::launcher
