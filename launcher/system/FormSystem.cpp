/*
 * Shows the users of the user database in a read-only grid, with buttons that open the add, edit,
 * delete, password and rights dialogs, next to a backup page. Each button except add first checks
 * that the selected row still names the user the grid read; a vanished user is reported and the
 * grid is reloaded. Each dialog runs modally, and afterward the grid is read again, selecting the
 * id the dialog returned, the previously selected user, or the row at the old position. The
 * model's first column carries both the id text and the rowid, which together key the user in the
 * store.
 */
#include "system/FormSystem.h"

#include <algorithm>

#include "backup/BackupPage.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "rights/FormUserPurview.h"
#include "session/ProgramAreas.h"
#include "system/DialogLook.h"
#include "users/FormUserAdd.h"
#include "users/FormUserDelete.h"
#include "users/FormUserEdit.h"
#include "users/UserStore.h"
#include "users/formUserGgmima.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::launcher {

namespace {
// The user's rowid as the list read it, kept in the id cell.
constexpr int kRowidRole = Qt::UserRole + 1;
} // namespace

FormSystem::FormSystem(SubMain &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FormSystem"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *usersTab = new QWidget(SSTab1);
    // Four text columns; only column 0 gets the rowid role, so the selection helpers always read
    // the id and rowid from column 0 of the current row.
    m_users = new QStandardItemModel(0, 4, this);
    m_users->setHorizontalHeaderLabels(
        {QStringLiteral("用户编号"), QStringLiteral("用户姓名"), QStringLiteral("所属部门"), QStringLiteral("备注")});
    DBGrid1 = new QTableView(usersTab);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_users);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read-only, whole-row, single selection, so the current index's row always names exactly one
    // user.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    DBGrid1->verticalHeader()->setFixedWidth(18);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumSize(440, 190);

    auto button = [usersTab](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, usersTab);
        b->setObjectName(name);
        // Keeps these buttons from becoming the dialog's default, so pressing Enter in the grid
        // does not press a focused button.
        b->setAutoDefault(false);
        return b;
    };
    cmdAddNew = button(QStringLiteral("添加用户"), QStringLiteral("cmdAddNew"));
    cmdEdit = button(QStringLiteral("修改"), QStringLiteral("cmdEdit"));
    cmdDelete = button(QStringLiteral("删除"), QStringLiteral("cmdDelete"));
    cmdGgmima = button(QStringLiteral("更改密码"), QStringLiteral("cmdGgmima"));
    cmdPurview = button(QStringLiteral("权限设置"), QStringLiteral("cmdPurview"));
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {cmdAddNew, cmdEdit, cmdDelete, cmdGgmima, cmdPurview})
        row->addWidget(b);
    auto *usersBox = new QVBoxLayout(usersTab);
    usersBox->addWidget(DBGrid1);
    usersBox->addLayout(row);
    SSTab1->addTab(usersTab, QStringLiteral("用户设置"));

    backupPage = new BackupPage(m_app, SSTab1);
    SSTab1->addTab(backupPage, QStringLiteral("备份和恢复"));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->addWidget(SSTab1);

    connect(cmdAddNew, &QPushButton::clicked, this, &FormSystem::cmdAddNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &FormSystem::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &FormSystem::cmdDelete_Click);
    connect(cmdGgmima, &QPushButton::clicked, this, &FormSystem::cmdGgmima_Click);
    connect(cmdPurview, &QPushButton::clicked, this, &FormSystem::cmdPurview_Click);

    // With no id to look for, the first row is selected (fallbackRow 0), or nothing when the table
    // is empty.
    refreshUsers(QString());
    backupPage->load();
    look::fixedDialog(this, look::twips(6600), look::twips(4200));
}

QString FormSystem::selectedUser() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // The id is the text of column 0 in the current row; with no current index it is empty, and
    // the dialogs then get an empty id.
    return current.isValid() ? m_users->item(current.row(), 0)->text() : QString();
}

bool FormSystem::selectedUserStillThere()
{
    const QModelIndex current = DBGrid1->currentIndex();
    // With no selection there is nothing to check, so the caller goes on.
    if (!current.isValid())
        return true;
    const QStandardItem *id = m_users->item(current.row(), 0);
    // The rowid read plus the id shown: a row renamed, or deleted and replaced by another, no
    // longer matches.
    const DbError e = users::userKey(id->data(kRowidRole).toLongLong(), id->text()).stillThere(m_app.userDb());
    if (!e)
        return true;
    // A vanished row shows the error's own text; any other failure goes through systemErrorText
    // and leaves the grid as it is.
    msg::warning(this, e.isRowGone() ? e.text : systemErrorText(e));
    if (e.isRowGone())
        refreshUsers(QString(), current.row());
    return false;
}

void FormSystem::refreshUsers(const QString &currentId, int fallbackRow)
{
    DbError e;
    const QList<UserRow> rows = users::list(m_app.userDb(), &e);
    // A failed read is reported, yet the grid is still replaced with whatever rows came back,
    // possibly none.
    if (e)
        msg::warning(this, systemErrorText(e));
    m_users->removeRows(0, m_users->rowCount());
    // Example: 3 rows with fallbackRow 5 gives row 2; no rows gives -1, so nothing is selected.
    int current = rows.isEmpty() ? -1 : std::clamp(fallbackRow, 0, int(rows.size()) - 1);
    for (const UserRow &r : rows) {
        // The id is matched without regard to ASCII case; the row count before the append is the
        // index of the row about to be added.
        if (!currentId.isEmpty() && users::sameId(r.id, currentId))
            current = m_users->rowCount();
        QList<QStandardItem *> items;
        for (const QString &text : {r.id, r.name, r.department, r.memo})
            items << new QStandardItem(text);
        items.first()->setData(r.rowid, kRowidRole); // with the id, names the user read
        m_users->appendRow(items);
    }
    if (current >= 0)
        DBGrid1->selectRow(current);
}

void FormSystem::cmdAddNew_Click()
{
    gui::Modal dialog(new FormUserAdd(m_app, this));
    // Only an accepted add reloads and selects the new id; a cancelled add leaves the grid as it
    // was.
    if (dialog->exec() == QDialog::Accepted)
        refreshUsers(dialog->selectId());
}

// A rejected dialog keeps the selected user, and the current row serves as fallback when that id
// has gone.
void FormSystem::afterDialog(int result, const QString &selectId)
{
    // Also after a dialog that found its user gone: the list shows what the file holds.
    refreshUsers(result == QDialog::Accepted ? selectId : selectedUser(), DBGrid1->currentIndex().row());
}

void FormSystem::cmdEdit_Click()
{
    if (!selectedUserStillThere())
        return;
    gui::Modal dialog(new FormUserEdit(m_app, selectedUser(), this));
    const int result = dialog->exec();
    // The edit dialog's selectId carries the id as saved, so a renamed user stays selected.
    afterDialog(result, dialog->selectId());
}

void FormSystem::cmdDelete_Click()
{
    // This refusal comes before the database check, so the reserved user never reaches the delete
    // dialog.
    if (isSystem(selectedUser())) {
        msg::warning(this, QStringLiteral("编号为\"System\"的用户不能删除！"));
        return;
    }
    if (!selectedUserStillThere())
        return;
    gui::Modal dialog(new FormUserDelete(m_app, selectedUser(), this));
    const int result = dialog->exec();
    // The delete dialog's selectId names the neighbouring user; when it is empty, the old row
    // position is used, clamped.
    afterDialog(result, dialog->selectId());
}

void FormSystem::cmdGgmima_Click()
{
    if (!selectedUserStillThere())
        return;
    gui::Modal dialog(new formUserGgmima(m_app, selectedUser(), this));
    // The password dialog returns no id, so the selected user is selected again.
    afterDialog(dialog->exec(), selectedUser());
}

void FormSystem::cmdPurview_Click()
{
    if (isSystem(selectedUser())) {
        msg::warning(this, QStringLiteral("\"System\"用户的权限不能设置！"));
        return;
    }
    if (!selectedUserStillThere())
        return;
    gui::Modal dialog(new FormUserPurview(m_app, selectedUser(), this));
    // As with the password dialog, the selection is kept by the id the grid already held.
    afterDialog(dialog->exec(), selectedUser());
}

} // namespace qorva::launcher
