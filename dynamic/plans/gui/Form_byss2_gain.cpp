/*
 * Builds the item picker's tick-box tree and writes the ticked items into the opener's record.
 * contextOf finds the opener for the caller tag and reads its plan, header dates, machine key,
 * equipment number and caption. The constructor builds the tree at once, so the caller tag must be
 * set before the dialog is made. Command1_Click reads the context again at the moment "确  定" is
 * pressed, maps the ticked nodes back to their items, writes them, and has the opener read its
 * rows again.
 */
#include "plans/gui/Form_byss2_gain.h"

#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "plans/gui/DialogParts.h"
#include "openers/PlanWindows.h"
#include "shell/Submain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// The record, machine and equipment number a picker works on, read from its opener.
struct PickContext {
    std::optional<PickSource> source;
    qint32 plan = -1;
    QStringList dates; // the plan's header dates as its window listed them
    qint32 sbnm = -1;
    QString equipmentNo; // as the window listed the machine
    QString caption;
};

// The tag picks the source, but the opener must also be of the window class that source expects.
// For example, a tag of MaintenanceItems with a PointPlanWindow opener falls through to the reset
// below, and callers then treat it as no source.
PickContext contextOf(QWidget *opener, const QString &tag)
{
    PickContext c;
    c.source = pickSourceOfTag(tag);
    if (c.source == PickSource::MaintenanceItems) {
        if (auto *record = dynamic_cast<MaintenanceRecordWindow *>(opener)) {
            c.plan = record->il_jhbh;
            c.dates = record->il_dates;
            c.sbnm = record->il_sbnm;
            c.equipmentNo = record->is_sbbh;
            c.caption = QStringLiteral("保养情况选择——") + record->equipmentNoLabel()->text() + QStringLiteral("  ")
                + record->equipmentNameLabel()->text();
            return c;
        }
    } else if (c.source) {
        if (auto *plan = dynamic_cast<PointPlanWindow *>(opener)) {
            c.plan = plan->il_id;
            c.dates = plan->il_dates;
            c.sbnm = plan->il_sbnm;
            // The equipment number is taken from the machine list's entry for il_sbnm, so it is
            // the number as the window listed it.
            c.equipmentNo = listedMachine(plan->machineList(), plan->il_sbnm).no;
            if (c.source == PickSource::LubricationPoints)
                c.caption = QStringLiteral("润滑点");
            else
                c.caption = (c.source == PickSource::Checkpoints ? QStringLiteral("检查点选择——")
                                                                  : QStringLiteral("状态检测点选择——"))
                    + plan->machineList()->currentItem().text();
            return c;
        }
    }
    // An unknown tag, a null opener or a wrong opener class all leave plan and machine at -1 and
    // the caption empty.
    c.source.reset();
    return c;
}

// The folder picture of a node: closed, and open while the node is selected.
QIcon nodeIcon()
{
    // Each size the closed icon offers gets the open folder picture of the same size in Selected
    // mode, so the icon switches when the node is selected.
    QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const QSize &size : icon.availableSizes())
        icon.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(size), QIcon::Selected);
    return icon;
}

} // namespace

// The public constructor passes this class's own form name; the protected one lets another picker
// reuse the whole behaviour under its own name.
Form_byss2_gain::Form_byss2_gain(QWidget *owner) : Form_byss2_gain(owner, QStringLiteral("Form_byss2_gain")) {}

Form_byss2_gain::Form_byss2_gain(QWidget *owner, const QString &formName)
    : QDialog(owner, kFixedDialog)
{
    setObjectName(formName);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_byss2_gain::Command1_Click);
    setFixedSize(420, 460);
    buildTree();
}

QWidget *Form_byss2_gain::opener(const QString &tag) const { return findOpener(parentWidget(), tag); }

void Form_byss2_gain::buildTree()
{
    const QString tag = caller_tag();
    const PickContext c = contextOf(opener(tag), tag);
    setWindowTitle(c.caption);
    if (!c.source)
        return;
    DbError err;
    // A failed read is shown but does not stop the build; the tree is filled from whatever items
    // were returned.
    m_items = readPickItems(shared_connection(), *c.source, c.plan, c.sbnm, c.equipmentNo, &err);
    if (err)
        msg::warning(this, err.text);
    const QIcon icon = nodeIcon();
    QList<QTreeWidgetItem *> nodes;
    for (int i = 0; i < m_items.size(); ++i) {
        const PickItem &item = m_items.at(i);
        // An item's parent is an index into the nodes made so far, so every group must come before
        // its items. For example, items [group (parent -1), item (parent 0)] put the item under
        // the group's node.
        auto *node = item.parent < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(nodes.at(item.parent));
        node->setText(0, item.number + QStringLiteral("  ") + item.name);
        // The item's index in m_items is stored on the node, so picked nodes map back to their
        // items whatever the tree order.
        node->setData(0, Qt::UserRole, i);
        node->setIcon(0, icon);
        if (item.held) {
            // Shown grey and offered no tick; it stays enabled, since a disabled group would
            // disable the items under it, which can still be picked.
            node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
            node->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
        } else {
            node->setCheckState(0, Qt::Unchecked);
        }
        nodes.append(node);
    }
    TreeView1->expandAll();
}

void Form_byss2_gain::Command1_Click()
{
    // With no items there is nothing to write, so the dialog simply closes as cancelled.
    if (TreeView1->topLevelItemCount() == 0) {
        reject();
        return;
    }
    const QString tag = caller_tag();
    QWidget *window = opener(tag);
    const PickContext c = contextOf(window, tag);
    if (!c.source)
        return;
    QList<PickItem> picked;
    // The iterator visits groups and their items alike. Held nodes have no check state, so they
    // read as unchecked and are never picked.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if ((*it)->checkState(0) == Qt::Checked)
            picked.append(m_items.at((*it)->data(0, Qt::UserRole).toInt()));
    }
    PickResult r;
    {
        BusyCursor busy;
        // The items are written with today's date, and the MachineRow's third field is left empty.
        // The cursor shows busy only while the write runs.
        r = addPickedItems(shared_connection(), *c.source, c.plan, c.dates, MachineRow{c.sbnm, c.equipmentNo, {}},
                           picked, Clock::today());
    }
    if (r.error) {
        msg::warning(this, r.error.text);
        // The month, or the machine, no longer the one listed: the window reads them again and the
        // picker, whose items are of that machine in that month, closes.
        if (r.error.isRowGone()) {
            if (auto *months = dynamic_cast<PlanListWindow *>(window))
                months->rowsGone();
            reject();
        }
        return;
    }
    // Only a PickTarget opener reads its rows again. A maintenance record window's grid is made
    // editable only when it now has rows.
    if (auto *target = dynamic_cast<PickTarget *>(window)) {
        const int rows = target->Adodc_requery();
        if (auto *record = dynamic_cast<MaintenanceRecordWindow *>(window); record && rows > 0)
            record->DataGrid1_allowUpdate(true);
    }
    accept();
}

} // namespace tarvel
