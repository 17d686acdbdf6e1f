#pragma once
#include "maintenance/core/ItemEditor.h"
#include "maintenance/gui/EditorHost.h"
#include "openers/DefinitionWindow.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

class QAction;

namespace tarvel {

class ItemFields;

// "多台设备保养项目定义": one list of maintenance items for every machine ticked in the items list
// (List2) of Form_bydy. The user edits a work list that starts with the group "00" alone; every
// saved change, and every applied template, replaces the items of the ticked machines by the
// whole list.
class Form_bydy_define : public QDialog, public SaveTarget, public WorkListHost {
    Q_OBJECT
public:
    // `owner` is Form_bydy; the level is its is_string.
    Form_bydy_define(const QSqlDatabase &db, QWidget *owner);

    QString is_string;

    void retrieve_temp() override;
    qorva::DbError multidefine() override;
    void save_add() override;
    void save_and_add() override;
    ItemEditor *itemEditor() override { return m_editor; }
    void afterTemplateApplied() override;

    // Toolbar1's buttons by key: save, undo, add, delete, gain, exit.
    void toolbarClick(const QString &key);

protected:
    void reject() override;

private:
    void updateCommands();
    void enter();
    void saveEdit();
    bool afterWrite(const EditOutcome &outcome);

    QSqlDatabase m_db;
    DefinitionWindow *m_opener = nullptr;
    ItemEditor *m_editor = nullptr;
    ItemFields *m_fields = nullptr;
    QHash<QString, QAction *> m_actions;
};

} // namespace tarvel
