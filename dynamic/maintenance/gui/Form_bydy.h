#pragma once
#include "maintenance/core/ItemEditor.h"
#include "maintenance/core/MaintenanceStore.h"
#include "maintenance/core/Schedule.h"
#include "maintenance/gui/EditorHost.h"
#include "openers/CategoryWindow.h"
#include "openers/DefinitionWindow.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tarvel {

class ItemFields;

// "一级保养定义" / "二级保养定义": the maintenance items of machines and categories and the
// maintenance schedule of machines, for the level named by the caller tag ("by1" or "by2") at
// opening. Tab "保养情况" lists the machines of the schedule with their schedule row and
// effective items; tab "保养项目" lists the machines with own items ("单台设备") and the
// categories with items ("设备类别"). The shared dialogs work on it through the
// definition-window protocol.
class Form_bydy : public QDialog,
                  public DefinitionWindow,
                  public CategoryWindow,
                  public SaveTarget,
                  public ItemEditorHost {
    Q_OBJECT
public:
    enum class Mode { Browse, ScheduleEditing, ItemEditing };

    // Opens the window for the level in the caller tag, on the shared connection `db`.
    Form_bydy(const QSqlDatabase &db, QWidget *owner);
    ~Form_bydy() override;

    // The definition-window protocol.
    QListWidget *machineList(MachineListId which) override;
    void List1_Click() override;
    void List2_Click() override;
    void init_list(const MachineRows &rows, QListWidget *alist) override;
    void clear_display(MachineListId which) override;
    QTreeWidget *categoryTree() override;
    void load_category(const QString &code, const QString &name) override;
    void save_add() override;
    void save_and_add() override;
    ItemEditor *itemEditor() override { return m_editor; }
    void afterTemplateApplied() override;

    // The loaders.
    void retrieve_sbdy(qint32 al_prm);
    void retrieve_bydy_sb(qint32 al_prm);
    void retrieve_bydy_lb(const QString &as_prm);
    void retrieve_bydy_sb_readonly(const QString &as_prm, qint32 al_prm);

    // Toolbar1's buttons by key: edit, cancel, save, undo, add, delete, saveas, mod, exit.
    void toolbarClick(const QString &key);
    Mode mode() const { return m_mode; }
    // The machine shown on "保养情况" (-1 for none).
    qint32 scheduleMachine() const { return m_scheduleKey; }
    bool categoryMode() const;

protected:
    // Closing (关闭, the close box, Esc) asks first while a change is unsaved.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildMachinePage(MachineListId which);
    QWidget *buildItemsTab();
    QWidget *buildScheduleFields();
    QPushButton *addButton(QWidget *parent, const char *name, const QString &caption);
    void load();
    void fillLists();
    void fillTree();
    void showError(const qorva::DbError &e);

    // tabs
    void tab1Changed(int index);
    void tab2Changed(int index);
    void nodeClicked(QTreeWidgetItem *node);
    // "保养项目": the rows of the shown machine, or of the chosen category, into the grid.
    void showItemsOwner();
    bool onScheduleTab() const;

    // commands and states (Form_bydy_edit.cpp)
    void updateCommands();
    void beginEdit();
    void endEdit();
    void saveCommand();
    void undoCommand();
    void addCommand();
    void deleteCommand();
    void saveAsTemplate();
    void openTemplates();
    void itemEnter();
    bool savePending() const;
    void setListGrey(QListWidget *list, bool grey);

    // schedule (Form_bydy_edit.cpp)
    void showScheduleRow();
    void saveSchedule();
    void scheduleEdited();

    // list buttons (Form_bydy_lists.cpp)
    void selectAll(QListWidget *list, bool tick);
    void addMachines(MachineListId which);
    void filterMachines(MachineListId which);
    void cancelFilter(MachineListId which);
    void deleteMachines(MachineListId which);
    void addCategories();
    void deleteCategory();
    void refillList(MachineListId which);
    void setListButtons(MachineListId which, bool hasEntries);

    QSqlDatabase m_db;
    MaintenanceStore m_store;
    ItemEditor *m_editor = nullptr;
    ItemFields *m_fields = nullptr;
    Mode m_mode = Mode::Browse;

    QToolBar *m_toolbar = nullptr;
    QHash<QString, QAction *> m_actions;
    QTabWidget *m_tab1 = nullptr;
    QTabWidget *m_tab2 = nullptr;
    QListWidget *m_list1 = nullptr;
    QListWidget *m_list2 = nullptr;
    QTreeWidget *m_tree = nullptr;
    QHash<QString, QPushButton *> m_buttons;

    QWidget *m_scheduleBlock = nullptr;
    QWidget *m_itemBlock = nullptr;
    QLabel *m_labelStat = nullptr;
    QLineEdit *m_text[10] = {}; // Text1 .. Text9 (Text6 unused)
    QComboBox *m_unit = nullptr;  // Combo1
    QDateEdit *m_date = nullptr;  // DTPicker1

    qint32 m_scheduleKey = -1;
    qorva::DbError m_lastError;
    ScheduleRow m_schedule;
    bool m_scheduleFilling = false;
    bool m_schedulePending = false;
    bool m_dateChanged = false;
    bool m_unitChanged = false;
    bool m_loading = true;
};

} // namespace tarvel
