/*
 * Lists the kind's stored templates under one root node, shows the chosen template's rows, and
 * deletes, renames or applies templates. The caller tag, read once in the constructor, fixes the
 * mode, and the mode decides where apply writes: to the ticked or current machine, to a category,
 * or to a several-machine window's work list. Read mode disables apply. Each node carries its
 * template number as the leading digits of a key string, which numberOf reads back. When an
 * operation finds a template row gone, showStoredTemplates rebuilds the tree from the database.
 */
#include "definitions/gui/TemplateManager.h"

#include "definitions/core/ItemRowsModel.h"
#include "definitions/gui/EditorHost.h"
#include "definitions/gui/GoneMachines.h"
#include "definitions/gui/Toolbar.h"
#include "openers/CategoryWindow.h"
#include "openers/DefinitionWindow.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "shell/Submain.h"

#include "core/Transaction.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

namespace {
// Template nodes store "<number> ID" under this role, and the root stores "r".
constexpr int kKeyRole = Qt::UserRole;

void showApplyError(QWidget *parent, const QString &prefix, const DbError &e)
{
    // The kind's prefix goes in its own box before the error text, except when the row is gone.
    if (!prefix.isEmpty() && !e.isRowGone()) // a template deleted meanwhile: its text alone
        msg::warning(parent, prefix, msg::kTitleOperation);
    msg::warning(parent, e.text, msg::kTitleOperation);
}
} // namespace

TemplateManager::TemplateManager(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner)
    : QDialog(owner), m_db(db), m_kind(kind)
{
    // Loading, step 1: the mode from the caller tag, what the opener shows.
    const QString tag = caller_tag();
    // If the tag equals kind.tag("_lb") but the kind has no categories, the _define test runs
    // next, and otherwise the mode is Read.
    m_mode = tag == kind.tag("_sb")                         ? Mode::Machine
        : tag == kind.tag("_lb") && kind.categories        ? Mode::Category
        : tag == kind.tag("_define")                        ? Mode::Define
                                                            : Mode::Read;
    m_opener = findOpenerAs<DefinitionWindow>(owner, kind.tag());
    if (m_opener)
        m_machine = MachineRow{m_opener->il_sbnm, m_opener->is_sbbh, {}};
    if (auto *categories = findOpenerAs<CategoryWindow>(owner, kind.tag()))
        m_category = categories->is_lbbh;

    setObjectName(kind.manager.formName);
    setWindowTitle(kind.manager.caption);
    resize(760, 460);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(makeToolbar(this,
                             {{"delete", "删除", "删除模板"},
                              {"rename", "改名", "改变模板名称"},
                              {"mod", "应用", ""},
                              {"exit", "关闭", "关闭窗口"}},
                             &m_actions, [this](const QString &key) { toolbarClick(key); }));

    auto *split = new QSplitter(this);
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows = new ItemRowsModel(kind, this);
    m_rows->setCaptions(kind.templateCaptions());
    m_grid = new QTableView(split);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(m_rows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    for (int i = 0; i < m_rows->columnCount(); ++i)
        m_grid->setColumnHidden(i, !m_rows->shown(i));
    m_grid->setColumnWidth(0, 90);
    m_grid->setColumnWidth(1, 150);
    m_grid->setColumnWidth(2, 200);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 520});
    v->addWidget(split, 1);

    // A template is chosen by mouse or keys: its rows follow the current node.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) { nodeClicked(node); });
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node) {
        if (node == m_renaming)
            finishRename(node->text(0));
    });

    // Apply is disabled in Read mode, and apply() also returns at once in that mode.
    m_actions["mod"]->setEnabled(m_mode != Mode::Read);
    buildTree();
}

void TemplateManager::buildTree()
{
    QStyle *style = QApplication::style();
    // The blocker keeps clearing and refilling from reaching nodeClicked, which would set
    // m_nodeClicked.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    m_root = new QTreeWidgetItem(m_tree, {m_kind.manager.rootText});
    m_root->setData(0, kKeyRole, QStringLiteral("r"));
    m_root->setIcon(0, style->standardIcon(QStyle::SP_DriveHDIcon));
    DbError err;
    // A listing error is shown, and the tree is still built with its root.
    const QList<TemplateHeader> templates = listTemplates(m_db, m_kind, &err);
    if (err)
        msg::warning(this, err.text, msg::kTitleOperation);
    QIcon icon;
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    for (const TemplateHeader &t : templates) {
        auto *node = new QTreeWidgetItem(m_root, {t.mbmc});
        // Template 12, for example, gets the key "12 ID", which numberOf turns back into 12.
        node->setData(0, kKeyRole, QStringLiteral("%1 ID").arg(t.mbbh));
        node->setIcon(0, icon);
    }
    // Children are ordered by displayed name, not by number.
    m_root->sortChildren(0, Qt::AscendingOrder);
    m_root->setExpanded(true);
    m_actions["delete"]->setEnabled(!templates.isEmpty());
    m_actions["rename"]->setEnabled(!templates.isEmpty());
}

TemplateHeader TemplateManager::headerOf(const QTreeWidgetItem *node) const
{
    // A null node gives number 0 and an empty name.
    return {numberOf(node), node ? node->text(0) : QString()};
}

void TemplateManager::showStoredTemplates()
{
    // The tree is rebuilt and the root made current without passing through nodeClicked; showRows
    // on the root then empties the grid.
    buildTree();
    {
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(m_root);
    }
    showRows(m_root);
}

qint64 TemplateManager::numberOf(const QTreeWidgetItem *node) const
{
    if (!node)
        return 0;
    const QString key = node->data(0, kKeyRole).toString();
    // Only the leading digits are read: "12 ID" gives 12, and the root's "r" gives an empty
    // string, which converts to 0.
    qsizetype n = 0;
    while (n < key.size() && key.at(n).isDigit())
        ++n;
    return key.left(n).toLongLong();
}

bool TemplateManager::chosen()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // A template counts as chosen only when a non-root node is current and some current-node
    // change has reached nodeClicked. m_nodeClicked is not reset in this class.
    if (m_nodeClicked && node && node != m_root)
        return true;
    msg::information(this, QStringLiteral("请选择模板！"), msg::kTitleInfo);
    return false;
}

void TemplateManager::nodeClicked(QTreeWidgetItem *node)
{
    m_nodeClicked = true;
    if (node && m_tree->currentItem() != node)
        m_tree->setCurrentItem(node);
    showRows(node);
}

void TemplateManager::showRows(const QTreeWidgetItem *node)
{
    const qint64 number = numberOf(node);
    // The root, a null node or any number at or below zero clears the grid without a query.
    if (number <= 0) {
        m_rows->clear();
        return;
    }
    if (DbError e = m_rows->load(m_db, templateRowsSelect(m_kind), {number}))
        msg::warning(this, e.text, msg::kTitleOperation);
}

void TemplateManager::toolbarClick(const QString &key)
{
    if (QAction *a = m_actions.value(key); !a || !a->isEnabled())
        return;
    if (key == QLatin1String("delete"))
        deleteTemplate();
    else if (key == QLatin1String("rename"))
        startRename();
    else if (key == QLatin1String("mod"))
        apply();
    else if (key == QLatin1String("exit"))
        close();
}

void TemplateManager::deleteTemplate()
{
    if (!chosen())
        return;
    if (!msg::askYesNo(this, QStringLiteral("是否删除所选模板？"), msg::kTitleInfo, QMessageBox::No))
        return;
    QTreeWidgetItem *node = m_tree->currentItem();
    if (DbError e = tarvel::deleteTemplate(m_db, m_kind, headerOf(node))) {
        if (e.isRowGone()) {
            // deleted or renamed meanwhile: said, and the templates shown as the file holds them
            msg::warning(this, e.text, msg::kTitleOperation);
            showStoredTemplates();
        } else if (m_kind.manager.deleteError.isEmpty()) {
            msg::warning(this, e.text, msg::kTitleOperation);
        } else {
            // When the kind has its own delete error text, that text replaces the database
            // message.
            msg::show(this, m_kind.manager.deleteError, QCoreApplication::applicationName(), msg::Icon::None);
        }
        return;
    }
    // The index is taken before the node is deleted, because it picks the node that takes its
    // place.
    const int at = m_root->indexOfChild(node);
    QTreeWidgetItem *next = nullptr;
    {
        const QSignalBlocker quiet(m_tree); // the node taking its place is shown below
        delete node;
        // The next template, else the previous one, else the root.
        next = m_root->childCount() == 0 ? m_root : m_root->child(qMin(at, m_root->childCount() - 1));
        m_tree->setCurrentItem(next);
    }
    showRows(next);
}

void TemplateManager::startRename()
{
    if (!chosen())
        return;
    // m_renaming is set before the edit starts so that the itemChanged sent when the editor
    // commits reaches finishRename. The blocker keeps the flag change from being taken as that
    // commit.
    m_renaming = m_tree->currentItem();
    m_oldName = m_renaming->text(0);
    {
        const QSignalBlocker block(m_tree);
        m_renaming->setFlags(m_renaming->flags() | Qt::ItemIsEditable);
    }
    m_tree->editItem(m_renaming, 0);
}

void TemplateManager::finishRename(const QString &text)
{
    QTreeWidgetItem *node = m_renaming;
    if (!node)
        return;
    // m_renaming is cleared first, so any later itemChanged for this node is ignored.
    m_renaming = nullptr;
    const QSignalBlocker block(m_tree);
    node->setFlags(node->flags() & ~Qt::ItemIsEditable);
    // An empty name is not saved, and the old name comes back.
    if (text.isEmpty()) {
        node->setText(0, m_oldName);
        return;
    }
    RowSnapshot read;
    // The snapshot holds the name as the tree showed it, for saveSettling to compare against the
    // stored row.
    read.set(QStringLiteral("mbmc"), m_oldName);
    const gui::SettledSave saved = gui::saveSettling(this, read, [&](QList<FieldConflict> *conflicts) {
        return renameTemplate(m_db, m_kind, numberOf(node), read, text, conflicts);
    });
    if (saved.error.isRowGone()) {
        // deleted or renamed meanwhile: said, and the templates shown as the file holds them
        msg::warning(this, saved.error.text, msg::kTitleOperation);
        // This runs inside the tree's itemChanged for the node; rebuilding now would clear the
        // tree and delete that node while its signal is still being handled.
        QTimer::singleShot(0, this, [this] { showStoredTemplates(); }); // once the closing editor is gone
        return;
    }
    if (saved.error) {
        msg::show(this, QStringLiteral("改名出错！"), QCoreApplication::applicationName(), msg::Icon::None);
        node->setText(0, m_oldName);
        return;
    }
    if (saved.cancelled) {
        // back to editing the name, as typed, once the closing editor is gone
        node->setText(0, m_oldName);
        QTimer::singleShot(0, this, [this, node, text] {
            // By the time this runs, the node may have left the root, for example through a
            // rebuild; it is then not reopened.
            if (m_root->indexOfChild(node) < 0)
                return;
            const QSignalBlocker quiet(m_tree);
            node->setText(0, text);
            node->setFlags(node->flags() | Qt::ItemIsEditable);
            m_renaming = node;
            m_tree->editItem(node, 0);
        });
        return;
    }
    // The name another program gave, when the user took it.
    node->setText(0, read.givesUp(QStringLiteral("mbmc"), text) ? read.value(QStringLiteral("mbmc")).toString() : text);
}

MachineList *TemplateManager::tickedList() const
{
    // The list is null when there is no opener; tickedMachines then gives an empty set.
    return m_opener ? m_opener->machineList(m_kind.secondList ? MachineListId::List2 : MachineListId::List1) : nullptr;
}

MachineRows TemplateManager::tickedMachines() const
{
    MachineList *list = tickedList();
    return list ? tickedMachineRows(list) : MachineRows{};
}

void TemplateManager::apply()
{
    if (!chosen())
        return;
    const TemplateHeader chosenTemplate = headerOf(m_tree->currentItem());
    // Every question here defaults to No.
    auto ask = [this](const QString &q) { return msg::askYesNo(this, q, msg::kTitleInfo, QMessageBox::No); };
    auto refreshOpener = [this] {
        if (!m_opener)
            return;
        if (m_kind.secondList)
            m_opener->List2_Click();
        else
            m_opener->List1_Click();
    };
    // host is null when the opener is not an ItemEditorHost; afterTemplateApplied is then skipped.
    auto *host = dynamic_cast<ItemEditorHost *>(m_opener);
    // A failed apply is said; a template deleted or renamed meanwhile leaves the tree.
    auto failed = [this](const DbError &e) {
        showApplyError(this, m_kind.manager.applyErrorPrefix, e);
        if (e.isRowGone())
            showStoredTemplates();
    };

    switch (m_mode) {
    case Mode::Read:
        return;
    case Mode::Machine: {
        const MachineRows ticked = tickedMachines();
        QList<qint64> gone; // machines another program deleted: given nothing, taken out of the list
        // Two or more ticked machines all take the template. With one or none ticked, only the
        // opener's current machine m_machine does, after askCurrent.
        if (ticked.size() >= 2) {
            if (!ask(m_kind.manager.askSeveral))
                return;
            if (DbError e = applyTemplateToMachines(m_db, m_kind, chosenTemplate, ticked, &gone)) {
                // This path shows the error text alone, without the prefix that failed() adds.
                msg::warning(this, e.text, msg::kTitleOperation);
                if (e.isRowGone())
                    showStoredTemplates();
                return;
            }
            tellMachinesGone(this, tickedList(), gone);
            refreshOpener(); // the definition window's buttons stay as they are
            accept();
            return;
        }
        if (!ask(m_kind.manager.askCurrent))
            return;
        if (DbError e = applyTemplateToMachines(m_db, m_kind, chosenTemplate, {m_machine}, &gone)) {
            failed(e);
            return;
        }
        tellMachinesGone(this, tickedList(), gone);
        refreshOpener();
        // The host is told only when no machine was found gone.
        if (host && gone.isEmpty())
            host->afterTemplateApplied();
        accept();
        return;
    }
    case Mode::Category: {
        if (!ask(m_kind.manager.askCategory))
            return;
        if (DbError e = applyTemplateToCategory(m_db, m_kind, chosenTemplate, m_category)) {
            failed(e);
            return;
        }
        // The category is reloaded only when the opener object is also a CategoryWindow.
        if (auto *categories = dynamic_cast<CategoryWindow *>(m_opener))
            categories->load_category(m_category, QString());
        if (host)
            host->afterTemplateApplied();
        accept();
        return;
    }
    case Mode::Define: {
        // The work-list window is looked up by its _define tag under this dialog's parent. If it
        // is missing, apply returns without a message.
        auto *define = findOpenerAs<WorkListHost>(parentWidget(), m_kind.tag("_define"));
        if (!define || !ask(m_kind.manager.askWorkList))
            return;
        // The work list takes the template and the ticked machines take the work list, all in
        // one transaction: the work list's own transaction runs inside this one. What there is to
        // say is said once it has ended, so no other program waits while the user reads.
        QList<qint64> gone;
        DbError e;
        bool listFailed = false;
        {
            Transaction t(m_db);
            e = t.ok() ? applyTemplateToWorkList(m_db, m_kind, chosenTemplate) : t.error();
            if (!e)
                listFailed = bool(e = define->applyToTicked(&gone));
            if (!e)
                e = t.commit();
        } // rolled back unless committed
        if (listFailed)
            msg::warning(this, e.text, msg::kTitleOperation); // as the work list's own save says it
        else if (e)
            failed(e);
        if (e)
            return;
        // After the commit the window reloads its work list, reports and drops gone machines,
        // refreshes the opener, and then resets its editor state.
        define->retrieve_temp();
        define->applied(gone);
        define->afterTemplateApplied();
        accept();
        return;
    }
    }
}

} // namespace tarvel
