// DefinitionWindowBase: the pieces of the window, the owners shown, the lists and the tree.
#include "definitions/gui/DefinitionWindowBase.h"

#include "definitions/gui/GoneMachines.h"
#include "definitions/gui/ItemFields.h"
#include "definitions/gui/Toolbar.h"
#include "openers/MachineList.h"
#include "shared/ConditionPicker.h"
#include "shared/Form_wait.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace tarvel {

using namespace qorva;

// With no store given, a DefinitionStore over the same database and kind is made; a caller can
// pass its own store instead.
DefinitionWindowBase::DefinitionWindowBase(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner,
                                           std::unique_ptr<DefinitionStore> store)
    : QDialog(owner), m_db(db), m_kind(kind),
      m_store(store ? std::move(store) : std::make_unique<DefinitionStore>(db, kind))
{
    // Start state: list clicks show items, both editor flags are true, neither list is filtered
    // and no category node is chosen.
    ib_listselect = true;
    ib_move_complete = true;
    ib_save_add = true;
    ib_filter = ib_filter1 = false;
    ib_node = false;
    m_editor = new ItemEditor(kind, kind.definitionTexts, this);
    m_editor->setDatabase(db);
    // The editor is bound to these two members by address, so it and the window work on the same
    // flags; the editor is a child of this window.
    m_editor->bindFlags(&ib_move_complete, &ib_save_add);

    setObjectName(kind.window.formName);
    setWindowTitle(kind.window.caption);
    // makeToolbar fills m_actions by key, and the save action looked up in the Enter rule below
    // must be among these keys.
    m_toolbar = makeToolbar(this,
                            toolButtons({QStringLiteral("edit"), QStringLiteral("cancel"), QStringLiteral("save"),
                                         QStringLiteral("undo"), QStringLiteral("add"), QStringLiteral("delete"),
                                         QStringLiteral("saveas"), QStringLiteral("mod"), QStringLiteral("exit")},
                                        kind.window.tips),
                            &m_actions, [this](const QString &key) { toolbarClick(key); });
    m_fields = new ItemFields(m_editor, this);
    m_fields->setCaptions(kind.windowCaptions());
    // Enter saves while "保存" is enabled: for the item, and for the owner's data (the criteria).
    m_fields->setSavePending([this] { return m_actions[QStringLiteral("save")]->isEnabled(); });
    connect(m_fields, &ItemFields::enterPressed, this, &DefinitionWindowBase::itemEnter);
    connect(m_fields, &ItemFields::ownerGone, this, &DefinitionWindowBase::machineGone);
    // Every editor state change refreshes the enabled commands.
    connect(m_editor, &ItemEditor::stateChanged, this, [this] { updateCommands(); });
}

DefinitionWindowBase::~DefinitionWindowBase() = default;

// Builds a list page and registers its list and its buttons, named with the list's suffix, in
// m_lists and m_buttons.
QWidget *DefinitionWindowBase::buildMachinePage(MachineListId which)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *list = new MachineList(page);
    list->setObjectName(which == MachineListId::List1 ? QStringLiteral("List1") : QStringLiteral("List2"));
    // The fetcher copies the database handle, so it needs nothing from the window when the list
    // loads machines.
    list->setFetcher([db = m_db](const QList<qint32> &keys) { return machinesOf(db, keys); });
    // m_lists is indexed by the list id, List1 at 0 and List2 at 1; machineList and hasEntries
    // read it the same way.
    m_lists[int(which)] = list;
    v->addWidget(list, 1);
    const struct {
        const char *name;
        const char *caption;
        std::function<void()> action;
    } buttons[] = {
        {"Command_add", "增加设备", [this, which] { addMachines(which); }},
        {"Command_del", "删除设备", [this, which] { deleteMachines(which); }},
        {"Command_selall", "全部选中", [this, which] { selectAll(which, true); }},
        {"Command_selnone", "全部不选", [this, which] { selectAll(which, false); }},
        {"Command_filter", "筛选设备", [this, which] { filterMachines(which); }},
        {"Command_all", "取消筛选", [this, which] { cancelFilter(which); }},
    };
    auto *g = new QGridLayout;
    int at = 0;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), page);
        button->setObjectName(listButton(QString::fromLatin1(b.name), which)); // Command_add1 ... of List2
        m_buttons.insert(button->objectName(), button);
        connect(button, &QPushButton::clicked, this, b.action);
        // Three buttons per row: the fifth, at 4, lands in row 1, column 1.
        g->addWidget(button, at / 3, at % 3);
        ++at;
    }
    v->addLayout(g);
    // Row changes made while m_loading is set, as during fills, load nothing.
    connect(list, &MachineList::currentRowChanged, this, [this, which] {
        if (!m_loading)
            clicked(which);
    });
    // A list filled when first shown: its buttons follow its entries.
    connect(list, &MachineList::entriesChanged, this, [this] {
        if (!m_loading)
            updateCommands();
    });
    return page;
}

// Creates m_tree here; without this page, fillTree does nothing.
QWidget *DefinitionWindowBase::buildCategoryPage(const QString &addButton, const QString &deleteButton)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    v->addWidget(m_tree, 1);
    m_categoryAdd = addButton;
    m_categoryDelete = deleteButton;
    auto *h = new QHBoxLayout;
    for (const auto &[name, caption] : {std::pair{addButton, QStringLiteral("增加类别")},
                                        std::pair{deleteButton, QStringLiteral("删除类别")}}) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(name);
        m_buttons.insert(name, b);
        h->addWidget(b);
    }
    v->addLayout(h);
    // A category is chosen by mouse or keys: the items follow the current node.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) { nodeClicked(node); });
    // The buttons are connected through m_buttons by the names just inserted.
    connect(m_buttons[addButton], &QPushButton::clicked, this, &DefinitionWindowBase::addCategories);
    connect(m_buttons[deleteButton], &QPushButton::clicked, this, &DefinitionWindowBase::deleteCategory);
    return page;
}

QWidget *DefinitionWindowBase::buildItemBlock(int columns)
{
    auto *block = new QFrame(this);
    block->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(block);
    layout->addWidget(m_fields->makeForm(block, columns));
    return block;
}

QLabel *DefinitionWindowBase::heading(const QString &objectName)
{
    auto *label = new QLabel(m_kind.window.heading, this);
    label->setObjectName(objectName);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void DefinitionWindowBase::arrangeSimple(QWidget *itemBlock)
{
    resize(960, 620);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(m_toolbar);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    QWidget *page = buildMachinePage(MachineListId::List1);
    page->setFixedWidth(330);
    body->addWidget(page);
    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    right->addWidget(heading(QStringLiteral("Label_cap1")));
    right->addWidget(m_fields->grid(), 1);
    // Without a block of its own, the block from buildItemBlock with its default column count is
    // used.
    right->addWidget(itemBlock ? itemBlock : buildItemBlock());
}

void DefinitionWindowBase::fillTree()
{
    if (!m_tree)
        return;
    DbError err;
    const QList<CategoryRow> categories = m_store->itemCategories(&err);
    // A failed read keeps the old tree, since the tree is cleared only after the categories are
    // in.
    if (err)
        return showError(err);
    m_tree->clear();
    for (const CategoryRow &c : categories)
        addCategoryNode(m_tree, c.code, c.name);
    m_tree->expandAll();
}

QList<qint64> DefinitionWindowBase::listKeys(MachineListId which, DbError *err) const
{
    // Both lists get the store's machine keys here.
    Q_UNUSED(which);
    return m_store->itemMachineKeys(err);
}

void DefinitionWindowBase::refillList(MachineListId which, bool whenShown)
{
    MachineList *list = machineList(which);
    auto fill = [this, which, list] {
        DbError err;
        const QList<qint64> machines = listKeys(which, &err);
        if (err)
            return showError(err);
        // exchange keeps the outer value, so a fill inside another load leaves m_loading set
        // afterwards. Row 0 becomes current without showing its items.
        const bool wasLoading = std::exchange(m_loading, true);
        fillMachineList(list, machines);
        if (list->count() > 0)
            list->setCurrentRow(0);
        m_loading = wasLoading;
    };
    // With whenShown, the list keeps the fill and runs it when first shown; until then, hasEntries
    // reports none.
    if (whenShown)
        list->setPendingFill(fill);
    else
        fill();
}

void DefinitionWindowBase::fillAtOpening(const std::function<void()> &fill, bool waitOnTop)
{
    m_loading = true;
    {
        // The wait box closes at the end of this block, before m_loading is cleared. m_loading is
        // then set to false, not restored.
        const WaitBox wait(waitOnTop);
        fill();
    }
    m_loading = false;
}

// Needs arrangeSimple first, since it reads m_lists[0].
void DefinitionWindowBase::openSimple()
{
    fillAtOpening([this] {
        fillTree();
        refillList(MachineListId::List1);
    });
    // The row made current during loading showed nothing, so the first machine is shown here.
    if (m_lists[0]->count() > 0)
        List1_Click();
    updateCommands();
}

void DefinitionWindowBase::showError(const DbError &e) { msg::warning(this, e.text, msg::kTitleOperation); }

void DefinitionWindowBase::machineGone()
{
    MachineList *list = machineList(itemsList());
    // An item being edited is dropped: the entries close, the flags reset and the list is usable
    // again.
    if (m_state == State::ItemEditing) {
        m_state = State::Browse;
        m_fields->setEntriesOpen(false);
        openOwnerData(false);
        ib_move_complete = true;
        ib_save_add = true;
        m_editor->resetState();
        setListGrey(list, false);
    }
    // Only a machine with a positive key is read again; clear_display sets -1.
    if (il_sbnm > 0)
        rereadMachineEntries(list, {il_sbnm});
    if (list->count() == 0)
        clear_display(itemsList());
    else
        showMachineItems();
    updateCommands();
}

MachineList *DefinitionWindowBase::machineList(MachineListId which) { return m_lists[int(which)]; }

bool DefinitionWindowBase::hasEntries(MachineListId which) const
{
    const MachineList *list = m_lists[int(which)];
    // A list that is not built, is still waiting for its first showing, or is empty counts as
    // having no entries.
    return list && !list->isFillPending() && list->count() > 0;
}

// Routes a row change to the list's click handler, which shows items only when that list holds the
// items.
void DefinitionWindowBase::clicked(MachineListId which)
{
    if (which == MachineListId::List1)
        List1_Click();
    else
        List2_Click();
}

void DefinitionWindowBase::List1_Click()
{
    if (itemsList() == MachineListId::List1)
        showMachineItems();
}

void DefinitionWindowBase::List2_Click()
{
    if (itemsList() == MachineListId::List2)
        showMachineItems();
}

void DefinitionWindowBase::showMachineItems()
{
    // Ticking or removing entries clears ib_listselect, so their row changes show nothing.
    if (!ib_listselect)
        return;
    MachineList *list = machineList(itemsList());
    if (list->count() > 0 && list->currentRow() < 0) {
        // Entries appended to an empty list (the add-equipment picker): the first is current.
        const bool wasLoading = std::exchange(m_loading, true);
        list->setCurrentRow(0);
        m_loading = wasLoading;
    }
    // An empty list shows the default MachineRow, whose key and number become il_sbnm and is_sbbh.
    const MachineRow shown = list->count() > 0 ? currentMachineRow(list) : MachineRow{};
    il_sbnm = shown.id;
    is_sbbh = shown.no;
    retrieveMachine(shown);
    ownerShown();
    updateCommands();
}

void DefinitionWindowBase::init_list(const MachineRows &rows, MachineList *alist)
{
    // Filling the list is not a click on it: the filler shows the machine it wants afterwards.
    const bool wasLoading = std::exchange(m_loading, true);
    DefinitionWindow::init_list(rows, alist);
    m_loading = wasLoading;
}

// Only the list that shows items clears the display; for the other list, only the commands are
// refreshed.
void DefinitionWindowBase::clear_display(MachineListId which)
{
    if (which == itemsList()) {
        il_sbnm = -1;
        is_sbbh.clear();
        retrieveMachine({});
        m_editor->clearFields();
        ownerShown();
    }
    updateCommands();
}

void DefinitionWindowBase::retrieveMachine(const MachineRow &machine)
{
    // The editor loads the items of the machine's key and number; a failure is only reported.
    if (DbError e = m_editor->load(ItemOwner::machine(machine.id, machine.no)))
        showError(e);
}

void DefinitionWindowBase::retrieveCategory(const QString &code)
{
    const QString c = code.trimmed();
    // A blank or whitespace-only code loads an empty owner.
    if (DbError e = m_editor->load(c.isEmpty() ? ItemOwner{} : ItemOwner::category(c)))
        showError(e);
}

void DefinitionWindowBase::load_category(const QString &code, const QString &name)
{
    Q_UNUSED(name);
    // An unknown code still loads its items; only the tree's selection is left as it was.
    if (QTreeWidgetItem *node = findCategoryNode(m_tree, code)) {
        const QSignalBlocker quiet(m_tree); // shown below
        m_tree->setCurrentItem(node);
    }
    ib_node = true;
    is_lbbh = code.trimmed();
    retrieveCategory(is_lbbh);
    ownerShown();
    updateCommands();
}

void DefinitionWindowBase::nodeClicked(QTreeWidgetItem *node)
{
    // Tree moves outside Browse state are ignored, as are moves to no node, such as when the tree
    // is cleared.
    if (!node || m_state != State::Browse)
        return;
    ib_node = true;
    is_lbbh = categoryCode(node);
    retrieveCategory(is_lbbh);
    ownerShown();
    updateCommands();
}

// Loads the items of whichever owner is in play: the chosen category in category mode, otherwise
// the current machine.
void DefinitionWindowBase::showItemsOwner()
{
    if (categoryMode()) {
        // Without a chosen node, the fields are emptied after loading the empty owner.
        if (ib_node) {
            retrieveCategory(is_lbbh);
        } else {
            retrieveCategory(QString());
            m_editor->clearFields();
        }
        ownerShown();
    } else {
        // An empty items list has its fields emptied first; showMachineItems then loads the
        // default row.
        if (machineList(itemsList())->count() == 0)
            m_editor->clearFields();
        showMachineItems();
    }
}

// ---------------------------------------------------------------------------------------------
// The buttons of the machine lists and of the category tree.

void DefinitionWindowBase::selectAll(MachineListId which, bool tick)
{
    // Clearing ib_listselect keeps the ticking from showing items.
    ib_listselect = false;
    machineList(which)->entries()->setAllTicked(tick);
    ib_listselect = true;
}

QString DefinitionWindowBase::addTag(MachineListId which) const
{
    Q_UNUSED(which);
    return m_kind.tag();
}

QString DefinitionWindowBase::filterTag(MachineListId which) const
{
    Q_UNUSED(which);
    return m_kind.tag();
}

void DefinitionWindowBase::addMachines(MachineListId which)
{
    // The picker ticks what it adds, so afterwards exactly the new machines are ticked.
    MachineList *list = machineList(which);
    // Unticking first makes the ticks afterwards mark only what the picker added; for example, 5
    // entries before and 8 after passes 3.
    selectAll(which, false);
    const int before = list->count();
    caller_tag() = addTag(which);
    showAddEquipment(this);
    updateCommands();
    if (list->count() > before)
        afterMachinesAdded(which, list->count() - before);
}

void DefinitionWindowBase::filterMachines(MachineListId which)
{
    QApplication::setOverrideCursor(Qt::WaitCursor); // the picker restores it when it has loaded
    caller_tag() = filterTag(which);
    showConditionPicker(this);
    updateCommands();
}

void DefinitionWindowBase::cancelFilter(MachineListId which)
{
    // This is the flag of the list being cleared: ib_filter for List1, ib_filter1 for List2. An
    // unfiltered list is left alone.
    bool &filtered = which == MachineListId::List1 ? ib_filter : ib_filter1;
    if (!filtered)
        return;
    filtered = false;
    {
        const BusyCursor busy;
        // The refill runs at once rather than when shown, and the current machine is shown
        // afterwards.
        refillList(which);
    }
    clicked(which);
    updateCommands();
}

// Both lists delete through the store; gone collects the machines no longer as listed.
DbError DefinitionWindowBase::deleteMachineRows(MachineListId which, const MachineRows &machines, QList<qint64> *gone)
{
    Q_UNUSED(which);
    return m_store->deleteMachineItems(machines, gone);
}

void DefinitionWindowBase::deleteMachines(MachineListId which)
{
    MachineList *list = machineList(which);
    const MachineRows machines = tickedMachineRows(list);
    // If nothing is ticked, the user is told, and nothing is asked or deleted.
    if (machines.isEmpty()) {
        msg::information(this, QStringLiteral("请在复选框中选择所要删除的设备！"), msg::kTitleInfo);
        return;
    }
    // The question defaults to No.
    if (!msg::askYesNo(this, m_kind.window.deleteMachines, msg::kTitleInfo, QMessageBox::No))
        return;
    QList<qint64> gone;
    if (DbError err = deleteMachineRows(which, machines, &gone)) {
        showError(err); // rolled back: every entry stays
        return;
    }
    // The machines no longer as listed are said once and read again (unticked, or off the list);
    // the deleted entries leave the list.
    ib_listselect = false;
    tellMachinesGone(this, list, gone);
    const bool firstRemoved = list->entries()->removeTicked() || (!gone.isEmpty() && list->currentRow() < 0);
    // Row 0 becomes current, as long as entries remain, in three cases: removeTicked returned
    // true, gone machines left no current row, or no row is current at all.
    if (list->count() > 0 && (firstRemoved || list->currentRow() < 0))
        list->setCurrentRow(0);
    // Selection is re-enabled before the click below so that it shows items.
    ib_listselect = true;
    if (list->count() == 0)
        clear_display(which);
    else
        clicked(which);
    updateCommands();
}

void DefinitionWindowBase::addCategories()
{
    // Adding categories goes through the shared picker, tagged with the kind.
    caller_tag() = m_kind.tag();
    showAddCategory(this);
    updateCommands();
}

void DefinitionWindowBase::deleteCategory()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // Deletion needs a chosen node, and a node with subcategories is refused before any question.
    if (!ib_node || !node) {
        msg::information(this, QStringLiteral("请选择需要删除得类别！"), msg::kTitleInfo);
        return;
    }
    if (node->childCount() > 0) {
        msg::information(this, QStringLiteral("所选类别包含子类别，请先删除子类别！"), msg::kTitleInfo);
        return;
    }
    if (!msg::askYesNo(this, QStringLiteral("此项操作将在类别保养项目中删除所选设备类别，是否继续？"), msg::kTitleInfo,
                       QMessageBox::No))
        return;
    // A failed delete leaves the tree untouched.
    if (DbError e = m_store->deleteCategoryItems(categoryCode(node))) {
        showError(e);
        return;
    }
    const QSignalBlocker quiet(m_tree); // the node taking its place is shown below
    // With signals blocked, deleting the node does not reach nodeClicked. The tree's new current
    // item, or else the first top-level node, is loaded below.
    delete node;
    QTreeWidgetItem *next = m_tree->currentItem();
    if (!next && m_tree->topLevelItemCount() > 0)
        next = m_tree->topLevelItem(0);
    // An empty tree leaves no category chosen and the fields empty.
    if (!next) {
        ib_node = false;
        is_lbbh.clear();
        retrieveCategory(QString());
        m_editor->clearFields();
    } else {
        m_tree->setCurrentItem(next);
        is_lbbh = categoryCode(next);
        retrieveCategory(is_lbbh);
    }
    ownerShown();
    updateCommands();
}

} // namespace tarvel
