// Form_bydy: the buttons of the machine lists and of the category tree.
#include "maintenance/gui/Form_bydy.h"

#include "maintenance/gui/Form_bydy_define1.h"
#include "shared/ConditionPicker.h"
#include "shared/SharedDialogs.h"
#include "openers/MachineListWidget.h"
#include "shell/Submain.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"

#include <QApplication>
#include <QListWidget>
#include <QTreeWidget>

namespace tarvel {

using namespace qorva;

// ib_listselect is false while ticks change, so the list's reactions are held off. Ticking all
// puts the current row back.
void Form_bydy::selectAll(QListWidget *list, bool tick)
{
    ib_listselect = false;
    const int current = list->currentRow();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    if (tick && current >= 0)
        list->setCurrentRow(current);
    ib_listselect = true;
}

void Form_bydy::addMachines(MachineListId which)
{
    // The picker ticks what it adds, so afterwards exactly the new machines are ticked.
    QListWidget *list = machineList(which);
    // Unticking first means the picker's ticks afterwards mark only the newly added machines.
    selectAll(list, false);
    const int before = list->count();
    // The tag tells the shared picker which list it fills.
    caller_tag() = which == MachineListId::List1 ? QStringLiteral("form_bydy.list1") : QStringLiteral("form_bydy.list2");
    showAddEquipment(this);
    updateCommands();
    // New machines of the schedule get their schedule fields at once, all of them together.
    if (which == MachineListId::List1 && list->count() > before) {
        caller_tag() = QStringLiteral("新增");
        Form_bydy_define1 editor(m_db, this);
        editor.exec();
    }
}

void Form_bydy::filterMachines(MachineListId which)
{
    // Set before the picker opens, so the wait shows while it loads.
    QApplication::setOverrideCursor(Qt::WaitCursor); // the picker restores it when it has loaded
    caller_tag() = which == MachineListId::List1 ? QStringLiteral("form_bydy_list1") : QStringLiteral("form_bydy_list2");
    showConditionPicker(this);
    updateCommands();
}

void Form_bydy::cancelFilter(MachineListId which)
{
    // Works on the filter flag of the chosen list; with no filter on, nothing is refreshed.
    bool &filtered = which == MachineListId::List1 ? ib_filter : ib_filter1;
    if (!filtered)
        return;
    filtered = false;
    {
        const BusyCursor busy;
        refillList(which);
    }
    if (which == MachineListId::List1)
        List1_Click();
    else
        List2_Click();
    updateCommands();
}

void Form_bydy::deleteMachines(MachineListId which)
{
    QListWidget *list = machineList(which);
    const QList<qint32> keys = tickedKeys(list);
    if (keys.isEmpty()) {
        msg::information(this, QStringLiteral("请在复选框中选择所要删除的设备！"), msg::kTitleInfo);
        return;
    }
    if (!msg::askYesNo(this, QStringLiteral("此项操作将在保养情况中删除复选框中所选设备，是否继续？"), msg::kTitleInfo,
                       QMessageBox::No))
        return;
    // The stored keys are qint64, so the qint32 list keys are widened.
    QList<qint64> ids(keys.cbegin(), keys.cend());
    const DbError err = which == MachineListId::List1 ? m_store.deleteFromSchedule(ids) : m_store.deleteMachineItems(ids);
    if (err) {
        showError(err); // rolled back: every entry stays
        return;
    }
    // Take the deleted entries off the list, from the top down.
    ib_listselect = false;
    bool firstRemoved = false;
    // Walking from the last index keeps the earlier indexes valid: with rows 1 and 3 ticked in
    // four, taking row 3 first leaves row 1 where it was.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            firstRemoved = firstRemoved || i == 0;
            delete list->takeItem(i);
        }
    }
    // The current row goes back to the first row if row 0 was removed or nothing is current.
    if (list->count() > 0 && (firstRemoved || !list->currentItem()))
        list->setCurrentRow(0);
    ib_listselect = true;
    if (list->count() == 0)
        clear_display(which);
    else if (which == MachineListId::List1)
        List1_Click();
    else
        List2_Click();
    updateCommands();
}

void Form_bydy::addCategories()
{
    caller_tag() = QStringLiteral("form_bydy");
    showAddCategory(this);
    updateCommands();
}

void Form_bydy::deleteCategory()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // Requires a chosen node; a node with children is refused below, so only leaf categories are
    // deleted.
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
    if (DbError e = m_store.deleteCategoryItems(categoryCode(node))) {
        showError(e);
        return;
    }
    // Deleting the item takes it off the tree. If the tree leaves no current item, the first
    // top-level item is used.
    delete node;
    QTreeWidgetItem *next = m_tree->currentItem();
    if (!next && m_tree->topLevelItemCount() > 0)
        next = m_tree->topLevelItem(0);
    // An empty tree clears the category selection, the shown items and the editor fields.
    if (!next) {
        ib_node = false;
        is_lbbh.clear();
        retrieve_bydy_lb(QString());
        m_editor->clearFields();
    } else {
        m_tree->setCurrentItem(next);
        is_lbbh = categoryCode(next);
        retrieve_bydy_lb(is_lbbh);
    }
    updateCommands();
}

} // namespace tarvel
