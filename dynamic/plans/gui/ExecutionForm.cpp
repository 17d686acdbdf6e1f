/*
 * Builds and drives an execution window. It has a month combo with its remark, one tab per status,
 * and a single machine list with a row grid that moves onto whichever tab is current. Choosing a
 * month sets il_id and il_dates and reads the machines in the tab's status. Choosing a machine
 * sets il_sbnm and shows its rows through the MachineRowsPane. The result dialogs read the
 * window's month, machine and row, then call back rowsReadAgain, afterRowRecorded or
 * afterMachinesRecorded; isChangeableEntry decides whether the change commands are enabled.
 */
#include "plans/gui/ExecutionForm.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "openers/MachineList.h"
#include "plans/core/MonthList.h"
#include "plans/gui/ExecutionDialogs.h"
#include "plans/gui/MachineEntries.h"
#include "plans/gui/MachineRowsPane.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanGrid.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/PlanPrintDialog.h"
#include "plans/gui/RepairHandOver.h"
#include "plans/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

ExecutionForm::ExecutionForm(const ExecutionView &view, QWidget *owner)
    : QDialog(owner, kWindowFlags), PlanNumberHolder(0), m_view(view)
{
    setObjectName(view.formName.toString());
    setWindowTitle(view.caption.toString());
    build();

    // No month is chosen until showNewestMonth fills the combo, so the month commands start
    // disabled.
    il_id = 0;
    il_dates.clear();
    enableMonthCommands({Command_bz, Command_edit, Command_define}, DataGrid1, false);
    showNewestMonth(this, this, kind());
}

ExecutionForm::~ExecutionForm() = default;

void ExecutionForm::build()
{
    Combo1 = monthCombo(this);
    Command_bz = namedButton(this, "Command_bz", "备  注");
    Label_bz = namedLabel(this, "Label_bz");
    QHBoxLayout *top = monthHeadRow(this, m_view.planFrame.toString(), Combo1, {Command_bz}, Label_bz);

    // One page per status with its machine labels; the list and the grid stand on the current page.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const int pages = int(m_view.statuses.size());
    // Labels are named with 1-based page numbers and stored three per page (model, pattern,
    // department), which is the layout usePageLabels indexes.
    for (int i = 0; i < pages; ++i) {
        auto *page = new QWidget(SSTab1);
        auto *column = new QVBoxLayout(page);
        const QByteArray n = QByteArray::number(i + 1);
        QLabel *model = namedLabel(page, QByteArray("Label_sbxh" + n).constData());
        QLabel *pattern = namedLabel(page, QByteArray("Label_sbgg" + n).constData());
        QLabel *department = namedLabel(page, QByteArray("Label_sybm" + n).constData());
        m_pageLabels << model << pattern << department;
        QHBoxLayout *labels = machineLabelsRow(page, model, pattern, department);
        // Only the last page gets 添加到维修计划, and only when the view names a repair source.
        if (i == pages - 1 && !m_view.repairSource.isEmpty()) {
            Command_wx = namedButton(page, "Command_wx", "添加到维修计划");
            labels->addWidget(Command_wx);
        }
        column->addLayout(labels);
        SSTab1->addTab(page, m_view.statuses[i].toString());
    }
    // One list and one grid serve every page. They sit in m_shared, which is put into the current
    // page's layout.
    m_shared = new QWidget(this);
    auto *shared = new QHBoxLayout(m_shared);
    shared->setContentsMargins(0, 0, 0, 0);
    List1 = new MachineList(m_shared);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(300);
    List1->setMaximumWidth(360);
    m_pane = std::make_unique<MachineRowsPane>(m_shared, RowSource{kind().rows, kind().point, kind().status, m_view.join},
                                               m_view.columns);
    DataGrid1 = m_pane->grid();
    usePageLabels();
    shared->addWidget(List1);
    shared->addWidget(DataGrid1, 1);
    // The shared widgets start on the first page.
    static_cast<QVBoxLayout *>(SSTab1->widget(0)->layout())->addWidget(m_shared, 1);

    Command_edit = namedButton(this, "Command_edit", "修  改");
    Command_define = namedButton(this, "Command_define", "多台设备修改");
    Command1 = namedButton(this, "Command1", "关  闭");
    auto *buttons = buttonRow({Command_edit, Command_define});
    if (m_view.print) {
        Command_print = namedButton(this, "Command_print", "打  印");
        buttons->addWidget(Command_print);
        connect(Command_print, &QPushButton::clicked, this, &ExecutionForm::Command_print_Click);
    }
    buttons->addWidget(Command1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resize(1100, 660);

    connect(Combo1, &QComboBox::activated, this, &ExecutionForm::Combo1_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &ExecutionForm::SSTab1_Click);
    connect(List1, &MachineList::currentRowChanged, this, &ExecutionForm::List1_Click);
    // A double-click opens the row dialog only when the list has machines.
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] {
        if (List1->count() > 0)
            Command_edit_Click();
    });
    connect(Command_bz, &QPushButton::clicked, this, &ExecutionForm::Command_bz_Click);
    connect(Command_edit, &QPushButton::clicked, this, &ExecutionForm::Command_edit_Click);
    connect(Command_define, &QPushButton::clicked, this, &ExecutionForm::Command_define_Click);
    if (Command_wx)
        connect(Command_wx, &QPushButton::clicked, this, &ExecutionForm::Command_wx_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// The tab text is the status, because the pages are captioned with m_view.statuses.
QString ExecutionForm::currentStatus() const { return SSTab1->tabText(SSTab1->currentIndex()); }

qint32 ExecutionForm::currentRowKey() const { return m_pane->currentKey(); }

PlanRowRead ExecutionForm::currentRow() const { return {m_pane->currentKey(), m_pane->machine(), m_pane->currentPoint()}; }

void ExecutionForm::rowsReadAgain()
{
    // The month itself may be gone, or made again under its number: then the newest is shown.
    if (!monthStillShown(this, this, kind(), il_id, il_dates)) {
        if (Combo1->count() == 0) {
            il_id = 0;
            il_dates.clear();
            refillMachines(List1, {});
            List1_Click();
            Label_bz->clear();
            enableMonthCommands({Command_bz, Command_edit, Command_define}, DataGrid1, false);
        }
        return;
    }
    // Reads the month's machines in the tab's status again and keeps the ticks of those still
    // listed.
    refillKeepingTicks(List1, m_pane->readMachines(il_id, currentStatus()));
    List1_Click();
}

void ExecutionForm::Combo1_Click()
{
    // Empty combo text means no month, so nothing is read.
    if (Combo1->currentText().isEmpty())
        return;
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    retrieve_jhsb();
    showMonthRemark(this, Label_bz, kind(), il_id);
    enableMonthCommands({Command_bz, Command_edit, Command_define}, DataGrid1, isChangeableEntry(Combo1->currentIndex()));
}

void ExecutionForm::SSTab1_Click()
{
    // Moves the shared list and grid into the new page's layout; addWidget reparents them from the
    // old page.
    static_cast<QVBoxLayout *>(SSTab1->currentWidget()->layout())->addWidget(m_shared, 1);
    usePageLabels();
    if (!Combo1->currentText().isEmpty())
        retrieve_jhsb();
}

void ExecutionForm::retrieve_jhsb()
{
    const MachineRows machines = m_pane->readMachines(il_id, currentStatus());
    refillMachines(List1, machines);
    List1_Click();
}

void ExecutionForm::usePageLabels()
{
    const int page = SSTab1->currentIndex();
    // Example: page index 1 uses stored labels 3, 4 and 5.
    m_pane->setLabels(m_pageLabels.at(3 * page), m_pageLabels.at(3 * page + 1), m_pageLabels.at(3 * page + 2));
}

void ExecutionForm::List1_Click()
{
    // il_sbnm is also what the row dialog's heading and the repair hand-over use.
    il_sbnm = currentOrFirstKey(List1);
    retrieve_sbmx(il_sbnm);
}

void ExecutionForm::retrieve_sbmx(qint32 machine) { m_pane->show(il_id, machine, currentStatus()); }

void ExecutionForm::Command_bz_Click()
{
    // caller_tag must be set before showRemark so the remark dialog knows it was opened from an
    // execution window.
    caller_tag() = kind().executionTag.toString();
    showRemark(this);
}

void ExecutionForm::Command_edit_Click()
{
    // A negative key means the grid has no current row.
    if (List1->count() == 0 || currentRowKey() < 0)
        return;
    qorva::gui::Modal dialog(new ExecutionRowDialog(this));
    dialog->exec();
}

void ExecutionForm::Command_define_Click()
{
    // The machines dialog needs at least one ticked machine.
    if (tickedKeys(List1).isEmpty()) {
        msg::information(this, m_view.noMachineTicked.toString(), msg::kTitleInfo);
        return;
    }
    qorva::gui::Modal dialog(new ExecutionMachinesDialog(this));
    dialog->exec();
}

void ExecutionForm::Command_wx_Click()
{
    if (List1->count() == 0)
        return;
    handToRepairPlan(this, il_sbnm, listedMachine(List1, il_sbnm).no, m_view.repairSource.toString());
}

void ExecutionForm::Command_print_Click()
{
    qorva::gui::Modal dialog(new PlanPrintDialog(m_view.print, this));
    dialog->exec();
}

void ExecutionForm::showCurrentOrFirst(bool firstRemoved)
{
    if (List1->count() == 0) {
        // With no machine left, -1 clears the grid and il_sbnm.
        il_sbnm = -1;
        retrieve_sbmx(-1);
        return;
    }
    keepCurrentOrFirst(List1, firstRemoved);
    List1_Click();
}

void ExecutionForm::afterRowRecorded(qint32 mainId)
{
    // A positive result means the machine still has rows in this tab. When the edited row is no
    // longer the current key, the grid moves to its first row.
    if (m_pane->requery(mainId) > 0) {
        if (m_pane->currentKey() != mainId) // the row has left the tab's status
            setCurrentGridRow(DataGrid1, 0);
        return;
    }
    // Otherwise the machine has no rows left in this status, so its list entry is removed.
    showCurrentOrFirst(removeMachineEntries(List1, {il_sbnm}));
}

void ExecutionForm::afterMachinesRecorded(const QList<qint32> &moved)
{
    // The moved machines leave the list, and the current machine is kept when it is still there.
    showCurrentOrFirst(removeMachineEntries(List1, moved));
}

} // namespace tarvel
