#pragma once
#include "definitions/core/DefinitionStore.h"
#include "definitions/core/ItemEditor.h"
#include "definitions/gui/EditorHost.h"
#include "openers/CategoryWindow.h"
#include "openers/DefinitionWindow.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvel {

class ItemFields;

// The definition window of a kind of numbered items (maintenance items, checkpoints, lubrication
// points, intactness items), configured by the kind's descriptor: the machine lists with their
// six buttons, the category tree with its two (kinds with categories), the item grid with its
// entry fields, Toolbar1 with its states (browsing, editing items, the window's own editing), the
// save prompt, the template commands and the several-machine window. It takes part in the
// definition-window protocol of the shared dialogs.
//
// A window is a subclass: its constructor builds the pieces it shows (buildMachinePage(),
// buildCategoryPage(), buildItemBlock(), heading(), toolbar()) and lays them out (arrangeSimple()
// for a list beside the grid), then fills them (openSimple(), or fillTree() and refillList() with
// its own first steps). What only one window does plugs in through the virtual hooks below.
class DefinitionWindowBase : public QDialog,
                             public DefinitionWindow,
                             public CategoryWindow,
                             public SaveTarget,
                             public ItemEditorHost {
    Q_OBJECT
public:
    enum class State { Browse, ItemEditing, OwnEditing };

    ~DefinitionWindowBase() override;

    const DefinitionKind &kind() const { return m_kind; }
    State state() const { return m_state; }

    // The definition-window protocol.
    MachineList *machineList(MachineListId which) override;
    void List1_Click() override;
    void List2_Click() override;
    void init_list(const MachineRows &rows, MachineList *alist) override;
    void clear_display(MachineListId which) override;
    QTreeWidget *categoryTree() override { return m_tree; }
    void load_category(const QString &code, const QString &name) override;
    void save_add() override;
    void save_and_add() override;
    ItemEditor *itemEditor() override { return m_editor; }
    void afterTemplateApplied() override;

    // Toolbar1's buttons by key: edit, cancel, save, undo, add, delete, saveas, mod, exit.
    void toolbarClick(const QString &key);

protected:
    // `store` serves the kind (a subclass's own store, or null for the kind's DefinitionStore).
    DefinitionWindowBase(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner,
                         std::unique_ptr<DefinitionStore> store = {});

    // Building blocks.
    QToolBar *toolbar() const { return m_toolbar; }
    ItemFields *fields() const { return m_fields; }
    // A machine list with its buttons "增加设备" ... "取消筛选" (named by listButton()).
    QWidget *buildMachinePage(MachineListId which);
    // The category tree TreeView1 with its buttons "增加类别" and "删除类别".
    QWidget *buildCategoryPage(const QString &addButton, const QString &deleteButton);
    // The entry fields of the items in a frame, `columns` pairs of label and entry a row.
    QWidget *buildItemBlock(int columns = 2);
    // The heading above the grid, with the kind's text.
    QLabel *heading(const QString &objectName);
    // The usual layout: Toolbar1 on top; List1 with its buttons on the left; the heading
    // (Label_cap1), the grid and the entry fields on the right: `itemBlock` when given, else
    // buildItemBlock().
    void arrangeSimple(QWidget *itemBlock = nullptr);

    // Filling. The filler of a list or the tree shows nothing by itself: the caller shows the
    // machine it wants afterwards.
    void fillTree();
    // Refills a list from listKeys() with its first entry current; `whenShown` keeps the filling
    // until the list is first shown or asked for its entries (a list on a hidden tab).
    void refillList(MachineListId which, bool whenShown = false);
    // The filling at opening: behind the wait box (brought to the top unless told otherwise),
    // with the busy pointer; the lists' clicks wait until it is done.
    void fillAtOpening(const std::function<void()> &fill, bool waitOnTop = true);
    // The opening of a window with one list: the list and the tree, then the first machine.
    void openSimple();

    // The owner of the items shown: the machine of the items list, or the category.
    MachineListId itemsList() const { return m_kind.secondList ? MachineListId::List2 : MachineListId::List1; }
    MachineList *list(MachineListId which) const { return m_lists[int(which)]; }
    void showItemsOwner();
    // The items of the machine as the list shows it (key and number); none for an empty row.
    void retrieveMachine(const MachineRow &machine);
    void retrieveCategory(const QString &code);
    DefinitionStore &store() const { return *m_store; }
    QSqlDatabase database() const { return m_db; }
    void showError(const qorva::DbError &e);
    // After a write found the machine whose items are shown no longer the one listed (another
    // program deleted or renumbered it; the message is shown already): the item editing ends,
    // the entry is read again (it leaves the list, or shows the number it has now) and the list's
    // current machine is shown; the other entries keep their ticks.
    void machineGone();
    void setListGrey(MachineList *list, bool grey);
    void setOwnEditing(bool on);
    bool savePending() const;
    bool loading() const { return m_loading; }

    // Hooks.
    // Whether the category tree, not a machine, owns the items shown (its tab is current).
    virtual bool categoryMode() const { return false; }
    // The machines a list is filled with, by their keys alone (the list reads what it shows); the
    // items list by default.
    virtual QList<qint64> listKeys(MachineListId which, qorva::DbError *err) const;
    // "修改" while browsing: whether it is enabled, and whether the window edits something of its
    // own instead of the items (then it sets OwnEditing itself and answers true).
    virtual bool browseCanEdit() const;
    virtual bool editOwn() { return false; }
    // 返回, 保存 and 取消 while the window edits its own data, and whether 保存 is on then.
    virtual void endOwnEdit() {}
    virtual void saveOwn() {}
    virtual void undoOwn() {}
    virtual bool ownPending() const { return false; }
    // Data of the owner edited together with its items (the intactness criteria): opened and
    // closed with the item entries, saved by 保存 before the item, reverted by 取消.
    virtual void openOwnerData(bool open) { Q_UNUSED(open); }
    virtual bool ownerDataPending() const { return false; }
    virtual bool saveOwnerData() { return true; }
    virtual void revertOwnerData() {}
    // After the items of an owner were shown (owner boxes, criteria).
    virtual void ownerShown() {}
    // The caller tags of the add-equipment picker and the condition picker for a list.
    virtual QString addTag(MachineListId which) const;
    virtual QString filterTag(MachineListId which) const;
    // After the picker added machines to a list (`added` entries).
    virtual void afterMachinesAdded(MachineListId which, int added) { Q_UNUSED(which); Q_UNUSED(added); }
    // The delete of "删除设备" for a list: the items (and owner rows) of the machines by default.
    // A machine no longer as listed (another program deleted or renumbered it) keeps its rows and
    // is added to `gone`.
    virtual qorva::DbError deleteMachineRows(MachineListId which, const MachineRows &machines, QList<qint64> *gone);
    // "另存" finds nothing to save / "模板" opens the manager read-only.
    virtual bool nothingToSave() const;
    virtual bool templatesReadOnly() const;
    // "修改" with two or more machines ticked, after the question: the several-machine window.
    virtual void openSeveral();
    // "模板", the caller tag set: the kind's template manager, shown modally.
    virtual void showTemplateManager();
    // The states of the commands; a window that shows more calls this first.
    virtual void updateCommands();

    // Closing (关闭, the close box, Esc) asks first while a change is unsaved.
    void reject() override;

private:
    void beginEdit();
    void endEdit();
    void saveCommand();
    void undoCommand();
    void addCommand();
    void deleteCommand();
    void saveAsTemplate();
    void openTemplates();
    void itemEnter();
    void showMachineItems();
    void nodeClicked(QTreeWidgetItem *node);
    void clicked(MachineListId which);
    bool hasEntries(MachineListId which) const;

    void selectAll(MachineListId which, bool tick);
    void addMachines(MachineListId which);
    void filterMachines(MachineListId which);
    void cancelFilter(MachineListId which);
    void deleteMachines(MachineListId which);
    void addCategories();
    void deleteCategory();

    QSqlDatabase m_db;
    const DefinitionKind &m_kind;
    std::unique_ptr<DefinitionStore> m_store;
    ItemEditor *m_editor = nullptr;
    ItemFields *m_fields = nullptr;
    State m_state = State::Browse;
    QToolBar *m_toolbar = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QPushButton *> m_buttons;
    MachineList *m_lists[2] = {};
    QTreeWidget *m_tree = nullptr;
    QString m_categoryAdd, m_categoryDelete;
    bool m_loading = true;
};

} // namespace tarvel
