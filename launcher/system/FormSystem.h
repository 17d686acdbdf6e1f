#pragma once
#include "session/SubMain.h"

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace qorva::launcher {

class BackupPage;

// The administrator's window for one program area: the users with their dialogs, and the
// backup and restore of the area's databases.
class FormSystem : public QDialog {
    Q_OBJECT
public:
    FormSystem(SubMain &app, QWidget *parent = nullptr);

    QTabWidget *SSTab1;
    QTableView *DBGrid1;
    QPushButton *cmdAddNew;
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;
    QPushButton *cmdGgmima;
    QPushButton *cmdPurview;
    BackupPage *backupPage;

    // The user of the grid's current row ("" when none).
    QString selectedUser() const;
    // Reads the users again and selects `currentId`, else the row at `fallbackRow`.
    void refreshUsers(const QString &currentId, int fallbackRow = 0);
    // After a user dialog: the list read again, showing the user chosen or the one at its place.
    void afterDialog(int result, const QString &selectId);

    void cmdAddNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdGgmima_Click();
    void cmdPurview_Click();

private:
    // Whether the user of the grid's current row is still the one the list read (its row holds
    // the id read). A user another program deleted or renamed since is said with the one text,
    // and the list is read again.
    bool selectedUserStillThere();

    SubMain &m_app;
    QStandardItemModel *m_users;
};

} // namespace qorva::launcher
