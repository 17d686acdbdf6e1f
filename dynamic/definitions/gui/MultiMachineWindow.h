#pragma once
#include "definitions/core/ItemEditor.h"
#include "definitions/gui/EditorHost.h"
#include "openers/DefinitionWindow.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

class QAction;

namespace tarvel {

class ItemFields;

// The several-machine window of a kind ("多台设备保养项目定义", "多台设备点检定义", ...): one list
// of items for every machine ticked in the items list of the kind's definition window, its owner.
// The user edits a work list that starts with the group "00" alone; every saved change, and every
// applied template, replaces the items of the ticked machines by the whole list. Names, captions,
// tooltips and texts come from the kind (DefinitionKind::multi).
class MultiMachineWindow : public QDialog, public SaveTarget, public WorkListHost {
    Q_OBJECT
public:
    MultiMachineWindow(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner);

    const DefinitionKind &kind() const { return m_editor->kind(); }

    void retrieve_temp() override;
    qorva::DbError multidefine() override;
    qorva::DbError applyToTicked(QList<qint64> *gone) override;
    void applied(const QList<qint64> &gone) override;
    void save_add() override;
    void save_and_add() override;
    ItemEditor *itemEditor() override { return m_editor; }
    void afterTemplateApplied() override;

    // Toolbar1's buttons by key: save, undo, add, delete, gain, exit.
    void toolbarClick(const QString &key);

protected:
    void reject() override;
    ItemFields *fields() const { return m_fields; }
    QSqlDatabase database() const { return m_db; }
    // "模板", the caller tag set: the kind's template manager, shown modally.
    virtual void showTemplateManager();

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
