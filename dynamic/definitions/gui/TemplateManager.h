#pragma once
#include "shared/MachineRows.h"
#include "definitions/core/Kind.h"
#include "definitions/core/Templates.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

class QAction;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvel {

class DefinitionWindow;
class ItemRowsModel;
class MachineList;

// A template manager: lists the templates of one kind as a tree sorted by name, shows the rows
// of the chosen one, deletes and renames templates, and applies one to what its opener shows.
// The caller tag at opening decides what applying replaces: the opener's current machine (or
// its ticked machines) for the kind's tag with "_sb", its category ("_lb"), the work list of the
// several-machine window ("_define"), or nothing (any other tag: read-only). Names, captions and
// questions come from the kind (DefinitionKind::manager); Form_bydy_mod is this manager for the
// maintenance levels.
class TemplateManager : public QDialog {
    Q_OBJECT
public:
    TemplateManager(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner);

    // Toolbar1's buttons by key: delete, rename, mod, exit.
    void toolbarClick(const QString &key);
    // A node clicked by the user (the root or a template).
    void nodeClicked(QTreeWidgetItem *node);
    QTreeWidget *tree() const { return m_tree; }
    // Ends a label edit started by 改名 with `text`.
    void finishRename(const QString &text);

private:
    enum class Mode { Machine, Category, Read, Define };

    void buildTree();
    qint64 numberOf(const QTreeWidgetItem *node) const;
    // The template a node shows, as the manager read it: its number and name.
    TemplateHeader headerOf(const QTreeWidgetItem *node) const;
    // After a template turned out deleted or renamed by another program: the templates as the
    // file holds them, the root current.
    void showStoredTemplates();
    bool chosen();
    void showRows(const QTreeWidgetItem *node);
    void deleteTemplate();
    void startRename();
    void apply();
    MachineRows tickedMachines() const;
    MachineList *tickedList() const;

    QSqlDatabase m_db;
    const DefinitionKind &m_kind;
    Mode m_mode = Mode::Read;
    DefinitionWindow *m_opener = nullptr;
    MachineRow m_machine; // the opener's machine shown, as listed
    QString m_category;
    bool m_nodeClicked = false;
    QTreeWidget *m_tree = nullptr;
    QTreeWidgetItem *m_root = nullptr;
    QTableView *m_grid = nullptr;
    ItemRowsModel *m_rows = nullptr;
    QHash<QString, QAction *> m_actions;
    QTreeWidgetItem *m_renaming = nullptr;
    QString m_oldName;
};

} // namespace tarvel
