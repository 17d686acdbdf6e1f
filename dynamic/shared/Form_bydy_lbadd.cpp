/*
 * Shows categories as a tree with tick boxes and keeps the ticks consistent: ticking a node ticks
 * its ancestors, and unticking it unticks its ticked descendants. A running count of ticked nodes
 * enables OK. load fills the tree from a work list built for the opener's kind and maintenance
 * level. Command1_Click passes the ticked codes to addCategories in one call, then mirrors each
 * written category into the opener's tree. m_walking keeps itemChanged from re-entering NodeCheck
 * while the code itself changes check states.
 */
#include "shared/Form_bydy_lbadd.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "openers/CategoryWindow.h"
#include "openers/DefinitionWindow.h"
#include "openers/OpenerLookup.h"
#include "shared/CategoryAdd.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

bool isTicked(const QTreeWidgetItem *node) { return node->checkState(0) == Qt::Checked; }

// Only "form_whdy" maps to Intactness; every other tag, including "form_bydy", maps to
// Maintenance.
CategoryOpener openerKind(const QString &tag)
{
    return tag == QStringLiteral("form_whdy") ? CategoryOpener::Intactness : CategoryOpener::Maintenance;
}

} // namespace

Form_bydy_lbadd::Form_bydy_lbadd(QWidget *owner) : QDialog(owner), m_tag(caller_tag())
{
    setObjectName(QStringLiteral("Form_bydy_lbadd"));
    setWindowTitle(QStringLiteral("添加类别"));
    auto *layout = new QVBoxLayout(this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumSize(300, 340);
    layout->addWidget(TreeView1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("确  定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // OK starts disabled, and NodeCheck enables it only while m_ticked is above zero.
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("取  消"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {Command1, Command2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &Form_bydy_lbadd::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_bydy_lbadd::Command2_Click);
    makeFixedDialog(this);
    // load runs after this connection with m_walking set, so the Unchecked states it assigns are
    // not counted as user unticks.
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_walking)
            NodeCheck(node);
    });
    load();
}

void Form_bydy_lbadd::load()
{
    // is_string stays empty when no Form_bydy window is found, and the empty level is passed on as
    // is.
    if (auto *bydy = findOpenerAs<DefinitionWindow>(parentWidget(), QStringLiteral("form_bydy")))
        is_string = bydy->is_string;
    // For any other tag the tree stays empty, so OK can never be enabled.
    if (m_tag != QStringLiteral("form_bydy") && m_tag != QStringLiteral("form_whdy"))
        return;
    const QSqlDatabase db = shared_connection();
    QList<CategoryRow> rows;
    {
        BusyCursor busy;
        // The work list is read only if filling it succeeded. Either error shows a warning and
        // leaves the tree empty.
        DbError err = fillCategoryWorkList(db, openerKind(m_tag), is_string);
        if (!err)
            rows = categoryWorkList(db, &err);
        if (err) {
            msg::warning(this, err.text);
            return;
        }
    }
    m_walking = true;
    for (const CategoryRow &r : rows) {
        // A row for which addCategoryNode returns no node is skipped. It gets no tick box and
        // never enters m_nodes.
        QTreeWidgetItem *node = addCategoryNode(TreeView1, r.code, r.name);
        if (!node)
            continue;
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
        m_nodes.append(node);
    }
    m_walking = false;
    TreeView1->expandAll();
}

// setCheckState emits itemChanged, which runs NodeCheck unless m_walking is set, so a tick set
// from code cascades and counts like the user's.
void Form_bydy_lbadd::setTicked(QTreeWidgetItem *node, bool ticked)
{
    node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// Ticking a leaf under two unticked ancestors raises m_ticked by 3. Unticking the top ancestor
// then lowers it by 1 plus 1 for each ticked descendant, back to 0.
void Form_bydy_lbadd::NodeCheck(QTreeWidgetItem *node)
{
    m_walking = true;
    if (isTicked(node)) {
        ++m_ticked;
        for (QTreeWidgetItem *up = node->parent(); up; up = up->parent()) {
            if (!isTicked(up)) {
                up->setCheckState(0, Qt::Checked);
                ++m_ticked;
            }
        }
    } else {
        --m_ticked;
        QList<QTreeWidgetItem *> branch;
        for (int i = 0; i < node->childCount(); ++i)
            branch.append(node->child(i));
        // The walk is breadth-first and skips the branch of an unticked child: under the rule kept
        // above, a ticked node has ticked ancestors, so that branch holds nothing ticked.
        while (!branch.isEmpty()) {
            QTreeWidgetItem *child = branch.takeFirst();
            if (!isTicked(child))
                continue;
            child->setCheckState(0, Qt::Unchecked);
            --m_ticked;
            for (int i = 0; i < child->childCount(); ++i)
                branch.append(child->child(i));
        }
    }
    m_walking = false;
    Command1->setEnabled(m_ticked > 0);
}

void Form_bydy_lbadd::Command1_Click()
{
    // If the opener is not a CategoryWindow, or the tag is not one of the two, the click does
    // nothing and the dialog stays open.
    QWidget *window = findOpener(parentWidget(), m_tag);
    auto *opener = dynamic_cast<CategoryWindow *>(window);
    if (!opener || (m_tag != QStringLiteral("form_bydy") && m_tag != QStringLiteral("form_whdy")))
        return;
    QStringList codes;
    // Codes follow m_nodes order, i.e. code order. Ancestors ticked by the cascade are included.
    for (QTreeWidgetItem *node : std::as_const(m_nodes)) {
        if (isTicked(node))
            codes << categoryCode(node);
    }

    QTreeWidget *tree = opener->categoryTree();
    DbError err;
    {
        BusyCursor busy;
        // The categories as they are written; the opener shows them once the transaction is over,
        // since showing one reads and may tell of an error.
        QList<std::pair<QString, QString>> added;
        err = addCategories(shared_connection(), openerKind(m_tag), is_string, codes,
                            [&](const QString &code, const QString &name) { added.append({code, name}); });
        if (!err) {
            // The opener shows each category as it is added (load_category).
            const QSignalBlocker quiet(tree);
            for (const auto &[code, name] : std::as_const(added)) {
                if (QTreeWidgetItem *node = addCategoryNode(tree, code, name))
                    tree->setCurrentItem(node);
                // ib_node and is_lbbh are set before each load_category call. After the loop they
                // hold the last category added.
                opener->ib_node = true;
                opener->is_lbbh = code;
                opener->load_category(code, name);
                setNamedEnabled(window, {QStringLiteral("edit")}, true);
            }
            // The delete button differs by window: "Command_del1" for form_whdy, "Command_del2"
            // for form_bydy.
            setNamedEnabled(window,
                            {m_tag == QStringLiteral("form_whdy") ? QStringLiteral("Command_del1")
                                                                  : QStringLiteral("Command_del2")},
                            true);
        }
    }
    // The warning is shown after the busy-cursor scope ends. The dialog stays open so the user can
    // try again.
    if (err) {
        msg::warning(this, err.text);
        return;
    }
    accept();
}

void Form_bydy_lbadd::Command2_Click() { reject(); }

} // namespace tarvel
